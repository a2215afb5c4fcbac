#pragma once

#include <QSize>
#include <QtGlobal>

namespace boxcraft {

// The panel that shows the drawing program (PanelDrwBottom), as the drawing controller needs it.
class DrawingHost
{
public:
    virtual ~DrawingHost() = default;
    virtual QSize clientSize() const = 0;
    virtual int left() const { return 0; }
    virtual int top() const { return 0; }
    // Shows the drawing program's window inside the panel, focused. Where windows of another
    // program cannot be embedded (no X11 window id), the program keeps its own window and this
    // is not called.
    virtual void embedWindow(quint64 windowId) = 0;
    // The embedded window is gone (before a restart, or the program ended).
    virtual void releaseWindow() = 0;
};

} // namespace boxcraft
