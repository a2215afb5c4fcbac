#include "Dxf.h"

#include "common/UserFile.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QtMath>

#include <cstring>
#include <sstream>

namespace boxcraft::drw {

namespace {

// Windows-1251, bytes 0x80..0xFF.
const char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

QString unescapeUnicode(const QString& s)
{
    if (!s.contains(u"\\U+"))
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 6 < s.size() + 0 && s.mid(i + 1, 2) == u"U+") {
            bool ok = false;
            const uint code = s.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
        }
        out.append(s[i]);
    }
    return out;
}

// Appends the entities placed by an insert, unless they would overrun what is left; false then.
bool placeInsert(QList<Entity>& out, const QList<Entity>& entities, const QTransform& t, qsizetype& left)
{
    if (entities.size() > left)
        return false;
    left -= entities.size();
    out.reserve(out.size() + entities.size());
    for (const Entity& e : entities)
        out.append(transformed(e, t));
    return true;
}

// Collects what dxflib reports.
class Reader : public DL_CreationAdapter
{
public:
    DxfDocument doc;

    struct Insert
    {
        QString name;
        QTransform transform;
    };
    QHash<QString, QList<Insert>> blockInserts; // inserts inside blocks, by block
    QList<Insert> modelInserts;
    QHash<QString, LineKind> layerKinds;
    bool cp1251 = false;

    void setVariableString(const std::string& key, const std::string& value, int) override
    {
        if (key == "$DWGCODEPAGE")
            cp1251 = QString::fromStdString(value).toUpper().contains(u"1251");
    }

    void addLayer(const DL_LayerData& data) override
    {
        layerKinds.insert(QString::fromStdString(data.name).toUpper(),
                          lineKindOfLinetype(QString::fromStdString(attributes.getLinetype())));
    }

    void addTextStyle(const DL_StyleData& data) override
    {
        TextStyle s;
        s.name = QString::fromStdString(data.name);
        QString font = QString::fromStdString(data.primaryFontFile);
        font = font.section(u'.', 0, 0);
        // Our libraries name the font family itself, spaces written as underscores.
        if (!font.isEmpty())
            s.family = font.replace(u'_', u' ');
        s.widthFactor = data.widthFactor > 0.1 && data.widthFactor < 10 ? data.widthFactor : 1.0;
        doc.styles.insert(s.name.toUpper(), s);
    }

    void addBlock(const DL_BlockData& data) override
    {
        m_block = QString::fromStdString(data.name).toUpper();
        Block& b = doc.blocks[m_block];
        b.name = QString::fromStdString(data.name);
    }
    void endBlock() override { m_block.clear(); }

    void addLine(const DL_LineData& d) override
    {
        Entity e = make(Entity::Line);
        e.p1 = {d.x1, d.y1};
        e.p2 = {d.x2, d.y2};
        add(e);
    }
    void addCircle(const DL_CircleData& d) override
    {
        Entity e = make(Entity::Circle);
        e.p1 = {d.cx, d.cy};
        e.radius = d.radius;
        add(e);
    }
    void addArc(const DL_ArcData& d) override
    {
        Entity e = make(Entity::Arc);
        e.p1 = {d.cx, d.cy};
        e.radius = d.radius;
        e.startAngle = d.angle1;
        e.endAngle = d.angle2;
        add(e);
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        flushPolyline();
        m_polyline = make(Entity::Polyline);
        m_polyline.closed = d.flags & 1;
        m_inPolyline = true;
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_inPolyline)
            m_polyline.points.append({d.x, d.y});
    }
    void endEntity() override { flushPolyline(); }
    void endSequence() override { flushPolyline(); }

    void addText(const DL_TextData& d) override
    {
        Entity e = make(Entity::Text);
        // Justified texts are placed by their alignment point, the others by the insertion point.
        const bool justified = d.hJustification != 0 || d.vJustification != 0;
        e.p1 = justified ? QPointF(d.apx, d.apy) : QPointF(d.ipx, d.ipy);
        e.height = d.height;
        e.rotation = qRadiansToDegrees(d.angle); // dxflib gives the text's angle in radians
        e.text = text(d.text);
        e.style = QString::fromStdString(d.style);
        if (justified) {
            const int h = std::clamp(d.hJustification, 0, 2);
            const int v = d.vJustification;
            const int row = v == 3 ? 0 : v == 2 ? 1 : 2;
            e.align = row * 3 + h + 1;
        }
        add(e);
    }
    void addMText(const DL_MTextData& d) override
    {
        Entity e = make(Entity::Text);
        e.p1 = {d.ipx, d.ipy};
        e.height = d.height;
        e.wrapWidth = d.width;
        e.align = std::clamp(d.attachmentPoint, 1, 9);
        e.rotation = qRadiansToDegrees(d.angle);
        e.text = text(m_mtextChunks + d.text);
        e.style = QString::fromStdString(d.style);
        m_mtextChunks.clear();
        add(e);
    }
    void addMTextChunk(const std::string& chunk) override { m_mtextChunks += chunk; }

    void addInsert(const DL_InsertData& d) override
    {
        QTransform t;
        t.translate(d.ipx, d.ipy);
        t.rotate(d.angle);
        t.scale(d.sx == 0 ? 1 : d.sx, d.sy == 0 ? 1 : d.sy);
        const Insert insert{QString::fromStdString(d.name).toUpper(), t};
        if (m_block.isEmpty())
            modelInserts.append(insert);
        else
            blockInserts[m_block].append(insert);
    }

    // The end of the input: a polyline still open is complete.
    void endOfInput() { flushPolyline(); }

    void finish()
    {
        flushPolyline();
        // Inserts inside blocks first (the referenced block with its own inserts), then those
        // of model space.
        QHash<QString, QList<Entity>> resolved;
        for (auto it = doc.blocks.begin(); it != doc.blocks.end(); ++it) {
            it->entities = expand(it.key(), 0, resolved);
            it->bounds = entitiesBounds(it->entities);
        }
        for (const Insert& i : modelInserts) {
            auto b = doc.blocks.constFind(i.name);
            if (b != doc.blocks.cend())
                placeInsert(doc.model, b->entities, i.transform, m_insertsLeft);
        }
    }

private:
    QList<Entity> expand(const QString& name, int depth, QHash<QString, QList<Entity>>& resolved)
    {
        if (auto done = resolved.constFind(name); done != resolved.cend())
            return *done;
        QList<Entity> out = doc.blocks.value(name).entities;
        if (depth < 8) {
            for (const Insert& i : blockInserts.value(name)) {
                if (!doc.blocks.contains(i.name) || i.name == name)
                    continue;
                placeInsert(out, expand(i.name, depth + 1, resolved), i.transform, m_insertsLeft);
            }
        }
        resolved.insert(name, out);
        return out;
    }

    QString text(const std::string& s) const { return unescapeUnicode(decodeDxfText(s, cp1251)); }

    Entity make(Entity::Type type) const
    {
        Entity e;
        e.type = type;
        e.layer = QString::fromStdString(attributes.getLayer());
        const LineKind layerKind = layerKinds.value(e.layer.toUpper(), LineKind::Continuous);
        e.lineKind = lineKindOfLinetype(QString::fromStdString(attributes.getLinetype()), layerKind);
        const int color = attributes.getColor();
        e.color = color > 0 && color < 256 ? color : 7;
        return e;
    }

    void add(const Entity& e)
    {
        if (m_block.isEmpty())
            doc.model.append(e);
        else
            doc.blocks[m_block].entities.append(e);
    }

    void flushPolyline()
    {
        if (!m_inPolyline)
            return;
        m_inPolyline = false;
        if (m_polyline.points.size() >= 2)
            add(m_polyline);
        m_polyline = {};
    }

    QString m_block;
    qsizetype m_insertsLeft = kMaxInsertedEntities;
    Entity m_polyline;
    bool m_inPolyline = false;
    std::string m_mtextChunks;
};

} // namespace

QString decodeDxfText(const std::string& bytes, bool cp1251)
{
    if (!cp1251) {
        const QString utf8 = QString::fromStdString(bytes);
        if (!utf8.contains(QChar::ReplacementCharacter))
            return utf8;
    }
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (unsigned char c : bytes)
        out.append(c < 0x80 ? QChar(char16_t(c)) : QChar(kCp1251High[c - 0x80]));
    return out;
}

std::string encodeDxfText(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out.push_back(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 128; ++i)
            if (kCp1251High[i] == u)
                found = i;
        if (found >= 0)
            out.push_back(char(0x80 + found));
        else
            out += QStringLiteral("\\U+%1").arg(uint(u), 4, 16, QChar(u'0')).toUpper().toStdString();
    }
    return out;
}

namespace {

// Runs dxflib over DXF text; false with the reason in the reader's document when it fails.
bool parseInto(Reader& reader, std::string content)
{
    std::istringstream stream(std::move(content));
    DL_Dxf dxf;
    try {
        if (!dxf.in(stream, &reader)) {
            reader.doc.error = QStringLiteral("not a DXF file");
            return false;
        }
    } catch (...) {
        reader.doc.error = QStringLiteral("the DXF file could not be read");
        return false;
    }
    return true;
}

// The group pairs of an ASCII DXF, front to back: a code line and a value line, both trimmed.
class GroupWalker
{
public:
    explicit GroupWalker(const QByteArray& content) : m_data(content.constData()), m_size(content.size()) {}

    // The next pair and where its code line starts; false at the end or where the text stops
    // being DXF (a code that is not a number).
    bool next(int& code, QByteArrayView& value, qsizetype& start)
    {
        start = m_pos;
        QByteArrayView codeLine, valueLine;
        if (!line(codeLine) || !line(valueLine))
            return false;
        bool ok = false;
        code = codeLine.trimmed().toInt(&ok);
        value = valueLine.trimmed();
        return ok;
    }

private:
    bool line(QByteArrayView& out)
    {
        if (m_pos >= m_size)
            return false;
        const auto* newline = static_cast<const char*>(std::memchr(m_data + m_pos, '\n', m_size - m_pos));
        const qsizetype end = newline ? newline - m_data : m_size;
        out = QByteArrayView(m_data + m_pos, end - m_pos);
        m_pos = newline ? end + 1 : m_size;
        return true;
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace

DxfDocument readDxf(const QByteArray& content)
{
    Reader reader;
    parseInto(reader, content.toStdString());
    reader.finish();
    return std::move(reader.doc);
}

DxfBlockLibrary::DxfBlockLibrary(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return;
    }
    m_content = file.readAll();
    index(path);
}

DxfBlockLibrary::DxfBlockLibrary(const QByteArray& content, const QString& name) : m_content(content)
{
    index(name);
}

void DxfBlockLibrary::index(const QString& name)
{
    // One pass over the group pairs notes where each block's text begins (its BLOCK) and ends
    // (the entity after its ENDBLK). What comes before the BLOCKS section (header, tables) is
    // read through dxflib at once: every block needs its code page and layers.
    GroupWalker walker(m_content);
    int code = 0;
    QByteArrayView value;
    qsizetype start = 0, sectionStart = -1, prologueEnd = -1, blockStart = -1;
    bool sectionName = false, inBlocks = false, blockHeader = false, blockEnded = false;
    QString blockName;
    while (walker.next(code, value, start)) {
        if (code == 0 && blockEnded) {
            // The first of two blocks of one name is the one that counts.
            if (!blockName.isEmpty() && !m_index.contains(blockName))
                m_index.insert(blockName, {blockStart, start});
            blockEnded = false;
            blockStart = -1;
        }
        if (sectionName) {
            sectionName = false;
            inBlocks = code == 2 && value == "BLOCKS";
            if (inBlocks && prologueEnd < 0)
                prologueEnd = sectionStart;
            continue;
        }
        if (code == 0) {
            blockHeader = false;
            if (value == "SECTION") {
                sectionName = true;
                sectionStart = start;
            } else if (value == "ENDSEC") {
                inBlocks = false;
            } else if (inBlocks && value == "BLOCK") {
                blockStart = start;
                blockHeader = true;
                blockName.clear();
            } else if (inBlocks && value == "ENDBLK" && blockStart >= 0) {
                blockEnded = true;
            }
        } else if (blockHeader && code == 2 && blockName.isEmpty()) {
            blockName = QString::fromUtf8(value).toUpper();
        }
    }
    if (m_index.isEmpty()) {
        m_error = QStringLiteral("%1 holds no blocks").arg(name);
        return;
    }
    Reader tables;
    parseInto(tables, std::string(m_content.constData(), size_t(prologueEnd)) + "0\nEOF\n");
    m_layerKinds = tables.layerKinds;
    m_cp1251 = tables.cp1251;
    m_styles = tables.doc.styles;
}

const Block* DxfBlockLibrary::block(const QString& name)
{
    return parse(name.toUpper(), 0).get();
}

std::shared_ptr<const Block> DxfBlockLibrary::parse(const QString& upperName, int depth)
{
    if (auto done = m_blocks.constFind(upperName); done != m_blocks.cend())
        return *done; // null while it is being parsed: a circular insert is left out
    const auto range = m_index.constFind(upperName);
    if (range == m_index.cend())
        return nullptr;
    m_blocks.insert(upperName, nullptr);

    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    text.append(m_content.constData() + range->first, size_t(range->second - range->first));
    text += "0\nENDSEC\n0\nEOF\n";
    Reader reader;
    reader.layerKinds = m_layerKinds;
    reader.cp1251 = m_cp1251;
    parseInto(reader, std::move(text));
    reader.endOfInput();

    auto block = std::make_shared<Block>(reader.doc.blocks.value(upperName));
    if (block->name.isEmpty())
        block->name = upperName;
    // Inserted blocks, nested up to a depth of 8 as readDxf resolves them.
    if (depth < 8) {
        for (const Reader::Insert& insert : reader.blockInserts.value(upperName)) {
            if (insert.name == upperName)
                continue;
            const std::shared_ptr<const Block> inner = parse(insert.name, depth + 1);
            if (inner)
                placeInsert(block->entities, inner->entities, insert.transform, m_insertsLeft);
        }
    }
    block->bounds = entitiesBounds(block->entities);
    m_blocks.insert(upperName, block);
    return block;
}

DxfDocument readDxfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DxfDocument d;
        d.error = file.errorString();
        return d;
    }
    return readDxf(file.readAll());
}

namespace {

struct LayerDef
{
    const char* name;
    int color;
    const char* linetype;
};

// The layers of our drawings: outlines, thin lines, hidden edges, centre lines, dimensions and texts.
constexpr LayerDef kLayers[] = {
    {"0", 7, "CONTINUOUS"},    {"OUTLINE", 7, "CONTINUOUS"}, {"THIN", 7, "CONTINUOUS"},
    {"HIDDEN", 7, "HIDDEN"},   {"CENTER", 7, "CENTER"},      {"DIM", 7, "CONTINUOUS"},
    {"TEXT", 7, "CONTINUOUS"}, {"FRAME", 7, "CONTINUOUS"},   {"PLACEHOLDER", 1, "HIDDEN"}};

std::string linetypeName(LineKind kind)
{
    switch (kind) {
    case LineKind::Hidden:
        return "HIDDEN";
    case LineKind::Center:
        return "CENTER";
    case LineKind::Continuous:
        break;
    }
    return "CONTINUOUS";
}

// How long a line of text is and how far it reaches below its baseline, at a text height (the
// height of its capitals), in the font its style names: the same measure the painter draws by.
class TextMeasure
{
public:
    explicit TextMeasure(const QList<TextStyle>& styles)
    {
        for (const TextStyle& s : styles)
            m_styles.insert(s.name.toUpper(), s);
    }

    double widthFactor(const QString& style) const { return m_styles.value(style.toUpper()).widthFactor; }

    // Width and descent of `line`; without a window system (no fonts to ask) a fair estimate.
    QPointF measure(const QString& style, const QString& line, double height) const
    {
        const double factor = widthFactor(style);
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return {0.7 * height * factor * double(line.size()), 0.25 * height};
        QFont font(m_styles.value(style.toUpper()).family);
        font.setPixelSize(100);
        const QFontMetricsF m(font);
        const double cap = m.capHeight() > 0 ? m.capHeight() : m.ascent() * 0.7;
        const double k = height / cap;
        return {m.horizontalAdvance(line) * k * factor, m.descent() * k};
    }

private:
    QHash<QString, TextStyle> m_styles;
};

void writeEntity(DL_Dxf& dxf, DL_WriterA& dw, const Entity& e, const TextMeasure& texts)
{
    const std::string layer = e.layer.isEmpty() ? std::string("0") : e.layer.toStdString();
    const DL_Attributes a(layer, e.color, -1, linetypeName(e.lineKind), 1.0);
    switch (e.type) {
    case Entity::Line:
        dxf.writeLine(dw, DL_LineData(e.p1.x(), e.p1.y(), 0, e.p2.x(), e.p2.y(), 0), a);
        break;
    case Entity::Circle:
        dxf.writeCircle(dw, DL_CircleData(e.p1.x(), e.p1.y(), 0, e.radius), a);
        break;
    case Entity::Arc:
        dxf.writeArc(dw, DL_ArcData(e.p1.x(), e.p1.y(), 0, e.radius, e.startAngle, e.endAngle), a);
        break;
    case Entity::Polyline:
        dxf.writePolyline(dw, DL_PolylineData(int(e.points.size()), 0, 0, e.closed ? 1 : 0), a);
        for (const QPointF& p : e.points)
            dxf.writeVertex(dw, DL_VertexData(p.x(), p.y(), 0, 0));
        dxf.writePolylineEnd(dw);
        break;
    case Entity::Text: {
        // R12 has no multi-line text: every paragraph is one TEXT, placed line under line by the
        // text's attachment (1..9) as DXF's justification.
        const QStringList lines = e.text.split(QStringLiteral("\\P"));
        const int align = e.align == 0 ? 7 : e.align;
        const int h = (align - 1) % 3;
        const int row = (align - 1) / 3;
        const int v = row == 0 ? 3 : row == 1 ? 2 : 1;
        const double pitch = e.height * 1.6;
        // dxflib takes the angle in radians and writes degrees. A text carries its style's
        // width factor itself (41): readers narrow a text by its own factor, not its style's.
        const double angle = qDegreesToRadians(e.rotation);
        const double widthFactor = texts.widthFactor(e.style);
        const QPointF down(std::sin(angle) * pitch, -std::cos(angle) * pitch);
        const QPointF along(std::cos(angle), std::sin(angle));
        const QPointF up(-std::sin(angle), std::cos(angle));
        // The block of lines hangs from, centres on or stands on the insertion point.
        const double shift = row == 0 ? 0 : row == 1 ? (lines.size() - 1) / 2.0 : double(lines.size() - 1);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QPointF p = e.p1 + down * (double(i) - shift);
            const bool baseline = e.align == 0;
            // A justified text is placed by its alignment point (11, 20); its first point is where
            // its baseline starts, which is all a reader that ignores justification looks at.
            QPointF start = p;
            if (!baseline) {
                const QPointF size = texts.measure(e.style, lines[i], e.height);
                start -= along * (size.x() * h / 2.0);
                start -= up * (v == 3 ? e.height : v == 2 ? e.height / 2 : -size.y());
            }
            dxf.writeText(dw,
                          DL_TextData(start.x(), start.y(), 0, p.x(), p.y(), 0, e.height, widthFactor, 0,
                                      baseline ? 0 : h, baseline ? 0 : v, encodeDxfText(lines[i]),
                                      e.style.isEmpty() ? std::string("STANDARD") : e.style.toStdString(),
                                      angle),
                          a);
        }
        break;
    }
    }
}

} // namespace

bool writeDxf(QIODevice& out, const QList<Block>& blocks, const QList<Entity>& model,
              const QList<TextStyle>& styles)
{
    // dxflib writes to a named file and checks none of its writes: it writes into a file in
    // memory, and the bytes go on only when the drawing is complete.
    const TextMeasure texts(styles);
    const MemoryFile drawing;
    if (!drawing.isValid())
        return false;
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(drawing.name().constData(), DL_Codes::AC1009));
        if (!dw)
            return false;
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$DWGCODEPAGE");
        dw->dxfString(3, "ANSI_1251");
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4); // millimetres
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        double hidden[] = {3.0, -1.5};
        double center[] = {12.0, -2.0, 1.0, -2.0};
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("HIDDEN", "Hidden __ __ __", 0, 2, 4.5, hidden));
        dxf.writeLinetype(*dw, DL_LinetypeData("CENTER", "Center ____ . ____ .", 0, 4, 17.0, center));
        dw->tableEnd();
        dw->tableLayers(int(std::size(kLayers)));
        for (const LayerDef& l : kLayers)
            dxf.writeLayer(*dw, DL_LayerData(l.name, 0), DL_Attributes("", l.color, -1, l.linetype, 1.0));
        dw->tableEnd();
        dw->tableStyle(int(styles.size()) + 1);
        dxf.writeStyle(*dw, DL_StyleData("STANDARD", 0, 0, 1, 0, 0, 2.5, "txt", ""));
        for (const TextStyle& s : styles) {
            QString family = s.family;
            dxf.writeStyle(*dw, DL_StyleData(s.name.toStdString(), 0, 0, s.widthFactor, 0, 0, 2.5,
                                             family.replace(u' ', u'_').toStdString() + ".ttf", ""));
        }
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        for (const Block& b : blocks) {
            dxf.writeBlock(*dw, DL_BlockData(b.name.toStdString(), 0, 0, 0, 0));
            for (const Entity& e : b.entities)
                writeEntity(dxf, *dw, e, texts);
            dxf.writeEndBlock(*dw, b.name.toStdString());
        }
        dw->sectionEnd();

        dw->sectionEntities();
        for (const Entity& e : model)
            writeEntity(dxf, *dw, e, texts);
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
    }
    // dxflib's stream says nothing when a write fails; a drawing that does not end in its EOF
    // record was cut short on its way into memory.
    const QByteArray bytes = drawing.bytes();
    return bytes.endsWith("\n  0\nEOF\n") && out.write(bytes) == bytes.size();
}

bool writeDxfFile(const QString& path, const QList<Block>& blocks, const QList<Entity>& model,
                  const QList<TextStyle>& styles)
{
    // The file is replaced in one checked step, so a failed save never leaves half a drawing.
    return writeUserFile(path, [&](QIODevice& out) { return writeDxf(out, blocks, model, styles); });
}

} // namespace boxcraft::drw
