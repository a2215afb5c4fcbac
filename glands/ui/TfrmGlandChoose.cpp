/*
 * Builds the gland drop-down over the catalogue and runs it for one grid cell. The constructor
 * sets up the catalogue columns, their widths and a red legend. prepare opens the catalogue
 * through GlandChoice and gives the temperature limits to GlandCatalogueModel, so that
 * out-of-range glands show red with the legend as their tooltip; it then rebuilds the tree on the
 * current row. Execute resets the chooser, runs it over the host's cell area and turns the taken
 * catalogue row into a ChosenGland.
 */
#include "glands/ui/TfrmGlandChoose.h"

#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "interior/ui/CatalogueTreeModel.h"

#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <iterator>

namespace boxcraft {

namespace {

// Interface language 1 is Russian: the catalogue's Russian names.
QString nameField(int language)
{
    return language == 1 ? QStringLiteral("VC_NAME_RUS") : QStringLiteral("VC_NAME");
}

// The catalogue tree with every cell of a gland outside the required temperatures in red, its
// tooltip saying why.
class GlandCatalogueModel : public CatalogueTreeModel
{
public:
    using CatalogueTreeModel::CatalogueTreeModel;

    // Set before a rebuild. why is called each time a tooltip is asked for, so the tooltip follows
    // the legend's current text.
    void setLimits(double tempUp, double tempDown, std::function<QString()> why)
    {
        m_tempUp = tempUp;
        m_tempDown = tempDown;
        m_why = std::move(why);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the colour and the tooltip depend on the limits; every other role comes straight
        // from the base model.
        if (role == Qt::ForegroundRole || role == Qt::ToolTipRole) {
            const int row = sourceRow(index);
            // Rows without a catalogue record (negative sourceRow), and glands within the limits,
            // keep the base tooltip and the default colour.
            if (row < 0 || !glandOutsideTemperatures(source()->record(row), m_tempUp, m_tempDown))
                return role == Qt::ToolTipRole ? CatalogueTreeModel::data(index, role) : QVariant();
            if (role == Qt::ForegroundRole)
                return QBrush(Qt::red);
            // With no callback set, the tooltip is empty.
            return m_why ? m_why() : QString();
        }
        return CatalogueTreeModel::data(index, role);
    }

private:
    double m_tempUp = 0;
    double m_tempDown = 0;
    std::function<QString()> m_why;
};

} // namespace

TfrmGlandChoose::TfrmGlandChoose(GlandChoice& choice, MemTable* catalogue, const AppState& state,
                                 QWidget* owner)
    : CatalogueChooser(catalogue, QStringLiteral("frmGlandChoose"),
                       QStringLiteral("ActionToolBarGlandChoose"), owner),
      m_choice(choice), m_state(state)
{
    setWindowTitle(tr("Cable glands"));
    // The design-time titles; the language files give them corrected and with their units.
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
    setUpGrid(
        new GlandCatalogueModel(catalogue, QStringLiteral("N_ID"), QStringLiteral("KABEL"), columns, this),
        QStringLiteral("DBGridEhGlands"),
        {QStringLiteral("VC_NAME"), QStringLiteral("VC_NAME_RUS"), QStringLiteral("VC_OWNER_CODE"),
         QStringLiteral("VEXO_CODE"), QStringLiteral("RAZMER")});
    // Long titles take two lines, so that a whole row fits the drop-down's width.
    grid()->header()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // Room for two text lines plus an 8-pixel margin.
    grid()->header()->setMinimumHeight(2 * grid()->header()->fontMetrics().height() + 8);
    // One width per column, 16 in all, matched to columns by index; the loop also hides the
    // columns flagged as hidden, Diameter Armor and Vexo Code.
    const int widths[] = {230, 105, 95, 70, 85, 95, 100, 80, 100, 95, 95, 75, 80, 45, 45, 40};
    for (int c = 0; c < int(std::size(widths)); ++c) {
        grid()->setColumnWidth(c, widths[c]);
        grid()->setColumnHidden(c, columns[c].hidden);
    }

    // What a red row means, under the tree (the buttons' row is the last item of the layout).
    m_legendText = new QLabel(tr("Red: the gland's service temperatures do not cover the required "
                                 "%1 °C to %2 °C. It can still be chosen."),
                              this);
    // This hidden label only holds the translatable template with %1 and %2; m_legend shows the
    // text once it is filled in.
    m_legendText->setObjectName(QStringLiteral("LabelRedRows"));
    m_legendText->hide();
    m_legend = new QLabel(this);
    m_legend->setStyleSheet(QStringLiteral("color: red"));
    m_legend->setWordWrap(true);
    m_layout->insertWidget(m_layout->count() - 1, m_legend);
}

QString TfrmGlandChoose::redRowsLegend() const
{
    // %1 takes the lower limit and %2 the upper: tempDown -40 and tempUp 60 read "-40 °C to 60
    // °C".
    return m_legendText->text().arg(m_tempDown).arg(m_tempUp);
}

bool TfrmGlandChoose::prepare(double nTempUp, double nTempDown)
{
    // If the catalogue cannot be opened, nothing is changed and the caller does not show the
    // chooser.
    if (!m_choice.openGlandCatalogue())
        return false;
    // The catalogue's current row is saved before the rebuild and shown again afterwards by
    // showTree.
    const int keep = m_catalogue->currentRow();
    m_tempUp = nTempUp;
    m_tempDown = nTempDown;
    m_legend->setText(redRowsLegend());
    // The callback captures this and reads the limits stored just above at the time it is called.
    static_cast<GlandCatalogueModel*>(model())->setLimits(nTempUp, nTempDown,
                                                          [this] { return redRowsLegend(); });
    // Column 0 shows the name field for the current interface language.
    model()->setColumnField(0, nameField(m_state.CurrentLanguage));
    model()->rebuild();
    showTree(keep);
    return true;
}

bool TfrmGlandChoose::Execute(QWidget* host, const QRect& hostArea, double nTempUp, double nTempDown,
                              ChosenGland* chosen)
{
    // Any earlier run is closed and the search text cleared, so each opening starts without a
    // filter text.
    AbsoluteClose();
    searchBox()->clear();
    if (!prepare(nTempUp, nTempDown))
        return false;
    grid()->setFocus();
    // When runAt returns false, Execute ends here and nothing is chosen.
    if (!runAt(host, hostArea))
        return false;
    // OK on a group row takes nothing: only a gland goes into a side.
    const int row = takenRow();
    if (row < 0)
        return false;
    // chosen may be null; the call still reports that a gland was taken.
    if (chosen)
        *chosen = glandFromCatalogue(m_catalogue->record(row));
    return true;
}

} // namespace boxcraft
