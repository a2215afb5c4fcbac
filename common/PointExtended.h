#pragma once

namespace boxcraft {

// A point of the drawing space in millimetres, Y growing upwards. Extended precision, as the
// drawing's coordinates are computed in it before they are written with four decimals.
struct TPointExtended
{
    long double X = 0;
    long double Y = 0;

    friend bool operator==(const TPointExtended&, const TPointExtended&) = default;
};

} // namespace boxcraft
