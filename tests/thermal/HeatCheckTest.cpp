// Guards the power method of the heat check against the cases worked by hand in
// docs/heat-check.md, and the advice it gives when a class does not hold.
#include "thermal/HeatCheck.h"
#include "configuration/ConfigurationSnapshot.h"
#include "thermal/HeatCatalogue.h"
#include "thermal/HeatVerdict.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace boxcraft;

namespace {

constexpr int kTerminal = 10; // AK 2.5 grey: 24 A, 0.576 W, clamps up to 4 mm2

// The catalogue of the worked cases: one terminal, three flexible conductors, the enclosure E1
// (inner 200 x 300 mm; 20, 30, 45, 80 W at 40 degC) and two larger ones of the list.
HeatCatalogue catalogue()
{
    HeatCatalogue c;
    c.terminals.insert(kTerminal, {24, 0.576, 2.5, 4});
    c.conductors = {{2.5, 5, 7.98}, {4, 5, 4.95}, {6, 5, 3.30}};
    c.addEnclosure({QStringLiteral("E1"), 200, 300, {20, 30, 45, 80}});
    c.addEnclosure({QStringLiteral("E2"), 250, 350, {40, 60, 90, 160}});
    c.addEnclosure({QStringLiteral("E3"), 300, 400, {60, 90, 135, 240}});
    return c;
}

// A junction box "Ex e" (or `exType`) at `ambient` in E1 with `count` terminals of `current` A.
ConfigurationSnapshot box(int count, double current, const QString& ambient = QStringLiteral("40"),
                          const QString& exType = QStringLiteral("Ex e"))
{
    ConfigurationSnapshot s;
    s.general.exType.selectText(exType);
    s.general.fillUpperTemperatures(false);
    EXPECT_TRUE(s.general.tempUp.selectText(ambient));
    s.enclosure.present = true;
    s.enclosure.nameInt = QStringLiteral("E1");
    s.enclosure.listedName = QStringLiteral("35.E1");
    ConfigurationSnapshot::Row t;
    t.id = 1;
    t.type = 1;
    t.itemId = kTerminal;
    t.count = count;
    t.name = QStringLiteral("AK 2.5 grey");
    t.value2 = 1;
    s.terminals << t;
    s.rows << t;
    s.heat.entry(HeatEntry::Kind::Terminal, 1, kTerminal).current = current;
    return s;
}

const QList<heat::ListedEnclosure> kListed = {{QStringLiteral("E1"), QStringLiteral("35.E1"), true},
                                              {QStringLiteral("E2"), QStringLiteral("35.E2"), true},
                                              {QStringLiteral("E3"), QStringLiteral("35.E3"), true}};

} // namespace

TEST(HeatMethod, ClassLimitsAndTheAllowedPowerAtAnAmbient)
{
    struct Case
    {
        int cls;
        double limit;
        double ambient;
        double allowed; // of 30 W at 40 degC
    };
    const Case cases[] = {
        {heat::T6, 80, 40, 30},  {heat::T5, 95, 40, 30},      {heat::T4, 125, 40, 30},
        {heat::T3, 190, 40, 30}, {heat::T5, 95, 60, 19.0909}, {heat::T6, 80, 20, 45},
        {heat::T6, 80, 80, 0},   {heat::T6, 80, 90, 0},       {heat::T5, 95, 90, 2.72727},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heat::limitTemperature(c.cls), c.limit) << heat::className(c.cls).toStdString();
        EXPECT_NEAR(heat::allowedPower(30, c.cls, c.ambient), c.allowed, 1e-4)
            << heat::className(c.cls).toStdString() << " at " << c.ambient;
    }
    EXPECT_NEAR(heat::copperResistance(4.95, 80), 6.11721, 1e-5);
    EXPECT_EQ(heat::typeCodeClass(QStringLiteral("Ex e"), 40), heat::T6);
    EXPECT_EQ(heat::typeCodeClass(QStringLiteral("Ex e"), 45), heat::T5);
    EXPECT_EQ(heat::typeCodeClass(QStringLiteral("Ex i"), 90), heat::T6);
}

// Case 1: ten terminals at 10 A with the default conductors (4 mm2 flexible, 2 x 500 mm).
TEST(HeatMethod, TenCircuitsAtTenAmperesKeepT6)
{
    const heat::Result r = heat::check(box(10, 10), catalogue(), kListed);
    ASSERT_EQ(r.circuits.size(), 1);
    const heat::Circuit& c = r.circuits.first();
    EXPECT_TRUE(c.sectionDefault);
    EXPECT_EQ(*c.entry.section, 4);
    EXPECT_TRUE(c.lengthDefault);
    EXPECT_EQ(*c.entry.length, 500);
    EXPECT_NEAR(c.terminalResistance, 0.001, 1e-12);
    EXPECT_NEAR(r.terminalLoss, 1.0, 1e-9);
    EXPECT_NEAR(r.conductorLoss, 6.11721, 1e-5);
    const heat::ClassResult& t6 = r.classes[heat::T6];
    EXPECT_NEAR(t6.loss, 7.11721, 1e-5);
    EXPECT_NEAR(t6.allowed, 20, 1e-9);
    EXPECT_NEAR(t6.utilisation, 0.355861, 1e-6);
    EXPECT_TRUE(r.requiredHolds);
    EXPECT_EQ(r.required, heat::T6);
    EXPECT_EQ(r.highestHolding, heat::T6);
    EXPECT_TRUE(r.advice.isEmpty());
    EXPECT_EQ(heat::verdict(r).toStdString(), "The filled enclosure keeps T6: its losses of 7.1 W take 36 % "
                                              "of the 20.0 W it may dissipate at 40 °C.");
    // The list column: E2 and E3 with their own (longer) conductors.
    ASSERT_EQ(r.listed.size(), 3u);
    EXPECT_NEAR(r.listed[0], 0.355861, 1e-6);
    EXPECT_NEAR(r.listed[1], (1.0 + 6.11721 * 600 / 500) / 40, 1e-6);
}

// Case 2: the same at 18 A: T6 is exceeded, T5 holds with 80 %.
TEST(HeatMethod, EighteenAmperesFailT6AndKeepT5)
{
    const heat::Result r = heat::check(box(10, 18), catalogue(), kListed);
    const heat::ClassResult& t6 = r.classes[heat::T6];
    const heat::ClassResult& t5 = r.classes[heat::T5];
    EXPECT_NEAR(t6.loss, 3.24 + 19.81976, 1e-4);
    EXPECT_NEAR(t6.utilisation, 1.152988, 1e-5);
    EXPECT_FALSE(t6.holds);
    EXPECT_NEAR(t5.loss, 3.24 + 20.76520, 1e-4);
    EXPECT_NEAR(t5.allowed, 30, 1e-9);
    EXPECT_NEAR(t5.utilisation, 0.800173, 1e-5);
    EXPECT_TRUE(t5.holds);
    EXPECT_FALSE(r.requiredHolds);
    EXPECT_EQ(r.highestHolding, heat::T5);
    // Best first: E3 (its conductors are longer, but it sheds far more), E2, then marking it T5.
    ASSERT_EQ(r.advice.size(), 3);
    EXPECT_EQ(r.advice[0].kind, heat::Advice::Enclosure);
    EXPECT_EQ(r.advice[0].enclosureNameInt, QStringLiteral("E3"));
    EXPECT_NEAR(r.advice[0].utilisationAfter, (3.24 + 19.81976 * 700 / 500) / 60, 1e-5);
    EXPECT_EQ(r.advice[1].enclosureNameInt, QStringLiteral("E2"));
    EXPECT_EQ(r.advice[2].kind, heat::Advice::LowerClass);
    EXPECT_EQ(r.advice[2].cls, heat::T5);
    EXPECT_EQ(heat::verdict(r).toStdString(),
              "The filled enclosure does not keep T6: its losses of 23.1 W take 115 % "
              "of the 20.0 W it may dissipate at 40 °C.");
}

// Case 3: one group at 25 A, above the terminal's 24 A: no class holds, whatever the power.
TEST(HeatMethod, ATerminalAboveItsRatedCurrentHoldsNoClass)
{
    const heat::Result r = heat::check(box(1, 25), catalogue(), kListed);
    EXPECT_EQ(r.overRated, 1);
    EXPECT_TRUE(r.circuits.first().overRated);
    EXPECT_LT(r.classes[heat::T6].utilisation, 0.5); // the power alone would be kept
    for (const heat::ClassResult& k : r.classes)
        EXPECT_FALSE(k.holds);
    EXPECT_EQ(r.highestHolding, -1);
    EXPECT_FALSE(r.requiredHolds);
    EXPECT_EQ(heat::verdict(r).toStdString(),
              "T6 does not hold: 1 rows carry more than their terminal's rated current.");
    // At its rated current exactly it is within it.
    EXPECT_EQ(heat::check(box(1, 24), catalogue()).overRated, 0);
}

// Case 4: "Ex i" at 90 degC: the type code names T6, whose limit of 80 degC the ambient is above.
TEST(HeatMethod, AnAmbientAboveTheLimitAllowsNothing)
{
    const heat::Result r = heat::check(box(10, 0, QStringLiteral("90"), QStringLiteral("Ex i")), catalogue());
    EXPECT_EQ(r.required, heat::T6);
    EXPECT_EQ(r.classes[heat::T6].allowed, 0);
    EXPECT_TRUE(std::isinf(r.classes[heat::T6].utilisation));
    EXPECT_FALSE(r.classes[heat::T6].holds);
    EXPECT_NEAR(r.classes[heat::T5].allowed, 30.0 * 5 / 55, 1e-9);
    EXPECT_TRUE(r.classes[heat::T5].holds);
    EXPECT_EQ(r.highestHolding, heat::T5);
    EXPECT_EQ(heat::verdict(r).toStdString(),
              "The enclosure cannot keep T6: the upper ambient of 90 °C reaches the class's limit of 80 °C.");
}

TEST(HeatMethod, EnteredValuesLoadFactorDevicesAndBars)
{
    ConfigurationSnapshot s = box(10, 18);
    HeatEntry& e = s.heat.entry(HeatEntry::Kind::Terminal, 1, kTerminal);
    e.section = 2.5;
    e.length = 250;
    e.conductors = 1;
    e.loadFactor = 0.5; // 9 A flow at once
    e.deviceLoss = 0.1;
    // A bar with 4 terminals of 57 A / 1.3 W, and a lamp of 1.5 W.
    HeatCatalogue c = catalogue();
    c.bars.insert(3, {57, 1.3, 10, 10});
    c.conductors << HeatCatalogue::Conductor{10, 5, 1.91};
    s.busbars[0] = {3, 4, 100, QStringLiteral("Busbar 10 terminals")};
    s.heat.entry(HeatEntry::Kind::Busbar, 0, 3).current = 10;
    ConfigurationSnapshot::Row lamp;
    lamp.id = 7;
    lamp.type = 300;
    lamp.itemId = 300001;
    lamp.count = 2;
    lamp.name = QStringLiteral("Indicator light");
    s.rows << lamp;
    s.heat.entry(HeatEntry::Kind::Device, 7, 300001).deviceLoss = 1.5;

    const heat::Result r = heat::check(s, c);
    ASSERT_EQ(r.circuits.size(), 3);
    const double r80 = 1 + 0.00393 * 60;
    EXPECT_NEAR(r.circuits[0].terminalLoss, 10 * 81 * 0.001, 1e-9);
    EXPECT_NEAR(r.circuits[0].conductorLoss, 10 * 1 * 81 * 7.98e-3 * r80 * 0.25, 1e-9);
    EXPECT_NEAR(r.circuits[0].deviceLoss, 1.0, 1e-12);
    EXPECT_NEAR(r.busbarLoss, 4 * 100 * 1.3 / (57.0 * 57), 1e-9);
    EXPECT_NEAR(r.circuits[1].conductorLoss, 4 * 2 * 100 * 1.91e-3 * r80 * 0.5, 1e-9);
    EXPECT_NEAR(r.deviceLoss, 1.0 + 3.0, 1e-12);
    // A 2.5 mm2 conductor where the terminal takes 4 mm2: the larger one is advised when it fails.
    s.heat.entry(HeatEntry::Kind::Terminal, 1, kTerminal) = {HeatEntry::Kind::Terminal, 1, kTerminal, 18,
                                                             2.5};
    const heat::Result failing = heat::check(s, c);
    ASSERT_FALSE(failing.requiredHolds);
    bool conductorAdvised = false;
    for (const heat::Advice& a : failing.advice)
        if (a.kind == heat::Advice::Conductor) {
            conductorAdvised = true;
            EXPECT_EQ(a.section, 4);
            EXPECT_LT(a.utilisationAfter, failing.classes[heat::T6].utilisation);
        }
    EXPECT_TRUE(conductorAdvised);
}

TEST(HeatMethod, EntriesOfAnotherItemOrMissingFiguresAreNotTaken)
{
    ConfigurationSnapshot s = box(10, 10);
    // A row that does not say its terminal's kind is a circuit when the catalogue lists the terminal
    // as one that carries a current.
    s.terminals.first().value2 = 0;
    EXPECT_EQ(heat::check(s, catalogue()).circuits.size(), 1);
    s.terminals.first().value2 = 1;
    // The row id now holds another terminal: the entry of the old one does not apply.
    s.terminals.first().itemId = 99;
    const heat::Result r = heat::check(s, catalogue());
    ASSERT_EQ(r.circuits.size(), 1);
    EXPECT_EQ(r.circuits.first().entry.current, 0);
    // A current through a terminal the catalogue has no loss for cannot be shown to hold.
    s.heat.entry(HeatEntry::Kind::Terminal, 1, 99).current = 5;
    const heat::Result missing = heat::check(s, catalogue());
    EXPECT_EQ(missing.missingData, 1);
    EXPECT_FALSE(missing.requiredHolds);
    // No enclosure: nothing is allowed.
    ConfigurationSnapshot none = box(10, 10);
    none.enclosure.present = false;
    EXPECT_FALSE(heat::check(none, catalogue()).requiredHolds);
    EXPECT_EQ(heat::verdict(heat::check(none, catalogue())).toStdString(),
              "No enclosure is chosen: the list holds none for this configuration.");
}
