#include "interior/ui/CatalogueTreeModel.h"

#include "data/MemTable.h"

#include <QHash>

namespace boxcraft {

CatalogueTreeModel::CatalogueTreeModel(MemTable* source, QString keyField, QString parentField,
                                       QVector<GridColumn> columns, QObject* parent)
    : QAbstractItemModel(parent), m_source(source), m_keyField(std::move(keyField)),
      m_parentField(std::move(parentField)), m_columns(std::move(columns))
{
    // Rows read again leave no node pointing at a row that moved: the tree is emptied and built
    // again by its next rebuild().
    auto forget = [this] {
        if (m_nodes.isEmpty() && m_nodeOfSourceRow.isEmpty())
            return;
        beginResetModel();
        m_nodes.clear();
        m_roots.clear();
        m_nodeOfSourceRow.clear();
        endResetModel();
    };
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
}

void CatalogueTreeModel::rebuild(const Offered& offered)
{
    beginResetModel();
    m_nodes.clear();
    m_roots.clear();
    const int n = m_source->count();
    m_nodeOfSourceRow.fill(-1, n);

    // Parent of each row, by key; a row whose parent is missing (or itself) is a top row.
    QHash<QString, int> rowOfKey;
    rowOfKey.reserve(n);
    for (int r = 0; r < n; ++r)
        rowOfKey.insert(m_source->value(r, m_keyField).toString(), r);
    QVector<int> parentRow(n, -1);
    QVector<QVector<int>> children(n);
    QVector<int> tops;
    for (int r = 0; r < n; ++r) {
        const QVariant p = m_source->value(r, m_parentField);
        const int pr = p.isNull() ? -1 : rowOfKey.value(p.toString(), -1);
        if (pr >= 0 && pr != r) {
            parentRow[r] = pr;
            children[pr].append(r);
        } else {
            tops.append(r);
        }
    }

    // Which rows are shown: offered ones and those with a shown row below; decided bottom-up by
    // a depth-first walk that never enters a row twice (a loop of parents ends there).
    QVector<char> state(n, 0); // 0 unseen, 1 entered, 2 decided
    QVector<char> shown(n, 0);
    std::function<bool(int)> decide = [&](int r) -> bool {
        if (state[r] != 0)
            return shown[r];
        state[r] = 1;
        bool any = !offered || offered(r);
        for (int c : std::as_const(children[r]))
            any = decide(c) || any;
        shown[r] = any;
        state[r] = 2;
        return any;
    };
    for (int r : std::as_const(tops))
        decide(r);
    // Rows on a loop of parents were never reached from a top row: they become top rows.
    for (int r = 0; r < n; ++r)
        if (state[r] == 0) {
            tops.append(r);
            parentRow[r] = -1;
            decide(r);
        }

    std::function<void(int, int)> place = [&](int r, int parentNode) {
        if (!shown[r] || m_nodeOfSourceRow[r] >= 0)
            return;
        const int node = int(m_nodes.size());
        QVector<int>& siblings = parentNode < 0 ? m_roots : m_nodes[parentNode].children;
        m_nodes.append({r, parentNode, int(siblings.size()), {}});
        (parentNode < 0 ? m_roots : m_nodes[parentNode].children).append(node);
        m_nodeOfSourceRow[r] = node;
        for (int c : std::as_const(children[r]))
            place(c, node);
    };
    for (int r : std::as_const(tops))
        place(r, -1);
    endResetModel();
}

void CatalogueTreeModel::setColumnField(int column, const QString& field)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].field = field;
}

int CatalogueTreeModel::sourceRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const auto node = int(index.internalId());
    return node >= 0 && node < m_nodes.size() ? m_nodes[node].sourceRow : -1;
}

QModelIndex CatalogueTreeModel::indexOfSourceRow(int sourceRow) const
{
    const int node = m_nodeOfSourceRow.value(sourceRow, -1);
    return node < 0 ? QModelIndex() : createIndex(m_nodes[node].row, 0, quintptr(node));
}

QModelIndex CatalogueTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const int parentNode = parent.isValid() ? int(parent.internalId()) : -1;
    const QVector<int>& list = childrenOf(parentNode);
    if (row < 0 || row >= list.size() || column < 0 || column >= m_columns.size())
        return {};
    return createIndex(row, column, quintptr(list[row]));
}

QModelIndex CatalogueTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const int p = m_nodes[int(child.internalId())].parent;
    return p < 0 ? QModelIndex() : createIndex(m_nodes[p].row, 0, quintptr(p));
}

int CatalogueTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(parent.isValid() ? int(parent.internalId()) : -1).size());
}

int CatalogueTreeModel::columnCount(const QModelIndex&) const
{
    return int(m_columns.size());
}

QVariant CatalogueTreeModel::data(const QModelIndex& index, int role) const
{
    const int row = sourceRow(index);
    if (row < 0)
        return {};
    const GridColumn& c = m_columns[index.column()];
    if (c.kind == GridColumn::Check) {
        // Group rows carry no certificates: no box at all rather than an empty one.
        if (role != Qt::CheckStateRole)
            return {};
        const QVariant v = m_source->value(row, c.field);
        return v.isNull() ? QVariant() : QVariant(v.toInt() != 0 ? Qt::Checked : Qt::Unchecked);
    }
    if (role == Qt::DisplayRole)
        return m_source->value(row, c.field);
    // A long name cut by its column is read whole under the mouse.
    if (role == Qt::ToolTipRole && index.column() == 0)
        return m_source->value(row, c.field);
    return {};
}

QVariant CatalogueTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool CatalogueTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                       int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= m_columns.size())
        return false;
    m_columns[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace boxcraft
