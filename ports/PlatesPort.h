#pragma once

#include <QString>

namespace boxcraft {

// What the rest of the configurator asks of the plates and options.
class PlatesPort
{
public:
    virtual ~PlatesPort() = default;

    // Start-up: both type plate choices on their second item, and their reaction.
    virtual void initTypePlates() = 0;
    // Start-up: both tag plate control groups, the first tag plate colour on its first item.
    virtual void setupTagPlates() = 0;
    // Plates and options back to their start values (a product kind switch).
    virtual void initialStartPositions() = 0;
    // Plates and options as the program starts with them (a new configuration); the rows of the
    // boxes that were ticked go as a user's unticking takes them.
    virtual void newConfiguration() = 0;
    virtual void setMountingPlate() = 0;
    // The enclosure row of the working set for the selected enclosure.
    virtual void rewriteEnclosureItem() = 0;

    // A new enclosure material, the options' part before the enclosure list is filtered again
    // (flanges, brackets, hinge, continuity plate) and after it (surface, painting, tag plate
    // colours, then the enclosure row, the allowed options and their rows).
    virtual void materialChangedBeforeList() = 0;
    virtual void materialChangedAfterList() = 0;
    virtual void rewriteMountingPlateItem() = 0;
    virtual void rewriteContinuityPlateItems() = 0;
    // A click in the enclosure list: the rows that follow the enclosure, renewed in order.
    virtual void enclosureGridClicked() = 0;
    virtual void continuityPlateChanged() = 0;
    // A temperature limit changed: both tag plates are checked again.
    virtual void temperatureLimitChanged() = 0;

    // Changes a loaded configuration makes as the user's changes would; each runs that change's
    // reaction (the rows and the type code follow).
    virtual void tagPlateClicked(int plate, bool checked) = 0;
    virtual void tagPlateHeightEdited(int plate, const QString& text) = 0;
    virtual void tagPlateWidthEdited(int plate, const QString& text) = 0;
    virtual void tagPlateTextEdited(int plate, const QString& text) = 0;
    virtual void typePlateAtexChanged(int index) = 0;
    virtual void typePlateTrtsChanged(int index) = 0;
    virtual void externalBracketsClicked(bool checked) = 0;
    virtual void externalHingeClicked(bool checked) = 0;
    virtual void sealableLidScrewClicked(bool checked) = 0;
    virtual void paintingClicked(bool checked) = 0;
    // A click on a mounting plate box: the Enclosure page's (`onEnclosurePage`, which also filters
    // the enclosure list again) or the busbar page's.
    virtual void mountingPlateClicked(bool checked, bool onEnclosurePage) = 0;
    // A colour name and its Windows colour value, as the colour chooser gives them.
    virtual void paintColourChosen(const QString& name, int colourValue) = 0;
};

} // namespace boxcraft
