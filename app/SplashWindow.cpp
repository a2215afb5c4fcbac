/*
 * Builds a frameless, always-on-top splash window: a picture painted in code above a thin progress
 * bar, centred on the primary screen. A timer ticks every kTickMs. Each tick hides the window
 * while a modal dialog is active. Once kLifetimeMs has passed since construction, a tick stops the
 * timer and closes the window, which WA_DeleteOnClose then deletes.
 */
#include "app/SplashWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace boxcraft {

namespace {
QPixmap splashPicture()
{
    // Drawn in code at a fixed 480 by 240 pixels, so no image file is needed.
    QPixmap pixmap(480, 240);
    pixmap.fill(QColor(0x1e, 0x3a, 0x5f));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A junction box outline with four glands, the product the program configures.
    p.setPen(QPen(QColor(0xf2, 0xb1, 0x34), 4));
    p.drawRoundedRect(QRectF(40, 60, 120, 120), 8, 8);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(70 + i * 20, 190), 7, 7);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(180, 70, 290, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("boxcraft"));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(180, 120, 290, 50), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Explosion-proof junction boxes and control stations"));
    return pixmap;
}
} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* picture = new QLabel(this);
    picture->setPixmap(splashPicture());
    layout->addWidget(picture);
    m_progress = new QProgressBar(this);
    // The bar runs from 0 to 3000 and starts at 0; this file never advances it, and progressBar()
    // gives access to it.
    m_progress->setRange(0, 3000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(10);
    layout->addWidget(m_progress);
    // adjustSize comes first so that rect() has the final size; centring then subtracts the
    // window's own centre from the screen's.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    m_age.start();
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::tick);
    m_timer.start();
}

void SplashWindow::tick()
{
    // A message box of the start-up (catalogue not available) must not stay hidden under it.
    if (isVisible() && QApplication::activeModalWidget())
        hide();
    // With 100 ms ticks, the close happens on the first tick at or after 5000 ms, about the
    // fiftieth.
    if (m_age.elapsed() >= kLifetimeMs) {
        m_timer.stop();
        close();
    }
}

} // namespace boxcraft
