#pragma once

#include "interior/ui/MemTableColumns.h"

#include <QAbstractItemModel>
#include <QVector>

#include <functional>

namespace boxcraft {

class MemTable;

// A catalogue data set shown as a tree by its parent field (group rows above their members), with
// the grid's columns and titles. Which rows are offered is decided when the tree is built: a row
// is shown when it is offered or when one of the rows below it is shown, so a group stays visible
// exactly while it holds something to choose.
class CatalogueTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using Offered = std::function<bool(int sourceRow)>;

    CatalogueTreeModel(MemTable* source, QString keyField, QString parentField, QVector<GridColumn> columns,
                       QObject* parent = nullptr);

    MemTable* source() const { return m_source; }
    // Builds the tree from the data set's rows as they are now.
    void rebuild(const Offered& offered = {});
    void setColumnField(int column, const QString& field);
    const GridColumn& column(int i) const { return m_columns[i]; }

    // The data set's row of an index (-1 for none) and back.
    int sourceRow(const QModelIndex& index) const;
    QModelIndex indexOfSourceRow(int sourceRow) const;
    // Rows shown, at every depth.
    int shownCount() const { return int(m_nodes.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    struct Node
    {
        int sourceRow = -1;
        int parent = -1; // node index, -1 at the top
        int row = 0;     // place among its parent's children
        QVector<int> children;
    };
    const QVector<int>& childrenOf(int node) const { return node < 0 ? m_roots : m_nodes[node].children; }

    MemTable* m_source;
    QString m_keyField;
    QString m_parentField;
    QVector<GridColumn> m_columns;
    QVector<Node> m_nodes;
    QVector<int> m_roots;
    QVector<int> m_nodeOfSourceRow;
};

} // namespace boxcraft
