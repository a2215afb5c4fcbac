#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <ostream>

#include "data/TDM.h"

#include <gtest/gtest.h>

#include <memory>

QT_BEGIN_NAMESPACE
// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace boxcraft {
struct ConnectionSettings;
}

namespace boxcraft::test {

// The tests run against a Firebird server instead of the embedded engine when
// BOXCRAFT_TEST_SERVER names one (host[/port]); scripts/test starts a local server and sets it,
// with BOXCRAFT_SERVER_PASSWORD_FILE (SYSDBA's password) and BOXCRAFT_SERVER_DATABASES (a folder
// the server can read and write, where each test's copy of the catalogue goes).
bool serverMode();

// A rule of the embedded catalogue file (its exclusive use, its checks, the settings file beside it)
// has no counterpart on a server: such a test runs in the embedded pass only.
#define BOXCRAFT_EMBEDDED_ONLY()                                                                             \
    do {                                                                                                     \
        if (::boxcraft::test::serverMode()) {                                                                \
            GTEST_SKIP() << "a rule of the embedded catalogue file";                                         \
        }                                                                                                    \
    } while (0)

// A fresh copy of the pristine catalogue built for the tests, in a temporary folder laid out as
// beside the executable (catalogue, language files). Every test gets its own; the catalogue that
// the program runs on is never used.
class FreshCatalogue : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return m_dir->path(); }
    QString cataloguePath() const { return m_dir->filePath(QStringLiteral("VEXO2.FDB")); }
    // How the test's catalogue is reached: the file above, or in server mode the test's own copy on
    // the server.
    ConnectionSettings connectionSettings() const;
    // Runs one of the server's own tools (isql-fb, gfix) as the server's administrator on this
    // test's database, named last; the password goes through the environment, never the command
    // line. Fails the test when the tool does.
    void runServerTool(const QString& program, const QStringList& arguments);

    // Closes the test's own connection, so that the catalogue can be opened exclusively again.
    void releaseDb();
    // The connection for setting up rows and checking results: the data module's, when the test
    // has one (the working set is private to each connection), else a direct one of the test's own.
    QSqlDatabase db();
    // The data module whose connection holds the working set the test looks at, if any.
    virtual TDM* workingSetOwner() { return nullptr; }
    // Inserts one working-set row with the given columns.
    void insertWorkingRow(const QVariantMap& columns);
    int workingRowCount();
    QVariant scalar(const QString& sql);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_serverCopy; // the copy the server opens, in server mode
    QString m_connection;
};

// A fresh catalogue copy with a data module of its own connected to it.
class ConnectedCatalogue : public FreshCatalogue
{
protected:
    void SetUp() override;
    void TearDown() override;
    TDM* workingSetOwner() override { return dm.get(); }

    std::unique_ptr<TDM> dm;
};

} // namespace boxcraft::test
