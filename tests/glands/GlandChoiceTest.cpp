// Guards what the gland choice writes into the working set, the placement of the selected
// enclosure's sides into the global array and the previews, and the enclosure filter's fit check
// over the real catalogue.
#include "tests/glands/GlandsFixture.h"

#include "configuration/AppState.h"
#include "interior/DinRails.h"

#include <memory>

using namespace boxcraft;

namespace {

class GlandChoiceTest : public test::Glands
{
};
class GlandSides : public test::Glands
{
};

constexpr int kArmouredM63 = 400035; // no maker's code: the manufacturer's code is taken
constexpr int kM20 = 400011;
constexpr int kM16 = 400010;
constexpr int kM100 = 400017;
constexpr int kPg16 = 400018;
constexpr int kBoltM8 = 400101;
constexpr int kBoltM10 = 400102;

} // namespace

TEST_F(GlandChoiceTest, AChosenGlandCarriesEveryCatalogueValue)
{
    startProgram();
    state().ContentsChanged = false;
    const int id = addGland(kArmouredM63, sides::kA);
    const QSqlRecord r = workingRow(id);
    ASSERT_FALSE(r.isEmpty());
    const QString typeName =
        scalar(QStringLiteral("SELECT VC_NAME FROM GLOBAL_ITEM_TYPES WHERE N_TYPE = 31")).toString();
    releaseDb();
    EXPECT_EQ(r.value(wt::VC_NAME).toString(), typeName + QStringLiteral(" KF-A2 M63"));
    EXPECT_EQ(r.value(wt::N_TYPE).toInt(), 31);
    EXPECT_EQ(r.value(wt::N_ITEM_ID).toInt(), kArmouredM63);
    EXPECT_EQ(r.value(wt::N_COUNT).toDouble(), 1);
    EXPECT_EQ(r.value(wt::N_COLOR).toInt(), wt::kNoColour);
    EXPECT_EQ(r.value(wt::N_VALUE_1).toDouble(), 82);
    EXPECT_EQ(r.value(wt::VC_VALUE_2).toString(), QStringLiteral("M63x1.5"));
    EXPECT_EQ(r.value(wt::VC_VALUE_3).toString(), QStringLiteral("37.0-48.0"));
    EXPECT_EQ(r.value(wt::VC_VALUE_4).toString(), QStringLiteral("1.25-1.6"));
    EXPECT_EQ(r.value(wt::VEXO_CODE).toString(), QStringLiteral("KF63A2BR"));
    EXPECT_EQ(r.value(wt::N_OWNER_ID).toInt(), 4);
    EXPECT_EQ(std::vector<int>({r.value(wt::N_VALUE_2).toInt(), r.value(wt::N_VALUE_3).toInt(),
                                r.value(wt::N_VALUE_4).toInt()}),
              std::vector<int>({31, 32, 34}));
    EXPECT_EQ(r.value(wt::N_VALUE_5).toInt(), wt::GlandOnSide);
    EXPECT_EQ(r.value(wt::V_VALUE_1).toString(), sides::kA);
    EXPECT_FALSE(r.value(wt::VC_LEGEND_NO).toString().isEmpty());
    EXPECT_TRUE(state().ContentsChanged);
    // The view gives the catalogue's inner length.
    EXPECT_EQ(chosen()->value(chosen()->currentRow(), QStringLiteral("N_INNER_LENGTH")).toDouble(), 18);

    // A gland with a maker's code keeps it.
    EXPECT_EQ(workingRow(addGland(kM20, sides::kB)).value(wt::VEXO_CODE).toString(),
              QStringLiteral("G400011"));
    EXPECT_TRUE(messages.none());
}

TEST_F(GlandChoiceTest, ReChoosingResetsQuantityAccessoriesAndMountingButKeepsTheSide)
{
    startProgram();
    const int first = addGland(kM20, sides::kC, 4);
    int row = chosen()->currentRow();
    for (const QString& flag : {wt::B_VALUE_1, wt::B_VALUE_2, wt::B_VALUE_3, wt::B_VALUE_4})
        ASSERT_EQ(choice().setFlag(row, flag, true), GlandEdit::Written);
    ASSERT_EQ(workingRow(first).value(wt::B_VALUE_3).toInt(), 1);

    ASSERT_EQ(choice().writeGland(row, glandFromCatalogue(catalogueRow(kM16))), GlandEdit::Written);
    row = chosen()->currentRow();
    const int second = chosen()->value(row, wt::N_ID).toInt();
    EXPECT_NE(second, first);
    EXPECT_TRUE(workingRow(first).isEmpty());
    const QSqlRecord r = workingRow(second);
    EXPECT_EQ(r.value(wt::N_ITEM_ID).toInt(), kM16);
    EXPECT_EQ(r.value(wt::N_COUNT).toDouble(), 1);
    for (const QString& flag : {wt::B_VALUE_1, wt::B_VALUE_2, wt::B_VALUE_3, wt::B_VALUE_4})
        EXPECT_EQ(r.value(flag).toInt(), 0) << flag.toStdString();
    EXPECT_EQ(r.value(wt::N_VALUE_5).toInt(), wt::GlandOnSide);
    EXPECT_EQ(r.value(wt::V_VALUE_1).toString(), sides::kC);
    EXPECT_EQ(chosen()->count(), 1);

    // "W/o mounting" is supplied loose, and a gland chosen again into that row stays loose.
    ASSERT_EQ(choice().setSide(row, sides::kWithoutMounting), GlandEdit::Written);
    EXPECT_EQ(workingRow(second).value(wt::N_VALUE_5).toInt(), wt::GlandLoose);
    ASSERT_EQ(choice().writeGland(chosen()->currentRow(), glandFromCatalogue(catalogueRow(kM20))),
              GlandEdit::Written);
    const QSqlRecord loose = workingRow(chosen()->value(chosen()->currentRow(), wt::N_ID));
    EXPECT_EQ(loose.value(wt::V_VALUE_1).toString(), sides::kWithoutMounting);
    EXPECT_EQ(loose.value(wt::N_VALUE_5).toInt(), wt::GlandLoose);
    // Back on a side: mounted again.
    ASSERT_EQ(choice().setSide(chosen()->currentRow(), sides::kD), GlandEdit::Written);
    EXPECT_EQ(workingRow(chosen()->value(chosen()->currentRow(), wt::N_ID)).value(wt::N_VALUE_5).toInt(),
              wt::GlandOnSide);
    // Nothing to edit outside the rows.
    EXPECT_EQ(choice().setCount(5, 2), GlandEdit::NoRow);
    EXPECT_EQ(choice().setFlag(0, wt::N_COUNT, true), GlandEdit::NoRow);
    EXPECT_TRUE(messages.none());
}

TEST_F(GlandChoiceTest, ChooserRowsTheCatalogueOffers)
{
    startProgram();
    // Group rows are not glands; a limit the catalogue does not give is never
    // outside the required one.
    EXPECT_FALSE(glandTakesOnDoubleClick(catalogueRow(400002)));
    EXPECT_TRUE(glandTakesOnDoubleClick(catalogueRow(kM20)));
    const struct
    {
        int id;
        double up, down;
        bool red;
    } cases[] = {
        {400072, 60, -60, true},   // -40..100: its lowest is above the required lowest
        {400072, 60, -40, false},  // exactly the limits
        {400072, 110, -20, true},  // its highest is below the required highest
        {kM16, 100, -60, false},   // -60..130
        {400070, 100, -20, false}, // -40 and no highest: the lowest it gives is enough
        {400071, 100, -40, true},  // -20 and no highest: still too warm for -40
        {400071, 100, -20, false}, // -20 and no highest, at its lowest
        {400002, 100, -60, false}, // a group row
    };
    for (const auto& c : cases)
        EXPECT_EQ(glandOutsideTemperatures(catalogueRow(c.id), c.up, c.down), c.red)
            << c.id << ' ' << c.up << ' ' << c.down;
}

TEST_F(GlandChoiceTest, TheContinuityPlateChoiceGoesToTheState)
{
    startProgram();
    state().ContentsChanged = false;
    glands().setContinuityPlate(EnclosureOptions::SidesAC);
    EXPECT_EQ(state().options.continuityPlate, EnclosureOptions::SidesAC);
    EXPECT_TRUE(state().ContentsChanged);
    EXPECT_EQ(ports.log, QStringList{"plates.continuityPlateChanged"});
    // The same choice again, or one the list does not have: nothing.
    glands().setContinuityPlate(EnclosureOptions::SidesAC);
    glands().setContinuityPlate(9);
    glands().setContinuityPlate(-1);
    EXPECT_EQ(ports.log.size(), 1);
    EXPECT_EQ(state().options.continuityPlate, EnclosureOptions::SidesAC);
}

TEST_F(GlandSides, TheSelectedEnclosuresSidesFillTheGlobalArrayAndThePreviews)
{
    startProgram();
    // 300 x 400 x 150, a strip from 180 to 220 on sides A and B.
    selectEnclosure(QStringLiteral("BX1-300400150"));
    addGland(kM20, sides::kA, 3);
    addGland(kM16, sides::kWithoutMounting);
    addGland(kBoltM8, sides::kA);
    addGland(kM100, sides::kB);
    addGland(kPg16, sides::kC, 2);
    choice().addRow(); // a row without a gland: ignored
    int spy = 0;
    QObject::connect(&glands(), &GlandsController::sidePicturesChanged, [&spy] { ++spy; });

    // While the contents changed, the enclosure list is about to change: nothing happens.
    ASSERT_TRUE(state().ContentsChanged);
    EXPECT_FALSE(glands().SetDefaultSidesSchemas());
    EXPECT_EQ(spy, 0);
    EXPECT_TRUE(placedOn(sides::kA).isEmpty());

    state().ContentsChanged = false;
    glands().resetDefaultSideSchemas();
    EXPECT_EQ(spy, 1);
    const QList<TCGland> a = placedOn(sides::kA);
    ASSERT_EQ(a.size(), 4);
    // The largest first: the three M20 pieces of row 1, then the bolt of row 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].nLegendNo, 1);
        EXPECT_EQ(a[i].nSize, 20);
        EXPECT_FALSE(a[i].strLegendNo.isEmpty());
        EXPECT_EQ(a[i].strLegendNo, a[0].strLegendNo);
    }
    EXPECT_EQ(a[3].nLegendNo, 2);
    EXPECT_EQ(a[3].nType, kEarthBoltType);
    // The bolt moved to the left end of side A.
    EXPECT_EQ(glands().earthBolt().GetBoltSide(), sides::kA);
    EXPECT_DOUBLE_EQ(glands().earthBolt().fnN_Left_EarthBolt, a[3].nX);
    EXPECT_LT(a[3].nX, 60);
    ASSERT_EQ(placedOn(sides::kB).size(), 1);
    EXPECT_EQ(placedOn(sides::kB)[0].nSize, 100);
    ASSERT_EQ(placedOn(sides::kC).size(), 2);
    EXPECT_EQ(placedOn(sides::kC)[0].nSize, 0);
    EXPECT_TRUE(placedOn(sides::kD).isEmpty());

    const auto& pictures = glands().sidePictures();
    EXPECT_EQ(pictures[0].length, 400);
    EXPECT_EQ(pictures[0].depth, 150);
    EXPECT_TRUE(pictures[0].zones.hasSecond());
    EXPECT_EQ(pictures[0].pieces.size(), 4);
    EXPECT_EQ(pictures[2].length, 300);
    EXPECT_FALSE(pictures[3].isEmpty());
    EXPECT_TRUE(pictures[3].pieces.isEmpty());

    // Another enclosure replaces every side; one too small for side B's M100 shows what it could
    // place, without a message.
    selectEnclosure(QStringLiteral("BX1-150150080"));
    glands().resetDefaultSideSchemas();
    EXPECT_FALSE(glands().sidePictures()[1].fits);
    EXPECT_TRUE(glands().sidePictures()[1].pieces.isEmpty());
    EXPECT_TRUE(glands().sidePictures()[0].fits);
    EXPECT_EQ(placedOn(sides::kA).size() + placedOn(sides::kC).size(), 6);
    EXPECT_TRUE(messages.none());

    // No enclosure selected: no side holds a gland.
    dm().enclosure().ZQueryEnclosures->close();
    EXPECT_FALSE(glands().SetDefaultSidesSchemas());
    EXPECT_EQ(state().gGlands->piecesCount(), 0);
    EXPECT_TRUE(glands().sidePictures()[0].isEmpty());

    glands().clearSidePreviews();
    EXPECT_TRUE(glands().sidePictures()[2].isEmpty());
}

TEST_F(GlandSides, TheFitCheckReadsTheGlandsOnceAndNeverTheDatabaseAgain)
{
    startProgram();
    addGland(kM100, sides::kA);
    addGland(kM20, sides::kD, 2);
    const EnclosureSides small = enclosure(QStringLiteral("BX1-150150080"));
    const EnclosureSides large = enclosure(QStringLiteral("BX1-300400150"));

    GlandsPort& port = glands();
    port.beginFitCheck();
    EXPECT_FALSE(port.glandsFitEnclosure(small));
    EXPECT_TRUE(port.glandsFitEnclosure(large));
    const auto before = state().gGlands->items;

    // The glands leave the working set behind the check's back: it still checks what it read.
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS")));
    }
    releaseDb();
    EXPECT_FALSE(port.glandsFitEnclosure(small));
    // Nothing placed changed.
    for (int i = 0; i < TArrayTemplate::kSlots; ++i)
        EXPECT_EQ(state().gGlands->items[std::size_t(i)].strSide, before[std::size_t(i)].strSide);

    chosen()->refresh();
    port.beginFitCheck();
    EXPECT_TRUE(port.glandsFitEnclosure(small));
}

TEST_F(GlandSides, AnEarthBoltNearTheRailsOnABodyWithSmallSideMargins)
{
    startProgram();
    addGland(kBoltM10, sides::kA);
    // One rail of 25 terminals 6 mm wide (150 mm), 50 or 140 mm high.
    auto layout = [this](double terminalHeight) {
        state().gDinRails = std::make_shared<TDinRails>();
        auto rail = std::make_unique<TDinRail>(1, 5000.0, 5000, 1);
        auto group = std::make_unique<TTerminalGroup>(1, 25, QStringLiteral("t"), 6.0, terminalHeight, 1.0, 0,
                                                      QString(), QString(), 1, 1, 1, 1);
        rail->AddGroup(group, false, true);
        state().gDinRails->AddDinRail(rail);
    };
    const EnclosureSides body = enclosure(QStringLiteral("BX1-200200130E"));
    ASSERT_EQ(body.sides[0].left, 7);

    // The bolt (radius 10) stands at 7 + 10 + 3 = 20: U = 25, and 100 > 75 + 25 fails; the
    // height decides: (200 - 50) / 2 > 30 passes, (200 - 140) / 2 > 30 does not.
    layout(50);
    glands().beginFitCheck();
    EXPECT_TRUE(glands().glandsFitEnclosure(body));
    layout(140);
    glands().beginFitCheck();
    EXPECT_FALSE(glands().glandsFitEnclosure(body));

    // The same bolt on the selected enclosure: the record the drawing reads.
    selectEnclosure(QStringLiteral("BX1-200200130E"));
    state().ContentsChanged = false;
    ASSERT_TRUE(glands().SetDefaultSidesSchemas());
    EXPECT_EQ(glands().earthBolt().GetBoltLeftOffset(sides::kA), 20);
    EXPECT_EQ(glands().earthBolt().GetBoltInnerLength(sides::kA), 30);
    EXPECT_EQ(glands().earthBolt().GetBoltRadius(sides::kA), 10);
    EXPECT_EQ(glands().earthBolt().GetBoltRadius(sides::kD), 0);
}
