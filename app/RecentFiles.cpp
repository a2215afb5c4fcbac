/*
 * Keeps the recent configuration list and the folder the file dialogs start in, all in one section
 * of the per-user store: slots File1 to File8 and a Folder value. Every change to the list reads
 * all slots through files(), which normalizes the paths and drops blanks and repeats. It then
 * edits the list in memory and rewrites every slot through write(). add() also records the file's
 * folder, and dialogFolder() prefers that folder while it still exists on disk.
 */
#include "app/RecentFiles.h"

#include "common/UserSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace boxcraft {

namespace {
const QString kSection = QStringLiteral("RecentConfigurations");
const QString kFolderKey = QStringLiteral("Folder");

// Keys count from one, so slot 0 is File1 and slot 7 is File8.
QString fileKey(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

RecentFiles::RecentFiles(UserSettingsStore& store) : m_store(store) {}

QString RecentFiles::normalized(const QString& path)
{
    // Relative paths resolve against the current directory, and cleanPath folds ".", ".." and
    // doubled separators, so two spellings of one file compare equal; an empty path stays empty
    // instead of becoming the current directory.
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList RecentFiles::files() const
{
    QStringList list;
    for (int i = 0; i < kMaximum; ++i) {
        // Normalizing before the duplicate check means two slots that spell one file differently
        // yield a single entry.
        const QString path = normalized(m_store.readString(kSection, fileKey(i), QString()).trimmed());
        if (!path.isEmpty() && !list.contains(path))
            list << path;
    }
    return list;
}

void RecentFiles::write(const QStringList& files)
{
    // Every slot is written, an empty one as empty: the store keeps no key it cannot overwrite.
    for (int i = 0; i < kMaximum; ++i)
        m_store.writeString(kSection, fileKey(i), files.value(i));
}

void RecentFiles::add(const QString& path)
{
    const QString file = normalized(path);
    if (file.isEmpty())
        return;
    QStringList list = files();
    // removeAll then prepend moves an existing entry to the top instead of listing it twice; with
    // eight entries and a new file, mid keeps the first eight, so the oldest drops.
    list.removeAll(file);
    list.prepend(file);
    write(list.mid(0, kMaximum));
    rememberFolder(file);
}

void RecentFiles::remove(const QString& path)
{
    QStringList list = files();
    // The list is written back only when it actually lost an entry; write() leaves the freed
    // trailing slots empty.
    if (list.removeAll(normalized(path)) > 0)
        write(list);
}

bool RecentFiles::stillThere(const QString& path)
{
    // isFile is false for a folder as well as for a missing path, so either one is taken off the
    // list.
    if (QFileInfo(path).isFile())
        return true;
    remove(path);
    return false;
}

QString RecentFiles::dialogFolder() const
{
    const QString last = m_store.readString(kSection, kFolderKey, QString());
    if (isFolder(last))
        return QDir::cleanPath(last);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder that is not there yet is no place to start; the program's folder, where
    // a plain dialog would open, never is one.
    if (isFolder(documents) && QDir(documents) != QDir(QCoreApplication::applicationDirPath()))
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

void RecentFiles::rememberFolder(const QString& filePath)
{
    // absolutePath gives the containing folder, e.g. a/b/box.cfg gives a/b.
    const QString folder = QFileInfo(normalized(filePath)).absolutePath();
    if (isFolder(folder))
        m_store.writeString(kSection, kFolderKey, folder);
}

} // namespace boxcraft
