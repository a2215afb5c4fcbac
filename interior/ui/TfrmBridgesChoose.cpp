#include "interior/ui/TfrmBridgesChoose.h"

#include "common/Translation.h"
#include "data/MemTable.h"
#include "interior/ui/MemTableColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace boxcraft {

TfrmBridgesChoose::TfrmBridgesChoose(TerminalChoice& choice, MemTable* bridges, QWidget* owner)
    : DropDownForm(owner), m_choice(choice), m_bridges(bridges)
{
    setObjectName(QStringLiteral("frmBridgesChoose"));
    setWindowTitle(tr("Plug-in bridges"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    m_model = new MemTableColumns(bridges,
                                  {{QStringLiteral("VC_NAME_ENG"), tr("Name")},
                                   {QStringLiteral("N_NUMBER_OF_POSITIONS"), tr("Pos")},
                                   {QStringLiteral("N_PITCH"), tr("Pitch")},
                                   {QStringLiteral("VC_MANUFACTURER_CODE"), tr("Code")}},
                                  this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhBridges"));
    showColumns(m_grid, m_model);
    followCurrentRow(m_grid, m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 200);
    m_grid->setColumnWidth(1, 60);
    m_grid->setColumnWidth(2, 70);
    layout->addWidget(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { closeWith(Result::Ok); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_apply = new QPushButton(tr("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    m_apply->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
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
    if (m_bridges->count() > 0 && m_bridges->currentRow() < 0)
        m_bridges->setCurrentRow(0);
    return true;
}

bool TfrmBridgesChoose::Execute(QWidget* host, const QRect& hostArea, int terminalItemId,
                                ChosenBridge* chosen)
{
    AbsoluteClose();
    if (!prepare(terminalItemId))
        return false;
    m_grid->setFocus();
    if (!runAt(host, hostArea))
        return false;
    const int row = m_bridges->currentRow();
    if (row < 0)
        return false;
    if (chosen)
        *chosen = bridgeFromCatalogue(m_bridges->record(row));
    return chosen == nullptr || chosen->id != 0;
}

} // namespace boxcraft
