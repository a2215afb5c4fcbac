/*
 * Converts a heat entry's kind to the name used for it in text and back again.
 */
#include "configuration/HeatInputs.h"

namespace boxcraft {

QString heatKindName(HeatEntry::Kind kind)
{
    switch (kind) {
    case HeatEntry::Kind::Terminal:
        return QStringLiteral("Terminal");
    case HeatEntry::Kind::Busbar:
        return QStringLiteral("Busbar");
    case HeatEntry::Kind::Device:
        return QStringLiteral("Device");
    }
    // Reached only for a value outside the three kinds; gives an empty name.
    return {};
}

std::optional<HeatEntry::Kind> heatKindFromName(const QString& name)
{
    // Surrounding spaces are ignored, so " Busbar " gives Busbar; any other name gives no kind.
    for (HeatEntry::Kind k : {HeatEntry::Kind::Terminal, HeatEntry::Kind::Busbar, HeatEntry::Kind::Device})
        if (name.trimmed() == heatKindName(k))
            return k;
    return std::nullopt;
}

} // namespace boxcraft
