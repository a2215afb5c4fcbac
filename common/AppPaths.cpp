#include "common/AppPaths.h"

#include <QCoreApplication>

namespace boxcraft {

AppPaths::AppPaths() : m_folder(QCoreApplication::applicationDirPath()) {}

AppPaths::AppPaths(QString folder) : m_folder(std::move(folder))
{
    while (m_folder.size() > 1 && m_folder.endsWith(u'/'))
        m_folder.chop(1);
}

QString AppPaths::languageFile(int language) const
{
    return file(language == 2 ? QStringLiteral("Lang/lang_eng.ini") : QStringLiteral("Lang/lang_rus.ini"));
}

} // namespace boxcraft
