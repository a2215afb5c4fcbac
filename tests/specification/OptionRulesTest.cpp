// Guards the rules of the plate and option controls: what material and height allow, the area
// limit of plastic tag plates, where "Glued" is offered, the mounting plate under a busbar, the
// material change and the reset at a product kind switch.
#include "PlatesFixture.h"

#include "data/WorkingTable.h"

using namespace boxcraft;
using test::PlatesTest;

// Each case chooses one enclosure and expects the three boxes' enabled state from its material and
// height. On material 3 the hinge is allowed at 120 mm but not at 80. On material 4 brackets and
// lid screw are allowed from 80 to 400 mm, the hinge from 100 mm, and nothing at 600 or 650 mm. In
// this table only material 4 ever allows the lid screw.
TEST_F(PlatesTest, OptionsAllowedByMaterialAndHeight)
{
    // The material index as passed to choose, the catalogue enclosure, the height the catalogue
    // must report for it, and the expected enabled state of brackets, hinge and lid screw.
    struct Case
    {
        int material;
        const char* enclosure;
        int height;
        bool brackets, hinge, lidScrew;
    } cases[] = {
        {0, "BX1-150150080", 150, true, true, false},   {1, "BX2-150150080", 150, false, false, false},
        {2, "BX3-300300150", 300, true, false, false},  {3, "BX4-080160055", 80, true, false, false},
        {3, "BX4-120120090", 120, true, true, false},   {4, "BX5-080075057", 80, true, false, true},
        {4, "BX5-100100081", 100, true, true, true},    {4, "BX5-400400120", 400, true, true, true},
        {4, "BX5-600600180", 600, false, false, false}, {4, "BX5-650650200", 650, false, false, false},
    };
    for (const Case& c : cases) {
        choose(c.material, QLatin1String(c.enclosure));
        // The height is asserted first, so a changed catalogue row stops the case before it can
        // show up as a wrong option rule.
        ASSERT_EQ(plates->selectedEnclosure().height, c.height);
        EnclosureOptions& o = state.options;
        // All three boxes are switched on before the rule runs. That way the later checks show
        // both sides: an allowed box keeps its check, and a disallowed one is switched off.
        o.externalBrackets = o.externalHinge = o.sealableLidScrew = true;
        // The method reports success; a failure stops the loop, because the enabled flags would
        // then mean nothing.
        ASSERT_TRUE(plates->SetAccessoriesCheckboxesEnable());
        // The enclosure name is streamed into each failure message, so a failing row of the table
        // can be told apart.
        EXPECT_EQ(o.externalBracketsEnabled, c.brackets) << c.enclosure;
        EXPECT_EQ(o.externalHingeEnabled, c.hinge) << c.enclosure;
        EXPECT_EQ(o.sealableLidScrewEnabled, c.lidScrew) << c.enclosure;
        // A disabled box is also off.
        EXPECT_EQ(o.externalBrackets, c.brackets) << c.enclosure;
        EXPECT_EQ(o.externalHinge, c.hinge) << c.enclosure;
        EXPECT_EQ(o.sealableLidScrew, c.lidScrew) << c.enclosure;
    }
}

// Plate 1 is filled in on polyester, stainless and aluminium bodies, and the dimension typed
// second is the one cut so that height times width stays within the body's area.
TEST_F(PlatesTest, PlasticTagPlateAreaIsLimitedByTheBody)
{
    // widthTypedLast picks the edit order; expectHeight and expectWidth are the sizes after the
    // limit.
    struct Case
    {
        int material;
        const char* enclosure;
        const char* height;
        const char* width;
        bool widthTypedLast;
        int expectHeight, expectWidth;
    } cases[] = {
        // Polyester: 20 cm². Width 50 on a 50 mm plate is 25 cm²: the width becomes 2000 / 50.
        {3, "BX4-120120090", "50", "50", true, 50, 40},
        // Typed the other way round, the height gives way.
        {3, "BX4-120120090", "50", "50", false, 40, 50},
        // Stainless steel: 80 cm², 25 cm² stays.
        {0, "BX1-150150080", "50", "50", true, 50, 50},
        {4, "BX5-100100081", "100", "90", true, 100, 80},
        // Halves round to the even neighbour: 2000 / 32 and 8000 / 128 are 62.5.
        {3, "BX4-120120090", "32", "100", true, 32, 62},
        {0, "BX1-150150080", "128", "100", true, 128, 62},
        // 2000 / 30 = 66.7.
        {3, "BX4-120120090", "80", "30", false, 67, 30},
    };
    // Last case: the height is typed last, so 80 x 30 = 2400 mm² over 2000 gives a height of 2000
    // / 30, rounded to 67.
    for (const Case& c : cases) {
        choose(c.material, QLatin1String(c.enclosure));
        // Plate 1 is set back to a default plate before each case, so the size, material or check
        // of the last case can't carry over. The default is the plastic plate that the area limit
        // applies to.
        state.options.tagPlates[0] = TagPlate();
        // Plates are numbered from 1 in the controller's handlers, so plate 1 is tagPlates[0].
        plates->tagPlateClicked(1, true);
        // The branch is the only difference between the first two cases: the same 50 x 50 ends as
        // 50 x 40 or as 40 x 50.
        if (c.widthTypedLast) {
            plates->tagPlateHeightEdited(1, QLatin1String(c.height));
            plates->tagPlateWidthEdited(1, QLatin1String(c.width));
        } else {
            plates->tagPlateWidthEdited(1, QLatin1String(c.width));
            plates->tagPlateHeightEdited(1, QLatin1String(c.height));
        }
        // The aluminium case traces the same way: 100 x 90 = 9000 mm² is over 8000, so the width
        // becomes 8000 / 100 = 80.
        EXPECT_EQ(state.options.tagPlates[0].height, c.expectHeight)
            << c.enclosure << ' ' << c.height << 'x' << c.width;
        EXPECT_EQ(state.options.tagPlates[0].width, c.expectWidth)
            << c.enclosure << ' ' << c.height << 'x' << c.width;
        // The limit must reach the bill of materials too. There is exactly one row for plate 1,
        // with the width in N_WIDTH and the height in N_VALUE_5.
        const QList<QSqlRecord> rows = rowsOf(wt::TagPlate1);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(wt::N_WIDTH).toInt(), c.expectWidth);
        EXPECT_EQ(rows[0].value(wt::N_VALUE_5).toInt(), c.expectHeight);
    }
    // Other materials are not limited.
    choose(3, QStringLiteral("BX4-120120090"));
    // A stainless steel plate on the same polyester body is not cut. Width 300 stays, even with
    // the height left by the last case: 67 x 300 is far over 2000 mm².
    plates->tagPlateMaterialChanged(1, TagPlate::StainlessSteel);
    plates->tagPlateWidthEdited(1, QStringLiteral("300"));
    EXPECT_EQ(state.options.tagPlates[0].width, 300);
}

TEST_F(PlatesTest, GluedIsOfferedForStickersOnlyWherePaintOrPolyesterHoldsThem)
{
    // noGlue takes the first two entries, so this test relies on "Glued" coming after them in the
    // full fixing list.
    const QStringList all = TagPlate::fixings();
    const QStringList noGlue = all.mid(0, 2);
    choose(4, QStringLiteral("BX5-100100081"));
    // Every test runs the material change as this pair, first the part before the enclosure list
    // and then the part after it.
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    plates->tagPlateClicked(1, true);
    // "Glued" is chosen while the plate is still plastic. The switch to sticker then has to move
    // the selection, not just shorten the list.
    plates->tagPlateFixingChanged(1, TagPlate::Glued);
    // A sticker on an unpainted aluminium body loses "Glued".
    plates->tagPlateMaterialChanged(1, TagPlate::Sticker);
    EXPECT_EQ(state.options.tagPlates[0].fixing.items, noGlue);
    // The plate that had "Glued" takes the last entry left.
    EXPECT_EQ(state.options.tagPlates[0].fixing.text(), QStringLiteral("Riveted"));
    // The second plate is no sticker: it keeps its choice.
    EXPECT_EQ(state.options.tagPlates[1].fixing.items, all);

    // Painting brings "Glued" back for the sticker, and unpainting removes it again. The list
    // follows the painting box both ways.
    plates->paintingClicked(true);
    EXPECT_EQ(state.options.tagPlates[0].fixing.items, all);
    plates->paintingClicked(false);
    EXPECT_EQ(state.options.tagPlates[0].fixing.items, noGlue);

    // On polyester the sticker holds unpainted.
    choose(3, QStringLiteral("BX4-120120090"));
    // Painting is off at this point, yet the polyester body offers the full list to the sticker.
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    EXPECT_EQ(state.options.tagPlates[0].fixing.items, all);
}

TEST_F(PlatesTest, ABarParallelToSideDKeepsTheMountingPlateOn)
{
    choose(0, QStringLiteral("BX1-300400150"));
    // A bar counts as present here once its terminal count and bus id are set. Resetting it to a
    // default TBus later takes it away.
    TBus& bar = (*state.gBuses)[6]; // PE bar of side D
    bar.nN_TERMINAL_COUNT = 10;
    bar.nN_BUS_ID = 3;
    // The box is switched on, and one row is written with the enclosure's mounting plate article.
    plates->setMountingPlate();
    EXPECT_TRUE(state.options.mountingPlate);
    ASSERT_EQ(countOf(wt::MountingPlate), 1);
    EXPECT_EQ(rowsOf(wt::MountingPlate)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("MP1-300400"));

    // The log is cleared so that only the type code rebuilds caused by the next click are counted.
    ports.log.clear();
    // The first argument is the new check and the second marks a click on the Enclosure page.
    // Unchecking there is overruled by the bar, yet it still counts as a change and rebuilds the
    // type code twice.
    plates->mountingPlateClicked(false, true);
    EXPECT_TRUE(state.options.mountingPlate);
    EXPECT_EQ(countOf(wt::MountingPlate), 1);
    EXPECT_TRUE(state.ContentsChanged);
    EXPECT_EQ(ports.log.count(QStringLiteral("enclosure.rebuildTypeCode")), 2);

    // Without the bar the box follows the user.
    bar = TBus();
    // The same uncheck from the options panel, with no bar, now switches the plate off and deletes
    // its row.
    plates->mountingPlateClicked(false, false);
    EXPECT_FALSE(state.options.mountingPlate);
    EXPECT_EQ(countOf(wt::MountingPlate), 0);
}

TEST_F(PlatesTest, MountingPlateBoxOfTheEnclosurePageFiltersTheListAgain)
{
    QStringList asked;
    // Each emission of the filter request is recorded, so the test can count them.
    QObject::connect(plates.get(), &PlatesController::enclosureFilterRequested,
                     [&] { asked << QStringLiteral("filter"); });
    // A click from the options panel asks for no new filtering.
    plates->mountingPlateClicked(true, false);
    EXPECT_TRUE(asked.isEmpty());
    // A click from the Enclosure page asks exactly once.
    plates->mountingPlateClicked(false, true);
    EXPECT_EQ(asked, QStringList{QStringLiteral("filter")});
}

TEST_F(PlatesTest, PolyesterToStainlessDropsColouredSchemesAndContinuityPlates)
{
    choose(3, QStringLiteral("BX4-255250120"));
    plates->materialChangedBeforeList();
    // On polyester the continuity plate is offered, the surface group is hidden with no surface
    // chosen, and the paint colour defaults to RAL 9011 with the value checked next.
    plates->materialChangedAfterList();
    EXPECT_TRUE(state.options.continuityPlateEnabled);
    EXPECT_FALSE(state.options.surfaceVisible);
    EXPECT_EQ(state.options.surface.index, -1);
    EXPECT_EQ(state.options.paintColour, QStringLiteral("RAL 9011"));
    EXPECT_EQ(state.options.paintColourValue, 0x1C1C1C);
    // This choice writes one row of type 59, one of the continuity plate types 55 to 62.
    plates->continuityPlateChosen(EnclosureOptions::SidesAC);
    ASSERT_EQ(countOf(59), 1);
    // Plate 2, scheme index 2. On polyester the coloured schemes are still offered.
    plates->tagPlateColoursChanged(2, 2);
    EXPECT_EQ(state.options.tagPlates[1].colours.text(), QStringLiteral("Red background, white letters"));

    choose(0, QStringLiteral("BX1-150150080"));
    plates->materialChangedBeforeList();
    // Stainless steel keeps only the white scheme, takes away the continuity plate with its rows,
    // shows the surface with its first entry, and clears the paint colour.
    plates->materialChangedAfterList();
    // Every plate, plate 2 with its red scheme included, falls back to the single scheme at index
    // 0.
    for (const TagPlate& p : state.options.tagPlates) {
        EXPECT_EQ(p.colours.items, QStringList{QStringLiteral("White background, black letters")});
        EXPECT_EQ(p.colours.index, 0);
    }
    EXPECT_EQ(state.options.continuityPlate, EnclosureOptions::Without);
    EXPECT_FALSE(state.options.continuityPlateEnabled);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 55 AND 62"))
                  .toInt(),
              0);
    EXPECT_TRUE(state.options.surfaceVisible);
    EXPECT_EQ(state.options.surface.index, 0);
    EXPECT_TRUE(state.options.paintColour.isEmpty());
    EXPECT_EQ(state.options.paintColourValue, 0xF4F4F4);

    // Back on aluminium the coloured schemes are offered again.
    choose(4, QStringLiteral("BX5-100100081"));
    plates->materialChangedBeforeList();
    // The coloured schemes come back in full, and the colour defaults to RAL 7001 on aluminium.
    plates->materialChangedAfterList();
    EXPECT_EQ(state.options.tagPlates[0].colours.items, TagPlate::colourSchemes());
    EXPECT_EQ(state.options.paintColour, QStringLiteral("RAL 7001"));
}

TEST_F(PlatesTest, RunningTheMaterialChangeAgainKeepsTheUsersChoices)
{
    // Showing the Enclosure page runs the material change again for the same material.
    choose(1, QStringLiteral("BX2-150150080"));
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    // The user changes painting, colour, surface and flanges after the first material change.
    plates->paintingClicked(true);
    plates->paintColourChosen(QStringLiteral("RAL 5015"), 0xB37122);
    plates->surfaceChanged(1);
    plates->flangesChanged(3);
    // Running both halves again for the same material must not reset these.
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    EXPECT_TRUE(state.options.painting);
    EXPECT_EQ(state.options.paintColour, QStringLiteral("RAL 5015"));
    EXPECT_EQ(state.options.surface.index, 1);
    EXPECT_EQ(state.options.flanges.index, 3);
    // The name shows every kept choice: surface 1 reads "electro-polished", and flange index 3
    // reads "4 flanges", since the count is the index plus one.
    EXPECT_EQ(rowsOf(wt::EnclosureStainless)[0].value(wt::VC_NAME).toString(),
              QStringLiteral("35.150.150.080-F, electro-polished, 4 flanges, RAL 5015"));
}

TEST_F(PlatesTest, ClicksInTheEnclosureGridRenewTheRowsThatFollowIt)
{
    // An aluminium body 600 mm high, where the first test allows no brackets.
    choose(4, QStringLiteral("BX5-600600180"));
    state.options.mountingPlate = true;
    state.options.externalBrackets = true;
    // A grid click rewrites the rows that depend on the selected enclosure. The mounting plate
    // takes the new body's article, and the brackets box is cleared along with its row.
    plates->enclosureGridClicked();
    EXPECT_EQ(rowsOf(wt::MountingPlate)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("MP5-600600"));
    // Too tall for brackets: the box goes off and so does the row.
    EXPECT_FALSE(state.options.externalBrackets);
    EXPECT_EQ(countOf(wt::ExternalBrackets), 0);

    // On a 120 mm aluminium body the brackets are allowed. The same click writes their row with
    // the article for that height, next to the new mounting plate article.
    choose(4, QStringLiteral("BX5-120120081"));
    state.options.externalBrackets = true;
    plates->enclosureGridClicked();
    EXPECT_EQ(rowsOf(wt::MountingPlate)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("MP5-120120"));
    EXPECT_EQ(rowsOf(wt::ExternalBrackets)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("81120"));
}

TEST_F(PlatesTest, InitialStartPositionsResetsPlatesAndOptions)
{
    choose(4, QStringLiteral("BX5-120120081"));
    // Non-default type plate material and continuity plate, so the reset has something to undo.
    state.options.typePlateMaterial.select(1);
    state.options.continuityPlate = EnclosureOptions::SideB;
    plates->tagPlateClicked(1, true);
    plates->tagPlateHeightEdited(1, QStringLiteral("20"));
    plates->tagPlateWidthEdited(1, QStringLiteral("40"));
    plates->externalBracketsClicked(true);
    plates->externalHingeClicked(true);
    plates->sealableLidScrewClicked(true);
    plates->mountingPlateClicked(true, false);
    // The tag plate row must exist before the reset, so that the later zero count shows a removal.
    ASSERT_EQ(countOf(wt::TagPlate1), 1);

    // The reset clears every option box and sets the continuity plate and the type plate material
    // back to their first values.
    plates->InitialStartPositions();
    const EnclosureOptions& o = state.options;
    EXPECT_FALSE(o.mountingPlate || o.tagPlates[0].checked || o.externalBrackets || o.externalHinge ||
                 o.sealableLidScrew);
    EXPECT_EQ(o.continuityPlate, EnclosureOptions::Without);
    EXPECT_EQ(o.typePlateMaterial.index, 0);
    // The unchecked boxes ran their handlers: their rows are gone.
    for (int type :
         {wt::TagPlate1, wt::ExternalBrackets, wt::ExternalHinge, wt::SealableLidScrew, wt::MountingPlate})
        EXPECT_EQ(countOf(type), 0) << type;
}
