// Speed of the draw-object text (to and from), of the delivery of a 3000-object store to drw, of
// the main sheet's composition (the junction-box example, and 3,000 objects of it), of a large
// interior's composition, of the specification sheets of a 1,000-line bill, and of "Create
// Drawing" on the example from the click to the sheet drawn in drw.
#include "app/DrawingBuild.h"
#include "app/DrawingSources.h"
#include "app/LowerSheetsInput.h"
#include "bench/BenchProgram.h"
#include "drawing/AdditionalSheet.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingController.h"
#include "drawing/DrawingPages.h"
#include "drawing/InteriorSheet.h"
#include "drawing/ProductionSheets.h"
#include "drawing/SheetRun.h"
#include "drawing/SpecificationSheets.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

TRecDrawObject sample(int i)
{
    TRecDrawObject r;
    r.nId = i;
    r.nType = i % 3 == 0 ? 400 : i % 3 == 1 ? 1001 : 25;
    r.sTemplate = r.nType == 25 ? QStringLiteral("box_050200080_cover") : QString();
    r.sTemplateFile = r.nType == 25 ? QStringLiteral("boxes35.dxf") : QString();
    r.sName = QStringLiteral("Object %1").arg(i);
    r.strValue1() = QStringLiteral("BOXCRAFT_ISO");
    r.nHeight = 3.5;
    r.nWidth = 120.25;
    r.cPoint = {(i % 60) * 15.0L, -(i / 60) * 12.0L};
    r.nAngle = 0.5;
    r.nScale = 1;
    return r;
}

void BM_DrawObjectToText(benchmark::State& state)
{
    std::vector<TRecDrawObject> objects;
    for (int i = 1; i <= 3000; ++i)
        objects.push_back(sample(i));
    for (auto _ : state)
        for (const TRecDrawObject& r : objects)
            benchmark::DoNotOptimize(DrawObjectToUtf8(r, 0));
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_DrawObjectToText)->Unit(benchmark::kMillisecond);

void BM_TextToDrawObject(benchmark::State& state)
{
    std::vector<QByteArray> texts;
    for (int i = 1; i <= 3000; ++i)
        texts.push_back(DrawObjectToUtf8(sample(i), 0));
    for (auto _ : state)
        for (const QByteArray& t : texts)
            benchmark::DoNotOptimize(TextToDrawObject(QByteArrayView(t)));
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_TextToDrawObject)->Unit(benchmark::kMillisecond);

// From a full store to a drawn sheet: the sweep (batched), the closing sequence and the zoom,
// until drw confirms it has drawn all 3000 (it paints its view before it answers). The program
// is started outside the timing, as a build's start-up is the same for any number of objects.
void BM_DeliverStoreToDrw(benchmark::State& state)
{
    DrawingController controller(QStringLiteral(BOXCRAFT_DRW));
    for (int i = 1; i <= 3000; ++i)
        controller.store().StoreDrawObject(sample(i));
    for (auto _ : state) {
        state.PauseTiming();
        controller.StartDrawingProcess(0, 0);
        state.ResumeTiming();
        controller.SendStoredObjects();
        for (int code : {BuildEnd1Command, BuildEnd2Command, BuildEnd3Command, ZoomExtentsCommand})
            controller.SendDrawingCommand(code);
        if (controller.SendDrawingCommand(ObjectCountQuery) != 3000)
            state.SkipWithError("drw did not draw every object");
    }
    controller.CloseDrawingProcess();
}
BENCHMARK(BM_DeliverStoreToDrw)->Unit(benchmark::kMillisecond)->Iterations(5);

// The configurator as the program starts it over a copy of the sample catalogue, with drw beside
// it, and the junction-box example loaded.
struct JunctionBox
{
    QTemporaryDir dir;
    std::unique_ptr<UserSettingsStore> store;
    bench::PrintedMessages messages;
    std::unique_ptr<Configurator> root;

    JunctionBox()
    {
        const QString catalogue = dir.filePath(QStringLiteral("VEXO2.FDB"));
        if (!QFile::copy(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), catalogue))
            qFatal("cannot copy the catalogue");
        QFile::setPermissions(catalogue, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir().mkpath(dir.filePath(QStringLiteral("Lang")));
        for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
            QFile::copy(QStringLiteral(BOXCRAFT_RESOURCES "/Lang/") + QLatin1String(name),
                        dir.filePath(QStringLiteral("Lang/")) + QLatin1String(name));
        // The drawing program as installed beside the configurator; it finds its block libraries
        // beside its own file.
        QFile::link(QStringLiteral(BOXCRAFT_DRW), dir.filePath(QStringLiteral("drw")));
        store = std::make_unique<UserSettingsStore>(dir.filePath(QStringLiteral("registry.ini")));
        root = std::make_unique<Configurator>(
            ConfiguratorEnvironment{AppPaths(dir.path()), store.get(), &messages});
        root->FormCreate();
        const LoadOutcome loaded =
            root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg"));
        if (!loaded.loaded())
            qFatal("cannot load the junction box: %s", qPrintable(loaded.error));
        QCoreApplication::processEvents();
    }
};

JunctionBox& junctionBox()
{
    static JunctionBox box;
    return box;
}

// "Create Drawing"'s composition of the example: what it reads of the configuration and the
// catalogue, the store emptied and filled with the main sheet, the views.
void BM_ComposeJunctionBox(benchmark::State& state)
{
    DrawingController& drawing = junctionBox().root->drawing();
    for (auto _ : state)
        drawing.composition(drawing);
    state.counters["objects"] = drawing.store().countToSend();
}
BENCHMARK(BM_ComposeJunctionBox)->Unit(benchmark::kMillisecond);

// 3,000 objects composed into one store: the example's main sheet (enclosure views, the glands
// with their callouts, bodies, accessories and chains, the title block) composed again and again,
// each with the ids going on, until the next one would not fit. The inputs are read once.
void BM_Compose3000Objects(benchmark::State& state)
{
    JunctionBox& box = junctionBox();
    const EnclosureSheetInput in = enclosureSheetInput(box.root->dm(), box.root->drawingBuildInputs());
    DrawObjectStore store;
    auto composeSheet = [&](int firstId) {
        QList<DrawingView> views;
        CreateChildViews(views);
        EnclosureSheet sheet = composeEnclosureViews(store, in, firstId);
        addMainTitleBlock(store, in, sheet, &views);
        return sheet.lastId;
    };
    composeSheet(0);
    const int perSheet = store.countToSend();
    if (perSheet == 0) {
        state.SkipWithError("the example's sheet is empty");
        return;
    }
    const int sheets = DrawObjectStore::kSlots / perSheet;
    for (auto _ : state) {
        store.ClearDrawObjectStore();
        int id = 0;
        for (int i = 0; i < sheets; ++i)
            id = composeSheet(id);
    }
    state.counters["objects"] = store.countToSend();
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_Compose3000Objects)->Unit(benchmark::kMillisecond);

// The sheet of additional components of the example (its mounting plate and the drilling views
// of its four sides), from its input read once: the views laid out at the scale that fits, the
// holes dimensioned and called out, the title block.
void BM_ComposeAdditionalSheet(benchmark::State& state)
{
    JunctionBox& box = junctionBox();
    DrawingController& drawing = box.root->drawing();
    drawing.composition(drawing);
    const DrawingBuildInputs inputs = box.root->drawingBuildInputs();
    const EnclosureSheetInput in = enclosureSheetInput(box.root->dm(), inputs);
    DrawObjectStore store;
    EnclosureSheet sheet = composeEnclosureViews(store, in);
    addMainTitleBlock(store, in, sheet, nullptr);
    const AdditionalSheetInput additional =
        additionalSheetInput(box.root->dm(), inputs, sheet, TStampFields{});
    int objects = 0;
    for (auto _ : state) {
        TarDrwPages pages;
        SheetRun run = sheetRunAfter(sheet);
        int id = sheet.lastId;
        composeAdditionalSheet(pages, additional, run, nullptr, id);
        objects = pages.count() ? pages.at(0).arDrwObjects.count() : 0;
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_ComposeAdditionalSheet)->Unit(benchmark::kMicrosecond);

// The whole composition of the example with the project manager program and "Production
// projections": every sheet, the additional components and the seven production sheets included.
void BM_ComposeJunctionBoxWithProductionSheets(benchmark::State& state)
{
    JunctionBox& box = junctionBox();
    DrawingController& drawing = box.root->drawing();
    const bool present = box.root->state().PmProgramPresent;
    box.root->state().PmProgramPresent = true;
    box.root->state().ProductionProjections = true;
    for (auto _ : state)
        drawing.composition(drawing);
    int objects = drawing.store().countToSend();
    for (int i = 0; i < drawing.pages().count(); ++i)
        objects += drawing.pages().at(i).arDrwObjects.count();
    state.counters["objects"] = objects;
    state.counters["pages"] = drawing.pages().count();
    box.root->state().ProductionProjections = false;
    box.root->state().PmProgramPresent = present;
}
BENCHMARK(BM_ComposeJunctionBoxWithProductionSheets)->Unit(benchmark::kMillisecond);

// A configuration whose bill has some thousand lines: terminal, gland and bridge rows with the
// glands' accessory lines, on the sample catalogue.
bench::Program& thousandLines()
{
    static bench::Program p(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), 800);
    return p;
}

// The specification sheets of that bill alone, from what a build has read (the bill, the bill by
// groups, the block-field table): the sheets of the bill and of its groups, their totals.
void BM_ComposeSpecificationSheets(benchmark::State& state)
{
    bench::Program& p = thousandLines();
    const SnapshotPtr configuration = p.root->snapshot();
    const SpecificationSheetsInput in = specificationSheetsInput(p.root->dm(), *configuration);
    const BlockFieldTable table = readBlockFieldTable(p.root->dm());
    DrawObjectStore store(DrawingController::kStoreCapacity);
    SpecificationSheets sheets;
    for (auto _ : state) {
        store.ClearDrawObjectStore();
        SheetRun run;
        run.scale = 2;
        int id = 100;
        sheets = composeSpecificationSheets(store, table, in, run, id);
        addSpecificationSheetTotals(store, table, sheets, run, id);
    }
    state.counters["lines"] = double(in.lines.size());
    state.counters["sheets"] = double(sheets.blocks.size());
    state.counters["objects"] = store.countToSend();
    if (store.refusedCount() > 0)
        state.SkipWithError("the store refused objects");
}
BENCHMARK(BM_ComposeSpecificationSheets)->Unit(benchmark::kMillisecond);

// What the whole composition reads of the catalogue for those sheets: the bill by groups.
void BM_ReadSpecificationByGroups(benchmark::State& state)
{
    bench::Program& p = thousandLines();
    qsizetype lines = 0;
    for (auto _ : state)
        lines = readSpecificationByGroups(p.root->dm()).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ReadSpecificationByGroups)->Unit(benchmark::kMillisecond);

// "Create Drawing"'s whole composition of that configuration: what it reads of the configuration
// and the catalogue (the bill by groups, the block fields), the main sheet, the specification
// sheets, the labels and the texts.
void BM_ComposeDrawingThousandLines(benchmark::State& state)
{
    DrawingController& drawing = thousandLines().root->drawing();
    for (auto _ : state)
        drawing.composition(drawing);
    state.counters["objects"] = drawing.store().countToSend();
}
BENCHMARK(BM_ComposeDrawingThousandLines)->Unit(benchmark::kMillisecond);
// The interior of a large configuration composed: 4 rails of 30 terminal groups each, of two
// kinds (so every group has its marker), the 8 busbar slots with 20 terminals each, and 12 control
// elements in 3 rows, each with its contact block and its lid part.
void BM_ComposeLargeInterior(benchmark::State& state)
{
    InteriorSheetInput in;
    in.height = 600;
    in.width = 800;
    in.secondHolePos = 270;
    in.mountingPlate = true;
    in.exType = QStringLiteral("Ex e");
    in.kindsOfGroups = 2;
    for (int r = 1; r <= 4; ++r) {
        InteriorSheetInput::Rail rail{r, false, {}};
        for (int g = 1; g <= 30; ++g)
            rail.groups << InteriorSheetInput::TerminalGroup{.templateName = QStringLiteral("AK25"),
                                                             .name = QStringLiteral("AK 2.5 grey"),
                                                             .count = 2,
                                                             .width = 5.2,
                                                             .height = 45,
                                                             .marking = QStringLiteral("1'2"),
                                                             .terminalId = 10,
                                                             .section = g % 2 ? 2.5 : 4,
                                                             .voltage = 800};
        in.rails << rail;
    }
    for (int k = 1; k <= 8; ++k)
        in.busbars[size_t(k - 1)] = {
            .itemType = 600 + k, .terminalCount = 20, .terminalWidth = 8, .width = 180, .ownerId = 10000};
    for (int e = 0; e < 12; ++e)
        in.controlElements << InteriorSheetInput::ControlElement{.type = 100,
                                                                 .name = QStringLiteral("Push button"),
                                                                 .lidTemplate = QStringLiteral("PB"),
                                                                 .innerTemplate = QStringLiteral("CB"),
                                                                 .legendNo = QString::number(e + 3),
                                                                 .row = e / 4 + 1,
                                                                 .position = 100.0 + 150 * (e % 4)};
    for (int i = 0; i < 200; ++i)
        in.legend << InteriorSheetInput::LegendEntry{i % 2 ? 10 : 1, double(i % 5), QString::number(i)};
    QList<BlockField> fields;
    for (int line = 1; line <= 3; ++line)
        fields << BlockField{.block = QStringLiteral("TERMINAL_GROUP_MARKING"),
                             .field = QStringLiteral("TEXT_LINE%1").arg(line),
                             .x = 1,
                             .y = -2.6 - 3 * (line - 1),
                             .fontHeight = 1.8,
                             .align = 1,
                             .wrapWidth = 17,
                             .textStyle = QStringLiteral("BOXCRAFT_LABEL")};
    const BlockFieldTable table(fields);
    DrawObjectStore store;
    for (auto _ : state) {
        store.ClearDrawObjectStore();
        EnclosureSheet sheet;
        sheet.drawnWidth = 800;
        sheet.drawnHeight = 600;
        sheet.noteScale = 3;
        sheet.interior = {1200, 0};
        composeInterior(store, in, sheet, table);
    }
    state.counters["objects"] = store.countToSend();
}
BENCHMARK(BM_ComposeLargeInterior)->Unit(benchmark::kMillisecond);

// What a build sends: the store's objects and every page's (an object with an id below 1 stays).
int sentObjects(DrawingController& drawing)
{
    int sent = drawing.store().countToSend();
    for (int i = 0; i < drawing.pages().count(); ++i) {
        const TarDrwObjects& objects = drawing.pages().at(i).arDrwObjects;
        for (int j = 0; j < objects.count(); ++j)
            sent += objects.at(j).AData.nId >= 1 ? 1 : 0;
    }
    return sent;
}

// "Create Drawing" on the example, from the click until drw has drawn the sheets: the running drw
// closed, a fresh one started, the composition, the sweep, the pages, the closing commands, and
// drw's answer to the count, which it gives once it has painted what it was sent. With the
// argument 1, with the project manager program and "Production projections": the production
// sheets too.
void BM_CreateDrawingJunctionBox(benchmark::State& state)
{
    JunctionBox& box = junctionBox();
    DrawingController& drawing = box.root->drawing();
    const bool present = box.root->state().PmProgramPresent;
    box.root->state().PmProgramPresent = state.range(0) == 1 || present;
    box.root->state().ProductionProjections = state.range(0) == 1;
    int drawn = 0;
    for (auto _ : state) {
        drawing.CreateDrawing();
        drawn = drawing.SendDrawingCommand(ObjectCountQuery);
        if (drawn != sentObjects(drawing))
            state.SkipWithError("drw did not draw every object");
    }
    drawing.CloseDrawingProcess();
    box.root->state().ProductionProjections = false;
    box.root->state().PmProgramPresent = present;
    state.counters["objects"] = drawn;
    state.counters["pages"] = drawing.pages().count();
}
BENCHMARK(BM_CreateDrawingJunctionBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
