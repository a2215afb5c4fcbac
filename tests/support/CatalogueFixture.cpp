/*
 * Gives each test its own copy of the test catalogue and language files in a temporary folder, and
 * in server mode a second copy under a random name in the server's databases folder.
 * connectionSettings chooses which copy a connection reaches. db() returns the data module's
 * connection when a connected one exists, because the working set is per connection; otherwise it
 * lazily opens a named connection of the fixture's own. releaseDb closes that connection before
 * TearDown deletes the files. ConnectedCatalogue connects its data module after the base setup and
 * destroys it before the base teardown.
 */
#include "support/CatalogueFixture.h"

#include "data/CatalogueConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace boxcraft::test {

bool serverMode()
{
    // Any non-empty value turns server mode on; unset or empty means the embedded file.
    return !qEnvironmentVariable("BOXCRAFT_TEST_SERVER").isEmpty();
}

ConnectionSettings FreshCatalogue::connectionSettings() const
{
    ConnectionSettings settings;
    if (!serverMode()) {
        settings.databasePath = cataloguePath();
        return settings;
    }
    const QString server = qEnvironmentVariable("BOXCRAFT_TEST_SERVER");
    // "localhost/3051" gives host "localhost" and port 3051; "localhost" alone gives port 0, and
    // so does a non-numeric port, through toInt.
    const qsizetype slash = server.indexOf(u'/');
    settings.host = slash < 0 ? server : server.left(slash);
    settings.port = slash < 0 ? 0 : server.mid(slash + 1).toInt();
    settings.databasePath = m_serverCopy;
    // The file's contents are trimmed, so a trailing newline is dropped; a file that cannot be
    // opened gives an empty password. The user is left as ConnectionSettings has it.
    QFile password(qEnvironmentVariable("BOXCRAFT_SERVER_PASSWORD_FILE"));
    settings.password =
        password.open(QIODevice::ReadOnly) ? QString::fromUtf8(password.readAll()).trimmed() : QString();
    return settings;
}

void FreshCatalogue::runServerTool(const QString& program, const QStringList& arguments)
{
    const ConnectionSettings admin = connectionSettings();
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), admin.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), admin.password);
    tool.setProcessEnvironment(env);
    // shownName() is appended after the caller's arguments, so the database is always the tool's
    // last argument.
    tool.start(program, QStringList(arguments) << admin.shownName());
    // The tool gets 60 seconds; an ASSERT here only returns from this helper, with stderr added to
    // the failure message.
    ASSERT_TRUE(tool.waitForFinished(60000)) << program.toStdString();
    ASSERT_EQ(tool.exitCode(), 0) << program.toStdString() << ": "
                                  << tool.readAllStandardError().toStdString();
}

void FreshCatalogue::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(BOXCRAFT_TEST_CATALOGUE), cataloguePath()));
    // The copy is given owner read and write whatever permissions it took from the source, so the
    // catalogue can be written.
    QFile::setPermissions(cataloguePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir().mkpath(folder() + QStringLiteral("/Lang"));
    // The results of these copies are not checked.
    for (const QString& name : {QStringLiteral("lang_rus.ini"), QStringLiteral("lang_eng.ini")})
        QFile::copy(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + name,
                    folder() + QStringLiteral("/Lang/") + name);
    // A random name keeps copies of concurrent or earlier runs apart in the shared server folder.
    if (serverMode()) {
        // The server runs as a user of its own: the copy is readable and writable by it.
        m_serverCopy = qEnvironmentVariable("BOXCRAFT_SERVER_DATABASES") + QStringLiteral("/test-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(BOXCRAFT_TEST_CATALOGUE), m_serverCopy))
            << m_serverCopy.toStdString();
        QFile::setPermissions(m_serverCopy, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther);
    }
}

void FreshCatalogue::TearDown()
{
    // The connection is closed before the temporary folder and the server copy are deleted.
    releaseDb();
    m_dir.reset();
    if (!m_serverCopy.isEmpty())
        QFile::remove(m_serverCopy);
}

void FreshCatalogue::releaseDb()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase d = QSqlDatabase::database(m_connection, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

QSqlDatabase FreshCatalogue::db()
{
    if (TDM* owner = workingSetOwner(); owner && owner->isConnected())
        return owner->session().database();
    if (m_connection.isEmpty()) {
        // The name is stored before opening, so releaseDb removes the connection even when the
        // open failed. EXPECT keeps the test running.
        m_connection = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const ConnectionSettings settings = connectionSettings();
        QString error;
        QSqlDatabase d = openCatalogue(settings, m_connection, &error);
        EXPECT_TRUE(d.isOpen()) << error.toStdString();
    }
    // The false argument returns the connection without trying to open it again.
    return QSqlDatabase::database(m_connection, false);
}

void FreshCatalogue::insertWorkingRow(const QVariantMap& columns)
{
    // Both loops walk the QVariantMap in its sorted key order, so names and placeholders line up.
    // For example, {NAME, CODE} gives "(CODE,NAME) VALUES (:CODE,:NAME)".
    QStringList names, params;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        params << u':' + it.key();
    }
    QSqlQuery q(db());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (%1) VALUES (%2)")
                              .arg(names.join(u','), params.join(u','))))
        << q.lastError().text().toStdString();
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

int FreshCatalogue::workingRowCount()
{
    // A failed scalar yields an invalid QVariant, which counts as 0.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS")).toInt();
}

QVariant FreshCatalogue::scalar(const QString& sql)
{
    QSqlQuery q(db());
    // The query must return at least one row; otherwise a non-fatal failure is recorded and an
    // invalid QVariant is returned.
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

void ConnectedCatalogue::SetUp()
{
    FreshCatalogue::SetUp();
    dm = std::make_unique<TDM>();
    // The data module connects with the same settings that db() would use.
    ASSERT_TRUE(dm->connectCatalogue(connectionSettings())) << dm->lastError().toStdString();
}

void ConnectedCatalogue::TearDown()
{
    // The data module goes first, so its connection is closed before the base deletes the
    // catalogue.
    dm.reset();
    FreshCatalogue::TearDown();
}

} // namespace boxcraft::test
