#pragma once

#include <QObject>
#include <QString>

namespace boxcraft {

// The configuration as a document: the file it was last saved to or loaded from (none for a new
// one) and whether it changed since. The composition root marks the changes; the main window
// shows the name and the mark in its title and asks before unsaved work would be lost.
class DocumentState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The file of the configuration; empty while it has never been saved or loaded.
    const QString& filePath() const { return m_path; }
    bool isModified() const { return m_modified; }

    // The file's name, or `untitled` for a configuration without a file.
    QString displayName(const QString& untitled) const;
    // The main window's title: the name with Qt's modification placeholder, then the caption.
    QString windowTitle(const QString& untitled, const QString& caption) const;

    // Something of the configuration changed.
    void markModified();
    // Saved to or loaded from `path`: that is the document's file, and nothing is unsaved.
    void markSaved(const QString& path);
    // A new configuration: no file, nothing unsaved.
    void markNew();

signals:
    // The file or the mark changed.
    void changed();

private:
    void set(const QString& path, bool modified);

    QString m_path;
    bool m_modified = false;
};

} // namespace boxcraft
