#pragma once

#include "data/Vocabulary.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace boxcraft {

// One busbar slot as the enclosure list needs it: the slot is used when it has a terminal.
struct BusbarSlotInput
{
    int terminalCount = 0;
    double barWidth = 0; // mm
    int busId = 0;       // catalogue bar id
};

// Room the busbars take from the body: an allowance per pair of sides and the longest bar.
struct BusbarAllowances
{
    double abAllowance = 0; // mm taken from the height by bars on sides A and B
    double cdAllowance = 0; // mm taken from the width by bars on sides C and D
    double abBarLength = 0;
    double cdBarLength = 0;
    int sideABarId = 0;
    int sideBBarId = 0;
};

// Everything the enclosure list statement is built from.
struct EnclosureFilterInputs
{
    int exTypeIndex = 0;
    bool controlStation = false;
    int material = 1; // 1..5: stainless without flange, with flange, with door, polyester, aluminium
    int continuityPlate = 0;
    bool mountingPlate = false;
    int upSpace = 20, downSpace = 20, leftSpace = 20, rightSpace = 20;
    std::array<BusbarSlotInput, 8> busbars{}; // PE A, screen A, PE B, screen B, PE C, ... screen D
    bool haveTerminals = false;
    // With terminals: the widest rail's terminal width and the height the stacked rails need, as
    // terminalNeedsStatement() reads them (null when the catalogue lacks a terminal's sizes).
    QVariant widestRail;
    QVariant stackedRailsHeight;
    int lidWidth = 0; // inner sizes the control elements need
    int lidHeight = 0;
};

namespace enclosurefilter {

// Material item numbers of the statement (the vocabulary names them).
using enum vocab::MaterialNumber;

// The two-digit prefix of the listed enclosure names, by Ex type and material.
QString GetPrefix(int exTypeIndex, int material);

BusbarAllowances busbarAllowances(const std::array<BusbarSlotInput, 8>& busbarSlots);

// The enclosure list statement, one piece per line. Numbers are written as decimal integers,
// allowances rounded to the nearest integer with halves to even.
QString statement(const EnclosureFilterInputs& in);

// What the chosen terminals need of an enclosure, in one row: the widest rail's total terminal width
// and the height of the rails stacked with their longest terminal plus 50 mm each, less 50. These
// do not depend on the enclosure: read once, they stand in the statement as numbers rather than
// being evaluated again for every enclosure.
QString terminalNeedsStatement();

// The enclosure name as the type code carries it: the listed name without blanks.
QString codeName(const QString& listedName);

} // namespace enclosurefilter

// The enclosures of the list on which the chosen glands do not fit.
class BadEnclosures
{
public:
    bool KorobkaIsBad(const QString& name) const { return m_names.contains(name); }
    void AddBadKorobki(const QString& name) { m_names.insert(name); }
    void ClearBadKorobki() { m_names.clear(); }
    int size() const { return int(m_names.size()); }

private:
    QSet<QString> m_names;
};

// One listed enclosure as the gland check sees it.
struct ListedEnclosure
{
    QString name;
    double height = 0, width = 0, depth = 0;
};

// The gland check over the list, in list order: an enclosure at least as large in every dimension
// as the first one the glands fit is not checked (it can only be larger); the rest are checked.
// Returns the first-fit name (empty when none fits) and fills `bad`.
QString checkGlandsOverList(int rowCount, const std::function<ListedEnclosure(int row)>& rowAt,
                            const std::function<bool(int row)>& glandsFit, BadEnclosures& bad);

} // namespace boxcraft
