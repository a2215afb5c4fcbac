#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace boxcraft {

// What the type code is built from, read from the state and the working set by the controller.
struct TypeCodeInputs
{
    QString exType;
    QString lowerTemperature; // texts as listed, e.g. "-20", "60"
    QString upperTemperature;
    // The listed name of the current enclosure while the enclosure counts as shown; else empty.
    QString enclosureName;

    struct Counted
    {
        int id = 0; // working-set row
        double count = 0;
        QString name;
    };
    std::vector<Counted> terminals; // VC_NAME

    bool flangesVisible = false;
    QString flanges;

    struct Gland
    {
        int id = 0;
        double count = 0;
        QString vexoCode;
        bool locknut = false;
        bool earthTag = false;
        QString side; // "Side A" .. "Side D", anything else counts as no side
    };
    std::vector<Gland> glands;

    struct Busbar
    {
        bool chosen = false;
        int busId = 0;
        int terminalCount = 0;
    };
    std::array<Busbar, 8> busbars{}; // PE A, screen A, PE B, screen B, ... screen D

    struct ControlElement
    {
        double sum = 0;
        QString vexoCode;
    };
    std::vector<ControlElement> controlElements;

    bool mountingPlate = false;
    int continuityPlate = 0;
    bool externalBrackets = false;
    bool sealableLidScrew = false;
    bool externalHinge = false;

    struct TagPlate
    {
        bool checked = false;
        QString height, width, material, fixing, colours, text;
    };
    std::array<TagPlate, 2> tagPlates{};
    QString paintColour;
    bool stainlessTypePlate = false;
    QString clientCode;
};

struct ConfigurationSnapshot;

// The type code's inputs as the configuration's snapshot gives them.
TypeCodeInputs typeCodeInputs(const ConfigurationSnapshot& s);

struct TypeCode
{
    QString code;
    // Terminal and gland rows with a quantity of 0 or less: they leave the working set.
    QList<int> rowsToDelete;
};

// The designation of the whole configured product, section by section.
TypeCode GenerateCode(const TypeCodeInputs& in);

} // namespace boxcraft
