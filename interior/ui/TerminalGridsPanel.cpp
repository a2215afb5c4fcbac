/*
 * Builds a panel of four grids over the working set's interior tables: rail templates on the left,
 * and on the right the terminal rows above the loose and mounted plug-in bridges. Each grid is a
 * MemTableColumns over one MemTable, and its current row follows the grid in both directions.
 * Edits in the terminal and bridge grids go through TerminalChoice, while a template's rail is
 * written here after a question. Actions on two toolbars are enabled from the current rows of
 * three tables. The choosers are created on first use, translated with the panel's language and
 * opened over the cell being chosen; m_choosing keeps a second chooser from opening while one
 * runs.
 */
#include "interior/ui/TerminalGridsPanel.h"

#include "interior/DinRails.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/ui/MemTableColumns.h"
#include "interior/ui/TfrmBridgesChoose.h"
#include "interior/ui/TfrmColorChoose.h"
#include "interior/ui/TfrmTerminalChoose.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace boxcraft {

namespace {

const QString kDinRailNo = QStringLiteral("N_DIN_RAIL_NO");
// A terminal group holds at most this many positions on its rail.
constexpr int kMaxTerminalCount = 500;

// The DIN rail of a rail template, chosen from the catalogue's rails.
class RailDelegate : public QStyledItemDelegate
{
public:
    // `language` as it is when the editor opens (1 Russian: the rails' Russian names).
    RailDelegate(MemTable* rails, const int& language, QObject* parent)
        : QStyledItemDelegate(parent), m_rails(rails), m_language(language)
    {}

    // The editor lists every catalogue rail by its name in the language in force when it opens,
    // with the rail's N_ID as the item data that setModelData writes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        const QString name =
            m_language == 1 ? QStringLiteral("VC_DIN_RAIL_RUS") : QStringLiteral("VC_DIN_RAIL");
        for (int r = 0; r < m_rails->count(); ++r)
            combo->addItem(m_rails->value(r, name).toString(), m_rails->value(r, QStringLiteral("N_ID")));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // The current rail is found by its shown text; a name missing from the list leaves no item
        // selected (index -1).
        combo->setCurrentIndex(combo->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // With nothing chosen, or the same name chosen again, nothing is written, so opening and
        // closing the editor asks no question.
        if (combo->currentIndex() >= 0 && combo->currentText() != index.data().toString())
            model->setData(index, combo->currentData());
    }

private:
    MemTable* m_rails;
    // This is a reference to the language value, so an editor opened after a language change shows
    // the new names. The referenced int must outlive the delegate.
    const int& m_language;
};

QTableView* makeGrid(const QString& name, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    // Rows are 22 pixels high, and the last column takes the remaining width.
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QAction* makeAction(const QString& name, const QString& text, QObject* parent)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(name);
    return a;
}

} // namespace

TerminalGridsPanel::TerminalGridsPanel(TDM& dm, AppState& state, TerminalChoice& choice,
                                       const AppPaths& paths, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_sets(dm.interior()), m_state(state), m_choice(choice), m_paths(paths)
{
    setObjectName(QStringLiteral("PanelTerminals"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterTerminals"));
    layout->addWidget(split);
    buildTemplates();
    split->addWidget(m_templatesGrid);

    auto* right = new QSplitter(Qt::Vertical, split);
    right->setObjectName(QStringLiteral("SplitterTerminalsBridges"));
    buildTerminals();
    auto* terminalsBox = new QWidget(right);
    auto* tl = new QVBoxLayout(terminalsBox);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    tl->addWidget(m_terminalBar);
    tl->addWidget(m_terminalsGrid);
    right->addWidget(terminalsBox);

    buildBridges();
    auto* bridgesBox = new QWidget(right);
    auto* bl = new QHBoxLayout(bridgesBox);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* loose = new QGroupBox(tr("Plug-in bridges (w/o mounting)"), bridgesBox);
    loose->setObjectName(QStringLiteral("GroupBoxPlugInBridges"));
    auto* ll = new QVBoxLayout(loose);
    ll->setContentsMargins(2, 2, 2, 2);
    ll->setSpacing(0);
    ll->addWidget(m_bridgeBar);
    ll->addWidget(m_bridgesGrid);
    m_bridgeBar->setParent(loose);
    m_bridgesGrid->setParent(loose);
    auto* mounted = new QGroupBox(tr("Plug-in bridges (mounted)"), bridgesBox);
    mounted->setObjectName(QStringLiteral("GroupBoxPlugInBridgesMounted"));
    auto* ml = new QVBoxLayout(mounted);
    ml->setContentsMargins(2, 2, 2, 2);
    ml->addWidget(m_mountedGrid);
    m_mountedGrid->setParent(mounted);
    bl->addWidget(loose);
    bl->addWidget(mounted);
    right->addWidget(bridgesBox);
    // The terminals take three parts of the right side's height to the bridges' two. The templates
    // keep their width when the window grows, and the right side takes the rest.
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->addWidget(right);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 800});

    // Texts of the question before a rail template takes another DIN rail, translated with the
    // window.
    auto* texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("PanelTerminalTexts"));
    // These labels are never shown; they only carry texts that are translated by object name,
    // which editTemplateRail reads when it asks its question.
    texts->hide();
    m_railChangeText = new QLabel(
        tr("Rail %1 holds %2 terminal rows. Another DIN rail removes them with their bridges. Continue?"),
        texts);
    m_railChangeText->setObjectName(QStringLiteral("LabelRailChangeRemovesTerminals"));
    m_railChangeCaption = new QLabel(tr("DIN rail"), texts);
    m_railChangeCaption->setObjectName(QStringLiteral("LabelRailChangeCaption"));

    // The actions depend on the current rows of these three tables, so any row change, reset,
    // insertion or removal in them updates the actions again.
    for (MemTable* t : {m_sets.ZTableDinRailsTemplates, m_sets.MemTableEhChoosenTerminals,
                        m_sets.MemTableEhChoosenBridge}) {
        connect(t, &MemTable::currentRowChanged, this, &TerminalGridsPanel::updateActions);
        connect(t, &QAbstractItemModel::modelReset, this, &TerminalGridsPanel::updateActions);
        connect(t, &QAbstractItemModel::rowsInserted, this, &TerminalGridsPanel::updateActions);
        connect(t, &QAbstractItemModel::rowsRemoved, this, &TerminalGridsPanel::updateActions);
    }
    // Sets the enabled state before any signal arrives.
    updateActions();
}

TerminalGridsPanel::~TerminalGridsPanel() = default;

void TerminalGridsPanel::buildTemplates()
{
    // Only the rail-name column is editable; its edits go to editTemplateRail with the chosen
    // rail's id, and the field name is ignored.
    m_templates =
        new MemTableColumns(m_sets.ZTableDinRailsTemplates,
                            {{kDinRailNo, tr("Din Rail No")},
                             {QStringLiteral("VC_DIN_RAIL"), tr("Din Rail"), GridColumn::Text, false, true}},
                            this);
    m_templates->setEditor(
        [this](int row, const QString&, const QVariant& value) { return editTemplateRail(row, value); });
    m_templatesGrid = makeGrid(QStringLiteral("DBGridEhDinRailsTemplates"), this);
    showColumns(m_templatesGrid, m_templates);
    followCurrentRow(m_templatesGrid, m_templates);
    // The state's language is passed by reference, so the combo follows later language changes.
    m_templatesGrid->setItemDelegateForColumn(
        1, new RailDelegate(m_sets.MemTableEhDinRails, m_state.CurrentLanguage, m_templatesGrid));
    // Edits start only on a double click or the edit key, so typing in the grid does not open the
    // rail list.
    m_templatesGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_templatesGrid->verticalHeader()->hide();
    m_templatesGrid->setColumnWidth(0, 80);
    // Wide enough for a rail's whole name in either language.
    m_templatesGrid->setMinimumWidth(340);
}

bool TerminalGridsPanel::editTemplateRail(int row, const QVariant& dinRailId)
{
    MemTable* templates = m_sets.ZTableDinRailsTemplates;
    if (row < 0 || row >= templates->count())
        return false;
    const QVariant railNo = templates->value(row, kDinRailNo);
    // Counts the terminal rows on this rail: rows of VIRT_CHOOSEN_ITEMS with N_TYPE 1 whose
    // N_VALUE_3 (the field the terminal grid shows as Dinrail No) equals the template's rail
    // number.
    const int terminals =
        m_dm.column(
                QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = :R"),
                {{QStringLiteral("R"), railNo}})
            .value(0)
            .toInt();
    // Another DIN rail takes the rail's terminals off: the user says so first.
    if (terminals > 0 &&
        QMessageBox::question(this, m_railChangeCaption->text(),
                              m_railChangeText->text().arg(railNo.toString()).arg(terminals)) !=
            QMessageBox::Yes)
        return false;
    // When there are no terminals the rail changes without a question. Answering No returns false
    // before anything is written.
    QSqlRecord r = templates->record(row);
    r.setValue(QStringLiteral("N_DIN_RAIL_ID"), dinRailId);
    ActionScope action = m_dm.action();
    // The update runs inside an action scope, and the edit counts as written only when commit
    // succeeds.
    templates->updateRecord(row, r);
    return action.commit();
}

void TerminalGridsPanel::buildTerminals()
{
    m_terminalBar = new QToolBar(this);
    m_terminalBar->setObjectName(QStringLiteral("ActionToolBarTerminals"));
    m_terminalBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_addTerminal = makeAction(QStringLiteral("ActionAddTerminal"), tr("&Add"), this);
    m_insertTerminal = makeAction(QStringLiteral("ActionInsertTerminal"), tr("&Insert"), this);
    m_deleteTerminal = makeAction(QStringLiteral("ActionDeleteTerminal"), tr("&Delete"), this);
    m_addTerminal->setToolTip(tr("Opens the terminal list to add a terminal row at the end of this rail"));
    m_insertTerminal->setToolTip(tr("Opens the terminal list to add a terminal row above the current one"));
    m_deleteTerminal->setToolTip(tr("Removes the current terminal row with its bridges"));
    m_terminalBar->addAction(m_addTerminal);
    m_terminalBar->addAction(m_insertTerminal);
    m_terminalBar->addAction(m_deleteTerminal);
    connect(m_addTerminal, &QAction::triggered, this, [this] { addTerminal(TerminalPlace::Append); });
    connect(m_insertTerminal, &QAction::triggered, this,
            [this] { addTerminal(TerminalPlace::InsertBeforeCurrent); });
    connect(m_deleteTerminal, &QAction::triggered, this,
            [this] { m_choice.deleteTerminal(m_sets.MemTableEhChoosenTerminals->currentRow()); });

    m_terminals = new MemTableColumns(m_sets.MemTableEhChoosenTerminals,
                                      {{wt::VC_NAME, tr("Terminal")},
                                       {wt::N_COUNT, tr("Quantity"), GridColumn::Text, false, true},
                                       {wt::N_COLOR, tr("Color"), GridColumn::WindowsColour, true},
                                       {wt::N_VALUE_3, tr("Dinrail No"), GridColumn::Text, false, true},
                                       {wt::N_WIDTH, tr("Width")},
                                       {wt::N_SECTION, tr("Cross section")},
                                       {wt::VEXO_CODE, tr("Code")}},
                                      this);
    // Only Quantity and Dinrail No are editable, so any field other than N_VALUE_3 is the count.
    // An edit succeeds only when the choice reports it as Written.
    m_terminals->setEditor([this](int row, const QString& field, const QVariant& value) {
        if (field == wt::N_VALUE_3)
            return m_choice.setTerminalRail(row, value.toInt()) == ChoiceResult::Written;
        return m_choice.setTerminalCount(row, value.toInt()) == ChoiceResult::Written;
    });
    m_terminalsGrid = makeGrid(QStringLiteral("DBGridEhVirtTerminals"), this);
    showColumns(m_terminalsGrid, m_terminals);
    followCurrentRow(m_terminalsGrid, m_terminals);
    auto* dropDown = new DropDownButtonDelegate(m_terminalsGrid);
    // Column 0 has a drop-down button that opens the terminal chooser for that row.
    m_terminalsGrid->setItemDelegateForColumn(0, dropDown);
    m_terminalsGrid->setItemDelegateForColumn(1, new CountDelegate(1, kMaxTerminalCount, m_terminalsGrid));
    // The rail a row goes on: typed or stepped, one of the ten rail numbers.
    m_terminalsGrid->setItemDelegateForColumn(3, new CountDelegate(1, TDinRails::kMaxRails, m_terminalsGrid));
    // Any key press also starts an edit, so a number typed on a quantity or rail cell goes
    // straight into its spin box.
    m_terminalsGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    m_terminalsGrid->setColumnWidth(0, 220);
    m_terminalsGrid->setColumnWidth(1, 70);
    connect(dropDown, &DropDownButtonDelegate::dropDownRequested, this,
            [this](const QModelIndex& index) { chooseTerminalForRow(index.row()); });
    // A double click on the name column opens the chooser as well, because that column is not
    // editable.
    connect(m_terminalsGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            chooseTerminalForRow(index.row());
    });
    // Rows are dragged by their row header; the rail keeps the order the user gives it.
    QHeaderView* rows = m_terminalsGrid->verticalHeader();
    rows->setSectionsMovable(true);
    rows->setDefaultSectionSize(22);
    connect(rows, &QHeaderView::sectionMoved, this, [this, rows](int, int from, int to) {
        {
            // The grid shows the data set's order; the data set takes the new one.
            const QSignalBlocker quiet(rows);
            // Moving the section straight back keeps the visual and logical order equal, which the
            // grid's row numbers rely on. The blocker keeps this move from re-entering the
            // handler.
            rows->moveSection(to, from);
        }
        // from and to are visual positions; they equal the data set's rows because every earlier
        // move was undone in the same way.
        m_choice.moveTerminal(from, to);
    });
}

void TerminalGridsPanel::buildBridges()
{
    m_bridgeBar = new QToolBar(this);
    m_bridgeBar->setObjectName(QStringLiteral("ActionToolBarBridges"));
    m_bridgeBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_addBridge = makeAction(QStringLiteral("ActionAddBridge"), tr("&Add"), this);
    m_deleteBridge = makeAction(QStringLiteral("ActionDeleteBridge"), tr("&Delete"), this);
    m_addBridge->setToolTip(tr("Opens the list of bridges that fit the current terminal"));
    m_deleteBridge->setToolTip(tr("Removes the current loose bridge"));
    m_bridgeBar->addAction(m_addBridge);
    m_bridgeBar->addAction(m_deleteBridge);
    // Add always asks for a new row (row -1); chooseBridgeForRow refuses when there is no current
    // terminal.
    connect(m_addBridge, &QAction::triggered, this, [this] { chooseBridgeForRow(-1, true); });
    connect(m_deleteBridge, &QAction::triggered, this,
            [this] { m_choice.deleteBridge(m_sets.MemTableEhChoosenBridge->currentRow()); });

    m_bridges = new MemTableColumns(m_sets.MemTableEhChoosenBridge,
                                    {{wt::VC_NAME, tr("Name")},
                                     {wt::N_COUNT, tr("Quantity"), GridColumn::Text, false, true},
                                     {wt::VEXO_CODE, tr("Code")}},
                                    this);
    // The count is the only editable column of the loose bridges.
    m_bridges->setEditor([this](int row, const QString&, const QVariant& value) {
        return m_choice.setBridgeCount(row, value.toInt()) == ChoiceResult::Written;
    });
    m_bridgesGrid = makeGrid(QStringLiteral("DBGridEhPlugInBridges"), this);
    showColumns(m_bridgesGrid, m_bridges);
    followCurrentRow(m_bridgesGrid, m_bridges);
    auto* dropDown = new DropDownButtonDelegate(m_bridgesGrid);
    m_bridgesGrid->setItemDelegateForColumn(0, dropDown);
    m_bridgesGrid->setItemDelegateForColumn(1, new CountDelegate(1, kMaxTerminalCount, m_bridgesGrid));
    m_bridgesGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_bridgesGrid->verticalHeader()->hide();
    m_bridgesGrid->setColumnWidth(0, 170);
    connect(dropDown, &DropDownButtonDelegate::dropDownRequested, this,
            [this](const QModelIndex& index) { chooseBridgeForRow(index.row(), false); });

    // Mounted bridges are display only: no editor, no edit triggers and no actions.
    m_mounted = new MemTableColumns(m_sets.MemTableEhChoosenBridgeMounted,
                                    {{wt::VC_NAME, tr("Name")},
                                     {wt::N_COUNT, tr("Quantity")},
                                     {wt::VEXO_CODE, tr("Code")},
                                     {wt::VC_VALUE_3, tr("Marks")}},
                                    this);
    m_mountedGrid = makeGrid(QStringLiteral("DBGridEhPlugInBridgesMounted"), this);
    showColumns(m_mountedGrid, m_mounted);
    followCurrentRow(m_mountedGrid, m_mounted);
    m_mountedGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mountedGrid->verticalHeader()->hide();
    m_mountedGrid->setColumnWidth(0, 150);
}

void TerminalGridsPanel::updateActions()
{
    const MemTable* templates = m_sets.ZTableDinRailsTemplates;
    // A template counts only when its table is open and has a current row whose rail number is
    // above zero. Terminals can be added or inserted only then.
    const bool haveTemplate = templates->isOpen() && templates->currentRow() >= 0 &&
                              templates->value(templates->currentRow(), kDinRailNo).toInt() > 0;
    const bool haveTerminal = m_sets.MemTableEhChoosenTerminals->currentRow() >= 0;
    m_addTerminal->setEnabled(haveTemplate);
    m_insertTerminal->setEnabled(haveTemplate);
    m_deleteTerminal->setEnabled(haveTerminal);
    m_addBridge->setEnabled(haveTerminal);
    m_deleteBridge->setEnabled(m_sets.MemTableEhChoosenBridge->currentRow() >= 0);
}

QString TerminalGridsPanel::dictionaryPath() const
{
    return m_paths.languageFile(m_state.CurrentLanguage);
}

TfrmTerminalChoose* TerminalGridsPanel::terminalChooser()
{
    // Created on first use with the top-level window as parent and translated once then; later
    // language changes reach it through translateChoosers.
    if (!m_terminalChooser) {
        m_terminalChooser =
            new TfrmTerminalChoose(m_choice, m_sets.MemTableEhRefTerminals, m_state, window());
        m_terminalChooser->translate(dictionaryPath());
    }
    return m_terminalChooser;
}

TfrmBridgesChoose* TerminalGridsPanel::bridgesChooser()
{
    if (!m_bridgesChooser) {
        m_bridgesChooser =
            new TfrmBridgesChoose(m_choice, m_sets.ZQueryBridges, m_state.CurrentLanguage, window());
        m_bridgesChooser->translate(dictionaryPath());
    }
    return m_bridgesChooser;
}

TfrmColorChoose* TerminalGridsPanel::colourChooser()
{
    if (!m_colourChooser) {
        m_colourChooser =
            new TfrmColorChoose(m_dm.reference().MemTableEhV_COLOR, m_state.CurrentLanguage, window());
        m_colourChooser->translate(dictionaryPath());
    }
    return m_colourChooser;
}

void TerminalGridsPanel::postPendingEdits()
{
    // Each grid's open editor, if any, commits and closes, so a value still being typed reaches
    // the data set.
    for (QTableView* grid : {m_templatesGrid, m_terminalsGrid, m_bridgesGrid, m_mountedGrid})
        postOpenEditor(grid);
}

void TerminalGridsPanel::closeChoosers()
{
    // Only choosers that have been created are closed.
    if (m_terminalChooser)
        m_terminalChooser->AbsoluteClose();
    if (m_bridgesChooser)
        m_bridgesChooser->AbsoluteClose();
    if (m_colourChooser)
        m_colourChooser->AbsoluteClose();
}

void TerminalGridsPanel::translateChoosers()
{
    // Interface language 1 is Russian: the terminals under the catalogue's Russian names.
    m_terminals->setColumnField(0,
                                m_state.CurrentLanguage == 1 ? QStringLiteral("VC_NAME_RUS") : wt::VC_NAME);
    // The template's rail column switches to the Russian rail name too, matching what RailDelegate
    // lists for the same language.
    m_templates->setColumnField(1, m_state.CurrentLanguage == 1 ? QStringLiteral("VC_DIN_RAIL_RUS")
                                                                : QStringLiteral("VC_DIN_RAIL"));
    // The titles of this language whole: a column at least as wide as its title asks.
    for (QTableView* grid : {m_terminalsGrid, m_bridgesGrid, m_mountedGrid}) {
        QHeaderView* header = grid->horizontalHeader();
        // The last column stretches, so it is skipped. Columns are only widened, never narrowed,
        // and the templates grid is not in the list.
        for (int c = 0; c < header->count() - 1; ++c)
            if (!header->isSectionHidden(c))
                grid->setColumnWidth(c, std::max(grid->columnWidth(c), header->sectionSizeHint(c)));
    }
    if (m_terminalChooser)
        m_terminalChooser->translate(dictionaryPath());
    if (m_bridgesChooser)
        m_bridgesChooser->translate(dictionaryPath());
    if (m_colourChooser)
        m_colourChooser->translate(dictionaryPath());
}

QRect TerminalGridsPanel::cellArea(QTableView* grid, int row, int column) const
{
    const QAbstractItemModel* model = grid->model();
    // A row outside the model's rows stands for a new row.
    if (row >= 0 && row < model->rowCount())
        return grid->visualRect(model->index(row, column));
    // A new row: under the last row, or at the top of an empty grid.
    const int last = model->rowCount() - 1;
    const QRect lastRect = last >= 0 ? grid->visualRect(model->index(last, column)) : QRect();
    const int height = grid->verticalHeader()->defaultSectionSize();
    const int left = grid->columnViewportPosition(column);
    const int width = grid->columnWidth(column);
    // With a last row whose rectangle ends at y 43, a new row's area starts at y 44 and has the
    // default row height.
    return lastRect.isValid() ? QRect(left, lastRect.bottom() + 1, width, height)
                              : QRect(left, 0, width, height);
}

ChoiceResult TerminalGridsPanel::chooseTerminalForRow(int row)
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    // One chooser at a time: a request while another runs is refused as NoRow.
    if (m_choosing)
        return ChoiceResult::NoRow;
    if (row >= 0 && row < terminals->count())
        terminals->setCurrentRow(row);
    // The drop-down opens on the row's own terminal.
    MemTable* catalogue = m_sets.MemTableEhRefTerminals;
    if (catalogue->isOpen()) {
        // The catalogue row is found by the current row's terminal item id; when none is found the
        // catalogue keeps its current row.
        const int own = catalogue->findRow(QStringLiteral("N_TERMINAL_ID"), m_choice.currentTerminalItemId());
        if (own >= 0)
            catalogue->setCurrentRow(own);
    }
    ChosenTerminal chosen;
    m_choosing = true;
    // Execute opens the chooser over the current row's name cell in the grid's viewport and
    // returns whether a terminal was taken, filling chosen.
    const bool taken = terminalChooser()->Execute(
        m_terminalsGrid->viewport(), cellArea(m_terminalsGrid, terminals->currentRow(), 0), &chosen);
    // Cleared as soon as Execute returns, whatever the result.
    m_choosing = false;
    if (!taken)
        return ChoiceResult::NoRow;
    return m_choice.writeTerminal(chosen, TerminalPlace::CurrentRow);
}

ChoiceResult TerminalGridsPanel::addTerminal(TerminalPlace place)
{
    if (m_choosing)
        return ChoiceResult::NoRow;
    const int current = m_sets.MemTableEhChoosenTerminals->currentRow();
    ChosenTerminal chosen;
    m_choosing = true;
    const bool taken = terminalChooser()->Execute(
        m_terminalsGrid->viewport(),
        cellArea(m_terminalsGrid, place == TerminalPlace::InsertBeforeCurrent ? current : -1, 0), &chosen);
    m_choosing = false;
    if (!taken)
        return ChoiceResult::NoRow;
    return m_choice.writeTerminal(chosen, place);
}

ChoiceResult TerminalGridsPanel::chooseBridgeForRow(int row, bool newRow)
{
    MemTable* bridges = m_sets.MemTableEhChoosenBridge;
    if (m_choosing)
        return ChoiceResult::NoRow;
    // With no current terminal row no chooser opens.
    if (m_sets.MemTableEhChoosenTerminals->currentRow() < 0)
        return ChoiceResult::NoTerminalRow;
    if (row >= 0 && row < bridges->count())
        bridges->setCurrentRow(row);
    ChosenBridge chosen;
    m_choosing = true;
    const bool taken = bridgesChooser()->Execute(
        m_bridgesGrid->viewport(), cellArea(m_bridgesGrid, newRow ? -1 : bridges->currentRow(), 0),
        m_choice.currentTerminalItemId(), &chosen);
    m_choosing = false;
    if (!taken)
        return ChoiceResult::NoRow;
    // newRow is passed on, so writeBridge receives the same choice between a new row and the
    // current one that Add and the drop-down made.
    return m_choice.writeBridge(chosen, newRow);
}

} // namespace boxcraft
