#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

namespace boxcraft {

// An INI text held in memory: section header lines "[name]" and key=value lines, kept in file
// order so that rewriting a file changes only the values that were set. Section and key names
// compare without regard to case, as Windows INI files do.
class IniDocument
{
public:
    bool read(QIODevice& device);
    void write(QIODevice& device) const;
    static IniDocument fromText(const QString& text);
    QString toText() const;

    bool hasValue(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    QStringList sections() const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QVector<Entry> entries;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QVector<Section> m_sections;
};

// An INI file on disk that is opened afresh for every single read or write, so that two programs
// sharing the file (the configurator and the updater) always see each other's last write.
// A missing or unreadable file reads as empty; the typed readers fall back to their default for a
// missing key or a value that does not parse.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    int readInteger(const QString& section, const QString& key, int fallback) const;
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    // Returns false when the file could not be written (read-only folder, full disk).
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    IniDocument load() const;
    bool save(const IniDocument& document);

private:
    QString m_path;
};

// Parses the flag forms an INI value may hold ("True"/"False" in any case, or an integer where
// non-zero is true). Returns false when the text is none of these.
bool parseIniBool(const QString& text, bool* result);

} // namespace boxcraft
