#pragma once

#include "common/IniFile.h"

namespace boxcraft {

// The per-user settings store of the configurator: sections and string values under one
// per-user key, kept in $XDG_CONFIG_HOME/VexoConfigurator/registry.ini. Every read and write goes
// to the file at once, so two running programs of the same user share it.
class UserSettingsStore
{
public:
    // The store of the current user.
    UserSettingsStore();
    // A store in the given file (tests, other users' profiles).
    explicit UserSettingsStore(const QString& filePath);

    static QString defaultFilePath();

    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    bool writeString(const QString& section, const QString& key, const QString& value);
    const QString& filePath() const { return m_file.path(); }

private:
    IniFile m_file;
};

} // namespace boxcraft
