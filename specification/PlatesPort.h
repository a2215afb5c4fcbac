#pragma once

#include <QString>

namespace boxcraft {

// What the rest of the configurator asks of the plates and options. Each step does nothing until
// the subsystem provides it.
class PlatesPort
{
public:
    virtual ~PlatesPort() = default;

    // Start-up: both type plate choices on their second item, and their reaction.
    virtual void initTypePlates() {}
    // Start-up: both tag plate control groups, the first tag plate colour on its first item.
    virtual void setupTagPlates() {}
    // Plates and options back to their start values (a product kind switch).
    virtual void initialStartPositions() {}
    // Plates and options as the program starts with them (a new configuration); the rows of the
    // boxes that were ticked go as a user's unticking takes them.
    virtual void newConfiguration() {}
    virtual void setMountingPlate() {}
    // The enclosure row of the working set for the selected enclosure.
    virtual void rewriteEnclosureItem() {}

    // A new enclosure material, the options' part before the enclosure list is filtered again
    // (flanges, brackets, hinge, continuity plate) and after it (surface, painting, tag plate
    // colours, then the enclosure row, the allowed options and their rows).
    virtual void materialChangedBeforeList() {}
    virtual void materialChangedAfterList() {}
    virtual void rewriteMountingPlateItem() {}
    virtual void rewriteContinuityPlateItems() {}
    // A click in the enclosure list: the rows that follow the enclosure, renewed in order.
    virtual void enclosureGridClicked() {}
    virtual void continuityPlateChanged() {}
    // A temperature limit changed: both tag plates are checked again.
    virtual void temperatureLimitChanged() {}

    // Changes a loaded configuration makes as the user's changes would; each runs that change's
    // reaction (the rows and the type code follow).
    virtual void tagPlateClicked(int plate, bool checked)
    {
        (void)plate;
        (void)checked;
    }
    virtual void tagPlateHeightEdited(int plate, const QString& text)
    {
        (void)plate;
        (void)text;
    }
    virtual void tagPlateWidthEdited(int plate, const QString& text)
    {
        (void)plate;
        (void)text;
    }
    virtual void tagPlateTextEdited(int plate, const QString& text)
    {
        (void)plate;
        (void)text;
    }
    virtual void typePlateAtexChanged(int index) { (void)index; }
    virtual void typePlateTrtsChanged(int index) { (void)index; }
    virtual void externalBracketsClicked(bool checked) { (void)checked; }
    virtual void externalHingeClicked(bool checked) { (void)checked; }
    virtual void sealableLidScrewClicked(bool checked) { (void)checked; }
    virtual void paintingClicked(bool checked) { (void)checked; }
    // A click on a mounting plate box: the Enclosure page's (`onEnclosurePage`, which also filters
    // the enclosure list again) or the busbar page's.
    virtual void mountingPlateClicked(bool checked, bool onEnclosurePage)
    {
        (void)checked;
        (void)onEnclosurePage;
    }
    // A colour name and its Windows colour value, as the colour chooser gives them.
    virtual void paintColourChosen(const QString& name, int colourValue)
    {
        (void)name;
        (void)colourValue;
    }
};

} // namespace boxcraft
