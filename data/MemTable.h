#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <functional>

namespace boxcraft {

// Statements that write one row of a table read by a MemTable. Parameters are named after the
// reading statement's fields (":N_ID"); ":OLD_<field>" carries a field's value before the edit.
struct WriteStatements
{
    QString insert;
    QString modify;
    QString remove;

    // INSERT/UPDATE/DELETE of `table` over `columns`, the row found by `keyField`.
    static WriteStatements forTable(const QString& table, const QStringList& columns, const QString& keyField);
};

// An in-memory copy of a statement's rows, shown to grids as a Qt model. Opening reads every row;
// "refresh" is close and open again. Filters, sort order, master-detail links and lookup fields act
// on the copy; each append, update or delete goes to the database at once through the write
// statements, and the copy changes only when the database accepted the write.
class MemTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    // One row of the copy as a filter sees it.
    class RowRef
    {
    public:
        RowRef(const MemTable& table, int index) : m_table(table), m_index(index) {}
        QVariant value(const QString& field) const { return m_table.fieldValue(m_index, field); }

    private:
        const MemTable& m_table;
        int m_index;
    };
    using RowPredicate = std::function<bool(const RowRef&)>;

    MemTable(QString name, QObject* parent = nullptr);

    const QString& name() const { return m_name; }

    // Source
    void setDatabase(const QSqlDatabase& db) { m_db = db; }
    void setSelectSql(const QString& sql) { m_selectSql = sql; }
    const QString& selectSql() const { return m_selectSql; }
    void setParameter(const QString& name, const QVariant& value) { m_params.insert(name, value); }
    QVariant parameter(const QString& name) const { return m_params.value(name); }
    void setWriteStatements(const WriteStatements& statements)
    {
        m_write = statements;
        m_generatedTable.clear();
    }
    // Write statements generated from the selected columns, as for a single-table reader.
    void setGeneratedWrites(const QString& table, const QString& keyField);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Shaping of the copy
    void setFilter(RowPredicate filter);
    void setSortFields(const QStringList& fields);
    void setMaster(MemTable* master, const QString& masterField, const QString& detailField);
    void addLookupField(const QString& name, const QString& keyField, MemTable* lookup,
                        const QString& lookupKeyField, const QString& resultField);
    void setTreeFields(const QString& keyField, const QString& parentField);
    const QString& treeKeyField() const { return m_treeKey; }
    const QString& treeParentField() const { return m_treeParent; }

    // Life cycle. open() and refresh() return false with lastError() set and failed() emitted
    // when the statement fails; the table is then closed and empty.
    bool open();
    void close();
    bool refresh();
    // Marks the copy out of date: it is read again before the next access from code, and for the
    // views once control returns to the event loop. Many changes in one action cost one re-read.
    void invalidate();
    bool isOpen() const { return m_open; }
    const QString& lastError() const { return m_lastError; }

    // Rows as shown (after filter, master link and sort order)
    int count() const
    {
        ensureFresh();
        return int(m_visible.size());
    }
    bool isEmpty() const { return count() == 0; }
    QSqlRecord record(int row) const;
    QVariant value(int row, const QString& field) const;
    // The value as the copy holds it now, without reading an out-of-date copy again: for models
    // that show this table and must not reset it while a view asks them.
    QVariant shownValue(int row, const QString& field) const;
    int findRow(const QString& field, const QVariant& value, int from = 0) const;
    QVariant minimum(const QString& field) const;
    QVariant maximum(const QString& field) const;

    QSqlRecord emptyRecord() const { return m_fields; }
    QStringList fieldNames() const;
    int fieldIndex(const QString& field) const { return m_fieldIndex.value(field.toUpper(), -1); }

    // Cursor: the current row of the shown rows (-1 when empty)
    int currentRow() const
    {
        ensureFresh();
        return m_current;
    }
    void setCurrentRow(int row);

    // Event hooks, as a grid's data set runs them: a new record is filled in before the user sees
    // it; a record about to be written may still be changed.
    using RecordHook = std::function<void(QSqlRecord&)>;
    void setNewRecordHook(RecordHook hook) { m_onNewRecord = std::move(hook); }
    void setBeforePostHook(RecordHook hook) { m_beforePost = std::move(hook); }
    // An empty record of this table's fields with the new-record defaults applied.
    QSqlRecord newRecord();

    // Writes through the database. On failure the copy is unchanged, lastError() says why and
    // failed() is emitted.
    bool appendRecord(const QSqlRecord& record);
    bool updateRecord(int row, const QSqlRecord& record);
    bool removeRecord(int row);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);
    // Emitted after a write reached the database and the copy.
    void rowPosted(const QSqlRecord& record);
    void rowDeleted(const QSqlRecord& record);
    void beforeInsert();
    // A read or write the database refused; the message starts with the data set's name.
    void failed(const QString& message);

private:
    struct Lookup
    {
        QString name;
        QString keyField;
        QPointer<MemTable> table;
        QString lookupKeyField;
        QString resultField;
    };

    void ensureFresh() const
    {
        if (m_stale)
            const_cast<MemTable*>(this)->refresh();
    }
    using Values = QVector<QVariant>;

    bool fail(const QString& message);
    // The index in m_rows of a shown row; -1 with lastError() set when there is no such row.
    int storedIndex(int row);
    bool execWrite(const QString& sql, const QSqlRecord& values, const QSqlRecord& old);
    QVariant lookupValue(const Lookup& lookup, const Values& row) const;
    QVariant fieldValue(int rowIndex, const QString& field) const;
    QSqlRecord toRecord(const Values& row, bool withLookups) const;
    Values fromRecord(const QSqlRecord& record, const Values& base) const;
    void rebuildView();
    bool passesMaster(int rowIndex) const;

    QString m_name;
    QSqlDatabase m_db;
    QString m_selectSql;
    QHash<QString, QVariant> m_params;
    WriteStatements m_write;
    QString m_generatedTable; // set: m_write is built from the reader's columns on open
    QString m_generatedKey;
    bool m_readOnly = false;
    RecordHook m_onNewRecord;
    RecordHook m_beforePost;

    RowPredicate m_filter;
    QStringList m_sortFields;
    QPointer<MemTable> m_master;
    QString m_masterField;
    QString m_detailField;
    QVector<Lookup> m_lookups;
    QString m_treeKey;
    QString m_treeParent;

    bool m_open = false;
    bool m_stale = false;
    QString m_lastError;
    QSqlRecord m_fields;               // names and types, no values
    QHash<QString, int> m_fieldIndex;  // upper-case field name -> column
    QVector<Values> m_rows;
    QVector<int> m_visible;
    int m_current = -1;
};

} // namespace boxcraft
