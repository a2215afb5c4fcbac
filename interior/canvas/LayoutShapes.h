#pragma once

#include "common/cad/CadCanvas.h"
#include "interior/DinRails.h"

#include <functional>

namespace boxcraft {

// Shape tags and user-data keys of the layout canvas, named once.
namespace layout {

enum ShapeTag : int {
    TerminalTag = 1, // a terminal rectangle, and a terminal group
    DinRailTag = 10, // a DIN rail
    PlaceTag = 2000, // a place of the control-element grid on the lid
};

// Terminal group keys.
inline const QString kDinId = QStringLiteral("nDinId");
inline const QString kId = QStringLiteral("nId");
inline const QString kGroupId = QStringLiteral("nGroupId");
inline const QString kArrayIndex = QStringLiteral("nArrayIndex");
inline const QString kX = QStringLiteral("X");
inline const QString kY = QStringLiteral("Y");
inline const QString kLength = QStringLiteral("Length");
inline const QString kColor = QStringLiteral("Color");
// The colour the group is drawn in (0x00BBGGRR), that of its terminals' name when it names one.
inline const QString kFill = QStringLiteral("Fill");
// DIN rail keys.
inline const QString kRailId = QStringLiteral("id");
inline const QString kRailX = QStringLiteral("x");
inline const QString kRailY = QStringLiteral("y");
inline const QString kRailLength = QStringLiteral("length");

// Canvas units per millimetre for rails and terminals.
constexpr int kCoef = 2;
// Rail slot s sits on the centre line (s - 1) × 150 + 120.
constexpr double kRailPitch = 150;
constexpr double kFirstRailY = 120;
inline double railCentreY(int slot)
{
    return (slot - 1) * kRailPitch + kFirstRailY;
}

// Layers of the canvas.
enum LayerId : int { TerminalsLayer = 0, CoverLayer = 1, DinRailLayer = 2, NoneLayer = 3 };

// A colour as the catalogue stores it (0x00BBGGRR).
QColor fromStoredColour(int value);
// The colour a terminal's name says it has ("AK 2.5 grey", "AK 4 blue", "AK 10 PE" green and
// yellow shown green), as a stored colour value; `fallback` when the name names none.
int terminalNameColour(const QString& name, int fallback);
// The colour of a group under the mouse: lighter, so that its marks stay readable.
QColor hoverColour(const QColor& fill);
// Paints a shape and every member of it.
void paintShape(cad::CadShape* shape, const QColor& colour);

cad::CadShape* AddDinRailShape(cad::CadCanvas& canvas, const QString& name, int id, double x0, double yc,
                               double length, int coef);
cad::CadShape* AddTerminalShape(cad::CadCanvas& canvas, const QString& name, const QColor& colour, double x,
                                double y, int coef, double width, double height, bool onTerminalLayer);
// The group's terminals side by side from x, grouped into one shape that carries the group's keys;
// null for a terminal type that is not drawn. `shownName` (the name in the interface language)
// goes into the caption and tooltip; the shape names keep `name`.
cad::CadShape* AddTerminalGroupShape(cad::CadCanvas& canvas, const QString& name, int railSlot, int groupSlot,
                                     int rowNo, int terminalType, int id, int colour, int count,
                                     double height, double width, int coef, double y, double x,
                                     const QStringList& marks, const QString& shownName = {});
// The rail's groups edge to edge from x, each remembered in its group's cShape; `shownName` gives
// a group's name in the interface language (its own name when there is none).
using GroupName = std::function<QString(const TTerminalGroup&)>;
void DrawTerminalsCad(cad::CadCanvas& canvas, TDinRail& rail, int railSlot, double x, double y,
                      const GroupName& shownName = {});
int GroupShapePair(cad::CadCanvas& canvas, int a, int b);
// The first rail shape whose stretch holds the point's X and whose centre line is within 100 of
// its Y; `railSlot` is the slot of the last rail shape looked at.
cad::CadShape* FindRailAtPoint(const cad::CadCanvas& canvas, const QPointF& point, int& railSlot);
// The four named layers, each only while the canvas has fewer layers than its number.
void CreateNamedLayers(cad::CadCanvas& canvas);
// The lid's place grid: 10 × 10 places on layer 1.
void DrawMYCadPlaces(cad::CadCanvas& canvas);
// Every group back in its own colour after a redraw or hover.
void DummyObhod(cad::CadCanvas& canvas);
// Where the groups stand, for the place check: every group shape's rail, left edge and length in
// canvas units (its millimetres × coef, so that both ends compare in one unit), except `skip`.
QList<GroupPlace> groupPlaces(const cad::CadCanvas& canvas, const cad::CadShape* skip);

} // namespace layout
} // namespace boxcraft
