// The working set of chosen items: id allocation, adding, replacing and deleting rows, the DIN
// rail rows and the legend numbering. Each routine is one action: it commits whole or not at all.
#include "data/TDM.h"

#include "data/CatalogueStatements.h"
#include "data/WorkingTable.h"

#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace boxcraft {

namespace {

QString insertStatement(const QVariantMap& values)
{
    QStringList columns = values.keys(), params;
    for (const QString& c : columns)
        params << u':' + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(wt::kTable, columns.join(u", "), params.join(u", "));
}

} // namespace

bool TDM::NumberLegend()
{
    if (m_legendHolds > 0) {
        m_legendDue = true;
        return !m_session.actionFailed();
    }
    return runProcedure(QStringLiteral("NUMBER_LEGEND_NO"));
}

bool TDM::releaseLegendNumbering()
{
    if (m_legendHolds == 0 || --m_legendHolds > 0 || !std::exchange(m_legendDue, false))
        return !m_session.actionFailed();
    return NumberLegend();
}

int TDM::GetGLobalId()
{
    // The catalogue's own rule for the smallest free positive id, which its procedures use for
    // the rows they add (markers), so both sides always agree.
    bool ok = false;
    const QVariantList ids = column(QStringLiteral("SELECT N_ID FROM VIRT_NEW_ID"), {}, &ok);
    if (ids.isEmpty()) {
        if (ok)
            report(tr("The catalogue gave no free id."));
        return -1;
    }
    return ids.first().toInt();
}

QList<int> TDM::newIds(int count)
{
    QList<int> ids;
    if (count <= 0)
        return ids;
    bool ok = false;
    for (const QVariant& id :
         column(QStringLiteral("SELECT N_ID FROM VIRT_NEW_IDS(:N)"), {{QStringLiteral("N"), count}}, &ok))
        ids << id.toInt();
    if (ok && ids.size() != count) {
        report(tr("The catalogue gave no free id."));
        ids.clear();
    }
    return ids;
}

int TDM::AddOrReplaceItem(const ItemFields& item)
{
    if (!isConnected())
        return -1;
    ActionScope action(m_session);
    QVariant existing;
    if (item.replace) {
        const QVariantList found = column(sql::replaceTarget(), {{QStringLiteral("N_TYPE"), item.type},
                                                                 {QStringLiteral("N_SORT"), item.sortKey}});
        if (!found.isEmpty())
            existing = found.first();
    }
    const int id = GetGLobalId();
    if (id < 0)
        return -1;

    QVariantMap values{{wt::N_ID, id},
                       {wt::VC_NAME, item.name},
                       {wt::N_COUNT, item.count},
                       {wt::VEXO_CODE, item.code},
                       {wt::N_TYPE, item.type},
                       {wt::V_VALUE_1, item.text},
                       {wt::N_VALUE_1, item.value1},
                       {wt::N_OWNER_ID, item.owner},
                       {wt::N_VALUE_2, item.value2},
                       {wt::N_VALUE_3, item.value3},
                       {wt::N_VALUE_4, item.value4},
                       {wt::N_ITEM_ID, item.itemId},
                       {wt::N_VALUE_5, item.value5}};
    if (item.width != 0)
        values.insert(wt::N_WIDTH, item.width);
    if (!item.text4.isEmpty())
        values.insert(wt::VC_VALUE_4, item.text4);
    if (!item.text5.isEmpty())
        values.insert(wt::VC_VALUE_5, item.text5);

    QString statement;
    if (existing.isValid()) {
        QStringList sets;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        statement =
            QStringLiteral("UPDATE %1 SET %2 WHERE N_ID = :OLD_N_ID").arg(wt::kTable, sets.join(u", "));
        values.insert(QStringLiteral("OLD_N_ID"), existing);
    } else {
        statement = insertStatement(values);
    }
    execute(statement, values) && NumberLegend();
    if (!action.commit())
        return -1;
    if (!wt::followsEnclosure(item.type))
        emit contentsChanged();
    RefreshSpecification();
    return id;
}

bool TDM::DeleteItems(DeleteBy by, int value)
{
    if (!isConnected())
        return false;
    ActionScope action(m_session);
    by == DeleteBy::Id ? execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :V"),
                                 {{QStringLiteral("V"), value}})
                       : execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :V"),
                                 {{QStringLiteral("V"), value}});
    NumberLegend();
    if (!action.commit())
        return false;
    RefreshSpecification();
    return true;
}

bool TDM::reopenWorkingSetTables()
{
    bool ok = true;
    for (MemTable* t : std::as_const(m_workingSetTables))
        if (t->isOpen())
            ok = t->refresh() && ok;
    return ok;
}

void TDM::invalidateWorkingSetTables()
{
    for (MemTable* t : std::as_const(m_workingSetTables))
        t->invalidate();
}

bool TDM::ClearWorkingSet()
{
    if (!isConnected())
        return false;
    ActionScope action(m_session);
    execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS"));
    execute(QStringLiteral("DELETE FROM VIRT_PLACED_BRIDGES"));
    // Every open copy over the working table shows it empty, not only those the generic
    // routines use.
    reopenWorkingSetTables();
    return action.commit();
}

bool TDM::clearWorkingSetForRefill()
{
    if (!isConnected())
        return false;
    ActionScope action(m_session);
    execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS"));
    execute(QStringLiteral("DELETE FROM VIRT_PLACED_BRIDGES"));
    invalidateWorkingSetTables();
    return action.commit();
}

QString TDM::GetLegendNoByType(int type, int railNo)
{
    QVariantMap parameters{{QStringLiteral("T"), type}};
    QString sql = QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :T");
    if (railNo != 0) {
        sql += QStringLiteral(" AND N_VALUE_3 = :R");
        parameters.insert(QStringLiteral("R"), railNo);
    }
    // The last such row in the table's natural order, as a scan from the first row finds it.
    const QVariantList legends = column(sql, parameters);
    return legends.isEmpty() ? QString() : legends.last().toString();
}

void TDM::SetDinrailNo(int rowId, int railNo)
{
    // The row is looked for among all terminals, not only those of the rail the grid shows: a
    // group dragged from another rail must take its new rail too.
    MemTable* t = m_interior.MemTableEhChoosenTerminalsFull;
    if (!(t->isOpen() ? t->sync() : t->open()))
        return;
    const int row = t->findRow(wt::N_ID, rowId);
    if (row < 0)
        return;
    QSqlRecord r = t->record(row);
    r.setValue(wt::N_VALUE_3, railNo);
    t->updateRecord(row, r);
}

void TDM::RefreshSpecification()
{
    if (!isConnected())
        return;
    // An open specification is read again once control returns to the event loop (or when code
    // asks for it with sync()); a closed one is opened now.
    MemTable* s = m_specification.MemTableEhSpecification;
    if (s->isOpen())
        s->invalidate();
    else
        s->open();
}

bool TDM::replaceDinRailRows(double railWidth, bool* changed)
{
    ActionScope action(m_session);
    MemTable* grouped = m_interior.ZQueryGroupedTerminalsByDin;
    if (!grouped->refresh())
        return action.commit();

    // The rows as they should be, one per rail in use; when the working set holds exactly these,
    // nothing is written (the enclosure list asks for them after every filtering).
    QStringList wanted;
    for (int row = 0; row < grouped->count(); ++row)
        wanted << QStringList{grouped->value(row, QStringLiteral("N_DIN_NO")).toString(),
                              grouped->value(row, QStringLiteral("VC_NAME")).toString(),
                              grouped->value(row, QStringLiteral("VEXO_CODE")).toString(),
                              railWidth != 0 ? QString::number(railWidth) : QString()}
                      .join(u'|');
    QStringList present;
    const QList<QSqlRecord> rows = records(
        QStringLiteral("SELECT N_VALUE_3, VC_NAME, VEXO_CODE, N_WIDTH, N_COUNT FROM VIRT_CHOOSEN_ITEMS "
                       "WHERE N_TYPE = 10 ORDER BY N_VALUE_3, N_ID"));
    for (const QSqlRecord& r : rows) {
        const QVariant width = r.value(QStringLiteral("N_WIDTH"));
        present << QStringList{QString::number(r.value(QStringLiteral("N_VALUE_3")).toInt()),
                               r.value(QStringLiteral("VC_NAME")).toString(),
                               r.value(QStringLiteral("VEXO_CODE")).toString(),
                               width.isNull() || width.toDouble() == 0 ? QString()
                                                                       : QString::number(width.toDouble())}
                       .join(u'|');
        if (r.value(QStringLiteral("N_COUNT")).toDouble() != 1)
            present << QString(); // a changed count is rewritten
    }
    std::sort(wanted.begin(), wanted.end());
    std::sort(present.begin(), present.end());
    if (changed)
        *changed = wanted != present;
    if (wanted == present)
        return action.commit();

    execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10"));
    // One walk of the ids for all the rails' rows.
    const QList<int> ids = action.ok() ? newIds(grouped->count()) : QList<int>();
    for (int row = 0; action.ok() && row < ids.size(); ++row) {
        QVariantMap v{{wt::N_ID, ids[row]},
                      {wt::N_TYPE, int(wt::DinRail)},
                      {wt::VC_NAME, grouped->value(row, QStringLiteral("VC_NAME"))},
                      {wt::VEXO_CODE, grouped->value(row, QStringLiteral("VEXO_CODE"))},
                      {wt::N_COUNT, 1},
                      {wt::N_OWNER_ID, 1},
                      {wt::N_VALUE_3, grouped->value(row, QStringLiteral("N_DIN_NO"))},
                      {wt::N_ITEM_ID, 0},
                      {wt::N_VALUE_1, 0},
                      {wt::N_VALUE_2, 0},
                      {wt::N_VALUE_4, 0},
                      {wt::N_VALUE_5, 0},
                      {wt::V_VALUE_1, QString()}};
        if (railWidth != 0)
            v.insert(wt::N_WIDTH, railWidth);
        execute(insertStatement(v), v);
    }
    return action.commit();
}

bool TDM::renewRowsOfTerminals(double railWidth, bool rowsMoved)
{
    ActionScope action(m_session);
    const QString markerRows =
        QStringLiteral("SELECT N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 ORDER BY N_ID");
    const QVariantList markersBefore = column(markerRows);
    bool railsChanged = false;
    if (replaceDinRailRows(railWidth, &railsChanged) &&
        runProcedure(QStringLiteral("ADD_MARKERS_BY_TERMINALS"))) {
        // Numbering reads every row in the legend's order: not done when no row came, went or moved.
        if (rowsMoved || railsChanged || column(markerRows) != markersBefore)
            NumberLegend();
    }
    return action.commit();
}

bool TDM::AddDinRailsToSpecification(double railWidth)
{
    if (!isConnected())
        return false;
    ActionScope action(m_session);
    bool changed = false;
    replaceDinRailRows(railWidth, &changed) && changed&& NumberLegend();
    if (!action.commit())
        return false;
    if (!changed)
        return true;
    RefreshSpecification();
    return true;
}

} // namespace boxcraft
