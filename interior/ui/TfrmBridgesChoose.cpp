/*
 * Offers, as a drop-down, the plug-in bridges bonded to one catalogue terminal and returns the one
 * taken. The constructor builds a searchable, sortable view over the bridge table. Execute clears
 * the search and lets prepare load the terminal's bridges through TerminalChoice and pick the
 * Russian or English name column. It then shows the form and, after an OK, reads the table's
 * current row into a ChosenBridge.
 */
#include "interior/ui/TfrmBridgesChoose.h"

#include "common/Translation.h"
#include "data/MemTable.h"
#include "interior/ui/MemTableColumns.h"
#include "interior/ui/NaturalSortProxy.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace boxcraft {

TfrmBridgesChoose::TfrmBridgesChoose(TerminalChoice& choice, MemTable* bridges, const int& language,
                                     QWidget* owner)
    : DropDownForm(owner), m_choice(choice), m_bridges(bridges), m_language(language)
{
    // With the dot appended in translate, this name is the prefix TranslateForm receives, so
    // renaming the form changes that prefix.
    setObjectName(QStringLiteral("frmBridgesChoose"));
    setWindowTitle(tr("Plug-in bridges"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    // Column 0 starts on the English name; prepare switches its field to the Russian one at each
    // opening when the language is 1.
    m_model = new MemTableColumns(bridges,
                                  {{QStringLiteral("VC_NAME_ENG"), tr("Name")},
                                   {QStringLiteral("N_NUMBER_OF_POSITIONS"), tr("Positions")},
                                   {QStringLiteral("N_PITCH"), tr("Pitch, mm")},
                                   {QStringLiteral("VC_MANUFACTURER_CODE"), tr("Code")}},
                                  this);
    m_proxy = new NaturalSortProxy(this);
    // A row matches when the typed text occurs in either name or either code; the newline between
    // fields keeps a match from joining the end of one field to the start of the next.
    m_proxy->setSearchText([this](const QModelIndex& index) {
        QString text;
        for (const char* field : {"VC_NAME_ENG", "VC_NAME_RUS", "VC_MANUFACTURER_CODE", "VC_VEXO_CODE"})
            text += m_bridges->value(index.row(), QLatin1String(field)).toString() + u'\n';
        return text;
    });
    m_search = makeSearchBox(m_proxy, this);
    layout->addWidget(m_search);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhBridges"));
    showColumns(m_grid, m_model, m_proxy);
    // No sort column yet, so turning sorting on next leaves the rows in table order until a title
    // is clicked.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);
    followCurrentRow(m_grid, m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 240);
    m_grid->setColumnWidth(1, 75);
    m_grid->setColumnWidth(2, 75);
    layout->addWidget(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { closeWith(Result::Ok); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_apply = new QPushButton(tr("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    m_apply->setToolTip(tr("Takes the bridge under the cursor"));
    m_apply->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setToolTip(tr("Closes the list and changes nothing"));
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_apply, &QPushButton::clicked, this, [this] { closeWith(Result::Ok); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith(Result::Cancel); });
}

void TfrmBridgesChoose::translate(const QString& dictionaryPath)
{
    TranslateForm(this, dictionaryPath, objectName() + u'.');
}

bool TfrmBridgesChoose::prepare(int terminalItemId)
{
    if (!m_choice.openBridgesFor(terminalItemId))
        return false;
    // Interface language 1 is Russian: the catalogue's Russian names.
    m_model->setColumnField(0,
                            m_language == 1 ? QStringLiteral("VC_NAME_RUS") : QStringLiteral("VC_NAME_ENG"));
    // A non-empty list always gets a current row, so Apply takes the first bridge if the cursor
    // never moved; an empty list stays at -1 and Execute returns false.
    if (m_bridges->count() > 0 && m_bridges->currentRow() < 0)
        m_bridges->setCurrentRow(0);
    return true;
}

bool TfrmBridgesChoose::Execute(QWidget* host, const QRect& hostArea, int terminalItemId,
                                ChosenBridge* chosen)
{
    AbsoluteClose();
    m_search->clear();
    if (!prepare(terminalItemId))
        return false;
    m_grid->setFocus();
    if (!runAt(host, hostArea))
        return false;
    // The choice is the table's current row after closing, not the grid's selection.
    const int row = m_bridges->currentRow();
    if (row < 0)
        return false;
    if (chosen)
        *chosen = bridgeFromCatalogue(m_bridges->record(row));
    // True when the caller asks for no bridge back, otherwise only when the taken bridge has a
    // non-zero id; a row that yields id 0 gives false.
    return chosen == nullptr || chosen->id != 0;
}

} // namespace boxcraft
