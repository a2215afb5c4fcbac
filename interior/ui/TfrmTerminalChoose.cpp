#include "interior/ui/TfrmTerminalChoose.h"

#include "common/Translation.h"
#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "interior/ui/CatalogueTreeModel.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <iterator>

namespace boxcraft {

namespace {

// Interface language 1 is Russian: the catalogue's Russian names.
QString nameField(int language)
{
    return language == 1 ? QStringLiteral("VC_NAME_RUS") : QStringLiteral("VC_NAME_ENG");
}

} // namespace

TfrmTerminalChoose::TfrmTerminalChoose(TerminalChoice& choice, MemTable* catalogue, const AppState& state,
                                       QWidget* owner)
    : DropDownForm(owner), m_choice(choice), m_catalogue(catalogue), m_state(state)
{
    setObjectName(QStringLiteral("frmTerminalChoose"));
    setWindowTitle(tr("Terminals"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    const KeyActions keys = addKeyActions(QStringLiteral("ActionToolBarTerminalChoose"));
    m_save = keys.save;
    m_cancel = keys.cancel;
    layout->addWidget(keys.bar);

    m_model =
        new CatalogueTreeModel(catalogue, QStringLiteral("N_TERMINAL_ID"), QStringLiteral("N_PARENT_ID"),
                               {{QStringLiteral("VC_NAME_ENG"), tr("Terminal")},
                                {QStringLiteral("VC_MANUFACTURER_CODE"), tr("Manufacrurer's code")},
                                {QStringLiteral("N_CROSS_SECTION"), tr("Section")},
                                {QStringLiteral("N_CURRENT"), tr("Current")},
                                {QStringLiteral("N_VOLTAGE"), tr("Voltage")},
                                {QStringLiteral("N_WIDTH"), tr("Width")},
                                {QStringLiteral("LENG"), tr("Length")},
                                {QStringLiteral("N_HEIGHT"), tr("Height")},
                                {QStringLiteral("VC_MANUFACTURER"), tr("Manufacturer")},
                                {QStringLiteral("VC_VEXO_CODE"), tr("Vexo code")},
                                {QStringLiteral("B_ATEX"), tr("ATEX"), GridColumn::Check},
                                {QStringLiteral("B_TRTS"), tr("TR TS"), GridColumn::Check},
                                {QStringLiteral("B_IEC"), tr("IECEx"), GridColumn::Check}},
                               this);
    m_grid = new QTreeView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhTerminals"));
    m_grid->setModel(m_model);
    m_grid->setUniformRowHeights(true);
    m_grid->setAlternatingRowColors(true);
    m_grid->setExpandsOnDoubleClick(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->header()->setStretchLastSection(false);
    // Widths that show a whole row within the drop-down's width.
    const int widths[] = {230, 130, 60, 60, 60, 55, 55, 55, 130, 90, 50, 50, 50};
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    layout->addWidget(m_grid);
    connect(m_grid, &QTreeView::doubleClicked, this, &TfrmTerminalChoose::rowDoubleClicked);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = m_model->sourceRow(current);
                if (row >= 0)
                    m_catalogue->setCurrentRow(row);
            });
}

void TfrmTerminalChoose::translate(const QString& dictionaryPath)
{
    TranslateForm(this, dictionaryPath, objectName() + u'.');
}

bool TfrmTerminalChoose::prepare(int dinRailType)
{
    if (!m_choice.openTerminalCatalogue())
        return false;
    const int keep = m_catalogue->currentRow();
    m_model->setColumnField(0, nameField(m_state.CurrentLanguage));
    const MemTable& catalogue = *m_catalogue;
    m_model->rebuild([&catalogue, dinRailType](int row) {
        return TerminalChoice::offeredFor(catalogue, row, dinRailType);
    });
    m_grid->expandAll();
    setCurrentSourceRow(keep);
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    return true;
}

int TfrmTerminalChoose::currentSourceRow() const
{
    return m_model->sourceRow(m_grid->currentIndex());
}

void TfrmTerminalChoose::setCurrentSourceRow(int row)
{
    const QModelIndex index = m_model->indexOfSourceRow(row);
    if (!index.isValid())
        return;
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TfrmTerminalChoose::rowDoubleClicked(const QModelIndex& index)
{
    const int row = m_model->sourceRow(index);
    if (row >= 0)
        m_grid->setCurrentIndex(index.siblingAtColumn(0));
    closeWith(row >= 0 && takesOnDoubleClick(m_catalogue->record(row)) ? Result::Ok : Result::Cancel);
}

bool TfrmTerminalChoose::Execute(QWidget* host, const QRect& hostArea, ChosenTerminal* chosen)
{
    AbsoluteClose();
    if (!prepare(m_choice.templateDinRailType()))
        return false;
    m_grid->setFocus();
    if (!runAt(host, hostArea))
        return false;
    // OK on a group row takes nothing: only a terminal can go on a rail.
    const int row = currentSourceRow();
    if (row < 0)
        return false;
    const QSqlRecord record = m_catalogue->record(row);
    if (!takesOnDoubleClick(record))
        return false;
    if (chosen)
        *chosen = terminalFromCatalogue(record);
    return true;
}

} // namespace boxcraft
