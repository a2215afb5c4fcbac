#pragma once

#include "glands/EnclosureSides.h"
#include "glands/GlandTypes.h"

#include <QString>
#include <QVector>

namespace boxcraft {

struct TEarthBoltRecord;

// The usable zones of one side, mm: zone 1 from (x1, y1) to (x2, y2) and, when the side has an
// excluded strip, zone 2 from (x1b, y1b) to (x2b, y2b) (all 0 without one).
struct SideZones
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double x1b = 0, y1b = 0, x2b = 0, y2b = 0;
    bool hasSecond() const { return x1b > 0; }
};

// Zones of a side `length` long (the width for sides A and B, the height for C and D) and
// `depth` deep.
SideZones SetSideZones(const SideFields& side, double length, double depth);

// The nominal size of an entry thread: "M20x1.5" gives 20, "M100" 100; a text that is not a
// metric thread gives 0.
double ParseEntrySize(const QString& entry);

// Rounds to 0.1 mm, halves to the even tenth.
double roundToTenth(long double value);

// The free rectangles of a packing. A rectangle added to a full list is dropped.
void ClearArrayRectangles(TarRectangles& ar);
void AddArrayRectangle(TarRectangles& ar, double SideLeft, double SideTop, char Side, long double X,
                       long double Y, long double nDiffX, long double nDiffY);
// Finds room for a piece `SideLeft` across and `SideTop` along the side among the rectangles of
// `Side`: the one leaving the least room across (the earliest on a tie). Hands out its corner
// and splits it into the part beside and the part below the piece. False when none fits.
bool FindAndMark(TarRectangles& ar, double SideLeft, double SideTop, char Side, TPointExtended* corner);

// One piece as the packing sees it, and where the packing puts its centre.
struct PieceShape
{
    double radius = 0;
    int type = 0;
    double innerLength = 0;
};
struct PiecePosition
{
    double x = 0, y = 0;
};

// What a packing did: whether every piece found room, how many did (the first `placed` pieces),
// and the earth bolt it moved (-1: none).
struct PackingResult
{
    bool fits = true;
    int placed = 0;
    int movedBolt = -1;
};

// Packs `count` pieces, largest first as given, into the zones: square footprints of the
// diameter + 2 mm by a guillotine packing, then each zone's block spread to the zone's far bounds
// and rounded to 0.1 mm; the first earth bolt then moves to the first place, from the left, that
// keeps more than 4 mm to every other piece (else from the zone's right end leftwards). Stops at
// the first piece that finds no room; the pieces before it keep their places. No allocation, no
// database: the enclosure filter runs this for every candidate enclosure, with one `scratch` list
// of rectangles for all of them.
PackingResult PackPieces(const SideZones& zones, const PieceShape* pieces, int count,
                         PiecePosition* positions, TarRectangles& scratch);

// Largest radius first within each run of slots that hold a piece; equal radii keep their order
// and an empty slot stays where it is.
void SortGlandsByRadius(TArrayTemplate& glands);

// Places the pieces of one side (sorted here) in the zones and writes their centres; an earth
// bolt that moved is written to `bolt` for `side`. The pieces past the first that finds no room
// keep no position (`placed` tells how many got one). False when not every piece found room.
bool PlaceSideGlands(const SideZones& zones, TArrayTemplate& glands, const QString& side,
                     TEarthBoltRecord& bolt, int* placed = nullptr);

// What a side preview shows: the side's outline, its zones and the pieces that found a place.
struct SidePicture
{
    struct Piece
    {
        double x = 0, y = 0, radius = 0, size = 0;
        int legendNo = 0;
    };
    QString side;
    double length = 0;
    double depth = 0;
    SideZones zones;
    QVector<Piece> pieces;
    bool fits = true;
    bool isEmpty() const { return side.isEmpty(); }
};

// Places the glands of one side of an enclosure: `glands` holds the side's pieces and receives
// the result. Unless `bManual`, `picture` (when given) receives what the preview shows.
bool ArrangeSide(bool bManual, const QString& side, const SideFields& fields, double height, double width,
                 double depth, TArrayTemplate& glands, TEarthBoltRecord& bolt,
                 SidePicture* picture = nullptr);

// The global array: the pieces of `strSide` in `arDest` are replaced by those of `arSource`
// (the first free slots; pieces past the last free slot are not stored). Returns 1.
int SetGlandsBySide(const TArrayTemplate& arSource, TArrayTemplate& arDest, const QString& strSide);
// The first slot 1..100 without a side; 0 when there is none.
int GetNextFreeIndex(const TArrayTemplate& arSource);
// Sorted for the drawing: by side (A, B, C, D, others first) then by centre along the side; or by
// centre across the side whatever the side. Both keep the order of equal keys.
bool SortArrayTemplateByX(TArrayTemplate& arSource);
bool SortArrayTemplateByY(TArrayTemplate& arSource);

} // namespace boxcraft
