// Guards the update check against a local server: when the configurator starts, what is offered, how the
// download is counted, saved and refused.
#include "UpdaterFixture.h"

#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace boxcraft;
using namespace boxcraft::test;
using namespace boxcraft::updater;

namespace {

// Builds `size` bytes cycling through the lowercase letters: size 3 gives "abc", and index 26
// wraps back to 'a'. The same size always gives the same bytes, so a saved download can be
// compared with package(n).
QByteArray package(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

class UpdateCheck : public UpdaterFixture
{
};

TEST_F(UpdateCheck, StartsTheConfiguratorWhenThereIsNothingToOfferOrNoServer)
{
    using Route = LocalHttpServer::Route;
    // A 404 answer, used as the failing file-name reply.
    const Route refused{.status = 404};
    const struct
    {
        const char* what;
        QString installed;
        std::optional<Route> version;  // nullopt: the server is not reachable at all
        std::optional<Route> fileName; // nullopt: a good name
        bool startsConfigurator;
        bool downloadError;
        // In the cases this is true only when the version request was answered with status 200.
        bool asksFileName; // only once a version has come
    } cases[] = {
        {"equal versions", "2.4.0", Route{.body = "2.4.0"}, {}, true, false, true},
        {"a trailing line break differs", "2.4.0", Route{.body = "2.4.0\n"}, {}, false, false, true},
        {"a trailing blank differs", "2.4.0", Route{.body = "2.4.0 "}, {}, false, false, true},
        {"an older version differs too", "2.4.0", Route{.body = "2.3.9"}, {}, false, false, true},
        {"empty installed version, server unreachable", "", std::nullopt, {}, true, true, false},
        {"server unreachable", "2.4.0", std::nullopt, {}, true, true, false},
        {"version request answered with an error",
         "2.4.0",
         Route{.status = 500, .body = "2.5.0"},
         {},
         true,
         true,
         false},
        {"version request never answered", "2.4.0", Route{.neverAnswer = true}, {}, true, true, false},
        {"file-name request fails", "2.4.0", Route{.body = "2.5.0"}, refused, true, true, true},
        {"file-name request never answered", "2.4.0", Route{.body = "2.5.0"}, Route{.neverAnswer = true},
         true, true, true},
    };
    // Each case gets its own server, so request counts start at zero. The unreachable cases point
    // the options at refusingBase instead of the server.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer local;
        if (c.version)
            local.route("/PM/version", *c.version);
        // Without a given route the file name is a good one, so only the version answer decides
        // the outcome.
        local.route("/PM/filename", c.fileName.value_or(Route{.body = "boxcraft-2.5.0.zip"}));
        writeOptions({.version = c.installed,
                      .baseUrl = c.version ? local.base() : LocalHttpServer::refusingBase(),
                      .timeoutMs = 300});
        // effects outlives the loop, so what the previous case started is cleared first.
        effects.started.clear();

        const auto controller = check();
        // CloseOnShow means nothing is offered and the configurator is started instead. Any
        // difference from the installed version is offered, even a trailing blank or an older
        // number.
        EXPECT_EQ(controller->CloseOnShow(), c.startsConfigurator);
        EXPECT_EQ(controller->DownloadError(), c.downloadError);
        // The configurator is started, as "boxcraft" in the program folder, exactly when nothing
        // is offered.
        EXPECT_EQ(effects.started, c.startsConfigurator
                                       ? QStringList{programFolder() + QStringLiteral("/boxcraft")}
                                       : QStringList{});
        EXPECT_TRUE(effects.shown.isEmpty());
        // Only a version answered with 200 is kept, with its body as sent, trailing characters
        // included. Failed or unanswered requests leave it empty.
        if (c.version && c.version->status == 200 && !c.version->neverAnswer)
            EXPECT_EQ(controller->latestVersion(), QString::fromUtf8(c.version->body));
        else
            EXPECT_EQ(controller->latestVersion(), QString());
        EXPECT_EQ(local.requestCount("/PM/filename"), c.asksFileName ? 1 : 0);
    }
}

TEST_F(UpdateCheck, OfferHoldsTheServersNameAndTarget)
{
    writeOptions({});
    // The published name contains a blank, to show how the target and the address are built from
    // it.
    publish("2.5.0", "boxcraft 2.5.0.zip");
    const auto controller = check();
    ASSERT_FALSE(controller->CloseOnShow());
    EXPECT_EQ(controller->installedVersion(), QStringLiteral("2.4.0"));
    EXPECT_EQ(controller->latestVersion(), QStringLiteral("2.5.0"));
    EXPECT_EQ(controller->fileName(), QStringLiteral("boxcraft 2.5.0.zip"));
    // The package goes into parentFolder under the server's name, unchanged.
    EXPECT_EQ(controller->downloadTarget(), parentFolder() + QStringLiteral("/boxcraft 2.5.0.zip"));
    EXPECT_EQ(controller->downloadAddress(),
              server.base().resolved(QUrl(QStringLiteral("PM/boxcraft%202.5.0.zip"))));
    // An offer starts nothing by itself.
    EXPECT_TRUE(effects.started.isEmpty());
    // The log tells what the Windows program's log told.
    for (const char* line :
         {"true = -1", "false = 0", "bError GetConfVersion = 0", "bError GetConfFileName = 0"})
        EXPECT_TRUE(controller->logLines().contains(QLatin1String(line))) << line;
}

TEST_F(UpdateCheck, ServerFileNamesThatAreNoPlainNamesWriteNothing)
{
    // Each name would escape the parent folder, reach a subfolder, be hidden, or hold a line break
    // inside. "x\n\n" still has a break after a single trailing one is dropped.
    for (const char* name : {"../x", "/etc/x", "a/b", "..", ".profile", "x\ny", "x\n\n"}) {
        SCOPED_TRACE(name);
        LocalHttpServer local;
        local.route("/PM/version", {.body = "2.5.0"});
        local.route("/PM/filename", {.body = name});
        // Were the name used, its package would be there to fetch.
        for (const QByteArray path : {"/PM/../x", "/x", "/PM/%2E%2E%2Fx", "/PM/x", "/PM/a/b", "/PM/a%2Fb"})
            local.route(path, {.body = "payload"});
        // Each turn has its own server, so requests() holds only this turn's requests.
        writeOptions({.baseUrl = local.base()});
        const QStringList before = filesWritten();
        effects.started.clear();

        const auto controller = check();
        EXPECT_TRUE(controller->DownloadError());
        EXPECT_TRUE(controller->CloseOnShow());
        // A refused name counts as a download error: the configurator is started once and nothing
        // is offered.
        EXPECT_EQ(effects.started.size(), 1);
        EXPECT_TRUE(controller->downloadTarget().isEmpty());
        // Even asked to, it downloads nothing and writes nowhere.
        EXPECT_EQ(controller->DownloadLastestConf(), DownloadOutcome::DownloadFailed);
        // Only the version and file-name requests reach the server. None of the routed package
        // paths is fetched.
        EXPECT_EQ(local.requests().size(), 2);
        EXPECT_EQ(filesWritten(), before);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/x")));
        EXPECT_TRUE(effects.shown.isEmpty());
    }
}

TEST_F(UpdateCheck, DownloadProgressCountsHundredThousandsOfBytes)
{
    const struct
    {
        qsizetype size;
        LocalHttpServer::Length length;
        // 250,000 bytes give 2 and 350,000 give 4. Both halves, 2.5 and 3.5, go to the even count.
        int maximum;
        int position;
    } cases[] = {
        {250000, LocalHttpServer::Length::Sent, 2, 2},
        {350000, LocalHttpServer::Length::Sent, 4, 4},
        {250000, LocalHttpServer::Length::Omitted, 0, 2}, // no length: the bar has no maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        LocalHttpServer local;
        local.route("/PM/version", {.body = "2.5.0"});
        local.route("/PM/filename", {.body = "boxcraft-2.5.0.zip"});
        const QByteArray body = package(c.size);
        local.route("/PM/boxcraft-2.5.0.zip", {.body = body, .length = c.length});
        writeOptions({.baseUrl = local.base()});
        effects.shown.clear();

        const auto controller = check();
        QList<int> maxima;
        int lastPosition = -1;
        bool positionsRise = true;
        // Records every maximum reported and checks that positions never go down.
        QObject::connect(controller.get(), &UpdateController::progressChanged,
                         [&](int maximum, int position) {
                             maxima << maximum;
                             positionsRise = positionsRise && position >= lastPosition;
                             lastPosition = position;
                         });
        // Yes runs the whole download within this call, and returns once the file is saved.
        EXPECT_EQ(controller->UPDbtYesClick(), DownloadOutcome::Saved);
        ASSERT_FALSE(maxima.isEmpty());
        // The first maximum reported is already the final one: taken from the announced length, or
        // 0 when no length is sent.
        EXPECT_EQ(maxima.first(), c.maximum);
        EXPECT_EQ(controller->progressMaximum(), c.maximum);
        EXPECT_EQ(controller->progressPosition(), c.position);
        EXPECT_TRUE(positionsRise);
        EXPECT_FALSE(controller->transferring());
        EXPECT_EQ(readBytes(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")), body);
        EXPECT_EQ(effects.shown, QStringList{parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")});
        EXPECT_TRUE(effects.started.isEmpty()) << "\"Yes\" does not start the configurator";
        // Removed so the next case does not find an earlier package under the same name.
        QFile::remove(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip"));
    }
}

TEST_F(UpdateCheck, TheTextRequestsMoveNoProgress)
{
    // A version text long enough to count as a unit of progress, were it counted.
    writeOptions({});
    publish(package(60000), "boxcraft-2.5.0.zip");
    // Built here rather than through check(), so the counters are connected before FormCreate
    // makes the requests.
    auto controller = std::make_unique<UpdateController>(AppPaths(programFolder()), effects);
    int progressEvents = 0;
    int busyEvents = 0;
    QObject::connect(controller.get(), &UpdateController::progressChanged, [&] { ++progressEvents; });
    QObject::connect(controller.get(), &UpdateController::transferringChanged, [&] { ++busyEvents; });
    controller->FormCreate({});
    // The whole 60,000-byte body became the version, so a large transfer really happened without
    // any signal.
    ASSERT_EQ(controller->latestVersion().size(), 60000);
    EXPECT_FALSE(controller->Downloading());
    EXPECT_EQ(progressEvents, 0);
    EXPECT_EQ(busyEvents, 0);
    EXPECT_EQ(controller->progressMaximum(), 0);
}

TEST_F(UpdateCheck, ABrokenDownloadLeavesNothingUnderTheRealName)
{
    using Length = LocalHttpServer::Length;
    const QByteArray body = package(350000);
    const struct
    {
        const char* what;
        LocalHttpServer::Route route;
        // A per-case package bound. In the last two cases 1536 KiB exceeds the 1 MB allowed,
        // whether the length is announced or only counted while receiving.
        int maxDownloadMB;
    } cases[] = {
        {"cut half-way", {.body = body, .length = Length::CutHalfWay}, 8},
        {"error status", {.status = 404, .body = body}, 8},
        {"never answered", {.neverAnswer = true}, 8},
        {"announced larger than allowed", {.body = package(1536 * 1024)}, 1},
        {"larger than allowed without a length",
         {.body = package(1536 * 1024), .length = Length::Omitted},
         1},
    };
    const QString target = parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer local;
        local.route("/PM/version", {.body = "2.5.0"});
        local.route("/PM/filename", {.body = "boxcraft-2.5.0.zip"});
        local.route("/PM/boxcraft-2.5.0.zip", c.route);
        // timeoutMs of 300 keeps the never-answered case short.
        writeOptions({.baseUrl = local.base(), .timeoutMs = 300, .maxDownloadMB = c.maxDownloadMB});
        // An earlier package under the same name stays as it was.
        writeBytes(target, "the earlier package");
        const QStringList before = filesWritten();
        effects.shown.clear();

        const auto controller = check();
        // Every case reaches an offer, so the failure comes from the download step itself.
        ASSERT_FALSE(controller->CloseOnShow());
        EXPECT_EQ(controller->UPDbtYesClick(), DownloadOutcome::DownloadFailed);
        EXPECT_TRUE(controller->DownloadError());
        EXPECT_FALSE(controller->transferring());
        // The earlier package keeps its content after every kind of failed download.
        EXPECT_EQ(readBytes(target), QByteArray("the earlier package"));
        EXPECT_EQ(filesWritten(), before) << "no temporary file is left behind";
        EXPECT_TRUE(effects.shown.isEmpty());
        EXPECT_TRUE(effects.started.isEmpty());
    }
}

TEST_F(UpdateCheck, APackageThatCannotBeSavedIsToldApart)
{
    writeOptions({});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    server.route("/PM/boxcraft-2.5.0.zip", {.body = package(1000)});
    // A folder holds the package's name, so no file can take it.
    ASSERT_TRUE(QDir().mkpath(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")));
    const QStringList before = filesWritten();

    const auto controller = check();
    EXPECT_EQ(controller->UPDbtYesClick(), DownloadOutcome::SaveFailed);
    EXPECT_EQ(filesWritten(), before);
    EXPECT_TRUE(QFileInfo(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")).isDir());
    EXPECT_TRUE(effects.shown.isEmpty());
}

TEST_F(UpdateCheck, RequestsCarryTheHeadersAndTheRunsCookies)
{
    writeOptions({});
    // The version answer sets a cookie. The two later requests of the same run send it back as
    // name=value, without its Path attribute.
    server.route("/PM/version", {.body = "2.5.0", .setCookie = "session=abc123; Path=/"});
    server.route("/PM/filename", {.body = "boxcraft-2.5.0.zip"});
    server.route("/PM/boxcraft-2.5.0.zip", {.body = package(10)});
    const auto controller = check();
    ASSERT_EQ(controller->UPDbtYesClick(), DownloadOutcome::Saved);

    const QList<LocalHttpServer::Request>& requests = server.requests();
    // Exactly three requests in this order: version, file name, package.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].path, "/PM/version");
    EXPECT_EQ(requests[1].path, "/PM/filename");
    EXPECT_EQ(requests[2].path, "/PM/boxcraft-2.5.0.zip");
    for (const auto& request : requests) {
        SCOPED_TRACE(request.path.toStdString());
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers.value("accept"), "text/html, */*");
        EXPECT_EQ(request.headers.value("user-agent"),
                  "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");
    }
    // The first request goes before any cookie was set, so it carries none.
    EXPECT_FALSE(requests[0].headers.contains("cookie"));
    EXPECT_EQ(requests[1].headers.value("cookie"), "session=abc123");
    EXPECT_EQ(requests[2].headers.value("cookie"), "session=abc123");
}

TEST_F(UpdateCheck, TheLanguageOfOptionsChoosesTheDictionary)
{
    publish("2.4.0", "boxcraft-2.4.0.zip");
    const struct
    {
        // Only the exact value "2" selects the English dictionary. A missing, empty, "1", padded
        // or other value gives the Russian one.
        std::optional<QString> language;
        const char* dictionary;
    } cases[] = {
        {std::nullopt, "Lang/lang_rus.ini"},
        {QStringLiteral("1"), "Lang/lang_rus.ini"},
        {QString(), "Lang/lang_rus.ini"},
        {QStringLiteral("2"), "Lang/lang_eng.ini"},
        {QStringLiteral("2 "), "Lang/lang_rus.ini"},
        {QStringLiteral("English"), "Lang/lang_rus.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.value_or(QStringLiteral("(missing)")).toStdString());
        // Removed each turn so that a missing language is really absent, not left over from the
        // previous case.
        QFile::remove(programFolder() + QStringLiteral("/options.ini"));
        writeOptions({.language = c.language});
        QString dictionary;
        // check hands back the path of the dictionary that was chosen.
        check(&dictionary);
        EXPECT_EQ(dictionary, programFolder() + u'/' + QLatin1String(c.dictionary));
    }
}

TEST_F(UpdateCheck, AMissingOptionsFileIsCreatedEmptyAndTheServerDefaultIsUsed)
{
    const QString options = programFolder() + QStringLiteral("/options.ini");
    ASSERT_FALSE(QFileInfo::exists(options));
    // Only the controller is built and one option read. No check is run here.
    UpdateController controller(AppPaths(programFolder()), effects);
    EXPECT_EQ(controller.ReadIdentOptionUpd(QStringLiteral("confVersion"), QStringLiteral("Caption")),
              QString());
    // Reading from a missing options file creates that file, empty, and returns an empty value.
    EXPECT_TRUE(QFileInfo::exists(options));
    EXPECT_EQ(readBytes(options), QByteArray());
    // An empty options file yields the built-in default server address.
    EXPECT_EQ(ServerSettings::read(IniFile(options)).baseUrl.toString(),
              QString::fromLatin1(ServerSettings::kDefaultBaseUrl));
}

TEST_F(UpdateCheck, AnUnusableServerSettingAsksNobodyAndStartsTheConfigurator)
{
    // A file: address is refused before any request. It counts as a download error, and the
    // configurator is started.
    writeOptions({.baseUrl = QUrl(QStringLiteral("file:///etc/"))});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    const auto controller = check();
    EXPECT_TRUE(controller->DownloadError());
    EXPECT_TRUE(controller->CloseOnShow());
    EXPECT_EQ(effects.started.size(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateCheck, NoStartsTheInstalledConfigurator)
{
    writeOptions({});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    const auto controller = check();
    ASSERT_TRUE(effects.started.isEmpty());
    // No starts the configurator from the program folder and shows no file.
    controller->UPDbtNoClick();
    EXPECT_EQ(effects.started, QStringList{programFolder() + QStringLiteral("/boxcraft")});
    EXPECT_TRUE(effects.shown.isEmpty());
}

TEST_F(UpdateCheck, ANameThatEndsInALineBreakIsTheNameWithoutIt)
{
    // Both LF and CRLF endings are dropped from the file name, and the download uses the bare
    // name.
    for (const char* answer : {"boxcraft-2.5.0.zip\n", "boxcraft-2.5.0.zip\r\n"}) {
        SCOPED_TRACE(QByteArray(answer).toPercentEncoding().toStdString());
        writeOptions({});
        publish("2.5.0", answer);
        server.route("/PM/boxcraft-2.5.0.zip", {.body = package(1000)});
        const auto controller = check();
        ASSERT_FALSE(controller->DownloadError());
        EXPECT_EQ(controller->latestVersion(), QStringLiteral("2.5.0"));
        EXPECT_EQ(controller->fileName(), QStringLiteral("boxcraft-2.5.0.zip"));
        EXPECT_EQ(controller->UPDbtYesClick(), DownloadOutcome::Saved);
        EXPECT_EQ(readBytes(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")), package(1000));
    }
}

TEST_F(UpdateCheck, ADownloadReplacesOnlyAnEarlierPackageOfItsOwnAndNeverWritesThroughALink)
{
    // outer lies outside the parent folder, so a write through a link there would leave it.
    const QString outer = m_root.path() + QStringLiteral("/outer");
    const QString victim = outer + QStringLiteral("/victim.txt");
    struct Case
    {
        const char* what;
        const char* name;
        std::function<void(const QString& target)> prepare;
    };
    const Case cases[] = {
        {"a link to a file elsewhere", "boxcraft-2.5.0.zip",
         [&](const QString& target) { ASSERT_TRUE(QFile::link(victim, target)); }},
        {"a link to nowhere", "boxcraft-2.5.0.zip",
         [&](const QString& target) {
             ASSERT_TRUE(QFile::link(outer + QStringLiteral("/new.txt"), target));
         }},
        {"a file of the user's", "notes.txt", [&](const QString& target) { writeBytes(target, "notes"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = parentFolder() + u'/' + QLatin1String(c.name);
        writeBytes(victim, "precious");
        c.prepare(target);
        // Records whether the target is a link, and its size, to compare after the refusal.
        const QFileInfo before(target);
        writeOptions({});
        publish("2.5.0", c.name);
        server.route(QByteArray("/PM/") + c.name, {.body = package(1000)});
        effects.shown.clear();

        const auto controller = check();
        // Every prepared target makes the save fail: a link to a file, a dangling link, or a file
        // the updater did not write.
        EXPECT_EQ(controller->UPDbtYesClick(), DownloadOutcome::SaveFailed);
        EXPECT_EQ(readBytes(victim), QByteArray("precious"));
        // The dangling link's destination is not created by writing through it.
        EXPECT_FALSE(QFileInfo::exists(outer + QStringLiteral("/new.txt")));
        const QFileInfo after(target);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(effects.shown.isEmpty());
        // Only the prepared target remains in the parent folder: no temporary file or second copy
        // is left.
        EXPECT_EQ(QDir(parentFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1)
            << "nothing else is left beside it";
        // Cleared so the next case prepares its target on an empty name.
        QFile::remove(target);
    }

    // The package it saved itself is replaced by the next download of the same name.
    writeOptions({});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    server.route("/PM/boxcraft-2.5.0.zip", {.body = package(1000)});
    // The first run saves 1,000 bytes, and the second run's 2,000 bytes replace them under the
    // same name.
    ASSERT_EQ(check()->UPDbtYesClick(), DownloadOutcome::Saved);
    server.route("/PM/boxcraft-2.5.0.zip", {.body = package(2000)});
    EXPECT_EQ(check()->UPDbtYesClick(), DownloadOutcome::Saved);
    EXPECT_EQ(readBytes(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")), package(2000));
}

TEST_F(UpdateCheck, AServerThatDripsIsGivenUpAtTheOverallBound)
{
    // A byte every 20 ms keeps the idle bound (1 s) from ever running out; 1,000 bytes would
    // take 20 s.
    writeOptions({.timeoutMs = 1000, .downloadTimeoutS = 1});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    server.route("/PM/boxcraft-2.5.0.zip", {.body = package(1000), .dripMs = 20});
    const QStringList before = filesWritten();
    const auto controller = check();
    EXPECT_EQ(controller->UPDbtYesClick(), DownloadOutcome::DownloadFailed);
    EXPECT_TRUE(controller->DownloadError());
    // The log names the overall bound exactly once.
    EXPECT_TRUE(controller->logLines().filter(QStringLiteral("not complete within")).size() == 1)
        << controller->logLines().join(u'\n').toStdString();
    // The given-up transfer leaves no file behind.
    EXPECT_EQ(filesWritten(), before);
}
