#pragma once

#include "common/PointExtended.h"

namespace boxcraft {

struct EnclosureSheet;

// The sheets a build lays out after the main one, counted and placed. Sheets go from left to
// right at the running position, each 20 s after the one before; the sheets that stand below the
// main sheet (additional components, production) take a number and place themselves. Every sheet
// takes the main title block's scale s.
struct SheetRun
{
    long double scale = 1;      // s
    TPointExtended origin;      // X0, Y0: the main title block's top-left corner
    long double mainBottom = 0; // Yb: the lower edge of the main sheet's frame
    TPointExtended next;        // the top-left corner of the next sheet to the right
    int sheetCount = 1;         // the main sheet is sheet 1
    // The sheets below the main one (additional components, then production) stand in a row of
    // their own along its lower edge, 20 below it, from under the main title block's corner to
    // the right: the top-left corner of the next one.
    TPointExtended nextBelow;

    static constexpr long double kGap = 20; // between two sheets side by side, × s

    // A new sheet `width` wide (× s) at the running position: its number. The running position
    // moves past it.
    int addSheetToTheRight(long double width, TPointExtended* corner)
    {
        if (corner)
            *corner = next;
        next.X += (width + kGap) * scale;
        return ++sheetCount;
    }
    // A new sheet placed by its maker: its number.
    int addSheet() { return ++sheetCount; }
    // A new sheet in the row below the main sheet, `width` wide (× s), the next one `gap` (× s)
    // after it: its number.
    int addSheetBelow(long double width, long double gap, TPointExtended* corner)
    {
        if (corner)
            *corner = nextBelow;
        nextBelow.X += (width + gap) * scale;
        return ++sheetCount;
    }
};

// The run after the main sheet: its scale, its title block's corner and lower frame edge, the
// first sheet to its right 20 s after its frame, at the height of its title block's corner, and
// the first below it 20 under its frame, under its title block's corner.
SheetRun sheetRunAfter(const EnclosureSheet& main);

} // namespace boxcraft
