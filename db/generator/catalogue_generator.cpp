// Writes a large invented catalogue as an SQL data script, for benchmarks:
//
//   catalogue_generator [ENCLOSURES [TERMINALS [GLANDS]]] > generated.sql
//   db/build-catalogue OUT.FDB --data generated.sql
//
// Defaults: 3000 enclosures, 5000 terminals, 3000 glands. The script fills the catalogue
// tables on top of the reference data of db/sql (makers 1..6 and 10000, item types, DIN
// rails); it adds its own makers from id 20. Output is deterministic for given counts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Id ranges of the catalogue tables (see db/sql/01_tables.sql).
constexpr int kTerminalIdMax = 199999;
// Bridge ids count up from here and are incremented before use, so the first bridge gets 200001;
// the component, gland and marker counters below work the same way.
constexpr int kBridgeIdFirst = 200000;
constexpr int kComponentIdFirst = 300000;
constexpr int kGlandIdFirst = 400000;
// Gland loops stop once an id reaches this cap, group rows included.
constexpr int kGlandIdMax = 499999;
constexpr int kMarkerIdFirst = 500000;

// Deterministic pseudo-random source, so the same seed always yields the same script. Every
// generator draws from one shared instance, so adding, removing or reordering any draw shifts
// everything written after it.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next()
    {
        // A 64-bit linear congruential step. Only the top 31 bits are returned, because the low
        // bits of such a generator repeat with short periods.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int range(int lo, int hi)
    {
        // Inclusive on both ends and needs hi >= lo. For example, range(1, 100) maps next() % 100,
        // which is 0..99, onto 1..100.
        return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    // Because range(1, 100) never exceeds 100, chance(100) is always true and chance(0) is always
    // false.
    bool chance(int percent) { return range(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

// Formats a number as an SQL literal with at most three decimals and no trailing zeros. For
// example, 6.2 becomes "6.200" and then "6.2"; 10 becomes "10.000", then "10.", then "10"; 0 ends
// as "0".
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s(buf);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Quotes text as an SQL string literal by doubling each embedded quote, so it's becomes 'it''s'.
std::string str(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

// Written unquoted, so the database reads a null value and not the text NULL.
const std::string kNull = "NULL";

// Left-pads with zeros to the given width and leaves longer numbers alone. For example, pad(7, 3)
// is "007" and pad(1234, 3) is "1234".
std::string pad(int v, int width)
{
    std::string s = std::to_string(v);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), '0') + s;
}

// Emits one INSERT statement. The values must already be SQL literals (from str, num,
// std::to_string or kNull), and their count and order must match the column list, because nothing
// here checks them.
void row(std::ostream& out, const char* table, const char* columns, const std::vector<std::string>& values)
{
    out << "INSERT INTO " << table << " (" << columns << ") VALUES (";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? ", " : "") << values[i];
    out << ");\n";
}

// Busbars 1..6 sized for the enclosure width classes, as in the sample catalogue.
const int kBarTerminals[] = {4, 6, 10, 16, 24, 36};

// Picks the largest busbar whose length n * 8 + 20 fits within the internal width less 20. For
// internal width 197, bars 36 (308) and 24 (212) exceed 177 and bar 16 (148) fits, so the result
// is bus 4. Below 72 mm nothing fits and 0 comes back, which the enclosure row writes as NULL.
int busFor(double internalWidth)
{
    for (int i = 5; i >= 0; --i)
        if (kBarTerminals[i] * 8.0 + 20 <= internalWidth - 20)
            return i + 1;
    return 0;
}

// Makers 20..29. Terminals use 20..23 and glands use 24..26, so these rows must precede those
// writers.
void writeOwners(std::ostream& out)
{
    out << "/* makers of the generated catalogue */\n";
    for (int id = 20; id < 30; ++id)
        row(out, "OWNERS", "N_OWNER_ID, VC_NAME, VC_NAME_RUS, VC_COUNTRY",
            {std::to_string(id), str("Generated maker " + std::to_string(id)),
             str("Производитель " + std::to_string(id)), str("Nowhere")});
}

// Ids 1..6 line up with busFor's i + 1. N_BUS_WIDTH uses the same n * 8 + 20 that busFor fits into
// the enclosure.
void writeBuses(std::ostream& out)
{
    out << "\n/* busbars */\n";
    const char* cols =
        "N_BUS_ID, N_PARENT_ID, N_HAS_CHILD, VC_NAME, VC_NAME_RUS, VC_VEXO_CODE, N_TERMINAL_COUNT, "
        "N_TERMINAL_WIDTH, N_SPACE_WIDTH, N_BUS_WIDTH, N_CAN_BE_ISOLATED, N_OWNER_ID";
    for (int i = 0; i < 6; ++i) {
        int n = kBarTerminals[i];
        row(out, "BUSES", cols,
            {std::to_string(i + 1), kNull, "0", str("Busbar " + std::to_string(n) + " terminals"),
             str("Шина на " + std::to_string(n) + " клемм"), str("GBB-" + pad(n, 2)), std::to_string(n), "8",
             "10", num(n * 8.0 + 20), "1", "10000"});
    }
    // A seventh busbar with id 20 and no terminal count; busFor never picks it.
    row(out, "BUSES", cols,
        {"20", kNull, "0", str("Modular busbar, 6.2 mm pitch"), str("Шина модульная, шаг 6,2 мм"),
         str("GRT-MB62"), "0", "6.2", "20", "0", "0", "1"});
}

// Writes one KOROBKI row per enclosure, plus ITEMS_OFFSHORE_PLATES rows for the plates chosen on
// the way. The push order into v must follow the column order built into cols exactly.
void writeEnclosures(std::ostream& out, Random& rnd, int count)
{
    out << "\n/* enclosures and the continuity plates of the polyester ones */\n";
    const char* sideCols[] = {"A", "B", "C", "D"};
    std::string cols = "N_ID, VC_NAME, VC_NAME_INT, MATERIAL, C_ACTIVE, HEIGHT, WIDTH, DEPTH, DEPTH_FULL, "
                       "N_INTERNAL_WIDTH, N_INTERNAL_DEPTH";
    // Six columns for each side A..D. The loop at the side sizes pushes values in this same suffix
    // order.
    for (const char* s : sideCols)
        for (const char* c : {"_PRITUPLENIE", "_TOP", "_LEFT", "_RIGHT", "_D_LEFT", "_D_WIDTH"})
            cols += std::string(", ") + s + c;
    cols += ", N_BUS_ID, N_SECOND_HOLE_POS, VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, "
            "VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE, N_DIN_RAIL_WIDTH, N_POWER_EX, N_CURRENT, N_MAX_SECTION, "
            "VC_SCHEMA_TEMPLATE, N_WEIGHT";
    const char* plateCols = "N_ID, VC_CODE, N_SIDES, N_OFFSHORE_A_H, N_OFFSHORE_A_W, N_OFFSHORE_B_H, "
                            "N_OFFSHORE_B_W, N_OFFSHORE_C_H, N_OFFSHORE_C_W, N_OFFSHORE_D_H, N_OFFSHORE_D_W, "
                            "N_EXCEPTION_H, N_EXCEPTION_W, N_SIDE_B_OFFSET";
    int plateId = 0;
    for (int id = 1; id <= count; ++id) {
        // Materials fall into three groups for wall, lid and margin: 1..3, 4 and 5. Material 4
        // alone gets plates and 5 alone gets no schema template.
        int material = rnd.range(1, 5);
        double h = rnd.range(8, 80) * 10.0, w = rnd.range(8, 100) * 10.0;
        // Enclosures whose smaller side is under 150 mm get a depth of 55..120 mm; larger ones get
        // 80..300 mm.
        double d = std::min(h, w) < 150 ? rnd.range(55, 120) : rnd.range(80, 300);
        double wall = material <= 3 ? 1.5 : material == 4 ? 5.0 : 7.0;
        double lid = material <= 3 ? 8.0 : material == 4 ? 12.0 : 14.0;
        double margin = material <= 3 ? 15.0 : material == 4 ? 18.0 : 20.0;
        double top = material == 4 ? 15.0 : 12.0, bottom = material == 5 ? 14.0 : 10.0;
        std::string code = "GX" + std::to_string(material) + "-" + pad(id, 6);
        std::vector<std::string> v = {std::to_string(id),
                                      str("G" + pad(static_cast<int>(h), 3) + "." +
                                          pad(static_cast<int>(w), 3) + "." + pad(static_cast<int>(d), 3) +
                                          "." + std::to_string(id)),
                                      str(code),
                                      std::to_string(material),
                                      rnd.chance(2) ? "0" : kNull,
                                      num(h),
                                      num(w),
                                      num(d),
                                      num(d + lid),
                                      num(w - 2 * wall),
                                      num(d + lid - 2 * wall - 5)};
        for (int s = 0; s < 4; ++s) {
            // Sides A and B run along the width and C and D along the height.
            double length = s < 2 ? w : h;
            double stripLeft = 0, stripWidth = 0;
            // For a side of 400 mm or more, a 40 mm strip is centred 70% of the time. A 600 mm
            // side gets stripLeft 280, covering 280..320.
            if (length >= 400 && rnd.chance(70)) {
                stripWidth = 40;
                stripLeft = length / 2 - 20;
            }
            for (double x : {bottom, top, margin, margin, stripLeft, stripWidth})
                v.push_back(num(x));
        }
        int bus = busFor(w - 2 * wall);
        v.push_back(bus ? std::to_string(bus) : kNull);
        v.push_back(num(std::max(10.0, h / 2 - 30)));
        for (int k = 1; k <= 4; ++k) {
            // Only material 4 at width 120 or more has plates. The one-side plate always comes;
            // two- and three-side plates also need height and width of 160 or more; the four-side
            // plate then draws a 50% chance, which is only consumed when the earlier tests pass.
            bool has =
                material == 4 && w >= 120 && (k == 1 || (h >= 160 && w >= 160 && (k < 4 || rnd.chance(50))));
            if (!has) {
                v.push_back(kNull);
                continue;
            }
            // Plate code is 8000000 + id followed by k, so enclosure 7 with k = 2 gives 80000072.
            // The same text goes into the enclosure column and the plate row.
            std::string plate = std::to_string(8000000 + id) + std::to_string(k);
            v.push_back(str(plate));
            double ph = d - top - bottom - 4, aw = w - 2 * margin - 4, cw = h - 2 * margin - 4;
            // A plate for two sides stands on A-C or on B-D, one for three sides on A-B-C or
            // A-B-D: every plate but the one-side plate has sizes for all four sides.
            std::vector<std::string> p = {std::to_string(++plateId), str(plate), std::to_string(k)};
            for (char s : std::string("ABCD")) {
                // A one-side plate has sizes on side A only. The rest carry height ph on every
                // side, with width aw on A and B and cw on C and D.
                bool on = k > 1 || s == 'A';
                p.push_back(num(on ? ph : 0));
                p.push_back(num(on ? (s == 'A' || s == 'B' ? aw : cw) : 0));
            }
            for (double x : {k > 1 ? 10.0 : 0.0, k > 1 ? 10.0 : 0.0, k > 2 ? 5.0 : 0.0})
                p.push_back(num(x));
            row(out, "ITEMS_OFFSHORE_PLATES", plateCols, p);
        }
        // The chance is drawn only when both sides reach 120 mm, thanks to short-circuit
        // evaluation.
        v.push_back(h >= 120 && w >= 120 && rnd.chance(85) ? str("GMP-" + pad(id, 6)) : kNull);
        // Usable rail width is the internal width less 20, floored to a multiple of 5. For width
        // 200 and wall 1.5: 197 - 20 = 177, which gives 175.
        v.push_back(num(std::floor((w - 2 * wall - 20) / 5) * 5));
        // Outer surface in square metres. For 300 x 200 x 120 it is 2 * (60000 + 36000 + 24000) /
        // 1e6 = 0.24, so material 4 gives 0.24 * 15 = 3.6 below and the last column gets 2.88.
        double area = 2 * (h * w + h * d + w * d) / 1e6;
        v.push_back(num(std::round(area * (material == 4 ? 15 : material == 5 ? 30 : 22) * 10) / 10));
        double small = std::min(h, w);
        // Current band by the smaller side. A 200 x 300 enclosure falls in the under-300 band and
        // gets 63.
        v.push_back(num(small < 100   ? 16
                        : small < 150 ? 25
                        : small < 200 ? 40
                        : small < 300 ? 63
                        : small < 500 ? 100
                                      : 160));
        v.push_back(num(small < 120 ? 4 : small < 200 ? 16 : small < 300 ? 35 : 95));
        v.push_back(material == 5 ? kNull : str("SCH_" + code));
        v.push_back(num(std::round(area * 12.0 * 100) / 100));
        row(out, "KOROBKI", cols.c_str(), v);
    }
}

// One row per terminal size. Its index is the size index used for image and schema names, marker
// ids and the heat figures' parallel arrays.
struct TerminalSize
{
    double section, width, height, length, current;
};
const TerminalSize kSizes[] = {{1.5, 4.2, 22, 30, 17.5}, {2.5, 5.2, 42, 47, 24}, {4, 6.2, 42, 47, 32},
                               {6, 8.2, 46, 52, 41},     {10, 10.2, 46, 57, 57}, {16, 12.2, 53, 62, 76},
                               {35, 16.2, 60, 73, 125}};

void writeTerminals(std::ostream& out, Random& rnd, int count)
{
    out << "\n/* terminals with group rows, rail profiles, marker strips and bridges */\n";
    const int makers[] = {2, 3, 20, 21, 22, 23};
    const char* tcols =
        "N_TERMINAL_ID, N_PARENT_ID, C_ACTIVE, N_MANUFACTURER_ID, VC_NAME_ENG, VC_NAME_RUS, "
        "N_CURRENT, N_CROSS_SECTION, N_VOLTAGE, N_DIN_TYPE_ID, N_WIDTH, N_HEIGHT, N_LENGTH, "
        "VC_IMG_TEMPLATE, VC_VEXO_CODE, VC_SCHEMA_TEMPLATE, VC_MANUFACTURER_CODE, VC_OWNER_CODE, "
        "B_ATEX, B_TRTS, B_IEC, N_TERMINAL_TYPE_ID, N_GLOBAL_TYPE_ID, N_MARKER_ID";
    // marker strips: one per maker and terminal size
    int markerId = kMarkerIdFirst;
    // 6 makers x 7 sizes gives 42 strips in maker-major order, ids 500001..500042. Terminals
    // rebuild the id from that order at the marker computation.
    for (int m : makers)
        for (const auto& s : kSizes) {
            ++markerId;
            row(out, "ITEMS_TERMINAL_MARKERS",
                "N_MARKER_ID, N_MANUFACTURER_ID, VC_NAME_ENG, VC_NAME_RUS, VC_MANUFACTURER_CODE, "
                "VC_VEXO_CODE, "
                "N_PITCH, N_MARKS_PER_STRIP",
                {std::to_string(markerId), std::to_string(m), str("Marker strip " + num(s.width) + " mm"),
                 str("Маркировочная планка " + num(s.width) + " мм"), str("MS" + std::to_string(markerId)),
                 str("MK" + std::to_string(markerId)), num(s.width), "10"});
        }
    const int sizeCount = static_cast<int>(sizeof kSizes / sizeof kSizes[0]);
    // One series per 200 terminals, with at least one. For 5000 that is 25 series of 200; for 0 a
    // single empty series row is still written.
    int groupCount = std::max(1, count / 200);
    int id = 0, kl = 0;
    // 42 buckets indexed makerIndex * sizeCount + sizeIndex. Each holds the ids of types 1 and 2
    // of that maker and size, for the bridges.
    std::vector<std::vector<int>> byMakerSize(6 * sizeCount);
    for (int g = 0; g < groupCount && id < kTerminalIdMax; ++g) {
        // Series cycle through the six makers, so series 7 uses the first maker again.
        int makerIndex = g % 6;
        // Series rows and terminals share one id sequence from 1. A series row carries only its
        // maker and names.
        int groupId = ++id;
        row(out, "ITEMS_TERMINALS", tcols,
            {std::to_string(groupId),
             kNull,
             kNull,
             std::to_string(makers[makerIndex]),
             str("Series " + std::to_string(g + 1)),
             str("Серия " + std::to_string(g + 1)),
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull});
        // Spreads the remainder over the first series. For 1001 terminals in 5 series, the first
        // gets 201 and the others get 200.
        int inGroup = count / groupCount + (g < count % groupCount ? 1 : 0);
        for (int i = 0; i < inGroup && id < kTerminalIdMax; ++i) {
            int tid = ++id;
            int sizeIndex = rnd.range(0, sizeCount - 1);
            const TerminalSize& s = kSizes[sizeIndex];
            // Size index 0 always goes on rail 3. Other sizes go on rail 2 10% of the time; 35 mm2
            // terminals then go on rail 4 half of the time; the rest go on rail 1.
            // Short-circuiting means fewer draws for some sizes.
            int din = sizeIndex == 0 ? 3 : rnd.chance(10) ? 2 : s.section >= 35 && rnd.chance(50) ? 4 : 1;
            int pick = rnd.range(1, 100);
            // Type split: 70% type 1, 10% type 2, 8% type 1000 on rail 1 or 4000 otherwise, 6%
            // type 2000, 6% type 3000.
            int type = pick <= 70   ? 1
                       : pick <= 80 ? 2
                       : pick <= 88 ? (din == 1 ? 1000 : 4000)
                       : pick <= 94 ? 2000
                                    : 3000;
            // Only these types get a cross-section and a marker strip. Current and voltage go to
            // types 1 and 2 alone.
            bool terminal = type == 1 || type == 2 || type == 1000 || type == 4000;
            std::string name = "GT" + std::to_string(tid) + " " + num(s.section);
            std::string code = "GT-" + pad(tid, 6);
            // Maker index 2 and size index 3 give 500000 + 1 + 14 + 3 = 500018, the strip written
            // for that pair above.
            int marker = kMarkerIdFirst + 1 + makerIndex * sizeCount + sizeIndex;
            // A braced list is evaluated left to right, so the chances inside it are drawn in
            // column order and the output stays reproducible.
            row(out, "ITEMS_TERMINALS", tcols,
                {std::to_string(tid),
                 std::to_string(groupId),
                 rnd.chance(3)    ? "0"
                 : rnd.chance(50) ? "1"
                                  : kNull,
                 std::to_string(makers[makerIndex]),
                 str(name),
                 str("Клемма " + name),
                 type == 1 || type == 2 ? num(s.current) : kNull,
                 terminal ? num(s.section) : kNull,
                 type == 1 || type == 2 ? std::to_string(rnd.chance(50) ? 550 : 690) : kNull,
                 std::to_string(din),
                 num(type >= 2000 && type <= 3000 ? 1.5 + rnd.range(0, 8) : s.width),
                 num(s.height),
                 num(s.length),
                 str("gt_" + pad(sizeIndex, 2) + ".bmp"),
                 str("T" + pad(tid, 6)),
                 str("GT_" + pad(sizeIndex, 2)),
                 str(code),
                 str(code),
                 "1",
                 rnd.chance(80) ? "1" : "0",
                 rnd.chance(60) ? "1" : "0",
                 std::to_string(type),
                 "1",
                 terminal ? std::to_string(marker) : kNull});
            std::vector<int> rails = {din};
            // Rail 1 terminals also fit rail 4 60% of the time. The 3% clear writes no link rows
            // at all.
            if (din == 1 && rnd.chance(60))
                rails.push_back(4);
            if (rnd.chance(3))
                rails.clear(); // fits any rail
            for (int r : rails)
                row(out, "KL_DIN_RAILS", "N_ID, N_TERMINAL_ID, N_DIN_RAIL_ID",
                    {std::to_string(++kl), std::to_string(tid), std::to_string(r)});
            if (type == 1 || type == 2)
                byMakerSize[makerIndex * sizeCount + sizeIndex].push_back(tid);
        }
    }
    int bridgeId = kBridgeIdFirst, bond = 0;
    for (int mi = 0; mi < 6; ++mi)
        for (int si = 0; si < sizeCount; ++si) {
            const auto& fits = byMakerSize[mi * sizeCount + si];
            if (fits.empty())
                continue;
            // Each maker and size with at least one type 1 or 2 terminal gets bridges of 2, 3, 4
            // and 10 positions. Only the 10-position bridge can be cut.
            for (int n : {2, 3, 4, 10}) {
                ++bridgeId;
                std::string name = "GB " + std::to_string(n) + "-" + num(kSizes[si].width);
                // Length is positions times pitch less 0.4. A 3-position bridge at 5.2 mm is 15.2
                // mm.
                row(out, "ITEMS_TERMINALS_BRIDGES",
                    "N_BRIDGE_ID, VC_NAME_ENG, VC_NAME_RUS, N_NUMBER_OF_POSITIONS, N_PITCH, N_LENGTH, "
                    "N_WIDTH, "
                    "N_HEIGHT, N_CURRENT, VC_MANUFACTURER_CODE, VC_VEXO_CODE, N_MANUFACTURER_ID, "
                    "B_CAN_BE_CUT_OFF",
                    {std::to_string(bridgeId), str(name), str("Перемычка " + name), std::to_string(n),
                     num(kSizes[si].width), num(n * kSizes[si].width - 0.4), "3.2", "14",
                     num(kSizes[si].current), str("GB-" + std::to_string(bridgeId)),
                     str("BR" + std::to_string(bridgeId)), std::to_string(makers[mi]), n == 10 ? "1" : "0"});
                // Every bridge is bonded to every terminal in its bucket, giving four bond rows
                // per terminal.
                for (int t : fits)
                    row(out, "ITEMS_TERMINALS_BRIDGES_BONDS", "N_ID, N_BRIDGE_ID, N_TERMINAL_ID",
                        {std::to_string(++bond), std::to_string(bridgeId), std::to_string(t)});
            }
        }
}

void writeGlands(std::ostream& out, Random& rnd, int count)
{
    out << "\n/* gland accessories and glands */\n";
    const int threads[] = {16, 20, 25, 32, 40, 50, 63};
    const double acrossCorners[] = {22, 27, 33, 41, 51, 61, 77};
    const char* kinds[] = {"SR", "LN", "ET", "SW"};
    const int types[] = {41, 42, 43, 47};
    const double thickness[] = {1.5, 5, 1.5, 1.2};
    // Accessory ids run 1..28, thread-major. Thread index ti therefore owns ids ti*4+1..ti*4+4 in
    // the order 41, 42, 43, 47, and the gland rows read them back that way.
    int acc = 0;
    for (int t : threads)
        for (int k = 0; k < 4; ++k)
            row(out, "CABLE_GLANDS_ACC",
                "N_ID, N_TYPE, VC_NAME, VC_DESCRIPTION, VC_DESCRIPTION_RUS, VC_THREAD, VC_SCHEMA_TEMPLATE, "
                "N_THICKNESS, N_MANUFACTURER_ID",
                {std::to_string(++acc), std::to_string(types[k]),
                 str(std::string("G") + kinds[k] + "-M" + std::to_string(t)),
                 str(std::string(kinds[k]) + " M" + std::to_string(t) + "x1.5"),
                 str(std::string(kinds[k]) + " M" + std::to_string(t) + "x1,5"),
                 str("M" + std::to_string(t) + "x1.5"), str(std::string(kinds[k]) + "_M" + std::to_string(t)),
                 num(thickness[k]), "4"});
    const char* cols =
        "N_ID, KABEL, C_ACTIVE, N_TYPE, VC_NAME, VC_NAME_RUS, MANUFACTURER, RAZMER, N_THREAD_DIAMETER, "
        "DIAMETR, OUTER_DIAMETR, LENGTH_R, COLOR, DIAMETR_ARMOR, DIAMETR_METAL, TEMP_DOWN, TEMP_UP, "
        "OUTER_DIAMETR_KABEL, N_LENGTH_THREAD, N_LENGTH_PROTRUSION, N_INNER_LENGTH, VC_SCHEMA_TEMPLATE, "
        "VEXO_CODE, VC_OWNER_CODE, B_ATEX, B_TRTS, B_IEC, N_SEAL_ID, N_LOCKNUT_ID, N_EARTHTAG_ID, "
        "N_SERRATED_WASHER_ID, N_USE_IN_ARRANGEMENT";
    const int makers[] = {4, 5, 24, 25, 26};
    int id = kGlandIdFirst;
    // One series per 100 glands. The first series row takes id 400001.
    int groups = std::max(1, count / 100);
    for (int g = 0; g < groups && id < kGlandIdMax; ++g) {
        int groupId = ++id;
        int maker = makers[g % 5];
        row(out, "VVODI", cols,
            {std::to_string(groupId),
             kNull,
             kNull,
             "0",
             str("Gland series " + std::to_string(g + 1)),
             str("Серия вводов " + std::to_string(g + 1)),
             std::to_string(maker),
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull,
             kNull});
        // Same remainder spread as the terminal series.
        int inGroup = count / groups + (g < count % groups ? 1 : 0);
        for (int i = 0; i < inGroup && id < kGlandIdMax; ++i) {
            int gid = ++id;
            int ti = rnd.range(0, 6);
            int t = threads[ti];
            int pick = rnd.range(1, 100);
            // Type split: 60% type 30, 20% type 31, 10% type 32, 3% type 33, 4% type 34, 3% type
            // 53.
            int type = pick <= 60   ? 30
                       : pick <= 80 ? 31
                       : pick <= 90 ? 32
                       : pick <= 93 ? 33
                       : pick <= 97 ? 34
                                    : 53;
            int accBase = ti * 4;
            // Plugs get no cable range and no locknut, earth tag or washer. Type 53 also has no
            // seal and uses a plain M6 or M8 thread.
            bool plug = type == 32 || type == 53;
            std::string thread =
                type == 53 ? "M" + std::to_string(rnd.chance(50) ? 6 : 8) : "M" + std::to_string(t) + "x1.5";
            std::string name = "GG" + std::to_string(gid) + " " + thread;
            bool noTemp = rnd.chance(5);
            // Type 31 alone gets the armour range and outer cable range plus 5 mm across corners;
            // type 34 alone gets t - 4. The cable range for M20 is "5-12". The 15% and 30%
            // accessory draws happen only for non-plugs.
            row(out, "VVODI", cols,
                {std::to_string(gid),
                 std::to_string(groupId),
                 rnd.chance(3) ? "0" : kNull,
                 std::to_string(type),
                 str(name),
                 str(name),
                 std::to_string(maker),
                 str(thread),
                 num(type == 53 ? 6 : t),
                 plug ? kNull : str(num(t * 0.25) + "-" + num(t * 0.6)),
                 num(type == 53 ? 14 : acrossCorners[ti] + (type == 31 ? 5 : 0)),
                 num(30 + t * 0.6),
                 rnd.chance(30) ? "9005" : kNull,
                 type == 31 ? str(num(t * 0.45) + "-" + num(t * 0.7)) : kNull,
                 type == 34 ? str(std::to_string(t - 4)) : kNull,
                 noTemp ? kNull : "-60",
                 noTemp ? kNull : std::to_string(rnd.chance(50) ? 100 : 130),
                 type == 31 ? str("0.8-1.25") : kNull,
                 num(t < 32 ? 15 : 18),
                 num(type == 32 ? 8 : 20 + t * 0.6),
                 num(type == 53 ? 30
                     : t < 32   ? 15
                                : 18),
                 str("GG_" + pad(ti, 2) + "_" + std::to_string(type)),
                 rnd.chance(20) ? kNull : str("G" + std::to_string(gid)),
                 str("GC" + std::to_string(gid)),
                 "1",
                 "1",
                 rnd.chance(50) ? "1" : "0",
                 type == 53 ? kNull : std::to_string(accBase + 1),
                 plug || rnd.chance(15) ? kNull : std::to_string(accBase + 2),
                 plug || rnd.chance(30) ? kNull : std::to_string(accBase + 3),
                 plug ? kNull : std::to_string(accBase + 4),
                 "1"});
        }
    }
}

// Writes no random draws, so its rows are the same for any counts.
void writeComponents(std::ostream& out)
{
    out << "\n/* control elements */\n";
    const char* cols =
        "N_COMPONENT_ID, N_PARENT_ID, N_HAS_CHILD, VC_NAME, VC_NAME_RUS, VC_FILE_NAME, VC_IMG_NAME_UP, "
        "VC_IMG_NAME_DOWN, VC_TEMPLATE_NAME, VC_TEMPLATE_CE_ON_BOX, VC_OWNER_CODE, N_TYPE, "
        "N_MOUNT_TYPE, N_OWNER_ID, C_ACTIVE";
    // Each family draws its members from one of the shipped shape libraries; the first family is
    // a large one (50 members), as a maker's full push-button range would be.
    struct Family
    {
        int type;
        const char* library;
        std::vector<const char*> covers;
        const char* interior;
        int members;
    };
    // 7 families with 50 + 6 x 12 = 122 members give 129 rows, ids 300001..300129. Family types
    // 100..400 fall inside isControlElement's range.
    const Family families[] = {
        {100,
         "pushbuttons.lib",
         {"pb_green_up", "pb_red_up", "pb_black_up", "pb_white_up", "pb_yellow_up", "pb_blue_up"},
         "CB_1NO",
         50},
        {150, "estops.lib", {"estop_up", "estop_guard_up"}, "CB_2NC", 12},
        {200, "selectors.lib", {"sel2_up", "sel3_up"}, "CB_2NO", 12},
        {250, "selectors.lib", {"key_up"}, "CB_1NO", 12},
        {300,
         "lights.lib",
         {"lamp_green_up", "lamp_red_up", "lamp_yellow_up", "lamp_white_up", "lamp_blue_up"},
         "LED_24",
         12},
        {350, "instruments.lib", {"pot_up"}, "POT_BODY", 12},
        {400, "instruments.lib", {"meter_up", "meter_v_up"}, "METER_BODY", 12},
    };
    int id = kComponentIdFirst;
    int f = 0;
    for (const Family& fam : families) {
        ++f;
        // The family row carries the shape library as its file name, N_HAS_CHILD 1 and N_TYPE 0.
        const int family = ++id;
        row(out, "C_COMPONENTS", cols,
            {std::to_string(family), kNull, "1", str("Family " + std::to_string(f)),
             str("Семейство " + std::to_string(f)), str(fam.library), kNull, kNull, kNull, kNull, kNull, "0",
             kNull, "6", kNull});
        for (int m = 0; m < fam.members; ++m) {
            ++id;
            const bool lidOnly = fam.type == 400;
            // Covers cycle through the family's list, so member 7 of the first family gets
            // pb_red_up. Type 400 members get mount type 2 and no box template.
            row(out, "C_COMPONENTS", cols,
                {std::to_string(id), std::to_string(family), "0", str("Element " + std::to_string(id)),
                 str("Элемент " + std::to_string(id)), kNull, str(fam.covers[m % fam.covers.size()]),
                 str(fam.interior), str("CE_" + std::to_string(m)),
                 lidOnly ? kNull : str("CB_" + std::to_string(m)), str("GC-" + std::to_string(id)),
                 std::to_string(fam.type), lidOnly ? "2" : "1", "6", kNull});
        }
    }
}

int parseCount(const char* text, const char* what)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Rejects trailing text, so "12abc" stops at 'a'. Negatives and values over 99000 are refused
    // too, ending the program with status 2.
    if (!end || *end || v < 0 || v > 99000) {
        std::cerr << "catalogue_generator: bad " << what << " count '" << text << "' (0..99000)\n";
        std::exit(2);
    }
    return static_cast<int>(v);
}

} // namespace

// The heat check's figures, set by size once every row is in: a terminal's loss at its rated
// current from a contact resistance that falls with its size (fuse and disconnect terminals,
// type 2, twice that), its clamping range one size up; every bar terminal a 10 mm2 clamp of 57 A;
// each enclosure's power per temperature class from its outer surface and the room the class
// leaves above 40 degC (T_lim - 40 = 40, 55, 85, 150 K).
void writeHeatFigures(std::ostream& out)
{
    out << "\n/* heat check figures */\n";
    // Parallel to kSizes. For 4 mm2: 32 * 32 * 0.00075 = 0.768 W, and a type 2 terminal gets
    // 1.536.
    const double resistance[] = {0.0014, 0.001, 0.00075, 0.0006, 0.0004, 0.0003, 0.0002};
    const double clamps[] = {2.5, 4, 6, 10, 16, 25, 50};
    // Rows are matched on cross-section. Types 2000 and 3000 have none and stay untouched; the
    // sizes differ, so each statement reaches one size.
    for (size_t i = 0; i < sizeof kSizes / sizeof kSizes[0]; ++i) {
        const TerminalSize& s = kSizes[i];
        out << "UPDATE ITEMS_TERMINALS SET N_SECTION_MAX = " << num(clamps[i]) << ", N_POWER_LOSS = IIF("
            << "N_TERMINAL_TYPE_ID IN (1, 2), " << num(s.current * s.current * resistance[i])
            << " * IIF(N_TERMINAL_TYPE_ID = 2, 2, 1), NULL) WHERE N_CROSS_SECTION = " << num(s.section)
            << ";\n";
    }
    // The parent test matches all seven busbars written by writeBuses.
    out << "UPDATE BUSES SET N_CURRENT = 57, N_POWER_LOSS = 1.3, N_SECTION_MAX = 10 WHERE N_PARENT_ID IS "
           "NULL;\n";
    const char* classes[] = {"T6", "T5", "T4", "T3"};
    const int room[] = {40, 55, 85, 150};
    // HEIGHT * WIDTH + (HEIGHT + WIDTH) * DEPTH_FULL over 5e5 is the outer surface in square
    // metres. For 300 x 200 with full depth 128 and a material 1..3 factor of 1.7: 0.248 * 1.7 *
    // 40 = 16.864, stored as 16.9 for T6.
    out << "UPDATE KOROBKI SET ";
    for (int c = 0; c < 4; ++c)
        out << (c ? ", " : "") << "N_POWER_" << classes[c]
            << " = ROUND((HEIGHT * WIDTH + (HEIGHT + WIDTH) * DEPTH_FULL) / 5e5 * CASE MATERIAL WHEN 4 THEN "
               "1.2 "
               "WHEN 5 THEN 2.0 ELSE 1.7 END * "
            << room[c] << ", 1)";
    out << ";\n";
}

int main(int argc, char** argv)
{
    // More than three counts prints usage and exits with 2; asking for help exits with 0.
    if (argc > 4 || (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: catalogue_generator [ENCLOSURES [TERMINALS [GLANDS]]] > generated.sql\n"
                     "  writes an invented catalogue data script (defaults 3000 5000 3000) for\n"
                     "  db/build-catalogue OUT.FDB --data generated.sql\n";
        return argc > 4 ? 2 : 0;
    }
    int enclosures = argc > 1 ? parseCount(argv[1], "enclosure") : 3000;
    int terminals = argc > 2 ? parseCount(argv[2], "terminal") : 5000;
    int glands = argc > 3 ? parseCount(argv[3], "gland") : 3000;

    // The whole script is built in memory and written in one go.
    std::ostringstream out;
    out << "/* Generated catalogue: " << enclosures << " enclosures, " << terminals << " terminals, "
        << glands << " glands. Invented data. */\n\n";
    // The seed mixes in the counts, so the same counts always reproduce the same script while
    // different counts get different streams.
    Random rnd(20240601ULL + static_cast<std::uint64_t>(enclosures) * 7919 + terminals * 31 + glands);
    // Makers and busbars come before the rows that refer to them, and the heat figures come last
    // because their UPDATEs need every row in place.
    writeOwners(out);
    writeBuses(out);
    writeEnclosures(out, rnd, enclosures);
    writeTerminals(out, rnd, terminals);
    writeGlands(out, rnd, glands);
    writeComponents(out);
    writeHeatFigures(out);
    out << "\nCOMMIT;\n";
    std::cout << out.str();
    // Returns 1 when writing to standard output failed.
    return std::cout.good() ? 0 : 1;
}
