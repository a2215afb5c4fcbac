#include "app/PanelPM.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWindow>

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
    m_link.setPanel(nullptr);
    releaseWindow();
}

void PanelPM::embedWindow(quint64 windowId)
{
    // Only an X11 host can take another program's window in.
    if (QGuiApplication::platformName() != u"xcb" || windowId == 0)
        return;
    releaseWindow();
    m_window = QWindow::fromWinId(WId(windowId));
    if (!m_window)
        return;
    m_container = QWidget::createWindowContainer(m_window, this);
    m_container->setObjectName(QStringLiteral("ProjectManagerWindow"));
    m_container->setFocusPolicy(Qt::StrongFocus);
    layout()->addWidget(m_container);
    m_container->show();
}

void PanelPM::releaseWindow()
{
    // The program's window belongs to the program: let go of it without destroying it.
    if (m_window)
        m_window->setParent(nullptr);
    delete m_container;
    m_container = nullptr;
    m_window = nullptr;
}

void PanelPM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_link.PanelPMResize(event->size().width(), event->size().height());
}

} // namespace boxcraft
