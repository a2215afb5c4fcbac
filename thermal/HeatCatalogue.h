#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

namespace boxcraft {

class TDM;

// The catalogue's figures the heat check works with, read once (the catalogue does not change
// while the program runs).
struct HeatCatalogue
{
    // A terminal or a bar terminal: its rated current (A), the loss at that current (W) and the
    // conductors it takes (mm2). A figure the catalogue lacks is 0.
    struct Clamp
    {
        double ratedCurrent = 0;
        double ratedLoss = 0;
        double section = 0;
        double maxSection = 0;
        // P = I^2 R at the rated current; 0 when the catalogue gives no loss.
        double resistance() const { return ratedCurrent > 0 ? ratedLoss / (ratedCurrent * ratedCurrent) : 0; }
    };
    QHash<int, Clamp> terminals; // by N_TERMINAL_ID
    QHash<int, Clamp> bars;      // by N_BUS_ID

    struct Conductor
    {
        double section = 0;
        int stranding = 0;
        double resistance20 = 0; // ohm per km
    };
    // By class of stranding, then by size.
    QList<Conductor> conductors;
    // The resistance at 20 degC of the listed size, or of the next smaller one the table lists
    // (a conductor between two sizes is taken at the higher resistance); none below the smallest.
    std::optional<double> resistance20(double section, int stranding) const;
    // The sizes of one class, smallest first.
    QList<double> sections(int stranding) const;

    struct Enclosure
    {
        QString nameInt;
        double innerWidth = 0, innerHeight = 0; // mm
        std::array<double, 4> power40{};        // W at 40 degC, T6..T3; 0: no figure
    };
    QList<Enclosure> enclosures;
    QHash<QString, int> enclosureIndex; // by VC_NAME_INT
    const Enclosure* enclosure(const QString& nameInt) const
    {
        const auto it = enclosureIndex.constFind(nameInt);
        return it == enclosureIndex.cend() ? nullptr : &enclosures[*it];
    }
    void addEnclosure(Enclosure e)
    {
        enclosureIndex.insert(e.nameInt, int(enclosures.size()));
        enclosures.append(std::move(e));
    }

    // The Russian names of the terminals, bars and control elements, by kind and item (the working
    // set keeps the English ones).
    QHash<QPair<int, int>, QString> russianNames;
    QString russianName(int kind, int itemId) const { return russianNames.value({kind, itemId}); }

    bool isEmpty() const { return conductors.isEmpty() && terminals.isEmpty() && enclosures.isEmpty(); }
};

// Reads the figures from the connected catalogue; an empty catalogue when it is not connected.
HeatCatalogue readHeatCatalogue(TDM& dm);

} // namespace boxcraft
