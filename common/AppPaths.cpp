/*
 * Works out the three folders the programs read from: the executables', the read-only data and the
 * user's files. The default constructor passes the executable's folder and the user data folder to
 * forProgramFolder. That gives the portable layout, with all three folders equal, when a catalogue
 * lies beside the executable or the installed layout is incomplete; otherwise it gives the
 * installed one.
 */
#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace boxcraft {

namespace {

QString withoutTrailingSlash(QString folder)
{
    // The size check keeps the root "/" whole; "/opt/x//" becomes "/opt/x", so joined paths get
    // one slash.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

AppPaths::AppPaths() : AppPaths(forProgramFolder(QCoreApplication::applicationDirPath(), defaultUserFolder()))
{}

AppPaths::AppPaths(QString folder) : m_programs(withoutTrailingSlash(std::move(folder)))
{
    m_data = m_programs;
    m_user = m_programs;
}

AppPaths::AppPaths(QString programs, QString data, QString user)
    : m_programs(withoutTrailingSlash(std::move(programs))), m_data(withoutTrailingSlash(std::move(data))),
      m_user(withoutTrailingSlash(std::move(user)))
{}

AppPaths AppPaths::forProgramFolder(const QString& programFolder, const QString& userFolder)
{
    if (QFileInfo::exists(programFolder + u'/' + catalogueName()))
        return AppPaths(programFolder);
    // cleanPath resolves the "..": "/usr/bin" gives "/usr/share/boxcraft".
    const QString data = QDir::cleanPath(programFolder + QStringLiteral("/../share/boxcraft"));
    // Neither layout complete: the program reports the catalogue missing beside itself, where a
    // build puts it.
    if (!QFileInfo::exists(data + u'/' + catalogueName()) || userFolder.isEmpty())
        return AppPaths(programFolder);
    return AppPaths(programFolder, data, userFolder);
}

QString AppPaths::defaultUserFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty result here sends forProgramFolder to the portable layout.
    return base.isEmpty() ? QString() : base + QStringLiteral("/boxcraft");
}

QString AppPaths::languageFileName(int language)
{
    return language == 2 ? QStringLiteral("Lang/lang_eng.ini") : QStringLiteral("Lang/lang_rus.ini");
}

} // namespace boxcraft
