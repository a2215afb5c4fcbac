/*
 * Puts another program's X11 window inside a panel: embed() wraps the window id in a QWindow and a
 * container widget added to the host's layout, reusing the container when the same id is embedded
 * again and releasing any other window first; release() gives the window up before deleting the
 * container, resetting all three members together.
 */
#include "common/link/EmbeddedWindow.h"

#include <QGuiApplication>
#include <QLayout>

namespace boxcraft::link {

void EmbeddedWindow::embed(QWidget* host, quint64 windowId, const QString& objectName)
{
    if (QGuiApplication::platformName() != u"xcb" || windowId == 0)
        return;
    if (m_container && m_windowId == windowId) {
        m_container->show();
        m_container->setFocus();
        return;
    }
    release();
    m_window = QWindow::fromWinId(WId(windowId));
    if (!m_window)
        return;
    m_windowId = windowId;
    m_container = QWidget::createWindowContainer(m_window, host);
    m_container->setObjectName(objectName);
    m_container->setFocusPolicy(Qt::StrongFocus);
    if (host->layout())
        host->layout()->addWidget(m_container);
    m_container->show();
    m_container->setFocus();
}

void EmbeddedWindow::release()
{
    // Unparenting first keeps the container's deletion from taking the foreign QWindow with it.
    if (m_window)
        m_window->setParent(nullptr);
    delete m_container;
    m_container = nullptr;
    m_window = nullptr;
    m_windowId = 0;
}

} // namespace boxcraft::link
