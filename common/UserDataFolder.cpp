/*
 * Keeps the user's copies of an installed program's editable text files in step with the installed
 * ones. prepareTextFiles drives the work. It seeds options.ini once. For each language file it
 * either copies the installed file or merges it with the user's copy. It then stamps the installed
 * file's modification time in installed.ini. installedIsNewer compares that stamp with the
 * installed file on the next start, so a file is taken over again only after the installed one
 * changes.
 */
#include "common/UserDataFolder.h"

#include "common/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace boxcraft {

namespace {

// The section of installed.ini that maps each relative file name to the installed file's
// modification time, in milliseconds since the epoch.
const QString kCopiesSection = QStringLiteral("Copies");

qint64 modifiedMs(const QString& path)
{
    return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

} // namespace

bool UserDataFolder::prepareTextFiles(QString* error)
{
    // In the portable layout there is no user folder to fill, and that counts as success.
    if (!m_paths.installed())
        return true;
    // Making the Lang folder also makes the user folder above it, which later copies and
    // installed.ini need.
    if (!QDir().mkpath(m_paths.userFile(QStringLiteral("Lang")))) {
        *error = QStringLiteral("The folder %1 cannot be made.")
                     .arg(QDir::toNativeSeparators(m_paths.userFolder()));
        return false;
    }
    // options.ini is the user's from the first start on: a package only seeds it.
    const QString options = QStringLiteral("options.ini");
    // options.ini is copied only when the user has none. An existing copy is never merged or
    // replaced, and a package without one leaves nothing to copy.
    if (!QFileInfo::exists(m_paths.userFile(options)) && QFileInfo::exists(m_paths.file(options)) &&
        !copyInstalled(options, m_paths.userFile(options), error))
        return false;

    // Only the language files numbered 1 and 2 are looked at; any other number is never taken
    // over.
    for (const int language : {1, 2}) {
        const QString name = AppPaths::languageFileName(language);
        // Nothing to take over when the installed file is absent, or when the user's copy already
        // follows it.
        if (!QFileInfo::exists(m_paths.file(name)) || !installedIsNewer(name))
            continue;
        const QString own = m_paths.userFile(name);
        if (!QFileInfo::exists(own)) {
            if (!copyInstalled(name, own, error))
                return false;
        } else {
            // The installed text is the base of the merge, so its wording wins for every key both
            // files hold. The user's copy adds only the keys the installed file lacks.
            IniFile target(own);
            const IniDocument merged = IniDocument::fromText(
                mergedLanguageText(IniFile(m_paths.file(name)).load().toText(), target.load().toText()));
            if (!target.save(merged)) {
                *error = QStringLiteral("The language file %1 cannot be written.")
                             .arg(QDir::toNativeSeparators(own));
                return false;
            }
        }
        // The stamp is written only after the copy or merge succeeded, so a failed take-over is
        // tried again at the next start.
        if (!recordTakenOver(name)) {
            *error =
                QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(stampFile()));
            return false;
        }
    }
    return true;
}

bool UserDataFolder::installedIsNewer(const QString& relative) const
{
    if (!QFileInfo::exists(m_paths.userFile(relative)))
        return true;
    bool known = false;
    const qint64 recorded = IniFile(stampFile()).readString(kCopiesSection, relative).toLongLong(&known);
    // An absent or non-numeric stamp makes toLongLong report unknown, and the installed file is
    // then treated as newer. Otherwise only a strictly later modification time counts.
    return !known || modifiedMs(m_paths.file(relative)) > recorded;
}

bool UserDataFolder::recordTakenOver(const QString& relative)
{
    return IniFile(stampFile())
        .writeString(kCopiesSection, relative, QString::number(modifiedMs(m_paths.file(relative))));
}

bool UserDataFolder::copyInstalled(const QString& relative, const QString& target, QString* error) const
{
    const QString source = m_paths.file(relative);
    const QString partial = target + QStringLiteral(".part");
    // A leftover .part file from an earlier failed attempt is removed first, because QFile::copy
    // does not write over an existing file.
    QFile::remove(partial);
    // The installed file is read-only and root's; the copy is the user's alone.
    if (!QFile::copy(source, partial) ||
        !QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        (QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(partial, target)) {
        // Whichever step failed, the temporary copy is removed and the target is left as the steps
        // before it left it.
        QFile::remove(partial);
        *error = QStringLiteral("%1 cannot be copied to %2.")
                     .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

// The merge goes by key. For example, base Title=A with added Title=B and Extra=C gives Title=A
// and Extra=C.
QString UserDataFolder::mergedLanguageText(const QString& base, const QString& added)
{
    IniDocument result = IniDocument::fromText(base);
    const IniDocument own = IniDocument::fromText(added);
    for (const QString& section : own.sections())
        for (const QString& key : own.keys(section))
            if (!result.hasValue(section, key))
                result.setValue(section, key, own.value(section, key));
    return result.toText();
}

} // namespace boxcraft
