/*
 * Lays out the bill of materials on specification sheets and finishes them once the drawing's
 * sheet count is known. composeSpecificationSheets feeds each bill line, then each grouped line,
 * through a SheetWriter. The writer opens a new "Specification_block" sheet with its header
 * whenever the current one is full, takes the sheet's number and corner from the shared SheetRun,
 * and records each block's corner. The other calls work from those corners: addSpecificationNote
 * writes on the first block, addSpecificationSheetTotals rewrites every header with the SHEETS
 * total once the run's count is final, and setSpecificationView frames the first sheet. Every call
 * advances the caller's `id`, so each new object takes the next id.
 */
#include "drawing/SpecificationSheets.h"

#include "drawing/BlockFields.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawingController.h"

#include <cmath>

namespace boxcraft {

namespace {

// The bill's own lines; the bill by groups goes with the sheets' frames (group 0).
constexpr int kGroupedGroup = 0;

// The same template name places each sheet's block and locates the note field in
// addSpecificationNote, so both must name one block.
const QString kBlock = QStringLiteral("Specification_block");

// Halves go to the even neighbour (483.5 → 484, 482.5 → 482), as the rails' lengths have always
// been written; whatever the floating-point rounding mode is.
double roundHalfToEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1;
    // An exact half goes to the even neighbour. Negative input: -2.5 gives down -3 and fraction
    // 0.5, and fmod(-3, 2) is -1, not 0, so the result is -2.
    return std::fmod(down, 2) == 0 ? down : down + 1;
}

// SpecificationRemark checks this before any other case, so a line of type 10 whose value5 is 401
// gets the mounting text rather than its rail length.
bool takesMountingText(const SpecificationLine& line)
{
    return line.value5 == 401 || line.value5 == 101 || line.type == 700 || line.type == 900 ||
           line.type == 901 || line.type == 902;
}

// Lays the lines out, 21 to a sheet: a new sheet (block and header) before the first line and
// after every 21st.
class SheetWriter
{
public:
    SheetWriter(DrawObjectStore& store, const BlockFieldTable& table, const SpecificationSheetsInput& in,
                SheetRun& run, SpecificationSheets& sheets, int& id)
        : m_store(store), m_table(table), m_in(in), m_run(run), m_sheets(sheets), m_id(id)
    {}

    void line(const std::array<QString, 8>& values, int groupNo)
    {
        // A count of 0 covers both the very first line and the first line after endTable.
        if (m_line == 0 || m_line == kSpecificationLinesPerSheet)
            newSheet();
        ++m_line;
        if (const int next = FillSpecificationLine(m_store, m_table, m_id, m_line, values, m_corner.X,
                                                   m_corner.Y, m_run.scale, groupNo))
            m_id = next;
    }
    // The next line begins a sheet of its own.
    void endTable() { m_line = 0; }
    // The through number of the next numbered line.
    QString nextThroughNumber() { return QString::number(++m_through); }

private:
    // The run hands out the number and corner and moves its running position by the block width
    // plus the gap. Only the first sheet's number is kept as firstSheet.
    void newSheet()
    {
        m_line = 0;
        const int number = m_run.addSheetToTheRight(kSpecificationBlockWidth, &m_corner);
        if (m_sheets.blocks.isEmpty())
            m_sheets.firstSheet = number;
        m_sheets.blocks << m_corner;

        const long double s = m_run.scale;
        TRecDrawObject block;
        block.nId = ++m_id;
        block.nType = kSpecificationBlockKind;
        block.sTemplate = kBlock;
        block.sTemplateFile = BlockLibraryForType(kSpecificationBlockKind);
        block.sName = QStringLiteral("Specification 1");
        block.nCount = 1;
        block.nScale = s;
        block.nWidth = kSpecificationBlockWidth * s;
        block.nHeight = kSpecificationBlockHeight * s;
        block.cPoint = m_corner;
        block.bPlaceAtLegend = false;
        block.nGroupNo = kBillGroup;
        m_store.StoreDrawObject(block);

        std::array<QString, 16> header = m_in.header;
        // SHEET is this sheet's own number. SHEETS is cleared because the total is not known until
        // every sheet is counted; addSpecificationSheetTotals writes it later.
        header[kSpecificationSheetField] = QString::number(number);
        header[kSpecificationSheetsField].clear();
        // The header texts stand on whole millimetres; the block keeps its exact corner.
        if (const int next = FillSpecificationHeader(m_store, m_table, m_id, header, std::trunc(m_corner.X),
                                                     std::trunc(m_corner.Y), s))
            m_id = next;
    }

    DrawObjectStore& m_store;
    const BlockFieldTable& m_table;
    const SpecificationSheetsInput& m_in;
    SheetRun& m_run;
    SpecificationSheets& m_sheets;
    // A reference, so each id handed out here also advances the caller's counter.
    int& m_id;
    TPointExtended m_corner;
    int m_line = 0; // lines on the current sheet
    // Not reset by endTable, so numbering runs on from the bill into the grouped table.
    int m_through = 0;
};

} // namespace

QString specificationNumber(double value)
{
    // For example, 2.0 is written as "2" and 0.5 as "0.5".
    return QString::number(value, 'g', 15);
}

QString SpecificationRemark(const SpecificationLine& line)
{
    if (takesMountingText(line))
        return line.mount + QStringLiteral("   ") + line.mountRussian;
    if (line.type == 10) {
        // A width of 482.5 gives "482", so the remark reads "482 мм", the \P sequence, then "482
        // mm".
        const QString length = QString::number(roundHalfToEven(line.width), 'f', 0);
        return length + QStringLiteral(" мм") + QStringLiteral("\\P") + length + QStringLiteral(" mm");
    }
    if (line.type == 5 && line.value5 == 100)
        return line.value3;
    return QStringLiteral(" ");
}

SpecificationSheets composeSpecificationSheets(DrawObjectStore& store, const BlockFieldTable& table,
                                               const SpecificationSheetsInput& in, SheetRun& run, int& id)
{
    SpecificationSheets sheets;
    SheetWriter writer(store, table, in, run, sheets, id);
    for (const SpecificationLine& l : in.lines)
        writer.line({l.position, specificationNumber(l.count), l.name, l.nameRussian, l.code, l.owner,
                     SpecificationRemark(l), writer.nextThroughNumber()},
                    kBillGroup);
    // The grouped table starts on a sheet of its own. With no grouped lines, no sheet is added.
    writer.endTable();

    const QString blank = QStringLiteral(" ");
    bool first = true;
    int group = 0;
    for (const GroupedSpecificationLine& l : in.byGroups) {
        // The first flag makes the first item get a header even when its groupId equals the
        // starting 0. Header lines take no through number.
        if (first || l.groupId != group)
            writer.line({blank, blank, l.groupName, l.groupNameRussian, blank, blank, blank, blank},
                        kGroupedGroup);
        first = false;
        group = l.groupId;
        writer.line({QString(), specificationNumber(l.count), l.name, l.nameRussian, l.code, l.owner,
                     QString(), writer.nextThroughNumber()},
                    kGroupedGroup);
    }
    return sheets;
}

void addSpecificationNote(DrawObjectStore& store, const BlockFieldTable& table,
                          const SpecificationSheets& sheets, const SheetRun& run, const QStringList& note,
                          int& id)
{
    // A note of {" ", ""} joins to " ", which trims to empty, so nothing is placed.
    if (sheets.blocks.isEmpty() || note.join(QString()).trimmed().isEmpty())
        return;
    const BlockField* f = table.LocateBlockField(kBlock, QStringLiteral("SPECIFICATION_NOTE"));
    if (!f)
        return;
    const TPointExtended corner = sheets.blocks.first();
    // The returned id replaces `id` directly, unlike the header fills, which keep it when they
    // return 0.
    id = AddBlockFieldText(store, *f, id, LinesToBlockText(note), f->textStyle, 0, corner.X, corner.Y,
                           run.scale, true);
}

void addSpecificationSheetTotals(DrawObjectStore& store, const BlockFieldTable& table,
                                 const SpecificationSheets& sheets, const SheetRun& run, int& id)
{
    // Only SHEETS is filled. Each block gets it at the same truncated corner newSheet used for its
    // header.
    std::array<QString, 16> values;
    values[kSpecificationSheetsField] = QString::number(run.sheetCount);
    for (const TPointExtended& corner : sheets.blocks)
        if (const int next = FillSpecificationHeader(store, table, id, values, std::trunc(corner.X),
                                                     std::trunc(corner.Y), run.scale))
            id = next;
}

void setSpecificationView(DrawingView& view, const SpecificationSheets& sheets, const SheetRun& run)
{
    if (sheets.blocks.isEmpty())
        return;
    const TPointExtended corner = sheets.blocks.first();
    view.topLeft = corner;
    // The bottom edge is measured from the main title block, not from this block's height. With s
    // = 1 and origin.Y = 0, the bottom is at Y = -469.
    view.bottomRight = {corner.X + kSpecificationBlockWidth * run.scale, run.origin.Y - 469 * run.scale};
}

} // namespace boxcraft
