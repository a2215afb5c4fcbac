#include "data/MemTable.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace boxcraft {

namespace {

// Orders two field values as a grid would: nulls first, numbers by value, texts without case.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const bool as = a.typeId() == QMetaType::QString, bs = b.typeId() == QMetaType::QString;
    if (as && bs)
        return QString::compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()),
                                Qt::CaseInsensitive);
    if (!as && !bs) {
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA);
        const double db = b.toDouble(&okB);
        if (okA && okB)
            return da < db ? -1 : (da > db ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return compareValues(a, b) == 0 && a.toString().trimmed() == b.toString().trimmed();
}

QVariant fieldOf(const QSqlRecord& record, const QString& field)
{
    const int i = record.indexOf(field);
    return i >= 0 ? record.value(i) : QVariant();
}

} // namespace

WriteStatements WriteStatements::forTable(const QString& table, const QStringList& columns, const QString& keyField)
{
    WriteStatements w;
    QStringList params, sets;
    for (const QString& c : columns) {
        params << u':' + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    w.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), params.join(u", "));
    w.modify = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3").arg(table, sets.join(u", "), keyField);
    w.remove = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, keyField);
    return w;
}

MemTable::MemTable(QString name, QObject* parent) : QAbstractTableModel(parent), m_name(std::move(name)) {}

void MemTable::setGeneratedWrites(const QString& table, const QString& keyField)
{
    // The columns are known only once the reader has run: the statements are built on open.
    m_write = WriteStatements{};
    m_generatedTable = table;
    m_generatedKey = keyField;
}

void MemTable::setFilter(RowPredicate filter)
{
    m_filter = std::move(filter);
    if (m_open)
        rebuildView();
}

void MemTable::setSortFields(const QStringList& fields)
{
    m_sortFields = fields;
    if (m_open)
        rebuildView();
}

void MemTable::setMaster(MemTable* master, const QString& masterField, const QString& detailField)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    if (master) {
        auto follow = [this] {
            if (m_open)
                rebuildView();
        };
        connect(master, &MemTable::currentRowChanged, this, follow);
        connect(master, &MemTable::opened, this, follow);
        connect(master, &MemTable::closed, this, follow);
    }
    if (m_open)
        rebuildView();
}

void MemTable::addLookupField(const QString& name, const QString& keyField, MemTable* lookup,
                              const QString& lookupKeyField, const QString& resultField)
{
    beginResetModel();
    m_lookups.append(Lookup{name.toUpper(), keyField, lookup, lookupKeyField, resultField});
    endResetModel();
}

void MemTable::setTreeFields(const QString& keyField, const QString& parentField)
{
    m_treeKey = keyField;
    m_treeParent = parentField;
}

bool MemTable::open()
{
    if (m_open)
        return true;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool ok = query.prepare(m_selectSql);
    if (ok) {
        for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
            query.bindValue(u':' + it.key(), it.value());
        ok = query.exec();
    }
    if (!ok)
        return fail(query.lastError().text());
    beginResetModel();
    m_fields = query.record();
    m_fieldIndex.clear();
    for (int i = 0; i < m_fields.count(); ++i) {
        m_fields.setValue(i, QVariant());
        m_fieldIndex.insert(m_fields.fieldName(i).toUpper(), i);
    }
    m_rows.clear();
    const int columns = m_fields.count();
    while (query.next()) {
        Values row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = query.value(i);
        m_rows.append(std::move(row));
    }
    m_open = true;
    m_lastError.clear();
    if (!m_generatedTable.isEmpty())
        m_write = WriteStatements::forTable(m_generatedTable, fieldNames(), m_generatedKey);
    endResetModel();
    rebuildView();
    emit opened();
    return true;
}

void MemTable::close()
{
    if (!m_open)
        return;
    beginResetModel();
    m_rows.clear();
    m_visible.clear();
    m_open = false;
    m_current = -1;
    endResetModel();
    emit closed();
}

bool MemTable::refresh()
{
    m_stale = false;
    close();
    return open();
}

void MemTable::invalidate()
{
    if (!m_open || m_stale)
        return;
    m_stale = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_stale)
                refresh();
        },
        Qt::QueuedConnection);
}

bool MemTable::passesMaster(int rowIndex) const
{
    if (!m_master)
        return true;
    if (!m_master->isOpen() || m_master->currentRow() < 0)
        return false;
    return sameValue(fieldValue(rowIndex, m_detailField), m_master->value(m_master->currentRow(), m_masterField));
}

void MemTable::rebuildView()
{
    const int oldCurrent = m_current;
    beginResetModel();
    m_visible.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_filter && !m_filter(RowRef(*this, i)))
            continue;
        if (!passesMaster(i))
            continue;
        m_visible.append(i);
    }
    if (!m_sortFields.isEmpty()) {
        // Sort keys are taken out once: looking fields up by name inside the comparison costs
        // more than the comparison itself.
        QVector<QVector<QVariant>> keys(m_rows.size());
        for (int i : std::as_const(m_visible))
            for (const QString& f : std::as_const(m_sortFields))
                keys[i].append(fieldValue(i, f));
        std::stable_sort(m_visible.begin(), m_visible.end(), [&keys](int a, int b) {
            const QVector<QVariant>& ka = keys[a];
            const QVector<QVariant>& kb = keys[b];
            for (int k = 0; k < ka.size(); ++k) {
                const int c = compareValues(ka[k], kb[k]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    m_current = m_visible.isEmpty() ? -1 : 0;
    endResetModel();
    if (m_current != oldCurrent || m_current >= 0)
        emit currentRowChanged(m_current);
}

QVariant MemTable::lookupValue(const Lookup& lookup, const Values& row) const
{
    if (!lookup.table || !lookup.table->isOpen())
        return {};
    const int keyColumn = fieldIndex(lookup.keyField);
    const QVariant key = keyColumn >= 0 ? row.value(keyColumn) : QVariant();
    if (key.isNull())
        return {};
    const MemTable* t = lookup.table;
    const int lookupKey = t->fieldIndex(lookup.lookupKeyField);
    const int result = t->fieldIndex(lookup.resultField);
    if (lookupKey < 0 || result < 0)
        return {};
    for (const Values& r : t->m_rows)
        if (sameValue(r.value(lookupKey), key))
            return r.value(result);
    return {};
}

QVariant MemTable::fieldValue(int rowIndex, const QString& field) const
{
    const Values& r = m_rows[rowIndex];
    const int i = fieldIndex(field);
    if (i >= 0)
        return r.value(i);
    for (const Lookup& l : m_lookups)
        if (l.name.compare(field, Qt::CaseInsensitive) == 0)
            return lookupValue(l, r);
    return {};
}

QSqlRecord MemTable::toRecord(const Values& row, bool withLookups) const
{
    QSqlRecord r = m_fields;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, row.value(i));
    if (withLookups) {
        for (const Lookup& l : m_lookups) {
            QSqlField f(l.name);
            f.setValue(lookupValue(l, row));
            r.append(f);
        }
    }
    return r;
}

MemTable::Values MemTable::fromRecord(const QSqlRecord& record, const Values& base) const
{
    Values row = base;
    row.resize(m_fields.count());
    for (int i = 0; i < m_fields.count(); ++i) {
        const int ri = record.indexOf(m_fields.fieldName(i));
        if (ri >= 0)
            row[i] = record.value(ri);
    }
    return row;
}

QSqlRecord MemTable::record(int row) const
{
    ensureFresh();
    if (row < 0 || row >= m_visible.size())
        return {};
    return toRecord(m_rows[m_visible[row]], true);
}

QVariant MemTable::value(int row, const QString& field) const
{
    ensureFresh();
    return shownValue(row, field);
}

QVariant MemTable::shownValue(int row, const QString& field) const
{
    if (row < 0 || row >= m_visible.size())
        return {};
    return fieldValue(m_visible[row], field);
}

int MemTable::findRow(const QString& field, const QVariant& value, int from) const
{
    ensureFresh();
    for (int row = std::max(from, 0); row < m_visible.size(); ++row)
        if (sameValue(fieldValue(m_visible[row], field), value))
            return row;
    return -1;
}

QVariant MemTable::minimum(const QString& field) const
{
    ensureFresh();
    QVariant best;
    for (int i : m_visible) {
        const QVariant v = fieldValue(i, field);
        if (!v.isNull() && (best.isNull() || compareValues(v, best) < 0))
            best = v;
    }
    return best;
}

QVariant MemTable::maximum(const QString& field) const
{
    ensureFresh();
    QVariant best;
    for (int i : m_visible) {
        const QVariant v = fieldValue(i, field);
        if (!v.isNull() && (best.isNull() || compareValues(v, best) > 0))
            best = v;
    }
    return best;
}

QStringList MemTable::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_fields.count(); ++i)
        names << m_fields.fieldName(i);
    return names;
}

void MemTable::setCurrentRow(int row)
{
    if (row < -1 || row >= m_visible.size() || row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

bool MemTable::execWrite(const QString& sql, const QSqlRecord& values, const QSqlRecord& old)
{
    if (m_readOnly || sql.isEmpty())
        return fail(tr("The data set cannot be changed."));
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        return fail(query.lastError().text());
    // Every ":NAME" of the statement takes the field of that name, ":OLD_NAME" its value before the edit.
    static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QSet<QString> bound;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (bound.contains(name))
            continue;
        bound.insert(name);
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            query.bindValue(u':' + name, fieldOf(old, name.mid(4)));
        else
            query.bindValue(u':' + name, fieldOf(values, name));
    }
    if (!query.exec())
        return fail(query.lastError().text());
    return true;
}

bool MemTable::fail(const QString& message)
{
    m_lastError = message;
    emit failed(m_name + QStringLiteral(": ") + message);
    return false;
}

QSqlRecord MemTable::newRecord()
{
    emit beforeInsert();
    QSqlRecord r = m_fields;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, QVariant());
    if (m_onNewRecord)
        m_onNewRecord(r);
    return r;
}

bool MemTable::appendRecord(const QSqlRecord& record)
{
    if (!m_open)
        return fail(tr("The data set is not open."));
    QSqlRecord stored = toRecord(fromRecord(record, Values(m_fields.count())), false);
    if (m_beforePost)
        m_beforePost(stored);
    if (!execWrite(m_write.insert, stored, {}))
        return false;
    m_rows.append(fromRecord(stored, {}));
    rebuildView();
    const int shown = m_visible.indexOf(int(m_rows.size()) - 1);
    if (shown >= 0)
        setCurrentRow(shown);
    emit rowPosted(stored);
    return true;
}

int MemTable::storedIndex(int row)
{
    ensureFresh();
    if (row < 0 || row >= m_visible.size()) {
        fail(tr("There is no row %1.").arg(row));
        return -1;
    }
    return m_visible[row];
}

bool MemTable::updateRecord(int row, const QSqlRecord& record)
{
    const int index = storedIndex(row);
    if (index < 0)
        return false;
    const QSqlRecord old = toRecord(m_rows[index], false);
    QSqlRecord stored = toRecord(fromRecord(record, m_rows[index]), false);
    if (m_beforePost)
        m_beforePost(stored);
    if (!execWrite(m_write.modify, stored, old))
        return false;
    m_rows[index] = fromRecord(stored, {});
    if (m_filter || m_master || !m_sortFields.isEmpty()) {
        // The edit may move the row out of the shown ones or to another place.
        rebuildView();
        const int shown = m_visible.indexOf(index);
        if (shown >= 0)
            setCurrentRow(shown);
    } else {
        emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    }
    emit rowPosted(stored);
    return true;
}

bool MemTable::removeRecord(int row)
{
    const int index = storedIndex(row);
    if (index < 0)
        return false;
    const QSqlRecord old = toRecord(m_rows[index], false);
    if (!execWrite(m_write.remove, old, old))
        return false;
    m_rows.remove(index);
    rebuildView();
    emit rowDeleted(old);
    return true;
}

int MemTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

int MemTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_fields.count() + int(m_lookups.size());
}

QVariant MemTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int rowIndex = m_visible.value(index.row(), -1);
    if (rowIndex < 0)
        return {};
    if (index.column() < m_fields.count())
        return m_rows[rowIndex].value(index.column());
    return lookupValue(m_lookups[index.column() - m_fields.count()], m_rows[rowIndex]);
}

QVariant MemTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = section < m_fields.count() ? m_fields.fieldName(section)
                                                     : m_lookups.value(section - m_fields.count()).name;
    return field;
}

} // namespace boxcraft
