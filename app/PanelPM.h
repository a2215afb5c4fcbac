#pragma once

#include "common/link/EmbeddedWindow.h"
#include "documents/pmlink/ProjectManagerLink.h"

#include <QWidget>

namespace boxcraft {

// The left panel that shows the project manager program (PanelPM). On X11 the program's window is
// embedded in it; elsewhere the program keeps its own window and the panel stays empty. Every
// change of its size goes to the program (10000).
class PanelPM : public QWidget, public ProjectManagerPanel
{
    Q_OBJECT
public:
    explicit PanelPM(ProjectManagerLink& link, QWidget* parent = nullptr);
    ~PanelPM() override;

    QSize clientSize() const override { return size(); }
    void embedWindow(quint64 windowId) override;
    void releaseWindow() override;
    bool hasEmbeddedWindow() const { return m_window.embedded(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ProjectManagerLink& m_link;
    link::EmbeddedWindow m_window;
};

} // namespace boxcraft
