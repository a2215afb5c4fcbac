// Guards what a drawing build reads of the catalogue: the block-field table whole, and the
// continuity plates by a code that stays a value.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DrawingBuild.h"
#include "app/DrawingSources.h"
#include "configuration/AppState.h"
#include "core/Sheet.h"
#include "data/DataSession.h"
#include "data/TDM.h"
#include "drawing/DrawingController.h"
#include "glands/GlandTypes.h"

#include <QSet>

using namespace boxcraft;

namespace {

using DrawingSources = test::RunningConfigurator;

} // namespace

TEST_F(DrawingSources, TheBlockFieldTableAndThePlatesComeFromTheCatalogue)
{
    start();
    const BlockFieldTable table = readBlockFieldTable(dm());
    const BlockField* project =
        table.LocateBlockField(QStringLiteral("STAMP_A4_H"), QStringLiteral("PROJECT_NAME"));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->x, 512);
    EXPECT_EQ(project->y, -299);
    EXPECT_EQ(project->textStyle, QStringLiteral("BOXCRAFT_ISO"));
    EXPECT_EQ(table.LocateBlockField(QStringLiteral("stamp_a4_h"), QStringLiteral("PROJECT_NAME")), nullptr)
        << "names are compared exactly";
    // The main sheet's title block stands below its 550 x 371 drawing area, inside the frame.
    for (const char* field : {"PROJECT_NAME", "DRAWING_NAME_1", "TYPE_TEXT_2", "COMPANY_NAME_1", "SHEET",
                              "SHEETS", "DESIGNED_NAME_1", "APPROVED_NAME_2", "APPROVED_DATE"}) {
        const BlockField* f = table.LocateBlockField(QStringLiteral("Schema_block"), QLatin1String(field));
        ASSERT_NE(f, nullptr) << field;
        EXPECT_LT(f->y, -371) << field;
        EXPECT_GT(f->y, -453) << field;
        EXPECT_GT(f->x, 440) << field;
        EXPECT_LT(f->x, 624) << field;
    }
    for (int line = 1; line <= 20; ++line)
        EXPECT_NE(table.LocateBlockField(QStringLiteral("Specification_block"),
                                         QStringLiteral("LINE_%1_NAME").arg(line)),
                  nullptr)
            << line;

    const OffshorePlateLookup plates = offshorePlateLookup(dm());
    const std::optional<OffshorePlate> plate = plates(QStringLiteral("71080125"));
    ASSERT_TRUE(plate.has_value());
    EXPECT_EQ(plate->aH, 24);
    EXPECT_EQ(plate->aW, 85);
    EXPECT_FALSE(plates(QStringLiteral("71080125' OR '1'='1")).has_value());
    EXPECT_FALSE(plates(QStringLiteral("-123456789")).has_value());
}

// "Create Drawing" composes the loaded configuration's main sheet: its enclosure's views, each
// placed gland, the interior (rails, terminal groups, busbars, control elements) and the lid, the
// title block and the build's own views; every block it names is in its library.
TEST_F(DrawingSources, ABuildComposesTheConfigurationsMainSheet)
{
    start();
    drw::BlockLibraries libraries(QStringLiteral(BOXCRAFT_DRW_LIBS));
    for (const char* example : {"junction-box.cfg", "polyester-box.cfg", "control-station.cfg"}) {
        SCOPED_TRACE(example);
        ASSERT_TRUE(
            root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(example)).loaded());
        const SnapshotPtr configuration = root->snapshot();
        ASSERT_TRUE(configuration->enclosure.present);
        DrawingController& drawing = root->drawing();
        ASSERT_TRUE(drawing.composition);
        drawing.composition(drawing);

        QStringList blocks;
        int glandBodies = 0;
        drawing.store().forEachToSend([&](const TRecDrawObject& o) {
            blocks << o.sTemplate;
            glandBodies += o.nType == 40 && o.nGroupNo == 6 ? 1 : 0;
            QString why;
            if (!o.sTemplate.isEmpty()) {
                EXPECT_TRUE(libraries.find(o.sTemplateFile, o.sTemplate, &why))
                    << o.sTemplateFile.toStdString() << " " << o.sTemplate.toStdString() << ": "
                    << why.toStdString();
            }
        });
        const QString code = EnclosureBlockCode(configuration->enclosure.listedName);
        EXPECT_EQ(blocks.value(0), QStringLiteral("box_") + code + QStringLiteral("_cover"));
        EXPECT_TRUE(blocks.contains(QStringLiteral("box_") + code)) << "the interior view";
        blocks.removeAll(QString());
        EXPECT_EQ(blocks.last(), QStringLiteral("SCHEMA_BLOCK")) << "the title block closes the main sheet";
        int placed = 0;
        for (const TCGland& g : state().gGlands->items)
            placed += g.nRadius > 0 ? 1 : 0;
        EXPECT_EQ(glandBodies, placed) << "every placed gland has its body in the interior";
        // The interior and the lid are drawn (their blocks checked with the others above): a rail
        // for each rail of the layout or row of control elements, each group and bar, and each
        // control element on the lid and, with its contact block, inside.
        int rails = 0, groups = 0, bars = 0, lidParts = 0, innerParts = 0;
        drawing.store().forEachToSend([&](const TRecDrawObject& o) {
            rails += o.nType == 10 ? 1 : 0;
            groups += o.nType == 1 && o.sTemplateFile == QStringLiteral("terminals.dxf") ? 1 : 0;
            bars += o.nType == 601 ? 1 : 0;
            if (o.nType >= 100 && o.nType <= 400 && o.sTemplateFile == QStringLiteral("cc.dxf"))
                ++(o.nGroupNo == 5 ? lidParts : innerParts);
        });
        int usedBars = 0, elements = 0;
        QSet<int> elementRows;
        for (const ConfigurationSnapshot::Busbar& b : configuration->busbars)
            usedBars += b.busId != 0 && b.terminalCount > 0 ? 1 : 0;
        for (const ConfigurationSnapshot::Row& r : configuration->rows)
            if (r.type >= 100 && r.type <= 400) {
                ++elements;
                elementRows.insert(int(r.value1));
            }
        // A control station loaded after a junction box draws none of the box's layout.
        const qsizetype layoutRails = configuration->controlStation ? 0 : configuration->rails.size();
        const qsizetype layoutGroups = configuration->controlStation ? 0 : configuration->groups.size();
        EXPECT_EQ(rails, layoutRails + elementRows.size());
        EXPECT_EQ(groups, layoutGroups);
        EXPECT_EQ(bars, usedBars);
        EXPECT_EQ(lidParts, elements);
        EXPECT_LE(innerParts, elements) << "an element without a contact block has none inside";
        if (QLatin1String(example) == QLatin1String("junction-box.cfg")) {
            EXPECT_EQ(configuration->rails.size(), 2);
            EXPECT_EQ(configuration->groups.size(), 3);
            EXPECT_EQ(usedBars, 2);
        } else if (QLatin1String(example) == QLatin1String("control-station.cfg")) {
            EXPECT_EQ(elements, 12);
            EXPECT_EQ(innerParts, 11) << "all but the panel meter have a contact block";
            EXPECT_EQ(elementRows.size(), 3);
        }
        // The title block's texts stand in its band below the drawing area, inside the frame, and
        // the drawing note above it.
        TRecDrawObject stamp;
        QList<TRecDrawObject> titleTexts;
        drawing.store().forEachToSend([&](const TRecDrawObject& o) {
            if (o.sTemplate == QStringLiteral("SCHEMA_BLOCK"))
                stamp = o;
            else if (o.nType == 400 && o.nGroupNo == 0)
                titleTexts << o;
        });
        const long double s = stamp.nScale;
        QStringList texts;
        for (const TRecDrawObject& t : titleTexts) {
            texts << t.sName;
            EXPECT_GT(t.cPoint.X, stamp.cPoint.X + 440 * s) << t.sName.toStdString();
            EXPECT_LT(t.cPoint.X, stamp.cPoint.X + 624 * s) << t.sName.toStdString();
            EXPECT_LT(t.cPoint.Y, stamp.cPoint.Y - 300 * s) << t.sName.toStdString();
            EXPECT_GT(t.cPoint.Y, stamp.cPoint.Y - 453 * s) << t.sName.toStdString();
        }
        const TitleBlock& title = configuration->titleBlock;
        EXPECT_TRUE(texts.contains(title.projectName[0] + title.projectName[1] + u'.' + title.projectName[2] +
                                   u' ' + title.projectName[3]))
            << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(title.designed[0]));
        ASSERT_TRUE(drawing.views().has_value());
        ASSERT_EQ(drawing.views()->size(), 3);
        EXPECT_EQ(drawing.views()->at(0).name, QStringLiteral("Schema view"));
        EXPECT_LT(drawing.views()->at(0).topLeft.X, drawing.views()->at(0).bottomRight.X);
    }
}

// A drawing of a junction box changed since its terminals were arranged and its enclosure list
// filtered brings both up to date first, as one action settled once.
TEST_F(DrawingSources, ABuildOfAChangedBoxArrangesAndFiltersFirstAsOneAction)
{
    start();
    ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")).loaded());
    state().gArranged = false;
    state().ContentsChanged = true;
    int settled = 0;
    QObject::connect(&root->dm().session(), &DataSession::committedWrites, [&settled] { ++settled; });
    ASSERT_TRUE(root->drawing().beforeBuild);
    root->drawing().beforeBuild();
    EXPECT_TRUE(state().gArranged);
    EXPECT_FALSE(state().ContentsChanged);
    EXPECT_LE(settled, 1);
    EXPECT_TRUE(root->snapshot()->enclosure.present);
}

// What the interior is drawn from comes from the configuration as loaded: the layout's rails and
// groups with their blocks and marks, the busbar slots with their owner and widths, the legend
// numbers, the type of protection and the control elements' blocks from the catalogue.
TEST_F(DrawingSources, TheInteriorIsDrawnFromTheLoadedConfiguration)
{
    start();
    ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")).loaded());
    InteriorSheetInput box = interiorSheetInput(dm(), root->drawingBuildInputs());
    EXPECT_EQ(box.height, 330);
    EXPECT_EQ(box.width, 230);
    EXPECT_EQ(box.secondHolePos, 135);
    EXPECT_TRUE(box.mountingPlate);
    EXPECT_EQ(box.exType, QStringLiteral("Ex e"));
    EXPECT_EQ(box.kindsOfGroups, 1) << "grey and blue AK 2.5 are one kind";
    ASSERT_EQ(box.rails.size(), 2);
    EXPECT_EQ(box.rails[0].number, 1);
    EXPECT_FALSE(box.rails[0].narrowProfile);
    ASSERT_EQ(box.rails[0].groups.size(), 2);
    ASSERT_EQ(box.rails[1].groups.size(), 1);
    const InteriorSheetInput::TerminalGroup& first = box.rails[0].groups[0];
    EXPECT_EQ(first.name, QStringLiteral("AK 2.5 grey"));
    EXPECT_EQ(first.count, 10);
    EXPECT_DOUBLE_EQ(double(first.width), 5.2);
    EXPECT_GT(first.height, 0);
    EXPECT_FALSE(first.templateName.isEmpty());
    EXPECT_TRUE(first.isTerminal);
    EXPECT_EQ(first.section, 2.5);
    EXPECT_GT(first.voltage, 0) << "the catalogue terminal's rated voltage";
    EXPECT_TRUE(first.marking.startsWith(QStringLiteral("1'2'3"))) << first.marking.toStdString();
    EXPECT_EQ(box.LegendOfItem(10, 1), QStringLiteral("8"));
    EXPECT_EQ(box.LegendOfItem(10, 2), QStringLiteral("9"));
    // PE bar of side A and screen bar of side B, both own make.
    EXPECT_EQ(box.busbars[0].itemType, 601);
    EXPECT_EQ(box.busbars[0].terminalCount, 10);
    EXPECT_EQ(box.busbars[0].terminalWidth, 8);
    EXPECT_EQ(box.busbars[0].width, 100);
    EXPECT_EQ(box.busbars[0].ownerId, 10000);
    EXPECT_EQ(box.busbars[3].itemType, 602);
    EXPECT_EQ(box.busbars[3].terminalCount, 6);
    EXPECT_EQ(box.busbars[1].terminalCount, 0);
    EXPECT_EQ(box.LegendOfItem(601, 0), QStringLiteral("10"));
    EXPECT_TRUE(box.controlElements.isEmpty());

    ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/control-station.cfg")).loaded());
    const InteriorSheetInput station = interiorSheetInput(dm(), root->drawingBuildInputs());
    EXPECT_TRUE(station.rails.isEmpty()) << "not the rails of the junction box loaded before";
    ASSERT_EQ(station.controlElements.size(), 12);
    const InteriorSheetInput::ControlElement& lamp = station.controlElements[0];
    EXPECT_EQ(lamp.type, 300);
    EXPECT_EQ(lamp.lidTemplate, QStringLiteral("LAMP_GREEN"));
    EXPECT_EQ(lamp.innerTemplate, QStringLiteral("LED_24"));
    EXPECT_EQ(lamp.legendNo, QStringLiteral("10"));
    EXPECT_EQ(lamp.row, 1);
    EXPECT_EQ(lamp.position, 50);
    EXPECT_EQ(station.LegendOfItem(10, 0), QStringLiteral("2"));
}
