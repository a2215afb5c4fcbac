/*
 * Keeps the two language files as loaded documents, Russian at index 0 and English at index 1, and
 * looks texts up in them with a fallback for anything missing.
 */
#include "specification/LanguageTexts.h"

namespace boxcraft {

void LanguageTexts::setFiles(const QString& russian, const QString& english)
{
    m_paths[0] = russian;
    m_paths[1] = english;
    reload();
}

void LanguageTexts::reload()
{
    // An empty path gives an empty document and no file is read.
    for (int i = 0; i < 2; ++i)
        m_files[i] = m_paths[i].isEmpty() ? IniDocument() : IniFile(m_paths[i]).load();
}

QString LanguageTexts::text(int language, const QString& section, const QString& key,
                            const QString& fallback) const
{
    // Any other language number, 0 included, gets the fallback without a lookup.
    if (language != 1 && language != 2)
        return fallback;
    const QString value = m_files[language - 1].value(section, key);
    // An empty value counts as missing, so a key with no text still gives the fallback.
    return value.isEmpty() ? fallback : value;
}

QString LanguageTexts::item(int language, const QString& section, int index, const QString& fallback) const
{
    return text(language, section, QStringLiteral("Item[%1]").arg(index), fallback);
}

} // namespace boxcraft
