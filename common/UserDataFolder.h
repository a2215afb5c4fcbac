#pragma once

#include "common/AppPaths.h"

#include <QString>

namespace boxcraft {

// The user's folder of an installed program (AppPaths::userFolder). The files a user changes are
// copied there from the installed ones at first start. When a package installs newer ones, the
// next start takes them over and keeps what the user's copies gained: a language file keeps the
// texts it was given beyond the installed one's (the installed wording wins where both have a
// text); the catalogue keeps the rail templates (data/UserCatalogue.h). Which installed file a copy
// was made from is recorded in installed.ini in that folder. Nothing happens in the portable layout.
class UserDataFolder
{
public:
    explicit UserDataFolder(AppPaths paths) : m_paths(std::move(paths)) {}

    // Makes the folder and brings the language files and options.ini up to date. False, with the
    // reason, when the folder or a file cannot be written; the programs then run on what is there.
    bool prepareTextFiles(QString* error);

    // True when the installed file `relative` is newer than the one the user's copy was made from,
    // or the user has no copy yet. A copy of unknown origin counts as older.
    bool installedIsNewer(const QString& relative) const;
    // Records that the user's copy of `relative` now follows the installed one.
    bool recordTakenOver(const QString& relative);

    // Copies the installed file `relative` to `target` (through a temporary file, so a full disk
    // never leaves half a file), writable by the user alone.
    bool copyInstalled(const QString& relative, const QString& target, QString* error) const;

    // The entries of `added` that `base` lacks are added to it.
    static QString mergedLanguageText(const QString& base, const QString& added);

private:
    QString stampFile() const { return m_paths.userFile(QStringLiteral("installed.ini")); }

    AppPaths m_paths;
};

} // namespace boxcraft
