#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/stat.h>

class QIODevice;

namespace boxcraft {

// Replaces a user's file whole, or leaves it as it was. The bytes go to a new file beside the
// target; every write, the close and fsync are checked, and only a complete copy is renamed over
// the old one. On any failure (a full disk, a file size limit, a read-only folder) the new file
// is removed and the old one stays untouched. A link at the target is followed: the file it
// names is the one replaced. A new file gets the usual permissions (0666 less the umask), a
// replaced one keeps its own.
bool writeUserFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for writers that produce their bytes on a device: they write into memory first, and
// a writer that fails (returns false) leaves the target untouched.
bool writeUserFile(const QString& path, const std::function<bool(QIODevice&)>& produce,
                   QString* error = nullptr);

// What writeUserFile does, piece by piece, for what is too large to hold in memory (a downloaded
// package). The new file is made beside the target without following any link (O_EXCL,
// O_NOFOLLOW) and is removed unless commit() gave it the target's name.
class FileBeside
{
public:
    explicit FileBeside(QString target);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    bool open();
    // Every byte or false; a failure stays (later writes and commit() fail too).
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs the file and gives it the target's name. What stands at the target is looked at
    // without following a link: when something does, mayReplace decides (no decider: anything may
    // be replaced); when nothing does, a file that appears meanwhile is not replaced either.
    bool commit(const std::function<bool(const struct stat& existing)>& mayReplace = {});
    // Why the last step failed.
    const QString& errorString() const { return m_error; }

private:
    bool fail(const QString& why);

    QString m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    bool m_failed = false;
    bool m_committed = false;
    QString m_error;
};

// A file that lives in memory but has a name, for libraries that write only to a named file
// (dxflib, libxlsxwriter): they write here, and the bytes then go through writeUserFile, so that
// their unchecked writes can never meet a full disk. A write into it can still fail (no memory,
// a file size limit) without the library saying so: the caller checks that the bytes end as a
// complete file of their kind does.
class MemoryFile
{
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // A name that opens this file (in this process only).
    QByteArray name() const;
    QByteArray bytes() const;

private:
    int m_fd = -1;
};

} // namespace boxcraft
