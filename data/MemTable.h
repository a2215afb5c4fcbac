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

class DataSession;

// Statements that write one row of a table read by a MemTable. Parameters are named after the
// reading statement's fields (":N_ID"); ":OLD_<field>" carries a field's value before the edit.
struct WriteStatements
{
    QString insert;
    QString modify;
    QString remove;

    // INSERT/UPDATE/DELETE of `table` over `columns`, the row found by `keyField`.
    static WriteStatements forTable(const QString& table, const QStringList& columns,
                                    const QString& keyField);
};

class MemTable;

// One row of a copy as a filter sees it.
class RowRef
{
public:
    RowRef(const MemTable& table, const QVector<QVariant>& row) : m_table(table), m_row(row) {}
    QVariant value(const QString& field) const;

private:
    const MemTable& m_table;
    const QVector<QVariant>& m_row;
};

// How a data set reads, shows and writes its rows. Fixed when the data set is made: nobody
// re-filters or re-sorts a data set that others show.
struct MemTableShape
{
    struct Lookup
    {
        QString name;     // the field the lookup adds
        QString keyField; // this table's field holding the key
        MemTable* table = nullptr;
        QString lookupKeyField; // the key in the lookup table
        QString resultField;    // the value taken from there
    };

    QString name;
    QString select;
    QVariantMap parameters;
    // Identity of a row: the current row and the grids' selection follow it across re-reads.
    // Empty: N_ID when the reader has it.
    QString keyField;
    bool writable = false;
    WriteStatements writes;
    // Writes generated from the reader's columns for this table, rows found by keyField.
    QString generatedWritesTable;
    std::function<bool(const RowRef&)> filter;
    QStringList sort;
    MemTable* master = nullptr;
    QString masterField;
    QString detailField;
    // The statement's parameter that takes the master's current masterField: the copy then reads
    // only the current master row's details, and reads them again when the master moves (a rail
    // of thirty terminals instead of every rail's). Empty: every row is read, and the master's
    // move only shows others.
    QString masterParameter;
    QVector<Lookup> lookups;
    QString treeKey;
    QString treeParent;
    // Out of date, the copy is read again only when asked (sync) instead of when control returns
    // to the event loop: for a costly statement whose window may be hidden.
    bool readWhenAsked = false;
};

// An in-memory copy of a statement's rows, shown to grids as a Qt model. Opening reads every row;
// "refresh" is close and open again. Filters, sort order, master-detail links and lookup fields act
// on the copy; each append, update or delete goes to the database at once, inside the session's
// current action (or an action of its own), and the copy changes only when the database accepted
// the write. Readers never touch the database: a copy marked out of date is read again when
// control returns to the event loop, or at once by sync().
class MemTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    using RowPredicate = std::function<bool(const RowRef&)>;

    MemTable(MemTableShape shape, DataSession& session, QObject* parent = nullptr);

    const QString& name() const { return m_shape.name; }
    const QString& selectSql() const { return m_shape.select; }
    const QString& treeKeyField() const { return m_shape.treeKey; }
    const QString& treeParentField() const { return m_shape.treeParent; }
    const QString& keyField() const { return m_key; }

    // A statement built at run time (the enclosure list) and the reader's parameters; both take
    // effect on the next open.
    void setSelectSql(const QString& sql) { m_shape.select = sql; }
    void setParameter(const QString& name, const QVariant& value) { m_shape.parameters.insert(name, value); }
    QVariant parameter(const QString& name) const { return m_shape.parameters.value(name); }

    // Life cycle. open() and refresh() return false when the statement fails; the table is
    // then closed and empty and the failure reaches the session.
    bool open();
    void close();
    bool refresh();
    // Marks the copy out of date: it is read again when control returns to the event loop, or by
    // sync(). Many changes in one action cost one re-read.
    void invalidate();
    // Reads an out-of-date copy again now.
    bool sync();
    bool isOpen() const { return m_open; }
    bool isStale() const { return m_stale; }
    // The last failure of this data set; a later success does not clear it.
    const QString& lastError() const { return m_lastError; }

    // Rows as shown (after filter, master link and sort order)
    int count() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    QSqlRecord record(int row) const;
    QVariant value(int row, const QString& field) const;
    // The value of the field at `column` in emptyRecord(): for a reader of every field of every row,
    // which by name would look each field up again.
    QVariant value(int row, int column) const;
    int findRow(const QString& field, const QVariant& value, int from = 0) const;
    QVariant minimum(const QString& field) const;
    QVariant maximum(const QString& field) const;

    QSqlRecord emptyRecord() const { return m_fields; }
    QStringList fieldNames() const;
    int fieldIndex(const QString& field) const { return m_fieldIndex.value(field.toUpper(), -1); }

    // Cursor: the current row of the shown rows (-1 when empty)
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    // Event hooks, as a grid's data set runs them: a new record is filled in before the user sees
    // it; a record about to be written may still be changed.
    using RecordHook = std::function<void(QSqlRecord&)>;
    void setNewRecordHook(RecordHook hook) { m_onNewRecord = std::move(hook); }
    void setBeforePostHook(RecordHook hook) { m_beforePost = std::move(hook); }
    // An empty record of this table's fields with the master's key and the new-record defaults.
    QSqlRecord newRecord();

    // Writes through the database. On failure the copy is unchanged, lastError() says why and the
    // session reports it.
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
    // The copy went out of date (invalidate()); a window that shows it may ask for it again.
    void becameStale();

private:
    friend class RowRef;
    using Values = QVector<QVariant>;

    bool fail(const QString& message);
    bool execWrite(const QString& sql, const QSqlRecord& values, const QSqlRecord& old, bool mustHitRow);
    QVariant lookupValue(const MemTableShape::Lookup& lookup, const Values& row) const;
    QVariant fieldValue(const Values& row, const QString& field) const;
    QSqlRecord toRecord(const Values& row, bool withLookups) const;
    Values fromRecord(const QSqlRecord& record, const Values& base) const;
    QVector<int> visibleRows(const QVector<Values>& rows) const;
    bool passesMaster(const Values& row) const;
    QString rowKey(const Values& row) const;
    // Shows `rows` in place of the current ones with row-level model changes, so that views keep
    // their selection and scroll position, and keeps the current row by its key.
    void applyRows(QVector<Values> rows);
    void masterMoved();
    QVariant masterValue() const;
    int rowOf(const QString& field, const QVariant& value) const;
    void fillMasterKey(QSqlRecord& record) const;

    MemTableShape m_shape;
    DataSession& m_session;
    QString m_key;
    RecordHook m_onNewRecord;
    RecordHook m_beforePost;

    bool m_open = false;
    bool m_stale = false;
    QString m_lastError;
    QSqlRecord m_fields;              // names and types, no values
    QHash<QString, int> m_fieldIndex; // upper-case field name -> column
    QVector<Values> m_rows;
    QVector<int> m_visible;
    int m_current = -1;
    // Row of each key text per field, built on the first look-up into this table.
    mutable QHash<int, QHash<QString, int>> m_index;
};

} // namespace boxcraft
