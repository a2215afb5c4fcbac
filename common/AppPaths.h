#pragma once

#include <QString>

namespace boxcraft {

// Files the programs locate beside their own executable. The folder is the executable's folder
// unless another one is given (tests run against a copy in a temporary folder).
class AppPaths
{
public:
    AppPaths();
    explicit AppPaths(QString folder);

    const QString& folder() const { return m_folder; }
    QString file(const QString& relative) const { return m_folder + u'/' + relative; }

    QString catalogue() const { return file(QStringLiteral("VEXO2.FDB")); }
    QString options() const { return file(QStringLiteral("options.ini")); }
    QString languageFile(int language) const;
    QString contactsPage() const { return file(QStringLiteral("templates/contacts/Vexo.html")); }
    QString drawingProgram() const { return file(QStringLiteral("drw")); }
    QString projectManagerProgram() const { return file(QStringLiteral("pm")); }

private:
    QString m_folder;
};

} // namespace boxcraft
