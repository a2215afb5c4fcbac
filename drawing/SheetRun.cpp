#include "drawing/SheetRun.h"

#include "drawing/EnclosureSheet.h"

namespace boxcraft {

SheetRun sheetRunAfter(const EnclosureSheet& main)
{
    SheetRun run;
    const long double s = main.sheetScale;
    run.scale = s;
    // The schema view is the main sheet's edge: 31 s left of and 8 s above the title block's corner.
    run.origin = {main.schemaTopLeft.X + 31 * s, main.schemaTopLeft.Y - 8 * s};
    run.mainBottom = main.schemaBottomRight.Y;
    run.next = {main.schemaBottomRight.X + SheetRun::kGap * s, run.origin.Y};
    run.nextBelow = {run.origin.X, run.mainBottom - 20};
    return run;
}

} // namespace boxcraft
