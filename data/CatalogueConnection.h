#pragma once

#include <QSqlDatabase>
#include <QString>

namespace boxcraft {

class IniFile;

// Where and how the catalogue is opened. Without a host the engine runs in-process on a local file;
// with one, the path names the database on that server.
struct ConnectionSettings
{
    QString host;
    int port = 0; // 0: the server's own port
    QString databasePath;
    QString user = QStringLiteral("SYSDBA");
    QString password = defaultPassword();
    QString characterSet = QStringLiteral("UTF8");
    QString role; // the database role the connection takes on (server mode)

    static QString defaultPassword() { return QStringLiteral("plumbhood"); }
    // The roles the set-up script grants: every user reads, maintainers also write the catalogue.
    static QString readerRole() { return QStringLiteral("BOXCRAFT_READER"); }
    static QString maintainerRole() { return QStringLiteral("BOXCRAFT_MAINTAINER"); }
    bool onServer() const { return !host.isEmpty(); }
    // The catalogue as a user names it: "host/port:path" on a server, else the file's path.
    QString shownName() const;
};

// Reads the server mode from the settings file: [Database] Server=host[/port], Path= the database on
// the server, User= (default: the system user's name). False when no server is set (the embedded
// catalogue), or when the entry cannot be read; then *error says why.
bool readServerSettings(const IniFile& options, ConnectionSettings* settings, QString* error);

// Why a connection to a server was refused, as far as the user can act on it.
enum class ConnectionFailure { Other, WrongLogin, Unreachable, NoRight };
ConnectionFailure classifyConnectionFailure(const QString& engineText);

// True when the engine's message says an open connection is gone: the server stopped or was
// restarted, the network dropped, or the attachment was ended on the server.
bool connectionIsGone(const QString& engineText);

// True when the file can be opened for reading and writing with no other process holding it.
// The embedded engine keeps an exclusive lock on every database it has open, so a running copy of
// the program makes this fail; a missing or read-only file fails as well. The file is released at once.
bool catalogueOpensExclusively(const QString& path, QString* reason = nullptr);

// Points the embedded engine's lock files at a private per-user folder (unless the environment
// already names one), so the engine never needs a system-wide writable folder. False, with the
// reason, when no private folder can be had.
bool prepareEmbeddedEngine(QString* error);

// Opens a connection of the given name to the catalogue. On failure returns an invalid, closed
// database and sets *error to a message that names the file.
QSqlDatabase openCatalogue(const ConnectionSettings& settings, const QString& connectionName, QString* error);

} // namespace boxcraft
