/*
 * Builds the gland page: a continuity-plate choice, Add and Delete buttons, and an editable grid
 * over the chosen-gland table that can be sorted and filtered. Grid edits go through editCell to
 * GlandChoice, which decides whether a change is written. The gland cell opens a chooser popup
 * placed over that cell, and GlandChoice writes its result into the row. Because the grid shows
 * rows through a sort proxy, view indices are mapped back to table rows before any write. The page
 * can also act as the controller's view for posting open edits and closing the chooser; the
 * destructor unregisters it.
 */
#include "glands/ui/GlandsPage.h"

#include "configuration/AppState.h"
#include "configuration/GeneralParameters.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandTypes.h"
#include "glands/GlandsController.h"
#include "glands/ui/TfrmGlandChoose.h"
#include "interior/ui/FilterHeader.h"
#include "interior/ui/MemTableColumns.h"
#include "interior/ui/NaturalSortProxy.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace boxcraft {

namespace {

// A quantity is a number of pieces; a side holds at most 100 of them.
constexpr int kMaxCount = 999;

// The grid's columns over the chosen glands; the accessory check boxes can be ticked.
class GlandGridModel : public MemTableColumns
{
public:
    using MemTableColumns::MemTableColumns;

    // The side as the interface language names it; the data set keeps the stored text.
    std::function<QString(const QString&)> sideName;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the displayed text of the side column is translated. The edit role still gives the
        // stored text, which SideDelegate matches against item data.
        if (role == Qt::DisplayRole && sideName && index.isValid() &&
            column(index.column()).field == wt::V_VALUE_1)
            return sideName(MemTableColumns::data(index, role).toString());
        return MemTableColumns::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = MemTableColumns::flags(index);
        // Check columns lose the text editor. An editable one becomes user-checkable instead, so
        // its state arrives through CheckStateRole.
        if (index.isValid() && column(index.column()).kind == GridColumn::Check) {
            f &= ~Qt::ItemIsEditable;
            if (column(index.column()).editable)
                f |= Qt::ItemIsUserCheckable;
        }
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Checked is stored as 1, and anything else, including partially checked, is stored as 0,
        // through the edit role.
        if (role == Qt::CheckStateRole && index.isValid() && column(index.column()).kind == GridColumn::Check)
            return MemTableColumns::setData(index, value.toInt() == Qt::Checked ? 1 : 0, Qt::EditRole);
        return MemTableColumns::setData(index, value, role);
    }
};

// The side of a gland, picked from the four sides and "W/o mounting", shown in the interface
// language (the items of `names`) and stored as the data set's texts.
class SideDelegate : public QStyledItemDelegate
{
public:
    SideDelegate(const QComboBox* names, QObject* parent) : QStyledItemDelegate(parent), m_names(names) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        // The editor copies the hidden list's items, so its texts follow that list while the item
        // data stays the stored side text.
        for (int i = 0; i < m_names->count(); ++i)
            combo->addItem(m_names->itemText(i), m_names->itemData(i));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // A stored text that is not among the items selects the first item rather than leaving the
        // combo blank.
        combo->setCurrentIndex(std::max(0, combo->findData(index.data(Qt::EditRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        const QString side = combo->currentData().toString();
        // Writes only on a real change, so opening and closing the editor without a new pick does
        // not call setData.
        if (side != index.data(Qt::EditRole).toString())
            model->setData(index, side);
    }

private:
    const QComboBox* m_names;
};

QAction* makeAction(const QString& name, const QString& text, QObject* parent)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(name);
    return a;
}

} // namespace

GlandsPage::GlandsPage(TDM& dm, AppState& state, const GeneralParameters& parameters,
                       GlandsController& glands, const AppPaths& paths, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_state(state), m_parameters(parameters), m_glands(glands),
      m_choice(glands.choice()), m_paths(paths)
{
    setObjectName(QStringLiteral("PanelCableGlands"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The continuity plate above the glands.
    m_plateRow = new QHBoxLayout;
    m_plateBox = new QGroupBox(tr("Continuity plate"), this);
    m_plateBox->setObjectName(QStringLiteral("gbContinuityPlate"));
    auto* plateLayout = new QHBoxLayout(m_plateBox);
    m_plate = new QComboBox(m_plateBox);
    m_plate->setObjectName(QStringLiteral("cbContinuityPlate"));
    // The items follow the stored index 0..8, which setContinuityPlate and showState use directly
    // as the combo index.
    m_plate->addItems({tr("Without continuity plate"), tr("Continuity plate on all sides"),
                       tr("Continuity plate on side A"), tr("Continuity plate on side B"),
                       tr("Continuity plate on side A and B"), tr("Continuity plate on sides A-C"),
                       tr("Continuity plate on sides B-D"), tr("Continuity plate on sides A-B-C"),
                       tr("Continuity plate on sides A-B-D")});
    m_plate->setMinimumWidth(280);
    plateLayout->addWidget(m_plate);
    // activated comes only from the user. showState then puts the combo back to the stored choice,
    // whether or not the controller accepted the index.
    connect(m_plate, &QComboBox::activated, this, [this](int index) {
        m_glands.setContinuityPlate(index);
        showState();
    });
    m_plateRow->addWidget(m_plateBox);
    m_plateRow->addStretch(1);
    layout->addLayout(m_plateRow);

    // Buttons rather than a tool bar: a tool bar's texts are keyed by its place among the
    // window's tool bars, which moves with the page shown last; an action keeps its own key.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PanelCableGlandsActions"));
    auto* buttons = new QHBoxLayout(m_bar);
    buttons->setContentsMargins(0, 2, 0, 2);
    buttons->setSpacing(2);
    m_add = makeAction(QStringLiteral("ActionCableGlandsAdd"), tr("Add"), this);
    m_delete = makeAction(QStringLiteral("ActionCableGlandsDelete"), tr("Delete"), this);
    m_add->setToolTip(tr("Adds an empty gland row on side A; choose its gland in the first cell"));
    m_delete->setToolTip(tr("Removes the current gland row"));
    for (QAction* action : {m_add, m_delete}) {
        auto* button = new QToolButton(m_bar);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(m_add, &QAction::triggered, this, [this] { addGland(); });
    connect(m_delete, &QAction::triggered, this, [this] { deleteGland(); });
    layout->addWidget(m_bar);

    buildGrid();
    layout->addWidget(m_grid, 1);

    // The Delete action follows the table's current row through moves, resets, inserts and
    // removals.
    MemTable* glandRows = m_dm.glands().MemTableEhChoosenGlands;
    connect(glandRows, &MemTable::currentRowChanged, this, &GlandsPage::updateActions);
    connect(glandRows, &QAbstractItemModel::modelReset, this, &GlandsPage::updateActions);
    connect(glandRows, &QAbstractItemModel::rowsInserted, this, &GlandsPage::updateActions);
    connect(glandRows, &QAbstractItemModel::rowsRemoved, this, &GlandsPage::updateActions);
    updateActions();
    showState();
}

GlandsPage::~GlandsPage()
{
    // Unregisters only while this page is still the view, so a view set later is kept.
    if (m_glands.view() == this)
        m_glands.setView(nullptr);
}

void GlandsPage::buildGrid()
{
    using C = GridColumn;
    // The column order fixes the indices used below: 0 is the gland name, 1 the quantity and 2 the
    // side, for the delegates and widths.
    m_model = new GlandGridModel(m_dm.glands().MemTableEhChoosenGlands,
                                 {{wt::VC_NAME, tr("Cable gland")},
                                  {wt::N_COUNT, tr("Quantity"), C::Text, false, true},
                                  {wt::V_VALUE_1, tr("Side"), C::Text, false, true},
                                  {wt::VC_VALUE_2, tr("Entry")},
                                  {wt::N_VALUE_1, tr("Across conrners")},
                                  {wt::VC_VALUE_3, tr("Overall Cable Diameter ")},
                                  {wt::VC_VALUE_4, tr("Armour Wire Diameter")},
                                  {wt::VC_VALUE_5, tr("Armour Conduit"), C::Text, true},
                                  {wt::B_VALUE_4, tr("Serrated washer"), C::Check, false, true},
                                  {wt::B_VALUE_1, tr("Locknut"), C::Check, false, true},
                                  {wt::B_VALUE_2, tr("Shroud"), C::Check, false, true},
                                  {wt::VEXO_CODE, tr("Vexo code")},
                                  {wt::N_TYPE, QStringLiteral("N_TYPE"), C::Text, true},
                                  {wt::N_ITEM_ID, QStringLiteral("N_ITEM_ID"), C::Text, true},
                                  {wt::N_ID, QStringLiteral("N_ID"), C::Text, true},
                                  {QStringLiteral("VC_MOUNT"), QStringLiteral("VC_MOUNT"), C::Text, true},
                                  {wt::B_VALUE_3, tr("Earth tag"), C::Check, false, true}},
                                 this);
    // The side names as the interface language gives them (a hidden list, translated with the
    // window); the data set stores the English texts.
    m_sideNames = new QComboBox(this);
    m_sideNames->setObjectName(QStringLiteral("cbGlandSideNames"));
    // The item data is what the table stores and what findData matches; only the item text is
    // meant to follow the language.
    for (const QString& side : sides::kAll)
        m_sideNames->addItem(side, side);
    m_sideNames->addItem(sides::kWithoutMounting, sides::kWithoutMounting);
    m_sideNames->hide();
    // A side text that is not in the list is shown unchanged.
    static_cast<GlandGridModel*>(m_model)->sideName = [this](const QString& side) {
        const int i = m_sideNames->findData(side);
        return i < 0 ? side : m_sideNames->itemText(i);
    };
    // Every cell edit goes through editCell, whose result decides whether the edit counts as
    // written.
    m_model->setEditor(
        [this](int row, const QString& field, const QVariant& value) { return editCell(row, field, value); });
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhChoosenGlands"));
    // Sorted by a click on a title and filtered in the titles; the rows stay the data set's.
    m_proxy = new NaturalSortProxy(this);
    m_proxy->setSourceModel(m_model);
    m_grid->setModel(m_proxy);
    auto* header = new FilterHeader(m_proxy, m_grid);
    m_grid->setHorizontalHeader(header);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Long titles take two lines rather than being cut.
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // The header is tall enough for two wrapped title lines plus 8 pixels and the filter row.
    header->setMinimumHeight(2 * header->fontMetrics().height() + 8 + header->filterHeight());
    showColumns(m_grid, m_model, m_proxy);
    // A column of -1 shows no sort indicator, so rows start in the table's own order until a title
    // is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);
    followCurrentRow(m_grid, m_model);
    auto* dropDown = new DropDownButtonDelegate(m_grid);
    m_grid->setItemDelegateForColumn(0, dropDown);
    // Quantities are limited to 1..kMaxCount in the editor.
    m_grid->setItemDelegateForColumn(1, new CountDelegate(1, kMaxCount, m_grid));
    m_grid->setItemDelegateForColumn(2, new SideDelegate(m_sideNames, m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    // Twelve widths for the first twelve view columns; any later column keeps its default width.
    const int widths[] = {280, 70, 105, 80, 80, 100, 100, 100, 85, 90, 80, 90};
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    connect(dropDown, &DropDownButtonDelegate::dropDownRequested, this,
            [this](const QModelIndex& index) { chooseGlandForRow(sourceRowOf(index)); });
    // A double click on column 0 opens the chooser, just as that column's drop-down button does.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            chooseGlandForRow(sourceRowOf(index));
    });
}

bool GlandsPage::editCell(int row, const QString& field, const QVariant& value)
{
    // Any field other than quantity or side is treated as a check-box flag, with a nonzero value
    // meaning set.
    GlandEdit result = GlandEdit::NoRow;
    if (field == wt::N_COUNT)
        result = m_choice.setCount(row, value.toInt());
    else if (field == wt::V_VALUE_1)
        result = m_choice.setSide(row, value.toString());
    else
        result = m_choice.setFlag(row, field, value.toInt() != 0);
    // Only Written counts as accepted; every other outcome reports the cell as not set.
    return result == GlandEdit::Written;
}

void GlandsPage::updateActions()
{
    m_delete->setEnabled(m_dm.glands().MemTableEhChoosenGlands->currentRow() >= 0);
}

void GlandsPage::showState()
{
    const QSignalBlocker quiet(m_plate);
    m_plate->setCurrentIndex(m_state.options.continuityPlate);
    m_plate->setEnabled(m_state.options.continuityPlateEnabled);
}

void GlandsPage::takeBackContinuityPlateBox()
{
    // Nothing is done when the box is already in its row. Otherwise it goes back to the front of
    // the plate row, where it was built.
    if (m_plateBox->parentWidget() == this && m_plateRow->indexOf(m_plateBox) >= 0)
        return;
    m_plateRow->insertWidget(0, m_plateBox);
    m_plateBox->show();
}

TfrmGlandChoose* GlandsPage::chooser()
{
    if (!m_chooser) {
        // Created on first use, with the main window as parent, and translated once;
        // translateChooser keeps it current after that.
        m_chooser = new TfrmGlandChoose(m_choice, m_dm.glands().MemTableEhRefGlands, m_state, window());
        m_chooser->translate(m_paths.languageFile(m_state.CurrentLanguage));
    }
    return m_chooser;
}

void GlandsPage::translateChooser()
{
    // Interface language 1 is Russian: the glands under the catalogue's Russian names.
    m_model->setColumnField(0, m_state.CurrentLanguage == 1 ? QStringLiteral("VC_NAME_RUS") : wt::VC_NAME);
    // Repainted so the texts of the changed column show at once.
    m_model->repaintRows();
    if (m_chooser)
        m_chooser->translate(m_paths.languageFile(m_state.CurrentLanguage));
}

void GlandsPage::closeChooser()
{
    if (m_chooser)
        m_chooser->AbsoluteClose();
}

void GlandsPage::postPendingEdits()
{
    postOpenEditor(m_grid);
}

QRect GlandsPage::cellArea(int row, int column) const
{
    const QAbstractItemModel* model = m_grid->model();
    // A row hidden by the filter has no valid view index, so it falls through to the new-row
    // rectangle.
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, column));
        if (shown.isValid())
            return m_grid->visualRect(shown);
    }
    // A new row: under the last row, or at the top of an empty grid.
    const int last = model->rowCount() - 1;
    const QRect lastRect = last >= 0 ? m_grid->visualRect(model->index(last, column)) : QRect();
    const int height = m_grid->verticalHeader()->defaultSectionSize();
    const int left = m_grid->columnViewportPosition(column);
    const int width = m_grid->columnWidth(column);
    return lastRect.isValid() ? QRect(left, lastRect.bottom() + 1, width, height)
                              : QRect(left, 0, width, height);
}

GlandEdit GlandsPage::chooseGlandForRow(int row)
{
    // A second call made while Execute is still running returns NoRow instead of opening another
    // chooser.
    if (m_choosing)
        return GlandEdit::NoRow;
    MemTable* glands = m_dm.glands().MemTableEhChoosenGlands;
    // A row past the table's end counts as a new row: -1 places the popup under the last row and
    // is passed to writeGland.
    if (row >= glands->count())
        row = -1;
    if (row >= 0)
        glands->setCurrentRow(row);
    // The drop-down opens on the row's own gland.
    MemTable* catalogue = m_dm.glands().MemTableEhRefGlands;
    if (row >= 0 && catalogue->isOpen()) {
        const int own = catalogue->findRow(QStringLiteral("N_ID"), glands->value(row, wt::N_ITEM_ID));
        if (own >= 0)
            catalogue->setCurrentRow(own);
    }
    // The configuration's temperature limits, as whole degrees.
    const double tempUp = m_parameters.tempUp.text().toInt();
    const double tempDown = m_parameters.tempDown.text().toInt();
    ChosenGland chosen;
    m_choosing = true;
    const bool taken = chooser()->Execute(m_grid->viewport(), cellArea(row, 0), tempUp, tempDown, &chosen);
    // Cleared as soon as Execute returns, whether or not a gland was taken.
    m_choosing = false;
    // The specification is refreshed even when the chooser was cancelled.
    m_dm.RefreshSpecification();
    if (!taken)
        return GlandEdit::NoRow;
    return m_choice.writeGland(row, chosen);
}

GlandEdit GlandsPage::addGland()
{
    // An open editor is posted first, so its value reaches its row before rows are added or
    // removed and the current row moves.
    postPendingEdits();
    return m_choice.addRow();
}

GlandEdit GlandsPage::deleteGland()
{
    postPendingEdits();
    // Deletes the table's current row, not a proxy row, because the table keeps its own cursor.
    return m_choice.deleteRow(m_dm.glands().MemTableEhChoosenGlands->currentRow());
}

} // namespace boxcraft
