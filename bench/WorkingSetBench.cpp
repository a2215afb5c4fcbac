// Adding to the working set (with renumbering and the specification refresh), posting a terminal
// through its whole chain, and finding a free id, on working sets of 50, 300 and 1000 rows over the
// large generated catalogue. Every change commits with the catalogue's forced writes.
#include "app/NoOpPorts.h"
#include "bench/BenchCatalogue.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/InteriorController.h"
#include "ports/EnclosurePort.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

struct Catalogue
{
    QTemporaryDir dir;
    AppState state;
    TDM dm;
    NoOpEnclosurePort enclosure;
    InteriorController interior{dm, state, enclosure};
    int glandId = 0;
    int glandType = 0;
    int terminalId = 0;

    Catalogue()
    {
        bench::connectCopy(dm, dir, bench::catalogueSource(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE)));
        glandId = dm.column(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL"))
                      .value(0)
                      .toInt();
        glandType = dm.column(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(glandId))
                        .value(0)
                        .toInt();
        terminalId =
            dm.column(QStringLiteral(
                          "SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1"))
                .value(0)
                .toInt();
        dm.openStartupDataSets();
    }

    // A working set of n rows: glands with accessories, terminals on four rails, options.
    void fill(int n)
    {
        dm.ClearWorkingSet();
        ActionScope action = dm.action();
        const QString insert = QStringLiteral(
            "INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, "
            "N_VALUE_3, N_OWNER_ID, B_VALUE_1, N_VALUE_5) VALUES (:ID, :T, :ITEM, 2, :NAME, :CODE, :RAIL, "
            "10000, 1, :M)");
        for (int i = 1; i <= n; ++i) {
            const bool gland = i % 3 == 0;
            dm.execute(insert, {{QStringLiteral("ID"), i},
                                {QStringLiteral("T"), gland ? glandType : (i % 3 == 1 ? 1 : 900)},
                                {QStringLiteral("ITEM"), gland ? glandId : 1},
                                {QStringLiteral("NAME"), QStringLiteral("item %1").arg(i)},
                                {QStringLiteral("CODE"), QStringLiteral("C%1").arg(i)},
                                {QStringLiteral("RAIL"), i % 4 + 1},
                                {QStringLiteral("M"), gland ? 400 : 0}});
        }
        dm.NumberLegend();
        action.commit();
        dm.reopenWorkingSetTables();
    }

    MemTable* specification() { return dm.specification().MemTableEhSpecification; }
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

void BM_AddOrReplaceItem(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.fill(int(st.range(0)));
    c.dm.RefreshSpecification();
    for (auto _ : st) {
        const int id = c.dm.AddOrReplaceItem({.name = "manual", .code = "OM-1", .type = 700, .value5 = 7001});
        // The specification is read again on its next use: include that use.
        c.specification()->sync();
        benchmark::DoNotOptimize(c.specification()->count());
        st.PauseTiming();
        c.dm.DeleteItems(DeleteBy::Id, id);
        c.specification()->sync();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_AddOrReplaceItem)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The add alone: several adds in one user action share one re-read of the specification.
void BM_AddOrReplaceItemWithoutReading(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.fill(int(st.range(0)));
    for (auto _ : st) {
        const int id = c.dm.AddOrReplaceItem({.name = "manual", .code = "OM-1", .type = 700, .value5 = 7001});
        st.PauseTiming();
        c.dm.DeleteItems(DeleteBy::Id, id);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_AddOrReplaceItemWithoutReading)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GetGLobalId(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.fill(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(c.dm.GetGLobalId());
}
BENCHMARK(BM_GetGLobalId)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_NumberLegend(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.fill(int(st.range(0)));
    for (auto _ : st)
        c.dm.NumberLegend();
}
BENCHMARK(BM_NumberLegend)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RefreshSpecification(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.fill(int(st.range(0)));
    c.dm.RefreshSpecification();
    for (auto _ : st)
        c.specification()->refresh();
}
BENCHMARK(BM_RefreshSpecification)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// A terminal chosen in the grid: the write, the DIN rail rows, markers, numbering and the rail
// reader, in one transaction; then the specification read once.
void BM_PostTerminal(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.fill(int(st.range(0)));
    MemTable* terminals = c.dm.interior().MemTableEhChoosenTerminalsFull;
    for (auto _ : st) {
        QSqlRecord r = terminals->newRecord();
        const int id = c.dm.GetGLobalId();
        r.setValue(wt::N_ID, id);
        r.setValue(wt::N_ITEM_ID, c.terminalId);
        r.setValue(wt::N_COUNT, 4);
        r.setValue(wt::N_VALUE_3, 1);
        r.setValue(wt::VC_NAME, QStringLiteral("terminal"));
        if (!terminals->appendRecord(r))
            st.SkipWithError("the terminal was refused");
        c.specification()->sync();
        st.PauseTiming();
        terminals->removeRecord(terminals->findRow(wt::N_ID, id));
        c.specification()->sync();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_PostTerminal)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
