// Guards the configuration file's format on its own: the value readers and writer, texts and
// reals that come back as they were written, and the files that are refused before anything of
// them is used (not XML, not a configuration, hostile sizes, counts and nesting).
#include "configuration/ConfigurationFile.h"
#include "data/WorkingTable.h"
#include "support/FileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace boxcraft;

namespace {

// Builds an element named P with one child holding the given text; the two trailing zeros fill the
// child's remaining fields.
XmlNode parent(const QString& childName, const QString& text)
{
    XmlNode p;
    p.name = QStringLiteral("P");
    p.children.append({childName, text, {}, 0, 0});
    return p;
}

// A well-formed configuration with the given TitleData and DetailData children.
QByteArray configuration(const QString& title, const QString& details = QString())
{
    // When details is empty no DetailData element is written at all, which is what the "no count"
    // cases rely on.
    return QStringLiteral("<Configurator><Parameters><Version>v 2.40.10.2.62</Version></Parameters>"
                          "<TitleData>%1</TitleData>%2</Configurator>")
        .arg(title,
             details.isEmpty() ? QString() : QStringLiteral("<DetailData>%1</DetailData>").arg(details))
        .toUtf8();
}

QString item(int k, int id, int type = 1, const QString& more = QString())
{
    // For example item(3, 30) gives <Item3><N_ID>30</N_ID><N_TYPE>1</N_TYPE></Item3>; more is
    // placed after N_TYPE inside the same element.
    return QStringLiteral("<Item%1><N_ID>%2</N_ID><N_TYPE>%3</N_TYPE>%4</Item%1>")
        .arg(k)
        .arg(id)
        .arg(type)
        .arg(more);
}

ConfigurationRow row(std::initializer_list<std::pair<QString, QVariant>> values)
{
    ConfigurationRow r;
    for (const auto& [k, v] : values)
        r.values.insert(k, v);
    return r;
}

} // namespace

TEST(ConfigurationValues, ReadersConvertTheFirstChildOrLeaveTheTarget)
{
    // An empty optional means the reader must return false and leave its target as it was.
    struct Case
    {
        const char* text;
        std::optional<int> integer;
        std::optional<double> real;
        std::optional<bool> flag;
    };
    // Comma and point both serve as the decimal separator for reals but make the integer reader
    // fail; "99999999999" is past the int range, so only the real reader takes it; any nonzero
    // number reads as a true flag and "0" as false.
    const Case cases[] = {
        {"42", 42, 42, true},
        {" -7 ", -7, -7, true},
        {"0", 0, 0, false},
        {"2,5", std::nullopt, 2.5, true},
        {"2.5", std::nullopt, 2.5, true},
        {"-0,125", std::nullopt, -0.125, true},
        {"1e3", std::nullopt, 1000, true},
        {"True", std::nullopt, std::nullopt, true},
        {"false", std::nullopt, std::nullopt, false},
        // A thousands separator is never written: "1,234.5" is no number at all.
        {"1,234.5", std::nullopt, std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.0, true},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const XmlNode p = parent(QStringLiteral("V"), QString::fromUtf8(c.text));
        // The -99 sentinels show whether a failed read left its target alone.
        int i = -99;
        double d = -99;
        bool b = false, bTouched = true;
        EXPECT_EQ(GetXMLNodeInteger(p, QStringLiteral("V"), i), c.integer.has_value());
        EXPECT_EQ(i, c.integer.value_or(-99));
        EXPECT_EQ(GetXMLNodeExtended(p, QStringLiteral("V"), d), c.real.has_value());
        EXPECT_EQ(d, c.real.value_or(-99));
        // When a flag is expected, b starts as its opposite, so the case passes only if the reader
        // wrote it.
        b = !c.flag.value_or(false);
        bTouched = GetXMLNodeBoolean(p, QStringLiteral("V"), b);
        EXPECT_EQ(bTouched, c.flag.has_value());
        if (c.flag) {
            EXPECT_EQ(b, *c.flag);
        }
        // A missing child: false, target untouched.
        int untouched = 5;
        EXPECT_FALSE(GetXMLNodeInteger(p, QStringLiteral("Other"), untouched));
        EXPECT_EQ(untouched, 5);
    }
    // Two children of the same name: the reader takes the first, so the result is 1, not 2.
    XmlNode two = parent(QStringLiteral("V"), QStringLiteral("1"));
    two.children.append({QStringLiteral("V"), QStringLiteral("2"), {}, 0, 0});
    int first = 0;
    ASSERT_TRUE(GetXMLNodeInteger(two, QStringLiteral("V"), first));
    EXPECT_EQ(first, 1);
    // An element that holds elements is not a value.
    XmlNode nested = parent(QStringLiteral("V"), QString());
    nested.children[0].children.append({QStringLiteral("X"), QStringLiteral("1"), {}, 0, 0});
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(GetXMLNodeString(nested, QStringLiteral("V"), text));
    EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST(ConfigurationValues, DatesAreWrittenDayMonthYearAndReadInThatFormOrTheUsersOwn)
{
    XmlNode p;
    // Dates are written day.month.year with two-digit day and month: 9 March 2026 becomes
    // "09.03.2026".
    AddXMLNodeEx(p, QStringLiteral("D"), QDate(2026, 3, 9));
    EXPECT_EQ(p.children[0].text, QStringLiteral("09.03.2026"));
    QDate d;
    ASSERT_TRUE(GetXMLNodeDate(p, QStringLiteral("D"), d));
    EXPECT_EQ(d, QDate(2026, 3, 9));
    // The written form reads the same under any regional settings.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(xmltext::readDate(QStringLiteral("09.03.2026"), us), QDate(2026, 3, 9));
    // The expected value is whatever QLocale::toDate makes of the same short-format text, so the
    // check holds whichever year form that format uses.
    EXPECT_EQ(xmltext::readDate(us.toString(QDate(2026, 3, 9), QLocale::ShortFormat), us),
              us.toDate(us.toString(QDate(2026, 3, 9), QLocale::ShortFormat), QLocale::ShortFormat));
    // 31 February does not exist, so the text reads as no date at all.
    EXPECT_FALSE(xmltext::readDate(QStringLiteral("31.02.2026")).has_value());
}

TEST(ConfigurationValues, RealsAreWrittenWithTheUsersSeparatorInTheShortestFormThatReadsBack)
{
    // Each value must come back exactly equal, including 1/3, the largest double and values
    // written with an exponent.
    const double values[] = {
        0,       0.1,  -2.5, 1.0 / 3.0, 123456789.125, 1e-9,
        6.02e23, 1e15, 77.2, 1e-6,      -0.0,          std::numeric_limits<double>::max()};
    for (double v : values) {
        for (QChar separator : {QChar(u'.'), QChar(u',')}) {
            const QString text = xmltext::realText(v, separator);
            SCOPED_TRACE(text.toStdString());
            // The other separator must not appear: realText(0.1, u',') may contain no point.
            EXPECT_FALSE(text.contains(separator == u'.' ? u',' : u'.'));
            // readReal takes either separator, so one reader checks both written forms.
            const std::optional<double> back = xmltext::readReal(text);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, v);
        }
    }
    // The shortest form has no trailing zeros and no separator for a whole number: 77.2 gives
    // "77,2" and 120 gives "120".
    EXPECT_EQ(xmltext::realText(77.2, u','), QStringLiteral("77,2"));
    EXPECT_EQ(xmltext::realText(120, u'.'), QStringLiteral("120"));
    XmlNode p;
    // Children are appended in call order, so indices 0 to 3 follow the four calls; the bool
    // overload writes "True".
    AddXMLNodeEx(p, QStringLiteral("R"), 0.5, u',');
    AddXMLNodeEx(p, QStringLiteral("I"), 7);
    AddXMLNodeEx(p, QStringLiteral("B"), true);
    AddXMLNodeEx(p, QStringLiteral("S"), QStringLiteral("as is"));
    EXPECT_EQ(p.children[0].text, QStringLiteral("0,5"));
    EXPECT_EQ(p.children[1].text, QStringLiteral("7"));
    EXPECT_EQ(p.children[2].text, QStringLiteral("True"));
    EXPECT_EQ(p.children[3].text, QStringLiteral("as is"));
}

TEST(ConfigurationValues, TextsOfAnyKindComeBackUnchanged)
{
    // Each text must survive writing and reading unchanged; the mixed line ends here come back as
    // written, while raw line ends in a file are normalised on reading (see "line ends" below), so
    // the writer cannot leave a carriage return raw.
    const QString texts[] = {
        QStringLiteral("\"quoted\" and 'single'"),
        QStringLiteral("a < b && c > d"),
        QStringLiteral("line one\nline two\r\nline three\rend"),
        QStringLiteral("Клеммная коробка «ВЗ-1»"),
        QStringLiteral("JB-1|TB 2.5|x"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("\t"),
        QStringLiteral("]]> <![CDATA[ x ]]>"),
        QStringLiteral("&amp; &#13; &x;"),
        QString::fromUtf8("emoji \xF0\x9F\x94\xA7 end"),
        QString(),
    };
    // One data set is reused: each pass overwrites the note and replaces the rows with a single
    // row whose id counts up from 1.
    ConfigurationData data;
    int k = 0;
    for (const QString& t : texts) {
        data.title.insert(QStringLiteral("TitleDrawingNote"), t);
        data.rows = {row({{wt::N_ID, ++k}, {wt::N_TYPE, 1}, {wt::V_VALUE_1, t}})};
        // A fresh buffer per text, so buffer.data() holds only this pass's document.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeConfiguration(data, buffer));
        const ConfigurationRead read = readConfiguration(buffer.data());
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.data.title.value(QStringLiteral("TitleDrawingNote")).toString(), t);
        ASSERT_EQ(read.data.rows.size(), 1);
        EXPECT_EQ(read.data.rows[0].values.value(wt::V_VALUE_1).toString(), t);
    }
    // Characters XML cannot carry are left out rather than making the file unreadable.
    data.title.insert(QStringLiteral("TitleDrawingNote"),
                      QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"));
    // Building the document in memory and turning it into bytes takes the same route as
    // writeConfiguration; the 0x01 is dropped, so "a", 0x01, "b" reads back as "ab".
    const ConfigurationRead read = readConfiguration(xmlDocumentBytes(configurationDocument(data)));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data.title.value(QStringLiteral("TitleDrawingNote")).toString(), QStringLiteral("ab"));
}

TEST(ConfigurationDocument, WritesEveryElementInTableOrderAndRoundsCountsHalfToEven)
{
    ConfigurationData data;
    // Every title field is set: text fields to "x", all others to 1, so the non-text field
    // Painting is written as "True" from the integer 1.
    for (const cfgfile::Field& f : cfgfile::titleFields())
        data.title.insert(f.name,
                          f.form == cfgfile::Form::Text ? QVariant(QStringLiteral("x")) : QVariant(1));
    // The date field is given a real date so that its day.month.year form can be checked.
    data.title.insert(QStringLiteral("TitleDesignedDate"), QDate(2026, 1, 2));
    // Counts are rounded half to even: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0, 1.5 gives 2 and -2.5
    // gives -2, while 7 stays 7.
    const double counts[] = {2.5, 3.5, 0.5, 1.5, -2.5, 7};
    const char* written[] = {"2", "4", "0", "2", "-2", "7"};
    int id = 0;
    for (double c : counts)
        data.rows.append(row({{wt::N_ID, ++id}, {wt::N_TYPE, 1}, {wt::N_COUNT, c}}));
    const XmlNode doc = configurationDocument(data, u'.');

    ASSERT_EQ(doc.name, QStringLiteral("Configurator"));
    // The root holds exactly three children: Parameters, TitleData and DetailData, in that order.
    ASSERT_EQ(doc.children.size(), 3);
    EXPECT_EQ(doc.children[0].child(QStringLiteral("Version"))->text, QStringLiteral("v 2.40.10.2.62"));
    const XmlNode& title = doc.children[1];
    // One child per title field, in the order titleFields() gives them.
    ASSERT_EQ(title.children.size(), cfgfile::titleFields().size());
    for (int i = 0; i < title.children.size(); ++i)
        EXPECT_EQ(title.children[i].name, cfgfile::titleFields()[i].name);
    EXPECT_EQ(title.child(QStringLiteral("TitleDesignedDate"))->text, QStringLiteral("02.01.2026"));
    EXPECT_EQ(title.child(QStringLiteral("Painting"))->text, QStringLiteral("True"));

    const XmlNode& details = doc.children[2];
    // DetailCount comes first and equals the number of rows, 6, though data.detailCount was never
    // set; items follow as Item1 to Item6 in row order.
    EXPECT_EQ(details.children[0].name, QStringLiteral("DetailCount"));
    EXPECT_EQ(details.children[0].text, QStringLiteral("6"));
    for (int i = 0; i < 6; ++i) {
        const XmlNode& itemNode = details.children[i + 1];
        EXPECT_EQ(itemNode.name, QStringLiteral("Item%1").arg(i + 1));
        // Each item carries every item field, in itemFields() order, including every column the
        // row never set.
        ASSERT_EQ(itemNode.children.size(), cfgfile::itemFields().size());
        for (int c = 0; c < itemNode.children.size(); ++c)
            EXPECT_EQ(itemNode.children[c].name, cfgfile::itemFields()[c].name);
        EXPECT_EQ(itemNode.child(wt::N_COUNT)->text, QLatin1String(written[i]));
        // Empty columns: 0, False or nothing.
        EXPECT_EQ(itemNode.child(wt::N_PARENT_ID)->text, QStringLiteral("0"));
        EXPECT_EQ(itemNode.child(wt::B_VALUE_1)->text, QStringLiteral("False"));
        EXPECT_EQ(itemNode.child(wt::N_VALUE_5)->text, QStringLiteral("0"));
        EXPECT_EQ(itemNode.child(wt::VC_NAME)->text, QString());
    }
}

TEST(ConfigurationDocument, AnEmptyWorkingSetWritesCountZeroAndNoItems)
{
    ConfigurationData data;
    // Only one title value and no rows: DetailData holds DetailCount alone, with the text "0".
    data.title.insert(QStringLiteral("ExType"), 0);
    const ConfigurationRead read = readConfiguration(xmlDocumentBytes(configurationDocument(data)));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data.detailCount, 0);
    EXPECT_TRUE(read.data.rows.isEmpty());
    const XmlNode doc = configurationDocument(data);
    ASSERT_EQ(doc.children[2].children.size(), 1);
    EXPECT_EQ(doc.children[2].children[0].text, QStringLiteral("0"));
}

TEST(ConfigurationRead, RowsAreTheItemsPresentUpToTheCountEachWithAUsableIdAndType)
{
    struct Case
    {
        const char* what;
        QString details;
        // ids lists the N_ID of each row read, count the detail count read, skipped the number of
        // notes.
        QList<int> ids; // of the rows read, in order
        int count;
        int skipped;
    };
    // Rows are taken by number from Item1 up to the count, so they come in number order; items
    // beyond the count, repeated numbers or ids, a missing or zero id, a missing type and names
    // that are not Item plus a plain number are each left out with a note; a count that is no
    // usable integer reads as 0 with a note of its own, so "many" gives two notes, one for the
    // count and one for Item1.
    const Case cases[] = {
        {"Item1 and Item3 of three",
         QStringLiteral("<DetailCount>3</DetailCount>") + item(1, 10) + item(3, 30),
         {10, 30},
         3,
         0},
        {"in number order, not file order",
         QStringLiteral("<DetailCount>2</DetailCount>") + item(2, 20) + item(1, 10),
         {10, 20},
         2,
         0},
        {"beyond the count",
         QStringLiteral("<DetailCount>1</DetailCount>") + item(1, 10) + item(2, 20),
         {10},
         1,
         1},
        {"no count", item(1, 10), {}, 0, 1},
        {"a count that is no number",
         QStringLiteral("<DetailCount>many</DetailCount>") + item(1, 10),
         {},
         0,
         2},
        {"a negative count", QStringLiteral("<DetailCount>-3</DetailCount>") + item(1, 10), {}, 0, 2},
        {"a count past the integers",
         QStringLiteral("<DetailCount>99999999999</DetailCount>") + item(1, 10),
         {},
         0,
         2},
        {"the largest count costs nothing",
         QStringLiteral("<DetailCount>2147483647</DetailCount>") + item(1, 10) + item(2000000000, 20),
         {10, 20},
         2147483647,
         0},
        {"a repeated number: the first",
         QStringLiteral("<DetailCount>1</DetailCount>") + item(1, 10) + item(1, 11),
         {10},
         1,
         1},
        {"a repeated id: the first",
         QStringLiteral("<DetailCount>2</DetailCount>") + item(1, 10) + item(2, 10),
         {10},
         2,
         1},
        {"no id", QStringLiteral("<DetailCount>1</DetailCount><Item1><N_TYPE>1</N_TYPE></Item1>"), {}, 1, 1},
        {"id 0", QStringLiteral("<DetailCount>1</DetailCount>") + item(1, 0), {}, 1, 1},
        {"no type", QStringLiteral("<DetailCount>1</DetailCount><Item1><N_ID>4</N_ID></Item1>"), {}, 1, 1},
        {"not row names",
         QStringLiteral("<DetailCount>2</DetailCount>") +
             QStringLiteral("<Item01><N_ID>1</N_ID><N_TYPE>1</N_TYPE></Item01><Item0/><Itemx/>"),
         {},
         2,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The title is empty in every case; only DetailData varies.
        const ConfigurationRead read = readConfiguration(configuration(QString(), c.details));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        QList<int> ids;
        for (const ConfigurationRow& r : read.data.rows)
            ids << r.values.value(wt::N_ID).toInt();
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(read.data.detailCount, c.count);
        EXPECT_EQ(read.data.skipped.size(), c.skipped) << read.data.skipped.join(u'\n').toStdString();
    }
}

TEST(ConfigurationRead, ValuesThatDoNotConvertAreSkippedAndNamed)
{
    // In the title, ExType "one" is no integer, Painting "perhaps" no flag, "someday" no date and
    // Unknown no field, while TempUp 7 converts; in the item, N_COUNT "lots" fails, "1,5" reads as
    // 1.5 and VEXO_CODE is 21 characters long.
    const QByteArray bytes = configuration(
        QStringLiteral("<ExType>one</ExType><TempUp>7</TempUp><Painting>perhaps</Painting>"
                       "<TitleDesignedDate>someday</TitleDesignedDate><Unknown>1</Unknown>"),
        QStringLiteral("<DetailCount>1</DetailCount>") +
            item(1, 5, 1,
                 QStringLiteral("<N_COUNT>lots</N_COUNT><N_VALUE_1>1,5</N_VALUE_1><B_VALUE_1>True</B_VALUE_1>"
                                "<VEXO_CODE>%1</VEXO_CODE><VC_NAME_FULL>legend</VC_NAME_FULL>")
                     .arg(QString(21, u'X'))));
    const ConfigurationRead read = readConfiguration(bytes);
    ASSERT_TRUE(read.ok());
    const ConfigurationData& d = read.data;
    // A value that does not convert is left out entirely rather than stored as a default.
    EXPECT_FALSE(d.title.contains(QStringLiteral("ExType")));
    EXPECT_EQ(d.title.value(QStringLiteral("TempUp")).toInt(), 7);
    EXPECT_FALSE(d.title.contains(QStringLiteral("Painting")));
    EXPECT_FALSE(d.title.contains(QStringLiteral("TitleDesignedDate")));
    ASSERT_EQ(d.rows.size(), 1);
    const QVariantMap& v = d.rows[0].values;
    EXPECT_FALSE(v.contains(wt::N_COUNT));
    EXPECT_EQ(v.value(wt::N_VALUE_1).toDouble(), 1.5);
    // A flag column comes back as the integer 1, not as a bool.
    EXPECT_EQ(v.value(wt::B_VALUE_1).toInt(), 1);
    // Longer than the working table holds; the legend name is never read.
    EXPECT_FALSE(v.contains(wt::VEXO_CODE));
    EXPECT_FALSE(v.contains(cfgfile::kLegendName));
    const QString skipped = d.skipped.join(u'\n');
    for (const char* named : {"TitleData/ExType", "TitleData/Painting", "TitleData/TitleDesignedDate",
                              "TitleData/Unknown", "Item1/N_COUNT", "Item1/VEXO_CODE"})
        EXPECT_TRUE(skipped.contains(QLatin1String(named))) << named << "\n" << skipped.toStdString();
    // Exactly six notes: the four title names and the two item names listed above, with none for
    // VC_NAME_FULL.
    EXPECT_EQ(d.skipped.size(), 6);
}

TEST(ConfigurationRead, RefusesWhatIsNotAConfigurationAndSaysWhereAndWhy)
{
    // Entity definitions that expand each other several levels deep.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
        "<Configurator><Parameters/><TitleData><TRTS>&lol3;</TRTS></TitleData></Configurator>";
    // An entity that refers to an outside file; like the one above it must be refused before any
    // of the document is used.
    const QByteArray external =
        "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<Configurator><Parameters/><TitleData><TRTS>&x;</TRTS></TitleData></Configurator>";
    struct Case
    {
        const char* what;
        QByteArray bytes;
        ConfigurationRefusal refusal;
        qint64 line;
    };
    const Case cases[] = {
        {"not XML", "this is not XML", ConfigurationRefusal::NotXml, 1},
        {"cut short", "<Configurator><Parameters/>\n<TitleData><TRTS>x</TRT", ConfigurationRefusal::NotXml,
         2},
        {"empty", "", ConfigurationRefusal::NotXml, 0},
        {"entities that multiply", laughs, ConfigurationRefusal::NotXml, 1},
        {"an external entity", external, ConfigurationRefusal::NotXml, 1},
        {"an undefined entity",
         "<Configurator><Parameters/><TitleData><TRTS>&x;</TRTS></TitleData></Configurator>",
         ConfigurationRefusal::NotXml, 1},
        {"another root", "<Project><Parameters/><TitleData/></Project>",
         ConfigurationRefusal::NotConfiguration, 1},
        {"no Parameters", "<Configurator><TitleData/></Configurator>", ConfigurationRefusal::NotConfiguration,
         1},
        {"no TitleData", "<Configurator><Parameters/></Configurator>", ConfigurationRefusal::NotConfiguration,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigurationRead read = readConfiguration(c.bytes);
        EXPECT_EQ(read.refusal, c.refusal);
        EXPECT_FALSE(read.error.isEmpty());
        if (c.line > 0) {
            EXPECT_EQ(read.line, c.line);
        }
        // A refused read keeps nothing from the file, not even the title.
        EXPECT_TRUE(read.data.title.isEmpty());
    }
}

TEST(ConfigurationRead, WhatXmlDoesNotAllowIsRefusedWithItsLine)
{
    // Each on the second line, after a well-formed first line.
    auto second = [](const char* body) {
        return QByteArray("<Configurator><Parameters/>\n") + body + "</Configurator>";
    };
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* said; // a part of the reason
    };
    // Each said text is a part that the refusal's reason must contain.
    const Case cases[] = {
        {"an undefined entity in an attribute", second("<TitleData a=\"&x;\"/>"), "not defined"},
        {"a bare ampersand", second("<TitleData><TRTS>a & b</TRTS></TitleData>"), "well-formed"},
        {"a reference to no character", second("<TitleData><TRTS>&#0;</TRTS></TitleData>"), "well-formed"},
        {"a reference that does not end", second("<TitleData><TRTS>&#65</TRTS></TitleData>"), "well-formed"},
        {"a control character", second("<TitleData><TRTS>a\x01</TRTS></TitleData>"), "well-formed"},
        {"broken UTF-8", second("<TitleData><TRTS>\xC3(</TRTS></TitleData>"), "well-formed"},
        {"U+FFFF", second("<TitleData><TRTS>\xEF\xBF\xBF</TRTS></TitleData>"), "well-formed"},
        {"a repeated attribute", second("<TitleData a=\"1\" a=\"2\"/>"), "repeated"},
        {"\"<\" in an attribute", second("<TitleData a=\"<\"/>"), "well-formed"},
        {"a second root", "<Configurator><Parameters/><TitleData/></Configurator>\n<Configurator/>",
         "Extra content"},
        {"text after the root", "<Configurator><Parameters/><TitleData/></Configurator>\njunk",
         "Extra content"},
        {"tags that do not match", second("<TitleData></Parameters>"), "well-formed"},
        {"a document type inside", second("<TitleData><!DOCTYPE x></TitleData>"), "document type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigurationRead read = readConfiguration(c.bytes);
        EXPECT_EQ(read.refusal, ConfigurationRefusal::NotXml);
        EXPECT_TRUE(read.error.contains(QLatin1String(c.said))) << read.error.toStdString();
        EXPECT_EQ(read.line, 2);
    }
}

TEST(ConfigurationRead, TextsAreTheirCharactersWhateverFormTheFileGivesThem)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString trts;
    };
    const QString cyrillic = QStringLiteral("Щит 1");
    QByteArray utf16 = "\xFF\xFE";
    // Builds UTF-16 by hand: the FF FE byte order mark, then each code unit low byte first.
    for (QChar c : QString::fromUtf8(configuration(QStringLiteral("<TRTS>Щит 1</TRTS>"))))
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    // The declaration names windows-1251 and the '@' is replaced by three raw bytes and " 1",
    // which must read as the same Cyrillic text.
    QByteArray cp1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" +
                        configuration(QStringLiteral("<TRTS>@</TRTS>")).replace('@', "\xD9\xE8\xF2 1");
    // References expand, so &#13; stays a carriage return while raw line ends in "line ends"
    // become "\n"; a CDATA section is kept as it stands and a comment drops out, giving "a<b>c";
    // texts of spaces alone are not trimmed.
    const Case cases[] = {
        {"references", configuration(QStringLiteral("<TRTS>&lt;a&gt; &amp; &apos;&quot; &#13;&#x41;</TRTS>")),
         QStringLiteral("<a> & '\" \rA")},
        {"CDATA and comments", configuration(QStringLiteral("<TRTS>a<!-- x --><![CDATA[<b>]]>c</TRTS>")),
         QStringLiteral("a<b>c")},
        {"spaces alone", configuration(QStringLiteral("<TRTS>  </TRTS>")), QStringLiteral("  ")},
        {"line ends", configuration(QStringLiteral("<TRTS>a\r\nb\rc</TRTS>")), QStringLiteral("a\nb\nc")},
        {"a byte order mark", "\xEF\xBB\xBF" + configuration(QStringLiteral("<TRTS>Щит 1</TRTS>")), cyrillic},
        {"UTF-16", utf16, cyrillic},
        {"a declared code page", cp1251, cyrillic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigurationRead read = readConfiguration(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.data.title.value(QStringLiteral("TRTS")).toString(), c.trts);
    }
    // An encoding the reader does not know refuses the file as not XML.
    const ConfigurationRead unknown =
        readConfiguration("<?xml version=\"1.0\" encoding=\"no-such-code\"?>" + configuration(QString()));
    EXPECT_EQ(unknown.refusal, ConfigurationRefusal::NotXml);
}

TEST(ConfigurationRead, NotesAndRefusalsNameTheirLineWhateverEndsTheLines)
{
    // The same document with each kind of line end.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        const QByteArray n(end);
        const QByteArray bytes = "<Configurator>" + n + "<Parameters/>" + n + "<TitleData>" + n +
                                 "<ExType>one</ExType>" + n + "<Unknown/></TitleData><DetailData>" +
                                 "<DetailCount>1</DetailCount>" + n + n +
                                 "<Item1><N_ID>1</N_ID><N_TYPE>1</N_TYPE><N_COUNT>x</N_COUNT></Item1>"
                                 "</DetailData></Configurator>";
        const ConfigurationRead read = readConfiguration(bytes);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        const QString notes = read.data.skipped.join(u'\n');
        EXPECT_EQ(read.data.skipped.size(), 3) << notes.toStdString();
        for (const char* note :
             {"TitleData/ExType (line 4)", "TitleData/Unknown (line 5)", "Item1/N_COUNT (line 7)"})
            EXPECT_TRUE(notes.contains(QLatin1String(note))) << notes.toStdString();

        // The column counts characters as an editor does: a character outside the BMP is two.
        const QByteArray bad = "<Configurator><Parameters/>" + n +
                               "<TitleData><TRTS>\xD0\xA9\xF0\x9F\x98\x80\x01" +
                               "</TRTS></TitleData></Configurator>";
        const ConfigurationRead refused = readConfiguration(bad);
        EXPECT_EQ(refused.refusal, ConfigurationRefusal::NotXml);
        EXPECT_EQ(refused.line, 2);
        EXPECT_EQ(refused.column, 21);
    }
}

TEST(ConfigurationRead, HostileSizesAreRefusedInBoundedTimeAndMemory)
{
    // One clock spans all four hostile documents below.
    QElapsedTimer clock;
    clock.start();

    // Nesting far deeper than any configuration.
    QByteArray deep = configuration(QString());
    // 100,000 nested elements inside TitleData; the reason must mention "nested".
    deep.insert(deep.indexOf("</TitleData>"),
                QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000));
    ConfigurationRead read = readConfiguration(deep);
    EXPECT_EQ(read.refusal, ConfigurationRefusal::NotXml);
    EXPECT_TRUE(read.error.contains(QStringLiteral("nested"))) << read.error.toStdString();

    // More elements than any configuration holds.
    QByteArray many = configuration(QString::fromLatin1(QByteArray("<x/>").repeated(300000)));
    read = readConfiguration(many);
    EXPECT_EQ(read.refusal, ConfigurationRefusal::NotXml);

    // More rows than a working set holds.
    QString rows = QStringLiteral("<DetailCount>6000</DetailCount>");
    for (int k = 1; k <= 5001; ++k)
        rows += QStringLiteral("<Item%1/>").arg(k);
    read = readConfiguration(configuration(QString(), rows));
    EXPECT_EQ(read.refusal, ConfigurationRefusal::TooManyRows);

    // A file of many megabytes is refused by its size, from a device without reading it all.
    QByteArray huge = configuration(QString(20 * 1024 * 1024, u'x'));
    QBuffer device(&huge);
    device.open(QIODevice::ReadOnly);
    read = readConfiguration(device);
    EXPECT_EQ(read.refusal, ConfigurationRefusal::NotXml);
    EXPECT_TRUE(read.error.contains(QStringLiteral("MB")));
    EXPECT_LT(device.pos(), 17 * 1024 * 1024);
    // No time goal here (those are benchmarks); this only guards against looping per counted row.
    EXPECT_LT(clock.elapsed(), 60000);
}

TEST(ConfigurationRead, AttributesAreCountedPerElementAndInAllBeforeTheParserSeesThem)
{
    // For example attributes(2) gives a0="1" a1="1"; the numbers keep every name distinct, so no
    // attribute is repeated.
    auto attributes = [](int count, const char* name = "a") {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += ' ' + QByteArray(name) + QByteArray::number(i) + "=\"1\"";
        return text;
    };
    // The attributes go straight after "<Configurator", inside the root's start tag before its
    // ">".
    auto withRoot = [](const QByteArray& rootAttributes, const QByteArray& title = {}) {
        QByteArray bytes = configuration(QString::fromUtf8(title));
        bytes.insert(qsizetype(std::strlen("<Configurator")), rootAttributes);
        return bytes;
    };
    QByteArray spread;
    // 5000 elements of 60 attributes each: every element stays under 64, but the total of 300,000
    // is past 250,000.
    for (int k = 0; k < 5000; ++k)
        spread += "<x" + attributes(60) + "/>";
    // "=" in texts, comments, CDATA sections and quoted values is no attribute.
    const QByteArray lookalikes = "<RegClientCode>a=b=c</RegClientCode><!-- x=1 y=2 --><![CDATA[p=q]]>";

    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* refusedFor; // null: read
    };
    // 64 attributes on one element are read and 65 refused; in the look-alike case 63 real ones
    // plus q make exactly 64, so the "=" and ">" inside q's quoted value must count for nothing.
    const Case cases[] = {
        {"100,000 on the root", withRoot(attributes(100000)), "more than 64 attributes"},
        {"one over the bound", withRoot(attributes(65)), "more than 64 attributes"},
        {"at the bound", withRoot(attributes(64)), nullptr},
        {"300,000 over 5,000 elements", configuration(QString::fromUtf8(spread)),
         "more than 250000 attributes"},
        {"look-alikes beside the bound", withRoot(attributes(63) + " q=\"a=b=c>\"", lookalikes.repeated(100)),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigurationRead read = readConfiguration(c.bytes);
        if (!c.refusedFor) {
            EXPECT_TRUE(read.ok()) << read.error.toStdString();
            continue;
        }
        EXPECT_EQ(read.refusal, ConfigurationRefusal::NotXml);
        EXPECT_TRUE(read.error.contains(QLatin1String(c.refusedFor))) << read.error.toStdString();
        EXPECT_EQ(read.line, 1);
    }
}

TEST(ConfigurationRead, AWrittenConfigurationReadsBackTheSame)
{
    ConfigurationData data;
    data.title = {{QStringLiteral("ExType"), 2},
                  {QStringLiteral("TempUp"), -1},
                  {QStringLiteral("Painting"), true},
                  {QStringLiteral("PaintingColor"), 0x97958A},
                  {QStringLiteral("Tag2Text"), QStringLiteral("Плата 2")},
                  {QStringLiteral("TitleApprovedDate"), QDate(2025, 12, 31)}};
    // The rows stand out of id order, 3 before 1, with different types; the comparison below
    // requires the same order back.
    data.rows = {row({{wt::N_ID, 3},
                      {wt::N_TYPE, 1},
                      {wt::N_COUNT, 12},
                      {wt::N_VALUE_1, 0.125},
                      {wt::B_VALUE_3, 1},
                      {wt::VC_NAME, QStringLiteral("TB 2.5")}}),
                 row({{wt::N_ID, 1}, {wt::N_TYPE, 26}, {wt::VEXO_CODE, QStringLiteral("EB180")}})};
    // The detail count is set to 2 because the read data carries the DetailCount that was written.
    data.detailCount = 2;
    for (QChar separator : {QChar(u'.'), QChar(u',')}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeConfiguration(data, buffer, separator));
        const ConfigurationRead read = readConfiguration(buffer.data());
        ASSERT_TRUE(read.ok());
        // Every column of a row is written; what was empty comes back as 0, False or "".
        ConfigurationData expected = data;
        for (ConfigurationRow& r : expected.rows)
            for (const cfgfile::Field& f : cfgfile::itemFields())
                if (f.name != cfgfile::kLegendName && !r.values.contains(f.name))
                    r.values.insert(f.name, f.form == cfgfile::Form::Text   ? QVariant(QString())
                                            : f.form == cfgfile::Form::Real ? QVariant(0.0)
                                                                            : QVariant(0));
        EXPECT_EQ(read.data, expected);
        EXPECT_TRUE(read.data.skipped.isEmpty()) << read.data.skipped.join(u'\n').toStdString();
    }
}

TEST(ConfigurationSave, AWriteThatFailsHalfWayLeavesTheFileThatWasThere)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("order.cfg"));
    ConfigurationData small;
    // A first save with a single title value; its bytes are kept to compare against after the
    // failed save.
    small.title.insert(QStringLiteral("RegClientCode"), QStringLiteral("A1"));
    QString error;
    ASSERT_TRUE(saveConfigurationFile(file, small, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();

    // A disk that fills up half-way through the write: no file may grow past a few kilobytes.
    ConfigurationData large = small;
    for (int id = 1; id <= 200; ++id)
        large.rows.append(row({{wt::N_ID, id}, {wt::N_TYPE, 1}, {wt::VC_NAME, QString(400, u'x')}}));
    bool saved = true;
    {
        // The limit ends with this block, before the file is reopened and the folder listed.
        const test::FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.active());
        saved = saveConfigurationFile(file, large, &error);
    }

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    // Only order.cfg remains in the folder; no temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("order.cfg")})
        << "nothing half-written is left beside it";

    // A folder that does not exist: refused with a reason.
    EXPECT_FALSE(saveConfigurationFile(dir.filePath(QStringLiteral("no/such/folder.cfg")), small, &error));
    EXPECT_FALSE(error.isEmpty());
}
