// The main of every benchmark program: Qt's application object, then Google Benchmark. Programs
// that measure widgets are built with BOXCRAFT_BENCH_WIDGETS and run off screen unless told
// otherwise.
#include <benchmark/benchmark.h>

#ifdef BOXCRAFT_BENCH_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char** argv)
{
#ifdef BOXCRAFT_BENCH_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
