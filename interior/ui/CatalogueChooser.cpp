/*
 * Provides the common body of catalogue choosers built on DropDownForm: a hidden key-action bar, a
 * search box, a tree grid over a CatalogueTreeModel behind a NaturalSortProxy, and OK and Cancel
 * buttons. The constructor lays out the bar. A subclass must call setUpGrid before any method that
 * uses the grid, model or proxy, and showTree after it rebuilds the tree. The grid's cursor is
 * mirrored into the catalogue's current row. A double click closes with Ok only when the
 * subclass's takes accepts the row, and takenRow offers subclasses the same test for the row under
 * the cursor.
 */
#include "interior/ui/CatalogueChooser.h"

#include "common/Translation.h"
#include "data/MemTable.h"
#include "interior/ui/CatalogueTreeModel.h"
#include "interior/ui/NaturalSortProxy.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace boxcraft {

CatalogueChooser::CatalogueChooser(MemTable* catalogue, const QString& name, const QString& barName,
                                   QWidget* owner)
    : DropDownForm(owner), m_catalogue(catalogue)
{
    setObjectName(name);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    // Created first so the Return, Enter and Escape shortcuts work anywhere in the form; the bar
    // itself stays hidden.
    const KeyActions keys = addKeyActions(barName);
    m_save = keys.save;
    m_cancel = keys.cancel;
    m_layout->addWidget(keys.bar);
}

void CatalogueChooser::setUpGrid(CatalogueTreeModel* model, const QString& gridName,
                                 const QStringList& searched)
{
    m_model = model;
    m_searched = searched;
    m_proxy = new NaturalSortProxy(this);
    m_proxy->setSourceModel(model);
    // The searched text of a row is each searched field of its catalogue row followed by a
    // newline, so a row with three searched fields gives three lines.
    m_proxy->setSearchText([this](const QModelIndex& index) {
        const int row = m_model->sourceRow(index);
        QString text;
        for (const QString& field : std::as_const(m_searched))
            text += m_catalogue->value(row, field).toString() + u'\n';
        return text;
    });
    m_search = makeSearchBox(m_proxy, this);
    m_layout->addWidget(m_search);

    m_grid = new QTreeView(this);
    m_grid->setObjectName(gridName);
    m_grid->setModel(m_proxy);
    m_grid->setUniformRowHeights(true);
    m_grid->setAlternatingRowColors(true);
    // A double click chooses the row, so it must not also fold or unfold a group.
    m_grid->setExpandsOnDoubleClick(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->header()->setStretchLastSection(false);
    // No sort indicator at first: rows keep the model's order until a column title is clicked.
    m_grid->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);
    m_layout->addWidget(m_grid, 1);
    connect(m_grid, &QTreeView::doubleClicked, this, &CatalogueChooser::rowDoubleClicked);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = m_model->sourceRow(m_proxy->mapToSource(current));
                // An index with no catalogue row (-1) leaves the catalogue's current row as it
                // was.
                if (row >= 0)
                    m_catalogue->setCurrentRow(row);
            });
    // What is typed keeps the tree unfolded and a row under the cursor; Down goes to the rows.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_grid->expandAll();
        if (!m_grid->currentIndex().isValid() && m_proxy->rowCount() > 0)
            m_grid->setCurrentIndex(m_proxy->index(0, 0));
    });
    // Lets eventFilter send Down from the search box to the grid.
    m_search->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setToolTip(tr("Takes the row under the cursor"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setToolTip(tr("Closes the list and changes nothing"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    m_layout->addLayout(buttons);
    // The buttons only trigger the actions, so a click and the shortcut keys close the form the
    // same way.
    connect(ok, &QPushButton::clicked, m_save, &QAction::trigger);
    connect(cancel, &QPushButton::clicked, m_cancel, &QAction::trigger);
}

bool CatalogueChooser::eventFilter(QObject* watched, QEvent* event)
{
    // Down is consumed after moving focus, so the line edit never sees it; other events go to
    // DropDownForm's filter.
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        m_grid->setFocus();
        return true;
    }
    return DropDownForm::eventFilter(watched, event);
}

void CatalogueChooser::translate(const QString& dictionaryPath)
{
    // Texts are looked up under the form's object name followed by a dot.
    TranslateForm(this, dictionaryPath, objectName() + u'.');
    // Every title whole in either language: a column is at least as wide as its one-line title
    // asks (titles that wrap have their lines).
    QHeaderView* header = m_grid->header();
    // Titles that wrap keep the widths they have.
    if (header->defaultAlignment() & Qt::TextWordWrap)
        return;
    // Widths only grow: a column already wider than its title keeps its width, and hidden columns
    // are skipped.
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), header->sectionSizeHint(c)));
}

void CatalogueChooser::showTree(int keepRow)
{
    // Unfolding comes first so the kept row can be scrolled to; when keepRow is not shown, the
    // first top row takes the cursor.
    m_grid->expandAll();
    setCurrentSourceRow(keepRow);
    if (!m_grid->currentIndex().isValid() && m_proxy->rowCount() > 0)
        m_grid->setCurrentIndex(m_proxy->index(0, 0));
}

QModelIndex CatalogueChooser::shownIndexOfSourceRow(int row) const
{
    // Catalogue row to tree index, then to the proxy's sorted index; a row without a node gives an
    // invalid index.
    return m_proxy->mapFromSource(m_model->indexOfSourceRow(row));
}

int CatalogueChooser::currentSourceRow() const
{
    // No current index maps to -1.
    return m_model->sourceRow(m_proxy->mapToSource(m_grid->currentIndex()));
}

void CatalogueChooser::setCurrentSourceRow(int row)
{
    const QModelIndex index = shownIndexOfSourceRow(row);
    if (!index.isValid())
        return;
    m_grid->setCurrentIndex(index);
    // Centering keeps the row in view after the whole tree unfolded.
    m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

int CatalogueChooser::takenRow() const
{
    const int row = currentSourceRow();
    // -1 both for no row under the cursor and for a row that takes refuses.
    return row >= 0 && takes(m_catalogue->record(row)) ? row : -1;
}

void CatalogueChooser::rowDoubleClicked(const QModelIndex& shownIndex)
{
    const int row = m_model->sourceRow(m_proxy->mapToSource(shownIndex));
    if (row >= 0)
        m_grid->setCurrentIndex(shownIndex.siblingAtColumn(0));
    // A double click with no catalogue row, or on a row takes refuses, closes as Cancel.
    closeWith(row >= 0 && takes(m_catalogue->record(row)) ? Result::Ok : Result::Cancel);
}

} // namespace boxcraft
