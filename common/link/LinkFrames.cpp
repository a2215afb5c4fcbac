/*
 * Encodes each frame type into bytes and decodes a byte stream back into frames. Every frame is a
 * little-endian u32 length, covering the type byte and the body, followed by the type and body;
 * encoders build the body with put32 and put64 and wrap it with frame(). FrameDecoder::next()
 * waits until a whole frame is buffered, parses its body through BodyReader, which bounds-checks
 * every read, and turns any mismatch into a permanent failure that discards the buffer.
 */
#include "common/link/LinkFrames.h"

#include <QtEndian>

namespace boxcraft::link {

namespace {

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put64(QByteArray& out, quint64 v)
{
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}

QByteArray frame(FrameType type, const QByteArray& body)
{
    QByteArray out;
    out.reserve(5 + body.size());
    // The length counts the type byte too: an 8-byte Reply body gives length 9 and a 13-byte
    // frame.
    put32(out, quint32(body.size() + 1));
    out.append(char(type));
    out.append(body);
    return out;
}

// Reads a body front to back; every read checks the bytes are there.
class BodyReader
{
public:
    BodyReader(const char* data, qsizetype size) : m_data(data), m_size(size) {}
    bool u32(quint32& v)
    {
        if (m_size - m_pos < 4)
            return false;
        v = qFromLittleEndian<quint32>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool i32(qint32& v)
    {
        quint32 u = 0;
        if (!u32(u))
            return false;
        v = qint32(u);
        return true;
    }
    bool u64(quint64& v)
    {
        if (m_size - m_pos < 8)
            return false;
        v = qFromLittleEndian<quint64>(m_data + m_pos);
        m_pos += 8;
        return true;
    }
    bool bytes(qsizetype n, QByteArray& v)
    {
        if (n < 0 || m_size - m_pos < n)
            return false;
        v = QByteArray(m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    qsizetype left() const { return m_size - m_pos; }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// A text travels with its terminating zero; the zero is not part of the text.
QByteArray withZero(const QByteArray& text)
{
    QByteArray t = text;
    t.append('\0');
    return t;
}

QByteArray withoutZero(QByteArray t)
{
    if (t.endsWith('\0'))
        t.chop(1);
    return t;
}

} // namespace

QByteArray encodeHello(const QByteArray& token, quint64 windowId)
{
    // The token is cut or zero-padded to exactly 64 bytes, so a hello is always 4 + 1 + 64 + 8 =
    // 77 bytes, the size the server reads.
    QByteArray body = token.leftJustified(kTokenLength, '\0', true);
    put64(body, windowId);
    return frame(FrameType::Hello, body);
}

QByteArray encodeRequest(quint32 sequence, qint32 code, const QByteArray& text)
{
    QByteArray body;
    // Sequence and code take 8 bytes, and the terminating zero 1.
    body.reserve(text.size() + 9);
    put32(body, sequence);
    put32(body, quint32(code));
    body.append(withZero(text));
    return frame(FrameType::Request, body);
}

QByteArray encodeReply(quint32 sequence, qint32 result)
{
    QByteArray body;
    put32(body, sequence);
    put32(body, quint32(result));
    return frame(FrameType::Reply, body);
}

QByteArray encodeClose()
{
    return frame(FrameType::Close, {});
}

QByteArray encodeBatch(quint32 sequence, const QList<Message>& messages)
{
    QByteArray body;
    // 8 bytes of sequence and count, then per message 4 code, 4 length, the text and its zero.
    qsizetype size = 8;
    for (const Message& m : messages)
        size += 9 + m.text.size();
    body.reserve(size);
    put32(body, sequence);
    put32(body, quint32(messages.size()));
    for (const Message& m : messages) {
        put32(body, quint32(m.code));
        // The encoded length includes the zero that follows the text.
        put32(body, quint32(m.text.size() + 1));
        body.append(m.text);
        body.append('\0');
    }
    return frame(FrameType::Batch, body);
}

QByteArray encodeBatchReply(quint32 sequence, const QList<qint32>& results)
{
    QByteArray body;
    put32(body, sequence);
    put32(body, quint32(results.size()));
    for (qint32 r : results)
        put32(body, quint32(r));
    return frame(FrameType::BatchReply, body);
}

std::optional<Frame> FrameDecoder::fail()
{
    // Clearing the buffer and m_failed staying set means no later next() returns a frame, even if
    // more bytes are fed.
    m_failed = true;
    m_buffer.clear();
    m_pos = 0;
    return std::nullopt;
}

std::optional<Frame> FrameDecoder::next()
{
    if (m_failed)
        return std::nullopt;
    const qsizetype available = m_buffer.size() - m_pos;
    if (available < 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + m_pos);
    // Zero can't hold the type byte; the upper bound stops a bogus length from making the decoder
    // buffer up to 4 GiB waiting for it.
    if (length < 1 || length > kMaxFrameLength)
        return fail();
    // An incomplete frame is left untouched until more bytes are fed.
    if (available - 4 < qsizetype(length))
        return std::nullopt;
    const char* start = m_buffer.constData() + m_pos + 4;
    // The position moves past the frame before parsing; on failure the whole buffer is dropped
    // anyway.
    m_pos += 4 + length;

    Frame f;
    const quint8 type = quint8(start[0]);
    BodyReader in(start + 1, length - 1);
    bool ok = false;
    switch (type) {
    case quint8(FrameType::Hello): {
        f.type = FrameType::Hello;
        ok = in.bytes(kTokenLength, f.token) && in.u64(f.windowId) && in.left() == 0;
        break;
    }
    case quint8(FrameType::Request): {
        f.type = FrameType::Request;
        Message m;
        // The text takes the rest of the body; withoutZero removes one trailing zero only if
        // present, so a text sent without one is also accepted.
        ok = in.u32(f.sequence) && in.i32(m.code) && in.bytes(in.left(), m.text);
        m.text = withoutZero(m.text);
        f.messages.append(m);
        break;
    }
    case quint8(FrameType::Reply): {
        f.type = FrameType::Reply;
        qint32 r = 0;
        ok = in.u32(f.sequence) && in.i32(r) && in.left() == 0;
        f.results.append(r);
        break;
    }
    case quint8(FrameType::Close):
        f.type = FrameType::Close;
        ok = in.left() == 0;
        break;
    case quint8(FrameType::Batch): {
        f.type = FrameType::Batch;
        quint32 count = 0;
        // Each entry needs at least 8 bytes, so the count is checked against the bytes left before
        // reserving; for example, a count of 1000 needs at least 8000 bytes.
        ok = in.u32(f.sequence) && in.u32(count) && count <= kMaxBatchCount &&
             qsizetype(count) * 8 <= in.left();
        if (ok)
            f.messages.reserve(count);
        for (quint32 i = 0; ok && i < count; ++i) {
            Message m;
            quint32 size = 0;
            ok = in.i32(m.code) && in.u32(size) && in.bytes(qsizetype(size), m.text);
            m.text = withoutZero(m.text);
            f.messages.append(m);
        }
        ok = ok && in.left() == 0;
        break;
    }
    case quint8(FrameType::BatchReply): {
        f.type = FrameType::BatchReply;
        quint32 count = 0;
        // The body must hold exactly count results, so a count of 3 requires exactly 12 bytes
        // left.
        ok = in.u32(f.sequence) && in.u32(count) && qsizetype(count) * 4 == in.left();
        for (quint32 i = 0; ok && i < count; ++i) {
            qint32 r = 0;
            ok = in.i32(r);
            f.results.append(r);
        }
        break;
    }
    default:
        ok = false;
    }
    if (!ok)
        return fail();
    // Consumed bytes are dropped once they make up half the buffer, so a long link does not
    // keep every frame it ever read.
    if (m_pos > 65536 && m_pos * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    return f;
}

} // namespace boxcraft::link
