#pragma once

// Helpers of the programs that take the documentation's screenshots (not tests).
#include "app/UserMessages.h"
#include "common/IniFile.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <functional>

namespace boxcraft::test {

// Messages go to standard error instead of boxes nobody would close.
struct PrintedMessages : UserMessages
{
    void warning(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "warning: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    void error(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "error: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// A folder laid out as beside the executable: a writable copy of `catalogue` as VEXO2.FDB and the
// language files, libraries and contacts page of `resources`.
inline void layOutProgramFolder(const QString& folder, const QString& catalogue, const QString& resources)
{
    const QString copy = folder + QStringLiteral("/VEXO2.FDB");
    QFile::copy(catalogue, copy);
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const char* sub : {"Lang", "libs", "templates/contacts"}) {
        const QString from = resources + u'/' + QLatin1String(sub), to = folder + u'/' + QLatin1String(sub);
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files))
            QFile::copy(from + u'/' + name, to + u'/' + name);
    }
}

inline void settle(int ms)
{
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

inline bool save(const QPixmap& shot, const QString& path)
{
    const bool ok = shot.save(path);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

inline bool saveScreen(const QString& path)
{
    return save(QGuiApplication::primaryScreen()->grabWindow(0), path);
}

// The lines a translation adds to a shipped file, as "[section] key=value".
inline void printMissing(const QString& file, const std::function<void(IniDocument&)>& translate)
{
    IniDocument d = IniFile(file).load();
    const QStringList before = d.toText().split(u'\n');
    const QSet<QString> known(before.cbegin(), before.cend());
    translate(d);
    QString section;
    for (const QString& line : d.toText().split(u'\n')) {
        if (line.startsWith(u'['))
            section = line;
        else if (!line.isEmpty() && !known.contains(line))
            std::printf("%s %s %s\n", qPrintable(QFileInfo(file).fileName()), qPrintable(section),
                        qPrintable(line));
    }
}

// The tool bars of a window in the order the translation numbers them.
inline void printToolBars(const QObject* parent, int& index)
{
    for (const QObject* child : parent->children()) {
        if (qobject_cast<const QDialog*>(child))
            continue;
        if (qobject_cast<const QToolBar*>(child))
            std::printf("tool bar %d: %s\n", index++, qPrintable(child->objectName()));
        printToolBars(child, index);
    }
}

} // namespace boxcraft::test
