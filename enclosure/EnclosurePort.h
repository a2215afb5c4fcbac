#pragma once

namespace boxcraft {

// What the rest of the configurator asks of the enclosure choice: the filter, the type code and
// the Ex marking. Each step does nothing until the subsystem provides it.
class EnclosurePort
{
public:
    virtual ~EnclosurePort() = default;

    // The Ex marking texts for the current Ex type and temperatures.
    virtual void computeExMarking() {}
    // A new Ex type: marking texts, then the enclosure filter.
    virtual void exTypeChanged() {}
    // Re-filters the enclosure list for the current material.
    virtual void materialChanged() {}
    virtual void rebuildTypeCode() {}
    // The type code of what the working set holds now, without filtering the enclosure list.
    virtual void settleTypeCode() {}
    // A new upper temperature: the marking texts follow.
    virtual void upperTemperatureChanged() {}
    // The selected enclosure cannot take the chosen glands.
    virtual bool selectedEnclosureIsBad() const { return false; }
    // N_DIN_RAIL_WIDTH of the selected enclosure; 0 while none is chosen.
    virtual double enclosureDinRailWidth() const { return 0; }
    // The enclosure list's row of the configuration's enclosure; -1 while none is chosen or listed.
    virtual int selectedEnclosureRow() const { return -1; }
    // Makes the listed enclosure whose catalogue name is `nameInt` the configuration's, as the
    // user's choice; false when the list does not hold it.
    virtual bool chooseEnclosureByCode(const QString& nameInt)
    {
        (void)nameInt;
        return false;
    }
};

} // namespace boxcraft
