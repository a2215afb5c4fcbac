#pragma once

#include <QString>

namespace boxcraft {

// Where the programs find their files. Two layouts:
// - portable (a build tree, a folder unpacked anywhere): everything beside the executable;
// - installed: the programs in bin/, the read-only data (catalogue template, language files, shape
//   and block libraries, document templates) in ../share/boxcraft/, and the files a user changes
//   (the catalogue, which holds the rail templates, the language files, which grow by every text a
//   window lacks, options.ini) in the user's data folder, copied from the installed ones
//   (UserDataFolder.h).
// A catalogue beside the executable makes the layout portable, so a build tree never reaches for
// an installed copy.
class AppPaths
{
public:
    // The layout of the running program.
    AppPaths();
    // Everything in one folder (the portable layout; tests run against a copy in a temporary folder).
    explicit AppPaths(QString folder);
    // The installed layout's three folders.
    AppPaths(QString programs, QString data, QString user);

    // The layout for executables in programFolder; userFolder is where an installed program keeps
    // the files the user changes.
    static AppPaths forProgramFolder(const QString& programFolder, const QString& userFolder);
    // $XDG_DATA_HOME/boxcraft, usually ~/.local/share/boxcraft.
    static QString defaultUserFolder();

    bool installed() const { return m_user != m_data; }
    // The executables' folder.
    const QString& folder() const { return m_programs; }
    const QString& dataFolder() const { return m_data; }
    const QString& userFolder() const { return m_user; }

    // A read-only file shipped with the programs (libs/, templates/).
    QString file(const QString& relative) const { return m_data + u'/' + relative; }
    // A file the user changes.
    QString userFile(const QString& relative) const { return m_user + u'/' + relative; }
    QString program(const QString& name) const { return m_programs + u'/' + name; }

    QString catalogue() const { return userFile(catalogueName()); }
    QString shippedCatalogue() const { return file(catalogueName()); }
    QString options() const { return userFile(QStringLiteral("options.ini")); }
    QString languageFile(int language) const { return userFile(languageFileName(language)); }
    QString shippedLanguageFile(int language) const { return file(languageFileName(language)); }
    QString contactsPage() const { return file(QStringLiteral("templates/contacts/Vexo.html")); }
    QString drawingProgram() const { return program(QStringLiteral("drw")); }
    QString projectManagerProgram() const { return program(QStringLiteral("pm")); }

    static QString catalogueName() { return QStringLiteral("VEXO2.FDB"); }
    // 2 is English, anything else Russian.
    static QString languageFileName(int language);

private:
    QString m_programs;
    QString m_data;
    QString m_user;
};

} // namespace boxcraft
