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
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorGuard()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;
};

} // namespace boxcraft
