#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace boxcraft::link {

// The frames of the link channel (docs/link-protocol.md). Every frame is a 32-bit little-endian
// length of what follows, a one-byte type and the type's body; numbers are little-endian.
enum class FrameType : quint8 {
    Hello = 1,      // token (64 ASCII hex digits), u64 window id
    Request = 2,    // u32 sequence, i32 code, text bytes (UTF-8 and a terminating zero)
    Reply = 3,      // u32 sequence, i32 result
    Close = 4,      // empty: the sender closes the link
    Batch = 5,      // u32 sequence, u32 count, count × (i32 code, u32 length, text bytes)
    BatchReply = 6, // u32 sequence, u32 count, count × i32 result
};

// A frame longer than this is a protocol error: no message of the programs comes near it.
inline constexpr quint32 kMaxFrameLength = 16u * 1024u * 1024u;
inline constexpr int kTokenLength = 64;
// The longest batch: what one synchronous round trip may carry.
inline constexpr quint32 kMaxBatchCount = 100000;

struct Message
{
    qint32 code = 0;
    QByteArray text; // without the terminating zero
};

struct Frame
{
    FrameType type = FrameType::Close;
    quint32 sequence = 0;
    QByteArray token;
    quint64 windowId = 0;
    QList<Message> messages; // one for Request, many for Batch
    QList<qint32> results;   // one for Reply, many for BatchReply
};

QByteArray encodeHello(const QByteArray& token, quint64 windowId);
QByteArray encodeRequest(quint32 sequence, qint32 code, const QByteArray& text);
QByteArray encodeReply(quint32 sequence, qint32 result);
QByteArray encodeClose();
QByteArray encodeBatch(quint32 sequence, const QList<Message>& messages);
QByteArray encodeBatchReply(quint32 sequence, const QList<qint32>& results);

// Cuts a byte stream into frames. Bytes are fed as they arrive; each complete frame is taken in
// order. Anything malformed (an unknown type, a length beyond the bound, a body that does not
// match its type) puts the decoder into the failed state for good: the peer is then gone.
class FrameDecoder
{
public:
    void feed(const char* data, qsizetype size) { m_buffer.append(data, size); }
    // The next complete frame, or nothing while it is incomplete or after a failure.
    std::optional<Frame> next();
    bool failed() const { return m_failed; }
    bool hasBufferedBytes() const { return m_pos < m_buffer.size(); }

private:
    std::optional<Frame> fail();

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

} // namespace boxcraft::link
