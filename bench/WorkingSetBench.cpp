// Adding to the working set (with renumbering and the specification refresh) and finding a free id,
// on working sets of 50, 300 and 1000 rows over the large generated catalogue.
#include "common/AppState.h"
#include "data/TDM.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

struct Catalogue
{
    QTemporaryDir dir;
    AppState state;
    TDM dm;
    int glandId = 0;
    int glandType = 0;

    Catalogue()
    {
        const QString path = dir.filePath(QStringLiteral("VEXO2.FDB"));
        // BOXCRAFT_BENCH_CATALOGUE names another catalogue to measure against.
        const QString source = qEnvironmentVariableIsSet("BOXCRAFT_BENCH_CATALOGUE")
                                   ? qEnvironmentVariable("BOXCRAFT_BENCH_CATALOGUE")
                                   : QStringLiteral(BOXCRAFT_LARGE_CATALOGUE);
        if (!QFile::copy(source, path))
            qFatal("cannot copy the catalogue %s", qPrintable(source));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ConnectionSettings s;
        s.databasePath = path;
        if (!dm.connectCatalogue(s))
            qFatal("%s", qPrintable(dm.lastError()));
        dm.setAppState(&state);
        QSqlQuery q(dm.database());
        q.exec(QStringLiteral("SELECT FIRST 1 N_ID, N_TYPE FROM VVODI WHERE N_SEAL_ID IS NOT NULL"));
        q.next();
        glandId = q.value(0).toInt();
        glandType = q.value(1).toInt();
    }

    // A working set of n rows: glands with accessories, terminals on four rails, options.
    void fill(int n)
    {
        dm.ClearWorkingSet();
        QSqlDatabase db = dm.database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, "
            "N_VALUE_3, N_OWNER_ID, B_VALUE_1, N_VALUE_5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= n; ++i) {
            const bool gland = i % 3 == 0;
            q.addBindValue(i);
            q.addBindValue(gland ? glandType : (i % 3 == 1 ? 1 : 900));
            q.addBindValue(gland ? glandId : 1);
            q.addBindValue(2);
            q.addBindValue(QStringLiteral("item %1").arg(i));
            q.addBindValue(QStringLiteral("C%1").arg(i));
            q.addBindValue(i % 4 + 1);
            q.addBindValue(10000);
            q.addBindValue(1);
            q.addBindValue(gland ? 400 : 0);
            q.exec();
        }
        db.commit();
        dm.NumberLegend();
    }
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
        benchmark::DoNotOptimize(c.dm.MemTableEhSpecification->count());
        st.PauseTiming();
        c.dm.DeleteItems(id, 0, true);
        c.dm.MemTableEhSpecification->count();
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
        c.dm.DeleteItems(id, 0, true);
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
        c.dm.MemTableEhSpecification->refresh();
}
BENCHMARK(BM_RefreshSpecification)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
