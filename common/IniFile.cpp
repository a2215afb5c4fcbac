#include "common/IniFile.h"

#include "common/UserFile.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boxcraft {

namespace {

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are the letters А to я in alphabetical order. 0x98 is
// unassigned in that code page.
constexpr char16_t kWindows1251From80[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

QString fromWindows1251(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += QChar(char16_t(b));
        else if (b >= 0xC0)
            text += QChar(char16_t(0x0410 + (b - 0xC0)));
        else
            text += QChar(kWindows1251From80[b - 0x80]);
    }
    return text;
}

bool decodesAsUtf8(QByteArrayView bytes, QString* text)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    *text = utf8(bytes);
    return !utf8.hasError();
}

// Decodes line by line, so that one line in another encoding (a Windows-1251 file, or one
// Windows-1251 line appended to a UTF-8 file) costs nothing to the others. A last line cut off in
// the middle of a UTF-8 character (a truncated file) keeps what precedes the cut, unless the file
// has shown itself to be Windows-1251 already.
QStringList decodeLines(const QByteArray& bytes)
{
    QStringList lines;
    bool sawWindows1251 = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool terminated = end >= 0;
        if (!terminated)
            end = bytes.size();
        const QByteArrayView bytesOfLine(bytes.constData() + start, end - start);
        // The terminator is decoded with the line, so a character left incomplete before it counts
        // as an error.
        const QByteArrayView withTerminator(bytes.constData() + start, end - start + (terminated ? 1 : 0));
        QString line;
        if (!decodesAsUtf8(withTerminator, &line) &&
            (terminated || sawWindows1251 || !decodesAsUtf8(bytesOfLine, &line))) {
            line = fromWindows1251(bytesOfLine);
            sawWindows1251 = true;
        }
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines << line;
        start = end + 1;
    }
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);
    return lines;
}

QString singleLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

bool isHeader(const QString& trimmed)
{
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

} // namespace

bool IniDocument::read(QIODevice& device)
{
    m_leadingLines.clear();
    m_sections.clear();
    m_index.clear();
    if (!device.isReadable())
        return false;
    const QStringList lines = decodeLines(device.readAll());
    Section* current = nullptr;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (isHeader(trimmed)) {
            m_sections.append(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), line, {}});
            current = &m_sections.last();
            continue;
        }
        if (!current) {
            m_leadingLines << line;
            continue;
        }
        Line l{line, {}, {}};
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !trimmed.startsWith(u';')) {
            l.key = line.left(eq).trimmed();
            l.value = line.mid(eq + 1);
            // The first occurrence of a key is the one read and set.
            const QString k = indexKey(current->name, l.key);
            if (!m_index.contains(k))
                m_index.insert(k, Place{m_sections.size() - 1, current->lines.size()});
        }
        current->lines.append(l);
    }
    return true;
}

void IniDocument::write(QIODevice& device) const
{
    QByteArray bytes;
    bool lastBlank = true;
    const auto put = [&](const QString& line) {
        bytes += line.toUtf8();
        bytes += '\n';
        lastBlank = line.trimmed().isEmpty();
    };
    for (const QString& line : m_leadingLines)
        put(line);
    for (const Section& s : m_sections) {
        // A section of our own is set apart by a blank line; those read keep the spacing they had.
        if (s.added && !bytes.isEmpty() && !lastBlank)
            put(QString());
        put(s.header);
        for (const Line& l : s.lines)
            put(l.edited ? l.key + u'=' + singleLine(l.value) : l.text);
    }
    device.write(bytes);
}

IniDocument IniDocument::fromText(const QString& text)
{
    IniDocument doc;
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    doc.read(buffer);
    return doc;
}

QString IniDocument::toText() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return QString::fromUtf8(bytes);
}

QString IniDocument::indexKey(const QString& section, const QString& key)
{
    // A section header may occur more than once: its entries are one set, in file order.
    return section.toCaseFolded() + u'\n' + key.toCaseFolded();
}

IniDocument::Line* IniDocument::findEntry(const QString& section, const QString& key)
{
    const auto at = m_index.constFind(indexKey(section, key));
    return at == m_index.constEnd() ? nullptr : &m_sections[at->section].lines[at->line];
}

const IniDocument::Line* IniDocument::findEntry(const QString& section, const QString& key) const
{
    return const_cast<IniDocument*>(this)->findEntry(section, key);
}

bool IniDocument::hasValue(const QString& section, const QString& key) const
{
    return findEntry(section, key) != nullptr;
}

QString IniDocument::value(const QString& section, const QString& key, const QString& fallback) const
{
    const Line* l = findEntry(section, key);
    return l ? l->value : fallback;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    if (Line* l = findEntry(section, key)) {
        if (l->value != value) {
            l->value = value;
            l->edited = true;
        }
        return;
    }
    Section* s = nullptr;
    qsizetype sectionIndex = 0;
    for (; sectionIndex < m_sections.size(); ++sectionIndex) {
        if (m_sections[sectionIndex].name.compare(section, Qt::CaseInsensitive) == 0) {
            s = &m_sections[sectionIndex];
            break;
        }
    }
    if (!s) {
        m_sections.append(Section{section, u'[' + section + u']', {}, true});
        s = &m_sections.last();
    }
    // A new entry follows the section's last entry, so that blank lines and comments that close
    // the section stay between it and the next header.
    qsizetype at = 0;
    for (qsizetype i = 0; i < s->lines.size(); ++i)
        if (!s->lines[i].key.isEmpty())
            at = i + 1;
    s->lines.insert(at, Line{{}, key, value, true});
    m_index.insert(indexKey(section, key), Place{sectionIndex, at});
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        if (!names.contains(s.name, Qt::CaseInsensitive))
            names << s.name;
    return names;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    for (const Section& s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Line& line : s.lines)
            if (!line.key.isEmpty() && !names.contains(line.key, Qt::CaseInsensitive))
                names << line.key;
    }
    return names;
}

bool parseIniBool(const QString& text, bool* result)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *result = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *result = false;
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        *result = n != 0;
    return ok;
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniDocument IniFile::load(bool* readable) const
{
    IniDocument doc;
    if (readable)
        *readable = true;
    // Opened without waiting (a pipe in the file's place would hold the open until a writer
    // came), then checked for what it is before a byte is read.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (readable)
            *readable = errno == ENOENT;
        return doc;
    }
    struct stat info
    {
    };
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxBytes ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (readable)
            *readable = false;
        return doc;
    }
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) { // it grew since
        if (readable)
            *readable = false;
        return doc;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    doc.read(buffer);
    return doc;
}

bool IniFile::save(const IniDocument& document)
{
    // Written to a new file and renamed, so a crash or a full disk never leaves half a file.
    return writeUserFile(m_path, [&](QIODevice& out) {
        document.write(out);
        return true;
    });
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    return load().value(section, key, fallback);
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    const int n = readString(section, key).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const
{
    bool b = fallback;
    return parseIniBool(readString(section, key), &b) ? b : fallback;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    bool readable = true;
    IniDocument doc = load(&readable);
    if (!readable)
        return false;
    doc.setValue(section, key, value);
    return save(doc);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace boxcraft
