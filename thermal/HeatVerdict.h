#pragma once

#include "thermal/HeatCheck.h"

#include <QString>

namespace boxcraft::heat {

// The words a verdict is made of, in the interface language; the defaults are English. Each
// carries the place holders its sentence fills (%1 the class checked, ...).
struct VerdictWords
{
    QString holds = QStringLiteral(
        "The filled enclosure keeps %1: its losses of %2 take %3 of the %4 it may dissipate at %5 °C.");
    QString fails = QStringLiteral("The filled enclosure does not keep %1: its losses of %2 take %3 of the "
                                   "%4 it may dissipate at %5 °C.");
    QString ambientAbove = QStringLiteral(
        "The enclosure cannot keep %1: the upper ambient of %2 °C reaches the class's limit of %3 °C.");
    QString noFigures = QStringLiteral(
        "The catalogue gives no dissipation figures for this enclosure: %1 cannot be checked.");
    QString overRated =
        QStringLiteral("%1 does not hold: %2 rows carry more than their terminal's rated current.");
    QString missingData = QStringLiteral(
        "%1 cannot be shown to hold: the catalogue lacks resistances for %2 rows that carry a current.");
    QString noEnclosure =
        QStringLiteral("No enclosure is chosen: the list holds none for this configuration.");
    QString watt = QStringLiteral("W");
};

// The verdict on the type code's class in one sentence.
QString verdict(const Result& r, const VerdictWords& words = {});
// "17.3 W" (with the unit given); "74 %", "∞" when nothing is allowed.
QString watts(double value, const QString& unit = QStringLiteral("W"));
QString percent(double utilisation);

} // namespace boxcraft::heat
