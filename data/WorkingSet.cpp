// The working set of chosen items: id allocation, adding, replacing and deleting rows, and the
// events that keep the DIN rail rows, markers, legend numbers and specification current.
#include "data/TDM.h"

#include "common/AppState.h"
#include "data/CatalogueStatements.h"

#include <QSqlError>
#include <QSqlQuery>

namespace boxcraft {

namespace {

// Groups the statements of one routine into one transaction: one commit instead of one per
// statement, and a routine that fails half-way leaves the working set as it was before it.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase& db) : m_db(db), m_started(db.transaction()) {}
    ~Transaction()
    {
        if (m_started && !m_done)
            m_db.rollback();
    }
    bool commit()
    {
        m_done = true;
        return !m_started || m_db.commit();
    }

private:
    QSqlDatabase& m_db;
    bool m_started;
    bool m_done = false;
};

// Windows colour values (0x00BBGGRR), entries 1 to 15.
constexpr int kTerminalColours[15] = {0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
                                      0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x6B0E44};

} // namespace

int TDM::terminalColour(int shownRows)
{
    const int r = shownRows % 15;
    return kTerminalColours[(r == 0 ? 15 : r) - 1];
}

int TDM::defaultDinRailForType(int dinRailType)
{
    switch (dinRailType) {
    case 1:
        return 10;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 18;
    default:
        return 10;
    }
}

bool TDM::runProcedure(const QString& name)
{
    return execute(QStringLiteral("EXECUTE PROCEDURE ") + name);
}

bool TDM::NumberLegend()
{
    return runProcedure(QStringLiteral("NUMBER_LEGEND_NO"));
}

void TDM::contentsChanged()
{
    if (m_state)
        m_state->ContentsChanged = true;
}

int TDM::GetGLobalId()
{
    // The catalogue's own rule for the smallest free positive id, which its procedures use for
    // the rows they add (markers), so both sides always agree.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT N_ID FROM VIRT_NEW_ID")) || !q.next()) {
        report(q);
        return -1;
    }
    return q.value(0).toInt();
}

int TDM::AddOrReplaceItem(const ItemFields& item)
{
    if (!isConnected())
        return -1;
    Transaction tx(m_db);
    QVariant existing;
    if (item.replace) {
        // The first row of the same type or of the same sort group; a type the catalogue does not
        // know counts as sort group 0.
        QSqlQuery find(m_db);
        find.prepare(QStringLiteral("SELECT FIRST 1 V.N_ID FROM VIRT_CHOOSEN_ITEMS V "
                                    "LEFT JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = V.N_TYPE "
                                    "WHERE V.N_TYPE = :N_TYPE OR COALESCE(T.N_SORT, 0) = :N_SORT"));
        find.bindValue(QStringLiteral(":N_TYPE"), item.type);
        find.bindValue(QStringLiteral(":N_SORT"), item.sortKey);
        if (!find.exec()) {
            report(find);
            return -1;
        }
        if (find.next())
            existing = find.value(0);
    }
    const int id = GetGLobalId();
    if (id < 0)
        return -1;

    QVariantMap values{{QStringLiteral("N_ID"), id},
                       {QStringLiteral("VC_NAME"), item.name},
                       {QStringLiteral("N_COUNT"), item.count},
                       {QStringLiteral("VEXO_CODE"), item.code},
                       {QStringLiteral("N_TYPE"), item.type},
                       {QStringLiteral("V_VALUE_1"), item.text},
                       {QStringLiteral("N_VALUE_1"), item.value1},
                       {QStringLiteral("N_OWNER_ID"), item.owner},
                       {QStringLiteral("N_VALUE_2"), item.value2},
                       {QStringLiteral("N_VALUE_3"), item.value3},
                       {QStringLiteral("N_VALUE_4"), item.value4},
                       {QStringLiteral("N_ITEM_ID"), item.itemId},
                       {QStringLiteral("N_VALUE_5"), item.value5}};
    if (item.width != 0)
        values.insert(QStringLiteral("N_WIDTH"), item.width);

    QStringList columns = values.keys();
    QString statement;
    if (existing.isValid()) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        statement = QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET %1 WHERE N_ID = :OLD_N_ID").arg(sets.join(u", "));
        values.insert(QStringLiteral("OLD_N_ID"), existing);
    } else {
        QStringList params;
        for (const QString& c : columns)
            params << u':' + c;
        statement = QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (%1) VALUES (%2)").arg(columns.join(u", "), params.join(u", "));
    }
    if (!execute(statement, values) || !NumberLegend() || !tx.commit())
        return -1;
    contentsChanged();
    RefreshSpecification();
    return id;
}

bool TDM::DeleteItems(int id, int type, bool byId)
{
    if (!isConnected())
        return false;
    Transaction tx(m_db);
    const bool ok = byId ? execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :ID"), {{QStringLiteral("ID"), id}})
                         : execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :T"), {{QStringLiteral("T"), type}});
    if (!ok || !NumberLegend() || !tx.commit())
        return false;
    RefreshSpecification();
    return true;
}

bool TDM::ClearWorkingSet()
{
    if (!isConnected())
        return false;
    if (!execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS")))
        return false;
    bool ok = true;
    for (MemTable* t : {MemTableEhChoosenItems, MemTableEhChoosenTerminals, MemTableEhChoosenTerminalsFull,
                        MemTableEhChoosenGlands, MemTableEhChoosenBridge})
        ok = reopen(t) && ok;
    RefreshSpecification();
    return ok;
}

QString TDM::GetLegendNoByType(int type, int railNo)
{
    if (!reopen(MemTableEhChoosenItems))
        return {};
    QString legend;
    for (int row = 0; row < MemTableEhChoosenItems->count(); ++row) {
        if (MemTableEhChoosenItems->value(row, QStringLiteral("N_TYPE")).toInt() != type)
            continue;
        if (railNo != 0 && MemTableEhChoosenItems->value(row, QStringLiteral("N_VALUE_3")).toDouble() != railNo)
            continue;
        legend = MemTableEhChoosenItems->value(row, QStringLiteral("VC_LEGEND_NO")).toString();
    }
    return legend;
}

void TDM::SetDinrailNo(int rowId, int railNo)
{
    MemTable* t = MemTableEhChoosenTerminals;
    const int row = t->findRow(QStringLiteral("N_ID"), rowId);
    if (row < 0)
        return;
    QSqlRecord r = t->record(row);
    r.setValue(QStringLiteral("N_VALUE_3"), railNo);
    t->updateRecord(row, r);
}

void TDM::RefreshSpecification()
{
    if (!isConnected())
        return;
    // An open specification is read again on its next use; a closed one is opened now.
    if (MemTableEhSpecification->isOpen())
        MemTableEhSpecification->invalidate();
    else
        reopen(MemTableEhSpecification);
}

bool TDM::AddDinRailsToSpecification()
{
    if (!isConnected())
        return false;
    if (!reopen(ZQueryGroupedTerminalsByDin))
        return false;
    const double width = m_hooks->enclosureDinRailWidth();
    Transaction tx(m_db);
    if (!execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")))
        return false;
    // One row per rail in use; numbered and shown once, after the last one.
    for (int row = 0; row < ZQueryGroupedTerminalsByDin->count(); ++row) {
        const int id = GetGLobalId();
        QVariantMap v{{QStringLiteral("N_ID"), id},
                      {QStringLiteral("N_TYPE"), 10},
                      {QStringLiteral("VC_NAME"), ZQueryGroupedTerminalsByDin->value(row, QStringLiteral("VC_NAME"))},
                      {QStringLiteral("VEXO_CODE"), ZQueryGroupedTerminalsByDin->value(row, QStringLiteral("VEXO_CODE"))},
                      {QStringLiteral("N_COUNT"), 1},
                      {QStringLiteral("N_OWNER_ID"), 1},
                      {QStringLiteral("N_VALUE_3"), ZQueryGroupedTerminalsByDin->value(row, QStringLiteral("N_DIN_NO"))},
                      {QStringLiteral("N_ITEM_ID"), 0},
                      {QStringLiteral("N_VALUE_1"), 0},
                      {QStringLiteral("N_VALUE_2"), 0},
                      {QStringLiteral("N_VALUE_4"), 0},
                      {QStringLiteral("N_VALUE_5"), 0},
                      {QStringLiteral("V_VALUE_1"), QString()}};
        if (width != 0)
            v.insert(QStringLiteral("N_WIDTH"), width);
        QStringList cols = v.keys(), params;
        for (const QString& c : cols)
            params << u':' + c;
        if (id < 0 || !execute(QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (%1) VALUES (%2)").arg(cols.join(u','), params.join(u',')), v))
            return false;
    }
    return tx.commit();
}

void TDM::enclosureRowChanged(bool listBeingFilled, bool enclosureIsBad)
{
    if (m_state)
        m_state->ContentsChanged = false;
    if (listBeingFilled || enclosureIsBad)
        return;
    m_hooks->resetDefaultSideSchemas();
    m_hooks->rewriteEnclosureItem();
}

// ---- events of the data sets over the working set ----

void TDM::connectWorkingSetEvents()
{
    MemTable* terminals = MemTableEhChoosenTerminals;
    terminals->setNewRecordHook([this](QSqlRecord& r) {
        r.setValue(QStringLiteral("N_COLOR"), terminalColour(MemTableEhChoosenTerminals->count()));
        r.setValue(QStringLiteral("N_TYPE"), 1);
    });
    connect(terminals, &MemTable::beforeInsert, this, [this] {
        MemTable* t = MemTableEhChoosenTerminals;
        m_terminalInsertWasEmpty = t->isEmpty();
        const int rail = t->value(t->currentRow(), QStringLiteral("N_VALUE_3")).toInt();
        m_terminalInsertRail = rail == 0 ? 1 : rail;
    });
    for (MemTable* t : {MemTableEhChoosenTerminals, MemTableEhChoosenTerminalsFull}) {
        t->setBeforePostHook([this](QSqlRecord& r) { terminalBeforePost(r); });
        connect(t, &MemTable::rowPosted, this, &TDM::terminalPosted);
        connect(t, &MemTable::rowDeleted, this, [this] {
            contentsChanged();
            if (m_state)
                m_state->gArranged = false;
            terminalsChanged();
        });
    }

    for (MemTable* t : {MemTableEhChoosenBridge, MemTableEhChoosenBridgeMounted})
        t->setNewRecordHook([this](QSqlRecord& r) {
            r.setValue(QStringLiteral("N_TYPE"), 5);
            r.setValue(QStringLiteral("N_VALUE_5"), 100);
            MemTable* templates = ZTableDinRailsTemplates;
            r.setValue(QStringLiteral("N_VALUE_3"), templates->value(templates->currentRow(), QStringLiteral("N_DIN_RAIL_NO")));
        });

    MemTable* glands = MemTableEhChoosenGlands;
    glands->setNewRecordHook([](QSqlRecord& r) { r.setValue(QStringLiteral("V_VALUE_1"), QStringLiteral("Side A")); });
    // An edited gland without a side goes to side A.
    glands->setBeforePostHook([](QSqlRecord& r) {
        if (r.value(QStringLiteral("V_VALUE_1")).toString().isEmpty())
            r.setValue(QStringLiteral("V_VALUE_1"), QStringLiteral("Side A"));
    });
    connect(glands, &MemTable::rowPosted, this, &TDM::glandPosted);
    connect(glands, &MemTable::rowDeleted, this, [this] {
        contentsChanged();
        NumberLegend();
        RefreshSpecification();
    });

    MemTable* elements = MemTableEhChoosenCE;
    connect(elements, &MemTable::rowPosted, this, [this] {
        contentsChanged();
        RefreshSpecification();
    });
    connect(elements, &MemTable::rowDeleted, this, [this] {
        contentsChanged();
        RefreshSpecification();
    });
    connect(MemTableEhChoosenItems, &MemTable::rowPosted, this, &TDM::contentsChanged);

    // Changing the rail of a template row takes that rail's terminals off.
    connect(ZTableDinRailsTemplates, &MemTable::rowPosted, this, [this](const QSqlRecord& row) {
        execute(QStringLiteral("EXECUTE PROCEDURE DELETE_ALL_TERMINALS_FROM_RAIL(:N_RAIL_NO)"),
                {{QStringLiteral("N_RAIL_NO"), row.value(QStringLiteral("N_DIN_RAIL_NO"))}});
        reopen(MemTableEhChoosenTerminals);
    });
}

void TDM::terminalBeforePost(QSqlRecord& row)
{
    // A terminal joins the DIN rail its rail number already carries; the first one on a rail takes
    // the default rail of the catalogue terminal's DIN rail type.
    const QVariant rail = row.value(QStringLiteral("N_VALUE_3"));
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = :RAIL"));
    q.bindValue(QStringLiteral(":RAIL"), rail);
    QVariant dinRail;
    if (q.exec())
        while (q.next())
            dinRail = q.value(0);
    if (dinRail.isNull()) {
        // The row's own catalogue terminal decides; without one, the terminal current in the catalogue.
        int type = 0;
        QSqlQuery t(m_db);
        t.prepare(QStringLiteral("SELECT N_DIN_TYPE_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_ID = :ID"));
        t.bindValue(QStringLiteral(":ID"), row.value(QStringLiteral("N_ITEM_ID")));
        if (t.exec() && t.next())
            type = t.value(0).toInt();
        else if (MemTableEhRefTerminals->isOpen())
            type = MemTableEhRefTerminals->value(MemTableEhRefTerminals->currentRow(), QStringLiteral("N_DIN_RAIL_TYPE_ID")).toInt();
        dinRail = defaultDinRailForType(type);
    }
    row.setValue(QStringLiteral("N_VALUE_4"), dinRail);
}

void TDM::terminalPosted()
{
    contentsChanged();
    if (m_state)
        m_state->gArranged = false;
    AddDinRailsToSpecification();
    runProcedure(QStringLiteral("DELETE_ALL_MARKERS"));
    runProcedure(QStringLiteral("ADD_MARKERS_BY_TERMINALS"));
    NumberLegend();
    terminalsChanged();
}

void TDM::terminalsChanged()
{
    RefreshSpecification();
    reopen(ZQueryChoosenDinRails);
}

void TDM::glandPosted(const QSqlRecord&)
{
    contentsChanged();
    NumberLegend();
    RefreshSpecification();
    m_hooks->recomputeContinuityPlateGeometry();
}

} // namespace boxcraft
