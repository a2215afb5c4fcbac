// The passport: "Generate passport file" without its dialog and the PDF (the configuration read,
// the bill by groups, the template filled, the file written) on the junction-box example over the
// sample catalogue, and the document of 500 components filled and written.
#include "app/PassportBuild.h"
#include "bench/BenchProgram.h"
#include "documents/PassportFiles.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

// The templates folder comes from a build definition and is handed to passportData on every build.
const QString kTemplates = QStringLiteral(BOXCRAFT_TEMPLATES);

// One static program is shared by both passport benchmarks, so they use the same configurator and
// its folder for the written files.
bench::Program& program()
{
    static bench::Program p(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), 0);
    return p;
}

void BM_PassportOfTheJunctionBox(benchmark::State& st)
{
    bench::Program& p = program();
    // If the example does not load, the benchmark is skipped before any timing starts.
    if (!p.root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")).loaded()) {
        st.SkipWithError("the example did not load");
        return;
    }
    const QString target = p.dir.filePath(QStringLiteral("passport.docx"));
    int components = 0;
    for (auto _ : st) {
        // The export data is rebuilt from the configurator on every iteration, so reading the
        // configuration, grouping the bill, filling the template and writing the file are all
        // timed.
        const TPassportExportData passport = passportData(*p.root, kTemplates);
        PassportFailure failure;
        if (!passport.SavePassport(target, &failure))
            st.SkipWithError(qPrintable(passportFailureText(failure)));
        // Only the last iteration's count is kept and reported as the components counter.
        components = passport.componentsCount();
    }
    st.counters["components"] = components;
}
BENCHMARK(BM_PassportOfTheJunctionBox)->Unit(benchmark::kMillisecond);

void BM_PassportOf500Components(benchmark::State& st)
{
    bench::Program& p = program();
    const QString target = p.dir.filePath(QStringLiteral("passport-500.docx"));
    // The export data is built once from whatever configuration the program holds. Its component
    // count is cleared, and 500 entries are filled in at indexes 1 to 500 with quantities 1 to 7
    // (i % 7 + 1). Only SavePassport is timed.
    TPassportExportData passport = passportData(*p.root, kTemplates);
    passport.SetPassportComponentsCount(0);
    for (int i = 1; i <= 500; ++i)
        passport.SetPassportComponent(
            i, QString::number(i), QStringLiteral("Terminal block AK 2.5 grey, %1").arg(i),
            QStringLiteral("Клемма AK 2,5 серая, %1").arg(i), QString::number(i % 7 + 1),
            QStringLiteral("pcs"), QStringLiteral("шт"));
    for (auto _ : st) {
        PassportFailure failure;
        if (!passport.SavePassport(target, &failure))
            st.SkipWithError(qPrintable(passportFailureText(failure)));
    }
    st.counters["components"] = 500;
}
BENCHMARK(BM_PassportOf500Components)->Unit(benchmark::kMillisecond);

} // namespace
