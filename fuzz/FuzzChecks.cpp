/*
 * Holds three checks, each returning null or what is broken. The draw-object check parses, writes
 * and parses again, compares text with its UTF-8 bytes, and builds a parsed record into entities
 * with finite bounds. The link-frame check decodes a stream whole and in pieces sized from its
 * first byte, then re-encodes each frame. The DXF check reads a model and a block library from the
 * same bytes.
 */
#include "FuzzChecks.h"

#include "common/link/LinkFrames.h"
#include "core/Dxf.h"
#include "core/Sheet.h"
#include "drawing/DrawObject.h"

#include <cmath>

namespace boxcraft::fuzz {

namespace {

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

using link::Frame;
using link::FrameDecoder;
using link::FrameType;

// Compares every field the encoders carry. Messages are compared by code and text.
bool same(const Frame& a, const Frame& b)
{
    if (a.type != b.type || a.sequence != b.sequence || a.token != b.token || a.windowId != b.windowId ||
        a.results != b.results || a.messages.size() != b.messages.size())
        return false;
    for (qsizetype i = 0; i < a.messages.size(); ++i)
        if (a.messages[i].code != b.messages[i].code || a.messages[i].text != b.messages[i].text)
            return false;
    return true;
}

QByteArray encode(const Frame& f)
{
    switch (f.type) {
    case FrameType::Hello:
        return link::encodeHello(f.token, f.windowId);
    case FrameType::Request:
        // A request carries only its first message; value(0) gives a default message when the list
        // is empty.
        return link::encodeRequest(f.sequence, f.messages.value(0).code, f.messages.value(0).text);
    case FrameType::Reply:
        return link::encodeReply(f.sequence, f.results.value(0));
    case FrameType::Close:
        return link::encodeClose();
    case FrameType::Batch:
        return link::encodeBatch(f.sequence, f.messages);
    case FrameType::BatchReply:
        return link::encodeBatchReply(f.sequence, f.results);
    }
    return {};
}

struct Decoded
{
    QList<Frame> frames;
    bool failed = false;
};

// Feeds the bytes in pieces of the given sizes (repeated), taking frames after every piece.
Decoded decode(QByteArrayView bytes, const QList<qsizetype>& pieces)
{
    Decoded out;
    FrameDecoder decoder;
    qsizetype pos = 0;
    // The piece sizes repeat cyclically until every byte is fed. Frames are taken after each
    // piece, so the decoder must handle partial input.
    for (qsizetype i = 0; pos < bytes.size(); ++i) {
        const qsizetype n = std::min(pieces[i % pieces.size()], bytes.size() - pos);
        decoder.feed(bytes.data() + pos, n);
        pos += n;
        while (auto frame = decoder.next())
            out.frames.append(*frame);
    }
    out.failed = decoder.failed();
    return out;
}

} // namespace

const char* checkDrawObjectText(QByteArrayView text)
{
    const DrawObjectParse parsed = TextToDrawObject(text);
    // An error of 0 means the parse succeeded; any other value must name a field up to
    // kDrawObjectFieldCount.
    if (parsed.error < 0 || parsed.error > kDrawObjectFieldCount)
        return "the field of the error is out of range";

    // Written and read again, a record keeps its text: floats already have their four decimals,
    // strings hold no separator.
    const QByteArray once = DrawObjectToUtf8(parsed.record, parsed.leadNumber);
    const DrawObjectParse again = TextToDrawObject(QByteArrayView(once));
    if (again.error != 0)
        return "a written record does not read back";
    if (DrawObjectToUtf8(again.record, again.leadNumber) != once)
        return "a record read back writes another text";
    const QString asString = QString::fromUtf8(text);
    // This applies only when the bytes are valid UTF-8, that is, when they survive the round trip
    // to a string.
    if (asString.toUtf8() == text && TextToDrawObject(asString).error != parsed.error)
        return "the text and its UTF-8 bytes read differently";

    if (parsed.error == 0) {
        // Static, so the library is built once for all inputs.
        static drw::BlockLibraries libraries(QStringLiteral("/nonexistent/boxcraft-fuzz-libs"));
        drw::SheetBuilder builder(libraries);
        const drw::DrawnObject drawn = builder.build(parsed.record);
        if (!drawn.entities || drawn.entities->isEmpty())
            return "a drawn object without entities";
        if (!finite(drawn.bounds))
            return "a drawn object with bounds that are not finite";
        for (const drw::Entity& e : *drawn.entities)
            if (!finite(drw::entityBounds(e)))
                return "an entity with bounds that are not finite";
    }
    return nullptr;
}

const char* checkLinkFrames(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    QList<qsizetype> pieces;
    // Bit b of the first byte picks a piece of 1 + 3b when set or 7 + 11b when clear. Byte 0x01
    // gives pieces 1, 18, 29, 40, 51, 62, 73, 84.
    for (int bit = 0; bit < 8; ++bit)
        pieces.append(((quint8(bytes[0]) >> bit) & 1) ? 1 + bit * 3 : 7 + bit * 11);
    const QByteArrayView stream = bytes.sliced(1);

    // One piece holding the whole stream, at least 1 long.
    const Decoded whole = decode(stream, {std::max<qsizetype>(stream.size(), 1)});
    const Decoded cut = decode(stream, pieces);
    if (whole.failed != cut.failed || whole.frames.size() != cut.frames.size())
        return "the frames depend on how the stream is cut";
    for (qsizetype i = 0; i < whole.frames.size(); ++i) {
        if (!same(whole.frames[i], cut.frames[i]))
            return "a frame depends on how the stream is cut";
        const QByteArray encoded = encode(whole.frames[i]);
        FrameDecoder again;
        again.feed(encoded.constData(), encoded.size());
        const std::optional<Frame> back = again.next();
        // A re-encoded frame must decode to the same frame and leave no bytes behind.
        if (!back || !same(*back, whole.frames[i]) || again.hasBufferedBytes())
            return "an encoded frame does not decode to itself";
    }
    return nullptr;
}

const char* checkDxf(QByteArrayView bytes)
{
    const QByteArray content = bytes.toByteArray();
    const drw::DxfDocument whole = drw::readDxf(content);
    // Every polyline read must have at least two points.
    for (const drw::Entity& e : whole.model)
        if (e.type == drw::Entity::Polyline && e.points.size() < 2)
            return "a polyline of less than two points";
    drw::DxfBlockLibrary library(content, QStringLiteral("fuzz.dxf"));
    const QStringList names = library.blockNames();
    // Each name the library lists must be retrievable.
    for (const QString& name : names)
        if (!library.block(name))
            return "a listed block cannot be had";
    return nullptr;
}

} // namespace boxcraft::fuzz
