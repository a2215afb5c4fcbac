#include "app/ConfigurationReadModel.h"

#include "configuration/AppState.h"
#include "data/CatalogueStatements.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosurePort.h"
#include "glands/GlandTypes.h"
#include "interior/Buses.h"
#include "interior/DinRails.h"
#include "interior/PlacedBridges.h"

#include <QSqlRecord>

#include <algorithm>

namespace boxcraft {

namespace {

ConfigurationSnapshot::Row toRow(const QSqlRecord& r)
{
    auto d = [&r](const QString& c) { return r.value(c).toDouble(); };
    auto t = [&r](const QString& c) { return r.value(c).toString(); };
    ConfigurationSnapshot::Row row;
    row.id = r.value(wt::N_ID).toInt();
    row.type = r.value(wt::N_TYPE).toInt();
    row.itemId = r.value(wt::N_ITEM_ID).toInt();
    row.count = d(wt::N_COUNT);
    row.name = t(wt::VC_NAME);
    row.code = t(wt::VEXO_CODE);
    row.text = t(wt::V_VALUE_1);
    row.value1 = d(wt::N_VALUE_1);
    row.value2 = d(wt::N_VALUE_2);
    row.value3 = d(wt::N_VALUE_3);
    row.value4 = d(wt::N_VALUE_4);
    row.value5 = d(wt::N_VALUE_5);
    row.width = d(wt::N_WIDTH);
    row.section = d(wt::N_SECTION);
    row.owner = r.value(wt::N_OWNER_ID).toInt();
    row.parent = r.value(wt::N_PARENT_ID).toInt();
    row.colour = r.value(wt::N_COLOR).toInt();
    row.flag1 = r.value(wt::B_VALUE_1).toInt() == 1;
    row.flag2 = r.value(wt::B_VALUE_2).toInt() == 1;
    row.flag3 = r.value(wt::B_VALUE_3).toInt() == 1;
    row.flag4 = r.value(wt::B_VALUE_4).toInt() == 1;
    row.text2 = t(wt::VC_VALUE_2);
    row.text3 = t(wt::VC_VALUE_3);
    row.text4 = t(wt::VC_VALUE_4);
    row.text5 = t(wt::VC_VALUE_5);
    row.legendNo = t(wt::VC_LEGEND_NO);
    row.sortLocal = d(QStringLiteral("N_SORT_LOCAL"));
    return row;
}

} // namespace

ConfigurationReadModel::ConfigurationReadModel(AppState& state, TDM& dm, EnclosurePort& enclosure)
    : m_state(state), m_dm(dm), m_enclosure(enclosure)
{}

std::shared_ptr<const ConfigurationReadModel::Stored> ConfigurationReadModel::stored()
{
    if (m_stored)
        return m_stored;
    auto s = std::make_shared<Stored>();
    if (m_dm.isConnected()) {
        if (!m_glandTypesRead) {
            bool ok = false;
            for (const QVariant& type : m_dm.column(
                     QStringLiteral("SELECT N_TYPE FROM GLOBAL_ITEM_TYPES WHERE B_IS_GLAND = 1"), {}, &ok))
                m_glandTypes.insert(type.toInt());
            m_glandTypesRead = ok;
        }
        // The whole working set in one read; the glands are its rows in their view's order (by id).
        for (const QSqlRecord& r :
             m_dm.records(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID"))) {
            const ConfigurationSnapshot::Row row = toRow(r);
            s->rows << row;
            if (m_glandTypes.contains(row.type))
                s->glands << row;
        }
        // The terminals with their catalogue values, by rail, their order on it, then id.
        for (const QSqlRecord& r : m_dm.records(QStringLiteral("SELECT * FROM V_CHOOSEN_TERMINALS"))) {
            ConfigurationSnapshot::Row row = toRow(r);
            row.voltage = r.value(QStringLiteral("N_VOLTAGE")).toDouble();
            row.current = r.value(QStringLiteral("N_CURRENT")).toDouble();
            s->terminals << row;
        }
        // Totals as the catalogue groups them (its own order of articles).
        for (const QSqlRecord& r : m_dm.records(sql::controlElementTotals()))
            s->totals << ConfigurationSnapshot::ElementTotal{r.value(QStringLiteral("N_SUM")).toDouble(),
                                                             r.value(wt::VEXO_CODE).toString()};
    }
    m_stored = s;
    return s;
}

void ConfigurationReadModel::fillEnclosure(ConfigurationSnapshot& s) const
{
    s.enclosureShown = m_state.EnclosureShown;
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    const int row = m_enclosure.selectedEnclosureRow();
    if (!list || !list->isOpen() || row < 0)
        return;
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
    e.dinRailWidth = d("N_DIN_RAIL_WIDTH");
    e.maxCurrent = d("MAX_CURRENT");
    e.mountingPlate = t("VC_MOUNTING_PLATE");
    e.continuityPlates = {t("VC_OFFSHORE_PLATE"), t("VC_OFFSHORE_PLATE_2"), t("VC_OFFSHORE_PLATE_3"),
                          t("VC_OFFSHORE_PLATE_4")};
    e.chosenByUser = m_state.enclosureChosenByUser;
    e.glandsDoNotFit = m_enclosure.selectedEnclosureIsBad();
}

void ConfigurationReadModel::fillLayout(ConfigurationSnapshot& s) const
{
    if (m_state.gBuses)
        for (size_t i = 0; i < 8; ++i) {
            const TBus& b = (*m_state.gBuses)[i];
            s.busbars[i] = {b.nN_BUS_ID, b.nN_TERMINAL_COUNT, b.nN_BUS_WIDTH, b.strVC_NAME, b.strVC_CODE};
        }
    s.arranged = m_state.gArranged;
    if (m_state.gDinRails) {
        const TDinRails& rails = *m_state.gDinRails;
        const QList<PlacedBridge> bridges = placedBridgesOf(rails);
        for (int r = 1; r <= TDinRails::kMaxRails; ++r) {
            const TDinRail* rail = rails.railInUse(r);
            for (int slot = 1; rail && slot <= TDinRail::kMaxGroups; ++slot) {
                const TTerminalGroup* g = rail->group(slot);
                if (!g || g->nCount <= 0)
                    continue;
                ConfigurationSnapshot::Group group{g->nId, r, slot, g->nCount, g->sName, {}, {}};
                for (int k = 1; k <= std::min(g->nCount, TTerminalGroup::kMaxPositions); ++k)
                    group.marks << g->mark(k);
                for (const PlacedBridge& b : bridges)
                    if (b.terminalRowId == g->nId)
                        group.bridges
                            << ConfigurationSnapshot::Bridge{b.lane, b.position, b.positions, b.bridgeId};
                s.groups << group;
            }
        }
    }
    if (m_state.gGlands)
        for (const TCGland& g : m_state.gGlands->items)
            if (!g.strSide.isEmpty())
                s.placedGlands << ConfigurationSnapshot::PlacedGland{g.strSide, g.strName, g.strLegendNo,
                                                                     g.nX,      g.nY,      g.nRadius};
}

std::shared_ptr<const QList<ConfigurationSnapshot::BillLine>> ConfigurationReadModel::bill()
{
    if (m_bill)
        return m_bill;
    auto lines = std::make_shared<QList<ConfigurationSnapshot::BillLine>>();
    if (m_dm.isConnected()) {
        // The bill as the specification shows it (its copy is read again only when out of date).
        MemTable* bill = m_dm.specification().MemTableEhSpecification;
        if (bill->isOpen() ? bill->sync() : bill->open())
            for (int i = 0; i < bill->count(); ++i)
                *lines << ConfigurationSnapshot::BillLine{
                    bill->value(i, wt::VC_LEGEND_NO).toString(),
                    bill->value(i, wt::VC_NAME).toString(),
                    bill->value(i, QStringLiteral("VC_NAME_FULL")).toString(),
                    bill->value(i, QStringLiteral("VC_NAME_RUS_FULL")).toString(),
                    bill->value(i, wt::VEXO_CODE).toString(),
                    bill->value(i, wt::N_COUNT).toDouble(),
                    bill->value(i, wt::N_TYPE).toInt(),
                    bill->value(i, wt::N_ID).toInt()};
    }
    m_bill = lines;
    return lines;
}

SnapshotPtr ConfigurationReadModel::snapshot(Contents contents)
{
    auto s = std::make_shared<ConfigurationSnapshot>();
    s->controlStation = m_state.ControlStationMode;
    s->general = m_state.general;
    s->options = m_state.options;
    s->spaces = m_state.spaces;
    s->titleBlock = m_state.titleBlock;
    s->registration = m_state.registration;
    s->language = m_state.CurrentLanguage;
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
