#pragma once

#include "common/CursorGuard.h"
#include "updater/UpdateController.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace boxcraft::updater {

// The updater's window: the offer of a newer version. Creating it runs the update check
// (FormCreate); it is shown only when the check has something to offer. Its components carry the
// names under which the language files hold their texts (section = component name, no prefix).
class TUPDfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TUPDfrmMain(UpdateController& controller, QWidget* parent = nullptr);

    // Shows the window, unless the check has already started the configurator (CloseOnShow):
    // then the program ends without anything seen. Returns whether the window was shown.
    bool showOffer();

    // The pause between a saved download and the window's closing, so the full bar is seen.
    static constexpr int kCloseDelayMs = 500;
    // The client area at the first show, before it shrinks to end below the "No" button.
    static constexpr int kShowClientHeight = 378;
    static constexpr int kCreateHeight = 125;
    static constexpr int kProgressBarHeight = 20;
    static constexpr int kButtonHeight = 25;
    // A check that has not ended after this long shows the small "Checking for updates" window.
    static constexpr int kCheckingDelayMs = 1000;

    // The small window shown while a slow check runs (a dialog of its own, translated with the
    // prefix "UPDfrmChecking.").
    QWidget* checkingWindow() const { return m_checking; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildComponents();
    void FormCreate();
    void FormShow();
    void UPDbtYesClick();
    void UPDbtNoClick();
    void showProgress(int maximum, int position);
    void setBusy(bool busy);
    void report(const QString& text);
    void placeBottomComponents();

    UpdateController& m_controller;
    QLabel* UPDLabelTextLine1 = nullptr;
    QLabel* UPDLabelTextLine2 = nullptr;
    QLineEdit* edconfVersion = nullptr;
    QLabel* UPDLabelTextLine3 = nullptr;
    QLabel* UPDLabelLastestVersion = nullptr;
    QLabel* UPDLabelTextLine4 = nullptr;
    QPushButton* UPDbtYes = nullptr;
    QPushButton* UPDbtNo = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar = nullptr;
    // Hidden labels that hold the translated texts of the window's messages.
    QLabel* UPDLabelDownloadFailed = nullptr;
    QLabel* UPDLabelSaveFailed = nullptr;

    std::optional<CursorGuard> m_busyCursor;
    QWidget* m_checking = nullptr;
    bool m_shownOnce = false;
    bool m_closing = false;
};

} // namespace boxcraft::updater
