#include "data/TDM.h"

#include "data/CatalogueStatements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace boxcraft {

namespace {

const QStringList kTerminalWriteColumns = {
    QStringLiteral("N_ID"),        QStringLiteral("N_TYPE"),         QStringLiteral("N_ITEM_ID"),
    QStringLiteral("N_COUNT"),     QStringLiteral("VC_NAME"),        QStringLiteral("N_COLOR"),
    QStringLiteral("V_VALUE_1"),   QStringLiteral("N_VALUE_1"),      QStringLiteral("VC_VALUE_2"),
    QStringLiteral("VEXO_CODE"),   QStringLiteral("B_VALUE_1"),      QStringLiteral("B_VALUE_2"),
    QStringLiteral("B_VALUE_3"),   QStringLiteral("N_VALUE_2"),      QStringLiteral("N_VALUE_3"),
    QStringLiteral("N_WIDTH"),     QStringLiteral("N_SECTION"),      QStringLiteral("N_VALUE_4"),
    QStringLiteral("VC_VALUE_3"),  QStringLiteral("VC_VALUE_4"),     QStringLiteral("VC_VALUE_5"),
    QStringLiteral("N_OWNER_ID"),  QStringLiteral("VC_VEXO_CODE_1"), QStringLiteral("VC_VEXO_CODE_2"),
    QStringLiteral("VC_VEXO_CODE_3")};

WriteStatements terminalWrites()
{
    return WriteStatements::forTable(QStringLiteral("VIRT_CHOOSEN_ITEMS"), kTerminalWriteColumns, QStringLiteral("N_ID"));
}

WriteStatements glandWrites()
{
    QStringList columns = kTerminalWriteColumns;
    columns << QStringLiteral("B_VALUE_4") << QStringLiteral("N_VALUE_5");
    return WriteStatements::forTable(QStringLiteral("VIRT_CHOOSEN_ITEMS"), columns, QStringLiteral("N_ID"));
}

bool isActive(const MemTable::RowRef& r)
{
    const QVariant v = r.value(QStringLiteral("C_ACTIVE"));
    return v.isNull() || v.toInt() == 1;
}

} // namespace

TDM::TDM(QObject* parent) : QObject(parent)
{
    createCatalogueDataSets();
    createWorkingSetDataSets();
    for (MemTable* t : findChildren<MemTable*>(QString(), Qt::FindDirectChildrenOnly))
        connect(t, &MemTable::failed, this, [this](const QString& message) {
            m_lastError = message;
            emit databaseError(message);
        });
    connectWorkingSetEvents();
}

TDM::~TDM()
{
    // The data sets hold queries on the connection: they go before it is removed.
    const auto tables = findChildren<MemTable*>(QString(), Qt::FindDirectChildrenOnly);
    for (MemTable* t : tables)
        t->close();
    qDeleteAll(tables);
    if (!m_connectionName.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

MemTable* TDM::makeTable(const QString& name, const QString& sql)
{
    auto* t = new MemTable(name, this);
    t->setSelectSql(sql);
    t->setReadOnly(true);
    return t;
}

void TDM::createCatalogueDataSets()
{
    MemTableEhOwners = makeTable(QStringLiteral("MemTableEhOwners"),
                                 QStringLiteral("SELECT N_OWNER_ID, VC_NAME FROM OWNERS"));

    MemTableEhRefTerminals = makeTable(QStringLiteral("MemTableEhRefTerminals"), sql::refTerminals());
    // Rows never marked active (null) are listed with the active ones; 0 is switched off.
    MemTableEhRefTerminals->setFilter(isActive);
    MemTableEhRefTerminals->setSortFields({QStringLiteral("VC_NAME_ENG")});
    MemTableEhRefTerminals->setTreeFields(QStringLiteral("N_TERMINAL_ID"), QStringLiteral("N_PARENT_ID"));
    MemTableEhRefTerminals->addLookupField(QStringLiteral("VC_MANUFACTURER"), QStringLiteral("N_MANUFACTURER_ID"),
                                           MemTableEhOwners, QStringLiteral("N_OWNER_ID"), QStringLiteral("VC_NAME"));

    MemTableEhRefGlands = makeTable(QStringLiteral("MemTableEhRefGlands"), sql::refGlands());
    MemTableEhRefGlands->setTreeFields(QStringLiteral("N_ID"), QStringLiteral("KABEL"));
    MemTableEhRefGlands->addLookupField(QStringLiteral("VC_MANUFACTURER"), QStringLiteral("MANUFACTURER"),
                                        MemTableEhOwners, QStringLiteral("N_OWNER_ID"), QStringLiteral("VC_NAME"));

    MemTableEhRefCE = makeTable(QStringLiteral("MemTableEhRefCE"), QStringLiteral("SELECT * FROM C_COMPONENTS"));
    MemTableEhRefCE->setFilter([](const MemTable::RowRef& r) { return r.value(QStringLiteral("N_HAS_CHILD")).toInt() == 1; });
    MemTableEhRefCE->setTreeFields(QStringLiteral("N_COMPONENT_ID"), QStringLiteral("N_PARENT_ID"));
    MemTableEhRefCE_Childs = makeTable(QStringLiteral("MemTableEhRefCE_Childs"), QStringLiteral("SELECT * FROM C_COMPONENTS"));
    MemTableEhRefCE_Childs->setTreeFields(QStringLiteral("N_COMPONENT_ID"), QStringLiteral("N_PARENT_ID"));

    MemTableEhRefDinRail = makeTable(QStringLiteral("MemTableEhRefDinRail"),
                                     QStringLiteral("SELECT N_TYPE_ID, VC_NAME, VEXO_CODE, N_DEFAULT_DIN_RAIL_ID FROM DIN_TYPES"));
    MemTableEhDinRailsMaterials = makeTable(QStringLiteral("MemTableEhDinRailsMaterials"),
                                            QStringLiteral("SELECT N_ID, VC_NAME, VC_NAME_RUS FROM DIN_RAILS_MATERIALS"));
    MemTableEhDinRails = makeTable(
        QStringLiteral("MemTableEhDinRails"),
        QStringLiteral("SELECT N_ID, N_DIN_RAIL_TYPE_ID, N_MANUFACTURER_ID, VC_MANUFACTURER_NAME, VC_PROFILE, "
                       "N_MATERIAL_ID, N_CROSS_SECTION, VC_MANUFACTURER_CODE, VC_VEXO_CODE FROM DIN_RAILS"));
    MemTableEhDinRails->addLookupField(QStringLiteral("VC_MATERIAL"), QStringLiteral("N_MATERIAL_ID"),
                                       MemTableEhDinRailsMaterials, QStringLiteral("N_ID"), QStringLiteral("VC_NAME"));

    MemTableEhGLOBAL_ITEM_TYPES = makeTable(QStringLiteral("MemTableEhGLOBAL_ITEM_TYPES"),
                                            QStringLiteral("SELECT N_TYPE, VC_NAME, N_SORT FROM GLOBAL_ITEM_TYPES"));
    MemTableEhV_COLOR = makeTable(
        QStringLiteral("MemTableEhV_COLOR"),
        QStringLiteral("SELECT N_COLOR_ID, VC_NAME, VC_NAME_ACTUAL, VC_NAME_RUS, VC_NAME_ENG, VC_NAME_DE, R, G, B FROM V_COLOR"));

    // Filled by the enclosure filter, which builds its statement from the current choices.
    ZQueryEnclosures = makeTable(QStringLiteral("ZQueryEnclosures"), QString());

    ZTableDinRailsTemplates = makeTable(QStringLiteral("ZTableDinRailsTemplates"),
                                        QStringLiteral("SELECT N_ID, N_DIN_RAIL_ID, N_DIN_RAIL_NO FROM DIN_RAILS_TEMPLATES "
                                                       "ORDER BY N_DIN_RAIL_NO"));
    ZTableDinRailsTemplates->setReadOnly(false);
    ZTableDinRailsTemplates->setGeneratedWrites(QStringLiteral("DIN_RAILS_TEMPLATES"), QStringLiteral("N_ID"));
    ZTableDinRailsTemplates->addLookupField(QStringLiteral("VC_DIN_RAIL"), QStringLiteral("N_DIN_RAIL_ID"),
                                            MemTableEhDinRails, QStringLiteral("N_ID"), QStringLiteral("VC_PROFILE"));
    ZTableDinRailsTemplates->addLookupField(QStringLiteral("N_DIN_RAIL_TYPE_ID"), QStringLiteral("N_DIN_RAIL_ID"),
                                            MemTableEhDinRails, QStringLiteral("N_ID"),
                                            QStringLiteral("N_DIN_RAIL_TYPE_ID"));
    ZTableDinRailsTemplates->addLookupField(QStringLiteral("N_OWNER_ID"), QStringLiteral("N_DIN_RAIL_ID"),
                                            MemTableEhDinRails, QStringLiteral("N_ID"), QStringLiteral("N_MANUFACTURER_ID"));

    ZReadOnlyQueryDinrails = makeTable(QStringLiteral("ZReadOnlyQueryDinrails"),
                                       QStringLiteral("SELECT N_ID, N_TERMINAL_ID, N_DIN_RAIL_ID FROM KL_DIN_RAILS"));
    ZQueryBridges = makeTable(QStringLiteral("ZQueryBridges"), sql::bridgesForTerminal());
    ZQueryBridges->setParameter(QStringLiteral("N_TERMINAL_ID"), 0);
    ZTableBridges = makeTable(QStringLiteral("ZTableBridges"), QStringLiteral("SELECT * FROM ITEMS_TERMINALS_BRIDGES"));

    for (int kind = 0; kind < 2; ++kind) {
        for (int side = 0; side < 4; ++side) {
            MemTable* t = makeTable(QStringLiteral("ZQueryRefBuses%1%2").arg(kind + 1).arg(side + 1), sql::busbarsTopLevel());
            t->addLookupField(QStringLiteral("VC_OWNER"), QStringLiteral("N_OWNER_ID"), MemTableEhOwners,
                              QStringLiteral("N_OWNER_ID"), QStringLiteral("VC_NAME"));
            ZQueryRefBuses[kind][side] = t;
        }
    }

    const QString refs = QStringLiteral("SELECT N_ID, VC_NAME, VC_NAME_RUS, N_TYPE_ID FROM GLOBAL_REF");
    ZTableMountsTerminals = makeTable(QStringLiteral("ZTableMountsTerminals"), refs);
    ZTableMountsTerminals->setFilter([](const MemTable::RowRef& r) { return r.value(QStringLiteral("N_TYPE_ID")).toInt() == 1; });
    ZTableMountsGlands = makeTable(QStringLiteral("ZTableMountsGlands"), refs);
    ZTableMountsGlands->setFilter([](const MemTable::RowRef& r) { return r.value(QStringLiteral("N_TYPE_ID")).toInt() == 40; });

    ZTableOffshorePlates = makeTable(
        QStringLiteral("ZTableOffshorePlates"),
        QStringLiteral("SELECT N_ID, VC_CODE, N_OFFSHORE_A_H, N_OFFSHORE_A_W, N_OFFSHORE_B_H, N_OFFSHORE_B_W, "
                       "N_OFFSHORE_C_H, N_OFFSHORE_C_W, N_OFFSHORE_D_H, N_OFFSHORE_D_W, N_EXCEPTION_H, "
                       "N_EXCEPTION_W, N_SIDE_B_OFFSET FROM ITEMS_OFFSHORE_PLATES"));
    ZQueryDrwBlockFields = makeTable(QStringLiteral("ZQueryDrwBlockFields"), sql::drawingBlockFields());
}

void TDM::createWorkingSetDataSets()
{
    const QString all = QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS");
    MemTableEhChoosenItems = makeTable(QStringLiteral("MemTableEhChoosenItems"), all);
    MemTableEhChoosenItems->setReadOnly(false);
    MemTableEhChoosenItems->setGeneratedWrites(QStringLiteral("VIRT_CHOOSEN_ITEMS"), QStringLiteral("N_ID"));
    MemTableEhChoosenItems->addLookupField(QStringLiteral("N_SORT"), QStringLiteral("N_TYPE"), MemTableEhGLOBAL_ITEM_TYPES,
                                           QStringLiteral("N_TYPE"), QStringLiteral("N_SORT"));
    MemTableEhVirtChoosenItemsGlobalId =
        makeTable(QStringLiteral("MemTableEhVirtChoosenItemsGlobalId"), QStringLiteral("SELECT N_ID FROM VIRT_CHOOSEN_ITEMS"));

    const QString terminals = QStringLiteral("SELECT * FROM V_CHOOSEN_TERMINALS WHERE N_TYPE=1");
    MemTableEhChoosenTerminals = makeTable(QStringLiteral("MemTableEhChoosenTerminals"), terminals);
    MemTableEhChoosenTerminals->setReadOnly(false);
    MemTableEhChoosenTerminals->setWriteStatements(terminalWrites());
    MemTableEhChoosenTerminals->setMaster(ZTableDinRailsTemplates, QStringLiteral("N_DIN_RAIL_NO"),
                                          QStringLiteral("N_VALUE_3"));
    MemTableEhChoosenTerminalsFull = makeTable(QStringLiteral("MemTableEhChoosenTerminalsFull"), terminals);
    MemTableEhChoosenTerminalsFull->setReadOnly(false);
    MemTableEhChoosenTerminalsFull->setWriteStatements(terminalWrites());

    const QString bridgeColumns = QStringLiteral(
        "SELECT N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_VALUE_1, N_VALUE_2, N_VALUE_3, VEXO_CODE, N_VALUE_5, "
        "N_PARENT_ID, N_OWNER_ID");
    MemTableEhChoosenBridge = makeTable(QStringLiteral("MemTableEhChoosenBridge"),
                                        bridgeColumns + QStringLiteral("\nFROM VIRT_CHOOSEN_ITEMS\nWHERE N_VALUE_5 = 101"));
    MemTableEhChoosenBridgeMounted =
        makeTable(QStringLiteral("MemTableEhChoosenBridgeMounted"),
                  bridgeColumns + QStringLiteral(", VC_VALUE_3\nFROM VIRT_CHOOSEN_ITEMS\nWHERE N_VALUE_5 = 100\nORDER BY VC_NAME"));
    for (MemTable* t : {MemTableEhChoosenBridge, MemTableEhChoosenBridgeMounted}) {
        t->setReadOnly(false);
        t->setGeneratedWrites(QStringLiteral("VIRT_CHOOSEN_ITEMS"), QStringLiteral("N_ID"));
        t->setMaster(MemTableEhChoosenTerminals, QStringLiteral("N_ID"), QStringLiteral("N_PARENT_ID"));
    }

    MemTableEhChoosenGlands = makeTable(QStringLiteral("MemTableEhChoosenGlands"), QStringLiteral("SELECT * FROM V_CHOOSEN_GLANDS"));
    MemTableEhChoosenGlands->setReadOnly(false);
    MemTableEhChoosenGlands->setWriteStatements(glandWrites());
    MemTableEhChoosenCE = makeTable(QStringLiteral("MemTableEhChoosenCE"), QStringLiteral("SELECT * FROM V_CHOOSEN_COMPONENTS"));
    MemTableEhChoosenCE->setReadOnly(false);
    MemTableEhChoosenCE->setWriteStatements(terminalWrites());

    ZQueryChoosenDinRails = makeTable(QStringLiteral("ZQueryChoosenDinRails"), sql::dinRailsInUse());
    ZQueryChoosenDinRails->setReadOnly(false);
    ZQueryChoosenDinRails->setWriteStatements(WriteStatements{QString(), sql::moveRailToDinRail(), QString()});

    MemTableEhSpecification = makeTable(QStringLiteral("MemTableEhSpecification"), sql::specification());
    MemTableEhSpecification->setSortFields({QStringLiteral("VC_LEGEND_FOR_ORDER")});
    ZQuerySpecificationByGroups = makeTable(QStringLiteral("ZQuerySpecificationByGroups"), sql::specificationByGroups());
    ZQueryChoosenCE_Sum = makeTable(QStringLiteral("ZQueryChoosenCE_Sum"), sql::controlElementTotals());
    ZQueryGroupedTerminalsByDin = makeTable(QStringLiteral("ZQueryGroupedTerminalsByDin"), sql::terminalsGroupedByDin());
    ZQueryPMExport = makeTable(QStringLiteral("ZQueryPMExport"), sql::workingSetExport());
    // Rows appended here (a configuration coming in) go into the working table; the legend name
    // is computed, not stored.
    ZQueryPMExport->setReadOnly(false);
    ZQueryPMExport->setWriteStatements(
        WriteStatements::forTable(QStringLiteral("VIRT_CHOOSEN_ITEMS"), sql::workingSetColumns(), QStringLiteral("N_ID")));
}

bool TDM::connectCatalogue(const ConnectionSettings& settings)
{
    if (m_connectionName.isEmpty())
        m_connectionName = QStringLiteral("catalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_db = openCatalogue(settings, m_connectionName, &m_lastError);
    if (!m_db.isOpen())
        return false;
    for (MemTable* t : findChildren<MemTable*>(QString(), Qt::FindDirectChildrenOnly))
        t->setDatabase(m_db);
    afterConnect();
    return true;
}

bool TDM::reopen(MemTable* table)
{
    // A failure reaches the user through the table's failed() signal.
    return table->refresh();
}

bool TDM::report(const QSqlQuery& query)
{
    m_lastError = query.lastError().text();
    emit databaseError(m_lastError);
    return false;
}

void TDM::afterConnect()
{
    // Owners first: the busbar grids show the maker through it.
    reopen(MemTableEhOwners);
    for (auto& kind : ZQueryRefBuses)
        for (MemTable* t : kind)
            reopen(t);
    reopen(MemTableEhChoosenBridge);
    reopen(MemTableEhChoosenBridgeMounted);
}

void TDM::openStartupDataSets()
{
    if (!isConnected())
        return;
    // Tables the start-up has already read (emptying the working set reads its tables) are not
    // read a second time.
    for (MemTable* t : {MemTableEhGLOBAL_ITEM_TYPES, MemTableEhDinRailsMaterials, MemTableEhDinRails, ZTableDinRailsTemplates,
                        MemTableEhChoosenItems, MemTableEhChoosenTerminals, MemTableEhChoosenTerminalsFull,
                        MemTableEhChoosenGlands, MemTableEhChoosenBridge, MemTableEhChoosenBridgeMounted,
                        MemTableEhRefCE, MemTableEhRefCE_Childs, MemTableEhChoosenCE, ZQueryDrwBlockFields,
                        MemTableEhSpecification})
        t->open();
}

bool TDM::execute(const QString& statement, const QVariantMap& parameters)
{
    QSqlQuery query(m_db);
    bool ok = query.prepare(statement);
    if (ok) {
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            query.bindValue(u':' + it.key(), it.value());
        ok = query.exec();
    }
    return ok || report(query);
}

TextMessage TDM::GetTextMessage(int messageId, int language)
{
    TextMessage message;
    QSqlQuery query(m_db);
    query.prepare(sql::textMessage());
    query.bindValue(QStringLiteral(":N_ID"), messageId);
    if (!query.exec()) {
        report(query);
        return message;
    }
    if (query.next()) {
        const bool russian = language == 1;
        message.text = query.value(russian ? 0 : 1).toString();
        message.caption = query.value(russian ? 2 : 3).toString();
    }
    return message;
}

QString TDM::GetGuiText(const QString& field, int itemId, int language)
{
    if (language != 1 && language != 2)
        return {};
    QSqlQuery query(m_db);
    query.prepare(sql::guiText());
    query.bindValue(QStringLiteral(":VC_FIELD"), field);
    query.bindValue(QStringLiteral(":N_ITEM_ID"), itemId);
    if (!query.exec()) {
        report(query);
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
    if (!query.exec())
        return report(query);
    if (!query.next())
        return false;
    info->section = query.value(0).toDouble();
    info->current = query.value(1).toDouble();
    info->voltage = query.value(2).toInt();
    return true;
}

} // namespace boxcraft
