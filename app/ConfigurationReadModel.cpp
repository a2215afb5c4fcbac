/*
 * Builds the configuration's snapshot from three sources. stored() reads the working set once into
 * rows, glands, rated and sorted terminals and control-element totals, and bill() reads the
 * specification's lines; both are cached until invalidate() drops them. fillEnclosure() and
 * fillLayout() copy the selected enclosure's list row and the busbar, rail and gland layout
 * straight from the state on every call. snapshot() joins all of these with the state's settings.
 * The gland types and terminal ratings come from the catalogue and outlive invalidate().
 */
#include "app/ConfigurationReadModel.h"

#include "configuration/AppState.h"
#include "data/CatalogueStatements.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandTypes.h"
#include "interior/Buses.h"
#include "interior/DinRails.h"
#include "interior/PlacedBridges.h"
#include "ports/EnclosurePort.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <tuple>

namespace boxcraft {

namespace {

// The columns a row is read from, looked up once per statement: a record's lookup by name walks
// its fields, which for every column of every row costs more than the read itself.
struct RowColumns
{
    // indexOf gives -1 for a column the record lacks, so a statement without, say, N_VOLTAGE
    // leaves voltage at -1, and row() then reads that field as empty instead of failing.
    explicit RowColumns(const QSqlRecord& r)
        : id(r.indexOf(wt::N_ID)), type(r.indexOf(wt::N_TYPE)), itemId(r.indexOf(wt::N_ITEM_ID)),
          count(r.indexOf(wt::N_COUNT)), name(r.indexOf(wt::VC_NAME)), code(r.indexOf(wt::VEXO_CODE)),
          text(r.indexOf(wt::V_VALUE_1)), value1(r.indexOf(wt::N_VALUE_1)), value2(r.indexOf(wt::N_VALUE_2)),
          value3(r.indexOf(wt::N_VALUE_3)), value4(r.indexOf(wt::N_VALUE_4)),
          value5(r.indexOf(wt::N_VALUE_5)), width(r.indexOf(wt::N_WIDTH)), section(r.indexOf(wt::N_SECTION)),
          owner(r.indexOf(wt::N_OWNER_ID)), parent(r.indexOf(wt::N_PARENT_ID)),
          colour(r.indexOf(wt::N_COLOR)), flag1(r.indexOf(wt::B_VALUE_1)), flag2(r.indexOf(wt::B_VALUE_2)),
          flag3(r.indexOf(wt::B_VALUE_3)), flag4(r.indexOf(wt::B_VALUE_4)), text2(r.indexOf(wt::VC_VALUE_2)),
          text3(r.indexOf(wt::VC_VALUE_3)), text4(r.indexOf(wt::VC_VALUE_4)),
          text5(r.indexOf(wt::VC_VALUE_5)), legendNo(r.indexOf(wt::VC_LEGEND_NO)),
          sortLocal(r.indexOf(QStringLiteral("N_SORT_LOCAL"))),
          voltage(r.indexOf(QStringLiteral("N_VOLTAGE"))), current(r.indexOf(QStringLiteral("N_CURRENT")))
    {}
    // Positions of the columns in the record the reader was built from; -1 means the column is
    // absent.
    int id, type, itemId, count, name, code, text, value1, value2, value3, value4, value5, width, section,
        owner, parent, colour, flag1, flag2, flag3, flag4, text2, text3, text4, text5, legendNo, sortLocal,
        voltage, current;

    // Source is anything with value(int): a QSqlQuery positioned on a row, or a CopyRow into the
    // in-memory copy. Both paths therefore give identical rows for identical columns.
    template <typename Source> ConfigurationSnapshot::Row row(const Source& r) const
    {
        // A column the statement lacks reads as empty.
        auto v = [&r](int c) { return c < 0 ? QVariant() : r.value(c); };
        // An absent or null column reads as 0 here and as an empty string below.
        auto d = [&v](int c) { return v(c).toDouble(); };
        auto t = [&v](int c) { return v(c).toString(); };
        ConfigurationSnapshot::Row row;
        row.id = v(id).toInt();
        row.type = v(type).toInt();
        row.itemId = v(itemId).toInt();
        row.count = d(count);
        row.name = t(name);
        row.code = t(code);
        row.text = t(text);
        row.value1 = d(value1);
        row.value2 = d(value2);
        row.value3 = d(value3);
        row.value4 = d(value4);
        row.value5 = d(value5);
        row.width = d(width);
        row.section = d(section);
        row.owner = v(owner).toInt();
        row.parent = v(parent).toInt();
        row.colour = v(colour).toInt();
        // A flag is set only when its column holds exactly 1; a 2, a null or an absent column all
        // read false.
        row.flag1 = v(flag1).toInt() == 1;
        row.flag2 = v(flag2).toInt() == 1;
        row.flag3 = v(flag3).toInt() == 1;
        row.flag4 = v(flag4).toInt() == 1;
        row.text2 = t(text2);
        row.text3 = t(text3);
        row.text4 = t(text4);
        row.text5 = t(text5);
        row.legendNo = t(legendNo);
        row.sortLocal = d(sortLocal);
        row.voltage = d(voltage);
        row.current = d(current);
        return row;
    }
};

// A row of a copy held in memory, its columns by their place in the copy's fields.
struct CopyRow
{
    const MemTable& table;
    int row;

    // Reads by column position, matching the indexes RowColumns took from the copy's
    // emptyRecord().
    QVariant value(int column) const { return table.value(row, column); }
};

} // namespace

ConfigurationReadModel::ConfigurationReadModel(AppState& state, TDM& dm, EnclosurePort& enclosure)
    : m_state(state), m_dm(dm), m_enclosure(enclosure)
{}

// Returns the cached read until invalidate() resets it. Callers share the pointer, so a snapshot
// already holding these rows keeps them after a reset.
std::shared_ptr<const ConfigurationReadModel::Stored> ConfigurationReadModel::stored()
{
    if (m_stored)
        return m_stored;
    auto s = std::make_shared<Stored>();
    // Without a connection an empty Stored is cached and served until the next invalidate().
    if (m_dm.isConnected()) {
        // The flag is set only when the read succeeds, so a failed read is retried at the next
        // stored(). Types already inserted stay, and the set ignores duplicates.
        if (!m_glandTypesRead) {
            bool ok = false;
            for (const QVariant& type : m_dm.column(
                     QStringLiteral("SELECT N_TYPE FROM GLOBAL_ITEM_TYPES WHERE B_IS_GLAND = 1"), {}, &ok))
                m_glandTypes.insert(type.toInt());
            m_glandTypesRead = ok;
        }
        // The whole working set in one read, by id. The grids' copy of it, when it is marked out
        // of date, is read anyway at the event loop: it is read now and the rows are taken from
        // it, so that a change (a load of thousands of rows) reads the working set once. A copy
        // not so marked may lag behind a statement that wrote around it: it is not used.
        MemTable* copy = m_dm.workingSet().MemTableEhChoosenItems;
        // The copy is used only when all of these hold: it is open, marked stale, the session's
        // action did not fail, and sync() succeeds. In any other case the working set is read by
        // the statement below.
        if (copy && copy->isOpen() && copy->isStale() && !m_dm.session().actionFailed() && copy->sync()) {
            const RowColumns columns(copy->emptyRecord());
            s->rows.reserve(copy->count());
            for (int i = 0; i < copy->count(); ++i)
                s->rows << columns.row(CopyRow{*copy, i});
            // Sorting by id gives the same order as the statement's ORDER BY N_ID. Being stable,
            // it keeps the copy's order among equal ids.
            std::stable_sort(s->rows.begin(), s->rows.end(),
                             [](const ConfigurationSnapshot::Row& a, const ConfigurationSnapshot::Row& b) {
                                 return a.id < b.id;
                             });
        } else {
            // The column positions are taken from the first row's record and reused for every
            // later row.
            std::optional<RowColumns> columns;
            m_dm.forEachRow(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID"), {},
                            [&](const QSqlRecord& names, const QSqlQuery& r) {
                                if (!columns)
                                    columns.emplace(names);
                                s->rows << columns->row(r);
                            });
        }
        // The glands are the working set's rows in their view's order (by id).
        for (const ConfigurationSnapshot::Row& r : std::as_const(s->rows))
            if (m_glandTypes.contains(r.type))
                s->glands << r;
        // The terminals (type 1) by rail, their order on it, then id, as their view orders them;
        // their rated values from the catalogue, which does not change while the program runs.
        QStringList missing;
        // Each unrated item id is asked for once. For terminals whose items are 7, 7 and 9, none
        // yet rated, ids holds I7→7 and I9→9 and missing holds ":I7" and ":I9".
        QVariantMap ids;
        for (const ConfigurationSnapshot::Row& r : std::as_const(s->rows))
            if (r.type == wt::Terminal) {
                s->terminals << r;
                if (!m_terminalRatings.contains(r.itemId) &&
                    !ids.contains(QStringLiteral("I%1").arg(r.itemId))) {
                    ids.insert(QStringLiteral("I%1").arg(r.itemId), r.itemId);
                    missing << QStringLiteral(":I%1").arg(r.itemId);
                }
            }
        // The IN list is made of named placeholders bound from ids, so no item id is pasted into
        // the statement's text.
        if (!missing.isEmpty()) {
            for (const QSqlRecord& r : m_dm.records(
                     QStringLiteral("SELECT N_TERMINAL_ID, N_VOLTAGE, N_CURRENT FROM ITEMS_TERMINALS WHERE "
                                    "N_TERMINAL_ID IN (%1)")
                         .arg(missing.join(u',')),
                     ids))
                m_terminalRatings.insert(r.value(0).toInt(), {r.value(1).toDouble(), r.value(2).toDouble()});
            // A terminal the catalogue does not hold is rated at nothing; asked once.
            for (const QVariant& id : std::as_const(ids))
                if (!m_terminalRatings.contains(id.toInt()))
                    m_terminalRatings.insert(id.toInt(), {0, 0});
        }
        // std::tie compares lexicographically: rail (value3), then sortLocal, then id. For
        // example, (2, 1, 50) comes before (2, 3, 10), which comes before (3, 0, 1).
        std::stable_sort(s->terminals.begin(), s->terminals.end(),
                         [](const ConfigurationSnapshot::Row& a, const ConfigurationSnapshot::Row& b) {
                             return std::tie(a.value3, a.sortLocal, a.id) <
                                    std::tie(b.value3, b.sortLocal, b.id);
                         });
        // Ratings are applied to the terminal copies only, not to s->rows. An item missing from
        // the map would read {0, 0}, but every terminal's item was inserted above, either from the
        // catalogue or as {0, 0}.
        for (ConfigurationSnapshot::Row& t : s->terminals) {
            const std::pair<double, double> rating = m_terminalRatings.value(t.itemId);
            t.voltage = rating.first;
            t.current = rating.second;
        }
        // Totals as the catalogue groups them (its own order of articles).
        for (const QSqlRecord& r : m_dm.records(sql::controlElementTotals()))
            s->totals << ConfigurationSnapshot::ElementTotal{r.value(QStringLiteral("N_SUM")).toDouble(),
                                                             r.value(wt::VEXO_CODE).toString()};
    }
    // Cached even when the reads returned nothing, so an empty working set is not read again
    // within the same change.
    m_stored = s;
    return s;
}

// enclosureShown is always copied. The enclosure itself stays at its defaults (present false)
// unless the list is open and a row is selected.
void ConfigurationReadModel::fillEnclosure(ConfigurationSnapshot& s) const
{
    s.enclosureShown = m_state.EnclosureShown;
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    const int row = m_enclosure.selectedEnclosureRow();
    if (!list || !list->isOpen() || row < 0)
        return;
    // Column names are read from the selected row of the list; the text values are trimmed.
    auto d = [&](const char* c) { return list->value(row, QLatin1String(c)).toDouble(); };
    auto t = [&](const char* c) { return list->value(row, QLatin1String(c)).toString().trimmed(); };
    ConfigurationSnapshot::Enclosure& e = s.enclosure;
    e.present = true;
    e.id = m_state.selectedEnclosureId;
    e.listedName = t("VC_NAME");
    e.nameInt = t("VC_NAME_INT");
    e.height = d("HEIGHT");
    e.width = d("WIDTH");
    e.depth = d("DEPTH");
    e.depthFull = d("DEPTH_FULL");
    e.internalWidth = d("N_INTERNAL_WIDTH");
    e.dinRailWidth = d("N_DIN_RAIL_WIDTH");
    e.maxCurrent = d("MAX_CURRENT");
    e.powerEx = d("N_POWER_EX");
    e.secondHolePos = d("N_SECOND_HOLE_POS");
    e.mountingPlate = t("VC_MOUNTING_PLATE");
    e.continuityPlates = {t("VC_OFFSHORE_PLATE"), t("VC_OFFSHORE_PLATE_2"), t("VC_OFFSHORE_PLATE_3"),
                          t("VC_OFFSHORE_PLATE_4")};
    e.chosenByUser = m_state.enclosureChosenByUser;
    e.glandsDoNotFit = m_enclosure.selectedEnclosureIsBad();
}

// Copies the state as it stands, with no caching: each of the eight busbar slots when gBuses
// exists, the rails in use, and the non-empty terminal groups on each rail.
void ConfigurationReadModel::fillLayout(ConfigurationSnapshot& s) const
{
    if (m_state.gBuses)
        for (size_t i = 0; i < 8; ++i) {
            const TBus& b = (*m_state.gBuses)[i];
            s.busbars[i] = {b.nN_BUS_ID,  b.nN_TERMINAL_COUNT, b.nN_BUS_WIDTH,     b.strVC_NAME,
                            b.strVC_CODE, b.nN_OWNER_ID,       b.nN_TERMINAL_WIDTH};
        }
    s.arranged = m_state.gArranged;
    if (m_state.gDinRails) {
        const TDinRails& rails = *m_state.gDinRails;
        const QList<PlacedBridge> bridges = placedBridgesOf(rails);
        for (int r = 1; r <= TDinRails::kMaxRails; ++r) {
            const TDinRail* rail = rails.railInUse(r);
            if (rail)
                s.rails << ConfigurationSnapshot::Rail{r, rail->nType};
            // Groups are visited only on a rail in use. A group that is missing or has a count of
            // 0 or less is skipped.
            for (int slot = 1; rail && slot <= TDinRail::kMaxGroups; ++slot) {
                const TTerminalGroup* g = rail->group(slot);
                if (!g || g->nCount <= 0)
                    continue;
                ConfigurationSnapshot::Group group{g->nId,       r,          slot,       g->nCount,
                                                   g->sName,     {},         {},         g->strSchemaTemplate,
                                                   g->nWidth,    g->nHeight, g->nItemId, g->IsTerminal(),
                                                   g->strMarking};
                // A group counting more than kMaxPositions terminals contributes only
                // kMaxPositions marks.
                for (int k = 1; k <= std::min(g->nCount, TTerminalGroup::kMaxPositions); ++k)
                    group.marks << g->mark(k);
                // A bridge belongs to the group whose id equals the bridge's terminalRowId.
                // placedBridgesOf() is called once per call of fillLayout, not once per group.
                for (const PlacedBridge& b : bridges)
                    if (b.terminalRowId == g->nId)
                        group.bridges
                            << ConfigurationSnapshot::Bridge{b.lane, b.position, b.positions, b.bridgeId};
                s.groups << group;
            }
        }
    }
    // Only glands that are placed on a side, meaning strSide is non-empty, go into the snapshot.
    if (m_state.gGlands)
        for (const TCGland& g : m_state.gGlands->items)
            if (!g.strSide.isEmpty())
                s.placedGlands << ConfigurationSnapshot::PlacedGland{g.strSide, g.strName, g.strLegendNo,
                                                                     g.nX,      g.nY,      g.nRadius};
}

// Cached like stored(). If the specification copy can neither be synced nor opened, an empty bill
// is cached until invalidate().
std::shared_ptr<const QList<ConfigurationSnapshot::BillLine>> ConfigurationReadModel::bill()
{
    if (m_bill)
        return m_bill;
    auto lines = std::make_shared<QList<ConfigurationSnapshot::BillLine>>();
    if (m_dm.isConnected()) {
        // The bill as the specification shows it (its copy is read again only when out of date).
        MemTable* bill = m_dm.specification().MemTableEhSpecification;
        // The makers' names: a line without a maker (or with 0, an integer the program leaves
        // unset) is the configurator maker's own article, as in the bill by groups.
        MemTable* owners = m_dm.reference().MemTableEhOwners;
        // The owners table is opened on first need and then read row by row into an id-to-name
        // map.
        if (!owners->isOpen())
            owners->open();
        QHash<int, QString> ownerNames;
        for (int i = 0; i < owners->count(); ++i)
            ownerNames.insert(owners->value(i, QStringLiteral("N_OWNER_ID")).toInt(),
                              owners->value(i, QStringLiteral("VC_NAME")).toString().trimmed());
        // An open copy is brought up to date with sync(); a closed one is opened instead.
        if (bill->isOpen() ? bill->sync() : bill->open())
            for (int i = 0; i < bill->count(); ++i) {
                auto v = [&](const QString& field) { return bill->value(i, field); };
                // Both a null and a zero owner read 0 through toInt(), and either is taken as
                // 10000. That same id then looks up the owner name, which is empty when no owner
                // row has it.
                const int ownerId = v(wt::N_OWNER_ID).toInt() == 0 ? 10000 : v(wt::N_OWNER_ID).toInt();
                *lines << ConfigurationSnapshot::BillLine{
                    .legendNo = v(wt::VC_LEGEND_NO).toString(),
                    .name = v(wt::VC_NAME).toString(),
                    .nameEnglish = v(QStringLiteral("VC_NAME_FULL")).toString(),
                    .nameRussian = v(QStringLiteral("VC_NAME_RUS_FULL")).toString(),
                    .code = v(wt::VEXO_CODE).toString(),
                    .count = v(wt::N_COUNT).toDouble(),
                    .type = v(wt::N_TYPE).toInt(),
                    .rowId = v(wt::N_ID).toInt(),
                    .ownerId = ownerId,
                    .owner = ownerNames.value(ownerId),
                    .value5 = v(wt::N_VALUE_5).toDouble(),
                    .mount = v(QStringLiteral("VC_MOUNT")).toString(),
                    .mountRussian = v(QStringLiteral("VC_MOUNT_RUS")).toString(),
                    .width = v(wt::N_WIDTH).toDouble(),
                    .text3 = v(wt::VC_VALUE_3).toString()};
            }
    }
    m_bill = lines;
    return lines;
}

// The settings are copied on every call, while the working-set parts come from the cache. For
// Contents other than Everything, bill() is not called and s->bill stays empty.
SnapshotPtr ConfigurationReadModel::snapshot(Contents contents)
{
    auto s = std::make_shared<ConfigurationSnapshot>();
    s->controlStation = m_state.ControlStationMode;
    s->general = m_state.general;
    s->options = m_state.options;
    s->spaces = m_state.spaces;
    s->titleBlock = m_state.titleBlock;
    s->registration = m_state.registration;
    s->heat = m_state.heat;
    s->language = m_state.CurrentLanguage;
    // Holding the shared pointer keeps these rows alive for the copies below, even if the cache is
    // reset meanwhile.
    const std::shared_ptr<const Stored> db = stored();
    s->rows = db->rows;
    s->terminals = db->terminals;
    s->glands = db->glands;
    s->controlElementTotals = db->totals;
    if (contents == Contents::Everything)
        s->bill = *bill();
    fillEnclosure(*s);
    fillLayout(*s);
    return s;
}

} // namespace boxcraft
