// Control elements on the lid: one drop (row, both shapes, sizes, rail, DIN rail row and the
// specification re-read) on the sample catalogue with a dozen elements on the lid, and opening a
// family of 50 members with their pictures over the large generated catalogue.
#include "app/NoOpPorts.h"
#include "bench/BenchCatalogue.h"
#include "common/cad/CadCanvas.h"
#include "common/cad/CadLibrary.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "interior/ControlElements.h"
#include "interior/DinRails.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LidElementsTool.h"
#include "interior/canvas/TLibShowFrm.h"
#include "ports/EnclosurePort.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

// Both the component library for the panel and the push-button family library are read from this
// directory.
const QString kLibs = QStringLiteral(BOXCRAFT_RESOURCES "/libs");

// Members are built in declaration order, so dm and state exist before elements takes them, and
// the panel is created last in the constructor, after the data sets are open.
struct Lid
{
    QTemporaryDir dir;
    AppState state;
    TDM dm;
    NoOpEnclosurePort enclosure;
    ControlElements elements{dm, state};
    std::unique_ptr<LayoutCanvasPanel> panel;
    cad::CadLibrary family;

    explicit Lid(const QString& source)
    {
        // The catalogue is connected through a copy made in the temporary directory, so the drops
        // and deletions never write to the source file.
        bench::connectCopy(dm, dir, source);
        dm.openStartupDataSets();
        // The DIN rail state and the control-station mode are set before the panel exists, so the
        // panel is built with them in place.
        state.gDinRails = std::make_shared<TDinRails>();
        state.ControlStationMode = true;
        panel = std::make_unique<LayoutCanvasPanel>(dm, state, enclosure);
        panel->resize(1200, 700);
        panel->setComponentsLibrary(kLibs + QStringLiteral("/components.lib"));
        panel->setControlElements(elements);
        panel->drawCanvasPlaces();
        family.LoadFromFile(kLibs + QStringLiteral("/pushbuttons.lib"));
        // Every family name resolves to the one library loaded above, so a drop never reads a
        // library file during timing; the lambda captures this, so it must not outlive the Lid.
        panel->lidTool()->familyLibrary = [this](const QString&) { return &family; };
        // Any question the tool asks during a drop is answered yes, so a drop never waits on a
        // dialog.
        panel->lidTool()->ask = [](const QString&, const QString&) { return true; };
    }
};

void BM_DropOnALidOfADozen(benchmark::State& st)
{
    Lid lid(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE));
    // The drops cycle through the details of family 300001's members in order.
    QList<TNodeDetails> members;
    for (const FamilyMember& m : lid.elements.familyMembers(300001))
        members << m.details;
    LidElementsTool& tool = *lid.panel->lidTool();
    int placed = 0;
    for (auto _ : st) {
        // After twelve drops the lid is emptied outside the timing, so every timed drop lands on a
        // lid holding 0 to 11 elements.
        if (placed == 12) {
            st.PauseTiming();
            tool.deleteAllComponents();
            placed = 0;
            st.ResumeTiming();
        }
        // Three rows of four: placed 5 gives row 2 and column 2, a drop at (200, 270).
        const int row = placed / 4 + 1, column = placed % 4 + 1;
        const auto r = tool.dropElement(members[placed % members.size()], QString(),
                                        QPointF(100.0 * column, 120 + 150.0 * (row - 1)));
        if (r.outcome != ControlElements::DropOutcome::Placed)
            st.SkipWithError("the drop was not placed");
        // The specification as the window shows it after the drop.
        lid.dm.specification().MemTableEhSpecification->sync();
        // The counter advances even when the drop was not placed, so the grid positions stay in
        // step with the iterations.
        ++placed;
    }
}
BENCHMARK(BM_DropOnALidOfADozen)->Unit(benchmark::kMillisecond);

void BM_OpenFamilyOf50WithPictures(benchmark::State& st)
{
    Lid lid(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE));
    // The generated catalogue's first family: 50 push buttons from the shipped library.
    const int familyId =
        lid.dm
            .column(QStringLiteral("SELECT FIRST 1 N_PARENT_ID FROM C_COMPONENTS WHERE "
                                   "N_HAS_CHILD = 0 GROUP BY N_PARENT_ID HAVING COUNT(*) = 50"))
            .value(0)
            .toInt();
    // A query that finds no family reads as 0 here.
    if (familyId == 0)
        st.SkipWithError("no family of 50 members in the catalogue");
    TLibShowFrm viewer(lid.elements);
    viewer.resize(500, 400);
    for (auto _ : st) {
        viewer.LoadLib(kLibs + QStringLiteral("/pushbuttons.lib"), familyId);
        // The viewer must have a list with exactly the 50 members after each load.
        if (!viewer.mListView || viewer.mListView->count() != 50)
            st.SkipWithError("the family did not open whole");
        // The library is closed outside the timing, so each timed iteration is only the load with
        // its pictures.
        st.PauseTiming();
        viewer.CloseLib();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFamilyOf50WithPictures)->Unit(benchmark::kMillisecond);

} // namespace
