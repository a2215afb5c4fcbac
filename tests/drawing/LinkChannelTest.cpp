// Guards the link channel: framing, the one-time token, the same-user rule, the bound on every
// wait, nested requests while a send waits, and a peer that is gone.
#include "common/link/LinkChannel.h"
#include "common/link/CompanionProcess.h"
#include "common/link/LinkServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace boxcraft::link;

namespace {

// Two connected ends in this process.
std::pair<std::unique_ptr<LinkChannel>, std::unique_ptr<LinkChannel>> pair()
{
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    return {std::make_unique<LinkChannel>(fds[0]), std::make_unique<LinkChannel>(fds[1])};
}

struct Folder
{
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
};

} // namespace

TEST(LinkFrames, DecoderTakesWholeFramesAndFailsOnMalformedOnes)
{
    FrameDecoder d;
    const QByteArray bytes = encodeRequest(7, 50, "0|0|600|800") + encodeReply(7, -1) +
                             encodeBatch(8, {{1, "a"}, {1, QByteArray()}}) + encodeClose();
    // Fed one byte at a time, the frames still come whole and in order.
    QList<FrameType> types;
    for (char c : bytes) {
        d.feed(&c, 1);
        while (auto f = d.next())
            types << f->type;
    }
    EXPECT_EQ(types,
              (QList<FrameType>{FrameType::Request, FrameType::Reply, FrameType::Batch, FrameType::Close}));
    FrameDecoder one;
    const QByteArray request = encodeRequest(9, 1, "text");
    one.feed(request.constData(), request.size());
    const auto f = one.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->sequence, 9u);
    EXPECT_EQ(f->messages.first().text, "text"); // the terminating zero is not part of the text

    const QByteArray bad[] = {
        QByteArray("\x00\x00\x00\x00", 4),                                      // length 0
        QByteArray("\xff\xff\xff\x7f\x02", 5),                                  // beyond the bound
        QByteArray("\x01\x00\x00\x00\x09", 5),                                  // unknown type
        QByteArray("\x03\x00\x00\x00\x03\x01\x00", 7),                          // reply too short
        QByteArray("\x09\x00\x00\x00\x05\x01\x00\x00\x00\xff\xff\xff\x7f", 13), // batch count beyond the body
    };
    for (const QByteArray& b : bad) {
        FrameDecoder dd;
        dd.feed(b.constData(), b.size());
        EXPECT_FALSE(dd.next());
        EXPECT_TRUE(dd.failed()) << b.toHex().toStdString();
    }
}

TEST(LinkChannelTest, RequestsGetTheirResultsAndBatchesKeepOrder)
{
    // Named references, not a structured binding: the lambdas below capture them.
    auto channels = pair();
    auto& a = channels.first;
    auto& b = channels.second;
    QList<QByteArray> seen;
    b->setRequestHandler([&](qint32 code, const QByteArray& text) {
        seen << text;
        return code * 10;
    });
    std::thread peer([&] {
        while (b->serveFor(50) && seen.size() < 4) {
        }
    });
    EXPECT_EQ(a->send(5, "one"), 50);
    EXPECT_EQ(a->sendBatch({{1, "two"}, {2, "three"}, {3, QByteArray()}}), (QList<qint32>{10, 20, 30}));
    peer.join();
    EXPECT_EQ(seen, (QList<QByteArray>{"one", "two", "three", ""}));
}

TEST(LinkChannelTest, RequestsArrivingWhileASendWaitsAreAnsweredAtOnce)
{
    // Named references, not a structured binding: the lambdas below capture them.
    auto channels = pair();
    auto& a = channels.first;
    auto& b = channels.second;
    a->setRequestHandler(
        [](qint32 code, const QByteArray& text) { return code == 2 && text == "inner" ? 7 : -5; });
    std::atomic<bool> done = false;
    // b answers a's request only after asking a something itself: a must serve it while waiting.
    b->setRequestHandler([&](qint32, const QByteArray&) {
        const qint32 inner = b->send(2, "inner");
        done = true;
        return inner + 100;
    });
    std::thread peer([&] {
        while (!done && b->serveFor(50)) {
        }
        b->serveFor(50);
    });
    EXPECT_EQ(a->send(1, "outer", 5000), 107);
    peer.join();
}

TEST(LinkChannelTest, APeerThatDoesNotAnswerCostsTheBoundAndIsGone)
{
    auto [a, b] = pair(); // b never reads
    QSignalSpy closed(a.get(), &LinkChannel::closed);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(a->send(1, "x", 300), -1);
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(a->isConnected());
    t.restart();
    EXPECT_EQ(a->send(1, "y"), -1); // gone: no second wait
    EXPECT_LT(t.elapsed(), 100);
    EXPECT_TRUE(closed.wait(1000) || closed.size() == 1);
}

TEST(LinkChannelTest, APeerThatClosesGivesMinusOneAtOnce)
{
    auto [a, b] = pair();
    b.reset();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(a->send(1, "x"), -1);
    EXPECT_EQ(a->sendBatch({{1, "x"}, {1, "y"}}), (QList<qint32>{-1, -1}));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(LinkServerTest, TheRightTokenIsAcceptedOnceAndWrongOnesAreRefused)
{
    Folder folder;
    QString error;
    auto server = LinkServer::listen(folder.path(), &error);
    ASSERT_TRUE(server) << error.toStdString();
    EXPECT_EQ(server->token().size(), kTokenLength);
    const QString path = server->socketPath();
    std::thread clients([&] {
        // A wrong token first, then the right one: the wait goes on past the wrong one.
        auto wrong = LinkChannel::connectTo(path, QByteArray(kTokenLength, 'a'), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto right = LinkChannel::connectTo(path, server->token(), 0x2a00007);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    auto channel = server->accept(5000, {}, &error);
    clients.join();
    ASSERT_TRUE(channel) << error.toStdString();
    EXPECT_EQ(channel->peerWindowId(), 0x2a00007u);
    EXPECT_EQ(server->refusedCount(), 1);
    // One-time: the socket is gone, nobody else can come with the same token.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(LinkChannel::connectTo(path, server->token(), 0));
}

TEST(LinkServerTest, APeerOfAnotherUserIsRefused)
{
    Folder folder;
    auto server = LinkServer::listen(folder.path());
    ASSERT_TRUE(server);
    server->setExpectedUid(::getuid() + 1); // this process then counts as another user
    std::thread client([&] { auto c = LinkChannel::connectTo(server->socketPath(), server->token(), 0); });
    QString error;
    EXPECT_FALSE(server->accept(700, {}, &error));
    client.join();
    EXPECT_EQ(server->refusedCount(), 1);
}

TEST(LinkServerTest, SilenceAndADeadCompanionEndTheWait)
{
    Folder folder;
    auto server = LinkServer::listen(folder.path());
    ASSERT_TRUE(server);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(server->accept(300));
    EXPECT_LT(t.elapsed(), 2000);
    t.restart();
    EXPECT_FALSE(server->accept(10000, [] { return false; }));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(LinkServerTest, SilentOrHalfSaidConnectionsHoldNobodyUp)
{
    Folder folder;
    auto server = LinkServer::listen(folder.path());
    ASSERT_TRUE(server);
    const QByteArray path = QFile::encodeName(server->socketPath());
    auto rawConnection = [&](const QByteArray& bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), path.size());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (!bytes.isEmpty()) {
            EXPECT_EQ(::send(fd, bytes.constData(), bytes.size(), 0), bytes.size());
        }
        return fd;
    };
    // Before the companion: one connection that says nothing, one that sends the first five
    // bytes of a hello and stops. Both stay open while the companion comes.
    const int silent = rawConnection({});
    const int half = rawConnection(encodeHello(server->token(), 7).left(5));
    std::thread companion([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto right = LinkChannel::connectTo(QFile::decodeName(path), server->token(), 0x2a00007);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    QString error;
    auto channel = server->accept(kDefaultTimeoutMs, {}, &error);
    companion.join();
    ::close(silent);
    ::close(half);
    ASSERT_TRUE(channel) << error.toStdString();
    EXPECT_EQ(channel->peerWindowId(), 0x2a00007u);
}

TEST(LinkServerTest, OnlyTheStartedProcessMaySayHello)
{
    for (const bool fromTheCompanion : {false, true}) {
        SCOPED_TRACE(fromTheCompanion);
        Folder folder;
        auto server = LinkServer::listen(folder.path());
        ASSERT_TRUE(server);
        // The companion is this process, or another one: then this process holds the token but
        // is not the companion.
        server->setExpectedPid(fromTheCompanion ? ::getpid() : ::getppid());
        std::thread client([&] {
            auto c = LinkChannel::connectTo(server->socketPath(), server->token(), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        auto channel = server->accept(700);
        client.join();
        EXPECT_EQ(bool(channel), fromTheCompanion);
        EXPECT_EQ(server->refusedCount(), fromTheCompanion ? 0 : 1);
    }
}

TEST(CompanionWindowTest, NoWindowOfThisProgramIsEverTheCompanions)
{
    QWidget own;
    own.setAttribute(Qt::WA_NativeWindow);
    own.show();
    const quint64 id = quint64(own.winId());
    ASSERT_NE(id, 0u);
    for (const qint64 process : {qint64(::getpid()), qint64(::getppid()), qint64(0)})
        EXPECT_FALSE(isWindowOfProcess(id, process)) << process;
    EXPECT_FALSE(isWindowOfProcess(0, ::getppid()));
}
