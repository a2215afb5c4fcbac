/*
 * Builds a database-free snapshot of the chosen glands and checks it against one enclosure at a
 * time. read loads each side through LoadSideGlands and the radius sort, then keeps only the
 * fields the packing needs. GlandsFitEnclosure packs each side into its zones using thread-local
 * scratch rectangles, then checks the resulting earth bolt against the DIN rail figures.
 */
#include "glands/GlandsFit.h"

#include "glands/SideGlands.h"

namespace boxcraft {

GlandFitCheck GlandFitCheck::read(const QList<QSqlRecord>& chosenGlands, const TDinRails* dinRails)
{
    GlandFitCheck check;
    // One array serves all four sides; LoadSideGlands clears it before each side.
    TArrayTemplate side;
    for (int s = 0; s < 4; ++s) {
        LoadSideGlands(chosenGlands, sides::kAll[s], side);
        SortGlandsByRadius(side);
        // LoadSideGlands fills slots 1..n with positive radii, so the first piecesCount slots are
        // exactly the side's pieces, even after sorting.
        const int n = side.piecesCount();
        check.pieces[s].reserve(std::size_t(n));
        for (int i = 1; i <= n; ++i)
            check.pieces[s].push_back({side[i].nRadius, side[i].nType, side[i].nInnerLength});
    }
    check.rails = DinRailFigures::of(dinRails);
    return check;
}

bool GlandsFitEnclosure(const GlandFitCheck& check, const EnclosureSides& enclosure,
                        TEarthBoltRecord* boltOut)
{
    // One list of rectangles for every check of the thread: a check allocates nothing.
    thread_local TarRectangles rects;
    std::array<PiecePosition, TArrayTemplate::kSlots> positions;
    // When several sides move a bolt, a later side overwrites an earlier one; when none does, the
    // default record is checked.
    TEarthBoltRecord bolt;
    for (int s = 0; s < 4; ++s) {
        const std::vector<PieceShape>& pieces = check.pieces[std::size_t(s)];
        if (pieces.empty())
            continue;
        const SideZones zones =
            SetSideZones(enclosure.sides[std::size_t(s)], enclosure.sideLength(s), enclosure.depth);
        const PackingResult result =
            PackPieces(zones, pieces.data(), int(pieces.size()), positions.data(), rects);
        // A side that does not fit returns at once, and boltOut is left untouched.
        if (!result.fits)
            return false;
        if (result.movedBolt >= 0) {
            const PieceShape& b = pieces[std::size_t(result.movedBolt)];
            bolt.fnN_Radius_EarthBolt = b.radius;
            bolt.fnN_Left_EarthBolt = positions[std::size_t(result.movedBolt)].x;
            bolt.fnN_InnerLength_EarthBolt = b.innerLength;
            bolt.fstr_SIDE_EarthBolt = sides::kAll[std::size_t(s)];
        }
    }
    if (boltOut)
        *boltOut = bolt;
    return EarthBoltKeepsClearOfDinRails(bolt, check.rails, enclosure.width, enclosure.height);
}

} // namespace boxcraft
