#pragma once

#include <QString>

namespace boxcraft {

class TDinRails;

// The earth bolt that the placement moved on a side: its radius, its centre along the side, its
// length inside the enclosure and the side. The drawing reads it back for the bolt's own side.
struct TEarthBoltRecord
{
    double fnN_Radius_EarthBolt = 0;
    double fnN_Left_EarthBolt = 0;
    double fnN_InnerLength_EarthBolt = 0;
    QString fstr_SIDE_EarthBolt; // empty: no bolt

    void clear() { *this = TEarthBoltRecord(); }
    QString GetBoltSide() const { return fstr_SIDE_EarthBolt; }
    // The value for the bolt's own side (or any side when `strSide` is empty), else 0.
    double GetBoltInnerLength(const QString& strSide) const
    {
        return ofSide(strSide, fnN_InnerLength_EarthBolt);
    }
    double GetBoltLeftOffset(const QString& strSide) const { return ofSide(strSide, fnN_Left_EarthBolt); }
    double GetBoltRadius(const QString& strSide) const { return ofSide(strSide, fnN_Radius_EarthBolt); }

private:
    double ofSide(const QString& side, double value) const
    {
        return side.isEmpty() || side == fstr_SIDE_EarthBolt ? value : 0;
    }
};

// The DIN rail sizes the earth bolt check reads: the total width of the first and the last rail,
// the width of the longest rail and the height of all rails together.
struct DinRailFigures
{
    bool exist = false;
    double firstRailWidth = 0;
    double lastRailWidth = 0;
    double maxWidth = 0;
    double totalHeight = 0;

    // The figures of a layout; none without a layout or without a rail in use.
    static DinRailFigures of(const TDinRails* rails);
};

// Whether an earth bolt inside a body `width` wide and `height` high keeps its distance to the
// DIN rails: on side A to the first rail, on side B to the last one (beside the rail, or above
// and below all rails), on sides C and D to the ends of the longest rail. True without a bolt,
// without an inner length or without rails.
bool EarthBoltKeepsClearOfDinRails(const TEarthBoltRecord& bolt, const DinRailFigures& rails, double width,
                                   double height);

} // namespace boxcraft
