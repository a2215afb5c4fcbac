// Configuration files: saving and loading a configuration of 500 working rows through the whole
// program (the load with its refresh: layout, enclosure list, type code), reading the file alone,
// and boxcraft-cli from start to exit on the sample configurations. The program runs over a copy
// of the sample catalogue, with forced writes.
#include "bench/BenchProgram.h"
#include "configuration/ConfigurationFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace boxcraft;

namespace {

bench::Program& program()
{
    static bench::Program p(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), 500);
    return p;
}

void BM_SaveConfiguration(benchmark::State& st)
{
    bench::Program& p = program();
    const QString target = p.dir.filePath(QStringLiteral("saved.cfg"));
    for (auto _ : st)
        if (!p.root->files().SaveToXML(target))
            st.SkipWithError("save failed");
    st.counters["rows"] = 500;
}
BENCHMARK(BM_SaveConfiguration)->Unit(benchmark::kMillisecond);

void BM_LoadConfiguration(benchmark::State& st)
{
    bench::Program& p = program();
    for (auto _ : st) {
        const LoadOutcome outcome = p.root->files().LoadFromXML(p.file);
        if (!outcome.loaded())
            st.SkipWithError(qPrintable(outcome.error));
        // Every row of the file is applied: a row left out would make the load a smaller one.
        else if (!outcome.skipped.isEmpty())
            st.SkipWithError(qPrintable(outcome.skipped.first()));
        // The copies read again once control is back in the event loop belong to the load.
        QCoreApplication::processEvents();
    }
    st.counters["rows"] = 500;
}
// The file is read on a worker thread: the CPU time is the whole process's.
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The largest configuration a file may hold: 5,000 rows (3,000 terminal rows, of which the layout
// takes the 300 that ten rails hold, 1,500 glands, 500 loose bridges).
void BM_LoadLargestConfiguration(benchmark::State& st)
{
    static bench::Program p(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), 5000);
    for (auto _ : st) {
        const LoadOutcome outcome = p.root->files().LoadFromXML(p.file);
        if (!outcome.loaded())
            st.SkipWithError(qPrintable(outcome.error));
        QCoreApplication::processEvents();
    }
    st.counters["rows"] = 5000;
}
BENCHMARK(BM_LoadLargestConfiguration)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// The file alone: read, converted and checked, nothing applied.
void BM_ReadConfigurationFile(benchmark::State& st)
{
    bench::Program& p = program();
    for (auto _ : st)
        if (!readConfigurationFile(p.file).ok())
            st.SkipWithError("refused");
}
BENCHMARK(BM_ReadConfigurationFile)->Unit(benchmark::kMillisecond);

// boxcraft-cli code on each sample configuration, from start to exit.
void BM_CliCode(benchmark::State& st, const char* example)
{
    for (auto _ : st) {
        QProcess cli;
        cli.start(QStringLiteral(BOXCRAFT_CLI),
                  {QStringLiteral("code"), QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(example)});
        if (!cli.waitForFinished(30000) || cli.exitCode() != 0)
            st.SkipWithError("boxcraft-cli failed");
    }
}
BENCHMARK_CAPTURE(BM_CliCode, junction_box, "junction-box.cfg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliCode, control_station, "control-station.cfg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliCode, polyester_box, "polyester-box.cfg")->Unit(benchmark::kMillisecond);

} // namespace
