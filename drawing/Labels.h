#pragma once

#include "drawing/DrawObjectStore.h"
#include "drawing/SheetRun.h"

#include <QString>

#include <array>

namespace boxcraft {

class BlockFieldTable;

// The texts of one type plate in FillTypePlateLabel's order: gas and dust marking, power, box
// type, current, voltage, project, cross-section, the two temperatures, IP and the two
// certificate numbers.
using TypePlateTexts = std::array<QString, 13>;

// What the labels of a drawing show.
struct LabelsInput
{
    // The TR TS plate, when its certificate is chosen; "English-Russian language" (item 1 of the
    // plate choice) has the two-line plate.
    bool trts = false;
    int trtsPlateChoice = 0;
    TypePlateTexts trtsTexts;
    QString trtsLegendNo;
    // The ATEX plate, when its certificate is chosen.
    bool atex = false;
    TypePlateTexts atexTexts;
    QString atexLegendNo;
    // The registration details in FillRegistrationLabel's order (object, building, organization,
    // full name, TIN, phone, e-mail, client code): a label when any is not empty.
    std::array<QString, 8> registration;
};

// The labels at scale 1: the plates 90 × 60, the registration label 100 × 56.
inline constexpr long double kPlateLabelWidth = 90;
inline constexpr long double kPlateLabelHeight = 60;
inline constexpr long double kRegistrationLabelWidth = 100;
inline constexpr long double kRegistrationLabelHeight = 56;

// The type plates and the registration label with their texts, side by side in the main sheet's
// band below its drawing area, left of the title block; each plate with its callout (the plate's
// legend number). Objects take ids from `id` + 1 on; `id` ends at the last one given.
void composeLabels(DrawObjectStore& store, const BlockFieldTable& table, const LabelsInput& in,
                   const SheetRun& run, int& id);

} // namespace boxcraft
