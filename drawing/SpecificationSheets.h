#pragma once

#include "drawing/DrawObjectStore.h"
#include "drawing/SheetRun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace boxcraft {

class BlockFieldTable;
struct DrawingView;

// One line of the bill of materials as its sheet shows it.
struct SpecificationLine
{
    QString position; // the legend number; blank on a gland's accessory lines
    double count = 0;
    QString name;        // English
    QString nameRussian; // Russian
    QString code;        // the order number
    QString owner;       // the maker's name
    int type = 0;        // the item type
    double value5 = 0;   // what the item's mounting text is chosen by
    double width = 0;    // a DIN rail's length, mm
    QString mount;       // the mounting text, English and Russian
    QString mountRussian;
    QString value3; // a tag plate's text
};

// One item of the bill totalled by item group, in the groups' order.
struct GroupedSpecificationLine
{
    int groupId = 0;
    QString groupName;
    QString groupNameRussian;
    QString name;
    QString nameRussian;
    QString code;
    QString owner;
    double count = 0;
};

// What the specification sheets are made of.
struct SpecificationSheetsInput
{
    QList<SpecificationLine> lines;
    QList<GroupedSpecificationLine> byGroups;
    // The header texts in FillSpecificationHeader's order; the sheet number and the total are the
    // build's own (whatever stands at their places is replaced).
    std::array<QString, 16> header;
};

// The specification sheets a build made: each block's exact top-left corner, in sheet order.
struct SpecificationSheets
{
    QList<TPointExtended> blocks;
    int firstSheet = 0; // the first one's sheet number; 0 without sheets
};

// The header fields SHEET and SHEETS in FillSpecificationHeader's values.
inline constexpr int kSpecificationSheetField = 5;
inline constexpr int kSpecificationSheetsField = 6;
// Table lines on one sheet, and the block's size at scale 1.
inline constexpr int kSpecificationLinesPerSheet = 21;
inline constexpr long double kSpecificationBlockWidth = 322;
inline constexpr long double kSpecificationBlockHeight = 445;

// The remark of a bill line: the mounting text (English, three blanks, Russian) for the items that
// have one, a DIN rail's length in both languages, a tag plate's text; a blank otherwise.
QString SpecificationRemark(const SpecificationLine& line);

// The quantity, order number or length as the sheets write numbers: up to 15 significant digits,
// no exponent for the values a bill holds, "." as the decimal separator (the drawing's texts do
// not follow the desktop's locale).
QString specificationNumber(double value);

// The bill as table lines, 21 to a sheet, then the bill by groups on sheets of its own (each
// group a header line, then its items). Every sheet is a "Specification_block" at the running
// position with its header; its number comes from the run. The lines are numbered through all
// sheets. Objects take ids from `id` + 1 on; `id` ends at the last one given.
SpecificationSheets composeSpecificationSheets(DrawObjectStore& store, const BlockFieldTable& table,
                                               const SpecificationSheetsInput& in, SheetRun& run, int& id);

// The note under the first sheet's table, when the note has any text and the table the field.
void addSpecificationNote(DrawObjectStore& store, const BlockFieldTable& table,
                          const SpecificationSheets& sheets, const SheetRun& run, const QStringList& note,
                          int& id);

// Once every sheet of the drawing is counted: the total on every specification sheet.
void addSpecificationSheetTotals(DrawObjectStore& store, const BlockFieldTable& table,
                                 const SpecificationSheets& sheets, const SheetRun& run, int& id);

// The "Specification view": from the first sheet's corner to its right edge, 469 s below the
// main title block's corner. Untouched without sheets.
void setSpecificationView(DrawingView& view, const SpecificationSheets& sheets, const SheetRun& run);

} // namespace boxcraft
