/*
 * Builds the Passport page, keeps its edits bound to the shared PassportFields and turns a click
 * on "Generate passport file" into passport files. Typing writes straight into m_fields. showState
 * copies m_fields back into the widgets, so the page can be refreshed after the state changes.
 * generate asks for a path, starting in m_startFolder or Documents, reports it through m_chosen
 * and hands it to generateTo. generateTo calls writePassportFiles, then opens the result or warns.
 * Messages live in hidden labels, so a translation of the window also changes what texts()
 * collects, and the opener, chooser and warner can be swapped through the setters.
 */
#include "documents/ui/PassportPage.h"

#include "common/CursorGuard.h"
#include "configuration/PassportFields.h"
#include "documents/PassportContents.h"
#include "documents/PassportFiles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace boxcraft {

namespace {

// Creates a label owned by `parent` and gives it an object name, so it can be found by that name.
QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The lambda holds `bound` by reference, so the string must outlive the edit; here it is always a
// member of the page's m_fields. textEdited fires on user edits only, so setText in showState does
// not write back.
QLineEdit* edit(const char* name, QString& bound, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    QObject::connect(e, &QLineEdit::textEdited, e, [&bound](const QString& text) { bound = text; });
    return e;
}

} // namespace

PassportPage::PassportPage(PassportSource& source, PassportFields& fields, QWidget* parent)
    : QWidget(parent), m_source(source), m_fields(fields)
{
    setObjectName(QStringLiteral("PanelPassport"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(tr("Passport data"), this);
    box->setObjectName(QStringLiteral("gbPassport"));
    auto* grid = new QGridLayout(box);
    dtPassportProductionDate = new QDateEdit(box);
    dtPassportProductionDate->setObjectName(QStringLiteral("dtPassportProductionDate"));
    dtPassportProductionDate->setCalendarPopup(true);
    dtPassportProductionDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Each date change is stored at once; showState blocks this signal while it sets the date.
    connect(dtPassportProductionDate, &QDateEdit::userDateChanged, this,
            [this](QDate date) { m_fields.productionDate = date; });
    edPassportSerialNumbers = edit("edPassportSerialNumbers", m_fields.serialNumbers, box);
    edPassportQuantity = edit("edPassportQuantity", m_fields.quantity, box);
    // Quantity stays text in m_fields; the validator only limits typing to whole numbers from 1 to
    // 999999, and an empty field is still possible.
    edPassportQuantity->setValidator(new QIntValidator(1, 999999, edPassportQuantity));
    edPassportArticle = edit("edPassportArticle", m_fields.article, box);
    grid->addWidget(label("LabelPassportProductionDate", tr("Production date:"), box), 0, 0);
    grid->addWidget(dtPassportProductionDate, 0, 1, Qt::AlignLeft);
    grid->addWidget(label("LabelPassportSerialNumbers", tr("Serial numbers:"), box), 1, 0);
    grid->addWidget(edPassportSerialNumbers, 1, 1);
    grid->addWidget(label("LabelPassportQuantity", tr("Quantity:"), box), 2, 0);
    grid->addWidget(edPassportQuantity, 2, 1, Qt::AlignLeft);
    grid->addWidget(label("LabelPassportArticle", tr("Article:"), box), 3, 0);
    grid->addWidget(edPassportArticle, 3, 1);
    grid->setColumnStretch(1, 1);
    edPassportSerialNumbers->setMinimumWidth(360);
    layout->addWidget(box);

    auto* actions = new QHBoxLayout;
    btGeneratePassport = new QPushButton(tr("Generate passport file"), this);
    btGeneratePassport->setObjectName(QStringLiteral("btGeneratePassport"));
    cbPassportPdf = new QCheckBox(tr("Save as PDF as well"), this);
    cbPassportPdf->setObjectName(QStringLiteral("cbPassportPdf"));
    actions->addWidget(btGeneratePassport);
    actions->addWidget(cbPassportPdf);
    actions->addStretch(1);
    layout->addLayout(actions);
    // Unnamed: it shows file names, which a translation must neither look up nor learn.
    LabelPassportResult = new QLabel(this);
    LabelPassportResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelPassportResult->setWordWrap(true);
    layout->addWidget(LabelPassportResult);
    layout->addStretch(1);
    connect(btGeneratePassport, &QPushButton::clicked, this, &PassportPage::generate);

    // Texts the page shows from code, translated with the window.
    auto* texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("PanelPassportTexts"));
    texts->hide();
    m_fileWord = label("LabelPassportFileWord", tr("Passport"), texts);
    m_fileTypes = label("LabelPassportFileTypes", tr("Word document (*.docx)"), texts);
    m_noOffice = label("LabelPassportNoOffice",
                       tr("LibreOffice (soffice) is not installed: a PDF cannot be made without it."), texts);
    m_written = label("LabelPassportWritten", tr("Written: %1"), texts);
    // The message labels start with the English texts of a default PassportTexts; texts() later
    // reads back whatever the labels then hold.
    const PassportTexts english;
    m_templateMissing = label("LabelPassportTemplateMissing", english.templateMissing, texts);
    m_templateUnreadable = label("LabelPassportTemplateUnreadable", english.templateUnreadable, texts);
    m_noTable = label("LabelPassportNoTable", english.noComponentsTable, texts);
    m_tableNotInRow = label("LabelPassportTableNotInRow", english.tableNotInRow, texts);
    m_notWritten = label("LabelPassportNotWritten", english.notWritten, texts);
    m_pdfFailed = label("LabelPassportPdfFailed", english.pdfFailed, texts);

    // Without an office program the box is disabled, and generateTo ignores a disabled box even if
    // it is checked.
    if (officeProgram().isEmpty()) {
        cbPassportPdf->setEnabled(false);
        cbPassportPdf->setToolTip(m_noOffice->text());
    }
    // Defaults, which setOpener, setFileChooser and setWarner can replace; the dialog and message
    // box take the button's text as their title.
    m_open = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    m_choose = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, btGeneratePassport->text(), suggested, m_fileTypes->text());
    };
    m_warn = [this](const QString& text) { QMessageBox::warning(this, btGeneratePassport->text(), text); };
    showState();
}

void PassportPage::setDialogFolder(std::function<QString()> startFolder,
                                   std::function<void(const QString&)> chosen)
{
    m_startFolder = std::move(startFolder);
    m_chosen = std::move(chosen);
}

void PassportPage::showState()
{
    // Without the blocker, setDate would emit userDateChanged and store the date again.
    const QSignalBlocker a(dtPassportProductionDate);
    dtPassportProductionDate->setDate(m_fields.productionDate);
    edPassportSerialNumbers->setText(m_fields.serialNumbers);
    edPassportQuantity->setText(m_fields.quantity);
    edPassportArticle->setText(m_fields.article);
    // The tooltip follows the language of the window.
    if (!cbPassportPdf->isEnabled())
        cbPassportPdf->setToolTip(m_noOffice->text());
}

PassportTexts PassportPage::texts() const
{
    PassportTexts t;
    t.templateMissing = m_templateMissing->text();
    t.templateUnreadable = m_templateUnreadable->text();
    t.noComponentsTable = m_noTable->text();
    t.tableNotInRow = m_tableNotInRow->text();
    t.notWritten = m_notWritten->text();
    t.pdfFailed = m_pdfFailed->text();
    return t;
}

QString PassportPage::suggestedFileName() const
{
    // Built from the translated file word, the box type and the production date, so it follows the
    // language and the current box.
    return passportFileName(m_fileWord->text(), m_source.passportData().boxType(), m_fields.productionDate);
}

void PassportPage::generate()
{
    // With no start-folder callback the dialog opens in the user's Documents folder.
    const QString folder =
        m_startFolder ? m_startFolder() : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty path means the dialog was cancelled: nothing is written and m_chosen is not told.
    QString path = m_choose(QDir(folder).filePath(suggestedFileName()));
    if (path.isEmpty())
        return;
    // m_chosen receives the path as chosen, before any suffix is added.
    if (m_chosen)
        m_chosen(path);
    // Example: "passport" becomes "passport.docx", while "passport.txt" keeps its suffix and is
    // written as is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".docx");
    generateTo(path);
}

bool PassportPage::generateTo(const QString& docxPath)
{
    const bool pdf = cbPassportPdf->isEnabled() && cbPassportPdf->isChecked();
    const QFileInfo docx(docxPath);
    // The PDF goes beside the .docx: "/out/a.b.docx" gives "/out/a.b.pdf", because
    // completeBaseName keeps everything before the last dot. An empty path asks writePassportFiles
    // for no PDF.
    const QString pdfPath =
        pdf ? docx.dir().filePath(docx.completeBaseName() + QStringLiteral(".pdf")) : QString();
    PassportFailure failure;
    bool written = false;
    {
        // The busy cursor lasts only while files are written, so it is gone before a warning or
        // the opened document appears.
        const CursorGuard busy;
        written = writePassportFiles(m_source.passportData(), docxPath, pdfPath, &failure);
    }
    if (!written) {
        // A passport whose PDF failed is still written: it is shown, and the failure told.
        if (failure.kind == PassportFailure::Kind::PdfFailed)
            m_open(docxPath);
        // An older "Written" line would be misleading after a failure.
        LabelPassportResult->clear();
        m_warn(passportFailureText(failure, texts()));
        return false;
    }
    QStringList files{QDir::toNativeSeparators(docxPath)};
    if (pdf)
        files << QDir::toNativeSeparators(pdfPath);
    // Example: "Written: C:\out\P.docx, C:\out\P.pdf", with native separators; the PDF is listed
    // only when one was asked for.
    LabelPassportResult->setText(m_written->text().arg(files.join(QStringLiteral(", "))));
    m_open(docxPath);
    return true;
}

} // namespace boxcraft
