/*
 * Builds the control elements page: a tree of catalogue families, two library viewers and a grid
 * of the elements already on the lid, all driven by the data sets of `TDM`. Choosing a family in
 * the tree loads its library into the family viewer. Starting a drop on the canvas loads
 * components.lib into the interior parts viewer. A row of the lid grid selects or deletes that
 * element through the canvas's `LidElementsTool`. The page also gives that tool a way to look up
 * family libraries, plus the translated message texts it shows, but only when the tool exists
 * while the page is built or its language is set.
 */
#include "interior/canvas/ControlElementsPage.h"

#include "common/cad/CadLibrary.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/ControlElements.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LidElementsTool.h"
#include "interior/canvas/TLibShowFrm.h"
#include "interior/ui/CatalogueTreeModel.h"
#include "interior/ui/MemTableColumns.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace boxcraft {

namespace {
// Field names in the family data set: the library file of a family and the component id passed to
// the viewer with it.
const QString kFileName = QStringLiteral("VC_FILE_NAME");
const QString kComponentId = QStringLiteral("N_COMPONENT_ID");
} // namespace

ControlElementsPage::ControlElementsPage(TDM& dm, AppState& state, ControlElements& elements,
                                         LayoutCanvasPanel& canvas, QString libsFolder, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_elements(elements), m_canvas(canvas), m_libs(std::move(libsFolder))
{
    setObjectName(QStringLiteral("PanelControlElements"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterControlElements"));
    outer->addWidget(split);

    const InteriorDataSets& sets = dm.interior();
    DBGridEhRefCE = new QTreeView(split);
    DBGridEhRefCE->setObjectName(QStringLiteral("DBGridEhRefCE"));
    // Each family row is nested under the row its N_PARENT_ID names. The tree has one column,
    // which `showLanguage` later points at the name field for the current language.
    m_families = new CatalogueTreeModel(sets.MemTableEhRefCE, kComponentId, QStringLiteral("N_PARENT_ID"),
                                        {{wt::VC_NAME, tr("Name")}}, this);
    DBGridEhRefCE->setModel(m_families);
    DBGridEhRefCE->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEhRefCE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEhRefCE->setMinimumWidth(180);
    // The tree is rebuilt and fully expanded whenever the family data set opens or resets, and
    // once here so it is filled from the start.
    auto rebuild = [this] {
        m_families->rebuild();
        DBGridEhRefCE->expandAll();
    };
    connect(sets.MemTableEhRefCE, &MemTable::opened, this, rebuild);
    connect(sets.MemTableEhRefCE, &QAbstractItemModel::modelReset, this, rebuild);
    rebuild();
    // A mouse click and keyboard activation both map the tree index back to its row in the data
    // set before choosing the family.
    connect(DBGridEhRefCE, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { chooseFamily(m_families->sourceRow(index)); });
    connect(DBGridEhRefCE, &QTreeView::activated, this,
            [this](const QModelIndex& index) { chooseFamily(m_families->sourceRow(index)); });

    PanelLib = new QWidget(split);
    PanelLib->setObjectName(QStringLiteral("PanelLib"));
    auto* libs = new QHBoxLayout(PanelLib);
    libs->setContentsMargins(0, 0, 0, 0);
    // Both viewers work on the same `ControlElements`, so members from either one describe
    // elements of the same lid.
    LibShowFrm = new TLibShowFrm(elements, PanelLib);
    LibShowFrm->setObjectName(QStringLiteral("LibShowFrm"));
    LibShowFrmComponents = new TLibShowFrm(elements, PanelLib);
    LibShowFrmComponents->setObjectName(QStringLiteral("LibShowFrmComponents"));
    LibShowFrmComponents->setTitle(tr("Interior parts"));
    // The viewers keep their share of the panel whether they are filled or not.
    for (TLibShowFrm* viewer : {LibShowFrm, LibShowFrmComponents}) {
        viewer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        viewer->setMinimumWidth(180);
    }
    // The family viewer gets three fifths of the panel's width and the parts viewer two fifths.
    libs->addWidget(LibShowFrm, 3);
    libs->addWidget(LibShowFrmComponents, 2);

    auto* chosenBox = new QGroupBox(tr("Elements on the lid"), split);
    chosenBox->setObjectName(QStringLiteral("gbChoosenCE"));
    auto* chosenLayout = new QVBoxLayout(chosenBox);
    chosenLayout->setContentsMargins(4, 4, 4, 4);
    DBGridChoosenCE = new QTableView(chosenBox);
    DBGridChoosenCE->setObjectName(QStringLiteral("DBGridChoosenCE"));
    // The lid grid shows only the name and code of each chosen element; the other fields stay in
    // the data set.
    m_chosen = new MemTableColumns(sets.MemTableEhChoosenCE,
                                   {{wt::VC_NAME, tr("Name")}, {wt::VEXO_CODE, tr("Code")}}, this);
    DBGridChoosenCE->setModel(m_chosen);
    DBGridChoosenCE->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridChoosenCE->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridChoosenCE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridChoosenCE->setAlternatingRowColors(true);
    DBGridChoosenCE->verticalHeader()->setDefaultSectionSize(22);
    DBGridChoosenCE->verticalHeader()->hide();
    DBGridChoosenCE->horizontalHeader()->setStretchLastSection(true);
    DBGridChoosenCE->setColumnWidth(0, 230);
    followCurrentRow(DBGridChoosenCE, m_chosen);
    connect(DBGridChoosenCE, &QTableView::clicked, this,
            [this](const QModelIndex& index) { chosenRowClicked(index.row()); });
    chosenLayout->addWidget(DBGridChoosenCE, 1);
    auto* buttons = new QHBoxLayout;
    btDeleteComponent = new QPushButton(tr("Delete component"), chosenBox);
    btDeleteComponent->setObjectName(QStringLiteral("btDeleteComponent"));
    btDeleteAllComponents = new QPushButton(tr("Delete all components"), chosenBox);
    btDeleteAllComponents->setObjectName(QStringLiteral("btDeleteAllComponents"));
    buttons->addWidget(btDeleteComponent);
    buttons->addWidget(btDeleteAllComponents);
    buttons->addStretch(1);
    chosenLayout->addLayout(buttons);
    // Deletion acts on the data set's current row, not on the grid's selection.
    connect(btDeleteComponent, &QPushButton::clicked, this, &ControlElementsPage::deleteCurrentRow);
    // With no lid tool on the canvas, the button does nothing.
    connect(btDeleteAllComponents, &QPushButton::clicked, this, [this] {
        if (LidElementsTool* t = tool())
            t->deleteAllComponents();
    });

    split->addWidget(DBGridEhRefCE);
    split->addWidget(PanelLib);
    split->addWidget(chosenBox);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);
    split->setSizes({220, 560, 380});

    // Texts the canvas shows in its messages, translated with the window.
    auto* texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("PanelControlElementTexts"));
    // The labels are never shown; they only hold the strings so they are translated with the
    // window. The place-taken text keeps its %1, %2 and %3 placeholders for the tool to fill.
    texts->hide();
    m_placeTaken = new QLabel(
        tr("The place in row %1, column %2 already holds \"%3\". Drop the element on a free place."), texts);
    m_placeTaken->setObjectName(QStringLiteral("LabelPlaceTaken"));
    m_deleteAllQuestion = new QLabel(tr("Are you sure you want to delete all components?"), texts);
    m_deleteAllQuestion->setObjectName(QStringLiteral("LabelDeleteAllComponents"));
    m_warningCaption = new QLabel(tr("Warning!"), texts);
    m_warningCaption->setObjectName(QStringLiteral("LabelControlElementsWarning"));

    // Only a lid tool present at this point gets the library lookup and the drop hook.
    if (LidElementsTool* t = tool()) {
        t->familyLibrary = [this](const QString& file) { return familyLibrary(file); };
        connect(t, &LidElementsTool::dropStarted, this, &ControlElementsPage::showComponentsViewer);
    }
    // Applies the current language once, so the tree column and the tool's texts are set from the
    // start.
    showLanguage(state.CurrentLanguage);
}

// Finds a library first in the family viewer, then in this page's own cache. An empty name gives
// null. A relative name is joined to the libraries' folder, so "a.lib" becomes m_libs + "/a.lib".
// An absolute path is used as it is.
const cad::CadLibrary* ControlElementsPage::familyLibrary(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    const QString path = QFileInfo(file).isAbsolute() ? file : m_libs + u'/' + file;
    if (const cad::CadLibrary* shown = LibShowFrm->library(path))
        return shown;
    // A library no family choice has loaded yet (a configuration loaded from a file) is read
    // once and kept for the next drawing.
    auto& kept = m_drawnLibraries[path];
    // The cache is keyed by the full path. Whatever `LoadFromFile` leaves in the new library is
    // kept, and that path is not read again while the page lives.
    if (!kept) {
        kept = std::make_shared<cad::CadLibrary>();
        kept->LoadFromFile(path);
    }
    return kept.get();
}

LidElementsTool* ControlElementsPage::tool() const
{
    return m_canvas.lidTool();
}

// Out-of-range rows are ignored. A family without a file still becomes the current row but loads
// nothing.
void ControlElementsPage::chooseFamily(int familyRow)
{
    MemTable* families = m_dm.interior().MemTableEhRefCE;
    if (familyRow < 0 || familyRow >= families->count())
        return;
    families->setCurrentRow(familyRow);
    const QString file = families->value(familyRow, kFileName).toString().trimmed();
    if (file.isEmpty())
        return;
    // Here the file name is always joined to the folder, and the family's component id goes to the
    // viewer with the library.
    LibShowFrm->LoadLib(m_libs + u'/' + file, families->value(familyRow, kComponentId).toInt());
    LibShowFrm->show();
}

void ControlElementsPage::showComponentsViewer()
{
    // The library is loaded again on every call, each time a drop starts on the canvas.
    LibShowFrmComponents->LoadLibAll(m_libs + QStringLiteral("/components.lib"));
    LibShowFrmComponents->show();
}

// N_VALUE_4 of a chosen row holds the element's number on the canvas. Zero or less means it has
// nothing drawn to select.
void ControlElementsPage::chosenRowClicked(int row)
{
    MemTable* chosen = m_dm.interior().MemTableEhChoosenCE;
    if (row < 0 || row >= chosen->count() || !tool())
        return;
    const int cover = chosen->value(row, wt::N_VALUE_4).toInt();
    if (cover > 0)
        tool()->selectElement(cover);
}

void ControlElementsPage::deleteCurrentRow()
{
    MemTable* chosen = m_dm.interior().MemTableEhChoosenCE;
    const int row = chosen->currentRow();
    if (row < 0 || row >= chosen->count() || !tool())
        return;
    // Passes both the data set id and the canvas number of the row, so `ControlElements` can
    // remove the row and its shapes together.
    m_elements.deleteElementRow(*tool(), chosen->value(row, wt::N_ID).toInt(),
                                chosen->value(row, wt::N_VALUE_4).toInt());
}

void ControlElementsPage::showLanguage(int language)
{
    // Language 1 switches the tree to the Russian names, and any other value uses VC_NAME. The
    // tree is then rebuilt so the new column shows.
    m_families->setColumnField(0, language == 1 ? QStringLiteral("VC_NAME_RUS") : wt::VC_NAME);
    m_families->rebuild();
    DBGridEhRefCE->expandAll();
    LibShowFrm->showMemberNames();
    // With no lid tool, the translated message texts are not passed on.
    if (LidElementsTool* t = tool()) {
        t->placeTakenText = m_placeTaken->text();
        t->deleteAllQuestion = m_deleteAllQuestion->text();
        t->warningCaption = m_warningCaption->text();
    }
}

} // namespace boxcraft
