/*
 * Collects the objects of one page in coordinates relative to the page, measures their extents,
 * frames them with a scaled title block and hands them to a sender. The Add methods append records
 * and return an id for the caller's numbering. AddStamp measures everything with GetEndPoints,
 * appends the frame and shifts every object so the frame's top-left corner becomes the origin.
 * AddTextToStampFields then places the block's texts using the template and scale AddStamp stored.
 * The Send methods write scale and placement into the records themselves before passing each on,
 * so a list is sent only once; extents take Y as growing upward, a top-left corner having the
 * larger Y.
 */
#include "drawing/DrawObjectList.h"

#include "drawing/BlockFields.h"
#include "drawing/DrawObjectKinds.h"

#include <QLocale>

#include <algorithm>
#include <numbers>
#include <utility>

namespace boxcraft {

namespace {

// The title block's frame at scale 1.
constexpr long double kStampWidth = 625;
constexpr long double kStampHeight = 350;
// Added on the left, top and right of the page's extents; the frame's bottom edge sits on the
// lowest object.
constexpr long double kStampMargin = 20;

// The six kinds whose extents the enclosure getters compute from the group; any other kind gets
// (0, 0) from those getters and a centred box in GetEndPoints.
bool isEnclosureKind(int kind)
{
    return kind == 25 || kind == 26 || kind == 27 || kind == 55 || kind == 56 || kind == 57;
}

long double min3(long double a, long double b, long double c)
{
    return std::min({a, b, c});
}

long double max3(long double a, long double b, long double c)
{
    return std::max({a, b, c});
}

// The number as the dimension line's name writes it: the shortest plain form, no exponent.
QString nameNumber(long double v)
{
    // The shortest form that reads back to the same double: 12.5 gives "12.5", 100 gives "100".
    return QString::number(double(v), 'f', QLocale::FloatingPointShortest);
}

// Widens [tl, br] by the object's corners.
void take(TPointExtended& tl, TPointExtended& br, TPointExtended objectTl, TPointExtended objectBr)
{
    // GetEndPoints starts tl and br at (0, 0), so the box always holds the origin. Example: an
    // object from (-5, 10) to (20, 3) widens that start to tl (-5, 10), br (20, 0).
    tl.X = std::min(tl.X, objectTl.X);
    tl.Y = std::max(tl.Y, objectTl.Y);
    br.X = std::max(br.X, objectBr.X);
    br.Y = std::min(br.Y, objectBr.Y);
}

} // namespace

TPointExtended TDrwObject::GetDimentionLineTopLeftPoint() const
{
    const TRecDrawObject& d = AData;
    // bValue1 marks a horizontal line, whose nOffset is a Y: the box spans the two points across
    // and reaches up to the line when it lies above them. Example: points (0, 0) and (100, 0) with
    // nOffset 20 give top-left (0, 20).
    if (d.bValue1)
        return {std::min(d.cPoint.X, d.cPoint1.X), max3(d.cPoint.Y, d.cPoint1.Y, d.nOffset)};
    // A vertical line's nOffset is an X and takes part in the left edge instead.
    return {min3(d.cPoint.X, d.cPoint1.X, d.nOffset), std::max(d.cPoint.Y, d.cPoint1.Y)};
}

TPointExtended TDrwObject::GetDimentionLineBottomRightPoint() const
{
    const TRecDrawObject& d = AData;
    // Same case split as the top-left corner: points (0, 0), (100, 0) with nOffset 20 give (100,
    // 0); with nOffset -20 they give (100, -20).
    if (d.bValue1)
        return {std::max(d.cPoint.X, d.cPoint1.X), min3(d.cPoint.Y, d.cPoint1.Y, d.nOffset)};
    return {max3(d.cPoint.X, d.cPoint1.X, d.nOffset), std::min(d.cPoint.Y, d.cPoint1.Y)};
}

TPointExtended TDrwObject::GetCableGlandTopLeftPoint() const
{
    const TRecDrawObject& d = AData;
    // W is the gland's width and o how far the box reaches either side of cPoint along the other
    // axis; min and max of both signs keep the corners right when o is negative.
    const long double X = d.cPoint.X, Y = d.cPoint.Y, W = d.nWidth, o = d.nOffset;
    // With bValue1 the box runs from half a width left of cPoint to half a width right of cPoint1.
    // Example: cPoint (10, 50), cPoint1 (40, 50), W 6, o 4 give top-left (7, 54).
    if (d.bValue1)
        return {std::min(d.cPoint1.X + W / 2, X - W / 2), std::max(Y - o, Y + o)};
    // Otherwise cPoint is the centre: X ± o across and Y ± W / 2 up and down.
    return {std::min(X - o, X + o), std::max(Y - W / 2, Y + W / 2)};
}

TPointExtended TDrwObject::GetCableGlandBottomRightPoint() const
{
    const TRecDrawObject& d = AData;
    const long double X = d.cPoint.X, Y = d.cPoint.Y, W = d.nWidth, o = d.nOffset;
    // With the example above (cPoint (10, 50), cPoint1 (40, 50), W 6, o 4) the bottom-right corner
    // is (43, 46).
    if (d.bValue1)
        return {std::max(d.cPoint1.X + W / 2, X - W / 2), std::min(Y - o, Y + o)};
    return {std::max(X - o, X + o), std::min(Y - W / 2, Y + W / 2)};
}

TPointExtended TDrwObject::GetEnclosureTopLeftPoint() const
{
    const TRecDrawObject& d = AData;
    if (!isEnclosureKind(d.nType))
        return {};
    const long double X = d.cPoint.X, Y = d.cPoint.Y, W = d.nWidth, H = d.nHeight;
    // cPoint sits on the top edge's middle for groups 1 and 7, whose top is read from cPoint1.Y,
    // on the bottom edge's middle for 2 and 8, on the left edge's middle for 3 and 9, on the right
    // edge's middle for 4 and 10, and at the centre for 5, 6 and 15; other groups give (0, 0).
    switch (d.nGroupNo) {
    case 1:
    case 7:
        return {X - W / 2, d.cPoint1.Y};
    case 2:
    case 8:
        return {X - W / 2, Y + H};
    case 3:
    case 9:
        return {X, Y + H / 2};
    case 4:
    case 10:
        return {X - W, Y + H / 2};
    case 5:
    case 6:
    case 15:
        return {X - W / 2, Y + H / 2};
    default:
        return {};
    }
}

TPointExtended TDrwObject::GetEnclosureBottomRightPoint() const
{
    const TRecDrawObject& d = AData;
    if (!isEnclosureKind(d.nType))
        return {};
    const long double X = d.cPoint.X, Y = d.cPoint.Y, W = d.nWidth, H = d.nHeight;
    // Same group cases as the top-left corner. Example for group 3: cPoint (0, 0), W 40, H 20 give
    // top-left (0, 10) and bottom-right (40, -10).
    switch (d.nGroupNo) {
    case 1:
    case 7:
        return {X + W / 2, Y - H};
    case 2:
    case 8:
        return {X + W / 2, Y};
    case 3:
    case 9:
        return {X + W, Y - H / 2};
    case 4:
    case 10:
        return {X, Y - H / 2};
    case 5:
    case 6:
    case 15:
        return {X + W / 2, Y - H / 2};
    default:
        return {};
    }
}

bool TarDrwObjects::GetEndPoints(TPointExtended& tl, TPointExtended& br) const
{
    tl = {};
    br = {};
    // Each object widens the box by its own corners: dimension lines, glands and enclosures
    // through their getters, a title block from its top-left cPoint down and right by its size,
    // anything else as an nWidth × nHeight box centred on cPoint.
    for (const TDrwObject& o : m_objects) {
        const TRecDrawObject& d = o.AData;
        if (d.nType == kDimensionKind)
            take(tl, br, o.GetDimentionLineTopLeftPoint(), o.GetDimentionLineBottomRightPoint());
        else if (d.nType == kStampKind)
            take(tl, br, d.cPoint, {d.cPoint.X + d.nWidth, d.cPoint.Y - d.nHeight});
        else if (d.nType == kGlandKind)
            take(tl, br, o.GetCableGlandTopLeftPoint(), o.GetCableGlandBottomRightPoint());
        else if (isEnclosureKind(d.nType))
            take(tl, br, o.GetEnclosureTopLeftPoint(), o.GetEnclosureBottomRightPoint());
        else
            take(tl, br, {d.cPoint.X - d.nWidth / 2, d.cPoint.Y + d.nHeight / 2},
                 {d.cPoint.X + d.nWidth / 2, d.cPoint.Y - d.nHeight / 2});
    }
    // An empty list leaves the box at (0, 0) to (0, 0); the result tells that case apart.
    return !m_objects.isEmpty();
}

void TarDrwObjects::MoveAllComponents(TPointExtended offset)
{
    for (TDrwObject& o : m_objects) {
        TRecDrawObject& d = o.AData;
        // Only dimension lines move their further coordinates with cPoint; other kinds keep
        // cPoint1 and nOffset as they were.
        d.cPoint.X -= offset.X;
        d.cPoint.Y -= offset.Y;
        if (d.nType == kDimensionKind) {
            d.cPoint1.X -= offset.X;
            d.cPoint1.Y -= offset.Y;
            // A horizontal line's nOffset is a Y, so it moves by the offset's Y; a vertical line's
            // moves by its X.
            d.nOffset -= double(d.bValue1 ? offset.Y : offset.X);
        }
    }
}

int TarDrwObjects::AddDimentionLine(int id, bool horizontal, TPointExtended p1, TPointExtended p2,
                                    long double offset, const QString& text)
{
    TRecDrawObject d;
    d.nId = id;
    d.nType = kDimensionKind;
    // No separator stands between the first point's Y and the second point's X: names made so far
    // are kept as they are.
    d.sName = QStringLiteral("Dimention line ") + nameNumber(p1.X) + u'_' + nameNumber(p1.Y) +
              nameNumber(p2.X) + u'_' + nameNumber(p2.Y) + u'_' +
              (horizontal ? QStringLiteral("-1") : QStringLiteral("0"));
    d.nCount = 1;
    d.cPoint = p1;
    d.cPoint1 = p2;
    d.bValue1 = horizontal;
    d.nOffset = double(offset);
    d.strValue1() = text;
    d.nScale = 1;
    d.bPlaceAtLegend = true;
    // The size spans the points along the line and twice the offset across: a horizontal line from
    // (0, 0) to (100, 0) at offset 20 gets nWidth 100 and nHeight 40.
    if (horizontal) {
        d.nHeight = 2 * offset;
        d.nWidth = p1.X > p2.X ? p1.X - p2.X : p2.X - p1.X;
    } else {
        d.nHeight = p1.Y > p2.Y ? p1.Y - p2.Y : p2.Y - p1.Y;
        d.nWidth = 2 * offset;
    }
    append(d);
    return id + 1;
}

int TarDrwObjects::AddMText(int id, const QString& text, const QString& style, int colour, long double x,
                            long double y, int wrapWidth, int align, long double angle,
                            long double fontHeight, bool stamp)
{
    // An empty text is skipped, yet id + 1 is still returned, so later ids do not depend on which
    // texts were empty.
    if (!text.isEmpty()) {
        TRecDrawObject t;
        t.nId = id;
        t.nType = kTextKind;
        t.sName = text;
        t.strValue1() = style;
        // SendDrwObjectInfoXY reads this flag to scale the height by textScale instead of the page
        // scale.
        t.bValue1 = stamp;
        t.cPoint = {x, y};
        t.nWidth = wrapWidth;
        // The wrap width travels in nWidth and the alignment in nCount.
        t.nCount = align;
        t.nColor = colour;
        t.nAngle = angle;
        t.nHeight = fontHeight;
        t.nScale = 1;
        append(t);
    }
    return id + 1;
}

int TarDrwObjects::DrwAddNote(int id, long double x, long double y, long double radius, const QString& upper,
                              const QString& lower, int groupNo)
{
    // k is the offset on both axes to the point at 45° on a circle of this radius around (x, y):
    // radius 10 gives k ≈ 7.07, so the shelf starts near (x + 7.07, y + 7.07).
    const long double k = radius / std::numbers::sqrt2_v<long double>;
    // Both texts start 2 to the right of that point and share the note's group.
    auto text = [&](int nId, const QString& name, long double height, long double ty) {
        TRecDrawObject t;
        t.nId = nId;
        t.nType = kTextKind;
        t.sName = name;
        t.strValue1() = QStringLiteral("_PM__CAL_090");
        t.nHeight = height;
        t.cPoint = {x + k + 2, ty};
        t.nScale = 1;
        t.nGroupNo = groupNo;
        append(t);
    };
    // The upper text, height 3, sits 1 above the shelf and the lower, height 2, 3 below it; ids id
    // + 2, id + 3 and id + 4 go to upper text, shelf and lower text, and id and id + 1 are not
    // used here.
    text(id + 2, upper, 3, y + k + 1);
    TRecDrawObject shelf;
    shelf.nId = id + 3;
    shelf.nType = kLineKind;
    shelf.sName = QStringLiteral("Line");
    // SendDrwObjectInfoXY rescales only texts' heights, so this nHeight of 12 is sent as set.
    shelf.nHeight = 12;
    shelf.cPoint = {x + k, y + k};
    shelf.nScale = 1;
    shelf.nGroupNo = groupNo;
    append(shelf);
    text(id + 4, lower, 2, y + k - 1 - 2);
    // The last id used is returned, not the next free one: numbering that continues must add 1.
    return id + 4;
}

void TarDrwObjects::DrwAddNote2(int id, long double x, long double y, long double radius, long double angle,
                                const QString& upper, const QString& lower, int groupNo, long double scale)
{
    TRecDrawObject n;
    // Only id + 1 is used; the radius travels in nHeight, the lower text in strMark and the
    // drawing scale in nScale.
    n.nId = id + 1;
    n.nType = kMarkedNoteKind;
    n.sName = upper;
    n.strMark = lower;
    n.cPoint = {x, y};
    n.nAngle = angle;
    n.nHeight = radius;
    n.nScale = scale;
    n.nGroupNo = groupNo;
    append(n);
}

int TarDrwObjects::SendDrwObjectInfo(int index, bool usingOffset, long double scale,
                                     const DrawObjectSender& send)
{
    TRecDrawObject& d = m_objects[index].AData;
    // Such records are neither changed nor sent.
    if (d.nId < 1)
        return 0;
    // A scale of 0 leaves nScale as it was.
    if (scale != 0)
        d.nScale *= scale;
    if (usingOffset) {
        // Coordinates are scaled before the start offset is added: scale 2, cPoint (10, 5) and
        // offset (100, 200) give (120, 210).
        d.cPoint = {scale * d.cPoint.X + nStartOffset.X, scale * d.cPoint.Y + nStartOffset.Y};
        d.cPoint1 = {scale * d.cPoint1.X + nStartOffset.X, scale * d.cPoint1.Y + nStartOffset.Y};
        // A horizontal dimension line's nOffset is a Y and takes the offset's Y; a vertical one's
        // takes its X.
        d.nOffset = double(scale * d.nOffset + (d.bValue1 ? nStartOffset.Y : nStartOffset.X));
    }
    return send(d);
}

int TarDrwObjects::SendDrwObjectInfoXY(int index, long double x, long double y, long double scale,
                                       long double textScale, const DrawObjectSender& send)
{
    TRecDrawObject& d = m_objects[index].AData;
    if (d.nId < 1)
        return 0;
    if (scale != 0)
        d.nScale *= scale;
    // Here (x, y) is added after scaling: x 100, y 200, scale 0.5 and cPoint (40, -20) give (120,
    // 190).
    d.cPoint = {x + scale * d.cPoint.X, y + scale * d.cPoint.Y};
    d.cPoint1 = {x + scale * d.cPoint1.X, y + scale * d.cPoint1.Y};
    d.nOffset = double((d.bValue1 ? y : x) + scale * d.nOffset);
    // A text is drawn at its height alone. A line's length, a terminal group's pitch and a rail's
    // length are drawn at the object's scale, which already carries the page's: their sizes stay
    // (scaled again, a page sent at twice its size drew its callouts' shelves four times as long).
    if (d.nType == kTextKind) {
        d.nScale = 1;
        // Example: a title block text of height 3 with textScale 1.5 goes out at 4.5; any other
        // text of height 3 at page scale 2 goes out at 6.
        d.nHeight *= d.bValue1 ? textScale : scale;
    }
    return send(d);
}

void TarDrwObjects::SendDrwObjectsInfo(bool usingOffset, long double scale, const DrawObjectSender& send)
{
    // Every object is sent whatever the previous answers were.
    for (int i = 0; i < m_objects.size(); ++i)
        SendDrwObjectInfo(i, usingOffset, scale, send);
}

void TarDrwObjects::SendDrwObjectsInfoXY(long double x, long double y, long double scale, long double width,
                                         long double textScale, const DrawObjectSender& send)
{
    // Example: a title block made at scale 2 is 1250 wide; width 625 gives scale 0.5, so it
    // arrives 625 wide. With no title block nStampWidth is 0 and the given scale stands.
    if (width > 0 && nStampWidth > 0)
        scale = width / nStampWidth;
    for (int i = 0; i < m_objects.size(); ++i)
        SendDrwObjectInfoXY(i, x, y, scale, textScale, send);
}

int TarDrwObjects::AddStamp(int id, const QString& blockName)
{
    TPointExtended tl, br;
    // Extents are measured now: objects appended after this call lie outside the frame's sizing.
    GetEndPoints(tl, br);
    tl = {tl.X - kStampMargin, tl.Y + kStampMargin};
    br = {br.X + kStampMargin, br.Y};
    // The larger ratio makes the frame cover both directions. Example: extents (-10, 300) to
    // (1210, -200) become (-30, 320) to (1230, -200); 1260 / 625 ≈ 2.02 beats 520 / 350 ≈ 1.49, so
    // the scale is about 2.02.
    const long double scale = std::max((br.X - tl.X) / kStampWidth, (tl.Y - br.Y) / kStampHeight);
    TRecDrawObject s;
    s.nId = id;
    s.nType = kStampKind;
    s.sTemplate = blockName;
    s.sName = blockName;
    s.sTemplateFile = BlockLibraryForType(kStampKind);
    s.nCount = 1;
    s.nScale = scale;
    s.nHeight = kStampHeight * scale;
    s.nWidth = kStampWidth * scale;
    s.cPoint = tl;
    s.bPlaceAtLegend = true;
    append(s);
    // The title block's index in the list, and the template, scale and width the stamp texts and
    // SendDrwObjectsInfoXY read later.
    nStampId = count() - 1;
    sStampTemplate = blockName;
    nStampScale = double(scale);
    nStampWidth = kStampWidth * scale;
    // The title block moves too, so its top-left corner becomes (0, 0) and the other objects keep
    // their place relative to it.
    MoveAllComponents(tl);
    return id + 1;
}

int TarDrwObjects::AddTextToStampFields(int id, const BlockFieldTable& table)
{
    // Nothing is added before AddStamp has set the template.
    if (sStampTemplate.isEmpty())
        return id;
    const TStampFields& f = cStampFields;
    const std::pair<const char*, const QString*> fields[] = {{"PROJECT_NAME", &f.sProjectName},
                                                             {"DRAWING_NAME_1", &f.sDrawingName1},
                                                             {"DRAWING_NAME_2", &f.sDrawingName2},
                                                             {"TYPE_TEXT_1", &f.sTypeText1},
                                                             {"TYPE_TEXT_2", &f.sTypeText2},
                                                             {"COMPANY_NAME_1", &f.sCompanyName1},
                                                             {"COMPANY_NAME_2", &f.sCompanyName2},
                                                             {"SHEET", &f.sSheet},
                                                             {"SHEETS", &f.sSheets},
                                                             {"DESIGNED_NAME_1", &f.sDesignedName1},
                                                             {"DESIGNED_NAME_2", &f.sDesignedName2},
                                                             {"INSPECTOR_NAME_1", &f.sInspectorName1},
                                                             {"INSPECTOR_NAME_2", &f.sInspectorName2},
                                                             {"APPROVED_NAME_1", &f.sApprovedName1},
                                                             {"APPROVED_NAME_2", &f.sApprovedName2},
                                                             {"DESIGNED_DATE", &f.sDesignedDate},
                                                             {"INSPECTOR_DATE", &f.sInspectorDate},
                                                             {"APPROVED_DATE", &f.sApprovedDate},
                                                             {"SIDE", &f.sSide}};
    const QString style = table.textStyleOf(sStampTemplate);
    // Row positions are multiplied by the title block's scale so they land inside the scaled
    // frame, whose top-left corner is the page origin.
    for (const auto& [name, value] : fields) {
        const QString field = QLatin1String(name);
        const BlockField* b = table.LocateBlockField(sStampTemplate, field);
        // Fields the table has no row for are skipped; empty values are dropped by AddMText.
        if (!b)
            continue;
        // The project's name always takes alignment 1, whatever its row says.
        const int align = field == QLatin1String("PROJECT_NAME") ? 1 : b->align;
        // The sender scales the height of title block texts with the sheet's text scale.
        AddMText(id, *value, style, b->fontColor, b->x * nStampScale, b->y * nStampScale, b->wrapWidth, align,
                 b->position, b->fontHeight, true);
    }
    // The same id, since every text used it.
    return id;
}

} // namespace boxcraft
