/*
 * Builds the SQL texts used on the catalogue and on the working set of chosen items
 * (VIRT_CHOOSEN_ITEMS). Each function only returns text; the ":NAME" placeholders are bound by the
 * caller. specification and specificationByGroups each join five UNION ALL branches. One branch
 * covers the working rows themselves, and four add a line for each gland accessory (seal 41,
 * locknut 42, earth tag 43, serrated washer 47). Each accessory branch finds the accessory through
 * the gland's VVODI column, and every accessory except the seal is gated by a B_VALUE flag.
 * workingSetColumns supplies the column list that workingSetExport selects.
 */
#include "data/CatalogueStatements.h"

namespace boxcraft::sql {

// Only rows with C_ACTIVE NULL or 1 are listed. The DIN type's name comes from a correlated
// subquery. Callers read the aliases n_din_rail_type_id and Leng, not the source column names.
QString refTerminals()
{
    return QStringLiteral(
        "select distinct  c_active, N_TERMINAL_ID, N_MANUFACTURER_ID, VC_name_ENG, VC_NAME_RUS, N_CURRENT, "
        "N_CROSS_SECTION, N_VOLTAGE, N_din_type_ID as n_din_rail_type_id,\n"
        "(select V.vc_name from din_types as V where V.n_type_id = N_din_type_ID) as din_type, \n"
        "N_parent_ID, N_width, N_height, N_LENGTH as Leng, VC_IMG_TEMPLATE, VC_VEXO_CODE, "
        "VC_SCHEMA_TEMPLATE,\n"
        "VC_MANUFACTURER_CODE, b_atex, b_trts, b_iec, n_terminal_type_id, n_global_type_id\n"
        "FROM ITEMS_TERMINALS\n"
        "WHERE (C_ACTIVE IS NULL OR C_ACTIVE = 1)");
}

// Ordered by thread diameter, then id, so glands of equal diameter keep a fixed order.
QString refGlands()
{
    return QStringLiteral(
        "SELECT V.N_ID, V.VC_NAME, V.manufacturer, V.razmer, V.diametr, V.KABEL, V.OUTER_DIAMETR, "
        "V.LENGTH_R, \n"
        "(SELECT V.VC_NAME FROM V_COLOR V WHERE V.N_COLOR_ID = COLOR) AS VC_COLOR, V.DIAMETR_ARMOR, \n"
        "V.DIAMETR_METAL, V.TEMP_DOWN, V.TEMP_UP, V.OUTER_DIAMETR_KABEL, V.N_LENGTH_THREAD, "
        "V.N_LENGTH_PROTRUSION, \n"
        "V.VC_SCHEMA_TEMPLATE, V.VEXO_CODE, V.VC_OWNER_CODE, V.B_ATEX, V.B_TRTS, V.B_IEC, V.N_SEAL_ID, \n"
        "V.N_LOCKNUT_ID, V.N_EARTHTAG_ID, V.N_TYPE,\n"
        "(SELECT T.VC_NAME FROM GLOBAL_ITEM_TYPES T WHERE T.N_TYPE = V.N_TYPE) AS VC_TYPE_NAME,\n"
        "N_INNER_LENGTH, VC_NAME_RUS\n"
        "FROM VVODI V\n"
        "WHERE (C_ACTIVE IS NULL OR C_ACTIVE = 1)\n"
        "ORDER BY N_THREAD_DIAMETER, N_ID");
}

// Bind :N_TERMINAL_ID. The IN subquery returns each bridge once, however many bonds link it to the
// terminal.
QString bridgesForTerminal()
{
    return QStringLiteral("SELECT  N_BRIDGE_ID, VC_NAME_ENG, VC_NAME_RUS, N_NUMBER_OF_POSITIONS,\n"
                          "     N_PITCH, N_LENGTH, N_WIDTH, N_HEIGHT, N_CURRENT, VC_MANUFACTURER_CODE,\n"
                          "     VC_VEXO_CODE, N_MANUFACTURER_ID, B_CAN_BE_CUT_OFF\n"
                          "FROM    ITEMS_TERMINALS_BRIDGES\n"
                          "WHERE N_BRIDGE_ID IN \n"
                          "(\n"
                          "SELECT  DISTINCT N_BRIDGE_ID\n"
                          "        FROM    ITEMS_TERMINALS_BRIDGES_BONDS\n"
                          "        WHERE   N_TERMINAL_ID = :N_TERMINAL_ID\n"
                          ")");
}

// The gland accessories come from the gland's catalogue row. A working row is a gland only when
// its type is the catalogue gland's type: other items (terminals, bridges) share the id range and
// must not pick up a gland's accessories. Every join below is on a primary key, so it finds at
// most the one row it is after.
//
// How an item is mounted or supplied is the GLOBAL_REF row whose id the row keeps in N_VALUE_5,
// but only a row meant for the item's kind (N_TYPE_ID: 1 terminals and bridges, 40 glands, the
// item type itself for the manual and the options). Other rows keep other numbers there: a tag
// plate its height, so a 101 mm plate must not read as "supplied loose" nor a 100 mm one as
// "mounted".
static QString mountJoins(const QString& kind)
{
    // The LEFT JOIN keeps a row whose N_VALUE_5 matches no reference for that kind, with VC_MOUNT
    // and VC_MOUNT_RUS left null.
    return QStringLiteral("LEFT JOIN GLOBAL_REF R ON R.N_ID = V.N_VALUE_5 AND R.N_TYPE_ID = %1\n").arg(kind);
}

// The mounting kind of a row of the "all rows" branch, whose type T is the row's own.
static QString rowMountKind()
{
    // Example: a row of type 5 looks up kind 1, a row whose type is flagged B_IS_GLAND looks up
    // 40, and a row of type 12 that is not a gland looks up 12.
    return QStringLiteral(
        "CASE WHEN V.N_TYPE IN (1, 5) THEN 1 WHEN T.B_IS_GLAND = 1 THEN 40 ELSE V.N_TYPE END");
}

// An accessory line shows how its gland is mounted.
static QString glandMountKind()
{
    return QStringLiteral("40");
}

// type fills %1 (the accessory's item type), link fills %2 (the VVODI column holding the accessory
// id), orderDigit fills %3 and the flag becomes %5's WHERE. Example: legend "7" with orderDigit
// "2" gives the order key "00070002". Each accessory line takes its gland row's N_COUNT. The eight
// ' ' columns stand in for the items branch's accessory columns so that both branches have the
// same 28 columns in the same order. Any column added to one branch must be added to the other.
static QString accessoryBranch(int type, const QString& link, const QString& orderDigit, const QString& flag)
{
    return QStringLiteral(
               "SELECT lpad(V.VC_LEGEND_NO,4,'0') || lpad('%3',4,'0') AS VC_LEGEND_FOR_ORDER, 10 AS N_SORT, "
               "' ' AS VC_LEGEND_NO, V.N_ID, A.N_ID AS N_ITEM_ID, A.VC_NAME, "
               "L.VC_NAME_IN_LEGEND AS VC_NAME_FULL, L.VC_NAME_RUS_IN_LEGEND AS VC_NAME_RUS_FULL, "
               "V.N_COUNT, %1 AS N_TYPE, A.VC_NAME AS VEXO_CODE, V.N_OWNER_ID, V.B_VALUE_1, V.B_VALUE_3, "
               "V.B_VALUE_4, "
               "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
               "V.N_VALUE_5, R.VC_NAME AS VC_MOUNT, R.VC_NAME_RUS AS VC_MOUNT_RUS, V.N_WIDTH, V.VC_VALUE_3\n"
               "FROM VIRT_CHOOSEN_ITEMS V\n"
               "JOIN VVODI VV ON VV.N_ID = V.N_ITEM_ID AND VV.N_TYPE = V.N_TYPE\n"
               "JOIN CABLE_GLANDS_ACC A ON A.N_ID = VV.%2\n"
               "JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = %1\n"
               "%4"
               "LEFT JOIN DRW_GET_NAME_IN_LEGEND(V.N_ITEM_ID, %1, A.VC_NAME, A.VC_NAME, V.N_VALUE_3) L ON 1 "
               "= 1\n"
               "%5")
        .arg(type)
        .arg(link, orderDigit, mountJoins(glandMountKind()),
             flag.isEmpty() ? QString() : QStringLiteral("WHERE ") + flag);
}

QString specification()
{
    // The accessory columns come from LEFT JOINs, so glands without accessories and non-gland rows
    // keep them null. Only rows whose type has a GLOBAL_ITEM_TYPES row appear here.
    const QString items =
        QStringLiteral(
            "SELECT V.VC_LEGEND_NO_SORT_L1 AS VC_LEGEND_FOR_ORDER, T.N_SORT, V.VC_LEGEND_NO, V.N_ID, "
            "V.N_ITEM_ID, "
            "V.VC_NAME, L.VC_NAME_IN_LEGEND AS VC_NAME_FULL, L.VC_NAME_RUS_IN_LEGEND AS VC_NAME_RUS_FULL, "
            "V.N_COUNT, V.N_TYPE, V.VEXO_CODE, V.N_OWNER_ID, V.B_VALUE_1, V.B_VALUE_3, V.B_VALUE_4, "
            "TL.VC_NAME AS VC_LOCKNUT, AL.VC_NAME AS VC_LOCKNUT_CODE, TS.VC_NAME AS VC_ENTRY_SEAL, "
            "AS1.VC_NAME AS VC_ENRTY_SEAL_CODE, TE.VC_NAME AS VC_EARTH_TAG, AE.VC_NAME AS VC_EARTH_TAG_CODE, "
            "TW.VC_NAME AS VC_SERRATED_WASHER, AW.VC_NAME AS VC_SERRATER_CODE, "
            "V.N_VALUE_5, R.VC_NAME AS VC_MOUNT, R.VC_NAME_RUS AS VC_MOUNT_RUS, V.N_WIDTH, V.VC_VALUE_3\n"
            "FROM VIRT_CHOOSEN_ITEMS V\n"
            "JOIN GLOBAL_ITEM_TYPES T ON V.N_TYPE = T.N_TYPE\n"
            "LEFT JOIN VVODI VV ON VV.N_ID = V.N_ITEM_ID AND VV.N_TYPE = V.N_TYPE\n"
            "LEFT JOIN CABLE_GLANDS_ACC AL ON AL.N_ID = VV.N_LOCKNUT_ID\n"
            "LEFT JOIN GLOBAL_ITEM_TYPES TL ON TL.N_TYPE = AL.N_TYPE\n"
            "LEFT JOIN CABLE_GLANDS_ACC AS1 ON AS1.N_ID = VV.N_SEAL_ID\n"
            "LEFT JOIN GLOBAL_ITEM_TYPES TS ON TS.N_TYPE = AS1.N_TYPE\n"
            "LEFT JOIN CABLE_GLANDS_ACC AE ON AE.N_ID = VV.N_EARTHTAG_ID\n"
            "LEFT JOIN GLOBAL_ITEM_TYPES TE ON TE.N_TYPE = AE.N_TYPE\n"
            "LEFT JOIN CABLE_GLANDS_ACC AW ON AW.N_ID = VV.N_SERRATED_WASHER_ID\n"
            "LEFT JOIN GLOBAL_ITEM_TYPES TW ON TW.N_TYPE = AW.N_TYPE\n"
            "%1"
            "LEFT JOIN DRW_GET_NAME_IN_LEGEND(V.N_ITEM_ID, V.N_TYPE, V.VC_NAME, V.VC_NAME, V.N_VALUE_3) L ON "
            "1 = 1\n")
            .arg(mountJoins(rowMountKind()));

    // The seal branch has no flag, so every gland with a seal id gets a seal line. Locknut, earth
    // tag and washer lines need B_VALUE_1, B_VALUE_3 and B_VALUE_4 respectively. Each branch ends
    // in '\n' because "UNION ALL" follows it directly.
    return QStringLiteral(
               "SELECT VC_LEGEND_FOR_ORDER, N_SORT, VC_LEGEND_NO, N_ID, N_ITEM_ID, VC_NAME, VC_NAME_FULL, "
               "VC_NAME_RUS_FULL, N_COUNT, N_TYPE, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_3, B_VALUE_4, "
               "VC_LOCKNUT, VC_LOCKNUT_CODE, VC_ENTRY_SEAL, VC_ENRTY_SEAL_CODE, VC_EARTH_TAG, "
               "VC_EARTH_TAG_CODE, "
               "VC_SERRATED_WASHER, VC_SERRATER_CODE, N_VALUE_5, VC_MOUNT, VC_MOUNT_RUS, N_WIDTH, "
               "VC_VALUE_3\n"
               "FROM (\n%1UNION ALL\n%2UNION ALL\n%3UNION ALL\n%4UNION ALL\n%5)")
        .arg(items, accessoryBranch(41, QStringLiteral("N_SEAL_ID"), QStringLiteral("1"), {}) + u'\n',
             accessoryBranch(42, QStringLiteral("N_LOCKNUT_ID"), QStringLiteral("2"),
                             QStringLiteral("V.B_VALUE_1 = 1")) +
                 u'\n',
             accessoryBranch(43, QStringLiteral("N_EARTHTAG_ID"), QStringLiteral("3"),
                             QStringLiteral("V.B_VALUE_3 = 1")) +
                 u'\n',
             accessoryBranch(47, QStringLiteral("N_SERRATED_WASHER_ID"), QStringLiteral("4"),
                             QStringLiteral("V.B_VALUE_4 = 1")) +
                 u'\n');
}

// Every working row is totalled, whoever its owner. Rows without an owner or with owner 0 (an
// integer field the program leaves unset) are the configurator maker's own articles (owner
// 10000). A row whose owner OWNERS does not hold keeps its owner id and gets an empty owner name:
// an inner join would drop it from the bill without a word. All five branches follow this rule.
static QString groupBranch(const QString& sortExpr, int accessoryType, const QString& link,
                           const QString& flag)
{
    const QString groupCols = QStringLiteral("G.N_ID AS N_GROUP_ID, G.VC_NAME AS VC_GROUP_NAME, "
                                             "G.VC_NAME_RUS AS VC_GROUP_NAME_RUS");
    // Example: N_OWNER_ID NULL or 0 becomes 10000, and 37 stays 37. The same expression is used
    // for the column and the join, so the grouped owner id and the looked-up name agree.
    const QString ownerId = QStringLiteral("IIF(COALESCE(V.N_OWNER_ID,0) = 0,10000,V.N_OWNER_ID)");
    const QString ownerCols =
        QStringLiteral("%1 AS N_OWNER_ID, COALESCE(O.VC_NAME,'') AS VC_OWNER").arg(ownerId);
    const QString ownerJoin = QStringLiteral("LEFT JOIN OWNERS O ON O.N_OWNER_ID = %1\n").arg(ownerId);
    // Type 0 selects the plain item branch; link and flag are not used there.
    if (accessoryType == 0)
        return QStringLiteral("SELECT %1 AS N_SORT, V.N_ITEM_ID, L.VC_NAME_IN_LEGEND AS VC_NAME_FULL, "
                              "L.VC_NAME_RUS_IN_LEGEND AS VC_NAME_RUS_FULL, V.VEXO_CODE, %4, "
                              "%2, V.N_COUNT\n"
                              "FROM VIRT_CHOOSEN_ITEMS V\n"
                              "JOIN GLOBAL_ITEM_TYPES T ON V.N_TYPE = T.N_TYPE\n"
                              "JOIN GLOBAL_ITEM_GROUPS G ON T.N_ITEM_GROUP_ID = G.N_ID\n"
                              "%3"
                              "LEFT JOIN DRW_GET_NAME_IN_LEGEND(V.N_ITEM_ID, V.N_TYPE, V.VC_NAME, V.VC_NAME, "
                              "V.N_VALUE_3) L ON 1 = 1\n")
            .arg(sortExpr, groupCols, ownerJoin, ownerCols);
    // The group G here is that of the accessory's own type (T is joined on the accessory type),
    // not the gland's.
    return QStringLiteral("SELECT %1 AS N_SORT, A.N_ID AS N_ITEM_ID, L.VC_NAME_IN_LEGEND AS VC_NAME_FULL, "
                          "L.VC_NAME_RUS_IN_LEGEND AS VC_NAME_RUS_FULL, A.VC_NAME AS VEXO_CODE, %7, "
                          "%2, V.N_COUNT\n"
                          "FROM VIRT_CHOOSEN_ITEMS V\n"
                          "JOIN VVODI VV ON V.N_ITEM_ID = VV.N_ID AND VV.N_TYPE = V.N_TYPE\n"
                          "JOIN CABLE_GLANDS_ACC A ON VV.%4 = A.N_ID\n"
                          "JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = %5\n"
                          "JOIN GLOBAL_ITEM_GROUPS G ON T.N_ITEM_GROUP_ID = G.N_ID\n"
                          "%3"
                          "LEFT JOIN DRW_GET_NAME_IN_LEGEND(V.N_ITEM_ID, %5, A.VC_NAME, A.VC_NAME, "
                          "V.N_VALUE_3) L ON 1 = 1\n"
                          "%6")
        .arg(sortExpr, groupCols, ownerJoin, link)
        .arg(accessoryType)
        .arg(flag.isEmpty() ? QString() : QStringLiteral("WHERE ") + flag + u'\n', ownerCols);
}

// SUM with GROUP BY merges all lines that share item, names, code, owner and group into one total.
// The sort offsets put each accessory kind after its group's items. Example: group sort 40 gives
// items 40, locknuts 41, earth tags 42, washers 43 and seals 44.
QString specificationByGroups()
{
    return QStringLiteral(
               "SELECT N_SORT, N_ITEM_ID, VC_NAME_FULL, VC_NAME_RUS_FULL, VEXO_CODE, N_OWNER_ID, VC_OWNER, "
               "N_GROUP_ID, VC_GROUP_NAME, VC_GROUP_NAME_RUS, SUM(N_COUNT) AS N_COUNT\n"
               "FROM (\n%1UNION ALL\n%2UNION ALL\n%3UNION ALL\n%4UNION ALL\n%5)\n"
               "GROUP BY N_SORT, N_ITEM_ID, VC_NAME_FULL, VC_NAME_RUS_FULL, VEXO_CODE, N_OWNER_ID, VC_OWNER, "
               "N_GROUP_ID, VC_GROUP_NAME, VC_GROUP_NAME_RUS\n"
               "ORDER BY N_SORT")
        .arg(groupBranch(QStringLiteral("G.N_SORT + 1"), 42, QStringLiteral("N_LOCKNUT_ID"),
                         QStringLiteral("V.B_VALUE_1 = 1")),
             groupBranch(QStringLiteral("G.N_SORT + 2"), 43, QStringLiteral("N_EARTHTAG_ID"),
                         QStringLiteral("V.B_VALUE_3 = 1")),
             groupBranch(QStringLiteral("G.N_SORT + 3"), 47, QStringLiteral("N_SERRATED_WASHER_ID"),
                         QStringLiteral("V.B_VALUE_4 = 1")),
             groupBranch(QStringLiteral("G.N_SORT + 4"), 41, QStringLiteral("N_SEAL_ID"), {}),
             groupBranch(QStringLiteral("G.N_SORT"), 0, {}, {}));
}

// Sums the counts of item types 100 to 400 inclusive, one row per VEXO_CODE.
QString controlElementTotals()
{
    return QStringLiteral("SELECT SUM(N_COUNT) AS N_SUM, VEXO_CODE\n"
                          "FROM VIRT_CHOOSEN_ITEMS\n"
                          "WHERE N_TYPE >=100 AND N_TYPE <=400\n"
                          "GROUP BY VEXO_CODE");
}

// The comma join is an inner join. The GROUP BY yields one row per DIN type and rail number,
// ordered by rail number.
QString terminalsGroupedByDin()
{
    return QStringLiteral("select      d.n_type_id, d.vc_name, d.vexo_code, t.n_din_no\n"
                          "from        V_CHOOSEN_TERMINALS T, din_types D\n"
                          "where       D.n_type_id = T.din_type\n"
                          "group by    d.n_type_id, d.vc_name, d.vexo_code, t.n_din_no\n"
                          "order by    t.n_din_no");
}

// The order of this list is the column order of the export.
QStringList workingSetColumns()
{
    return {QStringLiteral("N_ID"),
            QStringLiteral("N_TYPE"),
            QStringLiteral("N_ITEM_ID"),
            QStringLiteral("N_COUNT"),
            QStringLiteral("VC_NAME"),
            QStringLiteral("N_COLOR"),
            QStringLiteral("V_VALUE_1"),
            QStringLiteral("N_VALUE_1"),
            QStringLiteral("N_VALUE_2"),
            QStringLiteral("N_VALUE_3"),
            QStringLiteral("N_VALUE_4"),
            QStringLiteral("N_VALUE_5"),
            QStringLiteral("VC_VALUE_2"),
            QStringLiteral("VC_VALUE_3"),
            QStringLiteral("VC_VALUE_4"),
            QStringLiteral("VC_VALUE_5"),
            QStringLiteral("VEXO_CODE"),
            QStringLiteral("VC_VEXO_CODE_1"),
            QStringLiteral("VC_VEXO_CODE_2"),
            QStringLiteral("VC_VEXO_CODE_3"),
            QStringLiteral("B_VALUE_1"),
            QStringLiteral("B_VALUE_2"),
            QStringLiteral("B_VALUE_3"),
            QStringLiteral("B_VALUE_4"),
            QStringLiteral("N_WIDTH"),
            QStringLiteral("N_SECTION"),
            QStringLiteral("N_OWNER_ID"),
            QStringLiteral("N_PARENT_ID"),
            QStringLiteral("N_SORT_LOCAL"),
            QStringLiteral("VC_LEGEND_NO"),
            QStringLiteral("VC_LEGEND_NO_SORT_L1"),
            QStringLiteral("VC_LEGEND_NO_SORT_L2")};
}

QString workingSetExport()
{
    QStringList columns;
    for (const QString& c : workingSetColumns())
        columns << QStringLiteral("V.") + c;
    // Example start: "SELECT V.N_ID, V.N_TYPE, …", followed by the full legend name.
    return QStringLiteral("SELECT %1, L.VC_NAME_IN_LEGEND AS VC_NAME_FULL\n"
                          "from virt_choosen_items V\n"
                          "LEFT JOIN DRW_GET_NAME_IN_LEGEND(V.N_ITEM_ID, V.N_TYPE, V.VC_NAME, V.VC_NAME, "
                          "V.N_VALUE_3) L ON 1 = 1")
        .arg(columns.join(u", "));
}

QString dinRailsInUse()
{
    // Only type-1 rows are read, one row per distinct pair of rail number and rail id. The rail's
    // type comes from a correlated subquery.
    return QStringLiteral("select distinct N_VALUE_3 as N_DIN_RAIL_NO, N_VALUE_4 AS N_DINRAIL_ID,\n"
                          "(SELECT D.N_DIN_RAIL_TYPE_ID\n"
                          "FROM    DIN_RAILS D\n"
                          "WHERE   D.N_ID = N_VALUE_4\n"
                          ") AS N_DIN_RAIL_TYPE_ID\n"
                          "FROM VIRT_CHOOSEN_ITEMS\n"
                          "WHERE   N_TYPE = 1");
}

QString moveRailToDinRail()
{
    // Bind :N_DINRAIL_ID and :OLD_N_DIN_RAIL_NO. Only type-1 rows on that rail number get the new
    // rail id; their rail number is left unchanged.
    return QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET\n"
                          "  N_VALUE_4 = :N_DINRAIL_ID\n"
                          "WHERE\n"
                          "N_VALUE_3 = :OLD_N_DIN_RAIL_NO\n"
                          "AND N_TYPE = 1");
}

QString busbarsTopLevel()
{
    return QStringLiteral("select * from buses where n_parent_id is null");
}

QString drawingBlockFields()
{
    return QStringLiteral("SELECT N_ID, VC_BLOCK_NAME, VC_FIELD, "
                          "N_COORD_X, N_COORD_Y, N_POSITION, N_FONT_COLOR, N_FONT_HEIGHT, N_ALIGN,"
                          "N_WRAP_WIDTH, VC_TEXT_STYLE "
                          "FROM DRW_BLOCK_FIELDS");
}

QString textMessage()
{
    return QStringLiteral("SELECT VC_TEXT_RUS, VC_TEXT_ENG, VC_CAPTION_RUS, VC_CAPTION_ENG\n"
                          "FROM  GET_TEXT_MESSAGE(:N_ID)");
}

QString replaceTarget()
{
    // Skips rows with no type or type 0. A row matches on its own type or on its type's sort. The
    // LEFT JOIN with COALESCE counts a row with no type record as sort 0.
    return QStringLiteral("SELECT FIRST 1 V.N_ID FROM VIRT_CHOOSEN_ITEMS V\n"
                          "LEFT JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = V.N_TYPE\n"
                          "WHERE V.N_TYPE IS NOT NULL AND V.N_TYPE <> 0\n"
                          "AND (V.N_TYPE = :N_TYPE OR COALESCE(T.N_SORT, 0) = :N_SORT)");
}

QString availableBridges()
{
    // There is no DISTINCT here, so this returns one row per bond, with every bridge column,
    // fewest positions first.
    return QStringLiteral("SELECT  B.*\n"
                          "FROM    ITEMS_TERMINALS_BRIDGES_BONDS BB,\n"
                          "        ITEMS_TERMINALS_BRIDGES B\n"
                          "WHERE   B.N_BRIDGE_ID = BB.N_BRIDGE_ID\n"
                          "AND     BB.N_TERMINAL_ID = :N_TERMINAL_ID\n"
                          "ORDER BY N_NUMBER_OF_POSITIONS");
}

QString bridgeInfo()
{
    // Bind :N_BRIDGE_ID.
    return QStringLiteral("SELECT  B.*\n"
                          "FROM    ITEMS_TERMINALS_BRIDGES B\n"
                          "WHERE   B.N_BRIDGE_ID = :N_BRIDGE_ID");
}

QString guiText()
{
    // Bind :VC_FIELD and :N_ITEM_ID for the procedure GET_GUI_TEXT.
    return QStringLiteral("SELECT  VC_TEXT_RUS, VC_TEXT_ENG\n"
                          "FROM    GET_GUI_TEXT(:VC_FIELD,:N_ITEM_ID)");
}

} // namespace boxcraft::sql
