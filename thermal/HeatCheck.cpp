/*
 * Runs the power-method check. For each circuit row of the snapshot it resolves the inputs against
 * the catalogue, sums terminal, conductor and device losses at each class's limit temperature, and
 * compares them with what the enclosure may dissipate at the upper ambient. check evaluates all
 * four classes, then recomputes every circuit at the required class, so the losses it keeps are
 * that class's. From those losses it rates each listed enclosure with its own conductor lengths.
 * When the required class fails on power, it gathers enclosure, conductor and lower-class advice
 * sorted by the utilisation each leaves.
 */
#include "thermal/HeatCheck.h"

#include "configuration/ConfigurationSnapshot.h"
#include "thermal/HeatCatalogue.h"

#include <algorithm>
#include <cmath>

namespace boxcraft::heat {

namespace {

constexpr double kCopperCoefficient = 0.00393; // per K, from 20 degC
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Control elements (push buttons to panel meters) are the working set's types 100 to 400.
constexpr int kFirstElementType = 100;
constexpr int kLastElementType = 400;

// Gives a pointer into the hash, or null when the item has no catalogue figures; the pointer stays
// valid only while the hash is unchanged.
const HeatCatalogue::Clamp* findClamp(const QHash<int, HeatCatalogue::Clamp>& clamps, int id)
{
    const auto it = clamps.constFind(id);
    return it == clamps.cend() ? nullptr : &*it;
}

double utilisationOf(double loss, double allowed)
{
    // A class with nothing allowed (no figure, or an ambient at the limit) gives infinity, which
    // fails any comparison with 1.
    return allowed > 0 ? loss / allowed : kInfinite;
}

// The current that flows at once through each circuit of the row.
double effectiveCurrent(const HeatEntry& e)
{
    return e.current * e.loadFactor;
}

// Conductor loss of the row per millimetre of conductor length, at `temperature`.
double conductorLossPerMm(const Circuit& c, double temperature)
{
    // The resistance is in ohm per km, so dividing by 1e6 gives ohm per mm. For example, 2
    // circuits with 2 conductors each at 10 A, with 10 ohm/km at 20 degC, give 2·2·100·12.358/1e6
    // ≈ 0.0049 W per mm at 80 degC.
    const double i = effectiveCurrent(c.entry);
    return c.count * c.entry.conductors * i * i * copperResistance(c.conductorResistance20, temperature) /
           1e6;
}

void computeLosses(Circuit& c, double temperature)
{
    const double i = effectiveCurrent(c.entry);
    // The resistance is per terminal, so the loss scales with the count; an unknown resistance of
    // 0 gives no terminal loss.
    c.terminalLoss = c.count * i * i * c.terminalResistance;
    // makeCircuit always sets the length; with the example above, 500 mm gives about 2.5 W.
    c.conductorLoss = conductorLossPerMm(c, temperature) * c.entry.length.value_or(0);
    c.deviceLoss = c.count * c.entry.deviceLoss;
}

// The values a row is computed with: the user's, else the defaults, resolved against the
// catalogue.
Circuit makeCircuit(HeatEntry::Kind kind, int key, int itemId, const QString& name, int count,
                    const HeatCatalogue::Clamp* clamp, const ConfigurationSnapshot& s,
                    const HeatCatalogue& catalogue, double defaultLength)
{
    Circuit c;
    const HeatEntry* given = s.heat.find(kind, key, itemId);
    // An entry the user never touched starts from HeatEntry's defaults; kind, key and item are
    // overwritten so the copy always names this row.
    c.entry = given ? *given : HeatEntry{};
    c.entry.kind = kind;
    c.entry.key = key;
    c.entry.itemId = itemId;
    c.name = name;
    c.count = count;
    if (clamp) {
        c.ratedCurrent = clamp->ratedCurrent;
        c.maxSection = clamp->maxSection > 0 ? clamp->maxSection : clamp->section;
        c.terminalResistance = clamp->resistance();
    }
    // The default flags must be taken before the defaults are filled in below, or they would
    // always read false.
    c.sectionDefault = !c.entry.section;
    // With neither a user size nor a catalogue size, the section stays unset and the conductor
    // resistance stays 0.
    if (!c.entry.section && c.maxSection > 0)
        c.entry.section = c.maxSection;
    c.lengthDefault = !c.entry.length;
    if (!c.entry.length)
        c.entry.length = defaultLength;
    if (kind != HeatEntry::Kind::Device) {
        if (c.entry.section)
            c.conductorResistance20 = catalogue.resistance20(*c.entry.section, c.entry.stranding).value_or(0);
        c.overRated = c.ratedCurrent > 0 && c.entry.current > c.ratedCurrent;
        const bool flows = c.entry.current > 0;
        // A row with no current never counts as missing data, and a row with 0 conductors needs
        // only the terminal resistance.
        c.missingData =
            flows && (c.terminalResistance <= 0 || (c.entry.conductors > 0 && c.conductorResistance20 <= 0));
    } else {
        // A device row dissipates its own loss only.
        c.entry.current = 0;
    }
    return c;
}

} // namespace

QString className(int cls)
{
    return QStringLiteral("T%1").arg(6 - cls);
}

double limitTemperature(int cls)
{
    static const double surface[kClasses] = {85, 100, 135, 200};
    // T6 gives 85 − 5 = 80, T5 gives 95, T4 gives 125 and T3 gives 190 degC.
    return surface[cls] - (cls <= T5 ? 5 : 10);
}

double allowedPower(double power40, int cls, double ambient)
{
    const double limit = limitTemperature(cls);
    if (power40 <= 0 || ambient >= limit)
        return 0;
    // Linear derating: 20 W at 40 degC for T6 (limit 80) becomes 20·20/40 = 10 W at 60 degC; below
    // 40 degC the result exceeds the 40 degC figure.
    return power40 * (limit - ambient) / (limit - 40);
}

double copperResistance(double resistance20, double temperature)
{
    return resistance20 * (1 + kCopperCoefficient * (temperature - 20));
}

int typeCodeClass(const QString& exType, double upperAmbient)
{
    return upperAmbient > 40 && exType != QLatin1String("Ex i") ? T5 : T6;
}

Result check(const ConfigurationSnapshot& s, const HeatCatalogue& catalogue,
             const QList<ListedEnclosure>& listed)
{
    Result r;
    // A text that is not a number reads as 0 degC.
    r.ambient = s.general.tempUp.text().toDouble();
    r.required = typeCodeClass(s.general.exType.text(), r.ambient);
    r.enclosurePresent = s.enclosure.present;
    r.enclosureName = s.enclosure.listedName;
    const HeatCatalogue::Enclosure* own =
        s.enclosure.present ? catalogue.enclosure(s.enclosure.nameInt) : nullptr;
    // This tests only the required class's figure; the other classes may have or lack theirs.
    r.enclosureHasFigures = own && own->power40[size_t(r.required)] > 0;
    const double defaultLength = own ? own->innerWidth + own->innerHeight : 0;

    // Terminals that carry a circuit's current (kinds 1 and 2, as the row or the catalogue says),
    // the bars, the devices.
    for (const ConfigurationSnapshot::Row& t : s.terminals)
        if (t.value2 == 1 || t.value2 == 2 || catalogue.terminals.contains(t.itemId))
            r.circuits << makeCircuit(HeatEntry::Kind::Terminal, t.id, t.itemId, t.name,
                                      int(std::lround(t.count)), findClamp(catalogue.terminals, t.itemId), s,
                                      catalogue, defaultLength);
    // A bar's key is its slot index, so its entry stays with the slot; empty slots and bars
    // without terminals are skipped.
    for (int slot = 0; slot < int(s.busbars.size()); ++slot) {
        const ConfigurationSnapshot::Busbar& b = s.busbars[size_t(slot)];
        if (b.busId != 0 && b.terminalCount > 0)
            r.circuits << makeCircuit(HeatEntry::Kind::Busbar, slot, b.busId, b.name, b.terminalCount,
                                      findClamp(catalogue.bars, b.busId), s, catalogue, defaultLength);
    }
    for (const ConfigurationSnapshot::Row& e : s.rows)
        if (e.type >= kFirstElementType && e.type <= kLastElementType)
            r.circuits << makeCircuit(HeatEntry::Kind::Device, e.id, e.itemId, e.name,
                                      int(std::lround(e.count)), nullptr, s, catalogue, defaultLength);

    for (const Circuit& c : std::as_const(r.circuits)) {
        r.overRated += c.overRated ? 1 : 0;
        r.missingData += c.missingData ? 1 : 0;
    }
    // An over-rated row, or one with unknown resistance, fails every class whatever the power.
    const bool circuitsSound = r.overRated == 0 && r.missingData == 0;
    for (int cls = 0; cls < kClasses; ++cls) {
        ClassResult& k = r.classes[size_t(cls)];
        for (Circuit& c : r.circuits) {
            // Each class recomputes every circuit at its own limit temperature, so conductor
            // losses grow for the hotter classes.
            computeLosses(c, limitTemperature(cls));
            k.loss += c.loss();
        }
        k.allowed = own ? allowedPower(own->power40[size_t(cls)], cls, r.ambient) : 0;
        k.utilisation = utilisationOf(k.loss, k.allowed);
        k.holds = k.allowed > 0 && k.loss <= k.allowed && circuitsSound;
        // Classes run from T6, so highestHolding is the first class in that order that holds.
        if (k.holds && r.highestHolding < 0)
            r.highestHolding = cls;
    }
    r.requiredHolds = r.classes[size_t(r.required)].holds;

    // The rows' losses as the required class sees them.
    const double limit = limitTemperature(r.required);
    double fixedLoss = 0, perMm = 0;
    for (Circuit& c : r.circuits) {
        // This pass must follow the class loop: it leaves every circuit's losses at the required
        // class, which the listed ratings and the advice read.
        computeLosses(c, limit);
        (c.entry.kind == HeatEntry::Kind::Busbar ? r.busbarLoss : r.terminalLoss) += c.terminalLoss;
        r.conductorLoss += c.conductorLoss;
        r.deviceLoss += c.deviceLoss;
        // Rows on the default length add loss per millimetre, so each listed enclosure can supply
        // its own length; a row with a user length keeps all its loss fixed.
        if (c.lengthDefault) {
            perMm += conductorLossPerMm(c, limit);
            fixedLoss += c.terminalLoss + c.deviceLoss;
        } else {
            fixedLoss += c.loss();
        }
    }

    // Every listed enclosure with this configuration inside, its conductors as long as it makes
    // them.
    r.listed.reserve(size_t(listed.size()));
    for (const ListedEnclosure& l : listed) {
        const HeatCatalogue::Enclosure* e = catalogue.enclosure(l.nameInt);
        // For example, 12 W fixed plus 0.01 W/mm in an enclosure 200 + 300 mm inside gives 17 W.
        // An enclosure the catalogue lacks gets no length and no allowed power, so its utilisation
        // is infinity.
        const double loss = fixedLoss + perMm * (e ? e->innerWidth + e->innerHeight : 0);
        r.listed.push_back(
            utilisationOf(loss, e ? allowedPower(e->power40[size_t(r.required)], r.required, r.ambient) : 0));
    }

    const ClassResult& need = r.classes[size_t(r.required)];
    // Advice is given only when power is the reason. A failure caused only by over-rating or
    // missing data, or by no figures with no loss, gives none.
    if (!need.holds && need.loss > need.allowed) {
        // The smallest enclosures of the list (other than its own) that keep the class.
        int found = 0;
        // The list runs smallest first, so these are the first three fitting enclosures, other
        // than its own, that keep utilisation at or below 1.
        for (int i = 0; i < listed.size() && found < 3; ++i)
            if (listed[i].glandsFit && listed[i].nameInt != s.enclosure.nameInt && r.listed[size_t(i)] <= 1) {
                Advice a;
                a.kind = Advice::Enclosure;
                a.cls = r.required;
                a.utilisationAfter = r.listed[size_t(i)];
                a.enclosureNameInt = listed[i].nameInt;
                a.enclosureName = listed[i].listedName;
                r.advice << a;
                ++found;
            }
        // The largest conductor the terminal takes, for the three rows whose conductors lose most.
        QList<int> order;
        for (int i = 0; i < r.circuits.size(); ++i)
            if (r.circuits[i].conductorLoss > 0)
                order << i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return r.circuits[a].conductorLoss > r.circuits[b].conductorLoss;
        });
        for (int i : order.mid(0, 3)) {
            const Circuit& c = r.circuits[i];
            // Rows without a size, or already at the largest size their terminal takes, are
            // skipped.
            if (!c.entry.section || c.maxSection <= *c.entry.section)
                continue;
            const std::optional<double> larger = catalogue.resistance20(c.maxSection, c.entry.stranding);
            // Skipped when the table has no conductor at that size or it would not lower the
            // resistance.
            if (!larger || *larger >= c.conductorResistance20)
                continue;
            Advice a;
            a.kind = Advice::Conductor;
            a.cls = r.required;
            a.circuit = i;
            a.section = c.maxSection;
            a.utilisationAfter = utilisationOf(
                need.loss - c.conductorLoss * (1 - *larger / c.conductorResistance20), need.allowed);
            r.advice << a;
        }
        // The next class that the configuration keeps as it is.
        for (int cls = r.required + 1; cls < kClasses; ++cls) {
            const ClassResult& k = r.classes[size_t(cls)];
            // Unlike holds, this ignores over-rated and missing-data rows, so the class is offered
            // on power alone.
            if (k.allowed > 0 && k.loss <= k.allowed) {
                Advice a;
                a.kind = Advice::LowerClass;
                a.cls = cls;
                a.utilisationAfter = k.utilisation;
                r.advice << a;
                break;
            }
        }
        // The sort is stable, so equal utilisations keep the enclosure, conductor and class order.
        std::stable_sort(r.advice.begin(), r.advice.end(), [](const Advice& a, const Advice& b) {
            return a.utilisationAfter < b.utilisationAfter;
        });
    }
    return r;
}

} // namespace boxcraft::heat
