/*
 * Writes user files so that the target is replaced only by a complete new copy or not at all.
 * FileBeside creates a uniquely named temporary file beside the target and writes it fully.
 * commit() syncs and closes it, then gives it the target's name. The destructor removes the
 * temporary file whenever commit() did not succeed. The writeUserFile functions run that sequence
 * for bytes held in memory. MemoryFile gives libraries that only write to named files a
 * memory-backed file whose bytes can then be passed through writeUserFile.
 */
#include "common/UserFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace boxcraft {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Without this a write past a file size limit would end the program instead of failing.
void ignoreFileSizeSignal()
{
    // The static initialiser runs the check once per process. The signal is ignored only while its
    // default action is set, so a handler installed elsewhere stays. With SIGXFSZ ignored, a write
    // past the limit fails with EFBIG instead.
    static const bool ignored = [] {
        struct sigaction current
        {
        };
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

} // namespace

FileBeside::FileBeside(QString target) : m_target(std::move(target)) {}

FileBeside::~FileBeside()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty() && !m_committed)
        ::unlink(m_temporary.constData());
}

bool FileBeside::fail(const QString& why)
{
    m_failed = true;
    m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_target), why);
    return false;
}

bool FileBeside::open()
{
    ignoreFileSizeSignal();
    const QByteArray target = QFile::encodeName(m_target);
    // Each name carries a 64-bit random number in base 36. O_EXCL makes a name that already exists
    // fail with EEXIST, and that case alone is retried, up to 16 times. The file gets 0666 less
    // the umask.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporary =
            target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".part";
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Any error other than a name collision ends the attempts at once. The cleared name tells
        // the destructor there is nothing to unlink.
        if (m_fd < 0 && errno != EEXIST) {
            m_temporary.clear();
            return fail(systemError(errno));
        }
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return fail(systemError(EEXIST));
    }
    return true;
}

bool FileBeside::write(const char* data, qsizetype size)
{
    if (m_fd < 0 || m_failed)
        return false;
    // write may store fewer bytes than asked, so the loop continues from where it stopped. An
    // interrupted call is retried. A write that stores nothing is reported as a full disk.
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(systemError(n == 0 ? ENOSPC : errno));
        data += n;
        size -= n;
    }
    return true;
}

bool FileBeside::commit(const std::function<bool(const struct stat& existing)>& mayReplace)
{
    if (m_fd < 0 || m_failed)
        return false;
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing
    {
    };
    // lstat looks at the target without following a link. A link standing there counts as occupied
    // and is replaced itself by the rename.
    const bool occupied = ::lstat(target.constData(), &existing) == 0;
    // A file that is replaced keeps its permissions; not being able to keep them is no reason
    // to refuse.
    if (occupied && S_ISREG(existing.st_mode))
        ::fchmod(m_fd, existing.st_mode & 07777);
    // Each errno is saved right after its own call, because close may overwrite the error of
    // fsync.
    const bool synced = ::fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    // The descriptor is marked closed even on failure, so the destructor does not close it a
    // second time. The temporary file is then still unlinked by the destructor.
    m_fd = -1;
    if (!synced)
        return fail(systemError(syncError));
    if (!closed)
        return fail(systemError(closeError));
    // The decider runs only after the data is safely on disk. Refusing leaves the existing target
    // as it is.
    if (occupied && mayReplace && !mayReplace(existing))
        return fail(QCoreApplication::translate("UserFile", "another file stands there"));
    int renamed = 0;
    if (occupied) {
        // rename replaces the occupying file atomically, so readers see either the old file or the
        // new one.
        renamed = ::rename(m_temporary.constData(), target.constData());
    } else {
        // RENAME_NOREPLACE makes the rename fail with EEXIST if a file appeared at the target
        // after the lstat.
        renamed =
            ::renameat2(AT_FDCWD, m_temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
        // A file system without that rename: a hard link, which never replaces either.
        if (renamed != 0 && errno == EINVAL) {
            renamed = ::link(m_temporary.constData(), target.constData());
            // After the link succeeds, the temporary name is dropped so that only the target names
            // the file.
            if (renamed == 0)
                ::unlink(m_temporary.constData());
        }
    }
    if (renamed != 0)
        return fail(systemError(errno));
    // Set before the folder sync, so the destructor no longer touches the temporary name. A failed
    // folder sync does not undo the commit.
    m_committed = true;
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool writeUserFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // A link is followed, as an editor does: the file it names is the one the user means.
    const QFileInfo info(path);
    // A link that exists is resolved to its final file. A dangling link is not resolved, so its
    // own path becomes the target and the link itself is replaced.
    FileBeside file(info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    // The short-circuit stops at the first failing step, and the error string describes that step.
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

bool writeUserFile(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* error)
{
    // The producer writes into a memory buffer. Its failure therefore never creates even a
    // temporary file beside the target.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!produce(buffer)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(
                QDir::toNativeSeparators(path),
                QCoreApplication::translate("UserFile", "the contents could not be made"));
        return false;
    }
    buffer.close();
    return writeUserFile(path, bytes, error);
}

// When memfd_create fails, the descriptor is -1 and isValid() reports false.
MemoryFile::MemoryFile() : m_fd(::memfd_create("boxcraft-file", MFD_CLOEXEC)) {}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray MemoryFile::name() const
{
    // The number in the name is this object's descriptor. For example, descriptor 7 gives
    // /proc/self/fd/7.
    return "/proc/self/fd/" + QByteArray::number(m_fd);
}

QByteArray MemoryFile::bytes() const
{
    QByteArray all;
    char chunk[65536];
    off_t at = 0;
    for (;;) {
        // pread reads from an explicit offset starting at 0, so the whole file is returned
        // whatever position the library left the descriptor at. For example, 150000 bytes come
        // back in reads of 65536, 65536 and 18928 bytes. A read error ends the loop with what was
        // read so far.
        const ssize_t n = ::pread(m_fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        all.append(chunk, n);
        at += n;
    }
    return all;
}

} // namespace boxcraft
