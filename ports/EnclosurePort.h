#pragma once

#include <QString>

namespace boxcraft {

// What the rest of the configurator asks of the enclosure choice: the filter, the type code and
// the Ex marking.
class EnclosurePort
{
public:
    // What a change leaves stale instead of bringing it up to date at once.
    enum class Deferred {
        Nothing,
        // The type code: the settle step at the end of the action builds it.
        TypeCode,
        // The enclosure list too: the caller filters it itself, once, when everything is applied.
        ListAndTypeCode,
    };

    virtual ~EnclosurePort() = default;

    // The Ex marking texts for the current Ex type and temperatures.
    virtual void computeExMarking() = 0;
    // A new Ex type: marking texts, then the enclosure filter.
    virtual void exTypeChanged() = 0;
    // Re-filters the enclosure list for the current material.
    virtual void materialChanged() = 0;
    virtual void rebuildTypeCode() = 0;
    // The type code of what the working set holds now, without filtering the enclosure list.
    virtual void settleTypeCode() = 0;
    // While a whole configuration is applied (a load), the reactions of its settings and rows would
    // filter the list and build the type code again and again: they only mark them stale.
    virtual void defer(Deferred what) = 0;
    // A new upper temperature: the marking texts follow.
    virtual void upperTemperatureChanged() = 0;
    // The selected enclosure cannot take the chosen glands.
    virtual bool selectedEnclosureIsBad() const = 0;
    // N_DIN_RAIL_WIDTH of the selected enclosure; 0 while none is chosen.
    virtual double enclosureDinRailWidth() const = 0;
    // The enclosure list's row of the configuration's enclosure; -1 while none is chosen or listed.
    virtual int selectedEnclosureRow() const = 0;
    // Makes the listed enclosure whose catalogue name is `nameInt` the configuration's, as the
    // user's choice; false when the list does not hold it.
    virtual bool chooseEnclosureByCode(const QString& nameInt) = 0;
};

} // namespace boxcraft
