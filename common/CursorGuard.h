#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace boxcraft {

// Shows the busy cursor for the lifetime of the guard; nests, and restores on every exit path.
class CursorGuard
{
public:
    CursorGuard()
    {
        if (gui())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorGuard()
    {
        if (gui())
            QGuiApplication::restoreOverrideCursor();
    }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    // Without a window system (boxcraft-cli) the application is a plain QCoreApplication, which
    // has no cursor: asked by type, not cast to one.
    static bool gui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
};

} // namespace boxcraft
