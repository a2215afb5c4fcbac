/*
 * Offers the RAL colours as a drop-down and returns the one taken. The constructor builds a key
 * tool bar, a search box and a one-column grid painted by each row's RGB value. Execute clears the
 * search and lets prepare open the colour table if needed and pick the name column for the
 * language. It then shows the form and, after an OK, reads the table's current row into a
 * ChosenColour.
 */
#include "interior/ui/TfrmColorChoose.h"

#include "common/Translation.h"
#include "data/MemTable.h"
#include "interior/ui/MemTableColumns.h"
#include "interior/ui/NaturalSortProxy.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace boxcraft {

TfrmColorChoose::TfrmColorChoose(MemTable* colours, const int& language, QWidget* owner)
    : DropDownForm(owner), m_colours(colours), m_language(language)
{
    setObjectName(QStringLiteral("frmColorChoose"));
    setWindowTitle(tr("Colours"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    // The bar's save and cancel actions are kept so callers reach them through saveAction and
    // cancelAction.
    const KeyActions keys = addKeyActions(QStringLiteral("ActionToolBarColorChoose"));
    m_save = keys.save;
    m_cancel = keys.cancel;
    layout->addWidget(keys.bar);

    m_model = new MemTableColumns(
        colours, {{QStringLiteral("VC_NAME_ACTUAL"), tr("RAL color"), GridColumn::RgbCell}}, this);
    auto* proxy = new NaturalSortProxy(this);
    // The search covers the English and the Russian name, whichever language is shown.
    proxy->setSearchText([this](const QModelIndex& index) {
        QString text;
        for (const char* field : {"VC_NAME_ACTUAL", "VC_NAME_ACTUAL_RUS"})
            text += m_colours->value(index.row(), QLatin1String(field)).toString() + u'\n';
        return text;
    });
    m_search = makeSearchBox(proxy, this);
    layout->addWidget(m_search);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridEhColors"));
    showColumns(m_grid, m_model, proxy);
    // Sorting is left off, so rows keep the table's order.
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
    // An open table is used as it is; a failed open makes Execute return false before anything is
    // shown.
    if (!m_colours->isOpen() && !m_colours->open())
        return false;
    // Interface language 1 is Russian: "RAL 7035" and the colour's Russian name.
    m_model->setColumnField(0, m_language == 1 ? QStringLiteral("VC_NAME_ACTUAL_RUS")
                                               : QStringLiteral("VC_NAME_ACTUAL"));
    if (m_colours->count() > 0 && m_colours->currentRow() < 0)
        m_colours->setCurrentRow(0);
    return true;
}

bool TfrmColorChoose::Execute(QWidget* host, const QRect& hostArea, ChosenColour* chosen)
{
    AbsoluteClose();
    m_search->clear();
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
    // Any taken row counts here; unlike the bridge list, the colour's id is not checked.
    return true;
}

} // namespace boxcraft
