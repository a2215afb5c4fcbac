// Guards the passport's contents on the produced .docx, read back: the description by material,
// truncated sizes, placeholders whatever their case, the components table (empty, or longer than
// any fixed limit), and the failures that leave nothing under the target's name.
#include "configuration/ConfigurationSnapshot.h"
#include "documents/DocxPackage.h"
#include "documents/DocxReader.h"
#include "documents/PassportContents.h"
#include "documents/PassportFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace boxcraft;

namespace {

// Builds passport data without a running configurator. snapshot() makes a ConfigurationSnapshot
// with a chosen material and sizes, passport() passes it with fixed PassportSources to
// fillPassport, and produced() renders it with PrintPassport into .docx bytes that readDocx parses
// back. The expected texts come from the same TPassportExportData, through kDescription and
// InsertLabels, so the tests check which entries are chosen and how placeholders are replaced
// rather than fixed wording. withoutBookmark makes a changed copy of a real template for the
// failure test, which also checks what SavePassport leaves on disk.
const QString kTemplates = QStringLiteral(BOXCRAFT_TEMPLATES);

// A configuration as the passport reads it: a material, an enclosure and its sizes.
ConfigurationSnapshot snapshot(int material, double h = 200, double w = 300, double dFull = 150.6)
{
    ConfigurationSnapshot s;
    s.general.material.select(material);
    s.enclosure.present = true;
    s.enclosure.listedName = QStringLiteral("EB 180.230.120");
    s.enclosure.height = h;
    s.enclosure.width = w;
    // depth is set 10 below depthFull, and the passport's depth follows depthFull: 150.6 gives
    // sizeD "150", where depth would give "140".
    s.enclosure.depth = dFull - 10;
    s.enclosure.depthFull = dFull;
    s.enclosure.maxCurrent = 63;
    return s;
}

TPassportExportData passport(const ConfigurationSnapshot& s, int components = 2)
{
    PassportSources sources;
    sources.templatesFolder = kTemplates;
    sources.certificate = QStringLiteral("CERT-1");
    sources.fields.article = QStringLiteral("ART-7");
    sources.fields.serialNumbers = QStringLiteral("0001-0003");
    // Components are numbered from 1 with an English and a Cyrillic name and a quantity equal to
    // their number; components = 0 gives none.
    for (int i = 1; i <= components; ++i)
        sources.components << PassportComponentLine{QStringLiteral("Part %1").arg(i),
                                                    QStringLiteral("Деталь %1").arg(i), double(i)};
    TPassportExportData p;
    fillPassport(p, s, sources);
    return p;
}

DocxContents produced(const TPassportExportData& p)
{
    QByteArray docx;
    PassportFailure failure;
    // PrintPassport writes into memory, so no file is involved; a failure is recorded and the
    // contents are still returned.
    EXPECT_TRUE(p.PrintPassport(&docx, &failure)) << passportFailureText(failure).toStdString();
    DocxContents c;
    QString error;
    EXPECT_TRUE(readDocx(docx, &c, &error)) << error.toStdString();
    return c;
}

// The description as the document holds it: the paragraphs from the first of the description
// to the heading that follows it.
QStringList description(const DocxContents& c)
{
    const QStringList texts = c.paragraphTexts(false);
    qsizetype first = -1;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i].startsWith(QStringLiteral("Взрывозащищенный корпус"))) {
            first = i;
            break;
        }
    if (first < 0)
        return {};
    QStringList out;
    for (qsizetype i = first; i < texts.size() && !texts[i].startsWith(QStringLiteral("3. ")); ++i)
        out << texts[i];
    return out;
}

// The entries' texts by their numbers (from 1), placeholders replaced.
QStringList entries(const TPassportExportData& p, std::initializer_list<std::pair<int, int>> spans)
{
    QStringList out;
    // Spans are inclusive and count from 1, so {1, 24} takes kDescription[0] through
    // kDescription[23].
    for (auto [from, to] : spans)
        for (int n = from; n <= to; ++n)
            out << p.InsertLabels(QString::fromUtf8(TPassportExportData::kDescription[n - 1].text));
    return out;
}

QString withoutBookmark(const QString& name)
{
    QFile f(kTemplates + QStringLiteral("/JB_template.docx"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    DocxPackage p;
    QString error;
    EXPECT_TRUE(p.read(f.readAll(), &error));
    QByteArray xml = p.part(QStringLiteral("word/document.xml"));
    // Only the name attribute is renamed. The bookmark and its table stay in place, but under a
    // name the engine does not look for.
    const QByteArray start = "w:name=\"" + name.toUtf8() + "\"";
    EXPECT_TRUE(xml.contains(start));
    xml.replace(start, "w:name=\"SOMETHING_ELSE\"");
    p.setPart(QStringLiteral("word/document.xml"), xml);
    QByteArray bytes;
    EXPECT_TRUE(p.write(&bytes, &error));
    // Returned as base64 text, which the call site decodes back to the same bytes.
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

TEST(Passport, TheDescriptionFollowsTheMaterialWithItsEmptyParagraphs)
{
    struct Case
    {
        int material;
        const char* letter;
        std::initializer_list<std::pair<int, int>> spans;
    };
    // Materials 0 and 2 give line S, 3 gives P and 4 gives A. S leaves out entries 25 to 39, P
    // leaves out 37 to 42, and A leaves out 25 to 36 and 40 to 42.
    const Case cases[] = {
        {0, "S", {{1, 24}, {40, 47}}}, // stainless steel: no IP, impact or flammability lines
        {2, "S", {{1, 24}, {40, 47}}},
        {3, "P", {{1, 36}, {43, 47}}},
        {4, "A", {{1, 24}, {37, 39}, {43, 47}}},
    };
    for (const Case& c : cases) {
        const TPassportExportData p = passport(snapshot(c.material));
        EXPECT_EQ(p.boxLineType(), QLatin1String(c.letter));
        const QStringList expected = entries(p, c.spans);
        EXPECT_EQ(p.descriptionParagraphs(), expected) << c.material;
        // Checked twice: on the list the data computes, and on the paragraphs actually found in
        // the produced document.
        EXPECT_EQ(description(produced(p)), expected) << c.material;
    }
    // The counts the stainless case comes to, empty paragraphs and trailing blanks included.
    const QStringList stainless = passport(snapshot(0)).descriptionParagraphs();
    // 32 = 24 + 8 entries from spans {1, 24} and {40, 47}.
    EXPECT_EQ(stainless.size(), 32);
    EXPECT_EQ(stainless.count(QString()), 10);
    // Index 27 is entry 43 (indexes 0 to 23 are entries 1 to 24, then 24 is entry 40), and its
    // trailing space is kept.
    EXPECT_EQ(stainless[27], QStringLiteral("Включено в поставку: корпус с силиконовым уплотнение крышки "));
}

TEST(Passport, SizesAreWholeMillimetresCutNotRounded)
{
    // 150.6 gives 150, not 151.
    const TPassportExportData p = passport(snapshot(3, 200, 300, 150.6));
    EXPECT_EQ(p.sizeD(), QStringLiteral("150"));
    const QStringList d = description(produced(p));
    EXPECT_TRUE(d.contains(QStringLiteral("Размеры (В x Ш x Г): 200 x 300 x 150 мм")));
    EXPECT_TRUE(d.contains(QStringLiteral("Dimensions (H x W x D): 200 x 300 x 150 mm")));
    // Cut throughout: 199.99 gives 199, 300.5 gives 300 and 150.999 gives 150.
    const TPassportExportData nearly = passport(snapshot(3, 199.99, 300.5, 150.999));
    EXPECT_EQ(QStringList({nearly.sizeH(), nearly.sizeW(), nearly.sizeD()}),
              QStringList({QStringLiteral("199"), QStringLiteral("300"), QStringLiteral("150")}));
}

TEST(Passport, PlaceholdersAreReplacedWhateverTheirCaseAndEveryTime)
{
    const TPassportExportData p = passport(snapshot(3));
    // Placeholder names match in any case, bracketed or bare, and every occurrence is replaced:
    // %enclosure% and %Enclosure% both give the listed name.
    EXPECT_EQ(p.InsertLabels(QStringLiteral("box [%enclosure%] / [%Enclosure%] %size_h%x%SIZE_W% %Article%")),
              QStringLiteral("box [EB 180.230.120] / [EB 180.230.120] 200x300 ART-7"));
    // For material 3, %ingressprotection% gives IP66.
    EXPECT_EQ(p.InsertLabels(QStringLiteral("%certificate% %temp_range% %ExMarking% %ingressprotection%")),
              QStringLiteral("CERT-1 %1 %2 IP66").arg(p.temperatureRange(), p.marking()));
    // Nothing of a placeholder, nor of a template's bookmark text ("[type]"), is left in the
    // document: the only brackets are the description's around the enclosure.
    const QRegularExpression leftover(QStringLiteral("%|\\[(?!EB 180)"));
    for (const QString& text : produced(p).paragraphTexts())
        EXPECT_FALSE(text.contains(leftover)) << text.toStdString();
}

TEST(Passport, TheComponentsTableListsEveryComponentAndNothingWithoutThem)
{
    // Without grouped rows the table keeps its header and its empty row: no row is typed.
    const DocxContents none = produced(passport(snapshot(0), 0));
    // The template holds three tables, and the components table is the second, at index 1.
    ASSERT_EQ(none.tables.size(), 3);
    const QList<QStringList> emptyTable = none.tables[1];
    ASSERT_EQ(emptyTable.size(), 2);
    EXPECT_EQ(emptyTable[1], (QStringList{QString(), QString(), QString(), QString()}));

    // 250 components: all of them, in order, each on its two lines.
    const TPassportExportData many = passport(snapshot(0), 250);
    // With 250 components there is no cap: the table grows to the header plus 250 rows, 251 in
    // all.
    EXPECT_EQ(many.componentsCount(), 250);
    const QList<QStringList> rows = produced(many).tables[1];
    ASSERT_EQ(rows.size(), 251);
    for (int i = 1; i <= 250; ++i)
        ASSERT_EQ(rows[i],
                  (QStringList{QStringLiteral("\n%1").arg(i), QStringLiteral("Деталь %1\nPart %1").arg(i),
                               QStringLiteral("\n%1").arg(i), QStringLiteral("шт\npcs")}))
            << i;
}

TEST(Passport, EveryValueBookmarkIsInBothTemplatesAndFilled)
{
    for (bool controlStation : {false, true}) {
        ConfigurationSnapshot s = snapshot(0);
        // controlStation picks the template: CS_template.docx when true, JB_template.docx
        // otherwise.
        s.controlStation = controlStation;
        const TPassportExportData p = passport(s);
        EXPECT_TRUE(p.templateFile().endsWith(controlStation ? QStringLiteral("/CS_template.docx")
                                                             : QStringLiteral("/JB_template.docx")));
        QFile f(p.templateFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        DocxContents before;
        QString error;
        // The unfilled template is read first, so a bookmark the template lacks fails here instead
        // of being hidden by the filled result.
        ASSERT_TRUE(readDocx(f.readAll(), &before, &error));
        QStringList wanted{QStringLiteral("VC_MARKING"),     QStringLiteral("VC_INGRESS_PROTECTION"),
                           QStringLiteral("VC_TEMPERATURE"), QStringLiteral("VC_VOLTAGE"),
                           QStringLiteral("VC_CURRENT"),     QStringLiteral("VC_CROSS_SECTION"),
                           QStringLiteral("VC_QUANTITY"),    QStringLiteral("VC_ORDER_1"),
                           QStringLiteral("VC_ORDER_2"),     QStringLiteral("VC_WEIGHT"),
                           QStringLiteral("VC_TEXT"),        QStringLiteral("VC_COMP_TABLE")};
        for (int i = 1; i <= 10; ++i)
            wanted << QStringLiteral("VC_NUMBER_%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            wanted << QStringLiteral("VC_DATE_%1").arg(i);
        for (int i : {1, 3, 4, 5, 6})
            wanted << QStringLiteral("VC_SERIAL_%1").arg(i);
        for (const QString& b : wanted)
            EXPECT_TRUE(before.bookmarks.contains(b)) << b.toStdString() << " " << controlStation;
        // Filled, only the two places the engine went to keep their bookmarks.
        const DocxContents after = produced(p);
        // Value bookmarks are removed as they are replaced, while VC_TEXT and VC_COMP_TABLE are
        // only gone to, so they remain, in that order.
        EXPECT_EQ(after.bookmarks, (QStringList{QStringLiteral("VC_TEXT"), QStringLiteral("VC_COMP_TABLE")}));
        const QString all = after.paragraphTexts().join(u'\n');
        // The ten places of the type and the description's first two lines.
        EXPECT_EQ(all.count(QStringLiteral("EB 180.230.120")), 12);
        EXPECT_TRUE(all.contains(QStringLiteral("0001-0003")));
        EXPECT_TRUE(all.contains(controlStation ? QStringLiteral("Explosion-proof control station")
                                                : QStringLiteral("Explosion-proof junction box")));
    }
}

TEST(Passport, AFailureIsToldOnceAndLeavesNothingUnderTheTargetsName)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("passport.docx"));
    // An earlier file at the target lets each case check that a failing save neither overwrites
    // nor deletes it.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous passport");
    old.close();

    // Writes the bytes as a template in the temporary folder and returns its path. It runs while
    // the cases array is built, so these files exist before any save.
    auto templateFrom = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    struct Case
    {
        QString templateFile;
        QString target;
        PassportFailure::Kind kind;
        const char* says;
    };
    // One case for each Kind: a template path that does not exist, a file holding only a zip
    // signature, a real template whose VC_COMP_TABLE bookmark was renamed, and a good template
    // saved to a folder that does not exist.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.docx")), target, PassportFailure::Kind::TemplateMissing,
         "is missing"},
        {templateFrom("damaged.docx", "PK\x03\x04 not a package"), target,
         PassportFailure::Kind::TemplateUnreadable, "cannot be read"},
        {templateFrom("no-table.docx",
                      QByteArray::fromBase64(withoutBookmark(QStringLiteral("VC_COMP_TABLE")).toLatin1())),
         target, PassportFailure::Kind::NoComponentsTable, "no components table"},
        {kTemplates + QStringLiteral("/JB_template.docx"),
         dir.filePath(QStringLiteral("no/such/folder/p.docx")), PassportFailure::Kind::NotWritten,
         "could not be written"},
    };
    for (const Case& c : cases) {
        TPassportExportData p = passport(snapshot(0));
        // SetTemplateFile takes the place of the template that fillPassport chose.
        p.SetTemplateFile(c.templateFile);
        PassportFailure failure;
        EXPECT_FALSE(p.SavePassport(c.target, &failure));
        EXPECT_EQ(failure.kind, c.kind) << c.says;
        EXPECT_TRUE(passportFailureText(failure).contains(QLatin1String(c.says)))
            << passportFailureText(failure).toStdString();
        // The file that was there stays as it was, and nothing else is left beside it.
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the previous passport"));
        // QDir::Hidden lists dot files too, so any temporary file left by the save would show.
        // Only the two made templates and the old passport may be there.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("damaged.docx"), QStringLiteral("no-table.docx"),
                               QStringLiteral("passport.docx")}));
    }
}

TEST(Passport, TheOfferedFileNameNamesTheEnclosureAndTheDate)
{
    // A slash in the enclosure name becomes a hyphen ("EB 180/2" gives "EB 180-2"), and the date
    // is written year-month-day.
    EXPECT_EQ(passportFileName(QStringLiteral("Passport"), QStringLiteral("EB 180/2"), QDate(2026, 12, 14)),
              QStringLiteral("Passport EB 180-2 2026-12-14.docx"));
    // An empty enclosure name adds nothing, leaving one space between the prefix and the date.
    EXPECT_EQ(passportFileName(QStringLiteral("Паспорт"), QString(), QDate(2026, 1, 2)),
              QStringLiteral("Паспорт 2026-01-02.docx"));
}
