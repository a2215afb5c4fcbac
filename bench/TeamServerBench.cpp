// A design office on one catalogue server: a number of engineers, each a boxcraft of its own (a
// process of this program, the configurator without its window), work at once for a given time on
// the large generated catalogue, on a local Firebird server (loopback). Each one in a loop loads the
// junction-box example, changes a terminal's count and a gland's quantity, filters the enclosure
// list, builds the type code, looks at its working set and saves. Half-way the server is stopped
// and started again under them.
//
// Reported: the times of a change (p50, p95, max), of a load, a filter and a type code; and the
// checks, which fail the run: no error while connected, no row of another engineer in a working set,
// each engineer told of the loss once and connected again, and each engineer's last saved
// configuration equal to the same work done alone.
//
// Needs the server of scripts/firebird-server (root: it is restarted mid-run):
//   sudo scripts/firebird-server start
//   export BOXCRAFT_SERVER_PASSWORD_FILE=/tmp/boxcraft-firebird/sysdba.password
//   export BOXCRAFT_SERVER_DATABASES=/tmp/boxcraft-firebird/databases
//   build/bench/bench_team_server
// Set BOXCRAFT_TEAM_ENGINEERS, BOXCRAFT_TEAM_SECONDS and BOXCRAFT_TEAM_THINK_MS to change the
// defaults (20 engineers, 60 s, 300 ms between two actions of one engineer).
#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/LoginPrompt.h"
#include "app/ServerReconnection.h"
#include "app/UserMessages.h"
#include "common/IniFile.h"
#include "common/UserSettingsStore.h"
#include "configuration/ConfigurationFile.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "glands/GlandChoice.h"
#include "glands/GlandsController.h"
#include "interior/TerminalChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using namespace boxcraft;

namespace {

// Reads an integer environment variable and falls back when it is unset, not a number, zero or
// negative; for example, BOXCRAFT_TEAM_ENGINEERS=0 gives 20.
int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Returns an empty string when the variable is unset or the file can't be opened; trimming removes
// a trailing newline from the password. BM_TeamOnOneServer treats an empty result as a sign that
// the server is not set up.
QString readPassword()
{
    QFile file(qEnvironmentVariable("BOXCRAFT_SERVER_PASSWORD_FILE"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// ---- One engineer ---------------------------------------------------------------------------

struct KeptMessages : UserMessages
{
    // These lists keep the texts instead of showing them; writeReport counts the loss and
    // reconnection notices among them by matching text fragments.
    QStringList warnings, errors, informed;
    void warning(const QString& text, const QString&) override { warnings << text; }
    void error(const QString& text, const QString&) override { errors << text; }
    void information(const QString& text, const QString&) override { informed << text; }
};

// Answers the login once; asked again (the password was refused), it gives up.
struct PasswordFromFile : LoginPrompt
{
    // std::exchange returns the old value and sets it to true, so the first request gets an answer
    // and every later request gets a default LoginAnswer.
    bool asked = false;
    LoginAnswer askLogin(const LoginRequest& request) override
    {
        if (std::exchange(asked, true))
            return {};
        return {LoginAnswer::Choice::Connect, request.user, readPassword(), false};
    }
};

// The plan reaches the child process as command-line arguments in the order startEngineer writes
// them, and main rebuilds it in that same field order.
struct EngineerPlan
{
    int index = 0;
    QString database;      // on the server
    QString configuration; // loaded at each round
    QString result;        // saved at each round
    QString report;        // what the engineer measured, as JSON
    int seconds = 0;       // 0: one round only
    int thinkMs = 0;
};

class Engineer
{
public:
    // Each engineer gets its own temporary folder holding copies of both language files, an
    // options file that points at the server on localhost with the plan's database and user
    // SYSDBA, and a registry file. All of these are written before the Configurator is built on
    // those paths.
    explicit Engineer(const EngineerPlan& plan) : m_plan(plan)
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("Lang")));
        for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
            QFile::copy(QStringLiteral(BOXCRAFT_RESOURCES "/Lang/") + QLatin1String(name),
                        m_dir.filePath(QStringLiteral("Lang/")) + QLatin1String(name));
        IniFile options(AppPaths(m_dir.path()).options());
        const QString section = QStringLiteral("Database");
        options.writeString(section, QStringLiteral("Server"), QStringLiteral("localhost"));
        options.writeString(section, QStringLiteral("Path"), plan.database);
        options.writeString(section, QStringLiteral("User"), QStringLiteral("SYSDBA"));
        m_store = std::make_unique<UserSettingsStore>(m_dir.filePath(QStringLiteral("registry.ini")));
        m_store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
        m_store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
        m_root = std::make_unique<Configurator>(ConfiguratorEnvironment{
            AppPaths(m_dir.path()), m_store.get(), &m_messages, {}, &m_login, nullptr});
        m_root->FormCreate();
        m_root->reconnection().setRetryInterval(250);
        // Each dropped connection is counted, so step can tell a failure during an outage from a
        // real error.
        QObject::connect(&m_root->dm(), &TDM::connectionDropped, [this] { ++m_losses; });
    }

    // Returns 2 when the catalogue is unavailable at start and 0 after the report is written; this
    // is the child process's exit code.
    int run()
    {
        if (m_root->state().DatabaseUnavailable) {
            std::fprintf(stderr, "engineer %d: no catalogue: %s\n", m_plan.index,
                         qPrintable(m_messages.errors.join(u'\n')));
            return 2;
        }
        QElapsedTimer clock;
        clock.start();
        // The deadline in milliseconds; with seconds 0 it is 0, so only the first whole round
        // counts.
        const qint64 end = qint64(m_plan.seconds) * 1000;
        bool lastRoundWhole = false;
        // The last round is always a whole one: it is what the saved result is compared by.
        while (m_rounds == 0 || clock.elapsed() < end || !lastRoundWhole) {
            lastRoundWhole = round();
            // In one-round mode a broken round is retried until a round completes whole.
            if (m_plan.seconds == 0 && lastRoundWhole)
                break;
            // A hard stop 120 s after the deadline; the report then shows lastRoundWhole as false.
            if (clock.elapsed() > end + 120000)
                break; // never reconnected: the report says so
        }
        writeReport(lastRoundWhole);
        return 0;
    }

private:
    // One round of work; false when the connection went during it.
    bool round()
    {
        // Remembering the loss count at the start of the round lets step see whether a drop
        // happened during this round.
        ++m_rounds;
        m_lossesBefore = m_losses;
        if (!waitWhileAway())
            return false;
        QElapsedTimer t;
        t.start();
        if (!step(m_root->files().LoadFromXML(m_plan.configuration).loaded(), "load"))
            return false;
        m_loads << t.elapsed();
        think();

        // The template table is opened if needed and row 0 selected, and the chosen terminals are
        // synced, before the count of terminal row 0 is set; engineer 4, for example, sets 2 + 4 %
        // 3 = 3. The processEvents call puts the work the change triggers inside the timed span.
        MemTable* templates = m_root->dm().interior().ZTableDinRailsTemplates;
        if (!templates->isOpen())
            templates->open();
        templates->setCurrentRow(0);
        m_root->dm().interior().MemTableEhChoosenTerminals->sync();
        t.restart();
        const ChoiceResult terminal = m_root->terminalChoice().setTerminalCount(0, 2 + m_plan.index % 3);
        QCoreApplication::processEvents();
        if (!step(terminal == ChoiceResult::Written, "terminal count"))
            return false;
        m_changes << t.elapsed();
        think();

        m_root->dm().glands().MemTableEhChoosenGlands->sync();
        t.restart();
        // The gland quantity 100 + index is unique per engineer (engineer 7 sets 107), and the
        // working-set check below depends on that.
        const GlandEdit gland = m_root->glands().choice().setCount(0, 100 + m_plan.index);
        QCoreApplication::processEvents();
        if (!step(gland == GlandEdit::Written, "gland quantity"))
            return false;
        m_changes << t.elapsed();
        think();

        t.restart();
        const bool filtered = m_root->enclosure().FilterForKorobka();
        if (!step(filtered, "enclosure list"))
            return false;
        m_filters << t.elapsed();
        think();

        t.restart();
        m_root->enclosure().settleTypeCode();
        if (!step(!m_root->enclosure().typeCode().isEmpty(), "type code"))
            return false;
        m_codes << t.elapsed();

        // Only this engineer's rows: no quantity of another engineer's kind, and as many rows as
        // the program itself holds.
        bool ok = false;
        // A row with N_COUNT of at least 100 but not equal to this engineer's value can only be
        // another engineer's gland quantity. The total row count must also match the snapshot. A
        // mismatch in either increments m_foreignRows but does not end the round.
        const QVariantList foreign = m_root->dm().column(
            QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_COUNT >= 100 AND N_COUNT <> :ME"),
            {{QStringLiteral("ME"), 100 + m_plan.index}}, &ok);
        if (!step(ok, "working set check"))
            return false;
        const QVariantList mine =
            m_root->dm().column(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS"), {}, &ok);
        if (!step(ok, "working set check"))
            return false;
        if (foreign.value(0).toInt() != 0 || mine.value(0).toInt() != int(m_root->snapshot()->rows.size()))
            ++m_foreignRows;

        QString error;
        // Each whole round overwrites the result file, so the last whole round's save is the one
        // compared with the solo run.
        if (!step(m_root->files().SaveToXML(m_plan.result, &error), "save"))
            return false;
        think();
        return true;
    }

    // A failed step while the connection is gone belongs to the outage; any other is an error.
    bool step(bool ok, const char* what)
    {
        if (qEnvironmentVariableIsSet("BOXCRAFT_TEAM_TRACE"))
            std::fprintf(stderr, "engineer %d: %s %s\n", m_plan.index, what, ok ? "ok" : "failed");
        if (ok)
            return true;
        // The loss may already be mended: the events run after each action reconnect at once.
        if (m_root->dm().connectionLost() || m_root->reconnection().waiting() || m_losses != m_lossesBefore) {
            ++m_refusedWhileAway;
            return false;
        }
        ++m_errors;
        m_errorTexts << QString::fromLatin1(what) + QStringLiteral(": ") + m_messages.errors.join(u'|');
        return false;
    }

    // Pumps events in 50 ms slices with 20 ms sleeps for at most 120 s while a reconnection is
    // pending; returns false if it is still pending afterwards.
    bool waitWhileAway()
    {
        QElapsedTimer waited;
        waited.start();
        while (m_root->reconnection().waiting() && waited.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        return !m_root->reconnection().waiting();
    }

    // An engineer reads and thinks between two actions; the program meanwhile runs its events.
    void think()
    {
        // bounded(n) yields 0 to n−1, so the pause lies between thinkMs/2 and thinkMs/2 + thinkMs;
        // with 300 that is 150 to 450 ms.
        const int ms = m_plan.thinkMs / 2 + int(QRandomGenerator::global()->bounded(m_plan.thinkMs + 1));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Sleeps up to 20 ms, but never past the end of the pause and never less than 1 ms.
            QThread::msleep(std::min<qint64>(20, std::max<qint64>(1, ms - t.elapsed())));
        }
    }

    // Writes the timings and counters as compact JSON to the plan's report path, which
    // BM_TeamOnOneServer reads back. otherMessages counts all errors and warnings minus the loss
    // notices, so reconnection warnings remain in it.
    void writeReport(bool lastRoundWhole)
    {
        const auto list = [](const QList<qint64>& values) {
            QJsonArray a;
            for (qint64 v : values)
                a.append(double(v));
            return a;
        };
        int lost = 0, restored = 0;
        for (const QString& w : std::as_const(m_messages.warnings)) {
            if (w.contains(QStringLiteral("was lost")))
                ++lost;
            if (w.contains(QStringLiteral("has been made again")))
                ++restored;
        }
        for (const QString& i : std::as_const(m_messages.informed))
            if (i.contains(QStringLiteral("answers again")))
                ++restored;
        QJsonObject o{{QStringLiteral("changes"), list(m_changes)},
                      {QStringLiteral("loads"), list(m_loads)},
                      {QStringLiteral("filters"), list(m_filters)},
                      {QStringLiteral("codes"), list(m_codes)},
                      {QStringLiteral("rounds"), m_rounds},
                      {QStringLiteral("errors"), m_errors},
                      {QStringLiteral("errorTexts"), QJsonArray::fromStringList(m_errorTexts)},
                      {QStringLiteral("refusedWhileAway"), m_refusedWhileAway},
                      {QStringLiteral("foreignRows"), m_foreignRows},
                      {QStringLiteral("lossNotices"), lost},
                      {QStringLiteral("restoredNotices"), restored},
                      {QStringLiteral("otherMessages"),
                       int(m_messages.errors.size() + m_messages.warnings.size() - lost)},
                      {QStringLiteral("lastRoundWhole"), lastRoundWhole},
                      {QStringLiteral("messages"),
                       QJsonArray::fromStringList(m_messages.warnings + m_messages.errors)}};
        QFile file(m_plan.report);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }

    // Members are destroyed in reverse order, so m_root goes before the login, messages, store and
    // folder it was given.
    EngineerPlan m_plan;
    QTemporaryDir m_dir;
    std::unique_ptr<UserSettingsStore> m_store;
    KeptMessages m_messages;
    PasswordFromFile m_login;
    std::unique_ptr<Configurator> m_root;
    QList<qint64> m_changes, m_loads, m_filters, m_codes;
    int m_losses = 0, m_lossesBefore = 0;
    int m_rounds = 0, m_errors = 0, m_refusedWhileAway = 0, m_foreignRows = 0;
    QStringList m_errorTexts;
};

// ---- The office -----------------------------------------------------------------------------

double percentile(QList<double> values, double p)
{
    // Nearest-rank lookup on a sorted copy: the index is round(p·(n−1)), clamped to the last
    // element. With 20 values and p = 0.95, 0.95·19 + 0.5 = 18.55 gives index 18; p = 1.0 gives
    // the maximum; an empty list gives 0.
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min(values.size() - 1, qsizetype(p * double(values.size() - 1) + 0.5));
    return values[at];
}

QList<double> numbers(const QJsonArray& a)
{
    QList<double> out;
    for (const QJsonValue& v : a)
        out << v.toDouble();
    return out;
}

// The saved configurations agree: every setting, and the same rows with the same values, but for
// the ids of the rows a load numbers anew (which also put the rows in another order).
QString difference(const QString& solo, const QString& together)
{
    // An empty return means the two files agree. Otherwise the first difference found is returned:
    // an unreadable file, a different title, a different row count, or the first pair of rows that
    // differ.
    const ConfigurationRead a = readConfigurationFile(solo);
    const ConfigurationRead b = readConfigurationFile(together);
    if (!a.ok() || !b.ok())
        return QStringLiteral("unreadable result");
    if (a.data.title != b.data.title)
        return QStringLiteral("settings differ");
    // Each row becomes its sorted key=value pairs without N_ID, joined by semicolons, and the list
    // of rows is sorted too; a row {N_ID 5, A 1, B 2} becomes "A=1;B=2", so neither ids nor order
    // matter.
    const auto rows = [](const ConfigurationData& data) {
        QStringList out;
        for (const ConfigurationRow& row : data.rows) {
            QStringList values;
            for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
                if (it.key() != wt::N_ID)
                    values << it.key() + u'=' + it.value().toString();
            values.sort();
            out << values.join(u';');
        }
        out.sort();
        return out;
    };
    const QStringList x = rows(a.data), y = rows(b.data);
    if (x.size() != y.size())
        return QStringLiteral("%1 rows alone, %2 together").arg(x.size()).arg(y.size());
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            return QStringLiteral("alone %1, together %2").arg(x[i], y[i]);
    return {};
}

// Starts this same executable in engineer mode with seven plan values after the flag; forwarded
// channels let the child's stderr appear here. The caller owns and must delete the returned
// process.
QProcess* startEngineer(const EngineerPlan& plan)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--engineer"), QString::number(plan.index), plan.database, plan.configuration,
              plan.result, plan.report, QString::number(plan.seconds), QString::number(plan.thinkMs)});
    return p;
}

void BM_TeamOnOneServer(benchmark::State& st)
{
    const QString databases = qEnvironmentVariable("BOXCRAFT_SERVER_DATABASES");
    // Without a password or a databases folder, the benchmark is skipped before anything is
    // copied.
    if (readPassword().isEmpty() || databases.isEmpty()) {
        st.SkipWithError("start the server (sudo scripts/firebird-server start) and set "
                         "BOXCRAFT_SERVER_PASSWORD_FILE and BOXCRAFT_SERVER_DATABASES");
        return;
    }
    const int engineers = setting("BOXCRAFT_TEAM_ENGINEERS", 20);
    const int seconds = setting("BOXCRAFT_TEAM_SECONDS", 60);
    const int thinkMs = setting("BOXCRAFT_TEAM_THINK_MS", 300);
    QTemporaryDir work;
    // A fresh database name per run; it is copied from the large catalogue and given read and
    // write rights for owner, group and others.
    const QString database = databases + QStringLiteral("/team-") +
                             QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    QFile::remove(database);
    if (!QFile::copy(QStringLiteral(BOXCRAFT_LARGE_CATALOGUE), database)) {
        st.SkipWithError("cannot copy the large catalogue to the server's folder");
        return;
    }
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                        QFileDevice::ReadOther | QFileDevice::WriteOther);
    const auto plan = [&](int i, const QString& kind, int secs) {
        return EngineerPlan{i,
                            database,
                            QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg"),
                            work.filePath(QStringLiteral("%1-%2.cfg").arg(kind).arg(i)),
                            work.filePath(QStringLiteral("%1-%2.json").arg(kind).arg(i)),
                            secs,
                            thinkMs};
    };

    // The solo runs go one after another with seconds 0, each waited on for up to 120 s; their
    // results are the reference for the comparison.
    for (auto _ : st) {
        // The same work done alone, one engineer at a time: one round each.
        for (int i = 0; i < engineers; ++i) {
            std::unique_ptr<QProcess> p(startEngineer(plan(i, QStringLiteral("alone"), 0)));
            p->waitForFinished(120000);
        }
        // Everyone at once; the server stopped and started half-way.
        QList<QProcess*> running;
        for (int i = 0; i < engineers; ++i)
            running << startEngineer(plan(i, QStringLiteral("together"), seconds));
        // Sleeps half the run time and then restarts the server through the script;
        // QProcess::execute returns the script's exit code, and only 0 counts as a restart.
        QThread::sleep(static_cast<unsigned long>(seconds / 2));
        QElapsedTimer restart;
        restart.start();
        const int restarted = QProcess::execute(
            QStringLiteral(BOXCRAFT_SOURCE_DIR "/scripts/firebird-server"), {QStringLiteral("restart")});
        const double restartMs = double(restart.elapsed());
        for (QProcess* p : std::as_const(running)) {
            // Each engineer gets up to seconds + 240 s to finish, which covers its own 120 s grace
            // period after the deadline.
            p->waitForFinished((seconds + 240) * 1000);
            delete p;
        }

        QList<double> changes, loads, filters, codes;
        int errors = 0, foreign = 0, wrongNotices = 0, unequal = 0, rounds = 0, refused = 0,
            otherMessages = 0;
        for (int i = 0; i < engineers; ++i) {
            // The report path is rebuilt from the same plan; a missing report counts as an error.
            QFile file(plan(i, QStringLiteral("together"), 0).report);
            if (!file.open(QIODevice::ReadOnly)) {
                ++errors;
                std::fprintf(stderr, "engineer %d wrote no report\n", i);
                continue;
            }
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            changes << numbers(o.value(QStringLiteral("changes")).toArray());
            loads << numbers(o.value(QStringLiteral("loads")).toArray());
            filters << numbers(o.value(QStringLiteral("filters")).toArray());
            codes << numbers(o.value(QStringLiteral("codes")).toArray());
            rounds += o.value(QStringLiteral("rounds")).toInt();
            refused += o.value(QStringLiteral("refusedWhileAway")).toInt();
            errors += o.value(QStringLiteral("errors")).toInt();
            otherMessages += o.value(QStringLiteral("otherMessages")).toInt();
            if (qEnvironmentVariableIsSet("BOXCRAFT_TEAM_TRACE"))
                for (const QJsonValue& text : o.value(QStringLiteral("messages")).toArray())
                    std::fprintf(stderr, "engineer %d was told: %s\n", i, qPrintable(text.toString()));
            for (const QJsonValue& text : o.value(QStringLiteral("errorTexts")).toArray())
                std::fprintf(stderr, "engineer %d: %s\n", i, qPrintable(text.toString()));
            foreign += o.value(QStringLiteral("foreignRows")).toInt();
            // After a successful restart, each engineer must report exactly one loss notice and
            // one reconnection notice; with no restart, none of either. In both cases the last
            // round must be whole.
            const int expected = restarted == 0 ? 1 : 0;
            if (o.value(QStringLiteral("lossNotices")).toInt() != expected ||
                o.value(QStringLiteral("restoredNotices")).toInt() != expected ||
                !o.value(QStringLiteral("lastRoundWhole")).toBool()) {
                ++wrongNotices;
                std::fprintf(stderr, "engineer %d: %d loss and %d reconnection notices, last round %s\n", i,
                             o.value(QStringLiteral("lossNotices")).toInt(),
                             o.value(QStringLiteral("restoredNotices")).toInt(),
                             o.value(QStringLiteral("lastRoundWhole")).toBool() ? "whole" : "broken");
            }
            const QString diff = difference(plan(i, QStringLiteral("alone"), 0).result,
                                            plan(i, QStringLiteral("together"), 0).result);
            if (!diff.isEmpty()) {
                ++unequal;
                std::fprintf(stderr, "engineer %d: the result differs from the work alone: %s\n", i,
                             qPrintable(diff));
            }
        }
        st.counters["engineers"] = engineers;
        st.counters["rounds"] = rounds;
        st.counters["changes"] = double(changes.size());
        st.counters["change_p50_ms"] = percentile(changes, 0.50);
        st.counters["change_p95_ms"] = percentile(changes, 0.95);
        st.counters["change_max_ms"] = percentile(changes, 1.0);
        st.counters["load_p95_ms"] = percentile(loads, 0.95);
        st.counters["filter_p95_ms"] = percentile(filters, 0.95);
        st.counters["code_p95_ms"] = percentile(codes, 0.95);
        st.counters["restart_ms"] = restartMs;
        st.counters["refused_while_away"] = refused;
        st.counters["errors"] = errors;
        st.counters["foreign_rows"] = foreign;
        st.counters["wrong_notices"] = wrongNotices;
        st.counters["unequal_results"] = unequal;
        st.counters["other_messages"] = otherMessages;
        // A failed restart is reported ahead of the other failures, since the notice checks can't
        // be judged without it.
        if (restarted != 0)
            st.SkipWithError(
                "the server could not be restarted (scripts/firebird-server restart needs root)");
        else if (errors || foreign || wrongNotices || unequal)
            st.SkipWithError("the office's work went wrong: see the messages above");
    }
    // The database copy is removed from the server's folder once the run ends.
    QFile::remove(database);
}
// One iteration measured in wall-clock time, since the work happens in child processes while this
// process mostly waits.
BENCHMARK(BM_TeamOnOneServer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

// The QCoreApplication is created in both modes. Exactly nine arguments with --engineer first mean
// a child started by startEngineer, and a[2] to a[8] follow its argument order; any other command
// line runs the benchmarks.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 9 && QByteArray(argv[1]) == "--engineer") {
        const QStringList a = app.arguments();
        Engineer engineer(EngineerPlan{a[2].toInt(), a[3], a[4], a[5], a[6], a[7].toInt(), a[8].toInt()});
        return engineer.run();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
