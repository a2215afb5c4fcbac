// One user change through the whole program, with everything it settles (the bill read again, the
// snapshot and the type code) and every copy it leaves to be read again: a gland's quantity and a
// terminal's count changed, on working sets of 300 and 1000 rows over the large generated
// catalogue, with forced writes. And the snapshot alone, built anew after a change.
#include "bench/BenchProgram.h"
#include "data/MemTable.h"
#include "enclosure/EnclosureController.h"
#include "glands/GlandChoice.h"
#include "glands/GlandsController.h"
#include "interior/TerminalChoice.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace boxcraft;

namespace {

bench::Program& program(int rows)
{
    static std::map<int, std::unique_ptr<bench::Program>> programs;
    auto& p = programs[rows];
    if (!p) {
        p = std::make_unique<bench::Program>(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE), rows);
        // The pages' copies open, as in the window.
        p->root->dm().openStartupDataSets();
        p->root->dm().glands().MemTableEhChoosenGlands->open();
        p->root->dm().specification().MemTableEhSpecification->open();
        QCoreApplication::processEvents();
    }
    return *p;
}

void BM_GlandQuantityChanged(benchmark::State& st)
{
    bench::Program& p = program(int(st.range(0)));
    GlandChoice& glands = p.root->glands().choice();
    int count = 2;
    for (auto _ : st) {
        count = count == 2 ? 3 : 2;
        if (glands.setCount(0, count) != GlandEdit::Written)
            st.SkipWithError("the gland was not written");
        // What the change left to be read again is read before the next event.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_GlandQuantityChanged)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TerminalCountChanged(benchmark::State& st)
{
    bench::Program& p = program(int(st.range(0)));
    MemTable* templates = p.root->dm().interior().ZTableDinRailsTemplates;
    if (!templates->isOpen())
        templates->open();
    templates->setCurrentRow(0);
    MemTable* shown = p.root->dm().interior().MemTableEhChoosenTerminals;
    if (!shown->isOpen())
        shown->open();
    int count = 2;
    for (auto _ : st) {
        count = count == 2 ? 3 : 2;
        if (p.root->terminalChoice().setTerminalCount(0, count) != ChoiceResult::Written)
            st.SkipWithError("the terminal was not written");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TerminalCountChanged)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The snapshot after a change: the working set's part read again.
void BM_SnapshotAfterAChange(benchmark::State& st)
{
    bench::Program& p = program(int(st.range(0)));
    for (auto _ : st) {
        p.root->settle();
        benchmark::DoNotOptimize(p.root->snapshot());
    }
}
BENCHMARK(BM_SnapshotAfterAChange)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the type code reads of it after a change.
void BM_SnapshotWithoutBillAfterAChange(benchmark::State& st)
{
    bench::Program& p = program(int(st.range(0)));
    for (auto _ : st) {
        p.root->settle();
        benchmark::DoNotOptimize(p.root->snapshot(SnapshotSource::Contents::WithoutBill));
    }
}
BENCHMARK(BM_SnapshotWithoutBillAfterAChange)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BM_ReadOnly(benchmark::State& st, const char* sql)
{
    bench::Program& p = program(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(p.root->dm().records(QString::fromLatin1(sql)));
}
BENCHMARK_CAPTURE(BM_ReadOnly, rows, "SELECT * FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID")
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOnly, rowsIds,
                  "SELECT N_ID, N_TYPE, N_COUNT, VC_NAME FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID")
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOnly, terminals, "SELECT * FROM V_CHOOSEN_TERMINALS")
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOnly, totals,
                  "SELECT SUM(N_COUNT) AS N_SUM, VEXO_CODE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE >=100 AND "
                  "N_TYPE <=400 GROUP BY VEXO_CODE")
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
} // namespace
