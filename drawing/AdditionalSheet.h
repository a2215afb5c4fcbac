#pragma once

#include "drawing/ComposerCoords.h"
#include "drawing/DrawObjectList.h"
#include "drawing/SheetRun.h"

#include <QList>
#include <QString>

#include <array>

namespace boxcraft {

class TarDrwPages;
struct DrawingView;

// What the sheet of additional components is made of: the mounting plate, the continuity plate
// and the gland holes of the sides, with the enclosure's sizes.
struct AdditionalSheetInput
{
    // The mounting plate choice, the plate's code (the enclosure's) and its size: the inside of
    // the body less 5 mm all round.
    bool mountingPlate = false;
    QString mountingPlateCode;
    long double mountingPlateWidth = 0, mountingPlateHeight = 0;

    // The continuity plate choice (its list's item, 0 for none), the plate column it takes its
    // code from (1 for VC_OFFSHORE_PLATE … 4 for VC_OFFSHORE_PLATE_4) and the catalogue's plate
    // of that code (an empty code when the catalogue has none).
    int continuityPlate = 0;
    int plateColumn = 0;
    OffshorePlate plate;

    // The enclosure: sides A and B run along the width, C and D along the height, all DEPTH deep;
    // each side's band along its bottom edge (A_PRITUPLENIE … D_PRITUPLENIE) takes no hole.
    long double height = 0, width = 0, depth = 0, depthFull = 0;
    std::array<long double, 4> chamfer{};
    // The drilling views are the enclosure's side views: its object kind, library and block code
    // as the main sheet has them.
    int kind = 0;
    QString library;
    QString blockCode;

    // One gland hole: its side (0 A … 3 D), its centre (mm from the side's left end and from its
    // lid edge), the drilled diameter and the gland's entry thread.
    struct Hole
    {
        int side = 0;
        long double x = 0, y = 0;
        long double diameter = 0;
        QString entry;
    };
    QList<Hole> holes;

    // The title block's texts; the drawing names are the sheet's own.
    TStampFields stamp;
};

// The sheet exists when a continuity plate is chosen (any item but the first) or the mounting
// plate is.
bool additionalSheetWanted(const AdditionalSheetInput& in);

// The sides a continuity plate choice puts a plate on (0 A … 3 D); none for "without".
QList<int> continuityPlateSides(int choice);

// What the build made: the sheet's number (0 when none), its page's index in the page list and
// the scale its views are drawn at (1:n is 1/n).
struct AdditionalSheet
{
    int sheet = 0;
    int pageIndex = -1;
    long double drawingScale = 1;
};

// The groups of a side's holes on the sheet: 7 (A) to 10 (D).
constexpr int holeGroupOfSide(int side)
{
    return 7 + side;
}

// The sheet of additional components, when wanted: the next sheet number, a page "Additional
// components" of type 3 numbered with it, in the row below the main sheet (670 s × 460 s), and
// view 2 over it. Its own object list holds the drilling view of every side with holes (the
// side as the main sheet draws it, the holes as "HUB_top" in their side's group, a dimension
// line from the side's end and one from its lid edge to every hole, one of the band along its
// base edge that takes no hole, a callout "%%c " + diameter on each), the mounting plate and the
// continuity plate's views, each with its size; then the "STAMP_A4_H" title block around them. The views are
// drawn at the largest of the usual scales at which they fit above the title block; the dimensions give the
// sizes in mm. Objects take ids from `id` on; `id` ends after the last one given. Without the sheet nothing
// is made and the view is left as it is.
AdditionalSheet composeAdditionalSheet(TarDrwPages& pages, const AdditionalSheetInput& in, SheetRun& run,
                                       DrawingView* view, int& id);

} // namespace boxcraft
