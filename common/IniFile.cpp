#include "common/IniFile.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace boxcraft {

bool IniDocument::read(QIODevice& device)
{
    m_sections.clear();
    QTextStream in(&device);
    in.setEncoding(QStringConverter::Utf8);
    Section* current = nullptr;
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            current = findSection(name);
            if (!current) {
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        bool replaced = false;
        for (Entry& e : current->entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                // The first occurrence wins, as the Windows profile functions read it.
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
    return in.status() == QTextStream::Ok;
}

void IniDocument::write(QIODevice& device) const
{
    QTextStream out(&device);
    out.setEncoding(QStringConverter::Utf8);
    bool first = true;
    for (const Section& s : m_sections) {
        if (!first)
            out << "\n";
        first = false;
        out << "[" << s.name << "]\n";
        for (const Entry& e : s.entries)
            out << e.key << "=" << e.value << "\n";
    }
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

IniDocument::Section* IniDocument::findSection(const QString& name)
{
    for (Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    return const_cast<IniDocument*>(this)->findSection(name);
}

bool IniDocument::hasValue(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString IniDocument::value(const QString& section, const QString& key, const QString& fallback) const
{
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return fallback;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (Entry& e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    s->entries.append(Entry{key, value});
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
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

IniDocument IniFile::load() const
{
    IniDocument doc;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        doc.read(file);
    return doc;
}

bool IniFile::save(const IniDocument& document)
{
    // Written to a temporary file and renamed, so a crash mid-write never leaves half a file.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    document.write(file);
    return file.commit();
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
    IniDocument doc = load();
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
