// Guards what a drawing build reads of the catalogue: the block-field table whole, and the
// continuity plates by a code that stays a value.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DrawingBuild.h"
#include "app/DrawingSources.h"
#include "app/LowerSheetsInput.h"
#include "configuration/AppState.h"
#include "core/Sheet.h"
#include "data/DataSession.h"
#include "data/TDM.h"
#include "drawing/DrawingController.h"
#include "drawing/ui/DrawingPage.h"
#include "glands/EnclosureSides.h"
#include "glands/GlandTypes.h"

#include <QSet>
#include <QSqlRecord>

#include <cmath>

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
    for (const char* example :
         {"junction-box.cfg", "polyester-box.cfg", "control-station.cfg", "junction-box-60.cfg"}) {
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
        // The title block closes the main sheet: after it come the further sheets and labels only.
        bool afterStamp = false;
        drawing.store().forEachToSend([&](const TRecDrawObject& o) {
            if (afterStamp) {
                EXPECT_TRUE(o.nGroupNo == 0 || o.nGroupNo == 16) << o.sName.toStdString();
            }
            afterStamp = afterStamp || o.sTemplate == QStringLiteral("SCHEMA_BLOCK");
        });
        EXPECT_TRUE(afterStamp);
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
            else if (o.nType == 400 && o.nGroupNo == 0 && o.strValue1() == QStringLiteral("BOXCRAFT_ISO"))
                titleTexts << o;
        });
        const long double s = stamp.nScale;
        // The main sheet's own texts; the labels' have their style, the further sheets stand right of it.
        titleTexts.removeIf([&](const TRecDrawObject& t) { return t.cPoint.X > stamp.cPoint.X + 632 * s; });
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

// After the main sheet: the bill's specification sheets with the real sheet count in every title
// block, and the plates the certificates ask for, with the family's numbers from the catalogue.
TEST_F(DrawingSources, ABuildAddsTheSpecificationSheetsAndTheLabels)
{
    start();
    struct Case
    {
        const char* example;
        const char* family;
        QStringList labels;
    };
    const Case cases[] = {
        {"junction-box.cfg", "boxes05", {"LABEL_TRTS01_L2", "LABEL_ATEX01", "LABEL_REG_INFO"}},
        {"polyester-box.cfg", "boxes06", {"LABEL_TRTS01_L2", "LABEL_REG_INFO"}},
        {"junction-box-60.cfg", "boxes35", {"LABEL_TRTS01", "LABEL_ATEX01", "LABEL_REG_INFO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(c.example))
                        .loaded());
        const SnapshotPtr configuration = root->snapshot();
        DrawingController& drawing = root->drawing();
        drawing.composition(drawing);
        const BlockFieldTable table = readBlockFieldTable(dm());

        TRecDrawObject stamp;
        QList<TRecDrawObject> sheets, labels, texts;
        drawing.store().forEachToSend([&](const TRecDrawObject& o) {
            if (o.sTemplate == QStringLiteral("SCHEMA_BLOCK"))
                stamp = o;
            else if (o.sTemplate == QStringLiteral("Specification_block"))
                sheets << o;
            else if (o.nType == 310)
                labels << o;
            else if (o.nType == 400)
                texts << o;
        });
        const auto textAt = [&](TPointExtended corner, const char* block, const char* field, long double s) {
            const BlockField* f = table.LocateBlockField(QLatin1String(block), QLatin1String(field));
            QStringList found;
            for (const TRecDrawObject& t : texts)
                if (f && std::abs(double(t.cPoint.X - (corner.X + f->x * s))) < 1.01 * double(s) &&
                    std::abs(double(t.cPoint.Y - (corner.Y + f->y * s))) < 1.01 * double(s))
                    found << t.sName;
            return found;
        };

        // Every bill line on a sheet: 21 lines a sheet, then the bill by groups on its own.
        const int billSheets = int((configuration->bill.size() + 20) / 21);
        ASSERT_GT(sheets.size(), billSheets);
        const long double s = stamp.nScale;
        // The main sheet, the specification sheets and every page below the main sheet (the
        // additional components, the production sheets) are counted.
        const QString total = QString::number(sheets.size() + 1 + drawing.pages().count());
        EXPECT_TRUE(textAt(stamp.cPoint, "Schema_block", "SHEETS", s).contains(total));
        for (int i = 0; i < sheets.size(); ++i) {
            EXPECT_EQ(sheets[i].nScale, s);
            EXPECT_NEAR(double(sheets[i].cPoint.X - stamp.cPoint.X), double((652 + 342 * i) * s), 1e-6);
            EXPECT_EQ(textAt(sheets[i].cPoint, "Specification_block", "SHEET", s),
                      QStringList{QString::number(i + 2)});
            EXPECT_EQ(textAt(sheets[i].cPoint, "Specification_block", "SHEETS", s), QStringList{total});
        }
        // Every text of a sheet stands inside its block; the people's names in its title block's
        // rows of names (below 411.5, the table ends at 360.5).
        const TitleBlock& title = configuration->titleBlock;
        for (const TRecDrawObject& t : texts) {
            const TPointExtended first = sheets.first().cPoint;
            if (t.cPoint.X < first.X)
                continue;
            const long double dx = std::fmod(double(t.cPoint.X - first.X), double(342 * s));
            EXPECT_LT(dx, 322 * s) << t.sName.toStdString();
            EXPECT_LT(t.cPoint.Y, first.Y + 1) << t.sName.toStdString();
            EXPECT_GT(t.cPoint.Y - t.nHeight, first.Y - 445 * s) << t.sName.toStdString();
            for (const QString& name : {title.designed[0], title.designed[1], title.inspector[0]}) {
                if (!name.isEmpty() && t.sName == name) {
                    EXPECT_LT(t.cPoint.Y, first.Y - 411 * s) << t.sName.toStdString();
                    EXPECT_GT(t.cPoint.Y, first.Y - 445 * s) << t.sName.toStdString();
                }
            }
        }
        // Each bill line on its sheet with what the bill's query gives it: the maker's name and the
        // remark of its kind (the DIN rails' length, the mounting texts).
        int remarks = 0;
        for (int i = 0; i < configuration->bill.size(); ++i) {
            const ConfigurationSnapshot::BillLine& b = configuration->bill[i];
            const TPointExtended corner = sheets[i / 21].cPoint;
            const QByteArray field = QStringLiteral("LINE_%1_").arg(i % 21 + 1).toLatin1();
            EXPECT_FALSE(b.owner.isEmpty()) << b.code.toStdString();
            EXPECT_EQ(textAt(corner, "Specification_block", (field + "MANUFACTURER").constData(), s),
                      QStringList{b.owner});
            const QString remark = SpecificationRemark({.type = b.type,
                                                        .value5 = b.value5,
                                                        .width = b.width,
                                                        .mount = b.mount,
                                                        .mountRussian = b.mountRussian,
                                                        .value3 = b.text3});
            EXPECT_EQ(textAt(corner, "Specification_block", (field + "REMARK").constData(), s),
                      QStringList{remark});
            if (b.type == 10) {
                EXPECT_EQ(b.width, configuration->enclosure.dinRailWidth);
                EXPECT_TRUE(remark.endsWith(QLatin1String(" mm"))) << remark.toStdString();
            }
            remarks += remark.trimmed().isEmpty() ? 0 : 1;
        }
        EXPECT_GT(remarks, 0);
        const ConfigurationSnapshot::BillLine& last = configuration->bill.last();
        const int lastLine = int((configuration->bill.size() - 1) % 21);
        const TPointExtended lastSheet = sheets[billSheets - 1].cPoint;
        EXPECT_TRUE(textAt(lastSheet, "Specification_block",
                           qPrintable(QStringLiteral("LINE_%1_NAME").arg(lastLine + 1)), s)
                        .contains(last.nameEnglish));
        EXPECT_TRUE(textAt(lastSheet, "Specification_block",
                           qPrintable(QStringLiteral("LINE_%1_THROUGH_POS").arg(lastLine + 1)), s)
                        .contains(QString::number(configuration->bill.size())));
        ASSERT_TRUE(drawing.views().has_value());
        EXPECT_EQ(drawing.views()->at(1).topLeft, sheets.first().cPoint);

        QStringList names;
        for (const TRecDrawObject& l : labels)
            names << l.sTemplate;
        EXPECT_EQ(names, c.labels);
        // The certificate numbers are the family's, as the catalogue holds them.
        const QList<QSqlRecord> family = dm().records(
            QStringLiteral("SELECT VC_ATEX_CERTIFICATE, VC_IECEX_CERTIFICATE, VC_TRTS_CERTIFICATE FROM "
                           "ENCLOSURE_FAMILIES WHERE VC_LIBRARY = :LIBRARY"),
            {{QStringLiteral("LIBRARY"), QLatin1String(c.family)}});
        ASSERT_EQ(family.size(), 1);
        for (const TRecDrawObject& l : labels) {
            if (l.sTemplate == QStringLiteral("LABEL_REG_INFO"))
                continue;
            const bool atex = l.sTemplate == QStringLiteral("LABEL_ATEX01");
            const char* block = atex ? "LABEL_ATEX01" : "LABEL_TRTS01";
            EXPECT_EQ(textAt(l.cPoint, block, "CERTIFICATE1", s),
                      QStringList{family[0].value(atex ? 0 : 2).toString()});
            EXPECT_EQ(textAt(l.cPoint, block, "CERTIFICATE2", s),
                      atex && configuration->general.iecex ? QStringList{family[0].value(1).toString()}
                                                           : QStringList{});
            EXPECT_EQ(textAt(l.cPoint, block, "BOX_TYPE", s),
                      QStringList{configuration->enclosure.listedName});
            EXPECT_EQ(textAt(l.cPoint, block, "IP", s), QStringList{configuration->general.ipClass.text()});
        }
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

// The sheet of additional components reads the bands along the sides' bottom edges by the
// enclosure's id (A to D in order, as the gland placement reads them), the continuity plate of
// the choice's column from the catalogue, and a hole for every placed gland.
TEST_F(DrawingSources, TheAdditionalSheetReadsTheSidesThePlateAndTheHoles)
{
    start();
    ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/polyester-box.cfg")).loaded());
    const DrawingBuildInputs inputs = root->drawingBuildInputs();
    const AdditionalSheetInput in = additionalSheetInput(dm(), inputs, EnclosureSheet{}, TStampFields{});
    const ConfigurationSnapshot& c = *inputs.configuration;
    const QList<QSqlRecord> rows = dm().records(QStringLiteral("SELECT * FROM KOROBKI WHERE N_ID = :ID"),
                                                {{QStringLiteral("ID"), c.enclosure.id}});
    ASSERT_EQ(rows.size(), 1);
    const EnclosureSides sides = EnclosureSides::fromRecord(rows.first());
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(double(in.chamfer[size_t(side)]), sides.sides[size_t(side)].prituplenie) << side;
    EXPECT_NE(in.continuityPlate, 0);
    EXPECT_FALSE(in.plate.code.isEmpty());
    EXPECT_EQ(in.plate.code, c.enclosure.continuityPlates[size_t(in.plateColumn - 1)]);
    EXPECT_GT(in.plate.aW, 0);
    int placed = 0;
    for (const TCGland& g : state().gGlands->items)
        placed += g.nRadius > 0 ? 1 : 0;
    ASSERT_EQ(in.holes.size(), placed);
    for (const AdditionalSheetInput::Hole& h : in.holes)
        EXPECT_GT(h.diameter, 0);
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

// The production sheets' project name: the first part, a blank, the second, ".", the third and
// the production mark; nothing at all without a project name (the fourth part is not in it).
TEST(ProductionProjectName, IsTheFirstThreePartsWithTheProductionMark)
{
    const struct
    {
        QString parts[4];
        QString expected;
    } cases[] = {
        {{QStringLiteral("UPG-2"), QStringLiteral("JB-101"), QStringLiteral("00"), QStringLiteral("СБ")},
         QStringLiteral("UPG-2 JB-101.00 РЧ")},
        {{QString(), QStringLiteral("JB"), QString(), QString()}, QStringLiteral(" JB. РЧ")},
        {{QString(), QString(), QString(), QStringLiteral("СБ")}, QString()},
    };
    for (const auto& c : cases) {
        TitleBlock t;
        for (int i = 0; i < 4; ++i)
            t.projectName[i] = c.parts[i];
        EXPECT_EQ(productionProjectName(t), c.expected) << c.expected.toStdString();
    }
}
