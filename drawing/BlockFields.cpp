/*
 * Writes the texts of catalogue blocks (title blocks, specification lines, labels, terminal group
 * markers) and legend callouts straight into a DrawObjectStore. BlockFieldTable indexes the
 * catalogue's block-field rows by block and field name. The fill functions look each field up
 * there and pass the row to AddBlockFieldText, which scales the row's offset, height and
 * optionally its wrap width before StoreBlockText builds the text object. Ids thread through the
 * calls: a function takes the last id used and returns the next, so callers chain them, and a fill
 * returns 0 when the table holds none of its fields.
 */
#include "drawing/BlockFields.h"

#include "drawing/DrawObjectKinds.h"
#include <cmath>
#include <numbers>

namespace boxcraft {

namespace {

// Texts this long or longer than this are set a little smaller, so that they stay in their cell.
constexpr int kLongTextLength = 70;
// Both texts of every callout use this style, whatever the block table holds.
const QString kCalloutStyle = QStringLiteral("_PM__CAL_090");

// The fields of one block in the order they are placed, each with its value; the style is the
// block's. Returns the id after the last text, 0 when the table holds none of the fields.
template <size_t N>
int fillBlock(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
              const std::array<QString, N>& fields, const std::array<QString, N>& values, long double x0,
              long double y0, long double scale, bool scaleWrap, int groupNo)
{
    // Every field of the block takes the style of the block's first row, not its own row's style.
    const QString style = table.textStyleOf(block);
    bool any = false;
    // A field the table lacks is skipped without using an id, while a found field with an empty
    // value still uses one, because StoreBlockText advances the id either way.
    for (size_t i = 0; i < N; ++i)
        if (const BlockField* f = table.LocateBlockField(block, fields[i])) {
            id = AddBlockFieldText(store, *f, id, values[i], style, groupNo, x0, y0, scale, scaleWrap);
            any = true;
        }
    // Returns 0 when no field was found, e.g. when the block is missing from the table, even
    // though the values may be non-empty.
    return any ? id : 0;
}

// The leader runs 45° up and right from (x, y) for r = 5·size/4, and k = r/√2 is its x and y
// reach: size 4 gives r 5 and k ≈ 3.54, so the shelf starts at (x+3.54, y+3.54).
int storeCallout(DrawObjectStore& store, int id, const QString& upper, const QString& lower, int groupNo,
                 long double size, long double y, long double x, long double shelf)
{
    const long double r = 5 * size / 4;
    const long double k = r / std::numbers::sqrt2_v<long double>;
    // An empty text is not stored but keeps its fixed id, so the numbering of the other parts does
    // not shift.
    auto text = [&](int nId, const QString& name, long double height, long double tx, long double ty) {
        if (name.isEmpty())
            return;
        TRecDrawObject t;
        t.nId = nId;
        t.nType = kTextKind;
        t.sName = name;
        t.strValue1() = kCalloutStyle;
        t.nHeight = height;
        t.cPoint = {tx, ty};
        t.nScale = 1;
        t.nGroupNo = groupNo;
        store.StoreDrawObject(t);
    };
    // The line's length goes in nHeight and its angle in nAngle, given here in radians.
    auto line = [&](int nId, long double lx, long double ly, long double length, long double angle) {
        TRecDrawObject l;
        l.nId = nId;
        l.nType = kLineKind;
        l.sName = QStringLiteral("Line");
        l.cPoint = {lx, ly};
        l.nHeight = length;
        l.nAngle = angle;
        l.nScale = 1;
        l.nGroupNo = groupNo;
        store.StoreDrawObject(l);
    };
    // Ids id+2 to id+5 are used and id+1 is left free. The upper text sits 2 right of and 1 above
    // the shelf's start, and the lower text sits 3 below it.
    text(id + 2, upper, 3, x + k + 2, y + k + 1);
    line(id + 3, x, y, r, std::numbers::pi_v<long double> / 4);
    line(id + 4, x + k, y + k, shelf, 0);
    text(id + 5, lower, 2, x + k + 2, y + k - 3);
    return id + 5;
}

} // namespace

// Rows are indexed in table order. For a repeated (block, field) only the first row's index is
// kept, and a block's style is that of its first row.
BlockFieldTable::BlockFieldTable(QList<BlockField> rows) : m_rows(std::move(rows))
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const BlockField& f = m_rows[i];
        // operator[] creates the block's inner hash on first sight of the block.
        QHash<QString, int>& fields = m_index[f.block];
        if (!fields.contains(f.field))
            fields.insert(f.field, i);
        if (!m_styles.contains(f.block))
            m_styles.insert(f.block, f.textStyle);
    }
}

const BlockField* BlockFieldTable::LocateBlockField(const QString& block, const QString& field) const
{
    // constFind is used at both levels, so a lookup never adds an empty entry for an unknown
    // block.
    const auto fields = m_index.constFind(block);
    if (fields == m_index.cend())
        return nullptr;
    const auto it = fields->constFind(field);
    // The pointer refers into m_rows and stays valid as long as the table is alive.
    return it == fields->cend() ? nullptr : &m_rows[*it];
}

int StoreBlockText(DrawObjectStore& store, int id, const QString& text, const QString& style, int colour,
                   long double x, long double y, long double wrap, int align, long double angle,
                   long double fontHeight, int groupNo)
{
    // An empty text stores nothing but still returns id + 1, so callers keep the same numbering
    // whether or not a value is filled.
    if (!text.isEmpty()) {
        TRecDrawObject t;
        t.nId = id + 1;
        t.nType = kTextKind;
        t.sName = text;
        t.strValue1() = style;
        t.cPoint = {x, y};
        // The wrap width goes in nWidth and the alignment in nCount.
        t.nWidth = wrap;
        t.nCount = align;
        t.nColor = colour;
        t.nAngle = angle;
        // A text of more than 70 characters is set 0.2 lower: at height 2.5, a 71-character name
        // gets 2.3.
        t.nHeight = text.size() > kLongTextLength ? fontHeight - 0.2L : fontHeight;
        t.nScale = 1;
        t.nGroupNo = groupNo;
        store.StoreDrawObject(t);
    }
    return id + 1;
}

int AddBlockFieldText(DrawObjectStore& store, const BlockField& field, int id, const QString& text,
                      const QString& style, int groupNo, long double x0, long double y0, long double scale,
                      bool scaleWrap)
{
    // A field at (10, 5) with scale 2 and origin (100, 50) lands at (120, 60) with twice its font
    // height. The row's position code is passed on as the angle.
    return StoreBlockText(store, id, text, style, field.fontColor, x0 + field.x * scale, y0 + field.y * scale,
                          scaleWrap ? field.wrapWidth * scale : field.wrapWidth, field.align, field.position,
                          field.fontHeight * scale, groupNo);
}

int FillSchemaBlock(DrawObjectStore& store, const BlockFieldTable& table, int id,
                    const std::array<QString, 18>& values, long double x0, long double y0, long double scale)
{
    // The names are in the order of `values`: values[i] fills fields[i].
    static const std::array<QString, 18> fields = {
        QStringLiteral("PROJECT_NAME"),     QStringLiteral("DRAWING_NAME_1"),
        QStringLiteral("DRAWING_NAME_2"),   QStringLiteral("TYPE_TEXT_1"),
        QStringLiteral("TYPE_TEXT_2"),      QStringLiteral("COMPANY_NAME_1"),
        QStringLiteral("COMPANY_NAME_2"),   QStringLiteral("SHEET"),
        QStringLiteral("SHEETS"),           QStringLiteral("DESIGNED_NAME_1"),
        QStringLiteral("DESIGNED_NAME_2"),  QStringLiteral("INSPECTOR_NAME_1"),
        QStringLiteral("INSPECTOR_NAME_2"), QStringLiteral("APPROVED_NAME_1"),
        QStringLiteral("APPROVED_NAME_2"),  QStringLiteral("DESIGNED_DATE"),
        QStringLiteral("INSPECTOR_DATE"),   QStringLiteral("APPROVED_DATE")};
    // The wrap widths grow with the sheet as the texts do: unscaled, every text of a sheet drawn
    // larger than 1:1 wrapped out of its cell.
    return fillBlock(store, table, id, QStringLiteral("Schema_block"), fields, values, x0, y0, scale, true,
                     0);
}

int FillSpecificationHeader(DrawObjectStore& store, const BlockFieldTable& table, int id,
                            const std::array<QString, 16>& values, long double x0, long double y0,
                            long double scale)
{
    static const std::array<QString, 16> fields = {
        QStringLiteral("PROJECT_NAME"),     QStringLiteral("DRAWING_NAME_1"),
        QStringLiteral("DRAWING_NAME_2"),   QStringLiteral("COMPANY_NAME_1"),
        QStringLiteral("COMPANY_NAME_2"),   QStringLiteral("SHEET"),
        QStringLiteral("SHEETS"),           QStringLiteral("DESIGNED_NAME_1"),
        QStringLiteral("DESIGNED_NAME_2"),  QStringLiteral("INSPECTOR_NAME_1"),
        QStringLiteral("INSPECTOR_NAME_2"), QStringLiteral("APPROVED_NAME_1"),
        QStringLiteral("APPROVED_NAME_2"),  QStringLiteral("DESIGNED_DATE"),
        QStringLiteral("INSPECTOR_DATE"),   QStringLiteral("APPROVED_DATE")};
    // Scaled wraps, as the main title block's: the sheets are drawn at the main sheet's scale, and
    // an unscaled cell wrapped the project name of any sheet larger than 1:1.
    return fillBlock(store, table, id, QStringLiteral("Specification_block"), fields, values, x0, y0, scale,
                     true, 0);
}

int FillSpecificationLine(DrawObjectStore& store, const BlockFieldTable& table, int id, int line,
                          const std::array<QString, 8>& values, long double x0, long double y0,
                          long double scale, int groupNo)
{
    // The suffixes are in the order of `values`, so values[i] fills LINE_n + suffixes[i].
    static const char* const suffixes[8] = {"_POS",     "_QNT",          "_NAME",   "_NAME2",
                                            "_ORDERNO", "_MANUFACTURER", "_REMARK", "_THROUGH_POS"};
    const auto namesOf = [](int n) {
        std::array<QString, 8> names;
        for (int i = 0; i < 8; ++i)
            names[i] = QStringLiteral("LINE_%1").arg(n) + QLatin1String(suffixes[i]);
        return names;
    };
    // The names of a sheet's lines are made once: a large bill fills thousands of lines.
    static const std::array<std::array<QString, 8>, 21> sheetLines = [&namesOf] {
        std::array<std::array<QString, 8>, 21> lines;
        for (int n = 1; n <= 21; ++n)
            lines[size_t(n - 1)] = namesOf(n);
        return lines;
    }();
    const std::array<QString, 8> fields =
        line >= 1 && line <= 21 ? sheetLines[size_t(line - 1)] : namesOf(line);
    return fillBlock(store, table, id, QStringLiteral("Specification_block"), fields, values, x0, y0, scale,
                     true, groupNo);
}

int FillRegistrationLabel(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
                          const std::array<QString, 8>& values, long double x0, long double y0,
                          long double scale)
{
    static const std::array<QString, 8> fields = {
        QStringLiteral("OBJECT"), QStringLiteral("BUILDING"),   QStringLiteral("ORGANIZATION"),
        QStringLiteral("FCS"),    QStringLiteral("TIN"),        QStringLiteral("PHONE"),
        QStringLiteral("EMAIL"),  QStringLiteral("CLIENT_CODE")};
    return fillBlock(store, table, id, block, fields, values, x0, y0, scale, true, 0);
}

int FillTypePlateLabel(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
                       const std::array<QString, 13>& values, long double x0, long double y0,
                       long double scale)
{
    static const std::array<QString, 13> fields = {
        QStringLiteral("EX_MARK_1"),   QStringLiteral("EX_MARK_2"), QStringLiteral("POWER"),
        QStringLiteral("BOX_TYPE"),    QStringLiteral("CURRENT"),   QStringLiteral("VOLTAGE"),
        QStringLiteral("PROJECT"),     QStringLiteral("SECTION"),   QStringLiteral("TEMP_FROM"),
        QStringLiteral("TEMP_TO"),     QStringLiteral("IP"),        QStringLiteral("CERTIFICATE1"),
        QStringLiteral("CERTIFICATE2")};
    return fillBlock(store, table, id, block, fields, values, x0, y0, scale, true, 0);
}

// Unlike the fill functions, this uses the row's own style and an unscaled wrap width. It returns
// 0 when the field is missing.
int AddSingleBlockField(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
                        const QString& field, const QString& value, long double x0, long double y0,
                        long double scale, int groupNo)
{
    const BlockField* f = table.LocateBlockField(block, field);
    if (!f)
        return 0;
    return AddBlockFieldText(store, *f, id, value, f->textStyle, groupNo, x0, y0, scale, false);
}

int AddTerminalGroupMarker(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& line1,
                           const QString& line2, int groupNo, const QString& line3, long double scale,
                           long double angle, long double y, long double x)
{
    TRecDrawObject m;
    m.nId = id + 1;
    m.nType = kGroupMarkerKind;
    m.sTemplate = QStringLiteral("TERMINAL_GROUP_MARKING");
    m.sTemplateFile = BlockLibraryForType(kGroupMarkerKind);
    // The name comes from the rounded insertion point, so two markers at the same rounded point
    // get the same name.
    m.sName =
        QStringLiteral("TERMINAL_GROUP_MARKING_%1_%2").arg(qRound64(double(x))).arg(qRound64(double(y)));
    m.cPoint = {x, y};
    m.nAngle = angle;
    m.nCount = 1;
    m.nHeight = 10;
    m.nWidth = 18;
    m.nScale = scale;
    m.nGroupNo = groupNo;
    // The marker has nId = id + 1, and each line's text takes its lineId + 1: the texts get id + 2
    // to id + 4.
    store.StoreDrawObject(m);
    // The lines wrap at their field's width grown with the marker, so a marker drawn larger keeps
    // each line on one line.
    const auto line = [&](int lineId, const char* field, const QString& text) {
        const BlockField* f =
            table.LocateBlockField(QStringLiteral("TERMINAL_GROUP_MARKING"), QLatin1String(field));
        return f ? AddBlockFieldText(store, *f, lineId, text, f->textStyle, groupNo, x, y, scale, true) : 0;
    };
    line(id + 1, "TEXT_LINE1", line1);
    line(id + 2, "TEXT_LINE2", line2);
    // With TEXT_LINE3 in the table this returns id + 5. Without that field, line returns 0, so the
    // result is 1.
    return line(id + 3, "TEXT_LINE3", line3) + 1;
}

QString LinesToBlockText(const QStringList& lines)
{
    // Every line, the last one included, is followed by the "\P" mark. An empty list gives an
    // empty text.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\\P");
    return text;
}

int StoreLegendCallout(DrawObjectStore& store, int id, const QString& upper, const QString& lower,
                       int groupNo, long double size, long double y, long double x)
{
    // The shelf is 12 units long.
    return storeCallout(store, id, upper, lower, groupNo, size, y, x, 12);
}

int StoreShortLegendCallout(DrawObjectStore& store, int id, const QString& upper, const QString& lower,
                            int groupNo, long double size, long double y, long double x)
{
    // Same as StoreLegendCallout but with a shelf 10 units long.
    return storeCallout(store, id, upper, lower, groupNo, size, y, x, 10);
}

int StoreMarkedNote(DrawObjectStore& store, int id, const QString& text, const QString& mark,
                    long double scale, int groupNo, long double angle, long double radius, long double y,
                    long double x)
{
    TRecDrawObject n;
    n.nId = id + 1;
    n.nType = kMarkedNoteKind;
    n.sName = text;
    n.strMark = mark;
    n.cPoint = {x, y};
    n.nAngle = angle;
    n.nHeight = radius;
    n.nScale = scale;
    n.nGroupNo = groupNo;
    store.StoreDrawObject(n);
    // Only id + 1 is stored, yet id + 2 is returned, so one id is left unused after the note.
    return id + 2;
}

} // namespace boxcraft
