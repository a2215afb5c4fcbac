/*
 * Shows a popup chooser under a host control and waits for it in a local event loop, reporting
 * whether it ended with OK. placeDropDown fits the geometry into the screen's work area, and runAt
 * shows the form and runs a QEventLoop until hideEvent quits it. closeWith records the result and
 * marks the close as asked, so closeEvent accepts it. A close that was not asked is a cancel while
 * the form is visible and is refused otherwise. hideEvent turns a missing result into Cancel and
 * emits closedWith.
 */
#include "interior/ui/DropDownForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace boxcraft {

QRect placeDropDown(const QRect& host, const QSize& wanted, const QRect& workArea)
{
    const int areaRight = workArea.x() + workArea.width(); // first column past the area
    const int areaBottom = workArea.y() + workArea.height();
    const int width = std::min(wanted.width(), workArea.width());
    int height = wanted.height();
    int x = host.x();
    int y = host.y() + host.height(); // host.bottom() + 1

    // Area x 0 with width 1000, host x 900, width 300: x becomes 700.
    if (x + width > areaRight)
        x = areaRight - width;
    x = std::max(x, workArea.x());

    const int roomBelow = areaBottom - y;
    const int roomAbove = host.y() - workArea.y();
    // Area 0 to 800, host y 600 with height 20, wanted 400: 180 below, 600 above, so y = 200.
    if (height > roomBelow && roomAbove > roomBelow)
        y = host.y() - height;

    // Above the host, the height is cut at the area's top: wanted 700 with y = -100 becomes y 0,
    // height 600.
    if (y < workArea.y()) {
        height -= workArea.y() - y;
        y = workArea.y();
    }
    if (y + height > areaBottom)
        height = areaBottom - y;
    // The height never goes below 0 when the host lies outside the area.
    return {x, y, width, std::max(height, 0)};
}

DropDownForm::DropDownForm(QWidget* owner) : QDialog(owner, Qt::Popup)
{
    // A drop-down belongs to its owner window but is placed in global coordinates.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool DropDownForm::runAt(QWidget* host, const QRect& hostArea)
{
    // A form that is still waiting is cancelled first, which quits its earlier loop.
    if (m_loop)
        AbsoluteClose();
    m_result = Result::None;
    m_closeAsked = false;

    QRect global;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (host) {
        // A null hostArea means the host's whole rect; without a host, global stays an empty rect
        // at the origin.
        const QRect local = hostArea.isNull() ? host->rect() : hostArea;
        global = QRect(host->mapToGlobal(local.topLeft()), local.size());
        if (host->screen())
            screen = host->screen();
    }
    // Without any screen, a fixed fallback area is used.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    setGeometry(placeDropDown(global, wantedSize(), workArea));
    show();
    raise();
    activateWindow();

    // The program keeps handling events while the user chooses; the wait ends when the form hides.
    QEventLoop loop;
    m_loop = &loop;
    QPointer<DropDownForm> alive(this);
    // If showing already hid the form, nothing would quit the loop, so it is not entered.
    if (isVisible())
        loop.exec();
    // The form may be deleted while the loop runs; then it returns false without touching its
    // members.
    if (!alive)
        return false;
    m_loop = nullptr;
    return m_result == Result::Ok;
}

void DropDownForm::closeWith(Result result)
{
    m_result = result;
    // Marking the close as asked lets closeEvent accept it without overwriting the result.
    m_closeAsked = true;
    close();
}

void DropDownForm::AbsoluteClose()
{
    // Also acts when the form is hidden but a loop still waits.
    if (isVisible() || m_loop)
        closeWith(Result::Cancel);
}

void DropDownForm::closeEvent(QCloseEvent* event)
{
    if (!m_closeAsked) {
        // A popup is closed from outside only when it loses the user's attention (a click
        // elsewhere, Escape): that is a cancel. Any other close is refused.
        if (!isVisible()) {
            event->ignore();
            return;
        }
        m_result = Result::Cancel;
    }
    // Cleared so that the next close is judged afresh.
    m_closeAsked = false;
    event->accept();
}

void DropDownForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A hide with no result, such as a dismissed popup, counts as Cancel.
    if (m_result == Result::None)
        m_result = Result::Cancel;
    if (m_loop)
        m_loop->quit();
    emit closedWith(m_result == Result::Ok);
}

DropDownForm::KeyActions DropDownForm::addKeyActions(const QString& barName)
{
    KeyActions k;
    k.bar = new QToolBar(this);
    k.bar->setObjectName(barName);
    k.save = new QAction(tr("Save"), this);
    k.save->setObjectName(QStringLiteral("ActionSave"));
    k.save->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    k.cancel = new QAction(tr("Cancel"), this);
    k.cancel->setObjectName(QStringLiteral("ActionCancel"));
    k.cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    k.bar->addAction(k.save);
    k.bar->addAction(k.cancel);
    k.bar->hide();
    for (QAction* a : {k.save, k.cancel}) {
        addAction(a);
        // Added to the form with this context, the keys work wherever the focus is inside it, not
        // only on the hidden bar.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(k.save, &QAction::triggered, this, [this] { closeWith(Result::Ok); });
    connect(k.cancel, &QAction::triggered, this, [this] { closeWith(Result::Cancel); });
    return k;
}

} // namespace boxcraft
