#pragma once

#include "common/IniFile.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

class QWidget;

namespace boxcraft {

// The language files: one INI dictionary per language, keyed by window and component names, that
// fills itself. A text the dictionary lacks (or holds empty) keeps what the control shows and is
// written into the dictionary, so a translator only ever edits values. docs/languages.md gives the
// sections and keys of each kind of widget.

// The look-up of one text. An empty text is neither looked up nor written; a missing or empty
// entry takes the text shown; otherwise the entry is the result, so an entry can never make a
// text empty.
QString TranslateText(const QString& section, const QString& key, const QString& currentText,
                      IniDocument& dictionary);

// One text against a dictionary file: loaded, looked up, written back when the look-up added an
// entry. A file that cannot be written is left as it is; the result is the same.
QString TranslateTextFromFile(const QString& section, const QString& key, const QString& currentText,
                              const QString& dictionaryPath);

// Several texts against one dictionary file: the file is read once, every look-up is a hash
// look-up, and save() writes the file back once when a look-up added an entry. A file that was
// not read (too large, not a regular file) is never written over.
class DictionaryFile
{
public:
    explicit DictionaryFile(const QString& path);

    QString text(const QString& section, const QString& key, const QString& currentText);
    void translateForm(QWidget* window, const QString& prefix);
    void save();

private:
    IniFile m_file;
    bool m_readable = true; // before the dictionary: its load sets it
    IniDocument m_dictionary;
    bool m_changed = false;
};

// Translates a whole window: the application title (only when the prefix is empty, that is for a
// program's main window), the window caption (section = window name, never prefixed), then every
// named component below the window, in child order, under section prefix + component name.
// The prefix is empty for a program's main window and the window's name followed by "." for
// every other window.
void TranslateForm(QWidget* window, IniDocument& dictionary, const QString& prefix);
// The same against a dictionary file, loaded once and written once (when something was added).
// A file that cannot be written leaves the window translated and reports nothing.
void TranslateForm(QWidget* window, const QString& dictionaryPath, const QString& prefix);

// Column titles of a data grid come from its model, so a translated title has to be set back with
// setHeaderData. Models that do not store header data (read-only or database models) are shown
// through this proxy, which keeps the titles set on it over those of the source.
class TranslatedHeaderProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Titles belong to the columns of one source model.
    void setSourceModel(QAbstractItemModel* source) override;

private:
    QHash<int, QString> m_titles; // horizontal section -> title set on the proxy
};

} // namespace boxcraft
