#pragma once

#include <QString>
#include <QStringList>

namespace boxcraft {

class UserSettingsStore;

// The configuration files the user saved or loaded last, most recent first, and the folder the
// file dialogs start in; both kept in the per-user store so that every run and every copy of the
// program of the same user shares them.
class RecentFiles
{
public:
    static constexpr int kMaximum = 8;

    explicit RecentFiles(UserSettingsStore& store);

    // The list as stored, most recent first; blank entries and repeats are left out.
    QStringList files() const;
    // `path` goes to the top (once); the oldest beyond the maximum drops off. Its folder becomes
    // the folder the dialogs start in.
    void add(const QString& path);
    void remove(const QString& path);
    // True when the file of a list entry is still there; a missing one is taken off the list.
    bool stillThere(const QString& path);

    // Where the file dialogs start: the folder last used while it exists, else the user's
    // documents folder (else the home folder); never the program's own folder.
    QString dialogFolder() const;
    void rememberFolder(const QString& filePath);

private:
    static QString normalized(const QString& path);
    void write(const QStringList& files);

    UserSettingsStore& m_store;
};

} // namespace boxcraft
