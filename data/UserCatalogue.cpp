/*
 * Prepares the user's copy of the catalogue at start. When the user has no copy, the installed one
 * is copied in. When a newer one is installed and no other process holds the user's file, a
 * replacement is built beside the user's file. readTemplates and writeTemplates each open their
 * own connection through ScopedConnection, first on the old file and then on the new one, to carry
 * the rail template rows across. The files are swapped by renames only after both have succeeded.
 */
#include "data/UserCatalogue.h"

#include "common/IniFile.h"
#include "common/UserDataFolder.h"
#include "data/CatalogueConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace boxcraft {

namespace {

// One template row, kept as QVariants so that a null column is bound back as null.
struct RailTemplate
{
    QVariant id;
    QVariant railId;
    QVariant railNo;
};

// Opens, runs and closes a connection of its own, so no connection of the program's is touched.
class ScopedConnection
{
public:
    // The uuid suffix gives each instance its own connection name; if opening fails, openCatalogue
    // fills error and db() stays closed.
    ScopedConnection(const ConnectionSettings& settings, QString* error)
        : m_name(QStringLiteral("take-over-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_db = openCatalogue(settings, m_name, error);
    }
    // The handle is dropped before removeDatabase, since Qt refuses to remove a connection that is
    // still referenced.
    ~ScopedConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

bool readTemplates(const ConnectionSettings& settings, QVector<RailTemplate>* rows, QString* error)
{
    ScopedConnection c(settings, error);
    if (!c.db().isOpen())
        return false;
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("SELECT N_ID, N_DIN_RAIL_ID, N_DIN_RAIL_NO FROM DIN_RAILS_TEMPLATES"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next())
        rows->append({q.value(0), q.value(1), q.value(2)});
    return true;
}

bool writeTemplates(const ConnectionSettings& settings, const QVector<RailTemplate>& rows, QString* error)
{
    ScopedConnection c(settings, error);
    if (!c.db().isOpen())
        return false;
    QSqlDatabase& db = c.db();
    // The DELETE and every INSERT share one transaction, so a failing row rolls back the emptied
    // table too.
    db.transaction();
    QSqlQuery q(db);
    // A rail the new catalogue no longer has leaves its template empty.
    bool ok = q.exec(QStringLiteral("DELETE FROM DIN_RAILS_TEMPLATES")) &&
              q.prepare(QStringLiteral("INSERT INTO DIN_RAILS_TEMPLATES (N_ID, N_DIN_RAIL_ID, N_DIN_RAIL_NO) "
                                       "VALUES (?, (SELECT N_ID FROM DIN_RAILS WHERE N_ID = ?), ?)"));
    for (int i = 0; ok && i < rows.size(); ++i) {
        q.addBindValue(rows[i].id);
        q.addBindValue(rows[i].railId);
        q.addBindValue(rows[i].railNo);
        ok = q.exec();
    }
    if (!ok) {
        *error = q.lastError().text();
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool prepareUserCatalogue(const AppPaths& paths, QString* error)
{
    const QString name = AppPaths::catalogueName();
    // Portable layout or no shipped catalogue: nothing to prepare, which counts as success.
    if (!paths.installed() || !QFileInfo::exists(paths.shippedCatalogue()))
        return true;
    if (!QDir().mkpath(paths.userFolder())) {
        *error =
            QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(paths.userFolder()));
        return false;
    }
    UserDataFolder folder(paths);
    const QString own = paths.catalogue();
    if (!QFileInfo::exists(own))
        return folder.copyInstalled(name, own, error) && folder.recordTakenOver(name);
    // A held file is not an error: the start goes on with the current catalogue.
    if (!folder.installedIsNewer(name) || !catalogueOpensExclusively(own))
        return true;

    const QString fresh = own + QStringLiteral(".new");
    if (!folder.copyInstalled(name, fresh, error))
        return false;
    ConnectionSettings settings;
    settings.password = IniFile(paths.options())
                            .readString(QStringLiteral("Database"), QStringLiteral("Password"),
                                        ConnectionSettings::defaultPassword());
    QVector<RailTemplate> templates;
    QString why;
    settings.databasePath = own;
    // The templates are written into the new file only if reading them from the user's file
    // succeeded; the same settings object is pointed at each file in turn.
    bool ok = readTemplates(settings, &templates, &why);
    settings.databasePath = fresh;
    ok = ok && writeTemplates(settings, templates, &why);
    const QString backup = own + QStringLiteral(".bak");
    if (ok) {
        // The old backup goes first, because QFile::rename does not overwrite an existing file.
        QFile::remove(backup);
        ok = QFile::rename(own, backup);
        if (ok && !QFile::rename(fresh, own)) {
            // The second rename failed, so the backup is moved back to keep the user's catalogue
            // in place.
            QFile::rename(backup, own);
            ok = false;
        }
        if (!ok)
            why = QStringLiteral("the files in %1 cannot be renamed")
                      .arg(QDir::toNativeSeparators(paths.userFolder()));
    }
    if (!ok) {
        // The half-made new file is removed on any failure, so the next start copies it again.
        QFile::remove(fresh);
        *error =
            QStringLiteral("The newer installed catalogue %1 could not be taken over (%2); the catalogue %3 "
                           "stays as it was.")
                .arg(QDir::toNativeSeparators(paths.shippedCatalogue()), why, QDir::toNativeSeparators(own));
        return false;
    }
    return folder.recordTakenOver(name);
}

} // namespace boxcraft
