#pragma once

#include "data/Vocabulary.h"

#include "configuration/GeneralParameters.h"

#include <QString>

#include <array>

namespace boxcraft {

// One tag plate as the Enclosure page shows it. Sizes are whole millimetres; 0 means empty.
struct TagPlate
{
    // Material items.
    enum Material { StainlessSteel = 0, Plastic, Sticker };
    // Fixing items; "Glued" is offered only where a sticker can hold (see the plates' rules).
    enum Fixing { Screwed = 0, Riveted, Glued };

    static QStringList materials()
    {
        return {QStringLiteral("Stainless steel"), QStringLiteral("Plastic"), QStringLiteral("Sticker")};
    }
    static QStringList fixings()
    {
        return {QStringLiteral("Screwed"), QStringLiteral("Riveted"), QStringLiteral("Glued")};
    }
    // The colour schemes; the two coloured ones only for polyester and aluminium bodies.
    static QStringList colourSchemes()
    {
        return {QStringLiteral("White background, black letters"),
                QStringLiteral("Blue background, white letters"),
                QStringLiteral("Red background, white letters")};
    }

    TagPlate()
    {
        material.setItems(materials());
        material.select(Plastic);
        fixing.setItems(fixings());
        fixing.select(Screwed);
        colours.setItems(colourSchemes());
        colours.select(0);
    }

    bool checked = false;
    int height = 0;
    int width = 0;
    Choice material;
    Choice fixing;
    Choice colours;
    QString text;
};

// The enclosure options (plates, painting, flanges, brackets...) that the enclosure list, the type
// code and the specification all read. Pages bind their controls to these; nobody reads a widget.
// Item lists hold the texts the windows are built with (English); a window shows them translated.
struct EnclosureOptions
{
    // Continuity plate choice, in the order of its list (the vocabulary names them).
    using ContinuityPlate = vocab::ContinuityPlate;
    using enum vocab::ContinuityPlate;
    static QStringList continuityPlates()
    {
        return {QStringLiteral("Without continuity plate"),
                QStringLiteral("Continuity plate on all sides"),
                QStringLiteral("Continuity plate on side A"),
                QStringLiteral("Continuity plate on side B"),
                QStringLiteral("Continuity plate on side A and B"),
                QStringLiteral("Continuity plate on sides A-C"),
                QStringLiteral("Continuity plate on sides B-D"),
                QStringLiteral("Continuity plate on sides A-B-C"),
                QStringLiteral("Continuity plate on sides A-B-D")};
    }
    static QStringList typePlateMaterials()
    {
        return {QStringLiteral("Glued foil"), QStringLiteral("Riveted Stainless Steel label")};
    }
    static QStringList atexTypePlates() { return {QStringLiteral("None"), QStringLiteral("Standard plate")}; }
    static QStringList trtsTypePlates()
    {
        return {QStringLiteral("None"), QStringLiteral("English-Russian language"),
                QStringLiteral("Russian language")};
    }
    static QStringList surfaces()
    {
        return {QStringLiteral("grinded, grain 240"), QStringLiteral("electro-polished")};
    }
    static QStringList flangeCounts()
    {
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    }

    // The design-time values of the Enclosure page.
    EnclosureOptions()
    {
        typePlateMaterial.setItems(typePlateMaterials());
        typePlateMaterial.select(0);
        typePlateAtex.setItems(atexTypePlates());
        typePlateAtex.select(1);
        typePlateTrts.setItems(trtsTypePlates());
        typePlateTrts.select(1);
        surface.setItems(surfaces());
        surface.select(0);
        flanges.setItems(flangeCounts());
        flanges.select(0);
    }

    int continuityPlate = Without;
    // The continuity plate can be chosen only for polyester enclosures.
    bool continuityPlateEnabled = false;
    bool mountingPlate = false;

    std::array<TagPlate, 2> tagPlates;
    Choice typePlateMaterial;
    Choice typePlateAtex;
    Choice typePlateTrts;
    bool externalBrackets = false;
    bool sealableLidScrew = false;
    bool externalHinge = false;
    // Which of the three options the enclosure's material and height allow; a disallowed option
    // is also off.
    bool externalBracketsEnabled = true;
    bool sealableLidScrewEnabled = true;
    bool externalHingeEnabled = true;
    bool painting = false;
    // The colour's name ("RAL 7035"), part of the enclosure's name whenever it is not empty, and
    // the colour the name is shown on, as a Windows colour value (red + green * 256 + blue * 65536).
    QString paintColour;
    int paintColourValue = 0xF4F4F4;
    // Surface finish: shown (with its first item) only for stainless steel.
    Choice surface;
    bool surfaceVisible = true;
    // Flange count "1" to "4": shown only for stainless steel with flange.
    Choice flanges;
    bool flangesVisible = false;
};

} // namespace boxcraft
