#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace boxcraft {

// What the user tells the heat check about one row of circuits: a terminal group (a working-set
// terminal row, each of whose terminals is one circuit), a busbar slot (each bar terminal a
// circuit) or a control element row (a device that dissipates a loss of its own).
struct HeatEntry
{
    enum class Kind { Terminal, Busbar, Device };
    Kind kind = Kind::Terminal;
    // The working-set row id; for a busbar, the slot 0..7 (PE A, screen A, ... screen D).
    int key = 0;
    // The catalogue item the row held when this was entered: a row id the working set gives to
    // another item later does not take these values.
    int itemId = 0;

    double current = 0; // A through each circuit
    // Conductor cross-section, mm2; none: the largest the terminal takes.
    std::optional<double> section;
    int stranding = 5; // class of the conductor: 1 solid, 2 stranded, 5 flexible, 6 highly flexible
    // Length of each conductor inside the enclosure, mm; none: the enclosure's inner width plus
    // its inner height.
    std::optional<double> length;
    int conductors = 2;    // conductor lengths each circuit's current passes (in and out)
    double loadFactor = 1; // the share of the current that flows at once (0 to 1)
    double deviceLoss = 0; // W per piece (a fuse, a lamp, a meter)

    bool sameRow(Kind k, int rowKey, int item) const { return kind == k && key == rowKey && itemId == item; }
    // Nothing entered: such an entry is not written to a file.
    bool isDefault() const
    {
        return current == 0 && !section && stranding == 5 && !length && conductors == 2 && loadFactor == 1 &&
               deviceLoss == 0;
    }
    bool operator==(const HeatEntry&) const = default;
};

// The heat check's inputs of a configuration; saved in its file.
struct HeatInputs
{
    QList<HeatEntry> entries;

    const HeatEntry* find(HeatEntry::Kind kind, int key, int itemId) const
    {
        for (const HeatEntry& e : entries)
            if (e.sameRow(kind, key, itemId))
                return &e;
        return nullptr;
    }
    // The entry of that row, made with the defaults when there is none.
    HeatEntry& entry(HeatEntry::Kind kind, int key, int itemId)
    {
        for (HeatEntry& e : entries)
            if (e.sameRow(kind, key, itemId))
                return e;
        HeatEntry e;
        e.kind = kind;
        e.key = key;
        e.itemId = itemId;
        entries.append(e);
        return entries.last();
    }
    bool operator==(const HeatInputs&) const = default;
};

QString heatKindName(HeatEntry::Kind kind);
std::optional<HeatEntry::Kind> heatKindFromName(const QString& name);

} // namespace boxcraft
