/*
 * Keeps an in-memory copy of one query's rows and serves it as a Qt table model. open() reads
 * every row through a session Statement. applyRows() then works out the shown rows (filter, master
 * link, sort) and tells views row by row when unique keys allow it, or resets the model when they
 * do not. Writes run inside an ActionScope: they bind the record into the shape's insert, modify
 * or remove statement, then apply the changed row list locally without reading again. Lookup
 * columns follow the stored fields and are read from other open MemTables. A detail table follows
 * its master through masterMoved().
 */
#include "data/MemTable.h"

#include "data/DataSession.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace boxcraft {

namespace {

// Only real numeric types count. A text such as "42" is not a number here, so compareValues()
// orders it as text.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Orders two field values as a grid would: nulls first, numbers by value, texts without case.
int compareValues(const QVariant& a, const QVariant& b)
{
    // Nulls are equal to each other and come before every value.
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double da = a.toDouble(), db = b.toDouble();
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    // Mixed or text values compare as text. The numbers 9 and 10 order 9 first, but the texts "9"
    // and "10" order "10" first.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// The text two equal values share: numbers by value (1 and 1.0 are one key), texts without the
// blanks a fixed-width column pads them with.
QString keyText(const QVariant& v)
{
    // An empty key means "no key": rowKey() callers then treat the row as unkeyed, and applyRows()
    // falls back to a reset.
    if (v.isNull())
        return {};
    if (isNumber(v)) {
        // A whole number below 10^15 is its digits, which the integer conversion writes far
        // faster than the general one (ids and rail numbers are keyed for every row of a copy).
        const double d = v.toDouble();
        // Examples: 42.0 gives "42", while 2.5 goes through the general form with 15 significant
        // digits and gives "2.5".
        if (d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    // Trimmed texts that parse as numbers take the number's text, so "007 " and 7 share the key
    // "7".
    const QString s = v.toString().trimmed();
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : s;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // A null never equals a value.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b)) {
        // Two whole numbers below 10^15 have the same text exactly when they are equal.
        const double da = a.toDouble(), db = b.toDouble();
        const auto whole = [](double d) { return d == std::trunc(d) && std::fabs(d) < 1e15; };
        // Fast path for whole, non-negative-signed numbers; everything else compares by key text.
        if (whole(da) && whole(db) && !std::signbit(da) && !std::signbit(db))
            return da == db;
    }
    return keyText(a) == keyText(b);
}

} // namespace

QVariant RowRef::value(const QString& field) const
{
    // Goes through fieldValue(), so filters can also read lookup fields by name.
    return m_table.fieldValue(m_row, field);
}

WriteStatements WriteStatements::forTable(const QString& table, const QStringList& columns,
                                          const QString& keyField)
{
    // Example: table T, columns A and B, key A give "INSERT INTO T (A, B) VALUES (:A, :B)",
    // "UPDATE T SET A = :A, B = :B WHERE A = :OLD_A" and "DELETE FROM T WHERE A = :OLD_A".
    WriteStatements w;
    QStringList params, sets;
    for (const QString& c : columns) {
        params << u':' + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    w.insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), params.join(u", "));
    w.modify = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3").arg(table, sets.join(u", "), keyField);
    w.remove = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, keyField);
    return w;
}

MemTable::MemTable(MemTableShape shape, DataSession& session, QObject* parent)
    : QAbstractTableModel(parent), m_shape(std::move(shape)), m_session(session)
{
    // Headers show lookup names upper-cased. fieldValue() matches them without case either way.
    for (MemTableShape::Lookup& l : m_shape.lookups)
        l.name = l.name.toUpper();
    // Any move, open or close of the master makes this detail re-read or re-filter.
    if (MemTable* master = m_shape.master) {
        connect(master, &MemTable::currentRowChanged, this, &MemTable::masterMoved);
        connect(master, &MemTable::opened, this, &MemTable::masterMoved);
        connect(master, &MemTable::closed, this, &MemTable::masterMoved);
    }
}

bool MemTable::open()
{
    if (m_open)
        return true;
    // Refused without reaching the database, since the action can no longer succeed.
    if (m_session.actionFailed())
        return fail(tr("An earlier step of this action failed."));
    // Registered so that a rollback of the current action reads this copy again.
    m_session.touch(this);
    // The master's current value is stored with the parameters; masterMoved() compares against it
    // to see whether the rows belong to another master row.
    if (!m_shape.masterParameter.isEmpty())
        m_shape.parameters.insert(m_shape.masterParameter, masterValue());
    Statement prepared(m_session, m_shape.select);
    QSqlQuery& query = prepared.query();
    bool ok = prepared.prepared();
    if (ok) {
        for (auto it = m_shape.parameters.cbegin(); it != m_shape.parameters.cend(); ++it)
            query.bindValue(u':' + it.key(), it.value());
        ok = query.exec();
    }
    if (!ok)
        return fail(query.lastError().text());

    QSqlRecord fields = query.record();
    const int columns = fields.count();
    QVector<Values> rows;
    while (query.next()) {
        Values row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = query.value(i);
        rows.append(std::move(row));
    }
    QStringList oldNames = fieldNames();
    // m_fields serves as an empty template for toRecord() and newRecord(), so its values are
    // cleared.
    for (int i = 0; i < columns; ++i)
        fields.setValue(i, QVariant());
    QStringList newNames;
    for (int i = 0; i < columns; ++i)
        newNames << fields.fieldName(i);

    // The same column names keep the old rows, so applyRows() can compare old and new rows by key.
    if (newNames != oldNames) {
        // Other columns: the model is laid out anew.
        beginResetModel();
        m_fields = fields;
        m_fieldIndex.clear();
        for (int i = 0; i < columns; ++i)
            m_fieldIndex.insert(newNames[i].toUpper(), i);
        m_key = m_shape.keyField;
        // Without a configured key, a column named N_ID is used when present.
        if (m_key.isEmpty() && fieldIndex(QStringLiteral("N_ID")) >= 0)
            m_key = QStringLiteral("N_ID");
        m_rows.clear();
        m_visible.clear();
        m_index.clear();
        endResetModel();
    }
    m_open = true;
    m_stale = false;
    // Generated statements follow the columns just read; the key, or else the first column,
    // identifies the row.
    if (!m_shape.generatedWritesTable.isEmpty())
        m_shape.writes = WriteStatements::forTable(m_shape.generatedWritesTable, fieldNames(),
                                                   m_key.isEmpty() ? fieldNames().value(0) : m_key);
    applyRows(std::move(rows));
    emit opened();
    return true;
}

void MemTable::close()
{
    if (!m_open)
        return;
    // A closed table shows nothing and has no current row.
    beginResetModel();
    m_rows.clear();
    m_visible.clear();
    m_index.clear();
    m_current = -1;
    m_open = false;
    endResetModel();
    m_stale = false;
    emit closed();
}

bool MemTable::refresh()
{
    if (!m_open)
        return open();
    // Read the new rows before letting the old ones go, so that a refresh shows a change of
    // rows, not an empty table and a new one.
    m_open = false;
    const bool ok = open();
    if (!ok) {
        // A failed read leaves the old rows. They are kept as stale on a lost connection and
        // dropped otherwise.
        m_open = true;
        // A lost connection to the server takes nothing from the copy: it stays as it was, to be
        // read again once the connection is back.
        if (m_session.connectionLost()) {
            m_stale = true;
            return false;
        }
        close();
    }
    return ok;
}

void MemTable::invalidate()
{
    // Already stale tables wait for their pending sync, so repeated invalidations queue only one
    // refresh.
    if (!m_open || m_stale)
        return;
    m_stale = true;
    emit becameStale();
    // With readWhenAsked the refresh waits for a caller's sync(); otherwise it runs once control
    // returns to the event loop.
    if (!m_shape.readWhenAsked)
        QMetaObject::invokeMethod(
            this, [this] { sync(); }, Qt::QueuedConnection);
}

bool MemTable::sync()
{
    return m_stale ? refresh() : m_open;
}

QVariant MemTable::masterValue() const
{
    const MemTable* master = m_shape.master;
    // Without a master row the parameter is null.
    if (!master || !master->isOpen() || master->currentRow() < 0)
        return {};
    return master->value(master->currentRow(), m_shape.masterField);
}

bool MemTable::passesMaster(const Values& row) const
{
    MemTable* master = m_shape.master;
    if (!master)
        return true;
    // A detail whose master has no current row shows nothing.
    if (!master->isOpen() || master->currentRow() < 0)
        return false;
    return sameValue(fieldValue(row, m_shape.detailField),
                     master->value(master->currentRow(), m_shape.masterField));
}

QVector<int> MemTable::visibleRows(const QVector<Values>& rows) const
{
    QVector<int> visible;
    visible.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        if (m_shape.filter && !m_shape.filter(RowRef(*this, rows[i])))
            continue;
        if (!passesMaster(rows[i]))
            continue;
        visible.append(i);
    }
    if (!m_shape.sort.isEmpty()) {
        // Sort keys are taken out once: looking fields up by name inside the comparison costs
        // more than the comparison itself.
        QVector<QVector<QVariant>> keys(rows.size());
        for (int i : std::as_const(visible))
            for (const QString& f : m_shape.sort)
                keys[i].append(fieldValue(rows[i], f));
        // A stable sort keeps the read order among rows with equal keys.
        std::stable_sort(visible.begin(), visible.end(), [&keys](int a, int b) {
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
    return visible;
}

QString MemTable::rowKey(const Values& row) const
{
    const int i = m_key.isEmpty() ? -1 : fieldIndex(m_key);
    return i < 0 ? QString() : keyText(row.value(i));
}

void MemTable::applyRows(QVector<Values> rows)
{
    const QVector<int> newVisible = visibleRows(rows);
    const int oldCurrent = m_current;
    // The current row is remembered by key so that it can be found again in the new rows.
    const QString currentKey = m_current >= 0 ? rowKey(m_rows[m_visible[m_current]]) : QString();

    QStringList oldKeys, newKeys;
    for (int i : std::as_const(m_visible))
        oldKeys << rowKey(m_rows[i]);
    for (int i : newVisible)
        newKeys << rowKey(rows[i]);
    const QSet<QString> oldSet(oldKeys.cbegin(), oldKeys.cend());
    const QSet<QString> newSet(newKeys.cbegin(), newKeys.cend());
    // Incremental updates need unique, non-empty keys on both sides; two rows with the same N_ID
    // force a reset.
    bool incremental = !m_key.isEmpty() && oldSet.size() == oldKeys.size() &&
                       newSet.size() == newKeys.size() && !oldSet.contains(QString()) &&
                       !newSet.contains(QString());
    if (incremental) {
        // Rows that stay must keep their order; otherwise the view is laid out anew.
        QStringList commonOld, commonNew;
        for (const QString& k : std::as_const(oldKeys))
            if (newSet.contains(k))
                commonOld << k;
        for (const QString& k : std::as_const(newKeys))
            if (oldSet.contains(k))
                commonNew << k;
        // Example: old A,B,C and new A,C,D share A,C in the same order, so B is removed and D
        // inserted. Old A,B,C and new C,A give A,C against C,A, which forces a reset.
        incremental = commonOld == commonNew;
    }

    m_index.clear();
    if (!incremental) {
        beginResetModel();
        m_rows = std::move(rows);
        m_visible = newVisible;
        endResetModel();
    } else {
        // Old and new rows side by side while the view is told row by row what changes.
        const int base = int(m_rows.size());
        // New rows are appended after the old ones, so both can be indexed while the view is told
        // of each run.
        m_rows += rows;
        // Runs of rows that go, from the bottom up, then runs of rows that come, top down.
        for (int pos = int(oldKeys.size()) - 1; pos >= 0; --pos) {
            if (newSet.contains(oldKeys[pos]))
                continue;
            int first = pos;
            while (first > 0 && !newSet.contains(oldKeys[first - 1]))
                --first;
            beginRemoveRows({}, first, pos);
            m_visible.remove(first, pos - first + 1);
            endRemoveRows();
            pos = first;
        }
        QHash<QString, int> newPos;
        for (int p = 0; p < newKeys.size(); ++p)
            newPos.insert(newKeys[p], p);
        // Each remaining row now points at its new copy, found by key.
        for (int& index : m_visible)
            index = base + newVisible[newPos.value(rowKey(m_rows[index]))];
        // Common rows keep their order, so each inserted run lands at its final position.
        for (int p = 0; p < newKeys.size(); ++p) {
            if (oldSet.contains(newKeys[p]))
                continue;
            int last = p;
            while (last + 1 < newKeys.size() && !oldSet.contains(newKeys[last + 1]))
                ++last;
            beginInsertRows({}, p, last);
            QVector<int> run;
            for (int q = p; q <= last; ++q)
                run.append(base + newVisible[q]);
            m_visible.insert(p, run.size(), 0);
            std::copy(run.cbegin(), run.cend(), m_visible.begin() + p);
            endInsertRows();
            p = last;
        }
        // Same rows, same order: drop the old values without telling the view.
        m_rows.remove(0, base);
        m_visible = newVisible;
        if (!m_visible.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_visible.size()) - 1, columnCount() - 1));
    }

    // If the current row's key is gone, the same position is kept where possible. Old row 5 with 3
    // rows shown becomes row 2.
    int current = -1;
    if (!currentKey.isEmpty())
        current = int(newKeys.indexOf(currentKey));
    if (current < 0 && !m_visible.isEmpty())
        current = std::clamp(oldCurrent, 0, int(m_visible.size()) - 1);
    m_current = current;
    // Signals a move of position, a different row under the same position, or any current row
    // after a reset.
    if (m_current != oldCurrent || (m_current >= 0 && rowKey(m_rows[m_visible[m_current]]) != currentKey) ||
        (!incremental && m_current >= 0))
        emit currentRowChanged(m_current);
}

void MemTable::masterMoved()
{
    if (!m_open)
        return;
    const QString before = m_current >= 0 ? rowKey(m_rows[m_visible[m_current]]) : QString();
    // The value this copy was last read with.
    const QVariant read = m_shape.parameters.value(m_shape.masterParameter);
    // A different master value needs a new read; otherwise the rows held are only re-filtered by
    // detailField.
    if (!m_shape.masterParameter.isEmpty() && !sameValue(read, masterValue())) {
        // The rows read belong to another master row: the new one's are read.
        m_open = false;
        // A failed re-read leaves the detail closed rather than showing another master's rows.
        if (!open()) {
            m_open = true;
            close();
            return;
        }
    } else {
        QVector<Values> rows = m_rows;
        applyRows(std::move(rows));
    }
    // A detail whose row is no longer shown starts at its first row, as after a move of the
    // master; a re-read of the master that keeps the row keeps the detail's row too.
    const QString after = m_current >= 0 ? rowKey(m_rows[m_visible[m_current]]) : QString();
    // Example: if the master moves and the detail's row 3 disappears, the detail goes to row 0.
    if ((before.isEmpty() || after != before) && !m_visible.isEmpty() && m_current != 0) {
        m_current = 0;
        emit currentRowChanged(0);
    }
}

QVariant MemTable::lookupValue(const MemTableShape::Lookup& lookup, const Values& row) const
{
    const MemTable* t = lookup.table;
    if (!t || !t->isOpen())
        return {};
    // The key comes from this row; the match is searched in the other table's full rows, not only
    // the shown ones.
    const int keyColumn = fieldIndex(lookup.keyField);
    const QVariant key = keyColumn >= 0 ? row.value(keyColumn) : QVariant();
    if (key.isNull())
        return {};
    const int result = t->fieldIndex(lookup.resultField);
    const int found = t->rowOf(lookup.lookupKeyField, key);
    // rowOf() returns an index into m_rows, which is why the row is read directly.
    return (found >= 0 && result >= 0) ? t->m_rows[found].value(result) : QVariant();
}

int MemTable::rowOf(const QString& field, const QVariant& value) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        return -1;
    // One index per column, built on first use; applyRows() clears them so no index outlives a row
    // change.
    auto it = m_index.find(column);
    if (it == m_index.end()) {
        QHash<QString, int> index;
        index.reserve(m_rows.size());
        // The first row of a key wins, as a scan from the top would find it.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i)
            index.insert(keyText(m_rows[i].value(column)), i);
        it = m_index.insert(column, index);
    }
    // Keys go through keyText(), so 7 finds a stored "7".
    return it->value(keyText(value), -1);
}

QVariant MemTable::fieldValue(const Values& row, const QString& field) const
{
    // Stored fields come before lookups; an unknown name gives null.
    const int i = fieldIndex(field);
    if (i >= 0)
        return row.value(i);
    for (const MemTableShape::Lookup& l : m_shape.lookups)
        if (l.name.compare(field, Qt::CaseInsensitive) == 0)
            return lookupValue(l, row);
    return {};
}

QSqlRecord MemTable::toRecord(const Values& row, bool withLookups) const
{
    // Stored fields only, unless lookups are asked for; those are appended as extra fields.
    QSqlRecord r = m_fields;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, row.value(i));
    if (withLookups) {
        for (const MemTableShape::Lookup& l : m_shape.lookups) {
            QSqlField f(l.name);
            f.setValue(lookupValue(l, row));
            r.append(f);
        }
    }
    return r;
}

MemTable::Values MemTable::fromRecord(const QSqlRecord& record, const Values& base) const
{
    // Fields the record lacks keep the base row's value. A record with fewer fields updates only
    // those it has.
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
    // row counts shown rows, after filter and sort.
    if (row < 0 || row >= m_visible.size())
        return {};
    return toRecord(m_rows[m_visible[row]], true);
}

QVariant MemTable::value(int row, const QString& field) const
{
    if (row < 0 || row >= m_visible.size())
        return {};
    return fieldValue(m_rows[m_visible[row]], field);
}

QVariant MemTable::value(int row, int column) const
{
    if (row < 0 || row >= m_visible.size())
        return {};
    return m_rows[m_visible[row]].value(column);
}

int MemTable::findRow(const QString& field, const QVariant& value, int from) const
{
    // A linear scan from a shown row, unlike rowOf(), which indexes all rows.
    for (int row = std::max(from, 0); row < m_visible.size(); ++row)
        if (sameValue(fieldValue(m_rows[m_visible[row]], field), value))
            return row;
    return -1;
}

QVariant MemTable::minimum(const QString& field) const
{
    QVariant best;
    // Nulls are skipped; no values give null. maximum() works the same way.
    for (int i : m_visible) {
        const QVariant v = fieldValue(m_rows[i], field);
        if (!v.isNull() && (best.isNull() || compareValues(v, best) < 0))
            best = v;
    }
    return best;
}

QVariant MemTable::maximum(const QString& field) const
{
    QVariant best;
    for (int i : m_visible) {
        const QVariant v = fieldValue(m_rows[i], field);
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
    // -1 clears the current row; the same row emits nothing.
    if (row < -1 || row >= m_visible.size() || row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

bool MemTable::execWrite(const QString& sql, const QSqlRecord& values, const QSqlRecord& old, bool mustHitRow)
{
    // Checks come before preparing, so nothing reaches the database for a read-only or failed
    // case.
    if (!m_shape.writable || sql.isEmpty())
        return fail(tr("The data set cannot be changed."));
    if (m_session.actionFailed())
        return fail(tr("An earlier step of this action failed."));
    Statement prepared(m_session, sql);
    QSqlQuery& query = prepared.query();
    if (!prepared.prepared())
        return fail(query.lastError().text());
    // Every ":NAME" of the statement takes the field of that name, ":OLD_NAME" its value before
    // the edit. A name the row does not have is an error, not a NULL.
    static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QSet<QString> bound;
    // Each name is bound once. The OLD_ prefix is matched without case, so ":OLD_N_ID" binds the
    // old N_ID.
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (bound.contains(name))
            continue;
        bound.insert(name);
        const bool isOld = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QSqlRecord& source = isOld ? old : values;
        const QString field = isOld ? name.mid(4) : name;
        const int i = source.indexOf(field);
        if (i < 0)
            return fail(tr("The statement names the field %1, which the data set does not have.").arg(field));
        query.bindValue(u':' + name, source.value(i));
    }
    if (!query.exec())
        return fail(query.lastError().text());
    // An update or delete that hits no row is a failure, which rolls the action back.
    if (mustHitRow && query.numRowsAffected() == 0)
        return fail(tr("The row is no longer in the database."));
    return true;
}

bool MemTable::fail(const QString& message)
{
    m_lastError = message;
    // The data set's name prefixes the message so that the one report of the action names where it
    // failed.
    m_session.fail(m_shape.name + QStringLiteral(": ") + message);
    return false;
}

void MemTable::fillMasterKey(QSqlRecord& record) const
{
    MemTable* master = m_shape.master;
    if (!master || !master->isOpen() || master->currentRow() < 0)
        return;
    // Only an empty link field is filled; a value set by the caller stays.
    const int i = record.indexOf(m_shape.detailField);
    if (i >= 0 && record.isNull(i))
        record.setValue(i, master->value(master->currentRow(), m_shape.masterField));
}

QSqlRecord MemTable::newRecord()
{
    // Listeners run before the template is built; m_onNewRecord can then set defaults on it.
    emit beforeInsert();
    QSqlRecord r = m_fields;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, QVariant());
    // A detail row belongs to the master's current row, as a grid's insert gives it.
    fillMasterKey(r);
    if (m_onNewRecord)
        m_onNewRecord(r);
    return r;
}

bool MemTable::appendRecord(const QSqlRecord& record)
{
    if (!m_open)
        return fail(tr("The data set is not open."));
    // Runs as its own action, or as a step of the caller's. A return before commit() rolls it back
    // or marks the outer action failed.
    ActionScope action(m_session);
    m_session.touch(this);
    m_session.noteWrite();
    // The record is reduced to stored fields: lookups and unknown names drop out, and missing
    // fields are null.
    QSqlRecord stored = toRecord(fromRecord(record, Values(m_fields.count())), false);
    fillMasterKey(stored);
    // The hook sees and may change the values exactly as they will be written.
    if (m_beforePost)
        m_beforePost(stored);
    if (!execWrite(m_shape.writes.insert, stored, {}, false))
        return false;
    // The new row is added locally instead of reading again, and becomes current if it has a key
    // and is shown.
    QVector<Values> rows = m_rows;
    rows.append(fromRecord(stored, {}));
    const QString key = rowKey(rows.last());
    applyRows(std::move(rows));
    const int shown = key.isEmpty() ? -1 : findRow(m_key, stored.value(m_key));
    if (shown >= 0)
        setCurrentRow(shown);
    // Emitted while the action is still open; the commit can still fail and roll the row back.
    emit rowPosted(stored);
    return action.commit();
}

bool MemTable::updateRecord(int row, const QSqlRecord& record)
{
    if (row < 0 || row >= m_visible.size())
        return fail(tr("There is no row %1.").arg(row));
    ActionScope action(m_session);
    m_session.touch(this);
    m_session.noteWrite();
    const int index = m_visible[row];
    // The values before the edit feed the :OLD_ placeholders.
    const QSqlRecord old = toRecord(m_rows[index], false);
    // Fields the record lacks keep their current values.
    QSqlRecord stored = toRecord(fromRecord(record, m_rows[index]), false);
    if (m_beforePost)
        m_beforePost(stored);
    if (!execWrite(m_shape.writes.modify, stored, old, true))
        return false;
    QVector<Values> rows = m_rows;
    // The row keeps its place in m_rows; applyRows() re-sorts and re-filters it.
    rows[index] = fromRecord(stored, {});
    applyRows(std::move(rows));
    emit rowPosted(stored);
    return action.commit();
}

bool MemTable::removeRecord(int row)
{
    if (row < 0 || row >= m_visible.size())
        return fail(tr("There is no row %1.").arg(row));
    ActionScope action(m_session);
    m_session.touch(this);
    m_session.noteWrite();
    const int index = m_visible[row];
    const QSqlRecord old = toRecord(m_rows[index], false);
    // The old values fill both plain and :OLD_ placeholders.
    if (!execWrite(m_shape.writes.remove, old, old, true))
        return false;
    QVector<Values> rows = m_rows;
    rows.remove(index);
    applyRows(std::move(rows));
    emit rowDeleted(old);
    return action.commit();
}

int MemTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

int MemTable::columnCount(const QModelIndex& parent) const
{
    // Lookup columns follow the stored fields.
    return parent.isValid() ? 0 : m_fields.count() + int(m_shape.lookups.size());
}

QVariant MemTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // value(-1) guards against rows a view asks for after the model shrank.
    const int rowIndex = m_visible.value(index.row(), -1);
    if (rowIndex < 0)
        return {};
    if (index.column() < m_fields.count())
        return m_rows[rowIndex].value(index.column());
    return lookupValue(m_shape.lookups[index.column() - m_fields.count()], m_rows[rowIndex]);
}

QVariant MemTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Stored field names first, then lookup names.
    const QString field = section < m_fields.count() ? m_fields.fieldName(section)
                                                     : m_shape.lookups.value(section - m_fields.count()).name;
    return field;
}

} // namespace boxcraft
