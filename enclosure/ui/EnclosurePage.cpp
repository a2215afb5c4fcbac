/*
 * Builds the Enclosure page: a material row with a host for the continuity plate box, a splitter
 * with the enclosure table above a preview host, a scrollable options host, and the type code bar.
 * The table shows the controller's enclosure list through MemTableColumns, and its current row is
 * kept in step with the list's current row in both directions. Controller signals disable the
 * panel while the list is rebuilt, then recolour it, show the material again and reselect the row.
 * The type code flows from the controller into the read-only field, whose text enables Copy.
 * Previews, options and the heat column's thermal port are supplied later through setters.
 */
#include "enclosure/ui/EnclosurePage.h"

#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "enclosure/EnclosureController.h"
#include "interior/ui/MemTableColumns.h"
#include "ports/ThermalPort.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace boxcraft {

namespace {
// These positions follow the order of the column list below: four columns before the offshore ones
// (0 to 3), offshore at 4 to 7, heat at 8. Reordering that list means changing these.
constexpr int kFirstOffshoreColumn = 4;
constexpr int kOffshoreColumns = 4;
constexpr int kHeatColumn = kFirstOffshoreColumn + kOffshoreColumns;
} // namespace

EnclosurePage::EnclosurePage(EnclosureController& controller, AppState& state, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* materialRow = new QHBoxLayout;
    auto* materialLabel = new QLabel(tr("Enclosure material"), this);
    materialLabel->setObjectName(QStringLiteral("LabelMaterial"));
    cbMaterial = new QComboBox(this);
    cbMaterial->setObjectName(QStringLiteral("cbMaterial"));
    cbMaterial->addItems(state.general.material.items);
    cbMaterial->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    materialRow->addWidget(materialLabel);
    materialRow->addWidget(cbMaterial);
    m_continuityHost = new QVBoxLayout;
    materialRow->addLayout(m_continuityHost);
    materialRow->addStretch(1);
    layout->addLayout(materialRow);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplitterEnclosure"));
    splitter->setChildrenCollapsible(false);

    PanelEnclosures = new QWidget(splitter);
    PanelEnclosures->setObjectName(QStringLiteral("PanelEnclosures"));
    auto* left = new QVBoxLayout(PanelEnclosures);
    left->setContentsMargins(0, 0, 0, 0);
    DBGridEhEnclosures = new QTableView(PanelEnclosures);
    DBGridEhEnclosures->setObjectName(QStringLiteral("DBGridEhEnclosures"));
    MemTable* list = controller.enclosureList();
    m_columns = new MemTableColumns(
        list,
        {{QStringLiteral("VC_NAME"), tr("Enclosure")},
         {QStringLiteral("VC_SIZES"), tr("Size (without cover)")},
         {QStringLiteral("VC_SIZESFULL"), tr("Size (with cover)")},
         {QStringLiteral("MAX_CURRENT"), tr("Max current, A")},
         {QStringLiteral("IS_OFFSHORE_1"), tr("Offshore plate | 1 side"), GridColumn::Check},
         {QStringLiteral("IS_OFFSHORE_2"), tr("Offshore plate | 2 sides"), GridColumn::Check},
         {QStringLiteral("IS_OFFSHORE_3"), tr("Offshore plate | 3 sides"), GridColumn::Check},
         {QStringLiteral("IS_OFFSHORE_4"), tr("Offshore plate | 4 sides"), GridColumn::Check},
         // How much of what each enclosure may dissipate in the type code's class the losses take.
         {QStringLiteral("VC_NAME_INT"), tr("Heat, % of the class"), GridColumn::Text, false, false,
          [this, list](int row) -> QVariant {
              // The heat column stays empty until setThermal gives a port, and also for any
              // enclosure the port has no figure for.
              if (!m_thermal)
                  return {};
              const std::optional<double> u = m_thermal->listedEnclosureUtilisation(
                  list->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed());
              if (!u)
                  return {};
              // The utilisation is a fraction: 0.734 shows as "73 %". A non-finite value shows as
              // "∞".
              return std::isfinite(*u) ? QString::number(std::lround(*u * 100)) + QStringLiteral(" %")
                                       : QStringLiteral("∞");
          }}},
        this);
    // Rows in the window text colour; an enclosure the glands do not fit in red, the preselected
    // one in green.
    m_columns->setRowColour([this, list](int row) {
        // Red is checked first, so a bad enclosure that is also the first fit shows red.
        const QString name = list->value(row, QStringLiteral("VC_NAME")).toString();
        if (m_controller.KorobkaIsBad(name))
            return QColor(Qt::red);
        // The empty-name check keeps rows with no name from turning green when firstFitName is
        // also empty.
        if (!name.isEmpty() && name == m_controller.firstFitName())
            return QColor(0, 128, 0);
        return QColor();
    });
    DBGridEhEnclosures->setModel(m_columns);
    DBGridEhEnclosures->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEhEnclosures->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEhEnclosures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEhEnclosures->verticalHeader()->hide();
    DBGridEhEnclosures->horizontalHeader()->setStretchLastSection(false);
    DBGridEhEnclosures->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Table and previews share the height 3 to 2.
    left->addWidget(DBGridEhEnclosures, 3);
    m_previewsHost = new QVBoxLayout;
    left->addLayout(m_previewsHost, 2);

    // The list's current row is the chosen enclosure, in both directions.
    connect(DBGridEhEnclosures->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [list](const QModelIndex& current) {
                // The row comparison stops the two connections from bouncing a change back and
                // forth.
                if (current.isValid() && current.row() != list->currentRow())
                    list->setCurrentRow(current.row());
            });
    connect(list, &MemTable::currentRowChanged, this, [this](int row) {
        // A negative row, meaning no current row, leaves the view's selection as it is.
        if (row >= 0 && DBGridEhEnclosures->currentIndex().row() != row)
            DBGridEhEnclosures->setCurrentIndex(m_columns->index(row, 0));
    });
    // clicked also fires on the row that is already current, where currentRowChanged does not.
    connect(DBGridEhEnclosures, &QTableView::clicked, this, [this] { m_controller.enclosureCellClicked(); });

    auto* optionsScroll = new QScrollArea(splitter);
    optionsScroll->setObjectName(QStringLiteral("ScrollOptions"));
    optionsScroll->setWidgetResizable(true);
    optionsScroll->setFrameShape(QFrame::NoFrame);
    auto* optionsWidget = new QWidget;
    m_optionsHost = new QVBoxLayout(optionsWidget);
    m_optionsHost->setContentsMargins(4, 0, 0, 0);
    // The stretch stays last; setOptionsPanel inserts before it so the options stay at the top.
    m_optionsHost->addStretch(1);
    optionsScroll->setWidget(optionsWidget);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelTypeCode"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 2, 5, 2);
    auto* codeLabel = new QLabel(tr("Type code"), bar);
    codeLabel->setObjectName(QStringLiteral("LabelTypeCode"));
    edCode = new QLineEdit(bar);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setReadOnly(true);
    btCopyCodeToBuffer = new QPushButton(tr("Copy"), bar);
    btCopyCodeToBuffer->setObjectName(QStringLiteral("btCopyCodeToBuffer"));
    // Disabled until the field has text; the textChanged connection below keeps it in step.
    btCopyCodeToBuffer->setEnabled(false);
    barLayout->addWidget(codeLabel);
    barLayout->addWidget(edCode, 1);
    barLayout->addWidget(btCopyCodeToBuffer);
    layout->addWidget(bar);
    // What each control does, for the user who hovers over it.
    cbMaterial->setToolTip(
        tr("The material of the enclosure; the list shows only the enclosures of this material"));
    DBGridEhEnclosures->setToolTip(tr("The enclosures that hold everything chosen; a click chooses one. A "
                                      "red row: the chosen glands do not fit on its sides"));
    edCode->setToolTip(
        tr("The type code of the configured box, built from the enclosure and everything chosen"));
    btCopyCodeToBuffer->setToolTip(tr("Copies the type code to the clipboard"));

    connect(btCopyCodeToBuffer, &QPushButton::clicked, this, &EnclosurePage::btCopyCodeToBufferClick);
    connect(edCode, &QLineEdit::textChanged, btCopyCodeToBuffer,
            [this](const QString& text) { btCopyCodeToBuffer->setEnabled(!text.isEmpty()); });
    connect(&controller, &EnclosureController::typeCodeChanged, edCode, &QLineEdit::setText);
    // This is set after the textChanged connection, so a non-empty initial code enables Copy.
    edCode->setText(controller.typeCode());

    // activated fires only on user choices, not when showMaterial sets the index.
    connect(cbMaterial, &QComboBox::activated, this, [this](int i) { m_controller.cbMaterialChange(i); });
    // The list is rebuilt: hidden while it fills, coloured again after the gland check.
    connect(&controller, &EnclosureController::listAboutToChange, this,
            [this] { PanelEnclosures->setEnabled(false); });
    // After a rebuild the view may have lost its row, so the list's current row is selected again
    // once the rows are recoloured.
    connect(&controller, &EnclosureController::listChanged, this, [this] {
        PanelEnclosures->setEnabled(true);
        m_columns->repaintRows();
        showMaterial();
        const int row = m_controller.enclosureList()->currentRow();
        if (row >= 0)
            DBGridEhEnclosures->setCurrentIndex(m_columns->index(row, 0));
    });
    // Sets the initial material and the visibility of the offshore columns.
    showMaterial();
}

void EnclosurePage::showHeatColumn()
{
    // Only the heat column is repainted, since only its figures changed.
    m_columns->repaintColumn(kHeatColumn);
}

void EnclosurePage::setSidePreviews(QWidget* previews)
{
    m_previewsHost->addWidget(previews);
}

void EnclosurePage::setOptionsPanel(QWidget* options)
{
    // count() - 1 is the position of the trailing stretch, so each panel goes above it.
    m_optionsHost->insertWidget(m_optionsHost->count() - 1, options);
}

void EnclosurePage::btCopyCodeToBufferClick()
{
    // Selecting the text gives visible feedback; the clipboard gets the field's whole text.
    edCode->selectAll();
    QGuiApplication::clipboard()->setText(edCode->text());
}

void EnclosurePage::showMaterial()
{
    // Blocks the combo's signals while its index follows the state.
    const QSignalBlocker block(cbMaterial);
    cbMaterial->setCurrentIndex(m_state.general.material.index);
    showOffshoreColumns();
}

void EnclosurePage::showOffshoreColumns()
{
    // Offshore (continuity) plates exist only for polyester enclosures.
    const bool polyester = m_state.general.material.index == 3;
    // Hides columns 4 to 7 when the material index is not 3.
    for (int i = 0; i < kOffshoreColumns; ++i)
        DBGridEhEnclosures->setColumnHidden(kFirstOffshoreColumn + i, !polyester);
}

} // namespace boxcraft
