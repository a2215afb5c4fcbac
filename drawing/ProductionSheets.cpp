#include "drawing/ProductionSheets.h"

#include "drawing/BlockFields.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawingPages.h"
#include "drawing/EnclosureSheet.h"
#include "drawing/SpecificationSheets.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace boxcraft {

namespace {

// The sheets, in the order of their keys: the four sides, the box, the cover, the bill.
enum Key { SideA, SideB, SideC, SideD, Box, Cover, Bill, None };

const QString kNames[] = {
    QStringLiteral("Production, Projection A"), QStringLiteral("Production, Projection B"),
    QStringLiteral("Production, Projection C"), QStringLiteral("Production, Projection D"),
    QStringLiteral("Production, Box"),          QStringLiteral("Production, Cover"),
    QStringLiteral("Production, specification")};
const QString kSides[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};

constexpr long double kPageWidth = 625;
constexpr long double kPageHeight = 453;
constexpr long double kPageStep = 665;
constexpr long double kPageGap = 20;
// The title block's fields are 62 high at its scale 1; a caption 3.5 high.
constexpr long double kTitleFieldsHeight = 62;
constexpr long double kCaptionHeight = 3.5;

bool isEnclosureView(const TRecDrawObject& o)
{
    return o.nType == 25 || o.nType == 26 || o.nType == 27;
}

// The sheet of a group. A side view's group is its edge of the cover view; which side stands on
// that edge follows the box state (in states 1 and 4 groups 1 to 4 are sides A to D).
Key keyOfGroup(int group, int boxState)
{
    if (group >= 1 && group <= 4) {
        for (int side = 0; side < 4; ++side)
            if (const auto edge = edgeOfSide(boxState, QStringLiteral("Side ") + kSides[side]))
                if (groupOfEdge(*edge) == group)
                    return Key(side);
        return None;
    }
    if (group >= 7 && group <= 10)
        return Key(group - 7);
    switch (group) {
    case 6:
        return Box;
    case 5:
        return Cover;
    case kBillGroup:
        return Bill;
    default:
        return None;
    }
}

// The holes of a side beside its view: the whole object, a dimension line's own line with it.
void shiftHoles(TRecDrawObject& o)
{
    long double dx = 0, dy = 0;
    switch (o.nGroupNo) {
    case 7:
        dy = 60;
        break;
    case 8:
        dy = -60;
        break;
    case 9:
        dx = -40;
        break;
    case 10:
        dx = 40;
        break;
    default:
        return;
    }
    o.cPoint = {o.cPoint.X + dx, o.cPoint.Y + dy};
    o.cPoint1 = {o.cPoint1.X + dx, o.cPoint1.Y + dy};
    if (o.nType == 300)
        o.nOffset += double(o.bValue1 ? dy : dx);
}

void moveBy(TRecDrawObject& o, long double dx, long double dy)
{
    o.cPoint = {o.cPoint.X + dx, o.cPoint.Y + dy};
    if (o.nType == 300) {
        o.cPoint1 = {o.cPoint1.X + dx, o.cPoint1.Y + dy};
        o.nOffset += double(o.bValue1 ? dy : dx);
    }
}

// The sheet's caption under the left end of its views, low enough that the title block, scaled
// around everything with its lower edge on the lowest object, keeps the views clear of its fields
// (the lowest 62 of its 350, right of 440): without it a view as deep as the sheet would run
// through them.
void addCaption(TarDrwObjects& objects, const QString& caption, int id)
{
    TPointExtended tl, br;
    objects.GetEndPoints(tl, br);
    // The title block's scale as AddStamp takes it from its 625 × 350 at 20 margins, but with the
    // fields' 62 and 5 more kept free below the views.
    const long double width = br.X - tl.X + 40;
    const long double depth = tl.Y + 20 - br.Y;
    const long double scale = std::max(width / 625, depth / (350 - kTitleFieldsHeight - 5));
    const long double height = kCaptionHeight * scale;
    TRecDrawObject text;
    text.nId = id;
    text.nType = 400;
    text.sName = caption;
    text.strValue1() = QStringLiteral("_PM__CAL_090");
    text.nCount = 7; // bottom left: it stands on the frame's lower edge
    text.nHeight = height;
    text.nScale = 1;
    // Its extent is taken as centred on its point: the frame's lower edge lands half its height
    // below it.
    text.cPoint = {tl.X, tl.Y + 20 - 350 * scale + height / 2};
    objects.append(text);
}

} // namespace

bool productionSheetsWanted(const ProductionSheetsInput& in)
{
    return in.projectManagerPresent && in.productionProjections;
}

QList<ProductionSheet> composeProductionSheets(DrawObjectStore& store, TarDrwPages& pages,
                                               const BlockFieldTable& table, const ProductionSheetsInput& in,
                                               SheetRun& run, int& id)
{
    QList<ProductionSheet> made;
    if (!productionSheetsWanted(in))
        return made;

    const long double s = run.scale;
    std::array<int, None> sheetOfKey;
    sheetOfKey.fill(-1);
    std::array<std::optional<TPointExtended>, None> firstView;
    store.forEachToSend([&](const TRecDrawObject& stored) {
        const Key key = keyOfGroup(stored.nGroupNo, in.boxState);
        if (key == None)
            return;
        if (sheetOfKey[key] < 0) {
            TPointExtended corner;
            const int sheet = run.addSheetBelow(kPageStep, kPageGap, &corner);
            TDrwPageRec& page = pages.add(corner, {corner.X + kPageWidth * s, corner.Y - kPageHeight * s},
                                          sheet * 1000, kNames[key]);
            page.nPageType = key == Bill ? -1 : 3;
            sheetOfKey[key] = int(made.size());
            made << ProductionSheet{kNames[key], sheet, pages.count() - 1};
        }
        TRecDrawObject copy = stored;
        shiftHoles(copy);
        if (!firstView[key] && isEnclosureView(copy))
            firstView[key] = copy.cPoint;
        pages.at(made[sheetOfKey[key]].pageIndex).arDrwObjects.append(copy);
    });

    const int sheets = run.sheetCount;
    for (int key = SideA; key < None; ++key) {
        if (sheetOfKey[key] < 0)
            continue;
        const ProductionSheet& sheet = made[sheetOfKey[key]];
        TarDrwObjects& objects = pages.at(sheet.pageIndex).arDrwObjects;
        if (key == Bill) {
            // Sent as it stands: the copies are moved onto the sheet, the first block's corner to
            // its corner, and each block gets its header.
            const TDrwPageRec& page = pages.at(sheet.pageIndex);
            TPointExtended first = objects.at(0).AData.cPoint;
            for (int i = 0; i < objects.count(); ++i)
                if (objects.at(i).AData.nType == kSpecificationBlockKind) {
                    first = objects.at(i).AData.cPoint;
                    break;
                }
            const long double dx = page.nTopLeft.X - first.X, dy = page.nTopLeft.Y - first.Y;
            std::array<QString, 16> header = in.specificationHeader;
            header[kSpecificationSheetField] = QString::number(sheet.sheet);
            header[kSpecificationSheetsField] = QString::number(sheets);
            for (int i = 0; i < objects.count(); ++i) {
                TRecDrawObject& o = objects.at(i).AData;
                moveBy(o, dx, dy);
                if (o.nType == kSpecificationBlockKind)
                    if (const int next =
                            FillSpecificationHeader(store, table, id, header, std::trunc(o.cPoint.X),
                                                    std::trunc(o.cPoint.Y), o.nScale))
                        id = next;
            }
            continue;
        }
        TStampFields fields = in.stamp;
        fields.sSheet = QString::number(sheet.sheet);
        fields.sSheets = QString::number(sheets);
        fields.sSide = key <= SideD ? kSides[key] : QString();
        // The first view stands at the origin; a sheet of loose objects keeps its place.
        objects.MoveAllComponents(firstView[key].value_or(objects.at(0).AData.cPoint));
        addCaption(objects, sheet.name.mid(QStringLiteral("Production, ").size()), ++id);
        pages.AddProdStamp(sheet.sheet, {}, fields);
    }
    return made;
}

void setPageSheetTotals(TarDrwPages& pages, int sheets)
{
    for (int i = 0; i < pages.count(); ++i) {
        TarDrwObjects& objects = pages.at(i).arDrwObjects;
        if (!objects.sStampTemplate.isEmpty())
            objects.cStampFields.sSheets = QString::number(sheets);
    }
}

} // namespace boxcraft
