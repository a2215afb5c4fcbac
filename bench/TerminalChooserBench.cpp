// Opening the terminal chooser over the large generated catalogue (5,000 terminals): the first
// opening reads the catalogue; every later one builds the tree for the current rail's DIN rail
// type (or the whole catalogue) and shows it, until the drop-down is on screen.
#include "app/NoOpPorts.h"
#include "bench/BenchCatalogue.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "interior/TerminalChoice.h"
#include "interior/ui/CatalogueTreeModel.h"
#include "interior/ui/TfrmTerminalChoose.h"
#include "ports/EnclosurePort.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

struct Catalogue
{
    QTemporaryDir dir;
    AppState state;
    TDM dm;
    NoOpEnclosurePort enclosure;
    TerminalChoice choice{dm, state, enclosure};
    QWidget host;

    Catalogue()
    {
        bench::connectCopy(dm, dir, bench::catalogueSource(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE)));
        dm.openStartupDataSets();
        host.setGeometry(100, 100, 300, 24);
        host.show();
    }
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

// The chooser from a closed catalogue to the drop-down on screen, then cancelled.
void openAndCancel(TfrmTerminalChoose& chooser, QWidget& host)
{
    QTimer::singleShot(0, &chooser, [&chooser] { chooser.cancelAction()->trigger(); });
    chooser.Execute(&host, {}, nullptr);
}

void BM_OpenTerminalChooserFirstTime(benchmark::State& st)
{
    Catalogue& c = catalogue();
    MemTable* terminals = c.dm.interior().MemTableEhRefTerminals;
    for (auto _ : st) {
        st.PauseTiming();
        terminals->close();
        TfrmTerminalChoose chooser(c.choice, terminals, c.state, nullptr);
        st.ResumeTiming();
        openAndCancel(chooser, c.host);
        benchmark::DoNotOptimize(chooser.model()->shownCount());
    }
    st.counters["terminals"] = terminals->count();
}
BENCHMARK(BM_OpenTerminalChooserFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// Rail templates 1..4 carry DIN rails of type 1; arg 0 is a template without a DIN rail type.
void BM_OpenTerminalChooser(benchmark::State& st)
{
    Catalogue& c = catalogue();
    MemTable* templates = c.dm.interior().ZTableDinRailsTemplates;
    MemTable* terminals = c.dm.interior().MemTableEhRefTerminals;
    const int dinType = int(st.range(0));
    TfrmTerminalChoose chooser(c.choice, terminals, c.state, nullptr);
    openAndCancel(chooser, c.host);
    for (auto _ : st) {
        // The filter is the template's: with type 0 the whole catalogue.
        if (dinType == 0)
            templates->setCurrentRow(-1);
        else
            templates->setCurrentRow(0);
        openAndCancel(chooser, c.host);
        benchmark::DoNotOptimize(chooser.model()->shownCount());
    }
    st.counters["rows shown"] = chooser.model()->shownCount();
}
BENCHMARK(BM_OpenTerminalChooser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
