#pragma once

#include "common/IniFile.h"

#include <QString>

namespace boxcraft {

// The texts of both interface languages as their language files give them. The rows this
// subsystem writes keep their names in both languages (the specification sheets and the
// passport show both), so a name is composed from each file, whatever the interface language.
class LanguageTexts
{
public:
    // Language 1 Russian, 2 English. Missing files read as empty: every text is then its fallback.
    void setFiles(const QString& russian, const QString& english);
    // Reads both files again (the translation may have added entries).
    void reload();
    // The file of a language (1 Russian, 2 English).
    QString path(int language) const
    {
        return language == 1 || language == 2 ? m_paths[language - 1] : QString();
    }

    // The value of section/key in the language's file; the fallback when the file has none.
    QString text(int language, const QString& section, const QString& key, const QString& fallback) const;
    // Item `index` of a combo box or list (key "Item[index]").
    QString item(int language, const QString& section, int index, const QString& fallback) const;

private:
    QString m_paths[2];
    IniDocument m_files[2];
};

} // namespace boxcraft
