#pragma once

#include "drawing/DrawObjectList.h"
#include "drawing/DrawObjectStore.h"
#include "drawing/SheetRun.h"

#include <QList>
#include <QString>

#include <array>

namespace boxcraft {

class BlockFieldTable;
class TarDrwPages;

// What the production sheets are made of. They exist only with the project manager program and
// the choice "Production projections".
struct ProductionSheetsInput
{
    bool projectManagerPresent = false;
    bool productionProjections = false;
    // Which side each side view of the main sheet shows follows the box state (1 to 4).
    int boxState = 1;
    // The title blocks' texts: the production project name, drawing names, type texts, company
    // names, the names and dates; the sheet numbers and the side are each sheet's own.
    TStampFields stamp;
    // The production specification's header, in FillSpecificationHeader's order, with the
    // production project name; its sheet numbers are the build's own.
    std::array<QString, 16> specificationHeader;
};

bool productionSheetsWanted(const ProductionSheetsInput& in);

// The production sheets a build made, in the order they were made.
struct ProductionSheet
{
    QString name;
    int sheet = 0;
    int pageIndex = -1;
};

// The production sheets: every object of the store, in slot order, is copied onto the sheet of
// its group: the side views (groups 1 to 4) and a side's holes stored in groups 7 (A) to 10 (D)
// (the sheet of additional components keeps its own in its page) onto "Production,
// Projection A" … "D", the interior (6) onto "Production, Box", the cover (5) onto "Production,
// Cover", the bill (16) onto "Production, specification"; other groups onto none. A sheet is made
// when first needed: the next sheet number, page number sheet × 1000, in the row below the main
// sheet (625 s × 453 s, the next 685 s further right), page type 3 (−1 for the specification).
// The holes stand apart from their side's view: A's 60 up, B's 60 down, C's 40 left, D's 40 right.
// Each side, box and cover sheet gets a caption (its name without "Production, ") under its objects,
// low enough that they keep clear of the title block's fields, and its "STAMP_A4_H_WD" title block
// around them, moved so that its first view stands at the origin, with SHEET its number and SHEETS
// the sheet count as it
// stands when they are made (the production sheets are the last a build counts); the
// specification copies stand on their sheet with their headers (in the store, as the sheet is sent
// as it stands). Texts take ids from `id` + 1 on; `id` ends at the last one given.
QList<ProductionSheet> composeProductionSheets(DrawObjectStore& store, TarDrwPages& pages,
                                               const BlockFieldTable& table, const ProductionSheetsInput& in,
                                               SheetRun& run, int& id);

// Every page with a title block takes the sheet count as its SHEETS, once every sheet is counted.
void setPageSheetTotals(TarDrwPages& pages, int sheets);

} // namespace boxcraft
