#pragma once

#include "common/PointExtended.h"
#include "data/Vocabulary.h"

#include <QString>

#include <array>

namespace boxcraft {

// The sides a gland can sit in (the vocabulary names them).
namespace sides = vocab::sides;

// The item type of an earth bolt: placed like a gland, then moved clear of its neighbours.
constexpr int kEarthBoltType = 53;

// One gland piece on a side: each piece of a row's quantity is a piece of its own.
struct TCGland
{
    // Field lengths the pieces keep (longer texts are cut).
    static constexpr int kTemplateLength = 20;
    static constexpr int kSideLength = 10;
    static constexpr int kNameLength = 200;
    static constexpr int kLegendLength = 8;

    double nX = 0;      // centre along the side, mm from its left end
    double nY = 0;      // centre across the side, mm from its top edge
    double nRadius = 0; // half the across-corners size
    double nSize = 0;   // nominal thread size of the entry
    QString strEntry;
    QString strTemplate;
    QString strSide; // empty: a free slot of the global array
    QString strName;
    int nDrawn = 0;
    QString strLegendNo;
    int nLegendNo = 0; // ordinal of the gland's row among the mounted rows of its side
    int nTotalCount = 0;
    int nType = 0;
    double nInnerLength = 0;
    double nThreadDiameter = 0;
    double nProtrusion = 0;
    bool bLocknut = false;
    bool bEarthTag = false;
    bool bSerratedWasher = false;
    QString sLocknutSchema;
    QString sEarthTagSchema;
    QString sSerratedWasherSchema;
    long double nLocknutThickness = 0;
    long double nEarthTagThickness = 0;
    long double nSerratedWsherThickness = 0;
};

// Exactly 100 gland pieces, slots 1..100. A side array uses a slot when its radius is above 0,
// the global array when its side is not empty. Nothing is ever stored past slot 100.
struct TArrayTemplate
{
    static constexpr int kSlots = 100;

    // Slot 1..100; a slot outside that range is a programming error.
    TCGland& operator[](int slot) { return items[clampSlot(slot)]; }
    const TCGland& operator[](int slot) const { return items[clampSlot(slot)]; }
    void Clear() { items.fill(TCGland()); }
    // Slots holding a piece by the side-array rule (radius above 0).
    int piecesCount() const
    {
        int n = 0;
        for (const TCGland& g : items)
            n += g.nRadius > 0 ? 1 : 0;
        return n;
    }

    std::array<TCGland, kSlots> items{};

private:
    static std::size_t clampSlot(int slot)
    {
        Q_ASSERT(slot >= 1 && slot <= kSlots);
        return std::size_t(slot < 1 ? 0 : slot > kSlots ? kSlots - 1 : slot - 1);
    }
};

// Thread kinds of an entry (kept with a free rectangle; the placement does not use them).
enum class ThreadKind { M_Thread, PG_Thread, NPT_Thread, G_Thread };

// A free rectangle of a side: its extent across the side (SideLeft, along y) and along it
// (SideTop, along x), its origin and the offset added to it when a corner is handed out.
struct TRectangle
{
    double SideLeft = 0;
    double SideTop = 0;
    char Side = 0; // 'A'..'D' while the slot is in use
    TPointExtended pos;
    long double nDiffX = 0;
    long double nDiffY = 0;
    ThreadKind nType = ThreadKind::M_Thread;
    double nSize = 0;

    bool inUse() const { return Side >= 'A' && Side <= 'D'; }
};

// Exactly 100 free rectangles. Rectangles are only added during one packing, so the slots in use
// are always the first `used` ones.
struct TarRectangles
{
    static constexpr int kSlots = 100;
    std::array<TRectangle, kSlots> items{};
    int used = 0;
};

} // namespace boxcraft
