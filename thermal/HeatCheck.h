#pragma once

#include "configuration/HeatInputs.h"

#include <QList>
#include <QString>

#include <array>
#include <limits>
#include <vector>

namespace boxcraft {

struct ConfigurationSnapshot;
struct HeatCatalogue;

// The power method of the increased-safety standards (docs/heat-check.md): the losses inside the
// enclosure against what its certificate allows for each temperature class.
namespace heat {

constexpr int kClasses = 4; // T6, T5, T4, T3
enum Class { T6 = 0, T5 = 1, T4 = 2, T3 = 3 };
QString className(int cls);
// The class's highest surface temperature (85, 100, 135, 200 degC) less the standard's margin
// (5 K for T6 and T5, 10 K for T4 and hotter).
double limitTemperature(int cls);
// What the enclosure may dissipate at `ambient`, from its figure at 40 degC: P40 (Tlim - Ta) /
// (Tlim - 40); nothing at or above Tlim.
double allowedPower(double power40, int cls, double ambient);
// Copper's resistance at `temperature`, from the figure at 20 degC (0.00393 per K).
double copperResistance(double resistance20, double temperature);
// The class the type code names at the upper ambient: T5 above 40 degC except for "Ex i", else T6.
int typeCodeClass(const QString& exType, double upperAmbient);

// One row of circuits as computed: the values used (entered, or the defaults) and its losses.
struct Circuit
{
    HeatEntry entry; // kind, row, item and the values used (section and length resolved)
    QString name;
    int count = 0; // circuits: terminals of the group, terminals of the bar, devices of the row
    bool sectionDefault = false;
    bool lengthDefault = false;
    double ratedCurrent = 0;
    double maxSection = 0;
    double terminalResistance = 0;    // ohm
    double conductorResistance20 = 0; // ohm per km; 0 when the table has no such conductor
    bool overRated = false;           // the current is above the terminal's rated current
    bool missingData = false;         // a current flows but a resistance is not known
    // At the limit temperature of the class the check is made for.
    double terminalLoss = 0, conductorLoss = 0, deviceLoss = 0;
    double loss() const { return terminalLoss + conductorLoss + deviceLoss; }
};

struct ClassResult
{
    double allowed = 0;
    double loss = 0;
    // loss / allowed; infinite when nothing is allowed.
    double utilisation = 0;
    bool holds = false;
};

struct Advice
{
    enum Kind { Enclosure, Conductor, LowerClass };
    Kind kind = Enclosure;
    double utilisationAfter = 0; // of the class it is for, once followed
    QString enclosureNameInt;    // Enclosure
    QString enclosureName;
    int circuit = -1; // Conductor: index into circuits
    double section = 0;
    int cls = T6; // LowerClass: the class that holds; else the class checked
};

// One enclosure of the list as the check sees it.
struct ListedEnclosure
{
    QString nameInt;
    QString listedName;
    bool glandsFit = true;
};

struct Result
{
    bool enclosurePresent = false;
    bool enclosureHasFigures = false;
    QString enclosureName;
    double ambient = 0;
    int required = T6; // the type code's class
    std::array<ClassResult, kClasses> classes{};
    QList<Circuit> circuits; // losses at the required class
    double terminalLoss = 0, busbarLoss = 0, conductorLoss = 0, deviceLoss = 0;
    double totalLoss() const { return terminalLoss + busbarLoss + conductorLoss + deviceLoss; }
    int overRated = 0;       // circuits above their terminal's rated current
    int missingData = 0;     // circuits with a current but no resistance
    int highestHolding = -1; // T6 first; -1: none
    bool requiredHolds = false;
    QList<Advice> advice; // best first
    // The utilisation of the required class in each listed enclosure, in list order.
    std::vector<double> listed;
};

// The whole check of a configuration; `listed` are the enclosures of the list, smallest first.
Result check(const ConfigurationSnapshot& s, const HeatCatalogue& catalogue,
             const QList<ListedEnclosure>& listed = {});

} // namespace heat

} // namespace boxcraft
