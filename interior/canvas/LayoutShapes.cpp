/*
 * Builds and reads back the shapes of the layout canvas: rails, terminal groups, the lid's place
 * grid and the named layers. A rail or a terminal group is drawn as several primitives and then
 * grouped into one shape. Key/value pairs on that shape record where it belongs in the working
 * set: rail slot, group slot, row, position, length and colours. FindRailAtPoint, DummyObhod and
 * groupPlaces read placement back from those keys rather than from the data model. Positions and
 * widths are canvas units, millimetres times coef, while rail and group lengths are stored in
 * millimetres.
 */
#include "interior/canvas/LayoutShapes.h"

#include "common/NameRules.h"

#include <QRegularExpression>

#include <cmath>

namespace boxcraft::layout {

using cad::CadCanvas;
using cad::CadShape;
using cad::ShapeKind;

QColor fromStoredColour(int value)
{
    // The low byte is red, the next green and the next blue, so 0x332211 gives red 0x11, green
    // 0x22 and blue 0x33.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int terminalNameColour(const QString& name, int fallback)
{
    // Stored as 0x00BBGGRR, as the working set keeps colours.
    static const std::pair<const char*, int> words[] = {
        {"grey", 0xb4b4b4},  {"gray", 0xb4b4b4},  {"blue", 0xd8783c},   {"red", 0x3030d0},
        {"black", 0x303030}, {"white", 0xf4f4f4}, {"orange", 0x2090f0}, {"yellow", 0x30d8f0},
        {"green", 0x3a9a3a}, {"brown", 0x2a5a8a}, {"PE", 0x3a9a3a},
    };
    // Runs of non-letters split the name, so "AK 2.5 grey" yields "AK" and "grey". The name's
    // words are tried in order, and the first word found in the table wins.
    const QStringList parts =
        name.split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        for (const auto& [word, colour] : words)
            if (part.compare(QLatin1String(word), word[0] == 'P' ? Qt::CaseSensitive : Qt::CaseInsensitive) ==
                0)
                return colour;
    return fallback;
}

QColor hoverColour(const QColor& fill)
{
    // Fills above lightness 200 are darkened by factor 115, and all others are lightened by factor
    // 140.
    return fill.lightness() > 200 ? fill.darker(115) : fill.lighter(140);
}

void paintShape(CadShape* shape, const QColor& colour)
{
    if (!shape)
        return;
    if (shape->kind() != ShapeKind::Group) {
        shape->setBrushColor(colour);
        return;
    }
    // A group recurses into its CadShape children. Text children are skipped, so a mark keeps its
    // own colours.
    for (QGraphicsItem* child : shape->childItems())
        if (child->type() == CadShape::Type && static_cast<CadShape*>(child)->kind() != ShapeKind::Text)
            paintShape(static_cast<CadShape*>(child), colour);
}

CadShape* AddDinRailShape(CadCanvas& canvas, const QString& name, int id, double x0, double yc, double length,
                          int coef)
{
    canvas.SetCurrentLayerId(DinRailLayer);
    const QString n = DeleteSymbolsFromTemplate(name);
    // With coef 2 the body is 70 units tall, 35 on each side of yc. The two edge lines sit 7 units
    // inside its top and bottom.
    const double half = 17.5 * coef;
    const double x1 = x0 + length * coef;
    CadShape* body =
        canvas.AddShapeByCode(ShapeKind::Rectangle, n + u'0',
                              QPolygonF{{x0, yc - half}, {x1, yc - half}, {x1, yc + half}, {x0, yc + half}});
    body->setBrushColor(QColor(0xd6, 0xd9, 0xdd));
    body->setPen(QPen(QColor(0x6b, 0x70, 0x78), 0));
    // The two folded edges of the profile.
    CadShape* lower =
        canvas.AddShapeByCode(ShapeKind::Line, n + u'6', QPolygonF{{x0, yc + half - 7}, {x1, yc + half - 7}});
    CadShape* upper =
        canvas.AddShapeByCode(ShapeKind::Line, n + u'7', QPolygonF{{x0, yc - half + 7}, {x1, yc - half + 7}});
    for (CadShape* edge : {lower, upper})
        edge->setPen(QPen(QColor(0x6b, 0x70, 0x78), 0));
    // Grouping takes two steps, body with lower edge and then that group with the upper edge,
    // because GroupShapePair takes two ids.
    const int inner = GroupShapePair(canvas, body->ShapeId(), lower->ShapeId());
    CadShape* rail = canvas.GetShapeByID(GroupShapePair(canvas, inner, upper->ShapeId()));
    rail->Name = n;
    rail->Tag = DinRailTag;
    rail->Locked = false;
    rail->RotateEnable = false;
    rail->Caption.clear();
    // The length is kept in millimetres while x and y are canvas units, so FindRailAtPoint
    // multiplies the length by kCoef.
    rail->AddKeyandValue(kRailId, QString::number(id));
    rail->AddKeyandValue(kRailX, QString::number(x0));
    rail->AddKeyandValue(kRailY, QString::number(yc));
    rail->AddKeyandValue(kRailLength, QString::number(length));
    // Sent behind everything, so that terminal groups drawn over the rail stay on top. The
    // terminals layer is left current, whatever layer was current before.
    canvas.SendToBack(rail);
    canvas.DeSelectedAllShapesByCode();
    canvas.SetCurrentLayerId(TerminalsLayer);
    return rail;
}

CadShape* AddTerminalShape(CadCanvas& canvas, const QString& name, const QColor& colour, double x, double y,
                           int coef, double width, double height, bool onTerminalLayer)
{
    // When false, the rectangle goes on whatever layer is current.
    if (onTerminalLayer)
        canvas.SetCurrentLayerId(TerminalsLayer);
    const double half = height * coef / 2;
    const double w = width * coef;
    CadShape* s =
        canvas.AddShapeByCode(ShapeKind::Rectangle, DeleteSymbolsFromTemplate(name),
                              QPolygonF{{x, y - half}, {x, y + half}, {x + w, y + half}, {x + w, y - half}});
    s->Tag = TerminalTag;
    s->setBrushColor(colour);
    s->setPen(QPen(QColor(0x33, 0x33, 0x33), 0));
    canvas.BringToFront(s);
    return s;
}

CadShape* AddTerminalGroupShape(CadCanvas& canvas, const QString& name, int railSlot, int groupSlot,
                                int rowNo, int terminalType, int id, int colour, int count, double height,
                                double width, int coef, double y, double x, const QStringList& marks,
                                const QString& shownName)
{
    // Only these terminal types are drawn. Any other type, or a count of zero or less, yields null
    // and adds no shapes. Types 2000 and 3000 are not forced onto the terminals layer.
    const bool drawn = terminalType == 1 || terminalType == 2 || terminalType == 1000 ||
                       terminalType == 2000 || terminalType == 3000 || terminalType == 4000;
    if (!drawn || count <= 0)
        return nullptr;
    const bool onTerminalLayer = terminalType != 2000 && terminalType != 3000;
    const int nameColour = terminalNameColour(name, colour);
    const QColor fill = fromStoredColour(nameColour);
    QList<CadShape*> parts;
    for (int k = 1; k <= count; ++k) {
        // Terminals stand edge to edge: the k-th starts (k-1) × width × coef to the right of x.
        const double left = x + (k - 1) * width * coef;
        parts << AddTerminalShape(canvas, name + QString::number(k), fill, left, y, coef, width, height,
                                  onTerminalLayer);
        // The terminal's mark, written across it as on the marker strip.
        const QString mark = marks.value(k - 1);
        // Sized to fit across the terminal: about 0.62 of the height per character.
        const double room = width * coef - 1;
        // Example with width 5 mm and coef 2: room is 9, so a two-character mark gets 9 / 1.24 ≈
        // 7.3 units. A four-character mark would get about 3.6, which is below the minimum of 4,
        // so it is not drawn.
        const double textHeight = std::min(10.0, room / (0.62 * std::max<qsizetype>(1, mark.size())));
        if (!mark.isEmpty() && textHeight >= 4) {
            CadShape* text =
                canvas.AddText(QString(), QPointF(left + 0.5, y - textHeight / 2), mark, textHeight);
            // Light marks on dark terminals.
            text->setPen(QPen(fill.lightness() < 110 ? Qt::white : Qt::black, 0));
            parts << text;
        }
    }
    // One group of all the terminals: the group is what the user drags.
    canvas.DeSelectedAllShapesByCode();
    // The selection is cleared first so that no stray shape joins the group. Then the terminals
    // and marks are selected and grouped as the working selection.
    for (CadShape* p : std::as_const(parts))
        canvas.SelectShapeByCode(p->ShapeId(), false);
    CadShape* group = canvas.GetShapeByID(canvas.GroupWorkingShape());
    group->Name = DeleteSymbolsFromTemplate(name);
    group->Caption = QStringLiteral("%1x%2").arg(count).arg(shownName.isEmpty() ? name : shownName);
    group->Tag = TerminalTag;
    group->AddKeyandValue(kDinId, QString::number(railSlot));
    group->AddKeyandValue(kId, QString::number(id));
    group->AddKeyandValue(kGroupId, QString::number(rowNo));
    group->AddKeyandValue(kArrayIndex, QString::number(groupSlot));
    // The position is rounded to whole canvas units. The length is in millimetres, so 6 terminals
    // of 5 mm store 30. Color keeps the row's stored colour and Fill keeps the one the name chose,
    // which DummyObhod prefers.
    group->AddKeyandValue(kX, QString::number(std::lround(x)));
    group->AddKeyandValue(kY, QString::number(std::lround(y)));
    group->AddKeyandValue(kLength, QString::number(std::lround(count * width)));
    group->AddKeyandValue(kColor, QString::number(colour));
    group->AddKeyandValue(kFill, QString::number(nameColour));
    group->DragEnable = true;
    group->setToolTip(group->Caption);
    canvas.DeSelectedAllShapesByCode();
    return group;
}

void DrawTerminalsCad(CadCanvas& canvas, TDinRail& rail, int railSlot, double x, double y,
                      const GroupName& shownName)
{
    canvas.SetCurrentLayerId(TerminalsLayer);
    for (int slot = 1; slot <= TDinRail::kMaxGroups; ++slot) {
        TTerminalGroup* g = rail.group(slot);
        if (!g || g->nCount <= 0)
            continue;
        QStringList marks;
        for (int k = 1; k <= g->nCount; ++k)
            marks << g->mark(k);
        QString name = g->sName;
        name.replace(u'+', u'_');
        CadShape* shape = AddTerminalGroupShape(canvas, name, railSlot, slot, g->nRowId, g->nN_TYPE, g->nId,
                                                g->nColor, g->nCount, g->nHeight, g->nWidth, kCoef, y, x,
                                                marks, shownName ? shownName(*g) : QString());
        // A group that is not drawn gets cShape 0, yet x still advances by its width, so it keeps
        // its room on the rail.
        g->cShape = shape ? shape->ShapeId() : 0;
        x += g->nCount * g->nWidth * kCoef;
    }
}

int GroupShapePair(CadCanvas& canvas, int a, int b)
{
    canvas.SelectShapeByCode(a, false);
    canvas.SelectShapeByCode(b, false);
    return canvas.GroupWorkingShape();
}

CadShape* FindRailAtPoint(const CadCanvas& canvas, const QPointF& point, int& railSlot)
{
    for (CadShape* s : canvas.MyShapes()) {
        if (s->Tag != DinRailTag)
            continue;
        railSlot = int(s->number(kRailId));
        const double x = s->number(kRailX), length = s->number(kRailLength), y = s->number(kRailY);
        // Example: a rail at x 10 with a length of 520 mm spans canvas X 10 to 1050 and accepts
        // points within 100 above or below its centre line.
        if (x <= point.x() && point.x() <= x + kCoef * length && std::abs(y - point.y()) < 100)
            return s;
    }
    return nullptr;
}

void CreateNamedLayers(CadCanvas& canvas)
{
    const QString names[] = {QStringLiteral("CAD_LAYER_TERMINALS"),
                             QStringLiteral("CAD_LAYER_CONTROL_ELEMENTS"),
                             QStringLiteral("CAD_LAYER_DIN_RAIL"), QStringLiteral("CAD_LAYER_NONE")};
    // A layer is made only when the count equals its index. A canvas that already has two layers
    // gets just CAD_LAYER_DIN_RAIL and CAD_LAYER_NONE, and one with no layers gets all four.
    for (int i = 0; i < 4; ++i)
        if (canvas.GetLayersCount() == i)
            canvas.NewLayer(names[i]);
}

void DrawMYCadPlaces(CadCanvas& canvas)
{
    // Layer 1 must exist before it is made current, so up to two plain layers are added first.
    while (canvas.GetLayersCount() < 2)
        canvas.NewLayer(canvas.GetLayersCount() == 0 ? QStringLiteral("Layer1") : QStringLiteral("Layer2"));
    canvas.SetCurrentLayerId(CoverLayer);
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j) {
            // Place (i, j) is a 10-unit square centred at x 100 × j on rail line i; for example,
            // (2, 3) sits at (300, 270).
            const QPointF c(100.0 * j, railCentreY(i));
            CadShape* place =
                canvas.AddShapeByCode(ShapeKind::Rectangle, QStringLiteral("rectPlace%1%2").arg(i).arg(j),
                                      QPolygonF(QRectF(c.x() - 5, c.y() - 5, 10, 10)));
            place->Tag = PlaceTag;
            place->DragEnable = false;
            place->setGradient(QColor(0x2e, 0xa0, 0x43), QColor(0x2e, 0xa0, 0x43));
        }
    canvas.DeSelectedAllShapesByCode();
    canvas.SetCurrentLayerId(TerminalsLayer);
}

void DummyObhod(CadCanvas& canvas)
{
    // The first pass paints every shape tagged 1 to 4 white. The second repaints those carrying
    // Fill or Color, with Fill taking precedence. Shapes with neither key stay white.
    for (CadShape* s : canvas.MyShapes())
        if (s->Tag >= 1 && s->Tag <= 4)
            paintShape(s, Qt::white);
    for (CadShape* s : canvas.MyShapes())
        if (s->Tag >= 1 && s->Tag <= 4 && (s->HasKey(kFill) || s->HasKey(kColor)))
            paintShape(s, fromStoredColour(int(s->number(s->HasKey(kFill) ? kFill : kColor))));
}

QList<GroupPlace> groupPlaces(const CadCanvas& canvas, const CadShape* skip)
{
    QList<GroupPlace> places;
    for (CadShape* s : canvas.MyShapes())
        if (s != skip && s->Tag == TerminalTag && s->HasKey(kDinId))
            places.append({s->number(kX), int(s->number(kDinId)), s->number(kLength) * kCoef});
    return places;
}

} // namespace boxcraft::layout
