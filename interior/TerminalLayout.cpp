/*
 * Turns the working set's terminal rows into the DIN rail layout and writes the canvas order back
 * into them. BuildLayoutFromTerminals reads the terminal rows and every terminal's rail profiles
 * from the catalogue, then hands them to BuildLayout. BuildLayout collects each rail number's rows
 * on a scratch rail, copies them onto the real rails, then numbers every terminal.
 * ChangeOrderInTableTerminals goes the other way: the groups' canvas positions become the rows'
 * sort order inside one action. GetCountOfVariousGroups only reads the same table.
 */
#include "interior/TerminalLayout.h"

#include "interior/PlacedBridges.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"

#include <QSqlRecord>

#include <algorithm>

namespace boxcraft {

TTypeDinRails LoadTerminalRailTypes(const QList<int>& railTypesOfTerminal)
{
    TTypeDinRails types;
    // With no catalogue rows the loop never runs and the terminal fits any profile; each row
    // clears the flag, so only a later "any" row sets it again.
    types.bDinAny = true;
    for (int type : railTypesOfTerminal) {
        types.bDinAny = false;
        switch (type) {
        case TH35x75:
            types.bDin_TH_35_75 = true;
            break;
        case G32:
            types.bDin_G_32 = true;
            break;
        case TH15x5:
            types.bDin_TH_15_5 = true;
            break;
        case TH35x15:
            types.bDin_TH_35_15 = true;
            break;
        case AnyProfile:
            types.bDinAny = true;
            break;
        default:
            break;
        }
    }
    return types;
}

LayoutBuildResult BuildLayout(const QList<TerminalRow>& rows, const QHash<int, QList<int>>& railTypes,
                              TDinRails& rails)
{
    LayoutBuildResult result;
    rails.ClearAll();
    for (int n = 1; n <= TDinRails::kMaxRails; ++n) {
        // The rail number's rows, collected on a rail that takes any profile and any length.
        TDinRail collect(AnyProfile, 5000.0, 5000, 1);
        for (const TerminalRow& row : rows) {
            if (row.railNo != n)
                continue;
            // The row is refused whole: no group is built for it, so none of its terminals reach
            // the layout.
            if (row.count > TTerminalGroup::kMaxPositions) {
                result.refused << QStringLiteral("%1 (rail %2): %3 terminals, at most %4 in one group")
                                      .arg(row.name)
                                      .arg(n)
                                      .arg(row.count)
                                      .arg(TTerminalGroup::kMaxPositions);
                continue;
            }
            auto group = std::make_unique<TTerminalGroup>(
                row.id, row.count, row.name, row.width, row.height, 1.0, row.colour, row.imgTemplate,
                row.schemaTemplate, row.owner, row.type, row.rowNo, row.itemId);
            // A terminal with no catalogue profile rows gets an empty list here and so fits any
            // rail.
            group->SetTypeDinRails(LoadTerminalRailTypes(railTypes.value(row.itemId)));
            // A group of count 0 is built but never added, so it takes no slot and is not refused.
            if (row.count > 0 && collect.AddGroup(group, false, true) == TDinRail::kNoRoom)
                result.refused << QStringLiteral("%1 (rail %2): a rail holds at most %3 groups")
                                      .arg(row.name)
                                      .arg(n)
                                      .arg(TDinRail::kMaxGroups);
        }
        for (int slot = 1; slot <= TDinRail::kMaxGroups; ++slot) {
            TTerminalGroup* collected = collect.group(slot);
            // Slots left empty or holding an empty group are skipped, so the real rail gets the
            // collected groups in slot order with no gaps.
            if (!collected || collected->nCount <= 0)
                continue;
            // Rails missing below slot n are made of this group's profile, so that the group's
            // rail is slot n.
            while (!rails.rail(n)) {
                auto rail = std::make_unique<TDinRail>(collected->GetTypeDinRail(),
                                                       std::max(5000.0, collected->GetGroupWidth()),
                                                       std::max(5000, collected->GetGroupWidthScr()), 1);
                if (rails.AddDinRail(rail) == TDinRail::kNoRoom)
                    break;
            }
            // The scratch rail keeps its own group; the real rail gets a copy.
            auto group = std::make_unique<TTerminalGroup>(*collected);
            int correct = 0;
            rails.AddToDinRail(n, group, true, 1, correct);
        }
    }
    // Numbering runs once, after every rail number has its groups.
    rails.MarkAllUnmarkedTerminals();
    return result;
}

LayoutBuildResult BuildLayoutFromTerminals(TDM& dm, TDinRails& rails)
{
    MemTable* table = dm.interior().MemTableEhChoosenTerminalsFull;
    // The table is refreshed so the layout reflects the working set as it is now.
    table->refresh();
    QList<TerminalRow> rows;
    QList<int> terminals;
    for (int r = 0; r < table->count(); ++r) {
        TerminalRow row;
        row.id = table->value(r, wt::N_ID).toInt();
        row.railNo = table->value(r, wt::N_VALUE_3).toInt();
        row.count = table->value(r, wt::N_COUNT).toInt();
        row.name = table->value(r, wt::VC_NAME).toString();
        row.width = table->value(r, wt::N_WIDTH).toDouble();
        row.height = table->value(r, QStringLiteral("N_TERMINAL_LENGTH")).toDouble();
        row.colour = table->value(r, wt::N_COLOR).toInt();
        row.imgTemplate = table->value(r, QStringLiteral("VC_IMG_TEMPLATE")).toString();
        row.schemaTemplate = table->value(r, QStringLiteral("VC_SCHEMA_TEMPLATE")).toString();
        row.owner = table->value(r, wt::N_VALUE_1).toInt();
        row.type = table->value(r, wt::N_VALUE_2).toInt();
        // The record number, counted from 1, not the row's id.
        row.rowNo = r + 1;
        row.itemId = table->value(r, wt::N_ITEM_ID).toInt();
        rows << row;
        terminals << row.itemId;
    }
    // The profiles of every terminal in one read of the catalogue, in its row order.
    QHash<int, QList<int>> railTypes;
    MemTable* profiles = dm.interior().ZReadOnlyQueryDinrails;
    // When the catalogue cannot be opened the map stays empty and every terminal is treated as
    // fitting any profile.
    if (profiles->isOpen() || profiles->open())
        for (int r = 0; r < profiles->count(); ++r)
            railTypes[profiles->value(r, QStringLiteral("N_TERMINAL_ID")).toInt()]
                << profiles->value(r, QStringLiteral("N_DIN_RAIL_ID")).toInt();
    LayoutBuildResult result = BuildLayout(rows, railTypes, rails);
    // The new groups take the bridges the marking placed on them.
    result.refused += RestorePlacedBridges(dm, rails);
    return result;
}

int GetCountOfVariousGroups(TDM& dm)
{
    MemTable* table = dm.interior().MemTableEhChoosenTerminalsFull;
    // An open table is synced, a closed one is opened; if either fails the count is 0.
    if (!(table->isOpen() ? table->sync() : table->open()))
        return 0;
    struct Kind
    {
        double section, voltage, current;
        bool operator==(const Kind&) const = default;
    };
    QList<Kind> remembered;
    int count = 0;
    for (int r = 0; r < table->count(); ++r) {
        const Kind kind{table->value(r, wt::N_SECTION).toDouble(),
                        table->value(r, QStringLiteral("N_VOLTAGE")).toDouble(),
                        table->value(r, QStringLiteral("N_CURRENT")).toDouble()};
        // Equality is exact on all three doubles: two rows of section 2.5 with the same voltage
        // and current count once. Rows with no section are never counted.
        if (kind.section <= 0 || remembered.contains(kind))
            continue;
        ++count;
        if (remembered.size() < 30)
            remembered << kind;
    }
    return count;
}

bool ChangeOrderInTableTerminals(TDM& dm, const QList<CanvasGroupOrder>& groups)
{
    ActionScope action = dm.action();
    // One running position over all rails: if rail 1 has three groups they take 0, 1, 2 and the
    // first group of rail 2 takes 3.
    int position = 0;
    for (int d = 1; d <= TDinRails::kMaxRails; ++d) {
        QList<CanvasGroupOrder> onRail;
        for (const CanvasGroupOrder& g : groups)
            if (g.dinId == d && onRail.size() < TDinRail::kMaxGroups)
                onRail << g;
        // Stable, so groups with the same left edge keep the order they were given.
        std::stable_sort(onRail.begin(), onRail.end(),
                         [](const CanvasGroupOrder& a, const CanvasGroupOrder& b) { return a.x < b.x; });
        for (const CanvasGroupOrder& g : onRail) {
            // A group at or left of 0 keeps its old sort value and uses up no position.
            if (g.x <= 0)
                continue;
            dm.execute(QStringLiteral(
                           "UPDATE VIRT_CHOOSEN_ITEMS SET N_SORT_LOCAL = :P WHERE N_ID = :ID AND N_TYPE = 1"),
                       {{QStringLiteral("P"), position++}, {QStringLiteral("ID"), g.id}});
        }
    }
    // The legend is renumbered and the tables reopened inside the same action, so they match the
    // new order when it commits.
    dm.NumberLegend();
    dm.reopenWorkingSetTables();
    return action.commit();
}

} // namespace boxcraft
