#pragma once

#include "drawing/DrawObjectStore.h"
#include "glands/GlandTypes.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace boxcraft {

class BlockFieldTable;
struct DrawingView;

// The edges of the front (cover) view, in the order the sheet keeps their figures.
enum class SheetEdge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// The edge of the front view a side's glands stand on in a box state (1 to 4); none for a text that
// names no side.
std::optional<SheetEdge> edgeOfSide(int boxState, const QString& side);
// The group of the side view of an edge, which its glands and their chains share.
int groupOfEdge(SheetEdge edge);

// What the main assembly sheet is made of, all read at the start of a build.
struct EnclosureSheetInput
{
    // The configuration's enclosure as the list shows it; all 0 without one (the build still runs).
    QString name; // VC_NAME
    long double height = 0, width = 0, depth = 0, depthFull = 0, internalWidth = 0;
    int material = 0; // the material choice's item, 0 to 4
    int boxState = 1;
    // 0: chains from the bottom centre; 1: baselines from the corner.
    int startMode = 0;
    // The chosen glands' sides and protrusions, in the working set's order.
    struct ChosenGland
    {
        QString side;
        long double protrusion = 0;
    };
    QList<ChosenGland> chosenGlands;
    // The gland placement's array: every entry with a radius is drawn.
    const TArrayTemplate* placedGlands = nullptr;
    // The control elements on the lid: X from the lid's left edge, Y on the sheet (the cover's Y
    // plus the offset of the element's row from the lid's centre line), as the enclosure has them;
    // a quarter-turned box (states 2 and 3) draws them turned with it.
    QList<TPointExtended> lidElements;
};

// The figures the rest of a build lays out by.
struct EnclosureSheet
{
    long double drawnWidth = 0;             // Wd: the front view's width as drawn
    long double drawnHeight = 0;            // Hd
    std::array<long double, 4> clearance{}; // by SheetEdge
    long double interiorOffset = 0;         // dI
    long double noteScale = 0;
    long double wallThickness = 0;
    // The largest protrusion of the last chosen gland (0 without glands).
    long double lastProtrusion = 0;
    QString blockCode;
    int kind = 0;
    QString library;
    TPointExtended cover;
    TPointExtended interior;
    std::array<std::optional<TPointExtended>, 4> sideViews; // by SheetEdge
    // Where each drawn gland stands in the view of its edge, by SheetEdge, in the array's order.
    std::array<QList<TPointExtended>, 4> glandPoints;
    // The main title block's scale, which every further sheet takes, and the schema view's corners.
    long double sheetScale = 0;
    TPointExtended schemaTopLeft, schemaBottomRight;
    // How far the corner mode's dimension lines stack outwards from each side view, and across
    // it, by SheetEdge (0 in the bottom-centre mode).
    std::array<long double, 4> alongStack{};
    std::array<long double, 4> acrossStack{};
    // The last id given.
    int lastId = 0;
};

// The enclosure's views in first-angle projection around the cover at the origin, each gland with
// its top view, callout, outline on the cover, body and accessories in the interior, and the
// enclosure's callout; objects go into the store with ids from firstId + 1 on.
EnclosureSheet composeEnclosureViews(DrawObjectStore& store, const EnclosureSheetInput& in, int firstId = 0);

// The dimension chains of the sheet: the control elements on the lid (along X and Y) and the
// glands of each side view, from the view's centre (start mode 0) or as baselines from its corner
// (mode 1). Called by composeEnclosureViews once the glands are drawn.
void addDimensionChains(DrawObjectStore& store, const EnclosureSheetInput& in, EnclosureSheet& sheet);

// The main title block around everything the sheet holds, its scale the sheet scale; the schema
// view (view 0 of `views`, when there) takes its corners.
void addMainTitleBlock(DrawObjectStore& store, const EnclosureSheetInput& in, EnclosureSheet& sheet,
                       QList<DrawingView>* views);

// The main title block's texts at the sheet scale: `values` in the order of its fields (project
// name, drawing names 1 and 2, type texts 1 and 2, company names 1 and 2, sheet, sheets, the
// designer's, the inspector's and the approver's two lines, the three dates), then the drawing note
// (lines joined as one block text) above the title block when the table has its field.
void addMainTitleBlockTexts(DrawObjectStore& store, const BlockFieldTable& table, EnclosureSheet& sheet,
                            const std::array<QString, 18>& values, const QStringList& drawingNote);

} // namespace boxcraft
