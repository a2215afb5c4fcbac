// The enclosure filter's gland check over the large generated catalogue: the chosen glands are
// read once, then 5,000 candidate enclosures (the catalogue's, taken in turn) are checked, with
// 10 to 100 glands on one side and 100 over the four sides. Also the reading itself and the
// placement of the selected enclosure's four sides.
#include "app/NoOpPorts.h"
#include "bench/BenchCatalogue.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandsController.h"
#include "ports/DrawingPort.h"
#include "ports/PlatesPort.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

constexpr int kChecks = 5000;

struct Catalogue
{
    QTemporaryDir dir;
    AppState state;
    TDM dm;
    NoOpDrawingPort drawing;
    NoOpPlatesPort plates;
    GlandsController glands{dm, state, drawing, plates};
    QVector<EnclosureSides> enclosures;

    Catalogue()
    {
        bench::connectCopy(dm, dir, bench::catalogueSource(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE)));
        dm.openStartupDataSets();
        dm.glands().MemTableEhChoosenGlands->open();
        const QList<QSqlRecord> rows = dm.records(QStringLiteral("SELECT * FROM V_KOROBKI ORDER BY N_ID"));
        if (rows.isEmpty())
            qFatal("the catalogue has no enclosures");
        const EnclosureSidesReader reader(rows.first());
        for (const QSqlRecord& r : rows)
            enclosures << reader.read(r);
    }

    // `perSide` pieces on each of the first `sides` sides, in rows of four pieces of one thread
    // size (M16, M20, M25, M32 in turn), and an earth bolt on side A when asked.
    void chooseGlands(int perSide, int sideCount, bool earthBolt = false)
    {
        dm.ClearWorkingSet();
        GlandChoice& choice = glands.choice();
        choice.openGlandCatalogue();
        MemTable* catalogue = dm.glands().MemTableEhRefGlands;
        MemTable* chosen = dm.glands().MemTableEhChoosenGlands;
        const QString threads[] = {QStringLiteral("M16x1.5"), QStringLiteral("M20x1.5"),
                                   QStringLiteral("M25x1.5"), QStringLiteral("M32x1.5")};
        int next = 0;
        for (int s = 0; s < sideCount; ++s)
            for (int left = perSide; left > 0; left -= 4) {
                const QString thread = threads[next++ % 4];
                int row = -1;
                for (int r = 0; r < catalogue->count() && row < 0; ++r)
                    if (catalogue->value(r, QStringLiteral("N_TYPE")).toInt() == 30 &&
                        catalogue->value(r, QStringLiteral("RAZMER")).toString() == thread)
                        row = r;
                if (row < 0)
                    qFatal("no %s gland", qPrintable(thread));
                choice.writeGland(-1, glandFromCatalogue(catalogue->record(row)));
                const int at = chosen->currentRow();
                choice.setSide(at, sides::kAll[std::size_t(s)]);
                choice.setCount(at, std::min(4, left));
            }
        if (earthBolt) {
            int row = -1;
            for (int r = 0; r < catalogue->count() && row < 0; ++r)
                if (catalogue->value(r, QStringLiteral("N_TYPE")).toInt() == kEarthBoltType)
                    row = r;
            if (row < 0)
                qFatal("no earth bolt");
            choice.writeGland(-1, glandFromCatalogue(catalogue->record(row)));
        }
    }
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

// Args: pieces per side, number of sides, an earth bolt on side A (1) or none (0).
void BM_GlandsFitEnclosure5000(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.chooseGlands(int(st.range(0)), int(st.range(1)), st.range(2) != 0);
    c.glands.beginFitCheck();
    int fitting = 0;
    for (auto _ : st) {
        fitting = 0;
        for (int i = 0; i < kChecks; ++i)
            fitting += c.glands.glandsFitEnclosure(c.enclosures[i % c.enclosures.size()]) ? 1 : 0;
        benchmark::DoNotOptimize(fitting);
    }
    st.counters["pieces"] = double(st.range(0) * st.range(1) + st.range(2));
    st.counters["enclosures fitting"] = fitting;
    st.counters["per enclosure"] = benchmark::Counter(
        double(kChecks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GlandsFitEnclosure5000)
    ->Args({10, 1, 0})
    ->Args({20, 1, 0})
    ->Args({40, 1, 0})
    ->Args({100, 1, 0})
    ->Args({25, 4, 0})
    ->Args({40, 1, 1})
    ->Unit(benchmark::kMillisecond);

// Reading the chosen glands and the DIN rail figures before a run of checks.
void BM_BeginFitCheck(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.chooseGlands(25, 4);
    for (auto _ : st)
        c.glands.beginFitCheck();
}
BENCHMARK(BM_BeginFitCheck)->Unit(benchmark::kMillisecond);

// The selected enclosure's four sides placed, into the global array and the previews.
void BM_SetDefaultSidesSchemas(benchmark::State& st)
{
    Catalogue& c = catalogue();
    c.chooseGlands(25, 4);
    MemTable* list = c.dm.enclosure().ZQueryEnclosures;
    list->setSelectSql(QStringLiteral(
        "SELECT FIRST 1 K.*, K.N_ID AS N_ENCLOSURE_ID FROM V_KOROBKI K ORDER BY K.WIDTH * K.HEIGHT DESC"));
    list->open();
    list->setCurrentRow(0);
    c.state.selectedEnclosureId = list->value(0, QStringLiteral("N_ENCLOSURE_ID")).toInt();
    c.state.ContentsChanged = false;
    for (auto _ : st)
        benchmark::DoNotOptimize(c.glands.SetDefaultSidesSchemas());
}
BENCHMARK(BM_SetDefaultSidesSchemas)->Unit(benchmark::kMillisecond);

} // namespace
