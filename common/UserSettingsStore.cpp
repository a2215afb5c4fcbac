/*
 * Reads and writes the per-user string settings through an IniFile at a fixed per-user path. It
 * creates the file's folder before each write.
 */
#include "common/UserSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace boxcraft {

UserSettingsStore::UserSettingsStore() : UserSettingsStore(defaultFilePath()) {}

UserSettingsStore::UserSettingsStore(const QString& filePath) : m_file(filePath) {}

QString UserSettingsStore::defaultFilePath()
{
    // When Qt gives no configuration location, the conventional ~/.config under the home folder is
    // used.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/VexoConfigurator/registry.ini");
}

QString UserSettingsStore::readString(const QString& section, const QString& key,
                                      const QString& fallback) const
{
    return m_file.readString(section, key, fallback);
}

bool UserSettingsStore::writeString(const QString& section, const QString& key, const QString& value)
{
    // The folder is made before every write, because it may not exist at first use. A read of a
    // missing file only returns the fallback.
    QDir().mkpath(QFileInfo(m_file.path()).absolutePath());
    return m_file.writeString(section, key, value);
}

} // namespace boxcraft
