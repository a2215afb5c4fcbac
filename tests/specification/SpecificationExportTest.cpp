// Guards the export of the bill of materials: every grouped line once with the legend numbers it
// totals, names in the interface language, and CSV and XLSX files that spreadsheets read as
// written.
#include "PlatesFixture.h"

#include "data/WorkingTable.h"
#include "specification/SpecificationExport.h"
#include "support/FileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

using namespace boxcraft;
using test::PlatesTest;

namespace {

// One member of a zip file as text; empty when missing.
QString zipMember(const QString& path, const char* member)
{
    // A path that cannot be opened gives an empty string, as does a missing member, so a check on
    // the text fails instead of crashing.
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray data;
    zip_stat_t st;
    // zip_stat supplies the uncompressed size, so the buffer is sized before one read of the whole
    // member; if stat fails, data stays empty.
    if (zip_stat(archive, member, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(archive, member, 0)) {
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(archive);
    return QString::fromUtf8(data);
}

// Fixture over PlatesTest whose fillConfiguration builds one known configuration, so every test
// here reads the same bill and can compare against fixed articles and quantities.
class BillTest : public PlatesTest
{
protected:
    // A stainless box with a tag plate, two rails of the same terminal, two rows of one gland
    // with locknuts, and a busbar of another maker.
    void fillConfiguration()
    {
        // The box must be in the specification before the tag plate calls below, which edit plate
        // 1 of that box.
        choose(0, QStringLiteral("BX1-150150080"));
        ASSERT_TRUE(plates->AddBoxTOSpecification());
        plates->tagPlateClicked(1, true);
        plates->tagPlateHeightEdited(1, QStringLiteral("20"));
        plates->tagPlateWidthEdited(1, QStringLiteral("80"));
        // The semicolon and quotes in this text are what CsvQuotesWhatWouldSplitAField checks in
        // the quoted field.
        plates->tagPlateTextEdited(1, QStringLiteral("X1; \"main\""));
        // Two rows of the same item 10 and article 4110025, one per rail number in N_VALUE_3, with
        // 6 each; the bill is expected to join them into one line of 12.
        for (int rail : {1, 2})
            insertWorkingRow({{wt::N_ID, 100 + rail},
                              {wt::N_TYPE, 1},
                              {wt::N_ITEM_ID, 10},
                              {wt::N_COUNT, 6},
                              {wt::VC_NAME, QStringLiteral("AK 2.5 grey")},
                              {wt::VEXO_CODE, QStringLiteral("4110025")},
                              {wt::N_VALUE_3, rail},
                              {wt::N_OWNER_ID, 2}});
        // Two rows of gland 400011 with 2 each; the locknut line expected later is 2 + 2 = 4 under
        // both rows' legend numbers.
        for (int id : {110, 111})
            insertWorkingRow({{wt::N_ID, id},
                              {wt::N_TYPE, 30},
                              {wt::N_ITEM_ID, 400011},
                              {wt::N_COUNT, 2},
                              {wt::VC_NAME, QStringLiteral("Cable gland KF-E1 M20")},
                              {wt::V_VALUE_1, QStringLiteral("Side A")},
                              {wt::VEXO_CODE, QStringLiteral("G400011")},
                              {wt::N_OWNER_ID, 4},
                              {wt::B_VALUE_1, 1},
                              {wt::B_VALUE_3, 0},
                              {wt::B_VALUE_4, 0},
                              {wt::N_VALUE_5, 400}});
        // Busbar row whose stored name ends in "terminals count: 12"; the bill is expected to show
        // it reworded with the PE busbar and side A.
        insertWorkingRow({{wt::N_ID, 120},
                          {wt::N_TYPE, 601},
                          {wt::N_COUNT, 1},
                          {wt::VC_NAME, QStringLiteral("Modular busbar, 6.2 mm pitch, terminals count: 12")},
                          {wt::VEXO_CODE, QStringLiteral("RT-MB62")},
                          {wt::N_VALUE_2, 12},
                          {wt::N_VALUE_3, 20},
                          {wt::N_OWNER_ID, 1}});
        // Legend numbers are assigned here; legendOf reads them back, so the grouped positions can
        // be checked against whatever numbers this step gave.
        ASSERT_TRUE(dm->NumberLegend());
    }

    // Linear search by article; a missing article is recorded as a test failure and gives nullptr,
    // which callers stop on with ASSERT_TRUE.
    const BillLine* line(const QVector<BillLine>& lines, const QString& article)
    {
        for (const BillLine& l : lines)
            if (l.article == article)
                return &l;
        ADD_FAILURE() << "no line " << article.toStdString();
        return nullptr;
    }
    QString legendOf(int id)
    {
        // Legend numbers are read trimmed, so stored padding does not break the comparison with
        // the bill's positions text.
        return scalar(QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(id))
            .toString()
            .trimmed();
    }
};

} // namespace

TEST(BillPositions, RunsOfThreeOrMoreAreJoined)
{
    // No positions give an empty string.
    EXPECT_EQ(positionsText({}), QString());
    EXPECT_EQ(positionsText({4}), QStringLiteral("4"));
    // A run of two stays as two numbers: {5, 4} is sorted to 4, 5 and not joined.
    EXPECT_EQ(positionsText({5, 4}), QStringLiteral("4, 5"));
    // Sorted and de-duplicated to 3, 5, 6, 7, 10, 11, 12, 13; runs 5-7 and 10-13 are joined, and
    // the lone 3 and its duplicate show once.
    EXPECT_EQ(positionsText({7, 3, 5, 6, 3, 10, 11, 12, 13}), QStringLiteral("3, 5-7, 10-13"));
}

TEST_F(BillTest, GroupedLinesCarryTheirLegendNumbers)
{
    fillConfiguration();
    QVector<BillLine> lines;
    // Language 2 gives the English names checked here; language 1 is read further down for the
    // Russian ones.
    ASSERT_TRUE(readBill(*dm, 2, &lines));

    const BillLine* terminal = line(lines, QStringLiteral("4110025"));
    ASSERT_TRUE(terminal);
    // 6 terminals on each of the two rails.
    EXPECT_EQ(terminal->quantity, 12);
    // Positions of a grouped line join the legend numbers of every row in it, separated by a comma
    // and a space.
    EXPECT_EQ(terminal->positions, legendOf(101) + QStringLiteral(", ") + legendOf(102));
    EXPECT_EQ(terminal->name, QStringLiteral("Terminal block AK 2.5 grey"));
    EXPECT_EQ(terminal->maker, QStringLiteral("Arkelo Terminals"));
    EXPECT_EQ(terminal->group, QStringLiteral("DIN rails and terminals"));

    // The locknuts of both gland rows: one line, under the glands' numbers.
    const BillLine* locknut = line(lines, QStringLiteral("LNB-M20"));
    ASSERT_TRUE(locknut);
    EXPECT_EQ(locknut->quantity, 4);
    EXPECT_EQ(locknut->positions, legendOf(110) + QStringLiteral(", ") + legendOf(111));
    EXPECT_EQ(locknut->name, QStringLiteral("Brass locknut M20x1.5"));

    const BillLine* bar = line(lines, QStringLiteral("RT-MB62"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->name, QStringLiteral("Modular busbar, 6.2 mm pitch, terminals: 12 (PE busbar, side A)"));
    EXPECT_EQ(bar->maker, QStringLiteral("Railtec Profiles"));

    const BillLine* box = line(lines, QStringLiteral("BX1-150150080"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->positions, QStringLiteral("1"));
    EXPECT_EQ(box->maker, QStringLiteral("Boxcraft Ex"));

    // Every working row but the unknown ones is in the bill once.
    double total = 0;
    // Quantities are summed over all lines, so a row counted twice or left out changes the total.
    for (const BillLine& l : lines)
        total += l.quantity;
    const double rows = scalar(QStringLiteral("SELECT SUM(N_COUNT) FROM VIRT_CHOOSEN_ITEMS")).toDouble();
    // Seals of both glands and their locknuts come on top of the rows.
    EXPECT_EQ(total, rows + 4 + 4);

    // In Russian the names and groups are Russian.
    ASSERT_TRUE(readBill(*dm, 1, &lines));
    // Same article, read again in language 1: the name and the decimal comma change, the article
    // stays.
    EXPECT_EQ(line(lines, QStringLiteral("4110025"))->name, QStringLiteral("Клемма AK 2,5 серая"));
    EXPECT_EQ(line(lines, QStringLiteral("4110025"))->group, QStringLiteral("DIN-рейки и клеммы"));
}

TEST_F(BillTest, CsvQuotesWhatWouldSplitAField)
{
    fillConfiguration();
    QVector<BillLine> lines;
    ASSERT_TRUE(readBill(*dm, 2, &lines));
    // An in-memory device, so the CSV bytes are checked without a file.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeBillCsv(lines, BillColumns(), out));
    const QByteArray bytes = out.data();
    // The UTF-8 byte order mark starts the file.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The three mark bytes are dropped and rows split on CRLF; empty parts are skipped, so a final
    // line break adds no row.
    const QStringList rows =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header row plus one row per bill line.
    ASSERT_EQ(rows.size(), lines.size() + 1);
    EXPECT_EQ(rows[0], QStringLiteral("Group;Pos.;Name;Article;Manufacturer;Qty."));
    // The tag plate's text holds a separator and quotes: the field is quoted, quotes doubled.
    bool found = false;
    for (const QString& row : rows)
        if (row.contains(QStringLiteral("Tag plate"))) {
            found = true;
            // The text X1; "main" sits inside the name's own quotes, so the field is quoted and
            // each inner quote doubled, giving ""X1; ""main"""" followed by the field's closing
            // quote.
            EXPECT_TRUE(row.contains(
                QStringLiteral(";\"Tag plate, Plastic, Screwed, HxW 20x80 mm, colors - White "
                               "background, black letters, with text \"\"X1; \"\"main\"\"\"\"\";")))
                << row.toStdString();
        }
    EXPECT_TRUE(found);
}

TEST_F(BillTest, XlsxHasOneSheetWithAFrozenBoldHeader)
{
    fillConfiguration();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bill.xlsx"));
    BillColumns columns;
    // A sheet name with characters a workbook sheet name may not hold; the check below expects
    // ':', '/' and '[' as spaces and nothing after the 1.
    columns.sheet = QStringLiteral("Spec: A/B [1]");
    QString error;
    ASSERT_TRUE(exportSpecification(*dm, 2, columns, BillFormat::Xlsx, path, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    const QString book = zipMember(path, "xl/workbook.xml");
    // Exactly one sheet element in the workbook.
    EXPECT_EQ(book.count(QStringLiteral("<sheet ")), 1);
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Spec  A B  1\""))) << book.toStdString();
    const QString sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    // The header row is expected as a frozen pane, and column widths to be set.
    EXPECT_TRUE(sheet.contains(QStringLiteral("state=\"frozen\""))) << "header row not frozen";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<cols>")));
    const QString strings = zipMember(path, "xl/sharedStrings.xml");
    for (const char* text : {"Group", "Manufacturer", "Terminal block AK 2.5 grey", "Brass locknut M20x1.5"})
        EXPECT_TRUE(strings.contains(QLatin1String(text))) << text;
    // Either form is accepted: quotes escaped as entities or written plain.
    EXPECT_TRUE(strings.contains(QStringLiteral("X1; &quot;main&quot;")) ||
                strings.contains(QStringLiteral("X1; \"main\"")));
    // A bold font in the styles is taken as the header's bold.
    EXPECT_TRUE(zipMember(path, "xl/styles.xml").contains(QStringLiteral("<b/>")));

    // A folder that cannot be written: a message, no file.
    const QString nowhere = dir.filePath(QStringLiteral("missing/bill.xlsx"));
    // A path under a folder that does not exist must fail with a message and leave no file.
    EXPECT_FALSE(exportSpecification(*dm, 2, columns, BillFormat::Xlsx, nowhere, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
    // The format comes from the extension, with case ignored.
    EXPECT_EQ(billFormatOf(QStringLiteral("a.XLSX")), BillFormat::Xlsx);
    EXPECT_EQ(billFormatOf(QStringLiteral("a.csv")), BillFormat::Csv);
}

TEST_F(BillTest, AnExportThatMeetsAFullDiskKeepsTheFileThatWasThere)
{
    fillConfiguration();
    QVector<BillLine> lines;
    ASSERT_TRUE(readBill(*dm, 2, &lines));
    // Both writers must keep the old file when writing fails.
    for (const BillFormat format : {BillFormat::Csv, BillFormat::Xlsx}) {
        SCOPED_TRACE(int(format));
        QTemporaryDir dir;
        const QString path = dir.filePath(format == BillFormat::Csv ? QStringLiteral("bill.csv")
                                                                    : QStringLiteral("bill.xlsx"));
        // The whole file, to know its size.
        QString error;
        // A full write first, only to learn how many bytes the file takes.
        ASSERT_TRUE(writeBillFile(lines, BillColumns(), format, path, &error)) << error.toStdString();
        const qint64 size = QFileInfo(path).size();
        // The file is overwritten with known content, so it can be checked afterwards that a
        // failed write left it as it was.
        const QByteArray old = "an earlier bill";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(old);
        }
        bool written = true;
        {
            // A little less room than the file takes: only its last bytes do not fit. (A workbook
            // carries the time it was made, so its size may move by a byte or two.)
            const test::FileSizeLimit fullDisk(rlim_t(size - 64));
            // Without an active limit the write would succeed and the test would prove nothing.
            ASSERT_TRUE(fullDisk.active());
            written = writeBillFile(lines, BillColumns(), format, path, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The earlier content survives, so the target is not replaced until the new file is
        // written in full.
        EXPECT_EQ(f.readAll(), old);
        // Nothing but the target file is left behind in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}
