/*
 * Provides the project manager's window: a tree of projects with their boxes beneath, and buttons
 * that act on the selected item. Every change goes to the ProjectBook, and refresh() then rebuilds
 * the tree from the book and reselects an item by id. Adding and opening boxes are delegated to
 * PmSession; its boxStored and languageChanged signals refresh and retranslate the window. Texts
 * that code shows are held on hidden labels, so translating the form also translates them, and
 * text() reads them back by object name. m_filling marks a rebuild in progress so that quantity
 * changes made while filling are not written to the book.
 */
#include "PmWindow.h"

#include "PmSession.h"
#include "ProjectBook.h"
#include "ProjectFiles.h"

#include "common/Translation.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace boxcraft::pm {

namespace {

// Column 0 of each item holds a project id or a box id under the same role; kIsBoxRole tells the
// two kinds apart.
constexpr int kIdRole = Qt::UserRole;
constexpr int kIsBoxRole = Qt::UserRole + 1;

// Texts shown by code, kept on hidden labels so that they translate with the window.
const struct
{
    // name is the label's object name, which translation and text() look up; text is the English
    // text shown until a language file is applied.
    const char* name;
    const char* text;
} kTexts[] = {
    {"LabelPmNewProject", "New project"},
    {"LabelPmProjectName1", "Project name"},
    {"LabelPmProjectName2", "Object"},
    {"LabelPmProjectName3", "Stage"},
    {"LabelPmCustomer", "Customer"},
    {"LabelPmNotes", "Notes"},
    {"LabelPmRename", "New name of the box:"},
    {"LabelPmDeleteBox", "Delete the box \"%1\" from the project?"},
    {"LabelPmDeleteProject", "Delete the project \"%1\" with all its boxes?"},
    {"LabelPmCopyOf", "%1 (copy)"},
    {"LabelPmNotLinked", "The configurator is not running: the box cannot be taken."},
    {"LabelPmOpenFailed", "The box could not be sent to the configurator."},
    {"LabelPmNoBoxes", "The project has no boxes."},
    {"LabelPmImported", "%1 boxes were imported."},
    {"LabelPmSkipped", "Not imported:"},
    {"LabelPmFailed", "The project book could not be changed: %1"},
    {"LabelPmCaption", "Project manager"},
    {"LabelPmGroupEnclosure", "Enclosures"},
    {"LabelPmGroupRail", "DIN rail items"},
    {"LabelPmGroupBusbars", "Busbars"},
    {"LabelPmGroupElements", "Control elements"},
    {"LabelPmGroupGlands", "Cable glands"},
    {"LabelPmGroupGlandAccessories", "Gland accessories"},
    {"LabelPmGroupPlates", "Plates"},
    {"LabelPmGroupOther", "Other"},
    {"LabelPmBillFilter", "Excel workbook (*.xlsx);;CSV (*.csv)"},
    {"LabelPmColumnGroup", "Group"},
    {"LabelPmColumnPosition", "Pos."},
    {"LabelPmColumnName", "Name"},
    {"LabelPmColumnArticle", "Article"},
    {"LabelPmColumnMaker", "Manufacturer"},
    {"LabelPmColumnQuantity", "Qty."},
    {"LabelPmSheet", "Project bill"},
    {"LabelPmBoxName", "Box %1"},
};

QPushButton* button(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    // The object name lets translation find the button, and the translated text is later reused
    // for dialog titles.
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

PmWindow::PmWindow(ProjectBook& book, PmSession& session, QString languageFolder, QWidget* parent)
    : QWidget(parent), m_book(book), m_session(session), m_languageFolder(std::move(languageFolder))
{
    setObjectName(QStringLiteral("frmPm"));
    setWindowTitle(QStringLiteral("Project manager"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    tvProjects = new QTreeWidget(this);
    tvProjects->setObjectName(QStringLiteral("tvProjects"));
    tvProjects->setHeaderLabels({QStringLiteral("Project / box"), QStringLiteral("Qty."),
                                 QStringLiteral("Stored"), QStringLiteral("Type code")});
    // The type code is long: last, where it may run past the panel's edge.
    tvProjects->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvProjects->setRootIsDecorated(true);
    tvProjects->setMinimumWidth(220);
    layout->addWidget(tvProjects, 1);

    auto* quantityRow = new QHBoxLayout;
    m_quantityLabel = new QLabel(QStringLiteral("Quantity"), this);
    m_quantityLabel->setObjectName(QStringLiteral("LabelPmQuantity"));
    sbQuantity = new QSpinBox(this);
    sbQuantity->setObjectName(QStringLiteral("sbQuantity"));
    // 0 is allowed; it is also the value shown when no box is selected.
    sbQuantity->setRange(0, 9999);
    quantityRow->addWidget(m_quantityLabel);
    quantityRow->addWidget(sbQuantity, 1);
    layout->addLayout(quantityRow);

    auto* grid = new QGridLayout;
    btAddBox = button("btAddBox", "Add the current box", this);
    btOpenBox = button("btOpenBox", "Open in configurator", this);
    btNewProject = button("btNewProject", "New project…", this);
    btProjectDetails = button("btProjectDetails", "Project details…", this);
    btRename = button("btRename", "Rename…", this);
    btDuplicate = button("btDuplicate", "Duplicate", this);
    btDelete = button("btDelete", "Delete…", this);
    btExportBill = button("btExportBill", "Project bill…", this);
    btExportFolder = button("btExportFolder", "Export files…", this);
    btImportFolder = button("btImportFolder", "Import files…", this);
    const QList<QPushButton*> buttons{btAddBox,    btOpenBox, btNewProject, btProjectDetails, btRename,
                                      btDuplicate, btDelete,  btExportBill, btExportFolder,   btImportFolder};
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i / 2, i % 2);
    layout->addLayout(grid);

    // Hidden container; text() finds its labels by object name, and translating the form rewrites
    // their texts.
    m_texts = new QWidget(this);
    m_texts->setObjectName(QStringLiteral("PanelPmTexts"));
    m_texts->hide();
    for (const auto& t : kTexts) {
        auto* label = new QLabel(QString::fromUtf8(t.text), m_texts);
        label->setObjectName(QLatin1String(t.name));
    }

    // A new selection also reloads the quantity shown, through updateButtons().
    connect(tvProjects, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(tvProjects, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only box items open in the configurator; double clicking a project does nothing.
        if (item && item->data(0, kIsBoxRole).toBool())
            openBox();
    });
    connect(btNewProject, &QPushButton::clicked, this, &PmWindow::newProject);
    connect(btProjectDetails, &QPushButton::clicked, this, [this] {
        // Rebuilds only when the dialog saved, keeping the current box or project selected.
        if (editProject(selectedProject()))
            refresh(selectedBox(), selectedProject());
    });
    connect(btAddBox, &QPushButton::clicked, this, &PmWindow::addBox);
    connect(btOpenBox, &QPushButton::clicked, this, &PmWindow::openBox);
    connect(btRename, &QPushButton::clicked, this, &PmWindow::renameBox);
    connect(btDuplicate, &QPushButton::clicked, this, &PmWindow::duplicateBox);
    connect(btDelete, &QPushButton::clicked, this, &PmWindow::deleteSelected);
    connect(sbQuantity, &QSpinBox::valueChanged, this, &PmWindow::quantityChanged);
    connect(btExportBill, &QPushButton::clicked, this, &PmWindow::exportBill);
    connect(btExportFolder, &QPushButton::clicked, this, &PmWindow::exportFolder);
    connect(btImportFolder, &QPushButton::clicked, this, &PmWindow::importFolder);
    // The box just stored becomes the selected item after the rebuild.
    connect(&m_session, &PmSession::boxStored, this, [this](qint64 id) { refresh(id); });
    connect(&m_session, &PmSession::languageChanged, this, &PmWindow::setLanguage);
    // First fill, before any language is applied, so the English texts are in use.
    refresh();
}

QString PmWindow::text(const char* label) const
{
    // An unknown name gives an empty string, so a misspelled label name shows blank text instead
    // of failing.
    const auto* l = m_texts->findChild<QLabel*>(QLatin1String(label));
    return l ? l->text() : QString();
}

void PmWindow::setLanguage(int language)
{
    // Language 1 loads lang_rus.ini; any other value loads lang_eng.ini.
    const QString file = m_languageFolder +
                         (language == 1 ? QStringLiteral("/lang_rus.ini") : QStringLiteral("/lang_eng.ini"));
    TranslateForm(this, file, QStringLiteral("frmPm."));
    // After translation the hidden labels hold the new texts, so the caption and the box name are
    // read back from them. The box name goes to the session so boxes stored from now on are named
    // in this language.
    setWindowTitle(text("LabelPmCaption"));
    m_session.newBoxName = text("LabelPmBoxName");
}

void PmWindow::setLinked(bool linked)
{
    m_linked = linked;
    updateButtons();
}

qint64 PmWindow::selectedProject() const
{
    QTreeWidgetItem* item = tvProjects->currentItem();
    // A box item resolves to its parent, so either kind of selection yields a project; no
    // selection gives 0.
    if (item && item->data(0, kIsBoxRole).toBool())
        item = item->parent();
    return item ? item->data(0, kIdRole).toLongLong() : 0;
}

qint64 PmWindow::selectedBox() const
{
    QTreeWidgetItem* item = tvProjects->currentItem();
    // 0 when nothing or a project is selected.
    return item && item->data(0, kIsBoxRole).toBool() ? item->data(0, kIdRole).toLongLong() : 0;
}

void PmWindow::refresh(qint64 selectBoxId, qint64 selectProjectId)
{
    // m_filling is true during the rebuild and is restored however the function returns.
    const QScopedValueRollback<bool> filling(m_filling, true);
    tvProjects->clear();
    QTreeWidgetItem* current = nullptr;
    const QLocale locale;
    for (const Project& p : m_book.projects()) {
        auto* projectItem =
            new QTreeWidgetItem(tvProjects, {p.title().isEmpty() ? QStringLiteral("—") : p.title()});
        projectItem->setData(0, kIdRole, p.id);
        // The tooltip is the customer with the notes on the next line, or the notes alone when
        // there is no customer.
        projectItem->setToolTip(0, p.customer.isEmpty() ? p.notes : p.customer + u'\n' + p.notes);
        if (p.id == selectProjectId)
            current = projectItem;
        for (const StoredBox& b : m_book.boxes(p.id)) {
            auto* item = new QTreeWidgetItem(
                projectItem, {b.name, QString::number(b.quantity),
                              locale.toString(b.stored.date(), QLocale::ShortFormat), b.typeCode});
            item->setToolTip(0, b.typeCode);
            item->setData(0, kIdRole, b.id);
            item->setData(0, kIsBoxRole, true);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            if (b.id == selectBoxId)
                current = item;
        }
        // Every project is expanded, so the boxes are visible without clicking.
        projectItem->setExpanded(true);
    }
    // When no id matched, for example after the selected project was deleted, the first project is
    // selected.
    if (current)
        tvProjects->setCurrentItem(current);
    else if (tvProjects->topLevelItemCount() > 0)
        tvProjects->setCurrentItem(tvProjects->topLevelItem(0));
    updateButtons();
}

void PmWindow::updateButtons()
{
    const bool box = selectedBox() != 0;
    const bool project = selectedProject() != 0;
    // Adding needs only the link, since a request with project 0 still lets projectFor find or add
    // a project.
    btAddBox->setEnabled(m_linked);
    btOpenBox->setEnabled(m_linked && box);
    btProjectDetails->setEnabled(project);
    btRename->setEnabled(box);
    btDuplicate->setEnabled(box);
    btDelete->setEnabled(project);
    sbQuantity->setEnabled(box);
    btExportBill->setEnabled(project);
    btExportFolder->setEnabled(project);
    btImportFolder->setEnabled(project);
    // Blocking signals keeps setValue from reaching quantityChanged and writing the shown value
    // back to the book.
    const QSignalBlocker quiet(sbQuantity);
    sbQuantity->setValue(box ? m_book.box(selectedBox()).quantity : 0);
}

void PmWindow::problem(const QString& message)
{
    QMessageBox::warning(this, text("LabelPmCaption"), message);
}

bool PmWindow::editProject(qint64 id)
{
    // Id 0 means a new project, which starts with empty fields.
    Project p = id ? m_book.project(id) : Project{};
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmPmProject"));
    // An existing project's dialog is titled with the button's text minus its ellipsis.
    dialog.setWindowTitle(id ? btProjectDetails->text().remove(QStringLiteral("…"))
                             : text("LabelPmNewProject"));
    auto* form = new QFormLayout(&dialog);
    QLineEdit* names[3];
    for (int i = 0; i < 3; ++i) {
        names[i] = new QLineEdit(p.name[i], &dialog);
        form->addRow(text(i == 0   ? "LabelPmProjectName1"
                          : i == 1 ? "LabelPmProjectName2"
                                   : "LabelPmProjectName3"),
                     names[i]);
    }
    auto* customer = new QLineEdit(p.customer, &dialog);
    form->addRow(text("LabelPmCustomer"), customer);
    auto* notes = new QPlainTextEdit(p.notes, &dialog);
    form->addRow(text("LabelPmNotes"), notes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (int i = 0; i < 3; ++i)
        p.name[i] = names[i]->text().trimmed();
    p.customer = customer->text().trimmed();
    p.notes = notes->toPlainText();
    // A new project takes its id from addProject, where 0 counts as failure; an existing one is
    // updated in place.
    const bool ok = id ? m_book.updateProject(p) : (p.id = m_book.addProject(p)) != 0;
    if (!ok)
        problem(text("LabelPmFailed").arg(m_book.lastError()));
    else if (!id)
        refresh(0, p.id);
    return ok;
}

void PmWindow::newProject()
{
    editProject(0);
}

void PmWindow::addBox()
{
    if (!m_session.requestCurrentBox(selectedProject()))
        problem(text("LabelPmNotLinked"));
}

void PmWindow::openBox()
{
    // With no box selected nothing is sent and no message appears.
    if (const qint64 id = selectedBox(); id && !m_session.openInConfigurator(id))
        problem(text("LabelPmOpenFailed"));
}

void PmWindow::renameBox()
{
    const qint64 id = selectedBox();
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, btRename->text().remove(QStringLiteral("…")), text("LabelPmRename"),
                              QLineEdit::Normal, m_book.box(id).name, &ok)
            .trimmed();
    // Cancelling or entering only spaces leaves the box unchanged.
    if (!ok || name.isEmpty())
        return;
    if (!m_book.renameBox(id, name))
        problem(text("LabelPmFailed").arg(m_book.lastError()));
    // The tree is rebuilt even after a failure, keeping the box selected.
    refresh(id);
}

void PmWindow::duplicateBox()
{
    const qint64 id = selectedBox();
    // The copy's name comes from the label text: "Box 2" becomes "Box 2 (copy)" in English.
    const qint64 copy = m_book.duplicateBox(id, text("LabelPmCopyOf").arg(m_book.box(id).name));
    if (!copy)
        problem(text("LabelPmFailed").arg(m_book.lastError()));
    // Selects the copy, or stays on the original when copying failed.
    refresh(copy ? copy : id);
}

void PmWindow::deleteSelected()
{
    const qint64 box = selectedBox();
    const qint64 project = selectedProject();
    // A selected box is deleted on its own; only when a project row is selected is the whole
    // project deleted. The question defaults to No.
    const QString question = box ? text("LabelPmDeleteBox").arg(m_book.box(box).name)
                                 : text("LabelPmDeleteProject").arg(m_book.project(project).title());
    if (QMessageBox::question(this, text("LabelPmCaption"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!(box ? m_book.deleteBox(box) : m_book.deleteProject(project)))
        problem(text("LabelPmFailed").arg(m_book.lastError()));
    // Reselects the project; if it was deleted, refresh falls back to the first project.
    refresh(0, project);
}

void PmWindow::quantityChanged(int quantity)
{
    const qint64 id = selectedBox();
    // Ignored during a rebuild and when no box is selected.
    if (m_filling || !id)
        return;
    if (!m_book.setQuantity(id, quantity))
        problem(text("LabelPmFailed").arg(m_book.lastError()));
    if (QTreeWidgetItem* item = tvProjects->currentItem())
        item->setText(1, QString::number(m_book.box(id).quantity));
}

void PmWindow::exportBill()
{
    const qint64 project = selectedProject();
    // A project without boxes gets a message instead of the file dialog.
    if (m_book.boxes(project).isEmpty())
        return problem(text("LabelPmNoBoxes"));
    const QString path =
        QFileDialog::getSaveFileName(this, btExportBill->text().remove(QStringLiteral("…")),
                                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                         u'/' + m_book.project(project).title() + QStringLiteral(".xlsx"),
                                     text("LabelPmBillFilter"));
    if (path.isEmpty())
        return;
    // The translated group names go to projectBill in this fixed order.
    const QStringList groups{text("LabelPmGroupEnclosure"), text("LabelPmGroupRail"),
                             text("LabelPmGroupBusbars"),   text("LabelPmGroupElements"),
                             text("LabelPmGroupGlands"),    text("LabelPmGroupGlandAccessories"),
                             text("LabelPmGroupPlates"),    text("LabelPmGroupOther")};
    BillColumns columns;
    columns.group = text("LabelPmColumnGroup");
    columns.positions = text("LabelPmColumnPosition");
    columns.name = text("LabelPmColumnName");
    columns.article = text("LabelPmColumnArticle");
    columns.maker = text("LabelPmColumnMaker");
    columns.quantity = text("LabelPmColumnQuantity");
    columns.sheet = text("LabelPmSheet");
    QString error;
    // The file format is chosen from the path that was picked.
    if (!writeBillFile(projectBill(m_book, project, groups), columns, billFormatOf(path), path, &error))
        problem(error);
}

void PmWindow::exportFolder()
{
    const qint64 project = selectedProject();
    const QString folder =
        QFileDialog::getExistingDirectory(this, btExportFolder->text().remove(QStringLiteral("…")));
    if (folder.isEmpty())
        return;
    QString error;
    if (!exportProjectFolder(m_book, project, folder, &error))
        problem(error);
}

void PmWindow::importFolder()
{
    const qint64 project = selectedProject();
    const QString folder =
        QFileDialog::getExistingDirectory(this, btImportFolder->text().remove(QStringLiteral("…")));
    if (folder.isEmpty())
        return;
    QStringList skipped;
    // The count of stored boxes and the names of skipped items both come from importProjectFolder.
    const int stored = importProjectFolder(m_book, project, folder, &skipped);
    // The tree is rebuilt before the message, so the imported boxes are already listed behind it.
    refresh(0, project);
    QString message = text("LabelPmImported").arg(stored);
    if (!skipped.isEmpty())
        message += u'\n' + text("LabelPmSkipped") + u'\n' + skipped.join(u'\n');
    QMessageBox::information(this, text("LabelPmCaption"), message);
}

} // namespace boxcraft::pm
