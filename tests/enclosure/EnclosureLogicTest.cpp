// The enclosure choice without a database: marking texts, the type code, the list statement and
// the gland check over a list.
#include "enclosure/EnclosureFilter.h"
#include "enclosure/ExMarking.h"
#include "enclosure/TypeCode.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace boxcraft {
namespace {

// Tests the enclosure choice's database-free logic by exact string comparison. It covers the
// marking texts from exmarking::FilterForVTip and GetExMarking, the type code from GenerateCode,
// the name prefixes from GetPrefix, the SQL conditions from enclosurefilter::statement, and the
// gland fit walk of checkGlandsOverList with its BadEnclosures record. The helpers marking,
// workedExample and conditions build the inputs and cut the conditions out of the statement, so
// each test only sets the fields it varies.
ExMarkingInputs marking(const QString& exType, int index, int upper, bool station = false)
{
    // Fields not set here keep their ExMarkingInputs defaults; station defaults to false, so only
    // the Ex ed row passes true.
    ExMarkingInputs in;
    in.exType = exType;
    in.exTypeIndex = index;
    in.upperTemperature = upper;
    in.controlStation = station;
    return in;
}

TEST(ExMarking, PageFieldsFollowExTypeTemperatureAndKind)
{
    struct Row
    {
        ExMarkingInputs in;
        const char* trts;
        const char* atex;
        const char* iec;
    };
    // Each row pins one class boundary. For Ex e, 40 and 45 give T6 while 50 and 60 give T5; for
    // Ex i, 60 and 75 give T6 while 90 gives T5. The Ex e i ATEX text has no "Ex II 2 G" part, and
    // its IEC text uses "ia".
    const Row rows[] = {
        {marking("Ex e", 0, 40), "1Ex e IIC T6 Gb X", "Ex II 2 G Ex e IIC T6 Gb", "Ex e II"},
        {marking("Ex e", 0, 45), "1Ex e IIC T6 Gb X", "Ex II 2 G Ex e IIC T6 Gb", "Ex e II"},
        {marking("Ex e", 0, 50), "1Ex e IIC T5 Gb X", "Ex II 2 G Ex e IIC T5 Gb", "Ex e II"},
        {marking("Ex e", 0, 60), "1Ex e IIC T5 Gb X", "Ex II 2 G Ex e IIC T5 Gb", "Ex e II"},
        {marking("Ex i", 1, 60), "1Ex ia IIC T6 Gb X", "Ex II 2 G Ex ia IIC T6 Gb", "Ex ia II"},
        {marking("Ex i", 1, 75), "1Ex ia IIC T6 Gb X", "Ex II 2 G Ex ia IIC T6 Gb", "Ex ia II"},
        {marking("Ex i", 1, 90), "1Ex ia IIC T5 Gb X", "Ex II 2 G Ex ia IIC T5 Gb", "Ex ia II"},
        {marking("Ex e i", 2, 60), "1Ex e ia IIC T6 Gb X", "Ex e i IIC T6 Gb", "Ex ia II"},
        {marking("Ex ed", 0, 60, true), "1Ex ed IIC T6 Gb X", "Ex II 2 G Ex ed IIC T6 Gb", "Ex ed II"},
    };
    for (const Row& r : rows) {
        const ExMarkingFields f = exmarking::FilterForVTip(r.in);
        // The trace labels a failing row with its type and temperature, e.g. "Ex e 50", because
        // the rows are otherwise indistinguishable in the output.
        SCOPED_TRACE((r.in.exType + QLatin1Char(' ') + QString::number(r.in.upperTemperature)).toStdString());
        EXPECT_EQ(f.edTRTS, QString::fromUtf8(r.trts));
        EXPECT_EQ(f.edATEX, QString::fromUtf8(r.atex));
        EXPECT_EQ(f.edIEC, QString::fromUtf8(r.iec));
    }

    // The dust texts follow the same class as the gas ones: 40 gives T6 with T85°C, 60 gives T5
    // with T100°C.
    const ExMarkingFields class6 = exmarking::FilterForVTip(marking("Ex e", 0, 40));
    EXPECT_EQ(class6.edCertificate_DustTRTS, QStringLiteral("Ex tb IIIC T85°C Db IP66X"));
    EXPECT_EQ(class6.edCertificate_DustATEX, QStringLiteral("II 2G Ex tb IIIC T85°C Db"));
    const ExMarkingFields class5 = exmarking::FilterForVTip(marking("Ex e", 0, 60));
    EXPECT_EQ(class5.edCertificate_DustTRTS, QStringLiteral("Ex tb IIIC T100°C Db IP66X"));
    EXPECT_EQ(class5.edCertificate_DustATEX, QStringLiteral("II 2G Ex tb IIIC T100°C Db"));
}

TEST(ExMarking, DocumentMarkingUsesItsOwnClassAndTheCertificatesAskedFor)
{
    // "Ex e i" shows class 6 on the page but the documents never claim it.
    ExMarkingFields fields = exmarking::FilterForVTip(marking("Ex e i", 2, 60));
    // GetExMarking writes into the fields it is given. It replaces edTRTS and edATEX with the
    // document class (T5 for Ex e i at 60, where the page showed T6) and leaves the dust text as
    // it was. With both certificates asked for, the two texts are joined by "  /  ".
    EXPECT_EQ(exmarking::GetExMarking(marking("Ex e i", 2, 60), true, true, fields),
              QStringLiteral("1Ex ia IIC T5 Gb X  /  Ex II 2 G Ex ia IIC T5 Gb"));
    EXPECT_EQ(fields.edTRTS, QStringLiteral("1Ex ia IIC T5 Gb X"));
    EXPECT_EQ(fields.edATEX, QStringLiteral("Ex II 2 G Ex ia IIC T5 Gb"));
    EXPECT_EQ(fields.edCertificate_DustTRTS, QStringLiteral("Ex tb IIIC T85°C Db IP66X")) << "dust kept";

    // The first flag asks for the TRTS text and the second for the ATEX text; with neither, the
    // result is empty. The text comes from the inputs passed, not from fields, which still holds
    // the Ex e i values.
    EXPECT_EQ(exmarking::GetExMarking(marking("Ex e", 0, 40), false, false, fields), QString());
    EXPECT_EQ(exmarking::GetExMarking(marking("Ex e", 0, 40), false, true, fields),
              QStringLiteral("Ex II 2 G Ex e IIC T6 Gb"));
    EXPECT_EQ(exmarking::GetExMarking(marking("Ex e", 0, 40), true, false, fields),
              QStringLiteral("1Ex e IIC T6 Gb X"));
}

TypeCodeInputs workedExample()
{
    TypeCodeInputs in;
    in.exType = QStringLiteral("Ex e");
    in.lowerTemperature = QStringLiteral("-20");
    in.upperTemperature = QStringLiteral("60");
    // codeName turns "06.EB 180" into "06.EB180", as the expected code shows.
    in.enclosureName = enclosurefilter::codeName(QStringLiteral("06.EB 180"));
    // A terminal row is {row number, count, name}, written as "10(TB 2.5)". The row number is what
    // rowsToDelete reports.
    in.terminals = {{1, 10, QStringLiteral("TB 2.5")}, {2, 2, QStringLiteral("TB 4")}};
    // A gland row is {row number, count, name, flag, flag, side}. The first flag adds "(LN)", the
    // second "(ET)", and the side's letter follows in parentheses: "2(G20)(LN)(A)".
    in.glands = {{3, 2, QStringLiteral("G20"), true, false, QStringLiteral("Side A")},
                 {4, 1, QStringLiteral("G25"), false, true, QStringLiteral("Side C")}};
    // Busbar slot 0 is written as "BusA(7)(10)".
    in.busbars[0] = {true, 7, 10};
    in.mountingPlate = true;
    in.tagPlates[0] = {true,
                       QStringLiteral("20"),
                       QStringLiteral("80"),
                       QStringLiteral("Plastic"),
                       QStringLiteral("Screwed"),
                       QStringLiteral("White background, black letters"),
                       QStringLiteral("JB-1")};
    in.paintColour = QStringLiteral("RAL 7001");
    return in;
}

TEST(TypeCode, WorkedExampleToTheCharacter)
{
    const TypeCode code = GenerateCode(workedExample());
    // The sections are joined by "-". "RE" comes from Ex e, "T6-T5" from the upper limit of 60,
    // and then the limits as "(-20C;60C)". After that come the name with its terminals, each
    // gland, the busbar, "(MPLATE)", the tag plate in its fields' order, and the paint colour.
    EXPECT_EQ(code.code,
              QStringLiteral("RE-T6-T5(-20C;60C)-06.EB180(10(TB 2.5)-2(TB 4))-2(G20)(LN)(A)-1(G25)(ET)(C)"
                             "-BusA(7)(10)-(MPLATE)-(TAG1;20;80;Plastic;Screwed;White background, black "
                             "letters;JB-1)-(RAL 7001)"));
    EXPECT_TRUE(code.rowsToDelete.isEmpty());
}

TEST(TypeCode, SectionsFollowTheirInputs)
{
    TypeCodeInputs in = workedExample();
    in.exType = QStringLiteral("Ex i");
    // Ex i at 60 gives only "T6" and the prefix "RI".
    EXPECT_TRUE(GenerateCode(in).code.startsWith(QStringLiteral("RI-T6(-20C;60C)-")));

    in = workedExample();
    in.upperTemperature = QStringLiteral("40");
    // Without a name, the terminals' parentheses follow the temperature section's dash directly.
    in.enclosureName.clear(); // the Enclosure page not shown yet
    EXPECT_TRUE(GenerateCode(in).code.startsWith(QStringLiteral("RE-T6(-20C;40C)-(10(TB 2.5)")));
    in.upperTemperature = QStringLiteral("45");
    // At 45, Ex e already gives the class pair "T6-T5", while 40 gives T6 alone.
    EXPECT_TRUE(GenerateCode(in).code.startsWith(QStringLiteral("RE-T6-T5(-20C;45C)-(")));

    // Stainless with two flanges and no terminals: the flanges follow the name directly.
    in = TypeCodeInputs{};
    in.exType = QStringLiteral("Ex e i");
    in.lowerTemperature = QStringLiteral("-60");
    in.upperTemperature = QStringLiteral("55");
    in.enclosureName = QStringLiteral("35.200.200.120");
    in.flangesVisible = true;
    in.flanges = QStringLiteral("2");
    // "REI" stands for Ex e i. The flange count joins the name as "2FL", and the code ends with a
    // dash when nothing follows.
    EXPECT_EQ(GenerateCode(in).code, QStringLiteral("REI-T6-T5(-60C;55C)-35.200.200.1202FL-"));

    // Options in their order; a gland without a mounting side has empty parentheses.
    in = TypeCodeInputs{};
    in.exType = QStringLiteral("Ex ed");
    in.lowerTemperature = QStringLiteral("-20");
    in.upperTemperature = QStringLiteral("40");
    in.enclosureName = QStringLiteral("05.AL160");
    // "W/o mounting" has no side letter, so its parentheses stay empty: "3(G16)()".
    in.glands = {{1, 3, QStringLiteral("G16"), false, false, QStringLiteral("W/o mounting")}};
    // Busbar slot 7 is written as "ScrD(4)(6)".
    in.busbars[7] = {true, 4, 6};
    in.controlElements = {{2, QStringLiteral("PB-G")}};
    in.continuityPlate = 5;
    // The options appear in a fixed order whatever order they are set in: control elements
    // "(2-PB-G)", "(CPLATE5)" from plate choice 5, "(EMR)", "(LS)", "(EHINGE)", the tag plate,
    // "(TPSS)", and the client code.
    in.externalBrackets = in.sealableLidScrew = in.externalHinge = true;
    in.tagPlates[1] = {true,
                       QStringLiteral("15"),
                       QStringLiteral("60"),
                       QStringLiteral("Sticker"),
                       QStringLiteral("Glued"),
                       QStringLiteral("Red background, white letters"),
                       QStringLiteral("a;b \"c\"")};
    in.stainlessTypePlate = true;
    in.clientCode = QStringLiteral("C-042");
    EXPECT_EQ(
        GenerateCode(in).code,
        QStringLiteral("RD-T6(-20C;40C)-05.AL160-3(G16)()-ScrD(4)(6)-(2-PB-G)-(CPLATE5)-(EMR)-(LS)-(EHINGE)"
                       "-(TAG2;15;60;Sticker;Glued;Red background, white letters;a;b \"c\")-(TPSS)-(C-042)"));
}

TEST(TypeCode, RowsWithoutQuantityLeaveTheCode)
{
    TypeCodeInputs in = workedExample();
    // A count of zero and a negative count both remove the row.
    in.terminals[1].count = 0;
    in.glands[0].count = -1;
    const TypeCode code = GenerateCode(in);
    // The removed rows' numbers (terminal row 2, gland row 3) are reported in this order, and the
    // remaining sections close up around the gap.
    EXPECT_EQ(code.rowsToDelete, (QList<int>{2, 3}));
    EXPECT_TRUE(code.code.contains(QStringLiteral("-06.EB180(10(TB 2.5))-1(G25)(ET)(C)-BusA")));
}

TEST(EnclosureFilter, PrefixByExTypeAndMaterial)
{
    // Indexed as [Ex type index][material - 1]. Indexes 0 and 2 share one set of prefixes, and
    // materials 1 to 3 share one prefix.
    const char* expected[3][5] = {
        {"35", "35", "35", "06", "05"}, {"36", "36", "36", "16", "15"}, {"35", "35", "35", "06", "05"}};
    for (int ex = 0; ex < 3; ++ex)
        for (int m = 1; m <= 5; ++m)
            EXPECT_EQ(enclosurefilter::GetPrefix(ex, m), QLatin1String(expected[ex][m - 1])) << ex << m;
    // An Ex type index of 3 or a material of 6 falls outside the table and gives "00".
    EXPECT_EQ(enclosurefilter::GetPrefix(3, 1), QStringLiteral("00"));
    EXPECT_EQ(enclosurefilter::GetPrefix(0, 6), QStringLiteral("00"));
}

QStringList conditions(const EnclosureFilterInputs& in)
{
    const QString sql = enclosurefilter::statement(in);
    // The statement is cut from "WHERE 1=1" and split on newlines, and the WHERE line itself is
    // dropped. Each remaining element is one " AND ..." condition, with "ORDER BY" last, so this
    // relies on statement putting every condition on its own line.
    return sql.mid(sql.indexOf(QStringLiteral("WHERE 1=1"))).split(QLatin1Char('\n')).mid(1);
}

TEST(EnclosureFilter, StatementConditionsFollowTheChoices)
{
    EnclosureFilterInputs in;
    in.material = 1;
    // With default inputs every room value is 0. Materials 2 and 3 need 50 mm more width than the
    // rest.
    EXPECT_EQ(
        conditions(in),
        (QStringList{" AND HEIGHT - 0 >= 0 ", " AND MATERIAL = 1", " AND height >= 0",
                     " AND ((width >= 0 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=50 AND MATERIAL IN (2,3)))",
                     "ORDER BY height*width*depth"}))
        << "no terminals: no terminal conditions";

    // The continuity plate is asked for only of polyester enclosures.
    const std::pair<int, const char*> plates[] = {{0, nullptr},
                                                  {1, " AND NOT(VC_OFFSHORE_PLATE_4 IS NULL) "},
                                                  {2, " AND NOT(VC_OFFSHORE_PLATE IS NULL) "},
                                                  {4, " AND NOT(VC_OFFSHORE_PLATE IS NULL) "},
                                                  {5, " AND NOT(VC_OFFSHORE_PLATE_2 IS NULL) "},
                                                  {6, " AND NOT(VC_OFFSHORE_PLATE_2 IS NULL) "},
                                                  {7, " AND NOT(VC_OFFSHORE_PLATE_3 IS NULL) "},
                                                  {8, " AND NOT(VC_OFFSHORE_PLATE_3 IS NULL) "}};
    // For polyester (material 4), a plate choice puts its column check first. Choice 0 adds none,
    // so the height condition stays first. Material 1 gets no plate condition for any choice.
    for (const auto& [choice, condition] : plates) {
        in.continuityPlate = choice;
        in.material = 4;
        const QStringList polyester = conditions(in);
        EXPECT_EQ(polyester.first(),
                  condition ? QString::fromLatin1(condition) : QStringLiteral(" AND HEIGHT - 0 >= 0 "))
            << choice;
        in.material = 1;
        EXPECT_FALSE(conditions(in).join(QString()).contains(QStringLiteral("OFFSHORE"))) << choice;
    }
    // Cleared so that no plate condition shifts the indexes checked below.
    in.continuityPlate = 0;

    in.controlStation = true;
    in.lidWidth = 190;
    in.lidHeight = 165;
    // The control station adds the lid's height, the lid's width (240 = 190 + 50 for materials 2
    // and 3), and DEPTH_FULL >= 90. mid(2) skips the first two conditions.
    EXPECT_EQ(
        conditions(in).mid(2),
        (QStringList{" AND height >= 165",
                     " AND ((width >= 190 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=240 AND MATERIAL IN (2,3)))",
                     " AND DEPTH_FULL >= 90", "ORDER BY height*width*depth"}));
}

TEST(EnclosureFilter, BusbarsAndTerminalsTakeTheirRoom)
{
    EnclosureFilterInputs in;
    in.haveTerminals = true;
    in.widestRail = 180; // what the terminals need, read before the statement
    in.stackedRailsHeight = 185.5;
    in.upSpace = 20;
    in.downSpace = 25;
    in.leftSpace = 10;
    in.rightSpace = 15;
    in.busbars[0] = {4, 80.5, 7}; // PE bar side A: 32 + 30 mm of height
    QStringList c = conditions(in);
    // The width allowance is left plus right space: 10 + 15 = 25.
    EXPECT_EQ(c[0], QStringLiteral(" AND WIDTH - 25 >= 180 "));
    // The height allowance is up plus down space plus the PE bar: 20 + 25 + 32 + 30 = 107.
    EXPECT_EQ(c[1], QStringLiteral(" AND HEIGHT - 107 >= 185.5 "));
    // Terminals add a check that the stored procedure reports success for the enclosure's
    // VC_NAME_INT.
    EXPECT_EQ(c[2],
              QStringLiteral(" AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) "));
    EXPECT_EQ(c[3], QStringLiteral(" AND N_BUS_ID = 7 "));

    in.busbars[1] = {2, 120, 7}; // and the screen bar: 94 mm
    // With the screen bar added, the allowance becomes 45 + 94 = 139.
    EXPECT_EQ(conditions(in)[1], QStringLiteral(" AND HEIGHT - 139 >= 185.5 "));

    // Different bars on sides A and B: both conditions, so nothing is listed.
    in.busbars[2] = {3, 60, 9};
    c = conditions(in);
    EXPECT_EQ(c[3], QStringLiteral(" AND N_BUS_ID = 7 "));
    // One row cannot have two N_BUS_ID values, so the pair of conditions matches no enclosure.
    EXPECT_EQ(c[4], QStringLiteral(" AND N_BUS_ID = 9 "));

    // With the mounting plate the bars stand on it: the longest A/B bar against the width.
    in.mountingPlate = true;
    c = conditions(in);
    EXPECT_EQ(c[0], QStringLiteral(" AND NOT(VC_MOUNTING_PLATE IS NULL) "));
    // With the mounting plate, the first condition requires a plate column and the bar id
    // conditions disappear. The width is compared with the longest of the A/B bars (80.5, 120,
    // 60), which is 120.
    EXPECT_EQ(c[4], QStringLiteral(" AND WIDTH - 0 >= 120 "));
    EXPECT_FALSE(c.join(QString()).contains(QStringLiteral("N_BUS_ID")));

    // Bars on sides C and D: width allowance, and the longest bar (halves to even) against the height.
    // A terminal whose sizes the catalogue lacks gives no need to compare with: nothing passes.
    EnclosureFilterInputs cd;
    cd.haveTerminals = true;
    cd.busbars[4] = {1, 62.5, 3};
    cd.busbars[6] = {1, 40, 3};
    c = conditions(cd);
    // widestRail and stackedRailsHeight are left unset, so they print as NULL. A comparison with
    // NULL is never true in SQL.
    EXPECT_EQ(c[0], QStringLiteral(" AND WIDTH - 134 >= NULL "));
    EXPECT_EQ(c[1], QStringLiteral(" AND HEIGHT - 40 >= NULL "));
    // 62.5 rounds to 62 (halves go to the even number) before it is compared with the height.
    EXPECT_EQ(c[3], QStringLiteral(" AND HEIGHT - 0 >= 62 "));
}

TEST(EnclosureFilter, GlandCheckSkipsWhatIsLargerThanTheFirstFit)
{
    // name, height, width, depth, fits
    struct Row
    {
        const char* name;
        double h, w, d;
        bool fits;
    };
    const Row list[] = {{"A", 100, 100, 80, false},
                        {"B", 150, 150, 80, true},
                        {"C", 150, 200, 120, false},
                        {"D", 200, 120, 60, false},
                        {"E", 250, 250, 120, true}};
    QStringList checked;
    BadEnclosures bad;
    // The rows are walked in order and the first fitting name is returned. Once one fits, later
    // rows at least its size in every dimension are skipped. Here C (150, 200, 120) and E are
    // skipped, but D is checked because its width, 120, is below B's 150. Only rows that were
    // checked and failed are recorded as bad.
    const QString first = checkGlandsOverList(
        5,
        [&](int r) {
            return ListedEnclosure{QString::fromLatin1(list[r].name), list[r].h, list[r].w, list[r].d};
        },
        [&](int r) {
            checked << QString::fromLatin1(list[r].name);
            return list[r].fits;
        },
        bad);
    EXPECT_EQ(first, QStringLiteral("B"));
    EXPECT_EQ(checked, (QStringList{"A", "B", "D"})) << "C and E are at least B's size every way";
    EXPECT_TRUE(bad.KorobkaIsBad(QStringLiteral("A")));
    EXPECT_TRUE(bad.KorobkaIsBad(QStringLiteral("D")));
    EXPECT_FALSE(bad.KorobkaIsBad(QStringLiteral("C"))) << "not checked, not coloured";
    EXPECT_FALSE(bad.KorobkaIsBad(QStringLiteral("E")));
}

TEST(EnclosureFilter, EveryBadEnclosureStaysBad)
{
    // A long list of enclosures the glands fit nowhere: the 51st and later are refused too.
    BadEnclosures bad;
    // The heights rise with the row and nothing fits, so no row is skipped and all 80 are checked.
    // The empty result means no enclosure fits, and the bad record keeps every one of them, with
    // no limit at 50.
    const QString first = checkGlandsOverList(
        80,
        [](int r) {
            return ListedEnclosure{QString::number(r), 100.0 + r, 100, 80};
        },
        [](int) { return false; }, bad);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(bad.size(), 80);
    EXPECT_TRUE(bad.KorobkaIsBad(QStringLiteral("79")));
}

} // namespace
} // namespace boxcraft
