#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

namespace boxcraft {

// An INI text held in memory: section header lines "[name]" and key=value lines, kept in file
// order so that rewriting a file changes only the values that were set. Section and key names
// compare without regard to case, as Windows INI files do.
//
// A rewrite keeps everything that was read: lines that are not entries (comments, blank lines,
// stray text, lines before the first section) and untouched entries are written back character for
// character; only the entries that were set are rewritten as key=value. A value is everything after
// the first "=", blanks included. When a key occurs twice, the first occurrence is the one read and
// set; the later one is kept in the file but never consulted.
//
// Text is UTF-8. A text that is not valid UTF-8 is read as Windows-1251 instead, the code page in
// which Windows programs wrote Russian INI files, so that such a file loses none of its characters;
// it is written back as UTF-8.
class IniDocument
{
public:
    bool read(QIODevice& device);
    void write(QIODevice& device) const;
    static IniDocument fromText(const QString& text);
    QString toText() const;

    bool hasValue(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // A value holds one line: a line break in it is written as a blank, so that one value can never
    // break the file apart. Callers that need line breaks encode them.
    void setValue(const QString& section, const QString& key, const QString& value);
    QStringList sections() const;
    // The keys of a section's entries in file order, each once (a section named twice is read as one).
    QStringList keys(const QString& section) const;

private:
    struct Line
    {
        QString text; // the line as read; empty key = not an entry
        QString key;
        QString value;
        bool edited = false;
    };
    struct Section
    {
        QString name;
        QString header; // the header line as read
        QVector<Line> lines;
        bool added = false; // created by setValue, not read
    };
    struct Place
    {
        qsizetype section = 0;
        qsizetype line = 0;
    };
    static QString indexKey(const QString& section, const QString& key);
    Line* findEntry(const QString& section, const QString& key);
    const Line* findEntry(const QString& section, const QString& key) const;

    QStringList m_leadingLines; // lines before the first section header
    QVector<Section> m_sections;
    // Where each entry that is read and set lies: a window looks up hundreds of texts in a file of
    // thousands. An entry is only ever inserted behind the last entry of its section, so no
    // entry's place moves.
    QHash<QString, Place> m_index;
};

// An INI file on disk that is opened afresh for every single read or write, so that two programs
// sharing the file (the configurator and the updater) always see each other's last write.
// A missing or unreadable file reads as empty; the typed readers fall back to their default for a
// missing key or a value that does not parse. Only a regular file of at most kMaxBytes is read:
// anything else (a pipe, a device, a file of many megabytes) reads as empty and is never
// written over.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Far more than any of our files holds (a language file is some hundred kilobytes).
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    int readInteger(const QString& section, const QString& key, int fallback) const;
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    // Returns false when the file could not be written (read-only folder, full disk).
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    // *readable is false when a file stands there but was not read (not a regular file, too
    // large, no permission): such a file must not be replaced by what was made of the empty text.
    IniDocument load(bool* readable = nullptr) const;
    bool save(const IniDocument& document);

private:
    QString m_path;
};

// Parses the flag forms an INI value may hold ("True"/"False" in any case, or an integer where
// non-zero is true). Returns false when the text is none of these.
bool parseIniBool(const QString& text, bool* result);

} // namespace boxcraft
