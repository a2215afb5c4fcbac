/*
 * Reads a .docx, a ZIP archive, into an ordered list of named parts and writes such a list back to
 * ZIP bytes, using libzip over memory buffers. read fills the list after checking entry sizes;
 * hasPart, part and setPart find or change parts by exact name; write deflates each part in list
 * order into a new archive. Parts keep the order they were read in, and new names are appended.
 */
#include "documents/DocxPackage.h"

#include <QStringList>

#include <zip.h>

#include <memory>

namespace boxcraft {

namespace {

// 1 January 2000, 00:00 UTC: the time stamp of every part written.
constexpr time_t kFixedTime = 946684800;

QString zipError(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

struct ArchiveCloser
{
    // As read's deleter it releases the archive on every return without writing anything.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

} // namespace

bool DocxPackage::read(const QByteArray& bytes, QString* error)
{
    m_parts.clear();
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerror);
    if (!source) {
        *error = zipError(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &zerror));
    if (!archive) {
        // A source not taken by an archive is still the caller's to free.
        zip_source_free(source);
        *error = zipError(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    zip_error_fini(&zerror);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        total += qint64(st.size);
        // Sizes from the archive's directory are checked before any buffer is allocated; five
        // parts each at the limit fail at the fifth, as the total then exceeds four times the
        // limit.
        if (st.size > zip_uint64_t(kMaximumPartBytes) || total > 4 * kMaximumPartBytes) {
            *error = QStringLiteral("the part %1 is too large").arg(QString::fromUtf8(st.name));
            return false;
        }
        Part part{QString::fromUtf8(st.name), QByteArray()};
        if (part.name.endsWith(u'/')) // a folder entry holds nothing
            continue;
        part.bytes.resize(qsizetype(st.size));
        zip_file_t* file = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!file) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        const zip_int64_t got = zip_fread(file, part.bytes.data(), st.size);
        zip_fclose(file);
        // A short read fails too, so each stored part has exactly its listed size.
        if (got < 0 || zip_uint64_t(got) != st.size) {
            *error = QStringLiteral("the part %1 could not be read").arg(part.name);
            return false;
        }
        m_parts.push_back(std::move(part));
    }
    return true;
}

bool DocxPackage::hasPart(const QString& name) const
{
    for (const Part& p : m_parts)
        if (p.name == name)
            return true;
    return false;
}

QByteArray DocxPackage::part(const QString& name) const
{
    // A missing part and an empty one both give empty bytes; hasPart tells them apart.
    for (const Part& p : m_parts)
        if (p.name == name)
            return p.bytes;
    return {};
}

void DocxPackage::setPart(const QString& name, const QByteArray& bytes)
{
    // An existing part keeps its position, so write's order is unchanged.
    for (Part& p : m_parts)
        if (p.name == name) {
            p.bytes = bytes;
            return;
        }
    m_parts.push_back({name, bytes});
}

QStringList DocxPackage::partNames() const
{
    QStringList names;
    for (const Part& p : m_parts)
        names << p.name;
    return names;
}

bool DocxPackage::write(QByteArray* bytes, QString* error) const
{
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!target) {
        *error = zipError(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    // The archive writes into `target`, which must outlive it to be read back.
    zip_source_keep(target);
    struct SourceFree
    {
        zip_source_t* s;
        ~SourceFree() { zip_source_free(s); }
    } keepTarget{target};
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        // Not taken by an archive: the reference kept above goes too.
        zip_source_free(target);
        *error = zipError(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    zip_error_fini(&zerror);
    for (const Part& p : m_parts) {
        // The parts' bytes live as long as this object; the archive reads them at zip_close.
        zip_source_t* s = zip_source_buffer(archive, p.bytes.constData(), zip_uint64_t(p.bytes.size()), 0);
        const QByteArray name = p.name.toUtf8();
        const zip_int64_t index = s ? zip_file_add(archive, name.constData(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source not added to the archive is freed here.
            if (s)
                zip_source_free(s);
            *error = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // A fixed time stamp makes the output independent of when it is written.
        zip_file_set_mtime(archive, zip_uint64_t(index), kFixedTime, 0);
    }
    // On failure the archive stays open, so it is discarded.
    if (zip_close(archive) != 0) {
        *error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The buffer now holds the finished archive, sized by zip_source_stat and read back in one
    // call.
    if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0) {
        *error = QString::fromUtf8(zip_error_strerror(zip_source_error(target)));
        return false;
    }
    bytes->resize(qsizetype(st.size));
    const zip_int64_t got = zip_source_read(target, bytes->data(), st.size);
    zip_source_close(target);
    if (got < 0 || zip_uint64_t(got) != st.size) {
        *error = QStringLiteral("the package could not be assembled");
        return false;
    }
    return true;
}

} // namespace boxcraft
