// Configuration files: saving and loading a configuration of 500 working rows through the whole
// program (the load with its refresh: layout, enclosure list, type code), reading the file alone,
// and boxcraft-cli from start to exit on the sample configurations. The program runs over a copy
// of the sample catalogue, with forced writes.
#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"
#include "configuration/ConfigurationFile.h"
#include "data/TDM.h"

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

struct PrintedMessages : UserMessages
{
    void warning(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "warning: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    void error(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "error: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// The configurator as the program starts it, with a configuration of `rows` working rows saved to
// a file: terminals filling ten rails, glands on the four sides, loose bridges and busbars.
struct Program
{
    QTemporaryDir dir;
    std::unique_ptr<UserSettingsStore> store;
    PrintedMessages messages;
    std::unique_ptr<Configurator> root;
    QString file;

    explicit Program(int rows)
    {
        const QString path = dir.filePath(QStringLiteral("VEXO2.FDB"));
        if (!QFile::copy(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), path))
            qFatal("cannot copy the sample catalogue");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir().mkpath(dir.filePath(QStringLiteral("Lang")));
        for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
            QFile::copy(QStringLiteral(BOXCRAFT_RESOURCES "/Lang/") + QLatin1String(name),
                        dir.filePath(QStringLiteral("Lang/")) + QLatin1String(name));
        store = std::make_unique<UserSettingsStore>(dir.filePath(QStringLiteral("registry.ini")));
        root = std::make_unique<Configurator>(
            ConfiguratorEnvironment{AppPaths(dir.path()), store.get(), &messages});
        root->FormCreate();
        fill(rows);
        file = dir.filePath(QStringLiteral("configuration.cfg"));
        QString error;
        if (!root->files().SaveToXML(file, &error))
            qFatal("cannot save: %s", qPrintable(error));
    }

    void fill(int rows)
    {
        TDM& dm = root->dm();
        const QVariantList terminals = dm.column(QStringLiteral(
            "SELECT N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1 AND N_WIDTH > 0 "
            "AND N_DIN_TYPE_ID = 1 ORDER BY N_TERMINAL_ID"));
        const QVariantList glands =
            dm.column(QStringLiteral("SELECT N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL ORDER BY N_ID"));
        if (terminals.isEmpty() || glands.isEmpty())
            qFatal("the sample catalogue has no terminals or glands");
        const int glandType =
            dm.column(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(glands.first().toInt()))
                .value(0)
                .toInt();
        const QString insert = QStringLiteral(
            "INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, "
            "V_VALUE_1, "
            "N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID, B_VALUE_1, B_VALUE_3, N_VALUE_5, "
            "N_PARENT_ID, "
            "N_COLOR, N_SORT_LOCAL) VALUES (:ID, :T, :ITEM, :N, :NAME, :CODE, :SIDE, :RAIL, 10, 6.2, 2.5, 1, "
            ":LN, :ET, :M, :PARENT, 128, :SORT)");
        const QStringList sides = {QStringLiteral("Side A"), QStringLiteral("Side B"),
                                   QStringLiteral("Side C"), QStringLiteral("Side D")};
        ActionScope action = dm.action();
        dm.ClearWorkingSet();
        // 300 terminal rows (ten rails of thirty groups, the largest layout), 150 glands, the rest
        // loose bridges of the terminals.
        for (int i = 1; i <= rows; ++i) {
            const bool terminal = i <= rows * 3 / 5;
            const bool gland = !terminal && i <= rows * 9 / 10;
            dm.execute(insert, {{QStringLiteral("ID"), i},
                                {QStringLiteral("T"), terminal ? 1 : (gland ? glandType : 5)},
                                {QStringLiteral("ITEM"), terminal ? terminals[i % terminals.size()]
                                                                  : (gland ? glands[i % glands.size()] : 0)},
                                {QStringLiteral("N"), terminal ? 1 + i % 4 : 1},
                                {QStringLiteral("NAME"), QStringLiteral("item %1").arg(i)},
                                {QStringLiteral("CODE"), QStringLiteral("C%1").arg(i)},
                                {QStringLiteral("SIDE"), gland ? sides[i % 4] : QString()},
                                {QStringLiteral("RAIL"), terminal ? 1 + (i - 1) % 10 : 0},
                                {QStringLiteral("LN"), gland ? i % 2 : 0},
                                {QStringLiteral("ET"), gland ? (i / 2) % 2 : 0},
                                {QStringLiteral("M"), gland ? 400 : (terminal ? 0 : 101)},
                                {QStringLiteral("PARENT"), terminal || gland ? 0 : 1 + i % (rows * 3 / 5)},
                                {QStringLiteral("SORT"), i}});
        }
        dm.NumberLegend();
        if (!action.commit())
            qFatal("cannot fill the working set: %s", qPrintable(dm.lastError()));
        dm.reopenWorkingSetTables();
    }
};

Program& program()
{
    static Program p(500);
    return p;
}

void BM_SaveConfiguration(benchmark::State& st)
{
    Program& p = program();
    const QString target = p.dir.filePath(QStringLiteral("saved.cfg"));
    for (auto _ : st)
        if (!p.root->files().SaveToXML(target))
            st.SkipWithError("save failed");
    st.counters["rows"] = 500;
}
BENCHMARK(BM_SaveConfiguration)->Unit(benchmark::kMillisecond);

void BM_LoadConfiguration(benchmark::State& st)
{
    Program& p = program();
    for (auto _ : st) {
        const LoadOutcome outcome = p.root->files().LoadFromXML(p.file);
        if (!outcome.loaded())
            st.SkipWithError(qPrintable(outcome.error));
        // The copies read again once control is back in the event loop belong to the load.
        QCoreApplication::processEvents();
    }
    st.counters["rows"] = 500;
}
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMillisecond);

// The file alone: read, converted and checked, nothing applied.
void BM_ReadConfigurationFile(benchmark::State& st)
{
    Program& p = program();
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
