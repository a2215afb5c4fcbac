// Arranging the largest layout (10 rails × 30 groups, 3,000 terminals): building it from the rows
// and drawing it on the canvas; and one move of a dragged group, redrawn as a frame would be.
#include "common/cad/CadCanvas.h"
#include "interior/TerminalLayout.h"
#include "interior/canvas/LayoutShapes.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

// Builds 10 rails with 30 groups each, so 300 rows of 10 terminals each, 3,000 terminals in all;
// ids run 1 to 300 across the rails, and rowNo repeats the id.
QList<TerminalRow> largestLayout()
{
    QList<TerminalRow> rows;
    int id = 1;
    for (int rail = 1; rail <= 10; ++rail)
        for (int g = 0; g < 30; ++g) {
            TerminalRow r;
            r.id = id;
            r.railNo = rail;
            r.count = 10;
            r.name = QStringLiteral("AK 2.5 grey %1").arg(id);
            r.width = 5.2;
            r.height = 48;
            r.colour = 0x008000 + g;
            // On each rail the groups with g of 6, 13, 20 and 27 get type 1000 and all other
            // groups get type 1.
            r.type = g % 7 == 6 ? 1000 : 1;
            r.rowNo = id;
            r.itemId = 10;
            rows << r;
            ++id;
        }
    return rows;
}

// Deletes every shape before drawing, so each call leaves the same set of shapes and repeated
// iterations don't pile shapes onto the canvas. Only rails that railInUse returns are drawn: first
// the rail shape, then its terminals at x 80 on the rail's centre line.
void drawAll(cad::CadCanvas& canvas, TDinRails& rails)
{
    canvas.DeleteAllShapes();
    layout::CreateNamedLayers(canvas);
    for (int q = 1; q <= TDinRails::kMaxRails; ++q)
        if (TDinRail* rail = rails.railInUse(q)) {
            layout::AddDinRailShape(canvas, QStringLiteral("Din%1").arg(q), q, 50, layout::railCentreY(q),
                                    1600, layout::kCoef);
            layout::DrawTerminalsCad(canvas, *rail, q, 80, layout::railCentreY(q));
        }
    layout::DummyObhod(canvas);
}

// Times a rebuild of the layout and a full redraw together; the same rails object and canvas are
// reused on every iteration.
void BM_ArrangeLargestLayout(benchmark::State& st)
{
    const QList<TerminalRow> rows = largestLayout();
    TDinRails rails;
    cad::CadCanvas canvas;
    canvas.resize(1200, 700);
    for (auto _ : st) {
        BuildLayout(rows, {}, rails);
        drawAll(canvas, rails);
        // Reading the shape count through DoNotOptimize keeps the drawing work from being
        // optimised away.
        benchmark::DoNotOptimize(canvas.GetShapesCount());
    }
}
BENCHMARK(BM_ArrangeLargestLayout)->Unit(benchmark::kMillisecond);

// The layout is built once, outside the loop. Pausing the timer around making and destroying the
// canvas leaves only layer creation and terminal drawing in the measured time; rail shapes are not
// drawn here.
void BM_DrawOnFreshCanvas(benchmark::State& st)
{
    const QList<TerminalRow> rows = largestLayout();
    TDinRails rails;
    BuildLayout(rows, {}, rails);
    for (auto _ : st) {
        st.PauseTiming();
        auto canvas = std::make_unique<cad::CadCanvas>();
        st.ResumeTiming();
        layout::CreateNamedLayers(*canvas);
        for (int q = 1; q <= TDinRails::kMaxRails; ++q)
            if (TDinRail* rail = rails.railInUse(q))
                layout::DrawTerminalsCad(*canvas, *rail, q, 80, layout::railCentreY(q));
        st.PauseTiming();
        canvas.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_DrawOnFreshCanvas)->Unit(benchmark::kMillisecond);

void BM_BuildLayoutOnly(benchmark::State& st)
{
    const QList<TerminalRow> rows = largestLayout();
    TDinRails rails;
    for (auto _ : st)
        BuildLayout(rows, {}, rails);
}
BENCHMARK(BM_BuildLayoutOnly)->Unit(benchmark::kMillisecond);

// Builds and draws the layout once and shows the canvas so its viewport can be grabbed; the
// dragged shape is group 15 on rail 5, looked up by its cShape id.
void BM_DragMoveFrame(benchmark::State& st)
{
    const QList<TerminalRow> rows = largestLayout();
    TDinRails rails;
    BuildLayout(rows, {}, rails);
    cad::CadCanvas canvas;
    canvas.resize(1200, 700);
    drawAll(canvas, rails);
    canvas.show();
    cad::CadShape* group = canvas.GetShapeByID(rails.rail(5)->group(15)->cShape);
    double dx = 0;
    for (auto _ : st) {
        // dx steps 3, 6, … 102 and then goes back to 0, because 102 is the first value above 100.
        dx = dx > 100 ? 0 : dx + 3;
        group->setPos(dx, 0);
        // The frame the move causes: the view painted into a picture.
        benchmark::DoNotOptimize(canvas.viewport()->grab());
    }
}
BENCHMARK(BM_DragMoveFrame)->Unit(benchmark::kMillisecond);

} // namespace
