// Guards what a drawing build reads of the catalogue: the block-field table whole, and the
// continuity plates by a code that stays a value.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DrawingSources.h"
#include "configuration/AppState.h"
#include "core/Sheet.h"
#include "data/DataSession.h"
#include "data/TDM.h"
#include "drawing/DrawingController.h"
#include "drawing/ui/DrawingPage.h"
#include "glands/GlandTypes.h"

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
// placed gland, the title block and the build's own views; every block it names is in its library.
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

// The sheets below the main one, for each example drawn with the project manager program and
// "Production projections": the additional components exactly when the example has a mounting or
// continuity plate (view 2 over it and its page choice offered then only), the production sheets;
// every block any page sends is in its library.
TEST_F(DrawingSources, TheSheetsBelowTheMainOneSendOnlyBlocksTheLibrariesHold)
{
    start();
    drw::BlockLibraries libraries(QStringLiteral(BOXCRAFT_DRW_LIBS));
    DrawingController& drawing = root->drawing();
    DrawingPage page(drawing);
    int additionalSheets = 0;
    for (const char* example : {"junction-box.cfg", "polyester-box.cfg", "control-station.cfg"}) {
        SCOPED_TRACE(example);
        ASSERT_TRUE(
            root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(example)).loaded());
        state().PmProgramPresent = true;
        state().ProductionProjections = true;
        drawing.composition(drawing);

        const SnapshotPtr c = root->snapshot();
        const bool plates = c->options.mountingPlate || c->options.continuityPlate != 0;
        additionalSheets += plates ? 1 : 0;
        EXPECT_EQ(drawing.additionalComponentsPage(), plates);
        EXPECT_EQ(page.ActionDrwPCAdditionaPage->isEnabled(), plates);
        int additional = -1, production = 0, holes = 0;
        for (int i = 0; i < drawing.pages().count(); ++i) {
            const TDrwPageRec& p = drawing.pages().at(i);
            if (p.sName == QStringLiteral("Additional components"))
                additional = i;
            production += p.nNumber >= 1000 ? 1 : 0;
            for (int j = 0; j < p.arDrwObjects.count(); ++j) {
                const TRecDrawObject& o = p.arDrwObjects.at(j).AData;
                holes += o.nType == 40 && o.nGroupNo >= 7 && o.nGroupNo <= 10 && i == additional ? 1 : 0;
                if (o.sTemplate.isEmpty() || o.nType == 300 || o.nType == 400)
                    continue;
                QString why;
                const QString file =
                    o.sTemplateFile.isEmpty() ? BlockLibraryForType(o.nType) : o.sTemplateFile;
                EXPECT_TRUE(libraries.find(file, o.sTemplate, &why))
                    << p.sName.toStdString() << ": " << why.toStdString();
            }
        }
        const DrawingView& view = drawing.views()->at(2);
        if (plates) {
            ASSERT_GE(additional, 0);
            EXPECT_EQ(view.bottomRight, drawing.pages().at(additional).nBottomRight);
            int placed = 0;
            for (const TCGland& g : state().gGlands->items)
                placed += g.nRadius > 0 ? 1 : 0;
            EXPECT_EQ(holes, placed) << "every placed gland has its hole";
        } else {
            EXPECT_EQ(additional, -1);
            EXPECT_EQ(view.topLeft, (TPointExtended{}));
            EXPECT_EQ(view.bottomRight, (TPointExtended{}));
        }
        EXPECT_GE(production, 4) << "the cover, the box, the bill and at least one side";

        // Without the program, or with the choice off, none.
        for (const auto& [present, checked] : {std::pair{false, true}, {true, false}}) {
            state().PmProgramPresent = present;
            state().ProductionProjections = checked;
            drawing.composition(drawing);
            for (int i = 0; i < drawing.pages().count(); ++i)
                EXPECT_LT(drawing.pages().at(i).nNumber, 1000) << drawing.pages().at(i).sName.toStdString();
        }
    }
    EXPECT_EQ(additionalSheets, 2)
        << "the junction box's mounting plate, the polyester box's continuity plate";
}
