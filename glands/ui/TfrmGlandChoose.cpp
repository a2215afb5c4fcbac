#include "glands/ui/TfrmGlandChoose.h"

#include "common/Translation.h"
#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "interior/ui/CatalogueTreeModel.h"

#include <QAction>
#include <QBrush>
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
    return language == 1 ? QStringLiteral("VC_NAME_RUS") : QStringLiteral("VC_NAME");
}

// The catalogue tree with every cell of a gland outside the required temperatures in red.
class GlandCatalogueModel : public CatalogueTreeModel
{
public:
    using CatalogueTreeModel::CatalogueTreeModel;

    void setLimits(double tempUp, double tempDown)
    {
        m_tempUp = tempUp;
        m_tempDown = tempDown;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole) {
            const int row = sourceRow(index);
            if (row >= 0 && glandOutsideTemperatures(source()->record(row), m_tempUp, m_tempDown))
                return QBrush(Qt::red);
            return {};
        }
        return CatalogueTreeModel::data(index, role);
    }

private:
    double m_tempUp = 0;
    double m_tempDown = 0;
};

} // namespace

TfrmGlandChoose::TfrmGlandChoose(GlandChoice& choice, MemTable* catalogue, const AppState& state,
                                 QWidget* owner)
    : DropDownForm(owner), m_choice(choice), m_catalogue(catalogue), m_state(state)
{
    setObjectName(QStringLiteral("frmGlandChoose"));
    setWindowTitle(tr("Cable glands"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    const KeyActions keys = addKeyActions(QStringLiteral("ActionToolBarGlandChoose"));
    m_save = keys.save;
    m_cancel = keys.cancel;
    layout->addWidget(keys.bar);

    const QVector<GridColumn> columns = {
        {QStringLiteral("VC_NAME"), tr("Cable gland")},
        {QStringLiteral("VC_OWNER_CODE"), tr("Manufacture's code")},
        {QStringLiteral("VC_MANUFACTURER"), tr("Manufacturer")},
        {QStringLiteral("RAZMER"), tr("Entry")},
        {QStringLiteral("OUTER_DIAMETR"), tr("Across Corners")},
        {QStringLiteral("DIAMETR"), tr("Overall Cable Diameter ")},
        {QStringLiteral("OUTER_DIAMETR_KABEL"), tr("Armour Wire Diameter")},
        {QStringLiteral("DIAMETR_ARMOR"), tr("Diameter Armor"), GridColumn::Text, true},
        {QStringLiteral("DIAMETR_METAL"), tr("Armour Conduit")},
        {QStringLiteral("TEMP_DOWN"), tr("Min Temperature")},
        {QStringLiteral("TEMP_UP"), tr("Max Temperature")},
        {QStringLiteral("VC_COLOR"), tr("Color")},
        {QStringLiteral("VEXO_CODE"), tr("Vexo Code"), GridColumn::Text, true},
        {QStringLiteral("B_ATEX"), tr("ATEX"), GridColumn::Check},
        {QStringLiteral("B_TRTS"), tr("TR TS"), GridColumn::Check},
        {QStringLiteral("B_IEC"), tr("IEC"), GridColumn::Check},
    };
    m_model =
        new GlandCatalogueModel(catalogue, QStringLiteral("N_ID"), QStringLiteral("KABEL"), columns, this);
    m_grid = new QTreeView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhGlands"));
    m_grid->setModel(m_model);
    m_grid->setUniformRowHeights(true);
    m_grid->setAlternatingRowColors(true);
    m_grid->setExpandsOnDoubleClick(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->header()->setStretchLastSection(false);
    // Long titles take two lines, so that a whole row fits the drop-down's width.
    m_grid->header()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    m_grid->header()->setMinimumHeight(2 * m_grid->header()->fontMetrics().height() + 8);
    const int widths[] = {245, 100, 100, 70, 75, 95, 95, 80, 95, 90, 90, 80, 80, 45, 45, 40};
    for (int c = 0; c < int(std::size(widths)); ++c) {
        m_grid->setColumnWidth(c, widths[c]);
        m_grid->setColumnHidden(c, columns[c].hidden);
    }
    layout->addWidget(m_grid);
    connect(m_grid, &QTreeView::doubleClicked, this, &TfrmGlandChoose::rowDoubleClicked);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = m_model->sourceRow(current);
                if (row >= 0)
                    m_catalogue->setCurrentRow(row);
            });
}

void TfrmGlandChoose::translate(const QString& dictionaryPath)
{
    TranslateForm(this, dictionaryPath, objectName() + u'.');
}

bool TfrmGlandChoose::prepare(double nTempUp, double nTempDown)
{
    if (!m_choice.openGlandCatalogue())
        return false;
    const int keep = m_catalogue->currentRow();
    static_cast<GlandCatalogueModel*>(m_model)->setLimits(nTempUp, nTempDown);
    m_model->setColumnField(0, nameField(m_state.CurrentLanguage));
    m_model->rebuild();
    m_grid->expandAll();
    setCurrentSourceRow(keep);
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    return true;
}

int TfrmGlandChoose::currentSourceRow() const
{
    return m_model->sourceRow(m_grid->currentIndex());
}

void TfrmGlandChoose::setCurrentSourceRow(int row)
{
    const QModelIndex index = m_model->indexOfSourceRow(row);
    if (!index.isValid())
        return;
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TfrmGlandChoose::rowDoubleClicked(const QModelIndex& index)
{
    const int row = m_model->sourceRow(index);
    if (row >= 0)
        m_grid->setCurrentIndex(index.siblingAtColumn(0));
    closeWith(row >= 0 && glandTakesOnDoubleClick(m_catalogue->record(row)) ? Result::Ok : Result::Cancel);
}

bool TfrmGlandChoose::Execute(QWidget* host, const QRect& hostArea, double nTempUp, double nTempDown,
                              ChosenGland* chosen)
{
    AbsoluteClose();
    if (!prepare(nTempUp, nTempDown))
        return false;
    m_grid->setFocus();
    if (!runAt(host, hostArea))
        return false;
    // OK on a group row takes nothing: only a gland goes into a side.
    const int row = currentSourceRow();
    if (row < 0)
        return false;
    const QSqlRecord record = m_catalogue->record(row);
    if (!glandTakesOnDoubleClick(record))
        return false;
    if (chosen)
        *chosen = glandFromCatalogue(record);
    return true;
}

} // namespace boxcraft
