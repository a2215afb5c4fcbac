/*
 * Owns the catalogue connection and every MemTable the program reads through, all made once in the
 * constructor and tied to the one DataSession. The catalogue and reference sets are built first,
 * then the working-set sets, whose shapes point at some of them as lookup tables or masters; the
 * latter are also listed apart so that a reconnect can mark them out of date together.
 * connectCatalogue opens the connection and afterConnect opens the sets needed at once, and
 * openStartupDataSets opens the rest. Ad hoc statements run through the session, and each failure
 * comes back through its failed signal into lastError and databaseError.
 */
#include "data/TDM.h"

#include "data/CatalogueStatements.h"
#include "data/WorkingTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace boxcraft {

namespace {

// Filter of the terminal catalogue: a non-null C_ACTIVE passes only when it reads as 1, so a 2 is
// hidden just as a 0 is. GetTerminalInfo applies the same rule in SQL.
bool isActive(const RowRef& r)
{
    const QVariant v = r.value(QStringLiteral("C_ACTIVE"));
    return v.isNull() || v.toInt() == 1;
}

// The write statements of the item data sets, over the columns each kind of writer carries.
WriteStatements workingWrites(wt::Carriers writer)
{
    // Every item copy built from this finds its row by wt::N_ID, but terminals and components
    // write only the columns ItemWrites carries, and glands only those GlandWrites carries.
    return WriteStatements::forTable(wt::kTable, wt::columnsCarriedBy(writer), wt::N_ID);
}

MemTableShape::Lookup ownerLookup(const QString& name, const QString& keyField, MemTable* owners)
{
    // The fields are, in order, the added field, this row's key field, the table, its key
    // N_OWNER_ID and the value VC_NAME. The result is the owner's name for the row whose
    // N_OWNER_ID equals this row's keyField.
    return {name, keyField, owners, QStringLiteral("N_OWNER_ID"), QStringLiteral("VC_NAME")};
}

} // namespace

TDM::TDM(QObject* parent) : QObject(parent)
{
    // Every statement failure in the session ends here, including those raised through report(),
    // so lastError always holds the latest one.
    connect(&m_session, &DataSession::failed, this, [this](const QString& message) {
        m_lastError = message;
        emit databaseError(message);
    });
    connect(&m_session, &DataSession::connectionDropped, this, [this](const QString& engineText) {
        m_lastError = engineText;
        emit connectionDropped(engineText);
    });
    // Catalogue sets first: the working-set shapes take pointers to MEMTABLEEHGLOBAL_ITEM_TYPES
    // and ZTableDinRailsTemplates, which must already be made when those shapes are built.
    createCatalogueDataSets();
    createWorkingSetDataSets();
    // The working set's generic table: a posted row changes what the enclosure must hold.
    connect(m_workingSet.MemTableEhChoosenItems, &MemTable::rowPosted, this, &TDM::contentsChanged);
}

TDM::~TDM()
{
    // The data sets hold queries on the connection: they go before it is removed.
    for (MemTable* t : std::as_const(m_tables))
        t->close();
    // The tables are also children of this object, but Qt would delete them only after this body
    // has run, that is after the connection is gone; deleting them here keeps the order.
    qDeleteAll(m_tables);
    m_tables.clear();
    // Only when a connection was ever named. Both m_db and the session's handle are let go before
    // removeDatabase, which expects no QSqlDatabase to refer to the connection any more.
    if (!m_connectionName.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        m_session.setDatabase(QSqlDatabase());
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// Each data set is owned by this object and listed in m_tables. Those reading the working set are
// also listed in m_workingSetTables, which reconnect() marks out of date as a group.
MemTable* TDM::make(MemTableShape shape, bool readsWorkingSet)
{
    auto* t = new MemTable(std::move(shape), m_session, this);
    m_tables.append(t);
    if (readsWorkingSet)
        m_workingSetTables.append(t);
    return t;
}

// Within this method a lookup table is made before any shape naming it: owners before terminals,
// busbars and glands; materials before rails; rails before their templates.
void TDM::createCatalogueDataSets()
{
    ReferenceDataSets& ref = m_reference;
    ref.MemTableEhOwners = make({.name = QStringLiteral("MemTableEhOwners"),
                                 .select = QStringLiteral("SELECT N_OWNER_ID, VC_NAME FROM OWNERS"),
                                 .keyField = QStringLiteral("N_OWNER_ID")});
    ref.MemTableEhGLOBAL_ITEM_TYPES =
        make({.name = QStringLiteral("MemTableEhGLOBAL_ITEM_TYPES"),
              .select = QStringLiteral("SELECT N_TYPE, VC_NAME, N_SORT FROM GLOBAL_ITEM_TYPES"),
              .keyField = QStringLiteral("N_TYPE")});
    // When VC_NAME_RUS is null, ' ' || NULL is null too, so COALESCE adds nothing and
    // VC_NAME_ACTUAL_RUS is VC_NAME alone; with both names present they are joined by one space.
    ref.MemTableEhV_COLOR =
        make({.name = QStringLiteral("MemTableEhV_COLOR"),
              .select = QStringLiteral("SELECT N_COLOR_ID, VC_NAME, VC_NAME_ACTUAL, VC_NAME_RUS, "
                                       "VC_NAME_ENG, VC_NAME_DE, R, G, B, "
                                       "VC_NAME || COALESCE(' ' || VC_NAME_RUS, '') AS VC_NAME_ACTUAL_RUS "
                                       "FROM V_COLOR"),
              .keyField = QStringLiteral("N_COLOR_ID")});
    MemTable* owners = ref.MemTableEhOwners;

    InteriorDataSets& in = m_interior;
    // Rows never marked active (null) are listed with the active ones; 0 is switched off.
    in.MemTableEhRefTerminals = make({.name = QStringLiteral("MemTableEhRefTerminals"),
                                      .select = sql::refTerminals(),
                                      .keyField = QStringLiteral("N_TERMINAL_ID"),
                                      .filter = isActive,
                                      .sort = {QStringLiteral("VC_NAME_ENG")},
                                      .lookups = {ownerLookup(QStringLiteral("VC_MANUFACTURER"),
                                                              QStringLiteral("N_MANUFACTURER_ID"), owners)},
                                      .treeKey = QStringLiteral("N_TERMINAL_ID"),
                                      .treeParent = QStringLiteral("N_PARENT_ID")});
    in.MemTableEhRefDinRail =
        make({.name = QStringLiteral("MemTableEhRefDinRail"),
              .select = QStringLiteral(
                  "SELECT N_TYPE_ID, VC_NAME, VEXO_CODE, N_DEFAULT_DIN_RAIL_ID FROM DIN_TYPES"),
              .keyField = QStringLiteral("N_TYPE_ID")});
    // No keyField here, nor on the rails, templates and KL_DIN_RAILS sets: each selects N_ID,
    // which then identifies its rows.
    in.MemTableEhDinRailsMaterials =
        make({.name = QStringLiteral("MemTableEhDinRailsMaterials"),
              .select = QStringLiteral("SELECT N_ID, VC_NAME, VC_NAME_RUS FROM DIN_RAILS_MATERIALS")});
    in.MemTableEhDinRails = make(
        {.name = QStringLiteral("MemTableEhDinRails"),
         .select = QStringLiteral(
             "SELECT N_ID, N_DIN_RAIL_TYPE_ID, N_MANUFACTURER_ID, VC_MANUFACTURER_NAME, VC_PROFILE, "
             "N_MATERIAL_ID, N_CROSS_SECTION, VC_MANUFACTURER_CODE, VC_VEXO_CODE, VC_DIN_RAIL, "
             "VC_DIN_RAIL_RUS FROM DIN_RAILS"),
         .lookups = {{QStringLiteral("VC_MATERIAL"), QStringLiteral("N_MATERIAL_ID"),
                      in.MemTableEhDinRailsMaterials, QStringLiteral("N_ID"), QStringLiteral("VC_NAME")}}});
    // The users' rail templates: their rail's name is the DIN rail's own name. Read and written
    // through the view of the user's own and the shared ones: an edit of a shared one on a
    // server becomes the user's own copy (the database holds the rule).
    MemTable* rails = in.MemTableEhDinRails;
    // All four lookups join N_DIN_RAIL_ID to the rails' N_ID; the last one exposes the rail's
    // N_MANUFACTURER_ID under the name N_OWNER_ID. Writes are generated from the selected columns,
    // rows found by N_ID.
    in.ZTableDinRailsTemplates = make(
        {.name = QStringLiteral("ZTableDinRailsTemplates"),
         .select = QStringLiteral("SELECT N_ID, N_DIN_RAIL_ID, N_DIN_RAIL_NO FROM V_USER_DIN_RAILS_TEMPLATES "
                                  "ORDER BY N_DIN_RAIL_NO"),
         .writable = true,
         .generatedWritesTable = QStringLiteral("V_USER_DIN_RAILS_TEMPLATES"),
         .lookups = {{QStringLiteral("VC_DIN_RAIL"), QStringLiteral("N_DIN_RAIL_ID"), rails,
                      QStringLiteral("N_ID"), QStringLiteral("VC_DIN_RAIL")},
                     {QStringLiteral("VC_DIN_RAIL_RUS"), QStringLiteral("N_DIN_RAIL_ID"), rails,
                      QStringLiteral("N_ID"), QStringLiteral("VC_DIN_RAIL_RUS")},
                     {QStringLiteral("N_DIN_RAIL_TYPE_ID"), QStringLiteral("N_DIN_RAIL_ID"), rails,
                      QStringLiteral("N_ID"), QStringLiteral("N_DIN_RAIL_TYPE_ID")},
                     {QStringLiteral("N_OWNER_ID"), QStringLiteral("N_DIN_RAIL_ID"), rails,
                      QStringLiteral("N_ID"), QStringLiteral("N_MANUFACTURER_ID")}}});
    in.ZReadOnlyQueryDinrails =
        make({.name = QStringLiteral("ZReadOnlyQueryDinrails"),
              .select = QStringLiteral("SELECT N_ID, N_TERMINAL_ID, N_DIN_RAIL_ID FROM KL_DIN_RAILS")});
    // N_TERMINAL_ID starts at 0 and keeps that value until a caller changes it with setParameter,
    // which takes effect on the next open.
    in.ZQueryBridges = make({.name = QStringLiteral("ZQueryBridges"),
                             .select = sql::bridgesForTerminal(),
                             .parameters = {{QStringLiteral("N_TERMINAL_ID"), 0}},
                             .keyField = QStringLiteral("N_BRIDGE_ID")});
    in.ZTableBridges = make({.name = QStringLiteral("ZTableBridges"),
                             .select = QStringLiteral("SELECT * FROM ITEMS_TERMINALS_BRIDGES"),
                             .keyField = QStringLiteral("N_BRIDGE_ID")});
    // Eight separate copies of the same statement, kind 0..1 by side 0..3, named with one-based
    // digits: kind 1, side 3 gives "ZQueryRefBuses24". Each keeps its own current row, and
    // afterConnect opens all of them.
    for (int kind = 0; kind < 2; ++kind)
        for (int side = 0; side < 4; ++side)
            in.ZQueryRefBuses[kind][side] = make(
                {.name = QStringLiteral("ZQueryRefBuses%1%2").arg(kind + 1).arg(side + 1),
                 .select = sql::busbarsTopLevel(),
                 .keyField = QStringLiteral("N_BUS_ID"),
                 .lookups = {ownerLookup(QStringLiteral("VC_OWNER"), QStringLiteral("N_OWNER_ID"), owners)}});
    // One statement for both mount lists: the terminal mounts keep the rows whose N_TYPE_ID is 1,
    // and the gland mounts (ZTableMountsGlands) those whose N_TYPE_ID is 40.
    const QString refs = QStringLiteral("SELECT N_ID, VC_NAME, VC_NAME_RUS, N_TYPE_ID FROM GLOBAL_REF");
    in.ZTableMountsTerminals =
        make({.name = QStringLiteral("ZTableMountsTerminals"), .select = refs, .filter = [](const RowRef& r) {
                  return r.value(QStringLiteral("N_TYPE_ID")).toInt() == 1;
              }});
    const QString components = QStringLiteral("SELECT * FROM C_COMPONENTS");
    // Both component sets read every component. This one keeps only the rows with N_HAS_CHILD
    // equal to 1, the children set keeps all of them, and both carry the same tree fields.
    in.MemTableEhRefCE =
        make({.name = QStringLiteral("MemTableEhRefCE"),
              .select = components,
              .keyField = QStringLiteral("N_COMPONENT_ID"),
              .filter = [](const RowRef& r) { return r.value(QStringLiteral("N_HAS_CHILD")).toInt() == 1; },
              .treeKey = QStringLiteral("N_COMPONENT_ID"),
              .treeParent = QStringLiteral("N_PARENT_ID")});
    in.MemTableEhRefCE_Childs = make({.name = QStringLiteral("MemTableEhRefCE_Childs"),
                                      .select = components,
                                      .keyField = QStringLiteral("N_COMPONENT_ID"),
                                      .treeKey = QStringLiteral("N_COMPONENT_ID"),
                                      .treeParent = QStringLiteral("N_PARENT_ID")});

    // The gland tree hangs on KABEL as the parent field. The maker's name comes from owners
    // through this table's MANUFACTURER field.
    m_glands.MemTableEhRefGlands = make(
        {.name = QStringLiteral("MemTableEhRefGlands"),
         .select = sql::refGlands(),
         .lookups = {ownerLookup(QStringLiteral("VC_MANUFACTURER"), QStringLiteral("MANUFACTURER"), owners)},
         .treeKey = QStringLiteral("N_ID"),
         .treeParent = QStringLiteral("KABEL")});
    m_glands.ZTableMountsGlands =
        make({.name = QStringLiteral("ZTableMountsGlands"), .select = refs, .filter = [](const RowRef& r) {
                  return r.value(QStringLiteral("N_TYPE_ID")).toInt() == 40;
              }});

    // No statement here: the enclosure list is built at run time and set with setSelectSql before
    // the set is opened.
    m_enclosure.ZQueryEnclosures =
        make({.name = QStringLiteral("ZQueryEnclosures"), .keyField = QStringLiteral("VC_NAME_INT")});

    m_specification.ZTableOffshorePlates =
        make({.name = QStringLiteral("ZTableOffshorePlates"),
              .select = QStringLiteral(
                  "SELECT N_ID, VC_CODE, N_OFFSHORE_A_H, N_OFFSHORE_A_W, N_OFFSHORE_B_H, N_OFFSHORE_B_W, "
                  "N_OFFSHORE_C_H, N_OFFSHORE_C_W, N_OFFSHORE_D_H, N_OFFSHORE_D_W, N_EXCEPTION_H, "
                  "N_EXCEPTION_W, N_SIDE_B_OFFSET FROM ITEMS_OFFSHORE_PLATES")});
    m_drawing.ZQueryDrwBlockFields =
        make({.name = QStringLiteral("ZQueryDrwBlockFields"), .select = sql::drawingBlockFields()});
}

// Every set made here is flagged as reading the working set, so a reconnect marks it out of date
// instead of reading it at once.
void TDM::createWorkingSetDataSets()
{
    const bool overWorkingSet = true;
    // Each item's N_SORT is looked up by matching its N_TYPE to the item types' N_TYPE. The
    // constructor ties this set's rowPosted to contentsChanged.
    m_workingSet.MemTableEhChoosenItems =
        make({.name = QStringLiteral("MemTableEhChoosenItems"),
              .select = QStringLiteral("SELECT * FROM ") + wt::kTable,
              .writable = true,
              .generatedWritesTable = wt::kTable,
              .lookups = {{wt::N_SORT, wt::N_TYPE, m_reference.MemTableEhGLOBAL_ITEM_TYPES,
                           QStringLiteral("N_TYPE"), QStringLiteral("N_SORT")}}},
             overWorkingSet);

    InteriorDataSets& in = m_interior;
    const QString terminals = QStringLiteral("SELECT * FROM V_CHOOSEN_TERMINALS WHERE N_TYPE=1");
    // The current rail template's terminals; a terminal added here takes the template's rail.
    in.MemTableEhChoosenTerminals = make({.name = QStringLiteral("MemTableEhChoosenTerminals"),
                                          .select = terminals + QStringLiteral(" AND N_VALUE_3 = :RAIL"),
                                          .writable = true,
                                          .writes = workingWrites(wt::ItemWrites),
                                          .master = in.ZTableDinRailsTemplates,
                                          .masterField = QStringLiteral("N_DIN_RAIL_NO"),
                                          .detailField = wt::N_VALUE_3,
                                          .masterParameter = QStringLiteral("RAIL")},
                                         overWorkingSet);
    // No window shows every rail's terminals: the copy is read when the layout or a check asks.
    in.MemTableEhChoosenTerminalsFull = make({.name = QStringLiteral("MemTableEhChoosenTerminalsFull"),
                                              .select = terminals,
                                              .writable = true,
                                              .writes = workingWrites(wt::ItemWrites),
                                              .readWhenAsked = true},
                                             overWorkingSet);
    // The two bridge sets share these columns. They differ by N_VALUE_5 (101 for this set, 100 for
    // the mounted one), and the mounted set adds VC_VALUE_3 and is ordered by VC_NAME. Both take
    // the current terminal's N_ID as :PARENT.
    const QString bridgeColumns = QStringLiteral("SELECT N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, "
                                                 "N_VALUE_1, N_VALUE_2, N_VALUE_3, VEXO_CODE, N_VALUE_5, "
                                                 "N_PARENT_ID, N_OWNER_ID");
    // Bridges belong to the current terminal row: the copies read that row's (by the parent's
    // index), not every bridge of the working set.
    in.MemTableEhChoosenBridge =
        make({.name = QStringLiteral("MemTableEhChoosenBridge"),
              .select = bridgeColumns + QStringLiteral("\nFROM VIRT_CHOOSEN_ITEMS\nWHERE N_VALUE_5 = 101 AND "
                                                       "N_PARENT_ID = :PARENT"),
              .writable = true,
              .generatedWritesTable = wt::kTable,
              .master = in.MemTableEhChoosenTerminals,
              .masterField = wt::N_ID,
              .detailField = wt::N_PARENT_ID,
              .masterParameter = QStringLiteral("PARENT")},
             overWorkingSet);
    in.MemTableEhChoosenBridgeMounted =
        make({.name = QStringLiteral("MemTableEhChoosenBridgeMounted"),
              .select = bridgeColumns +
                        QStringLiteral(", VC_VALUE_3\nFROM VIRT_CHOOSEN_ITEMS\nWHERE N_VALUE_5 = 100 "
                                       "AND N_PARENT_ID = :PARENT\nORDER BY VC_NAME"),
              .writable = true,
              .generatedWritesTable = wt::kTable,
              .master = in.MemTableEhChoosenTerminals,
              .masterField = wt::N_ID,
              .detailField = wt::N_PARENT_ID,
              .masterParameter = QStringLiteral("PARENT")},
             overWorkingSet);
    in.MemTableEhChoosenCE = make({.name = QStringLiteral("MemTableEhChoosenCE"),
                                   .select = QStringLiteral("SELECT * FROM V_CHOOSEN_COMPONENTS"),
                                   .writable = true,
                                   .writes = workingWrites(wt::ItemWrites)},
                                  overWorkingSet);
    // Only a modify statement is given, sql::moveRailToDinRail; insert and remove stay empty. Rows
    // are found by N_DIN_RAIL_NO.
    in.ZQueryChoosenDinRails =
        make({.name = QStringLiteral("ZQueryChoosenDinRails"),
              .select = sql::dinRailsInUse(),
              .keyField = QStringLiteral("N_DIN_RAIL_NO"),
              .writable = true,
              .writes = WriteStatements{QString(), sql::moveRailToDinRail(), QString()}},
             overWorkingSet);
    in.ZQueryGroupedTerminalsByDin = make({.name = QStringLiteral("ZQueryGroupedTerminalsByDin"),
                                           .select = sql::terminalsGroupedByDin(),
                                           .keyField = QStringLiteral("N_DIN_NO")},
                                          overWorkingSet);

    m_glands.MemTableEhChoosenGlands = make({.name = QStringLiteral("MemTableEhChoosenGlands"),
                                             .select = QStringLiteral("SELECT * FROM V_CHOOSEN_GLANDS"),
                                             .writable = true,
                                             .writes = workingWrites(wt::GlandWrites)},
                                            overWorkingSet);

    // Accessory lines share their gland's N_ID: the line's own order key tells them apart.
    m_specification.MemTableEhSpecification = make({.name = QStringLiteral("MemTableEhSpecification"),
                                                    .select = sql::specification(),
                                                    .keyField = QStringLiteral("VC_LEGEND_FOR_ORDER"),
                                                    .sort = {QStringLiteral("VC_LEGEND_FOR_ORDER")},
                                                    // The costliest statement of the program: read
                                                    // when its panel shows it or a reader asks.
                                                    .readWhenAsked = true},
                                                   overWorkingSet);
    m_specification.ZQuerySpecificationByGroups =
        make({.name = QStringLiteral("ZQuerySpecificationByGroups"), .select = sql::specificationByGroups()},
             overWorkingSet);
    // One row per VEXO code, so that code identifies each row.
    m_enclosure.ZQueryChoosenCE_Sum = make({.name = QStringLiteral("ZQueryChoosenCE_Sum"),
                                            .select = sql::controlElementTotals(),
                                            .keyField = wt::VEXO_CODE},
                                           overWorkingSet);
    // Rows appended here (a configuration coming in) go into the working table; the legend name
    // is computed, not stored.
    m_workingSet.ZQueryPMExport =
        make({.name = QStringLiteral("ZQueryPMExport"),
              .select = sql::workingSetExport(),
              .writable = true,
              .writes = WriteStatements::forTable(wt::kTable, wt::allColumns(), wt::N_ID)},
             overWorkingSet);
}

bool TDM::connectCatalogue(const ConnectionSettings& settings)
{
    // The name is made once and then reused by later calls. openCatalogue writes its failure text
    // into m_lastError, and on failure the settings and the session are left as they were.
    if (m_connectionName.isEmpty())
        m_connectionName = QStringLiteral("catalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_db = openCatalogue(settings, m_connectionName, &m_lastError);
    if (!m_db.isOpen())
        return false;
    // Kept only after a successful open: reconnect() reopens with these settings.
    m_settings = settings;
    m_session.setDatabase(m_db);
    afterConnect();
    return true;
}

bool TDM::reconnect()
{
    // A reconnect is refused for settings that are not on a server, and while a session action is
    // running.
    if (!m_settings.onServer() || m_session.inAction())
        return false;
    // A name of its own: the old connection is let go only once the new one is open.
    const QString name = QStringLiteral("catalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = openCatalogue(m_settings, name, &m_lastError);
    if (!db.isOpen())
        return false;
    // The swap order matters: m_db is closed and replaced and the session gets the new handle
    // before removeDatabase(old), so no handle still refers to the old connection.
    const QString old = std::exchange(m_connectionName, name);
    m_db.close();
    m_db = db;
    m_session.setDatabase(m_db);
    QSqlDatabase::removeDatabase(old);
    afterConnect();
    // Working-set copies are only marked out of date, to be read later; they are skipped in the
    // loop below so that they are not also read at once.
    invalidateWorkingSetTables();
    // The copies that could not be read while the server was away are read now.
    for (MemTable* t : std::as_const(m_tables))
        if (t->isOpen() && t->isStale() && !m_workingSetTables.contains(t))
            t->refresh();
    return true;
}

// Sends the message through the session, whose failed signal sets lastError and emits
// databaseError. It always returns false, so a caller can write return report(...).
bool TDM::report(const QString& message)
{
    m_session.fail(message);
    return false;
}

// Runs on every connect and reconnect.
void TDM::afterConnect()
{
    // Owners first: the busbar grids show the maker through it.
    m_reference.MemTableEhOwners->open();
    for (auto& kind : m_interior.ZQueryRefBuses)
        for (MemTable* t : kind)
            t->open();
    m_interior.MemTableEhChoosenBridge->open();
    m_interior.MemTableEhChoosenBridgeMounted->open();
}

void TDM::openStartupDataSets()
{
    // Without a connection nothing is opened.
    if (!isConnected())
        return;
    const InteriorDataSets& in = m_interior;
    // In this list each lookup table or master comes before the sets that use it: item types
    // before items, materials, rails, templates, terminals, then bridges.
    for (MemTable* t :
         {m_reference.MemTableEhGLOBAL_ITEM_TYPES, in.MemTableEhDinRailsMaterials, in.MemTableEhDinRails,
          in.ZTableDinRailsTemplates, m_workingSet.MemTableEhChoosenItems, in.MemTableEhChoosenTerminals,
          in.MemTableEhChoosenTerminalsFull, m_glands.MemTableEhChoosenGlands, in.MemTableEhChoosenBridge,
          in.MemTableEhChoosenBridgeMounted, in.MemTableEhRefCE, in.MemTableEhRefCE_Childs,
          in.MemTableEhChoosenCE, m_drawing.ZQueryDrwBlockFields, m_specification.MemTableEhSpecification})
        t->open();
}

bool TDM::execute(const QString& statement, const QVariantMap& parameters)
{
    // Once the session's current action has failed, later statements in it are not run.
    if (m_session.actionFailed())
        return false;
    ActionScope action(m_session);
    // The statement runs inside the current action, or an action of its own, and is recorded as a
    // write. Each map key is bound with a leading colon, so the key "ID" fills :ID.
    m_session.noteWrite();
    Statement prepared(m_session, statement);
    QSqlQuery& query = prepared.query();
    bool ok = prepared.prepared();
    if (ok) {
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            query.bindValue(u':' + it.key(), it.value());
        ok = query.exec();
    }
    // The failure reaches the session before the action ends, and the result is whatever commit()
    // returns.
    if (!ok)
        report(query.lastError().text());
    return action.commit();
}

bool TDM::runProcedure(const QString& name, const QVariantMap& parameters)
{
    // The names are collected in the map's key order, which is alphabetical, so the procedure's
    // parameters must sort in the order it takes them: {ID, X} gives "EXECUTE PROCEDURE P(:ID,
    // :X)". With no parameters only the name is sent.
    QStringList params;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        params << u':' + it.key();
    return execute(QStringLiteral("EXECUTE PROCEDURE ") + name +
                       (params.isEmpty() ? QString() : u'(' + params.join(u", ") + u')'),
                   parameters);
}

bool TDM::forEachRow(const QString& statement, const QVariantMap& parameters,
                     const std::function<void(const QSqlRecord& columns, const QSqlQuery& row)>& visit)
{
    // Reads without opening an action.
    if (m_session.actionFailed())
        return false;
    Statement prepared(m_session, statement);
    QSqlQuery& query = prepared.query();
    bool ok = prepared.prepared();
    if (ok) {
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            query.bindValue(u':' + it.key(), it.value());
        ok = query.exec();
    }
    if (!ok) {
        report(query.lastError().text());
        return false;
    }
    // The column record is taken once and passed to every call of visit with the query sitting on
    // the current row. On failure visit is never called.
    const QSqlRecord columns = query.record();
    while (query.next())
        visit(columns, query);
    return true;
}

QList<QSqlRecord> TDM::records(const QString& statement, const QVariantMap& parameters, bool* succeeded)
{
    QList<QSqlRecord> rows;
    const bool ok = forEachRow(statement, parameters, [&rows](const QSqlRecord&, const QSqlQuery& row) {
        rows.append(row.record());
    });
    // On failure the list is empty, and succeeded, when given, is set to false.
    if (succeeded)
        *succeeded = ok;
    return rows;
}

QVariantList TDM::column(const QString& statement, const QVariantMap& parameters, bool* succeeded)
{
    QVariantList values;
    // Only the first column of each row is kept.
    for (const QSqlRecord& row : records(statement, parameters, succeeded))
        values.append(row.value(0));
    return values;
}

TextMessage TDM::GetTextMessage(int messageId, int language)
{
    TextMessage message;
    // Queries m_db directly, not through the session's Statement.
    QSqlQuery query(m_db);
    query.prepare(sql::textMessage());
    query.bindValue(QStringLiteral(":N_ID"), messageId);
    if (!query.exec()) {
        report(query.lastError().text());
        return message;
    }
    if (query.next()) {
        // Language 1 picks columns 0 and 2; any other value picks 1 and 3. With no matching row
        // the message stays empty.
        const bool russian = language == 1;
        message.text = query.value(russian ? 0 : 1).toString();
        message.caption = query.value(russian ? 2 : 3).toString();
    }
    return message;
}

QString TDM::GetGuiText(const QString& field, int itemId, int language)
{
    // Only languages 1 and 2 are queried; any other value returns empty without reading.
    if (language != 1 && language != 2)
        return {};
    QSqlQuery query(m_db);
    query.prepare(sql::guiText());
    query.bindValue(QStringLiteral(":VC_FIELD"), field);
    query.bindValue(QStringLiteral(":N_ITEM_ID"), itemId);
    if (!query.exec()) {
        report(query.lastError().text());
        return {};
    }
    return query.next() ? query.value(language == 1 ? 0 : 1).toString() : QString();
}

bool TDM::GetTerminalInfo(int terminalId, TerminalInfo* info)
{
    // One keyed read over the rows the terminal catalogue lists. Reopening the catalogue's data
    // set instead would read thousands of rows per call and reset the chooser grid under the user.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT N_CROSS_SECTION, N_CURRENT, N_VOLTAGE FROM ITEMS_TERMINALS "
                                 "WHERE N_TERMINAL_ID = :ID AND (C_ACTIVE IS NULL OR C_ACTIVE = 1)"));
    query.bindValue(QStringLiteral(":ID"), terminalId);
    // A failed statement is reported and returns false. A missing or inactive terminal also
    // returns false, but reports nothing and leaves info unchanged; info must point to a
    // TerminalInfo.
    if (!query.exec())
        return report(query.lastError().text());
    if (!query.next())
        return false;
    info->section = query.value(0).toDouble();
    info->current = query.value(1).toDouble();
    info->voltage = query.value(2).toInt();
    return true;
}

} // namespace boxcraft
