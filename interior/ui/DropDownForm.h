#pragma once

#include <QDialog>
#include <QRect>

class QAction;
class QEventLoop;
class QToolBar;

namespace boxcraft {

// Where a drop-down of the wanted size goes for a host control at `host` (global coordinates):
// under the host (left edges aligned, top one pixel below the host), then kept inside the work
// area: no wider than it, shifted left until its right edge fits but never left of the area,
// above the host when it does not fit below and there is more room above, and its height cut at
// the area's top and bottom.
QRect placeDropDown(const QRect& host, const QSize& wanted, const QRect& workArea);

// A drop-down chooser: shown under a host control and waited for while the program goes on
// handling events (no modal loop of a dialog). It closes only through its own paths: OK, Cancel,
// or the loss of activation (a click elsewhere, Escape), which cancels; and AbsoluteClose. It is a
// window of its own below its owner (a dialog), translated with its own prefix, never shown modal.
class DropDownForm : public QDialog
{
    Q_OBJECT
public:
    enum class Result { None, Ok, Cancel };

    explicit DropDownForm(QWidget* owner);

    // Shows the form under `hostArea` of `host` (the host's whole rect when empty) and waits until
    // it closes. True only when it was closed with OK.
    bool runAt(QWidget* host, const QRect& hostArea = {});
    bool isWaiting() const { return m_loop != nullptr; }
    Result result() const { return m_result; }
    // Closes the form if it is open, allowing the close, as a cancel.
    void AbsoluteClose();

signals:
    void closedWith(bool ok);

protected:
    // The accepted paths end here.
    void closeWith(Result result);
    // Save (Return, Enter) and Cancel (Escape), closing the form with OK and Cancel, on a hidden
    // tool bar named `barName`: the actions work through their keys, and the bar carries their
    // texts for the translation. The caller places the bar in its layout.
    struct KeyActions
    {
        QToolBar* bar;
        QAction* save;
        QAction* cancel;
    };
    KeyActions addKeyActions(const QString& barName);
    // The size the form asks for before it is kept inside the work area.
    virtual QSize wantedSize() const { return {640, 360}; }

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Result m_result = Result::None;
    bool m_closeAsked = false;
    QEventLoop* m_loop = nullptr;
};

} // namespace boxcraft
