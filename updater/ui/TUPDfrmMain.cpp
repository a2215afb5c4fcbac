#include "updater/ui/TUPDfrmMain.h"

#include "common/Translation.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace boxcraft::updater {

namespace {

constexpr int kGapBelowNo = 5;
constexpr int kMemoHeight = 150;
constexpr int kMinimumWidth = 420;

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Texts come from the dictionary and the server: shown as they are, never as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(TUPDfrmMain::kButtonHeight);
    return button;
}

} // namespace

TUPDfrmMain::TUPDfrmMain(UpdateController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_controller(controller)
{
    // Qt does not let a tool window end the program when it closes; this one is the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    buildComponents();
    connect(&m_controller, &UpdateController::logged, Memo1, &QPlainTextEdit::appendPlainText);
    connect(&m_controller, &UpdateController::progressChanged, this, &TUPDfrmMain::showProgress);
    connect(&m_controller, &UpdateController::transferringChanged, this, &TUPDfrmMain::setBusy);
    connect(UPDbtYes, &QPushButton::clicked, this, &TUPDfrmMain::UPDbtYesClick);
    connect(UPDbtNo, &QPushButton::clicked, this, &TUPDfrmMain::UPDbtNoClick);
    FormCreate();
}

void TUPDfrmMain::buildComponents()
{
    setObjectName(QStringLiteral("UPDfrmMain"));
    setWindowTitle(tr("Vexo updater"));

    auto* layout = new QVBoxLayout(this);
    // The progress bar and the hidden log lie below the laid-out part, on the window's bottom
    // edge, so the client area can end just below the "No" button plus the bar.
    layout->setContentsMargins(10, 8, 10, kGapBelowNo + kProgressBarHeight);

    UPDLabelTextLine1 = namedLabel("UPDLabelTextLine1", tr("There is a newer version of the program."), this);
    // Hidden until the first show, but its place is kept so nothing moves when it appears.
    QSizePolicy keepPlace = UPDLabelTextLine1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    UPDLabelTextLine1->setSizePolicy(keepPlace);
    layout->addWidget(UPDLabelTextLine1);

    auto* versions = new QGridLayout;
    versions->setColumnStretch(1, 1);
    UPDLabelTextLine2 = namedLabel("UPDLabelTextLine2", tr("Current version:"), this);
    edconfVersion = new QLineEdit(this);
    edconfVersion->setObjectName(QStringLiteral("edconfVersion"));
    edconfVersion->setFrame(false);
    edconfVersion->setReadOnly(true);
    edconfVersion->setFocusPolicy(Qt::NoFocus);
    QPalette formColour = edconfVersion->palette();
    formColour.setColor(QPalette::Base, formColour.color(QPalette::Window));
    edconfVersion->setPalette(formColour);
    QFont bold = edconfVersion->font();
    bold.setBold(true);
    edconfVersion->setFont(bold);
    UPDLabelTextLine3 = namedLabel("UPDLabelTextLine3", tr("Latest version:"), this);
    // Empty until the server has answered: a server's text is not looked up in the dictionary.
    UPDLabelLastestVersion = namedLabel("UPDLabelLastestVersion", QString(), this);
    UPDLabelLastestVersion->setFont(bold);
    // The edit keeps its text 2 pixels from its edge; the two versions stand in one column.
    UPDLabelLastestVersion->setIndent(2);
    QPalette hotLight = UPDLabelLastestVersion->palette();
    hotLight.setColor(QPalette::WindowText, hotLight.color(QPalette::Link));
    UPDLabelLastestVersion->setPalette(hotLight);
    versions->addWidget(UPDLabelTextLine2, 0, 0);
    versions->addWidget(edconfVersion, 0, 1);
    versions->addWidget(UPDLabelTextLine3, 1, 0);
    versions->addWidget(UPDLabelLastestVersion, 1, 1);
    layout->addLayout(versions);

    UPDLabelTextLine4 =
        namedLabel("UPDLabelTextLine4", tr("Do you want to download the latest version?"), this);
    layout->addWidget(UPDLabelTextLine4);
    UPDbtYes = namedButton("UPDbtYes", tr("Yes. Download the latest version."), this);
    UPDbtNo = namedButton("UPDbtNo", tr("No. Let's use the current version."), this);
    layout->addWidget(UPDbtYes);
    layout->addWidget(UPDbtNo);
    layout->addStretch(1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(kProgressBarHeight);
    // Empty until a download starts (a range of 0 to 0 would show Qt's busy animation).
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);

    UPDLabelDownloadFailed = namedLabel(
        "UPDLabelDownloadFailed",
        tr("The latest version could not be downloaded. Check the connection to the server and try again."),
        this);
    UPDLabelSaveFailed = namedLabel(
        "UPDLabelSaveFailed",
        tr("The downloaded file could not be saved as %1. Check that the folder can be written to."), this);
    UPDLabelDownloadFailed->hide();
    UPDLabelSaveFailed->hide();

    setMinimumWidth(kMinimumWidth);
}

void TUPDfrmMain::FormCreate()
{
    resize(width(), kCreateHeight);
    UPDLabelTextLine1->hide();
    // A slow server would leave the user with nothing on the screen: after a second the small
    // window says what is going on, until the check ends.
    auto* checking = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint);
    checking->setObjectName(QStringLiteral("UPDfrmChecking"));
    checking->setWindowTitle(tr("Vexo updater"));
    auto* checkingLayout = new QVBoxLayout(checking);
    checkingLayout->setContentsMargins(24, 16, 24, 16);
    checkingLayout->addWidget(namedLabel("UPDLabelChecking", tr("Checking for updates..."), checking));
    m_checking = checking;
    QTimer showChecking;
    showChecking.setSingleShot(true);
    connect(&showChecking, &QTimer::timeout, checking, [checking] {
        checking->adjustSize();
        if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
            QRect placed = checking->geometry();
            placed.moveCenter(desktop->availableGeometry().center());
            checking->move(placed.topLeft());
        }
        checking->show();
    });
    m_controller.FormCreate([this, checking, &showChecking](const QString& dictionaryPath) {
        edconfVersion->setText(m_controller.installedVersion());
        TranslateForm(this, dictionaryPath, QString());
        TranslateForm(checking, dictionaryPath, QStringLiteral("UPDfrmChecking."));
        showChecking.start(kCheckingDelayMs);
    });
    showChecking.stop();
    checking->hide();
    UPDLabelLastestVersion->setText(m_controller.latestVersion());
}

bool TUPDfrmMain::showOffer()
{
    // The check found nothing to offer or could not ask the server, and the configurator is
    // already starting: the window is closed before it is ever seen.
    if (m_controller.CloseOnShow())
        return false;
    show();
    return true;
}

void TUPDfrmMain::showEvent(QShowEvent* event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

void TUPDfrmMain::FormShow()
{
    resize(std::max(kMinimumWidth, sizeHint().width()), kShowClientHeight);
    layout()->activate();
    auto logNumber = [this](const char* what, int n) {
        m_controller.log(QLatin1String(what) + QStringLiteral(" = ") + QString::number(n));
    };
    logNumber("UPDfrmMain.ClientHeight", height());
    logNumber("UPDbtNo.Top", UPDbtNo->y());
    logNumber("UPDbtNo.Height", UPDbtNo->height());
    logNumber("UPDbtNo.ClientHeight", UPDbtNo->height());
    logNumber("UPDbtYes.Top", UPDbtYes->y());
    logNumber("UPDbtYes.Height", UPDbtYes->height());
    logNumber("UPDbtYes.ClientHeight", UPDbtYes->height());
    // The client area ends 5 pixels plus the progress bar below the "No" button: the hidden log
    // stays out of sight. (Qt's height is the client height; the frame is the window manager's.)
    resize(width(), UPDbtNo->y() + UPDbtNo->height() + ProgressBar->height() + kGapBelowNo);
    if (const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect placed = geometry();
        placed.moveCenter(desktop->availableGeometry().center());
        move(placed.topLeft());
    }
    UPDLabelTextLine1->show();
}

void TUPDfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBottomComponents();
}

void TUPDfrmMain::placeBottomComponents()
{
    ProgressBar->setGeometry(0, height() - kProgressBarHeight, width(), kProgressBarHeight);
    Memo1->setGeometry(0, height() - kProgressBarHeight - kMemoHeight, width(), kMemoHeight);
}

void TUPDfrmMain::closeEvent(QCloseEvent* event)
{
    // The close box during the download gives the download up; nothing is written.
    m_closing = true;
    m_controller.cancel();
    QWidget::closeEvent(event);
}

void TUPDfrmMain::UPDbtYesClick()
{
    // No second download, and no "No", while this one runs.
    UPDbtYes->setEnabled(false);
    UPDbtNo->setEnabled(false);
    const DownloadOutcome outcome = m_controller.UPDbtYesClick();
    if (m_closing)
        return;
    if (outcome == DownloadOutcome::Saved) {
        QTimer::singleShot(kCloseDelayMs, this, &QWidget::close);
        return;
    }
    UPDbtYes->setEnabled(true);
    UPDbtNo->setEnabled(true);
    if (outcome == DownloadOutcome::SaveFailed)
        report(UPDLabelSaveFailed->text().arg(QDir::toNativeSeparators(m_controller.downloadTarget())));
    else
        report(UPDLabelDownloadFailed->text());
}

void TUPDfrmMain::UPDbtNoClick()
{
    m_controller.UPDbtNoClick();
    close();
}

void TUPDfrmMain::showProgress(int maximum, int position)
{
    ProgressBar->setRange(0, maximum);
    ProgressBar->setValue(position);
}

void TUPDfrmMain::setBusy(bool busy)
{
    if (busy)
        m_busyCursor.emplace();
    else
        m_busyCursor.reset();
}

void TUPDfrmMain::report(const QString& text)
{
    // Window-modal and not blocking: the user can then try again, or start the installed version.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace boxcraft::updater
