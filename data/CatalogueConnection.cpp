#include "data/CatalogueConnection.h"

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

bool catalogueOpensExclusively(const QString& path, QString* reason)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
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
    const QString shown = QDir::toNativeSeparators(settings.databasePath);
    const CatalogueInspection inspection = inspectCatalogue(settings.databasePath);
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
        if (error)
            *error = why.contains(QLatin1String("%2")) ? why.arg(shown, inspection.detail) : why.arg(shown);
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("The database driver for %1 is not installed.")
                         .arg(QDir::toNativeSeparators(settings.databasePath));
        return {};
    }
    db.setDatabaseName(settings.databasePath);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + settings.characterSet);
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("The catalogue %1 cannot be opened: %2")
                         .arg(QDir::toNativeSeparators(settings.databasePath), db.lastError().text());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    // A file that opens but is not a catalogue (an empty or foreign database) is refused here,
    // before any window relies on it.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT FIRST 1 N_TYPE FROM GLOBAL_ITEM_TYPES"))) {
        if (error)
            *error = QStringLiteral("The file %1 is not a valid catalogue: %2")
                         .arg(QDir::toNativeSeparators(settings.databasePath), probe.lastError().text());
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    return db;
}

} // namespace boxcraft
