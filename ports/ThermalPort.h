#pragma once

#include <QString>

#include <optional>

namespace boxcraft {

// What the rest of the configurator asks of the heat check.
class ThermalPort
{
public:
    virtual ~ThermalPort() = default;
    // The share of what the listed enclosure whose catalogue name is `nameInt` may dissipate that
    // the configuration's losses take in it, for the type code's class at the upper ambient (1:
    // the limit; infinite when nothing is allowed); none when the list does not hold it.
    virtual std::optional<double> listedEnclosureUtilisation(const QString& nameInt) = 0;
};

} // namespace boxcraft
