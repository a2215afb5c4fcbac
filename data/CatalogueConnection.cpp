/*
 * Builds and opens the connection to the catalogue database, either a local file run by the
 * embedded engine or a database on a server. readServerSettings fills a ConnectionSettings from
 * the [Database] section of the settings file, and shownName gives the name used in every message.
 * openCatalogue checks a local file first through inspectCatalogue, which also sets up the
 * engine's lock folder. It then adds a named QIBASE connection, opens it and runs a probe query,
 * and removes the named connection again on every failure. classifyConnectionFailure and
 * connectionIsGone sort the engine's error text by case-insensitive phrase matching.
 */
#include "data/CatalogueConnection.h"

#include "common/IniFile.h"
#include "common/RuntimeFolder.h"
#include "data/CatalogueFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace boxcraft {

// Example: host "db", port 3050, path "/cat.fdb" gives "db/3050:/cat.fdb". With port 0 the same
// settings give "db:/cat.fdb".
QString ConnectionSettings::shownName() const
{
    if (!onServer())
        return QDir::toNativeSeparators(databasePath);
    return (port > 0 ? host + u'/' + QString::number(port) : host) + u':' + databasePath;
}

// The settings are written only after every check passes, so a failed read leaves them as they
// were. When Server is empty the function returns false and leaves *error unset, so callers can
// tell "no server" apart from "bad entry" by whether *error was filled.
bool readServerSettings(const IniFile& options, ConnectionSettings* settings, QString* error)
{
    const QString section = QStringLiteral("Database");
    const QString server = options.readString(section, QStringLiteral("Server"), QString()).trimmed();
    if (server.isEmpty())
        return false;
    const QString path = options.readString(section, QStringLiteral("Path"), QString()).trimmed();
    // Example: "srv / 3051" has its slash at index 4, giving host "srv" and port 3051. "srv/"
    // fails toInt on the empty text and is reported.
    const qsizetype slash = server.indexOf(u'/');
    const QString host = slash < 0 ? server : server.left(slash).trimmed();
    int port = 0;
    if (slash >= 0) {
        bool ok = false;
        port = server.mid(slash + 1).trimmed().toInt(&ok);
        if (!ok || port <= 0 || port > 65535) {
            *error = QStringLiteral("The server \"%1\" in the settings has no valid port (host/port).")
                         .arg(server);
            return false;
        }
    }
    if (host.isEmpty() || path.isEmpty()) {
        *error = QStringLiteral("The settings name the server \"%1\" but not the database on it (Path).")
                     .arg(server);
        return false;
    }
    settings->host = host;
    settings->port = port;
    settings->databasePath = path;
    QString user = options.readString(section, QStringLiteral("User"), QString()).trimmed();
    // This falls back to USER, then LOGNAME. If neither is set, the user name stays empty.
    if (user.isEmpty())
        user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    settings->user = user;
    // Server mode starts with no password instead of the struct's default one.
    settings->password.clear();
    return true;
}

// The order of the tests decides overlapping texts. A message that contains both "login" and
// "connection refused" is classed WrongLogin.
ConnectionFailure classifyConnectionFailure(const QString& engineText)
{
    // The engine's messages are English whatever the locale; these are its words for each case.
    const QString t = engineText.toLower();
    if (t.contains(QLatin1String("user name and password are not defined")) ||
        t.contains(QLatin1String("login")))
        return ConnectionFailure::WrongLogin;
    if (t.contains(QLatin1String("network request")) || t.contains(QLatin1String("failed to establish")) ||
        t.contains(QLatin1String("connection refused")))
        return ConnectionFailure::Unreachable;
    if (t.contains(QLatin1String("no permission")) || t.contains(QLatin1String("not allowed")))
        return ConnectionFailure::NoRight;
    return ConnectionFailure::Other;
}

bool connectionIsGone(const QString& engineText)
{
    const QString t = engineText.toLower();
    for (const char* words :
         {"connection shutdown", "error reading data from the connection",
          "error writing data to the connection", "connection lost to database",
          "unable to complete network request", "connection rejected by remote interface"})
        if (t.contains(QLatin1String(words)))
            return true;
    return false;
}

bool catalogueOpensExclusively(const QString& path, QString* reason)
{
    const QByteArray native = QFile::encodeName(path);
    // The file is opened read-write, so a read-only or unreadable file fails here and the reason
    // comes from errno.
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // LOCK_NB makes the call return at once when another holder has the file, instead of waiting.
    // The lock is dropped and the descriptor closed on both outcomes.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && reason)
        *reason = QStringLiteral("the file is in use by another program");
    if (locked)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}

bool prepareEmbeddedEngine(QString* error)
{
    // A lock folder already named in the environment is kept, so a second call does nothing.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return true;
    const QString runtime = privateRuntimeFolder(error);
    if (runtime.isEmpty())
        return false;
    const QString folder = runtime + QStringLiteral("/firebird");
    if (!preparePrivateFolder(folder, error))
        return false;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    return true;
}

QSqlDatabase openCatalogue(const ConnectionSettings& settings, const QString& connectionName, QString* error)
{
    const QString shown = settings.shownName();
    // A database on a server is the server's to look after; only a local file is looked at here.
    const CatalogueInspection inspection =
        settings.onServer() ? CatalogueInspection{} : inspectCatalogue(settings.databasePath);
    QString why;
    switch (inspection.problem) {
    case CatalogueProblem::None:
        break;
    case CatalogueProblem::NoFolder:
        why = QStringLiteral("The catalogue %1 cannot be opened: no private folder for the database engine's "
                             "locks (%2).");
        break;
    case CatalogueProblem::NoRoom:
        why =
            QStringLiteral("The catalogue %1 cannot be opened: the folder %2 for the database engine's locks "
                           "is full.");
        break;
    case CatalogueProblem::Missing:
        why = QStringLiteral("The catalogue %1 does not exist.");
        break;
    case CatalogueProblem::Damaged:
        why = QStringLiteral("The file %1 is not a catalogue or is damaged (%2).");
        break;
    }
    if (!why.isEmpty()) {
        // Only the messages for a missing folder, a full folder and a damaged file carry %2, which
        // receives the inspection detail. Example: "The file /c.fdb is not a catalogue or is
        // damaged (no database header)."
        if (error)
            *error = why.contains(QLatin1String("%2")) ? why.arg(shown, inspection.detail) : why.arg(shown);
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    // isValid is false when the QIBASE driver cannot be loaded.
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("The database driver for %1 is not installed.").arg(shown);
        return {};
    }
    db.setDatabaseName(settings.databasePath);
    if (settings.onServer()) {
        db.setHostName(settings.host);
        // A port of 0 leaves the driver's default port in place.
        if (settings.port > 0)
            db.setPort(settings.port);
    }
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    // Example result: "ISC_DPB_LC_CTYPE=UTF8;ISC_DPB_SQL_ROLE_NAME=BOXCRAFT_READER".
    QString options = QStringLiteral("ISC_DPB_LC_CTYPE=") + settings.characterSet;
    if (!settings.role.isEmpty())
        options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + settings.role;
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error =
                QStringLiteral("The catalogue %1 cannot be opened: %2").arg(shown, db.lastError().text());
        // The handle is dropped before removeDatabase, because Qt only removes a connection
        // cleanly when no QSqlDatabase copy of it is still alive.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    // A file that opens but is not a catalogue (an empty or foreign database) is refused here,
    // before any window relies on it.
    QSqlQuery probe(db);
    // FIRST 1 keeps the probe to one row at most. The probe succeeds even on an empty table and
    // fails only when the table or column cannot be read.
    if (!probe.exec(QStringLiteral("SELECT FIRST 1 N_TYPE FROM GLOBAL_ITEM_TYPES"))) {
        if (error)
            *error = QStringLiteral("The file %1 is not a valid catalogue: %2")
                         .arg(shown, probe.lastError().text());
        // The query holds the connection, so it is released before the connection is closed and
        // removed.
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    return db;
}

} // namespace boxcraft
