#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace boxcraft::link {

// A companion's window shown inside one of this program's panels (X11 only: elsewhere windows of
// another program cannot be taken in, and the companion keeps its own).
class EmbeddedWindow
{
public:
    // Takes the window into `host`'s layout under `objectName`, focused. Nothing happens off X11
    // or for id 0; the same window again is only shown.
    void embed(QWidget* host, quint64 windowId, const QString& objectName);
    // The window belongs to its program: the container lets go of it without destroying it (the
    // program ends it, or it ended already).
    void release();
    bool embedded() const { return m_container != nullptr; }

private:
    QPointer<QWidget> m_container;
    QPointer<QWindow> m_window;
    quint64 m_windowId = 0;
};

} // namespace boxcraft::link
