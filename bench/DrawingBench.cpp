// Speed of the draw-object text (to and from) and of the delivery of a 3000-object store to drw.
#include "drawing/DrawingController.h"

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
