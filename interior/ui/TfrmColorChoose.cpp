#include "interior/ui/TfrmColorChoose.h"

#include "common/Translation.h"
#include "data/MemTable.h"
#include "interior/ui/MemTableColumns.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace boxcraft {

TfrmColorChoose::TfrmColorChoose(MemTable* colours, QWidget* owner) : DropDownForm(owner), m_colours(colours)
{
    setObjectName(QStringLiteral("frmColorChoose"));
    setWindowTitle(tr("Colours"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ActionToolBarColorChoose"));
    m_save = new QAction(tr("Save"), this);
    m_save->setObjectName(QStringLiteral("ActionSave"));
    m_save->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_cancel = new QAction(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ActionCancel"));
    m_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    bar->addAction(m_save);
    bar->addAction(m_cancel);
    bar->hide();
    addAction(m_save);
    addAction(m_cancel);
    for (QAction* a : {m_save, m_cancel})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_save, &QAction::triggered, this, [this] { closeWith(Result::Ok); });
    connect(m_cancel, &QAction::triggered, this, [this] { closeWith(Result::Cancel); });
    layout->addWidget(bar);

    m_model = new MemTableColumns(
        colours, {{QStringLiteral("VC_NAME_ACTUAL"), tr("RAL color"), GridColumn::RgbCell}}, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhColors"));
    showColumns(m_grid, m_model);
    followCurrentRow(m_grid, m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { closeWith(Result::Ok); });
}

void TfrmColorChoose::translate(const QString& dictionaryPath)
{
    TranslateForm(this, dictionaryPath, objectName() + u'.');
}

bool TfrmColorChoose::prepare()
{
    if (!m_colours->isOpen() && !m_colours->open())
        return false;
    if (m_colours->count() > 0 && m_colours->currentRow() < 0)
        m_colours->setCurrentRow(0);
    return true;
}

bool TfrmColorChoose::Execute(QWidget* host, const QRect& hostArea, ChosenColour* chosen)
{
    AbsoluteClose();
    if (!prepare())
        return false;
    m_grid->setFocus();
    if (!runAt(host, hostArea))
        return false;
    const int row = m_colours->currentRow();
    if (row < 0)
        return false;
    if (chosen)
        *chosen = colourFromCatalogue(m_colours->record(row));
    return true;
}

} // namespace boxcraft
