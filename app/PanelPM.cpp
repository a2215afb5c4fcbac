/*
 * Registers itself with the ProjectManagerLink when constructed and unregisters when destroyed. It
 * hosts the program's window through EmbeddedWindow and passes every resize to the link as width
 * and height.
 */
#include "app/PanelPM.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace boxcraft {

PanelPM::PanelPM(ProjectManagerLink& link, QWidget* parent) : QWidget(parent), m_link(link)
{
    setObjectName(QStringLiteral("PanelPM"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_link.setPanel(this);
}

PanelPM::~PanelPM()
{
    // The link is detached first, so it no longer reaches this panel while the window is being
    // released.
    m_link.setPanel(nullptr);
    releaseWindow();
}

void PanelPM::embedWindow(quint64 windowId)
{
    m_window.embed(this, windowId, QStringLiteral("ProjectManagerWindow"));
}

void PanelPM::releaseWindow()
{
    m_window.release();
}

void PanelPM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_link.PanelPMResize(event->size().width(), event->size().height());
}

} // namespace boxcraft
