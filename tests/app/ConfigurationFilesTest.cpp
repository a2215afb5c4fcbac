// Guards saving and loading configuration files in the program: the settings and rows that come
// back as they were saved, the reactions a load runs and in which order, what is brought up to date
// after it, and that a file refused or a write refused leaves the open configuration as it was.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/GeneralParametersPage.h"
#include "app/NoOpPorts.h"
#include "app/TfrmMain.h"
#include "app/TitleBlockPage.h"
#include "configuration/ConfigurationFile.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "interior/Buses.h"
#include "ports/GlandsPort.h"
#include "ports/InteriorPort.h"
#include "specification/PlatesController.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>

#include <algorithm>

using namespace boxcraft;

namespace {

// The columns that say what a row is (its position number among them); the id is the working
// set's own.
bool describesTheRow(const QString& column)
{
    // Rows that follow the enclosure are rewritten under new ids on a load, so the tests compare
    // rows by every other column.
    return column != wt::N_ID;
}

// The rows the enclosure choice writes for whatever enclosure is chosen.
bool followsTheEnclosure(const QVariantMap& row)
{
    // The enclosure rows, the operation manual and both type plates are the rows that choosing an
    // enclosure writes. The tests drop them so that only the rows taken from the file remain.
    const int t = row.value(wt::N_TYPE).toInt();
    return (t >= wt::EnclosureStainless && t <= wt::EnclosureAluminium) || t == wt::OperationManual ||
           t == wt::TypePlateAtex || t == wt::TypePlateTrts;
}

// Starts the configurator for each test and stops at once if start-up reported any message.
class ConfigurationFilesTest : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        start();
        ASSERT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    }

    ConfigurationFiles& files() { return root->files(); }
    QString path(const QString& name) const { return folder() + u'/' + name; }
    QString typeCode() { return root->enclosure().typeCode(); }

    // Saves the open configuration into the test folder and returns the file's path. A failed save
    // is reported with the error text, and the path is still returned.
    QString save(const QString& name = QStringLiteral("saved.cfg"))
    {
        QString error;
        EXPECT_TRUE(files().SaveToXML(path(name), &error)) << error.toStdString();
        return path(name);
    }
    // Writes the bytes to in.cfg, overwriting whatever an earlier call left there, and loads that
    // file through LoadFromXML, the same path a user's file takes.
    LoadOutcome loadBytes(const QByteArray& bytes)
    {
        QFile f(path(QStringLiteral("in.cfg")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return files().LoadFromXML(f.fileName());
    }
    QByteArray fileBytes(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Every working row, every column.
    QList<QVariantMap> rows()
    {
        QList<QVariantMap> out;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID")))
            << q.lastError().text().toStdString();
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
            out << m;
        }
        return out;
    }
    // The rows by what they are, in a fixed order.
    QStringList rowContents()
    {
        QStringList out;
        for (const QVariantMap& r : rows()) {
            QStringList cells;
            for (auto it = r.cbegin(); it != r.cend(); ++it)
                if (describesTheRow(it.key()))
                    cells << it.key() + u'=' + it.value().toString();
            out << cells.join(u';');
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    int addRow(ItemFields item) { return dm().AddOrReplaceItem(item); }

    // A new configuration, as the product kind buttons make one.
    void startAnew()
    {
        root->controller().switchProductKind(!state().ControlStationMode);
        root->controller().switchProductKind(!state().ControlStationMode);
    }
};

// Settings worth saving: every kind of value, special texts, both tag plates unlike each other.
void configure(Configurator& root)
{
    AppState& s = root.state();
    MainController& c = root.controller();
    c.selectExType(1); // "Ex i": the upper list reaches 90
    // The upper temperature is chosen by looking up the index of "75" in the list the Ex type just
    // filled.
    c.selectUpperTemperature(int(s.general.tempUp.items.indexOf(QStringLiteral("75"))));
    c.selectLowerTemperature(2);
    PlatesController& p = root.plates();
    p.tagPlateClicked(1, true);
    p.tagPlateHeightEdited(1, QStringLiteral("20"));
    p.tagPlateWidthEdited(1, QStringLiteral("80"));
    p.tagPlateTextEdited(1, QStringLiteral("JB-1 \"main\" <A&B>"));
    p.tagPlateClicked(2, true);
    p.tagPlateMaterialChanged(2, 0);
    p.tagPlateHeightEdited(2, QStringLiteral("35"));
    p.tagPlateWidthEdited(2, QStringLiteral("120"));
    // The second tag plate gets a material, size and text that all differ from the first, so a
    // mix-up between the two plates shows.
    p.tagPlateTextEdited(2, QStringLiteral("Щит 2 | линия\nвторая"));
    p.paintingClicked(true);
    p.paintColourChosen(QStringLiteral("RAL 5015"), 0xB0652A);
    p.externalBracketsClicked(true);
    p.typePlateMaterialChanged(1);
    TitleBlock& t = s.titleBlock;
    t.projectName[0] = QStringLiteral("Объект «Север»");
    t.projectName[3] = QStringLiteral("  spaced  ");
    t.designed[1] = QStringLiteral("Ivanov & Co");
    t.designedDate = QDate(2026, 2, 28);
    t.drawingNote = QStringLiteral("first line\r\nsecond line");
    s.registration.clientCode = QStringLiteral("A1");
    s.registration.email = QStringLiteral("eng@example.org");
}

} // namespace

// A round trip: after a save, a new configuration and a load, every title field, the rows, the
// type code and the bus come back, and a second save writes the same file contents.
TEST_F(ConfigurationFilesTest, SettingsRowsAndTypeCodeComeBackAsTheyWereSaved)
{
    configure(*root);
    // Puts bar 3 on busbar slot 1, which the type code check below expects as "-BusA(3)(10)".
    root->buses().BusSlotChoose(1, 3);
    // A row whose name and code need escaping in XML, with fractional and negative values, to
    // check that none of them change through the file.
    addRow({.name = QStringLiteral("Sensor \"X\" <1> & 2"),
            .code = QStringLiteral("S-1|2"),
            .count = 3,
            .type = 900,
            .value1 = 12.75,
            .value4 = -0.125,
            .width = 61.5});
    // Entering the Enclosure page builds the type code that the checks below read.
    root->controller().entered(Page::Enclosure);
    const ConfigurationData before = files().currentConfiguration();
    const QStringList rowsBefore = rowContents();
    const QString codeBefore = typeCode();
    // These preconditions make sure the type code already holds the second plate and the bus, so
    // the comparison after the load really covers them.
    ASSERT_TRUE(codeBefore.contains(QStringLiteral("-(TAG2;35;120;")));
    ASSERT_TRUE(codeBefore.contains(QStringLiteral("-BusA(3)(10)")));
    const QString file = save();

    // The title is asserted to differ after starting anew; otherwise the load could pass without
    // changing anything.
    startAnew();
    ASSERT_NE(files().currentConfiguration().title, before.title);
    const LoadOutcome loaded = files().LoadFromXML(file);
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.skipped.isEmpty()) << loaded.skipped.join(u'\n').toStdString();
    // The file has rows, so the load replaces the working set's rows.
    EXPECT_TRUE(loaded.rowsReplaced);

    const ConfigurationData after = files().currentConfiguration();
    for (const cfgfile::Field& f : cfgfile::titleFields())
        EXPECT_EQ(after.title.value(f.name), before.title.value(f.name)) << f.name.toStdString();
    // The two tag plates each keep their own size and text.
    const TagPlate& plate2 = state().options.tagPlates[1];
    EXPECT_EQ(plate2.height, 35);
    EXPECT_EQ(plate2.width, 120);
    EXPECT_EQ(plate2.text, QStringLiteral("Щит 2 | линия\nвторая"));
    EXPECT_EQ(state().options.tagPlates[0].text, QStringLiteral("JB-1 \"main\" <A&B>"));
    EXPECT_EQ(state().titleBlock.drawingNote, QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(rowContents(), rowsBefore);
    EXPECT_EQ(typeCode(), codeBefore);
    EXPECT_EQ(root->buses().bus(1).nN_BUS_ID, 3);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();

    // Saved again, the file says the same: every setting, and every row with its position number
    // (the rows that follow the enclosure are written anew on the way, under new ids).
    const ConfigurationRead first = readConfigurationFile(file);
    // Saving right after the load must give the same title and rows. The row ids may differ, which
    // is why the lambda drops N_ID.
    const ConfigurationRead again = readConfigurationFile(save(QStringLiteral("again.cfg")));
    ASSERT_TRUE(first.ok() && again.ok());
    EXPECT_EQ(again.data.title, first.data.title);
    auto contents = [](const ConfigurationData& d) {
        QStringList out;
        for (const ConfigurationRow& r : d.rows) {
            QVariantMap v = r.values;
            v.remove(wt::N_ID);
            QStringList cells;
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                cells << it.key() + u'=' + it.value().toString();
            out << cells.join(u';');
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(contents(again.data), contents(first.data));
}

// A working set without rows saves a detail count of 0 and no items. Loading a file without rows
// keeps the working set's rows and applies only the settings.
TEST_F(ConfigurationFilesTest, AnEmptyWorkingSetSavesNoRowsAndLoadingThatKeepsTheWorkingSet)
{
    // Start-up leaves the enclosure's own rows; a file saved without any rows is written by hand.
    ASSERT_TRUE(dm().ClearWorkingSet());
    const QByteArray empty = fileBytes(save());
    EXPECT_TRUE(empty.contains("<DetailCount>0</DetailCount>"));
    EXPECT_FALSE(empty.contains("<Item1>"));

    // A loose bridge: no option or enclosure choice rewrites it.
    addRow({.name = QStringLiteral("kept"), .count = 1, .type = wt::Bridge, .value5 = wt::ChosenLoose});
    // Both spellings of an empty element are replaced, so the edit applies to whichever one the
    // save wrote.
    QByteArray settingsOnly = empty;
    settingsOnly.replace("<RegClientCode></RegClientCode>", "<RegClientCode>B7</RegClientCode>");
    settingsOnly.replace("<RegClientCode/>", "<RegClientCode>B7</RegClientCode>");
    const LoadOutcome loaded = loadBytes(settingsOnly);
    ASSERT_TRUE(loaded.loaded());
    // With no rows in the file, the load leaves the rows alone, and the loose bridge row stays.
    EXPECT_FALSE(loaded.rowsReplaced);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE VC_NAME = 'kept'")).toInt(), 1);
    EXPECT_EQ(state().registration.clientCode, QStringLiteral("B7"));
    // The client code read from the file ends the type code in parentheses.
    EXPECT_TRUE(typeCode().endsWith(QStringLiteral("-(B7)"))) << typeCode().toStdString();
}

// A load keeps the event loop running while it reads, and a load started during that time is
// refused, not nested.
TEST_F(ConfigurationFilesTest, WhileAFileIsReadTheEventLoopRunsAndASecondLoadIsRefused)
{
    const QString file = save();
    const ConfigurationRead read = readConfigurationFile(file);
    ASSERT_TRUE(read.ok());
    // Posted before the load: delivered by the event loop that runs while the file is read.
    bool delivered = false;
    LoadOutcome nested;
    // A queued call runs only when an event loop delivers it, so `delivered` being true shows that
    // LoadFromXML processed events while it read.
    QMetaObject::invokeMethod(
        &files(),
        [&] {
            delivered = true;
            nested = files().load(read.data);
        },
        Qt::QueuedConnection);
    const LoadOutcome loaded = files().LoadFromXML(file);
    ASSERT_TRUE(delivered) << "the event loop did not run while the file was read";
    EXPECT_EQ(nested.result, LoadOutcome::Refused);
    EXPECT_FALSE(nested.error.isEmpty());
    EXPECT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    // Once the load has ended, the next one runs.
    EXPECT_TRUE(files().load(read.data).loaded());
}

// The rows come from the file with their ids, decimal values and flags, and the gland's accessory
// lines come back into the specification.
TEST_F(ConfigurationFilesTest, RowsAreThoseOfTheFileWithTheirIdsCountsAndFlags)
{
    // Picks the first gland that has a seal, a locknut and an earth tag, so all three accessory
    // lines are expected.
    const int gland =
        scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL AND "
                              "N_LOCKNUT_ID IS NOT NULL AND N_EARTHTAG_ID IS NOT NULL ORDER BY N_ID"))
            .toInt();
    const int glandType =
        scalar(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(gland)).toInt();
    ASSERT_GT(gland, 0);
    // Item3 sets the flags B_VALUE_1 and B_VALUE_3 and leaves B_VALUE_2 out, so an absent flag is
    // read as 0.
    const QString glandRow =
        QStringLiteral("<Item3><N_ID>7</N_ID><N_COUNT>2</N_COUNT><N_TYPE>%1</N_TYPE><N_ITEM_ID>%2</N_ITEM_ID>"
                       "<B_VALUE_1>True</B_VALUE_1><B_VALUE_3>True</B_VALUE_3><N_VALUE_5>400</N_VALUE_5>"
                       "<V_VALUE_1>Side A</V_VALUE_1><VEXO_CODE>G-1</VEXO_CODE></Item3>")
            .arg(glandType)
            .arg(gland);
    // The detail count is 3, but Item2 is missing. Item1 writes its decimal with a comma, "1,5",
    // which must load as 1.5.
    const QByteArray bytes = "<Configurator><Parameters/><TitleData/><DetailData><DetailCount>3</DetailCount>"
                             "<Item1><N_ID>4</N_ID><N_COUNT>5</N_COUNT><N_TYPE>5</N_TYPE><N_VALUE_1>1,5</"
                             "N_VALUE_1><N_VALUE_5>101</N_VALUE_5>"
                             "<VC_NAME>first</VC_NAME></Item1>" +
                             glandRow.toUtf8() + "</DetailData></Configurator>";
    const LoadOutcome loaded = loadBytes(bytes);
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();

    // Item1 and Item3 of three: two rows, with the file's ids (beside the rows of the enclosure
    // the list preselects for them).
    QList<QVariantMap> r = rows();
    r.erase(std::remove_if(r.begin(), r.end(), [](const QVariantMap& m) { return followsTheEnclosure(m); }),
            r.end());
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value(wt::N_ID).toInt(), 4);
    EXPECT_EQ(r[0].value(wt::N_VALUE_1).toDouble(), 1.5);
    EXPECT_EQ(r[1].value(wt::N_ID).toInt(), 7);
    EXPECT_EQ(r[1].value(wt::B_VALUE_1).toInt(), 1);
    EXPECT_EQ(r[1].value(wt::B_VALUE_3).toInt(), 1);
    EXPECT_EQ(r[1].value(wt::B_VALUE_2).toInt(), 0);

    // The gland's accessory lines are in the specification again: seal, locknut, earth tag.
    MemTable* specification = dm().specification().MemTableEhSpecification;
    // The bill is read at once, so its lines reflect the loaded rows before they are counted.
    specification->sync();
    QList<int> lines;
    for (int i = 0; i < specification->count(); ++i)
        if (specification->value(i, wt::N_ID).toInt() == 7)
            lines << specification->value(i, wt::N_TYPE).toInt();
    // The lines of row 7 in order: the gland's own type, then seal, locknut and earth tag.
    EXPECT_EQ(lines, (QList<int>{glandType, wt::EntrySeal, wt::Locknut, wt::EarthTag}));

    // And both flags are written again.
    const ConfigurationRead again = readConfigurationFile(save());
    ASSERT_TRUE(again.ok());
    const auto saved =
        std::find_if(again.data.rows.cbegin(), again.data.rows.cend(),
                     [](const ConfigurationRow& row) { return row.values.value(wt::N_ID).toInt() == 7; });
    ASSERT_NE(saved, again.data.rows.cend());
    EXPECT_EQ(saved->values.value(wt::B_VALUE_1).toInt(), 1);
    EXPECT_EQ(saved->values.value(wt::B_VALUE_3).toInt(), 1);
}

// When a row leaves out an element the row before it had, the column is NULL, not a value carried
// over.
TEST_F(ConfigurationFilesTest, RowsThatNameOtherColumnsThanTheRowBeforeKeepEachValueInItsColumn)
{
    // Loose bridge rows (no catalogue item to check) with their columns coming and going: more,
    // fewer, others, the first set again.
    struct Row
    {
        int id;
        const char* name;  // null: no VC_NAME element
        const char* count; // null: no N_COUNT element
    };
    // Ids 4, 5, 6, 8 and 9, with names and counts present or absent in every combination that
    // follows another. For example, row 6 comes right after row 5, which has "second" and 3, and
    // must store NULL for both.
    const Row file[] = {{4, "first", nullptr},
                        {5, "second", "3"},
                        {6, nullptr, nullptr},
                        {8, nullptr, "2"},
                        {9, "fifth", nullptr}};
    QByteArray items;
    int k = 0;
    for (const Row& r : file) {
        ++k;
        items += QStringLiteral("<Item%1><N_ID>%2</N_ID><N_TYPE>5</N_TYPE><N_VALUE_5>101</N_VALUE_5>")
                     .arg(k)
                     .arg(r.id)
                     .toUtf8();
        if (r.name)
            items += QByteArray("<VC_NAME>") + r.name + "</VC_NAME>";
        if (r.count)
            items += QByteArray("<N_COUNT>") + r.count + "</N_COUNT>";
        items += QStringLiteral("</Item%1>").arg(k).toUtf8();
    }
    const LoadOutcome loaded =
        loadBytes("<Configurator><Parameters/><TitleData/><DetailData><DetailCount>" + QByteArray::number(k) +
                  "</DetailCount>" + items + "</DetailData></Configurator>");
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    QList<QVariantMap> stored = rows();
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [](const QVariantMap& m) { return followsTheEnclosure(m); }),
                 stored.end());
    // The file's ids ascend and rows() orders by N_ID, so the stored rows line up with the table
    // by index.
    ASSERT_EQ(stored.size(), qsizetype(std::size(file)));
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const Row& r = file[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(stored[i].value(wt::N_ID).toInt(), r.id);
        EXPECT_EQ(stored[i].value(wt::N_TYPE).toInt(), 5);
        EXPECT_EQ(stored[i].value(wt::N_VALUE_5).toInt(), 101);
        EXPECT_EQ(stored[i].value(wt::VC_NAME).isNull(), !r.name);
        if (r.name) {
            // The name is compared trimmed; only the text matters, not padding around it.
            EXPECT_EQ(stored[i].value(wt::VC_NAME).toString().trimmed(), QLatin1String(r.name));
        }
        EXPECT_EQ(stored[i].value(wt::N_COUNT).isNull(), !r.count);
        if (r.count) {
            EXPECT_EQ(stored[i].value(wt::N_COUNT).toDouble(), QByteArray(r.count).toDouble());
        }
    }
}

// A count is written as a whole number, with halves going to the even neighbour: 2.5 becomes 2 and
// 3.5 becomes 4. The load reads those whole numbers back.
TEST_F(ConfigurationFilesTest, CountsAreSavedAsWholeNumbersHalvesToEven)
{
    ASSERT_TRUE(dm().ClearWorkingSet());
    addRow({.name = QStringLiteral("two and a half"),
            .count = 2.5,
            .type = wt::Bridge,
            .value5 = wt::ChosenLoose});
    addRow({.name = QStringLiteral("three and a half"),
            .count = 3.5,
            .type = wt::Bridge,
            .value5 = wt::ChosenLoose});
    const QByteArray bytes = fileBytes(save());
    EXPECT_TRUE(bytes.contains("<N_COUNT>2</N_COUNT>"));
    EXPECT_TRUE(bytes.contains("<N_COUNT>4</N_COUNT>"));
    ASSERT_TRUE(loadBytes(bytes).loaded());
    QList<double> counts;
    for (const QVariantMap& r : rows())
        if (r.value(wt::N_TYPE).toInt() == wt::Bridge)
            counts << r.value(wt::N_COUNT).toDouble();
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (QList<double>{2, 4}));
}

// Each file is written under one locale and loaded under the other. German writes "12,75", English
// writes "12.75", and both must load as 12.75, along with the width of 0.5.
TEST_F(ConfigurationFilesTest, RealsWrittenWithACommaLoadUnderAPointAndTheOtherWayRound)
{
    ASSERT_TRUE(dm().ClearWorkingSet());
    addRow({.name = QStringLiteral("r"),
            .count = 1,
            .type = wt::Bridge,
            .value1 = 12.75,
            .value5 = wt::ChosenLoose,
            .width = 0.5});
    for (QLocale::Language writer : {QLocale::German, QLocale::English}) {
        QLocale::setDefault(QLocale(writer));
        const QByteArray bytes = fileBytes(save());
        // The locale is switched before the load, so reading has to accept the other decimal
        // separator.
        QLocale::setDefault(QLocale(writer == QLocale::German ? QLocale::English : QLocale::German));
        EXPECT_TRUE(bytes.contains(writer == QLocale::German ? "<N_VALUE_1>12,75<" : "<N_VALUE_1>12.75<"));
        const LoadOutcome loaded = loadBytes(bytes);
        ASSERT_TRUE(loaded.loaded());
        EXPECT_TRUE(loaded.skipped.isEmpty()) << loaded.skipped.join(u'\n').toStdString();
        const QVariant value =
            scalar(QStringLiteral("SELECT N_VALUE_1 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 5"));
        const QVariant width =
            scalar(QStringLiteral("SELECT N_WIDTH FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 5"));
        EXPECT_EQ(value.toDouble(), 12.75);
        EXPECT_EQ(width.toDouble(), 0.5);
    }
    // The C locale is restored so that later tests do not run under German or English defaults.
    QLocale::setDefault(QLocale::c());
}

// Each malformed, oversized or foreign file is refused with an error. The title, the rows and the
// type code stay as they were, and configurationLoaded is never emitted.
TEST_F(ConfigurationFilesTest, AFileThatIsRefusedLeavesTheConfigurationExactlyAsItWas)
{
    configure(*root);
    // A row added before the capture, so that a refused load which touched the rows would change
    // rowsBefore.
    addRow({.name = QStringLiteral("mine"), .count = 1, .type = 902});
    root->controller().entered(Page::Enclosure);
    const ConfigurationData before = files().currentConfiguration();
    const QStringList rowsBefore = rowContents();
    const QString codeBefore = typeCode();
    const QByteArray good = fileBytes(save());
    QSignalSpy loadedSignal(&files(), &ConfigurationFiles::configurationLoaded);

    QByteArray cut = good.left(good.size() / 2);
    QByteArray laughs = good;
    // Declares two nested entities, b being five references to a, and uses b in RegTIN.
    laughs.replace("<Configurator>",
                   "<!DOCTYPE c [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                   "<Configurator>");
    laughs.replace("<RegTIN></RegTIN>", "<RegTIN>&b;</RegTIN>");
    QByteArray noTitle = good;
    // Renaming TitleData leaves the file without its settings section.
    noTitle.replace("<TitleData>", "<Titles>").replace("</TitleData>", "</Titles>");
    // Declares 9999 rows and holds 5001 items.
    QByteArray tooMany = "<Configurator><Parameters/><TitleData><ExType>2</ExType></TitleData><DetailData>"
                         "<DetailCount>9999</DetailCount>";
    for (int k = 1; k <= 5001; ++k)
        tooMany += QStringLiteral("<Item%1><N_ID>%1</N_ID><N_TYPE>1</N_TYPE></Item%1>").arg(k).toUtf8();
    tooMany += "</DetailData></Configurator>";
    // The good file padded with 17 MiB of spaces.
    const QByteArray huge = good + QByteArray(17 * 1024 * 1024, ' ');
    const struct
    {
        const char* what;
        QByteArray bytes;
    } files_[] = {{"cut short", cut},       {"entities", laughs},
                  {"no settings", noTitle}, {"too many rows", tooMany},
                  {"too large", huge},      {"not XML at all", QByteArray("PK\x03\x04 a zip file")}};
    for (const auto& f : files_) {
        SCOPED_TRACE(f.what);
        const LoadOutcome outcome = loadBytes(f.bytes);
        EXPECT_EQ(outcome.result, LoadOutcome::Refused);
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_EQ(files().currentConfiguration().title, before.title);
        EXPECT_EQ(rowContents(), rowsBefore);
        EXPECT_EQ(typeCode(), codeBefore);
    }
    EXPECT_EQ(loadedSignal.count(), 0);
    // A refusal caused by a parse error carries the position where parsing stopped, here past the
    // first line.
    const LoadOutcome cutShort = loadBytes(cut);
    EXPECT_GT(cutShort.line, 1);
    EXPECT_GT(cutShort.column, 0);
}

// When the database refuses one row of the file, rows already inserted and every setting are
// undone together, and the failure is reported once.
TEST_F(ConfigurationFilesTest, ACatalogueThatRefusesARowRollsTheWholeLoadBack)
{
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'")))
            << q.lastError().text().toStdString();
        // The trigger raises the exception only for the name "refuse me", so Item1 is inserted and
        // Item2 fails in the middle of the load.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER T_REFUSE FOR VIRT_CHOOSEN_ITEMS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
            "IF (NEW.VC_NAME = 'refuse me') THEN EXCEPTION E_REFUSED; END")))
            << q.lastError().text().toStdString();
    }
    configure(*root);
    // The type code is built before the capture, so codeBefore is the code that must survive.
    root->enclosure().rebuildTypeCode();
    const ConfigurationData before = files().currentConfiguration();
    const QStringList rowsBefore = rowContents();
    const QString codeBefore = typeCode();
    const QByteArray bytes =
        "<Configurator><Parameters/><TitleData><ExType>0</ExType><TempUp>3</TempUp>"
        "<RegClientCode>ZZ</RegClientCode></TitleData><DetailData><DetailCount>2</DetailCount>"
        "<Item1><N_ID>1</N_ID><N_TYPE>902</N_TYPE><VC_NAME>fine</VC_NAME></Item1>"
        "<Item2><N_ID>2</N_ID><N_TYPE>902</N_TYPE><VC_NAME>refuse me</VC_NAME></Item2>"
        "</DetailData></Configurator>";
    const LoadOutcome outcome = loadBytes(bytes);
    // The file itself is valid; the failure comes from the database, which makes the result Failed
    // rather than Refused.
    EXPECT_EQ(outcome.result, LoadOutcome::Failed);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("refused by the test"))) << outcome.error.toStdString();
    EXPECT_EQ(messages.errors.size(), 1) << "reported once";
    EXPECT_EQ(files().currentConfiguration().title, before.title);
    EXPECT_EQ(rowContents(), rowsBefore);
    EXPECT_EQ(typeCode(), codeBefore);
}

// Busbar rows give their slots the same bar, count and width they had at saving.
TEST_F(ConfigurationFilesTest, BusbarRowsGiveTheirSlotsTheirBars)
{
    root->buses().BusSlotChoose(1, 3);
    root->buses().BusSlotChoose(4, 20);
    root->buses().BusCountChange(4, 6.0);
    const QString file = save();
    const TBus pe = root->buses().bus(1), screen = root->buses().bus(4);
    // Clearing the slots makes sure the values checked afterwards come from the load.
    root->buses().clearAll();
    ASSERT_EQ(root->buses().bus(1).nN_BUS_ID, 0);

    const LoadOutcome loaded = files().LoadFromXML(file);
    ASSERT_TRUE(loaded.loaded());
    EXPECT_EQ(root->buses().bus(1), pe);
    EXPECT_EQ(root->buses().bus(4), screen);
    // The width follows from the count of 6 that was set on slot 4 before saving.
    EXPECT_DOUBLE_EQ(root->buses().bus(4).nN_BUS_WIDTH, 6 * 6.2 + 40);
    EXPECT_TRUE(root->buses().countEditable(4));
    EXPECT_TRUE(typeCode().contains(QStringLiteral("-BusA(3)(10)-ScrB(20)(6)"))) << typeCode().toStdString();

    // A bar the catalogue does not list: its slot stays empty, and the load says so.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // After these edits, the row that named bar 3 names bar 999, and, as the expected message
    // says, slot 5.
    bytes.replace("<N_TYPE>601</N_TYPE>", "<N_TYPE>605</N_TYPE>");
    bytes.replace("<N_VALUE_3>3</N_VALUE_3>", "<N_VALUE_3>999</N_VALUE_3>");
    const LoadOutcome unknown = loadBytes(bytes);
    ASSERT_TRUE(unknown.loaded());
    ASSERT_FALSE(unknown.skipped.isEmpty());
    EXPECT_TRUE(unknown.skipped[0].contains(QStringLiteral("The bar 999 of busbar slot 5")))
        << unknown.skipped.join(u'\n').toStdString();
    // A bar the catalogue does not list leaves its slot empty, and the other slots load as before.
    EXPECT_EQ(root->buses().bus(5).nN_BUS_ID, 0);
    EXPECT_EQ(root->buses().bus(4), screen);
}

// A file whose row is a catalogue component typed between 100 and 400 loads as a control station.
// A terminal row loads as a junction box, and each brings its own Ex type.
TEST_F(ConfigurationFilesTest, ControlElementRowsMakeAControlStationAndTerminalsAJunctionBox)
{
    const int element = scalar(QStringLiteral("SELECT FIRST 1 N_COMPONENT_ID FROM C_COMPONENTS WHERE "
                                              "N_TYPE BETWEEN 100 AND 400 ORDER BY N_COMPONENT_ID"))
                            .toInt();
    const int elementType =
        scalar(QStringLiteral("SELECT N_TYPE FROM C_COMPONENTS WHERE N_COMPONENT_ID = %1").arg(element))
            .toInt();
    const QByteArray station =
        QStringLiteral("<Configurator><Parameters/><TitleData><ExType>0</ExType></TitleData>"
                       "<DetailData><DetailCount>1</DetailCount><Item1><N_ID>1</N_ID>"
                       "<N_TYPE>%1</N_TYPE><N_ITEM_ID>%2</N_ITEM_ID><N_COUNT>1</N_COUNT>"
                       "<N_VALUE_1>1</N_VALUE_1><N_VALUE_2>1</N_VALUE_2></Item1>"
                       "</DetailData></Configurator>")
            .arg(elementType)
            .arg(element)
            .toUtf8();
    ASSERT_FALSE(state().ControlStationMode);
    ASSERT_TRUE(loadBytes(station).loaded());
    EXPECT_TRUE(state().ControlStationMode);
    EXPECT_EQ(state().general.exType.text(), QStringLiteral("Ex ed"));
    // The control station's type code starts with "RD-T6".
    EXPECT_TRUE(typeCode().startsWith(QStringLiteral("RD-T6"))) << typeCode().toStdString();

    const QByteArray box =
        "<Configurator><Parameters/><TitleData><ExType>1</ExType></TitleData><DetailData>"
        "<DetailCount>1</DetailCount><Item1><N_ID>1</N_ID><N_TYPE>1</N_TYPE><N_COUNT>2</N_COUNT>"
        "<N_VALUE_3>1</N_VALUE_3><VC_NAME>TB</VC_NAME></Item1></DetailData></Configurator>";
    ASSERT_TRUE(loadBytes(box).loaded());
    // Loading the terminal row turns control station mode off again.
    EXPECT_FALSE(state().ControlStationMode);
    EXPECT_EQ(state().general.exType.text(), QStringLiteral("Ex i"));
}

// The enclosure chosen in the file is found in the whole list filtered for the loaded settings,
// not just the preselected one. An enclosure the catalogue no longer lists is reported and
// replaced by the list's first fit.
TEST_F(ConfigurationFilesTest, TheFilesEnclosureIsChosenFromTheWholeListForTheLoadedConfiguration)
{
    root->controller().entered(Page::Enclosure);
    MemTable* list = root->enclosure().enclosureList();
    ASSERT_GE(list->count(), 3);
    // A larger enclosure than the preselected one, as the user may pick.
    const int chosen = list->count() - 1;
    list->setCurrentRow(chosen);
    root->enclosure().enclosureCellClicked();
    const QString name = list->value(chosen, QStringLiteral("VC_NAME")).toString();
    const QString code = typeCode();
    const QString file = save();

    // Another material lists other enclosures; the file's list comes back with the file.
    root->enclosure().cbMaterialChange(state().general.material.index == 3 ? 4 : 3);
    ASSERT_NE(list->value(list->currentRow(), QStringLiteral("VC_NAME")).toString(), name);
    const LoadOutcome loaded = files().LoadFromXML(file);
    ASSERT_TRUE(loaded.loaded());
    EXPECT_TRUE(loaded.skipped.isEmpty()) << loaded.skipped.join(u'\n').toStdString();
    EXPECT_EQ(list->value(list->currentRow(), QStringLiteral("VC_NAME")).toString(), name);
    EXPECT_TRUE(state().EnclosureShown);
    EXPECT_EQ(typeCode(), code);

    // An enclosure the catalogue no longer lists: the list keeps its own choice and says so.
    QByteArray bytes = fileBytes(file);
    // The enclosure is identified in the file by its VEXO_CODE, which holds the list's
    // VC_NAME_INT, so replacing it names an enclosure no longer listed.
    const QString article = list->value(chosen, QStringLiteral("VC_NAME_INT")).toString().trimmed();
    bytes.replace(QStringLiteral("<VEXO_CODE>%1</VEXO_CODE>").arg(article).toUtf8(),
                  "<VEXO_CODE>GONE-1</VEXO_CODE>");
    const LoadOutcome gone = loadBytes(bytes);
    ASSERT_TRUE(gone.loaded());
    ASSERT_EQ(gone.skipped.size(), 1);
    EXPECT_TRUE(gone.skipped[0].contains(QStringLiteral("GONE-1")));
    EXPECT_EQ(list->value(list->currentRow(), QStringLiteral("VC_NAME")).toString(),
              root->enclosure().firstFitName());
}

// A load filters the enclosure list once for its whole content, whether it carries rows or
// settings only, and a refused load filters nothing.
TEST_F(ConfigurationFilesTest, ALoadFiltersTheEnclosureListOnceForItsWholeContent)
{
    // The file's material differs from the one shown: its settings would filter the list for it,
    // and its rows again.
    root->controller().entered(Page::Enclosure);
    root->enclosure().cbMaterialChange(3);
    const QString example = QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg");
    // Counts the filterings by listAboutToChange.
    QSignalSpy filtered(&root->enclosure(), &EnclosureController::listAboutToChange);
    const LoadOutcome loaded = files().LoadFromXML(example);
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    EXPECT_EQ(filtered.count(), 1);
    // The list is not left stale, so nothing is filtered again afterwards.
    EXPECT_FALSE(root->enclosure().listStale());
    EXPECT_EQ(state().general.material.index, 4);
    const QString code = typeCode();
    ASSERT_FALSE(code.isEmpty());

    // The list, its enclosure and the code are those a filtering after the load gives.
    MemTable* list = root->enclosure().enclosureList();
    const QString name = list->value(list->currentRow(), QStringLiteral("VC_NAME")).toString();
    // Filtering again after the load gives the same enclosure and code, showing that the single
    // filtering already gave the final result.
    ASSERT_TRUE(root->enclosure().FilterForKorobka());
    EXPECT_EQ(list->value(list->currentRow(), QStringLiteral("VC_NAME")).toString(), name);
    EXPECT_EQ(typeCode(), code);

    // Settings alone (no rows) of another material: filtered once too, for that material.
    filtered.clear();
    QByteArray bytes = fileBytes(example);
    // Changes the enclosure type to 3 and cuts the file off before DetailData, closing the root
    // element by hand so that only settings remain.
    bytes.replace("<EnclosureType>4</EnclosureType>", "<EnclosureType>3</EnclosureType>");
    const qsizetype details = bytes.indexOf("<DetailData>");
    ASSERT_GE(details, 0);
    bytes = bytes.left(details) + "</Configurator>";
    const LoadOutcome settings = loadBytes(bytes);
    ASSERT_TRUE(settings.loaded()) << settings.error.toStdString();
    EXPECT_EQ(filtered.count(), 1);
    EXPECT_EQ(state().general.material.index, 3);
    EXPECT_NE(typeCode(), code);

    // A load that fails applies nothing: the list is not filtered for it.
    filtered.clear();
    // An unterminated file is refused before anything is applied, so the material stays 3.
    const LoadOutcome refused = loadBytes("<Configurator><TitleData><EnclosureType>4</EnclosureType>");
    EXPECT_FALSE(refused.loaded());
    EXPECT_EQ(filtered.count(), 0);
    EXPECT_EQ(state().general.material.index, 3);
}

// The load reads the working set once, and that read serves both the snapshot and the grids' copy.
TEST_F(ConfigurationFilesTest, ALoadReadsTheWorkingSetOnceForTheSnapshotAndTheGridsCopy)
{
    const LoadOutcome loaded = files().LoadFromXML(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg"));
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    // The settle step read the grids' copy for the snapshot: nothing of it is left to read again
    // at the event loop.
    const MemTable* copy = root->dm().workingSet().MemTableEhChoosenItems;
    ASSERT_TRUE(copy->isOpen());
    EXPECT_FALSE(copy->isStale());
    // The snapshot taken from it holds the working set's rows by id, as the database has them.
    const QList<QVariantMap> stored = rows();
    const SnapshotPtr s = root->snapshot(SnapshotSource::Contents::WithoutBill);
    ASSERT_EQ(s->rows.size(), stored.size());
    ASSERT_FALSE(stored.isEmpty());
    // The snapshot's rows follow the database's N_ID order, so they are compared by index.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->rows[i].id, stored[i].value(wt::N_ID).toInt());
        EXPECT_EQ(s->rows[i].type, stored[i].value(wt::N_TYPE).toInt());
        EXPECT_EQ(s->rows[i].name, stored[i].value(wt::VC_NAME).toString());
        EXPECT_EQ(s->rows[i].count, stored[i].value(wt::N_COUNT).toDouble());
        EXPECT_EQ(s->rows[i].legendNo, stored[i].value(wt::VC_LEGEND_NO).toString());
    }

    // A statement that writes around the copy leaves it as it was, not marked out of date: the
    // snapshot then reads the working set itself.
    ASSERT_TRUE(root->dm().execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :ID"),
                                   {{QStringLiteral("ID"), stored.last().value(wt::N_ID)}}));
    // A delete made around the copy does not mark it stale. The snapshot shows one row fewer, so
    // it has read the working set itself.
    EXPECT_EQ(root->snapshot(SnapshotSource::Contents::WithoutBill)->rows.size(), stored.size() - 1);
}

// An option that the file's enclosure allows is kept on load, even though the enclosure
// preselected after starting anew would not allow it.
TEST_F(ConfigurationFilesTest, OptionsTheFilesEnclosureAllowsStayWhenThePreselectedOneDoesNot)
{
    // Aluminium: a hinge needs a body of 100 mm or more; the smallest listed one is lower.
    root->controller().entered(Page::Enclosure);
    MemTable* list = root->enclosure().enclosureList();
    // The smallest listed enclosure is asserted to be lower than 100, so the preselected one does
    // not allow the hinge.
    ASSERT_LT(list->value(0, QStringLiteral("HEIGHT")).toDouble(), 100);
    int tall = -1;
    // Takes the first listed enclosure that is at least 100 high.
    for (int row = 0; row < list->count() && tall < 0; ++row)
        if (list->value(row, QStringLiteral("HEIGHT")).toDouble() >= 100)
            tall = row;
    ASSERT_GE(tall, 0);
    list->setCurrentRow(tall);
    root->enclosure().enclosureCellClicked();
    root->plates().externalHingeClicked(true);
    ASSERT_TRUE(state().options.externalHinge);
    const QString code = typeCode();
    ASSERT_TRUE(code.contains(QStringLiteral("-(EHINGE)")));
    const QString file = save();

    startAnew();
    ASSERT_TRUE(files().LoadFromXML(file).loaded());
    EXPECT_TRUE(state().options.externalHinge);
    EXPECT_EQ(typeCode(), code);
    // Exactly one row of type 901 after the load: neither dropped nor doubled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 901")).toInt(),
              1);
}

// The contents of the rows of a configuration: every column but the id, in a fixed order.
QStringList rowsOf(const ConfigurationData& d)
{
    QStringList out;
    for (const ConfigurationRow& r : d.rows) {
        QVariantMap v = r.values;
        v.remove(wt::N_ID);
        v.remove(cfgfile::kLegendName);
        QStringList cells;
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            cells << it.key() + u'=' + it.value().toString();
        out << cells.join(u';');
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Runs the round trip once for each example file named in the instantiation.
class Examples : public ConfigurationFilesTest, public ::testing::WithParamInterface<const char*>
{
};

// Loading an example, saving it, starting anew and loading the saved file gives back the example's
// settings and rows and the same type code.
TEST_P(Examples, LoadAndSaveBackTheSameSettingsRowsAndTypeCode)
{
    const QString example = QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(GetParam());
    const ConfigurationRead original = readConfigurationFile(example);
    ASSERT_TRUE(original.ok()) << original.error.toStdString();
    const LoadOutcome loaded = files().LoadFromXML(example);
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.skipped.isEmpty()) << loaded.skipped.join(u'\n').toStdString();
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    const QString code = typeCode();
    ASSERT_FALSE(code.isEmpty());

    const ConfigurationRead saved = readConfigurationFile(save());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.data.title, original.data.title);
    EXPECT_EQ(rowsOf(saved.data), rowsOf(original.data));

    startAnew();
    // The saved file is reloaded from path("saved.cfg"), the default name that save() wrote it
    // under.
    ASSERT_TRUE(files().LoadFromXML(path(QStringLiteral("saved.cfg"))).loaded());
    EXPECT_EQ(typeCode(), code);
    EXPECT_EQ(rowsOf(files().currentConfiguration()), rowsOf(original.data));
}

// Three example files, each checked by the round trip.
INSTANTIATE_TEST_SUITE_P(SampleConfigurations, Examples,
                         ::testing::Values("junction-box.cfg", "control-station.cfg", "polyester-box.cfg"));

namespace {

// Ports that log what a load asks of the subsystems.
struct LoadLog
{
    QStringList log;
    struct Interior : NoOpInteriorPort
    {
        QStringList& log;
        explicit Interior(QStringList& l) : log(l) {}
        QStringList arrangeTerminals() override
        {
            log << "interior.arrangeTerminals";
            return {};
        }
    } interior{log};
    struct Glands : NoOpGlandsPort
    {
        QStringList& log;
        explicit Glands(QStringList& l) : log(l) {}
        void resetDefaultSideSchemas() override { log << "glands.resetDefaultSideSchemas"; }
    } glands{log};
    struct Enclosure : NoOpEnclosurePort
    {
        QStringList& log;
        explicit Enclosure(QStringList& l) : log(l) {}
        void exTypeChanged() override { log << "enclosure.exTypeChanged"; }
        void materialChanged() override { log << "enclosure.materialChanged"; }
        void rebuildTypeCode() override { log << "enclosure.rebuildTypeCode"; }
        void upperTemperatureChanged() override { log << "enclosure.upperTemperatureChanged"; }
    } enclosure{log};
    struct Plates : NoOpPlatesPort
    {
        QStringList& log;
        explicit Plates(QStringList& l) : log(l) {}
        void temperatureLimitChanged() override { log << "plates.temperatureLimitChanged"; }
        void continuityPlateChanged() override { log << "plates.continuityPlateChanged"; }
        void tagPlateClicked(int plate, bool checked) override
        {
            log << QStringLiteral("plates.tagPlateClicked(%1,%2)").arg(plate).arg(checked);
        }
        void tagPlateHeightEdited(int plate, const QString& text) override
        {
            log << QStringLiteral("plates.tagPlateHeightEdited(%1,%2)").arg(plate).arg(text);
        }
        void tagPlateWidthEdited(int plate, const QString& text) override
        {
            log << QStringLiteral("plates.tagPlateWidthEdited(%1,%2)").arg(plate).arg(text);
        }
        void tagPlateTextEdited(int plate, const QString& text) override
        {
            log << QStringLiteral("plates.tagPlateTextEdited(%1,%2)").arg(plate).arg(text);
        }
        void typePlateAtexChanged(int i) override
        {
            log << QStringLiteral("plates.typePlateAtexChanged(%1)").arg(i);
        }
        void typePlateTrtsChanged(int i) override
        {
            log << QStringLiteral("plates.typePlateTrtsChanged(%1)").arg(i);
        }
        void externalBracketsClicked(bool c) override
        {
            log << QStringLiteral("plates.externalBracketsClicked(%1)").arg(c);
        }
        void externalHingeClicked(bool c) override
        {
            log << QStringLiteral("plates.externalHingeClicked(%1)").arg(c);
        }
        void sealableLidScrewClicked(bool c) override
        {
            log << QStringLiteral("plates.sealableLidScrewClicked(%1)").arg(c);
        }
        void paintingClicked(bool c) override { log << QStringLiteral("plates.paintingClicked(%1)").arg(c); }
        void paintColourChosen(const QString& name, int value) override
        {
            log << QStringLiteral("plates.paintColourChosen(%1,%2)").arg(name).arg(value);
        }
        void mountingPlateClicked(bool c, bool onEnclosurePage) override
        {
            log << QStringLiteral("plates.mountingPlateClicked(%1,%2)").arg(c).arg(onEnclosurePage);
        }
    } plates{log};

    // The four port pointers point into this object, so the configurator built with them relies on
    // it staying in place.
    SubsystemPorts all() { return {&interior, &glands, &enclosure, &plates}; }
};

class ConfigurationLoadReactions : public test::RunningConfigurator
{
protected:
    // The fixture owns the logging ports, so each test can build the configurator with them.
    LoadLog ports;
};

} // namespace

// Each setting read from a file runs its reaction in the order of the settings table, and only
// where a user's change would run one. Then the post-load refresh follows.
TEST_F(ConfigurationLoadReactions, SettingsRunTheirReactionsInTableOrderAndOnlyWhereAUserChangeWould)
{
    build(ports.all());
    root->FormCreate();
    ASSERT_TRUE(messages.none());
    // Clearing the log after FormCreate leaves only the calls made by the load.
    ports.log.clear();
    // Tag1 is false with an empty height, which matches the state, so tag plate 1 calls nothing.
    // The single row makes the load run the refresh after the rows.
    const QByteArray bytes =
        "<Configurator><Parameters><Version>v 2.40.10.2.62</Version></Parameters><TitleData>"
        "<ExType>1</ExType><TempDown>0</TempDown><TempUp>9</TempUp><IPClass>2</IPClass>"
        "<TRTS>file marking</TRTS><ContinuityPlate>5</ContinuityPlate><PEBusACount>4</PEBusACount>"
        "<EnclosureType>3</EnclosureType><Flanges>2</Flanges><Surface>1</Surface>"
        "<Painting>True</Painting><PaintingColor>1842204</PaintingColor><PaintingText>RAL 9011</PaintingText>"
        "<Tag1>False</Tag1><Tag1Height></Tag1Height>"
        "<Tag2>True</Tag2><Tag2Height>30</Tag2Height><Tag2Width>60</Tag2Width><Tag2Material>2</Tag2Material>"
        "<Tag2Text>second</Tag2Text>"
        "<TypePlateMaterial>1</TypePlateMaterial><TypePlateATEX>0</TypePlateATEX><TypePlate>2</TypePlate>"
        "<ExtMountingBrackets>True</ExtMountingBrackets><ExternalHinges>False</ExternalHinges>"
        "<MountingPlate>True</MountingPlate><SealableLidScrew>True</SealableLidScrew>"
        "<RegClientCode>C9</RegClientCode></TitleData>"
        "<DetailData><DetailCount>1</DetailCount><Item1><N_ID>3</N_ID><N_TYPE>5</N_TYPE></Item1></DetailData>"
        "</Configurator>";
    // Written by hand rather than through loadBytes, because this fixture is not
    // ConfigurationFilesTest.
    QFile f(folder() + QStringLiteral("/reactions.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const LoadOutcome loaded = root->files().LoadFromXML(f.fileName());
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.skipped.isEmpty()) << loaded.skipped.join(u'\n').toStdString();

    // Ex type: the upper list refilled, no reaction; IP class, continuity plate, flanges, surface
    // and the type plate material without reactions; check boxes and edits only where the file
    // changes them (tag plate 1 stays as it was); both type plate choices always.
    const QStringList expected{"plates.temperatureLimitChanged", "enclosure.upperTemperatureChanged",
                               "enclosure.materialChanged", "plates.paintingClicked(1)",
                               QStringLiteral("plates.paintColourChosen(RAL 9011,%1)").arg(0x1C1C1C),
                               "plates.tagPlateClicked(2,1)", "plates.tagPlateHeightEdited(2,30)",
                               "plates.tagPlateWidthEdited(2,60)", "plates.tagPlateTextEdited(2,second)",
                               "plates.typePlateAtexChanged(0)", "plates.typePlateTrtsChanged(2)",
                               "plates.externalBracketsClicked(1)", "plates.mountingPlateClicked(1,0)",
                               "plates.sealableLidScrewClicked(1)",
                               // after the rows: the refresh
                               "interior.arrangeTerminals", "enclosure.materialChanged",
                               "glands.resetDefaultSideSchemas", "enclosure.rebuildTypeCode"};
    EXPECT_EQ(ports.log, expected);

    const AppState& s = state();
    EXPECT_EQ(s.general.exType.text(), QStringLiteral("Ex i"));
    // Upper temperature index 9 is read against the list refilled for Ex i, which gives "90".
    EXPECT_EQ(s.general.tempUp.text(), QStringLiteral("90"))
        << "the list refilled for Ex i before the choice";
    EXPECT_EQ(s.general.tempDown.index, 0);
    EXPECT_EQ(s.general.ipClass.index, 2);
    EXPECT_EQ(s.general.marking.edTRTS, QStringLiteral("file marking"));
    EXPECT_EQ(s.options.continuityPlate, int(EnclosureOptions::SidesAC));
    EXPECT_EQ(s.general.material.index, 3);
    EXPECT_EQ(s.options.flanges.index, 2);
    EXPECT_EQ(s.options.surface.index, 1);
    // The file's decimal 1842204 is 0x1C1C1C, the same value that appears in the expected colour
    // call.
    EXPECT_EQ(s.options.paintColourValue, 0x1C1C1C);
    EXPECT_EQ(s.options.tagPlates[1].material.index, 2);
    EXPECT_EQ(s.options.typePlateMaterial.index, 1);
    EXPECT_EQ(s.registration.clientCode, QStringLiteral("C9"));
}

namespace {

// Builds the configurator and a main window on it. Before building, the store's FirstStart/Caption
// entry is set to "0".
class ConfigurationFilesWindow : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
        build();
        window = std::make_unique<TfrmMain>(*root, messages);
        ASSERT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    }
    // The window is destroyed first, since it was built on the configurator that the base teardown
    // ends.
    void TearDown() override
    {
        window.reset();
        RunningConfigurator::TearDown();
    }
    std::unique_ptr<TfrmMain> window;
};

} // namespace

// Through the main window, a loaded configuration shows on every page and starts on the general
// page. A file that fails to parse and a file that cannot be written are each reported once, and
// the pages keep their state.
TEST_F(ConfigurationFilesWindow, ThePagesShowALoadedConfigurationAndARefusedFileIsReported)
{
    GeneralParametersPage* general = window->generalParametersPage();
    EXPECT_EQ(general->btSaveEnclosure->objectName(), QStringLiteral("btSaveEnclosure"));
    EXPECT_EQ(general->btLoadEnclosure->objectName(), QStringLiteral("btLoadEnclosure"));

    configure(*root);
    const QString file = folder() + QStringLiteral("/window.cfg");
    ASSERT_TRUE(window->saveConfiguration(file));
    // Two switches of the product kind make a new configuration, and showing the title block page
    // means the load has to move the window back to the general page.
    root->controller().switchProductKind(true);
    root->controller().switchProductKind(false);
    window->showPage(Page::TitleBlock);
    ASSERT_NE(general->cbExType->currentText(), QStringLiteral("Ex i"));

    ASSERT_TRUE(window->loadConfiguration(file));
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(window->MainPageControl()->currentWidget(), general)
        << "a new configuration starts on this page";
    EXPECT_EQ(general->cbExType->currentText(), QStringLiteral("Ex i"));
    EXPECT_EQ(general->cbTempUp->currentText(), QStringLiteral("75"));
    EXPECT_EQ(window->titleBlockPage()->edTitleProjectName[0]->text(), QStringLiteral("Объект «Север»"));
    // The "\r\n" saved in the drawing note appears in the memo as a single "\n".
    EXPECT_EQ(window->titleBlockPage()->MemoTitleDrawingNote->toPlainText(),
              QStringLiteral("first line\nsecond line"));
    // The options panel shows the second tag plate's own text.
    bool plateTextShown = false;
    // The plate text is looked for in every line edit of the window, because the panel's edits are
    // not named here.
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        plateTextShown = plateTextShown || e->text() == QStringLiteral("Щит 2 | линия\nвторая");
    EXPECT_TRUE(plateTextShown);
    QLineEdit* code = window->findChild<QLineEdit*>(QStringLiteral("edCode"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), root->enclosure().typeCode());

    // A file that is not a configuration: the message says so and where.
    QFile bad(folder() + QStringLiteral("/bad.cfg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file breaks off on its second line, inside a closing tag, and the message must give that
    // line.
    bad.write("<Configurator><Parameters/>\n<TitleData><ExType>0</Ex");
    bad.close();
    EXPECT_FALSE(window->loadConfiguration(bad.fileName()));
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Error.|Invalid file format.\n")))
        << messages.errors[0].toStdString();
    EXPECT_TRUE(messages.errors[0].contains(QStringLiteral("line 2"))) << messages.errors[0].toStdString();
    // The refused file left the settings of the earlier load in place.
    EXPECT_EQ(general->cbExType->currentText(), QStringLiteral("Ex i"));

    // A file that cannot be written: the message names it.
    EXPECT_FALSE(window->saveConfiguration(folder() + QStringLiteral("/no/such/folder/x.cfg")));
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_TRUE(messages.errors[1].contains(QStringLiteral("x.cfg")));
}
