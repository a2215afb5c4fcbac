#pragma once

#include <QSqlDatabase>
#include <QString>

namespace boxcraft {

// Where and how the catalogue is opened. The engine runs in-process (a local file path, no host).
struct ConnectionSettings
{
    QString databasePath;
    QString user = QStringLiteral("SYSDBA");
    QString password = defaultPassword();
    QString characterSet = QStringLiteral("UTF8");

    static QString defaultPassword() { return QStringLiteral("plumbhood"); }
};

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
