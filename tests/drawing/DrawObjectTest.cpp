// Guards the draw-object record, its 43-field text form and the 3000-slot store.
#include "drawing/DrawObject.h"
#include "drawing/DrawObjectStore.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <utility>

using namespace boxcraft;

namespace {

// Most fields get distinct non-default values, including a negative colour, a non-ASCII name and
// fractional coordinates, so a field written in the wrong place or read back wrongly shows up.
TRecDrawObject sample()
{
    TRecDrawObject r;
    r.nId = 17;
    r.nType = 25;
    r.sTemplate = QStringLiteral("box_050150080_cover");
    r.sTemplateFile = QStringLiteral("boxes35.dxf");
    r.sName = QStringLiteral("Ex-Enclosure 150.150.080 — корпус");
    r.nCount = 1;
    r.nColor = -3;
    r.nHeight = 150;
    r.nWidth = 12.5;
    r.cPoint = {-20.25, 340.5};
    r.nAngle = 1.5;
    r.nScale = 2.0625;
    r.bPlaceAtLegend = true;
    r.nParentId = 4;
    r.cPoint1 = {0.125, -7};
    r.bValue1 = true;
    r.bValue3 = true;
    r.nOffset = -80.5;
    r.strMark = QStringLiteral("10");
    r.nValue1 = 3.75;
    r.nValue2 = -1;
    r.nItemId = 400123;
    r.nOwnerId = 6;
    // The 15 strValue entries become v1 to v15, which land in fields 27 to 41 of the text.
    for (int i = 0; i < 15; ++i)
        r.strValue[i] = QStringLiteral("v%1").arg(i + 1);
    return r;
}

} // namespace

TEST(DrawObjectText, FloatsHaveFourDecimalsUnderscoreAndTenSignificantDigits)
{
    // Worked cases: 12.34567 rounds up to 12_3457; -0.00004 rounds to 0_0000 with no minus sign;
    // 123456789.123 keeps only ten significant digits, so its fraction becomes _1000; 9999999999.6
    // rounds at the tenth digit to 10000000000_0000; NaN is written as 0_0000.
    const struct
    {
        long double value;
        const char* text;
    } cases[] = {
        {0, "0_0000"},
        {12.34567L, "12_3457"},
        {-0.5L, "-0_5000"},
        {1.5L, "1_5000"},
        {-20, "-20_0000"},
        {0.00004L, "0_0000"},
        {-0.00004L, "0_0000"},
        {123456.789012L, "123456_7890"},
        {123456789.123L, "123456789_1000"},
        {9999999999.6L, "10000000000_0000"},
        {1e12L, "1000000000000_0000"},
        {std::numeric_limits<long double>::quiet_NaN(), "0_0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawFloatToText(c.value), QLatin1String(c.text)) << double(c.value);
}

TEST(DrawObjectText, NeverUsesTheProcessLocale)
{
    // Both the Qt default locale and the C numeric locale are switched to German, where the
    // decimal separator is a comma; the text must still use its own underscore and read back to
    // the same value.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale's returned string may be overwritten by the next call, so the old locale name is
    // copied before the locale is changed.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    TRecDrawObject r;
    r.nHeight = 1234.5L;
    const QString text = DrawObjectToText(r);
    EXPECT_TRUE(text.contains(QStringLiteral("|1234_5000|"))) << text.toStdString();
    EXPECT_EQ(TextToDrawObject(text).record.nHeight, 1234.5L);
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(before);
}

TEST(DrawObjectText, EmptyRecordGivesFortyThreeFieldsWithAdjacentSeparators)
{
    // With a lead number of 0, the 43 fields need 42 separators, and empty string fields leave two
    // separators side by side.
    const QString text = DrawObjectToText(TRecDrawObject{}, 0);
    EXPECT_EQ(text.split(u'|').size(), kDrawObjectFieldCount);
    EXPECT_FALSE(text.startsWith(u'|'));
    EXPECT_TRUE(text.split(u'|').last().isEmpty()); // strMark, empty: the text ends with its separator
    // sTemplate, sTemplateFile and sName empty: fields 4 to 6.
    EXPECT_TRUE(text.startsWith(QStringLiteral("0|0|0||||0|0|0_0000|"))) << text.toStdString();
    // The tail is the owner and item ids, both 0, followed by the 15 strValue fields and strMark,
    // all empty.
    EXPECT_TRUE(text.endsWith(QStringLiteral("|0|0||||||||||||||||"))) << text.toStdString();
}

TEST(DrawObjectText, FieldOrderHasOwnerBeforeItemAndMarkLast)
{
    // The lead number passed as the second argument becomes field 0, so the record's own fields
    // start at index 1; field 10 is cPoint.X, 22 is nOffset, 25 the owner id and 26 the item id.
    const QStringList f = DrawObjectToText(sample(), 5).split(u'|');
    ASSERT_EQ(f.size(), 43);
    EXPECT_EQ(f[0], u"5");
    EXPECT_EQ(f[1], u"17");
    EXPECT_EQ(f[3], u"box_050150080_cover");
    EXPECT_EQ(f[10], u"-20_2500");
    EXPECT_EQ(f[14], u"1");
    EXPECT_EQ(f[22], u"-80_5000");
    EXPECT_EQ(f[25], u"6");
    EXPECT_EQ(f[26], u"400123");
    EXPECT_EQ(f[27], u"v1");
    EXPECT_EQ(f[41], u"v15");
    EXPECT_EQ(f[42], u"10");
}

// bPlaced and nGroupNo have no field in the text, so they come back at their defaults, while the
// lead number 3 is returned separately as leadNumber.
TEST(DrawObjectText, RoundTripKeepsEverythingButPlacedAndGroup)
{
    TRecDrawObject r = sample();
    r.bPlaced = true;
    r.nGroupNo = 6;
    const DrawObjectParse p = TextToDrawObject(DrawObjectToText(r, 3));
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.leadNumber, 3);
    TRecDrawObject expected = r;
    expected.bPlaced = false;
    expected.nGroupNo = 0;
    EXPECT_EQ(p.record, expected);
}

TEST(DrawObjectText, StopsAtTheFirstFieldThatIsNotANumber)
{
    // error is the 1-based position of the first field that fails to parse. For example, "abc" in
    // field 2 (nId) gives 2; "0|7|25" passes the three string fields, which may be empty, and then
    // fails at field 7 (nCount), which is empty; "1.5" and "inf" in field 9 give 9.
    const struct
    {
        QString text;
        int error;
    } cases[] = {
        {QStringLiteral("0|abc|25|x"), 2},
        {QStringLiteral("0|7|25|t|f|n|1|2|1_5|nope"), 10},
        {QStringLiteral("0|7|25|t|f|n|1|2|1.5"), 9}, // "." is not the separator of this text
        {QStringLiteral("0|7|25"), 7},               // missing fields are empty, and empty is no number
        {QString(), 1},
        {QStringLiteral("0|99999999999"), 2}, // beyond 32 bits
        {QStringLiteral("0|7|25|t|f|n|1|2|inf"), 9},
    };
    for (const auto& c : cases) {
        const DrawObjectParse p = TextToDrawObject(c.text);
        EXPECT_EQ(p.error, c.error) << c.text.toStdString();
    }
    const DrawObjectParse abc = TextToDrawObject(QStringLiteral("0|abc|25|box|lib|name"));
    EXPECT_EQ(abc.record.nId, 0);
    // Parsing stops at nId, so nType is never read, even though its text "25" is a valid number.
    EXPECT_EQ(abc.record.nType, 0); // later fields keep their reset values
    EXPECT_TRUE(abc.record.sTemplate.isEmpty());
    // The fields read before the failure stay.
    const DrawObjectParse partial = TextToDrawObject(QStringLiteral("0|7|25|t|f|n|1|2|1_5|nope"));
    EXPECT_EQ(partial.record.nId, 7);
    EXPECT_EQ(partial.record.sName, u"n");
    EXPECT_EQ(partial.record.nHeight, 1.5L);
    EXPECT_EQ(partial.record.nWidth, 0);
}

TEST(DrawObjectText, ExtraFieldsAreIgnoredAndIntegersAcceptSigns)
{
    QString text = DrawObjectToText(sample());
    // A leading "+" is accepted on an integer, and fields past the 43rd are ignored, so strMark is
    // still read from field 42.
    text.replace(QStringLiteral("17|25|"), QStringLiteral("+17|25|"));
    const DrawObjectParse p = TextToDrawObject(text + QStringLiteral("|more|fields"));
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.record.nId, 17);
    EXPECT_EQ(p.record.strMark, u"10");
}

TEST(DrawObjectText, FourIntsInOrder)
{
    EXPECT_EQ(FourIntsToText(0, 0, 600, 800), u"0|0|600|800");
    EXPECT_EQ(FourIntsToText(-1, 2, -3, 4), u"-1|2|-3|4");
}

// ResetDrawObject clears every other field, including bPlaced, nGroupNo and nScale, but leaves
// bPlaceAtLegend, bValue1, bValue3, nValue1, nValue2, nItemId and nOwnerId as they were.
TEST(DrawObjectRecord, ResetKeepsTheFieldsItDoesNotClear)
{
    TRecDrawObject r = sample();
    r.bPlaced = true;
    r.nGroupNo = 9;
    ResetDrawObject(r);
    TRecDrawObject expected;
    expected.bPlaceAtLegend = true;
    expected.bValue1 = true;
    expected.bValue3 = true;
    expected.nValue1 = 3.75;
    expected.nValue2 = -1;
    expected.nItemId = 400123;
    expected.nOwnerId = 6;
    EXPECT_EQ(r, expected);
    EXPECT_EQ(r.nScale, 0);
}

TEST(DrawObjectRecord, BlockLibraryByKind)
{
    // The library is chosen by ranges of type. At the listed types, 1 to 20 give terminals, 22
    // gives the file passed in, 25 to 27 give box libraries, and 310 to 322 fall in the cc range
    // but give box_options. Types outside every range, such as 0, negatives, 608 and 1001, give
    // acc.dxf.
    const struct
    {
        int type;
        const char* file;
    } cases[] = {
        {1, "terminals.dxf"},     {5, "terminals.dxf"},    {10, "terminals.dxf"},    {20, "terminals.dxf"},
        {22, "own.dxf"},          {25, "boxes35.dxf"},     {26, "boxes06.dxf"},      {27, "boxes05.dxf"},
        {40, "cableglands.dxf"},  {47, "cableglands.dxf"}, {50, "acc.dxf"},          {52, "acc.dxf"},
        {53, "cableglands.dxf"},  {54, "mp.dxf"},          {62, "mp.dxf"},           {100, "cc.dxf"},
        {150, "cc.dxf"},          {200, "cc.dxf"},         {250, "cc.dxf"},          {300, "cc.dxf"},
        {350, "cc.dxf"},          {400, "cc.dxf"},         {310, "box_options.dxf"}, {315, "box_options.dxf"},
        {322, "box_options.dxf"}, {600, "buses.dxf"},      {607, "buses.dxf"},       {900, "acc.dxf"},
        {0, "acc.dxf"},           {-5, "acc.dxf"},         {1001, "acc.dxf"},        {608, "acc.dxf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlockLibraryForType(c.type, QStringLiteral("own.dxf")), QLatin1String(c.file)) << c.type;
}

TEST(DrawObjectRecord, EnclosureBlockCodes)
{
    // Separators ('.', '-', ',', ' ', '/', '\') are dropped and letters are kept, as "EB 180-1/2"
    // giving "EB18012" shows.
    EXPECT_EQ(EnclosureBlockCode(QStringLiteral("100.100.080")), u"000100080");
    EXPECT_EQ(EnclosureBlockCode(QStringLiteral("150.150.080-F")), u"050150080F");
    EXPECT_EQ(EnclosureBlockCode(QStringLiteral("360.200, 1/2\\x")), u"34020012x");
    EXPECT_EQ(EnclosureBlockCode(QStringLiteral("EB 180-1/2")), u"EB18012");
    EXPECT_EQ(EnclosureBlockCode(QStringLiteral("300.500.150")), u"300500150");
}

TEST(DrawObjectStoreTest, SlotsFillInOrderAndTheSweepSkipsPlacedAndFree)
{
    // Slots are numbered from 1. A store without a slot number takes the next free slot; a record
    // with id 0 leaves its slot free; and an explicit slot such as 40 is used as given. Here slots
    // 1 to 3 are taken, so the next free slot is 4.
    DrawObjectStore store;
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 1);
    TRecDrawObject r;
    for (int id : {1, 2, 3}) {
        r.nId = id;
        r.bPlaced = id == 2;
        EXPECT_TRUE(store.StoreDrawObject(r));
    }
    r.nId = 0;
    EXPECT_TRUE(store.StoreDrawObject(r, 10)); // id 0: the slot stays free
    r.nId = 40;
    EXPECT_TRUE(store.StoreDrawObject(r, 40));
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 4);
    QList<int> sent;
    // Records are sent in slot order, skipping free slots and placed ones, so id 2 (placed) is not
    // sent.
    store.forEachToSend([&](const TRecDrawObject& o) { sent << o.nId; });
    EXPECT_EQ(sent, (QList<int>{1, 3, 40}));
    store.ClearDrawObjectStore();
    EXPECT_EQ(store.countToSend(), 0);
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 1);
    // Clearing also resets bPlaced in slots that held placed records.
    EXPECT_FALSE(store.slot(2).bPlaced);
}

TEST(DrawObjectStoreTest, AFullStoreRefusesAndReportsWithoutWritingOutside)
{
    DrawObjectStore store;
    QList<int> refused;
    // The reporter receives the refused record's id and the slot it asked for: 3001 when no slot
    // is given, and 3005 when that slot is given.
    store.setRefusalReporter([&](const TRecDrawObject& r, int slot) { refused << r.nId << slot; });
    TRecDrawObject r;
    for (int i = 1; i <= DrawObjectStore::kSlots; ++i) {
        r.nId = i;
        ASSERT_TRUE(store.StoreDrawObject(r));
    }
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 3001);
    r.nId = 3001;
    EXPECT_FALSE(store.StoreDrawObject(r));
    EXPECT_FALSE(store.StoreDrawObject(r, 3005));
    EXPECT_EQ(refused, (QList<int>{3001, 3001, 3001, 3005}));
    EXPECT_EQ(store.refusedCount(), 2);
    // Neither refusal overwrote the last slot.
    EXPECT_EQ(store.slot(3000).nId, 3000);
    EXPECT_EQ(store.countToSend(), 3000);
}

// A drawing's store holds more than 3000 objects when the drawing has them (a large bill's
// sheets): it grows as it fills, hands out the lowest free slot, freed ones included, and refuses
// only past its capacity.
TEST(DrawObjectStoreTest, ALargerStoreGrowsAsItFillsAndReusesFreedSlots)
{
    DrawObjectStore store(5000);
    EXPECT_EQ(store.capacity(), 5000);
    TRecDrawObject r;
    for (int i = 1; i <= 4000; ++i) {
        r.nId = i;
        ASSERT_TRUE(store.StoreDrawObject(r));
    }
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 4001);
    EXPECT_EQ(store.slot(4000).nId, 4000);
    // as_const selects the const slot(), which reads slot 4500 without storing anything.
    EXPECT_EQ(std::as_const(store).slot(4500).nId, 0) << "a slot never used is free";
    // Zeroing a record's id through the non-const reference frees its slot, and the next store
    // without a slot number fills it.
    store.slot(7).nId = 0;
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 7) << "a slot freed through its record";
    r.nId = 9000;
    ASSERT_TRUE(store.StoreDrawObject(r));
    EXPECT_EQ(store.slot(7).nId, 9000);
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 4001);
    r.nId = 0;
    ASSERT_TRUE(store.StoreDrawObject(r, 12));
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 12) << "a record without an id leaves its slot free";
    r.nId = 12;
    ASSERT_TRUE(store.StoreDrawObject(r, 12));
    for (int i = 4001; i <= 5000; ++i) {
        r.nId = i;
        ASSERT_TRUE(store.StoreDrawObject(r));
    }
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 5001);
    int refused = 0;
    store.setRefusalReporter([&](const TRecDrawObject&, int) { ++refused; });
    EXPECT_FALSE(store.StoreDrawObject(r));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(store.countToSend(), 5000);
    QList<int> firstIds;
    store.forEachToSend([&](const TRecDrawObject& o) {
        if (firstIds.size() < 8)
            firstIds << o.nId;
    });
    // Slot 7 now holds id 9000, so slot order gives 1 to 6, then 9000, then 8.
    EXPECT_EQ(firstIds, (QList<int>{1, 2, 3, 4, 5, 6, 9000, 8}));
    store.ClearDrawObjectStore();
    EXPECT_EQ(store.NextFreeDrawObjectSlot(), 1);
    EXPECT_EQ(store.countToSend(), 0);
}
