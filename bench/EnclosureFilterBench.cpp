// The enclosure list end to end (statement, fetch, the gland check of every listed enclosure,
// preselection, the rows that follow the enclosure, the type code) with 20 terminal rows on two
// rails and 40 glands over the four sides, on the sample catalogue and on the large generated one.
#include "app/NoOpPorts.h"
#include "bench/BenchCatalogue.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "glands/GlandsController.h"
#include "interior/DinRails.h"
#include "ports/DrawingPort.h"
#include "ports/InteriorPort.h"
#include "ports/PlatesPort.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace boxcraft;

namespace {

// A configuration over a copy of a catalogue with a fixed working set; glands is built before
// enclosure because the enclosure controller takes it by reference.
struct Configuration
{
    QTemporaryDir dir;
    AppState state;
    TDM dm;
    NoOpDrawingPort drawing;
    NoOpPlatesPort plates;
    NoOpInteriorPort interior;
    std::unique_ptr<GlandsController> glands;
    std::unique_ptr<EnclosureController> enclosure;

    explicit Configuration(const QString& source)
    {
        bench::connectCopy(dm, dir, source);
        dm.openStartupDataSets();
        state.gDinRails = std::make_shared<TDinRails>();
        glands = std::make_unique<GlandsController>(dm, state, drawing, plates);
        enclosure = std::make_unique<EnclosureController>(state, dm, *glands, plates);
        // The interior port is attached before fill() runs, so it is in place when the working set
        // is filled.
        enclosure->setInterior(interior);
        fill();
    }

    // 20 terminal rows on two rails and 40 glands of mixed sizes, ten on each side.
    void fill()
    {
        // The working set is emptied first, so each fill starts from no chosen items.
        dm.ClearWorkingSet();
        const QVariantList terminals = dm.column(QStringLiteral(
            "SELECT FIRST 20 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1 AND N_WIDTH > 0 "
            "AND N_DIN_TYPE_ID = 1 ORDER BY N_TERMINAL_ID"));
        const QList<QSqlRecord> glandRows = dm.records(
            QStringLiteral("SELECT FIRST 8 N_ID, N_TYPE, OUTER_DIAMETR, RAZMER, VEXO_CODE FROM VVODI "
                           "WHERE N_TYPE > 0 AND OUTER_DIAMETR > 0 ORDER BY N_THREAD_DIAMETER"));
        // Either list being empty would make the modulo reuse below divide by zero, so the run
        // stops here.
        if (terminals.isEmpty() || glandRows.isEmpty())
            qFatal("the catalogue has no terminals or glands to fill with");
        // All the inserts go into one action, which is committed only after the legend is
        // numbered.
        ActionScope action = dm.action();
        // The one statement serves terminals and glands alike, with N_WIDTH fixed at 6 for every
        // row.
        const QString insert = QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, "
                                              "N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_1, "
                                              "VC_VALUE_2, V_VALUE_1, N_VALUE_2, N_VALUE_3, N_VALUE_5, "
                                              "N_WIDTH) VALUES (:ID, :T, :ITEM, :N, :NAME, "
                                              ":CODE, :D, :ENTRY, :SIDE, :KIND, :RAIL, :M, 6)");
        int id = 1;
        // Terminal rows get type 1, count 3 and kind 1; rows 0 to 9 go on rail 1 and rows 10 to 19
        // on rail 2, with ids reused when fewer than 20 were found.
        for (int i = 0; i < 20; ++i)
            dm.execute(insert, {{QStringLiteral("ID"), id++},
                                {QStringLiteral("T"), 1},
                                {QStringLiteral("ITEM"), terminals.value(i % terminals.size())},
                                {QStringLiteral("N"), 3},
                                {QStringLiteral("NAME"), QStringLiteral("terminal %1").arg(i)},
                                {QStringLiteral("CODE"), QString()},
                                {QStringLiteral("D"), 0},
                                {QStringLiteral("ENTRY"), QString()},
                                {QStringLiteral("SIDE"), QString()},
                                {QStringLiteral("KIND"), 1},
                                {QStringLiteral("RAIL"), i < 10 ? 1 : 2},
                                {QStringLiteral("M"), 0}});
        // Side names are taken in turn by i % 4, giving ten glands per side.
        const char* sides[4] = {"Side A", "Side B", "Side C", "Side D"};
        for (int i = 0; i < 40; ++i) {
            // Glands reuse the up to eight catalogue rows in turn: gland 13 takes glandRows[5]
            // when eight were found, and lands on Side B.
            const QSqlRecord& g = glandRows[i % glandRows.size()];
            dm.execute(insert, {{QStringLiteral("ID"), id++},
                                {QStringLiteral("T"), g.value(QStringLiteral("N_TYPE"))},
                                {QStringLiteral("ITEM"), g.value(QStringLiteral("N_ID"))},
                                {QStringLiteral("N"), 1},
                                {QStringLiteral("NAME"), QStringLiteral("gland %1").arg(i)},
                                {QStringLiteral("CODE"), g.value(QStringLiteral("VEXO_CODE"))},
                                {QStringLiteral("D"), g.value(QStringLiteral("OUTER_DIAMETR"))},
                                {QStringLiteral("ENTRY"), g.value(QStringLiteral("RAZMER"))},
                                {QStringLiteral("SIDE"), QLatin1String(sides[i % 4])},
                                {QStringLiteral("KIND"), 0},
                                {QStringLiteral("RAIL"), 0},
                                {QStringLiteral("M"), 400}});
        }
        // The legend is numbered inside the action, before the commit.
        dm.NumberLegend();
        action.commit();
        // The working-set tables are reopened after the commit, so they hold the rows just
        // inserted.
        dm.reopenWorkingSetTables();
        state.EnclosureShown = true;
    }
};

// Each benchmark argument builds a fresh configuration, so one run's filtering does not carry over
// into the next.
void filter(benchmark::State& run, const QString& catalogue)
{
    static std::unique_ptr<Configuration> c;
    c = std::make_unique<Configuration>(catalogue);
    // The argument selects the material item before any filtering is timed.
    c->state.general.material.select(int(run.range(0)));
    for (auto _ : run) {
        // Each iteration is the whole enclosure list; a false result marks the run as failed.
        if (!c->enclosure->FilterForKorobka())
            run.SkipWithError("the enclosure list failed");
    }
    // The counter is the size of the list left by the last iteration.
    run.counters["listed"] = c->enclosure->enclosureList()->count();
    // The configuration is destroyed here, with its temporary directory, before the next run
    // builds its own.
    c.reset();
}

void BM_FilterSample(benchmark::State& run)
{
    // Runs over the sample catalogue.
    filter(run, QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE));
}
void BM_FilterLarge(benchmark::State& run)
{
    // Runs over the large generated catalogue.
    filter(run, QStringLiteral(BOXCRAFT_LARGE_CATALOGUE));
}

// Material item: 0 stainless without flange, 3 polyester, 4 aluminium.
BENCHMARK(BM_FilterSample)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
// Both catalogues run with the same two material items, 0 and 4.
BENCHMARK(BM_FilterLarge)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
