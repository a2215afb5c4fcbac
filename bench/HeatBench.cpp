// The heat check over the large generated catalogue: 300 terminal rows with their currents, the
// configuration's own enclosure and the list column for 5,000 enclosures. Also a change of one
// current as the Heat page makes it (the snapshot copied with the new value, then the whole
// check), the same through the program's controller on a working set of 300 rows, and the
// catalogue's figures read once.
#include "bench/BenchCatalogue.h"
#include "bench/BenchProgram.h"
#include "configuration/ConfigurationSnapshot.h"
#include "data/TDM.h"
#include "thermal/HeatCatalogue.h"
#include "thermal/HeatCheck.h"
#include "thermal/ThermalController.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace boxcraft;

namespace {

constexpr int kTerminalRows = 300;

struct Fixture
{
    QTemporaryDir dir;
    TDM dm;
    HeatCatalogue catalogue;
    ConfigurationSnapshot snapshot;
    QList<heat::ListedEnclosure> listed;

    Fixture()
    {
        bench::connectCopy(dm, dir, bench::catalogueSource(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE)));
        catalogue = readHeatCatalogue(dm);
        if (catalogue.enclosures.size() < 5000)
            qFatal("the catalogue has %d enclosures, not 5000", int(catalogue.enclosures.size()));
        for (const HeatCatalogue::Enclosure& e : std::as_const(catalogue.enclosures))
            listed << heat::ListedEnclosure{e.nameInt, e.nameInt, true};
        snapshot.general.tempUp.selectText(QStringLiteral("40"));
        snapshot.enclosure.present = true;
        snapshot.enclosure.nameInt = catalogue.enclosures.first().nameInt;
        QList<int> terminals = catalogue.terminals.keys();
        std::sort(terminals.begin(), terminals.end());
        for (int i = 0; i < kTerminalRows; ++i) {
            ConfigurationSnapshot::Row t;
            t.id = i + 1;
            t.type = 1;
            t.itemId = terminals[i % terminals.size()];
            t.count = 1 + i % 4;
            t.value2 = 1;
            t.name = QStringLiteral("T%1").arg(t.itemId);
            snapshot.terminals << t;
            snapshot.rows << t;
            HeatEntry& e = snapshot.heat.entry(HeatEntry::Kind::Terminal, t.id, t.itemId);
            e.current = 2 + i % 10;
            if (i % 3 == 0)
                e.length = 300;
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_HeatCheck300TerminalsOver5000Enclosures(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        heat::Result r = heat::check(f.snapshot, f.catalogue, f.listed);
        benchmark::DoNotOptimize(r.listed.data());
    }
}
BENCHMARK(BM_HeatCheck300TerminalsOver5000Enclosures)->Unit(benchmark::kMillisecond);

void BM_HeatCurrentChanged(benchmark::State& state)
{
    Fixture& f = fixture();
    double current = 1;
    for (auto _ : state) {
        ConfigurationSnapshot s = f.snapshot;
        s.heat.entry(HeatEntry::Kind::Terminal, 1, s.terminals.first().itemId).current = current;
        current = current > 20 ? 1 : current + 0.5;
        heat::Result r = heat::check(s, f.catalogue, f.listed);
        benchmark::DoNotOptimize(r.listed.data());
    }
}
BENCHMARK(BM_HeatCurrentChanged)->Unit(benchmark::kMillisecond);

// Through the program: the user's new current for a terminal group, then the result the page and
// the list's column ask for (the snapshot from the read model, the check over the listed
// enclosures).
void BM_HeatCurrentChangedInProgram(benchmark::State& state)
{
    static bench::Program program(bench::catalogueSource(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE)), 300);
    ThermalController& thermal = program.root->thermal();
    const heat::Result first = thermal.result();
    HeatEntry entry;
    for (const heat::Circuit& c : first.circuits)
        if (c.entry.kind == HeatEntry::Kind::Terminal) {
            entry = c.entry;
            break;
        }
    entry.section.reset();
    entry.length.reset();
    state.counters["circuits"] = double(first.circuits.size());
    state.counters["listed"] = double(first.listed.size());
    double current = 1;
    for (auto _ : state) {
        entry.current = current;
        current = current > 20 ? 1 : current + 0.5;
        thermal.setEntry(entry);
        benchmark::DoNotOptimize(thermal.result().totalLoss());
    }
}
BENCHMARK(BM_HeatCurrentChangedInProgram)->Unit(benchmark::kMillisecond);

void BM_HeatCatalogueRead(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        HeatCatalogue c = readHeatCatalogue(f.dm);
        benchmark::DoNotOptimize(c.enclosures.data());
    }
}
BENCHMARK(BM_HeatCatalogueRead)->Unit(benchmark::kMillisecond);

} // namespace
