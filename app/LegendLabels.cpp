#include "app/LegendLabels.h"

namespace boxcraft {

QStringList defaultLegendLabels()
{
    return {
        QStringLiteral("Pos."),                     // 0
        QStringLiteral("Designation"),              // 1
        QStringLiteral("Name"),                     // 2
        QStringLiteral("Qty."),                     // 3
        QStringLiteral("Note"),                     // 4
        QStringLiteral("Article"),                  // 5
        QStringLiteral("Manufacturer"),             // 6
        QStringLiteral("Control elements"),         // 7: DIN rail page caption, control station
        QStringLiteral("Elements on dinrail"),      // 8: DIN rail page caption, junction box
        QStringLiteral(", terminals count:"),       // 9: busbar names of other makers
        QStringLiteral("VX-SB-ISO"),                // 10: extra article of a screen bar
        QStringLiteral("flange"),                   // 11
        QStringLiteral("flanges"),                  // 12
        QStringLiteral(", HxW"),                    // 13: tag plate names
        QStringLiteral(", colors -"),               // 14
        QStringLiteral(", with text"),              // 15
        QStringLiteral("- enclosure configurator"), // 16: window caption suffix
        QStringLiteral("TR TS certificate EAEU RU C-RU.VX01.B.00123/26"), // 17
    };
}

} // namespace boxcraft
