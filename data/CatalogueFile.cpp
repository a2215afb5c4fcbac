/*
 * Checks a local catalogue file without writing to it, before the engine is allowed to open it.
 * inspectCatalogue first makes sure the engine's lock folder exists and checks its free space with
 * freeBytes. It then opens the file read-only and, after fstat, reads the first 20 bytes, checking
 * the page type, the page size, the on-disk structure word and the file length. It returns a
 * default inspection only when every check passes.
 */
#include "data/CatalogueFile.h"

#include "data/CatalogueConnection.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace boxcraft {

namespace {

// The engine's header page: its type at byte 0 (1 = header), the page size at 16 and the on-disk
// structure at 18 (its major version with the engine's flag, 0x8000; 12 for this engine).
constexpr unsigned char kHeaderPageType = 1;
constexpr quint16 kOdsFlag = 0x8000;
// The structure word expected at byte 18 is therefore kOdsFlag | kOdsMajor = 0x800C.
constexpr quint16 kOdsMajor = 12;

// Reads a little-endian value. Bytes {0x00, 0x20} give 0x2000 = 8192.
quint16 little16(const unsigned char* p)
{
    return quint16(p[0] | (p[1] << 8));
}

} // namespace

qint64 freeBytes(const QString& folder)
{
    struct statvfs info
    {
    };
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // This counts only blocks available to unprivileged users, in fragment-size units.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

CatalogueInspection inspectCatalogue(const QString& path)
{
    QString why;
    if (!prepareEmbeddedEngine(&why))
        return {CatalogueProblem::NoFolder, why};
    const QString lockFolder = qEnvironmentVariable("FIREBIRD_LOCK");
    const qint64 room = freeBytes(lockFolder);
    // An unknown amount of room (-1) does not block the open; only a known shortfall does.
    if (room >= 0 && room < kEngineLockRoomBytes)
        return {CatalogueProblem::NoRoom, QDir::toNativeSeparators(lockFolder)};

    // O_NONBLOCK keeps a FIFO or device path from hanging the open. fstat then rejects anything
    // that is not a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {errno == ENOENT ? CatalogueProblem::Missing : CatalogueProblem::Damaged,
                QString::fromLocal8Bit(std::strerror(errno))};
    struct stat info
    {
    };
    unsigned char header[20] = {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A file shorter than 20 bytes fails this read and is reported with its size.
    const bool read = regular && ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    ::close(fd);
    if (!regular)
        return {CatalogueProblem::Damaged, QStringLiteral("not a file")};
    if (!read)
        return {CatalogueProblem::Damaged, QStringLiteral("%1 bytes").arg(info.st_size)};
    const quint16 pageSize = little16(header + 16);
    const quint16 ods = little16(header + 18);
    const bool knownPageSize = pageSize == 4096 || pageSize == 8192 || pageSize == 16384 || pageSize == 32768;
    if (header[0] != kHeaderPageType || !knownPageSize || ods != (kOdsFlag | kOdsMajor))
        return {CatalogueProblem::Damaged, QStringLiteral("no database header")};
    // Example: a file of 20000 bytes with 8192-byte pages leaves a remainder and is refused. A
    // file of exactly one page is refused as well.
    if (info.st_size < 2 * qint64(pageSize) || info.st_size % pageSize != 0)
        return {
            CatalogueProblem::Damaged,
            QStringLiteral("%1 bytes, not a whole number of %2-byte pages").arg(info.st_size).arg(pageSize)};
    return {};
}

} // namespace boxcraft
