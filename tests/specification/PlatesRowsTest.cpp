// Guards the rows the plates and options keep in the bill of materials: the enclosure with its
// type plates and manual, the mounting and continuity plates, brackets, hinge, lid screw and tag
// plates, with their articles, counts and names in both languages.
#include "PlatesFixture.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"

#include <QSignalSpy>

using namespace boxcraft;
using test::PlatesTest;

namespace {
// Catalogue enclosures for choose: kStainless with material 0, kPolyester with 3 and kAluminium
// with 4, as the tests below pass them.
const QString kStainless = QStringLiteral("BX1-150150080");
const QString kStainlessDoor = QStringLiteral("BX3-300300150");
const QString kPolyester = QStringLiteral("BX4-255250120");
const QString kPolyesterLow = QStringLiteral("BX4-120120090");
const QString kAluminium = QStringLiteral("BX5-100100081");
} // namespace

TEST_F(PlatesTest, EnclosureRowWithItsTypePlatesAndManual)
{
    // The colour is set in the state before writing, so it becomes part of the stainless
    // enclosure's name.
    choose(0, kStainless);
    state.options.paintColour = QStringLiteral("RAL 5015");
    // A single call writes the enclosure row, both type plate rows and the operation manual row.
    ASSERT_TRUE(plates->AddBoxTOSpecification());

    const QList<QSqlRecord> box = rowsOf(wt::EnclosureStainless);
    ASSERT_EQ(box.size(), 1);
    // The name is the listed name with the fixture's "35." prefix, then the surface text and the
    // colour.
    EXPECT_EQ(box[0].value(wt::VC_NAME).toString(),
              QStringLiteral("35.150.150.080, grinded, grain 240, RAL 5015"));
    EXPECT_EQ(box[0].value(wt::VEXO_CODE).toString(), kStainless);
    // Each row is expected with an owner id of 10000, the same as the continuity plate rows
    // further down.
    EXPECT_EQ(box[0].value(wt::N_OWNER_ID).toInt(), 10000);
    EXPECT_EQ(box[0].value(wt::N_COUNT).toDouble(), 1);
    // VC_VALUE_5 carries the same name in Russian.
    EXPECT_EQ(box[0].value(wt::VC_VALUE_5).toString(),
              QStringLiteral("35.150.150.080, шлифованная, зерно 240, RAL 5015"));

    // Both certificates are chosen at start: both plates, glued foil, for "Ex e".
    const QList<QSqlRecord> atex = rowsOf(wt::TypePlateAtex);
    // 90102 and 90201 match the article table below for "Ex e" on plate material 0, with labels
    // 801 and 802.
    const QList<QSqlRecord> trts = rowsOf(wt::TypePlateTrts);
    ASSERT_EQ(atex.size(), 1);
    ASSERT_EQ(trts.size(), 1);
    EXPECT_EQ(atex[0].value(wt::VEXO_CODE).toString(), QStringLiteral("90102"));
    EXPECT_EQ(atex[0].value(wt::VC_NAME).toString(), QStringLiteral(", Glued foil (ATEX + IEC)"));
    // N_VALUE_2 holds the plate choice: typePlateTrtsChanged(2) later makes it 2.
    EXPECT_EQ(atex[0].value(wt::N_VALUE_2).toInt(), 1);
    EXPECT_EQ(trts[0].value(wt::VEXO_CODE).toString(), QStringLiteral("90201"));
    EXPECT_EQ(trts[0].value(wt::VC_NAME).toString(), QStringLiteral(", Glued foil (TR TS)"));

    const QList<QSqlRecord> manual = rowsOf(wt::OperationManual);
    ASSERT_EQ(manual.size(), 1);
    EXPECT_EQ(manual[0].value(wt::N_VALUE_5).toInt(), 7001);

    // Written again: still one of each.
    ASSERT_TRUE(plates->AddBoxTOSpecification());
    // Writing again replaces the rows instead of adding to them.
    EXPECT_EQ(countOf(wt::EnclosureStainless), 1);
    EXPECT_EQ(countOf(wt::TypePlateAtex), 1);
    EXPECT_EQ(countOf(wt::OperationManual), 1);
}

TEST_F(PlatesTest, StainlessToAluminiumReplacesTheEnclosureRowInPlace)
{
    choose(0, kStainless);
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    ASSERT_EQ(countOf(wt::EnclosureStainless), 1);
    // The legend number of the stainless row is kept, so the aluminium row can be compared with
    // it.
    const QString legend = rowsOf(wt::EnclosureStainless)[0].value(wt::VC_LEGEND_NO).toString();

    choose(4, kAluminium);
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    // The stainless row type is gone, and exactly one aluminium row stands in its place.
    EXPECT_EQ(countOf(wt::EnclosureStainless), 0);
    const QList<QSqlRecord> box = rowsOf(wt::EnclosureAluminium);
    ASSERT_EQ(box.size(), 1);
    EXPECT_EQ(box[0].value(wt::VEXO_CODE).toString(), kAluminium);
    // No surface on aluminium; its default colour is part of the name.
    EXPECT_EQ(box[0].value(wt::VC_NAME).toString(), QStringLiteral("05.100.100.081, RAL 7001"));
    // The replacement keeps the legend number, so the enclosure keeps its place in the list.
    EXPECT_EQ(box[0].value(wt::VC_LEGEND_NO).toString(), legend);
}

TEST_F(PlatesTest, FlangesAreNamedWithTheirCount)
{
    choose(1, QStringLiteral("BX2-150150080"));
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    // Flange index 0 is named "1 flange" in the singular; index 2 below gives "3 flanges".
    EXPECT_EQ(rowsOf(wt::EnclosureStainless)[0].value(wt::VC_NAME).toString(),
              QStringLiteral("35.150.150.080-F, grinded, grain 240, 1 flange"));
    plates->flangesChanged(2);
    EXPECT_EQ(rowsOf(wt::EnclosureStainless)[0].value(wt::VC_NAME).toString(),
              QStringLiteral("35.150.150.080-F, grinded, grain 240, 3 flanges"));
    // The Russian name follows the same count with its own word form.
    EXPECT_EQ(rowsOf(wt::EnclosureStainless)[0].value(wt::VC_VALUE_5).toString(),
              QStringLiteral("35.150.150.080-F, шлифованная, зерно 240, 3 фланца"));
}

// An article comes from the protection marking, the plate material and the label. Label 801 serves
// "Ex i", "Ex e" and "Ex ed" on materials 0 and 1. Label 802 serves "Ex e" and "Ex e i" on
// material 0 and "Ex i" on material 1. Every other case in the table, an empty marking included,
// gives an empty article.
TEST_F(PlatesTest, TypePlateArticlesByLabelMaterialAndProtection)
{
    struct Case
    {
        const char* marking;
        int material;
        int label;
        const char* article;
    } cases[] = {
        {"Ex i", 0, 801, "90101"},  {"Ex e", 0, 801, "90102"},
        {"Ex ed", 0, 801, "90103"}, {"Ex i", 1, 801, "90111"},
        {"Ex e", 1, 801, "90112"},  {"Ex ed", 1, 801, "90113"},
        {"Ex e", 0, 802, "90201"},  {"Ex e i", 0, 802, "90201"},
        {"Ex i", 1, 802, "90211"},  {"Ex e i", 0, 801, ""},
        {"Ex e i", 1, 801, ""},     {"Ex e", 2, 801, ""},
        {"Ex e", 0, 803, ""},       {"", 0, 801, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plates->GetTypePlateArticle(QLatin1String(c.marking), c.material, c.label),
                  QLatin1String(c.article))
            << c.marking << ' ' << c.material << ' ' << c.label;
}

TEST_F(PlatesTest, ExEiWithAnAtexPlateHasALineWithoutArticle)
{
    choose(0, kStainless);
    // Index 2 of the protection list must be "Ex e i", which the next assertion checks before
    // anything is written.
    state.general.exType.select(2); // "Ex e i"
    ASSERT_EQ(state.general.exType.text(), QStringLiteral("Ex e i"));
    ASSERT_TRUE(plates->AddTypePlateToSpecification());
    const QList<QSqlRecord> atex = rowsOf(wt::TypePlateAtex);
    ASSERT_EQ(atex.size(), 1);
    // The table gives no ATEX article for "Ex e i", yet its row is still written, with an empty
    // article. The TR TS plate gets 90201.
    EXPECT_TRUE(atex[0].value(wt::VEXO_CODE).toString().isEmpty());
    EXPECT_EQ(rowsOf(wt::TypePlateTrts)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("90201"));
}

TEST_F(PlatesTest, TypePlateChoicesSetTheCertificatesAndTheRowsFollow)
{
    choose(0, kStainless);
    ASSERT_TRUE(plates->AddBoxTOSpecification());
    // Choice 0 clears the ATEX certificate and deletes only the ATEX row.
    plates->typePlateAtexChanged(0);
    EXPECT_FALSE(state.general.atex);
    EXPECT_EQ(countOf(wt::TypePlateAtex), 0);
    EXPECT_EQ(countOf(wt::TypePlateTrts), 1);
    plates->typePlateTrtsChanged(0);
    EXPECT_FALSE(state.general.trts);
    EXPECT_EQ(countOf(wt::TypePlateTrts), 0);
    // Choice 2 turns TR TS back on and writes its row again with that choice.
    plates->typePlateTrtsChanged(2);
    EXPECT_TRUE(state.general.trts);
    ASSERT_EQ(countOf(wt::TypePlateTrts), 1);
    EXPECT_EQ(rowsOf(wt::TypePlateTrts)[0].value(wt::N_VALUE_2).toInt(), 2);

    // The plate material renews the rows at once and the type code.
    ports.log.clear();
    // The TR TS row is rewritten at once, with plate material 1 in N_VALUE_3 and the article that
    // goes with it, and the type code is rebuilt.
    plates->typePlateMaterialChanged(1);
    EXPECT_EQ(rowsOf(wt::TypePlateTrts)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("90211"));
    EXPECT_EQ(rowsOf(wt::TypePlateTrts)[0].value(wt::N_VALUE_3).toInt(), 1);
    EXPECT_TRUE(ports.log.contains(QStringLiteral("enclosure.rebuildTypeCode")));
}

TEST_F(PlatesTest, TypePlateChoicesBeforeAnyEnclosureWriteNoRows)
{
    // With no enclosure selected, the flags follow the choices but no working row is written.
    plates->typePlateAtexChanged(0);
    plates->typePlateAtexChanged(1);
    EXPECT_TRUE(state.general.atex);
    EXPECT_EQ(workingRowCount(), 0);
}

TEST_F(PlatesTest, MountingPlateRowCarriesTheEnclosurePlate)
{
    choose(0, kStainless);
    // The article comes from the mounting plate column of the selected enclosure. Both calls
    // report success, and false removes the row.
    ASSERT_TRUE(plates->AddMountingPlateToSpecification(true));
    ASSERT_EQ(countOf(wt::MountingPlate), 1);
    EXPECT_EQ(rowsOf(wt::MountingPlate)[0].value(wt::VEXO_CODE).toString(), QStringLiteral("MP1-150150"));
    ASSERT_TRUE(plates->AddMountingPlateToSpecification(false));
    EXPECT_EQ(countOf(wt::MountingPlate), 0);
}

// Each choice writes exactly one row among types 55 to 62, replacing the one from the previous
// choice. Choice 4 is the only one counted twice, and choice 0 leaves none.
TEST_F(PlatesTest, ContinuityPlateRowsForEveryChoice)
{
    choose(3, kPolyester);
    struct Case
    {
        int choice;
        int type;
        const char* code;
        int count;
    } cases[] = {
        {1, 57, "74255250", 1}, {2, 55, "71255250", 1}, {3, 56, "71255250", 1}, {4, 58, "71255250", 2},
        {5, 59, "72255250", 1}, {6, 60, "72255250", 1}, {7, 61, "73255250", 1}, {8, 62, "73255250", 1},
    };
    for (const Case& c : cases) {
        // The choice is set directly in the state, so only the write method is tested here, not
        // the handler.
        state.options.continuityPlate = c.choice;
        ASSERT_TRUE(plates->AddOffshorePlateToSpecification());
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 55 AND 62"))
                .toInt(),
            1)
            << "choice " << c.choice;
        const QList<QSqlRecord> rows = rowsOf(c.type);
        ASSERT_EQ(rows.size(), 1) << "choice " << c.choice;
        EXPECT_EQ(rows[0].value(wt::VEXO_CODE).toString(), QLatin1String(c.code)) << "choice " << c.choice;
        EXPECT_EQ(rows[0].value(wt::N_COUNT).toDouble(), c.count) << "choice " << c.choice;
        EXPECT_EQ(rows[0].value(wt::N_OWNER_ID).toInt(), 10000);
    }
    state.options.continuityPlate = 0;
    ASSERT_TRUE(plates->AddOffshorePlateToSpecification());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 55 AND 62"))
                  .toInt(),
              0);
}

TEST_F(PlatesTest, OptionArticlesByMaterialAndHeight)
{
    struct Case
    {
        int material;
        const char* enclosure;
        const char* brackets;
        const char* fixings; // second bracket article; nullptr: none
        const char* hinge;
        const char* lidScrew;
    } cases[] = {
        {0, "BX1-150150080", "81310", "81315", "82310", ""},
        {2, "BX3-300300150", "81310", "81315", "", ""},
        {3, "BX4-120120090", "81120", nullptr, "82110", ""},
        {3, "BX4-080160055", "81110", nullptr, "82110", ""},
        {4, "BX5-100100081", "81110", nullptr, "82110", "83510"},
        {4, "BX5-120120081", "81120", nullptr, "82110", "83510"},
    };
    for (const Case& c : cases) {
        choose(c.material, QLatin1String(c.enclosure));
        // The three flags are set in the state, so the rows are written whatever the first test
        // says is enabled. The cases with an empty article show that a row is still written.
        state.options.externalBrackets = state.options.externalHinge = state.options.sealableLidScrew = true;
        // && stops at the first failing call, and the assertion then ends the case.
        ASSERT_TRUE(plates->AddExternalBrackets() && plates->AddExternalHinges() &&
                    plates->AddSealableLidScrew());
        const QString at = QLatin1String(c.enclosure);
        ASSERT_EQ(countOf(wt::ExternalBrackets), 1) << at.toStdString();
        EXPECT_EQ(rowsOf(wt::ExternalBrackets)[0].value(wt::VEXO_CODE).toString(), QLatin1String(c.brackets))
            << c.enclosure;
        // Each option row has its own fixed N_VALUE_5: 9001 for brackets, 9031 for the second
        // bracket article, 9011 for the hinge and 9021 for the lid screw.
        EXPECT_EQ(rowsOf(wt::ExternalBrackets)[0].value(wt::N_VALUE_5).toInt(), 9001);
        // Only the material 0 and 2 cases expect a second bracket article, 81315.
        if (c.fixings) {
            ASSERT_EQ(countOf(wt::BracketSecondArticle), 1) << c.enclosure;
            EXPECT_EQ(rowsOf(wt::BracketSecondArticle)[0].value(wt::VEXO_CODE).toString(),
                      QLatin1String(c.fixings));
            EXPECT_EQ(rowsOf(wt::BracketSecondArticle)[0].value(wt::N_VALUE_5).toInt(), 9031);
        } else {
            EXPECT_EQ(countOf(wt::BracketSecondArticle), 0) << c.enclosure;
        }
        EXPECT_EQ(rowsOf(wt::ExternalHinge)[0].value(wt::VEXO_CODE).toString(), QLatin1String(c.hinge))
            << c.enclosure;
        EXPECT_EQ(rowsOf(wt::ExternalHinge)[0].value(wt::N_VALUE_5).toInt(), 9011);
        EXPECT_EQ(rowsOf(wt::SealableLidScrew)[0].value(wt::VEXO_CODE).toString(), QLatin1String(c.lidScrew))
            << c.enclosure;
        EXPECT_EQ(rowsOf(wt::SealableLidScrew)[0].value(wt::N_VALUE_5).toInt(), 9021);
    }
    // Switched off: the rows go.
    state.options.externalBrackets = false;
    // Switching the brackets off removes both of their rows.
    ASSERT_TRUE(plates->AddExternalBrackets());
    EXPECT_EQ(countOf(wt::ExternalBrackets) + countOf(wt::BracketSecondArticle), 0);
}

TEST_F(PlatesTest, TagPlateWithoutSizeHasNoLine)
{
    TagPlate& plate = state.options.tagPlates[0];
    plate.checked = true;
    // A zero in either dimension means no row. The call still reports success.
    for (const auto& [height, width] : {std::pair{0, 80}, std::pair{20, 0}, std::pair{0, 0}}) {
        plate.height = height;
        plate.width = width;
        ASSERT_TRUE(plates->PostTagPlateSpecification());
        EXPECT_EQ(countOf(wt::TagPlate1), 0) << height << 'x' << width;
    }
    // Sizes accept whole numbers only: anything else is no size.
    for (const char* text : {"", "0", "12.5", "abc", "-20", " 7x"})
        EXPECT_EQ(PlatesController::parseSize(QLatin1String(text)), 0) << text;
    // Surrounding spaces are trimmed. Decimals, signs and letters give 0.
    EXPECT_EQ(PlatesController::parseSize(QStringLiteral(" 25 ")), 25);
}

TEST_F(PlatesTest, TagPlateTextComesBackUnchangedInEveryColumn)
{
    // Semicolon, quotes, pipe, percent, angle brackets, ampersand, a literal backslash-n and
    // non-Latin letters must all survive the database and both names.
    const QString text = QStringLiteral("JB-1; \"Main\" 'feed' | 50% <A&B> \\n é Ж");
    plates->tagPlateClicked(1, true);
    plates->tagPlateHeightEdited(1, QStringLiteral("20"));
    plates->tagPlateWidthEdited(1, QStringLiteral("80"));
    plates->tagPlateTextEdited(1, text);
    const QList<QSqlRecord> rows = rowsOf(wt::TagPlate1);
    ASSERT_EQ(rows.size(), 1);
    const QSqlRecord& r = rows[0];
    // The text is stored as typed and also quoted at the end of both names.
    EXPECT_EQ(r.value(wt::V_VALUE_1).toString(), text);
    EXPECT_EQ(
        r.value(wt::VC_NAME).toString(),
        QStringLiteral(
            ", Plastic, Screwed, HxW 20x80 mm, colors - White background, black letters, with text \"") +
            text + u'"');
    EXPECT_EQ(
        r.value(wt::VC_VALUE_5).toString(),
        QStringLiteral(", Пластик, На винтах, ВxШ 20x80 мм, цвета - Белый фон, чёрные буквы, с текстом \"") +
            text + u'"');
    // Material and fixing are stored as their enum values, N_VALUE_4 as 0 for the first colour
    // scheme, and the height and width in their own columns.
    EXPECT_EQ(r.value(wt::N_VALUE_1).toInt(), 2);
    EXPECT_EQ(r.value(wt::N_VALUE_2).toInt(), TagPlate::Plastic);
    EXPECT_EQ(r.value(wt::N_VALUE_3).toInt(), TagPlate::Screwed);
    EXPECT_EQ(r.value(wt::N_VALUE_4).toInt(), 0);
    EXPECT_EQ(r.value(wt::N_VALUE_5).toInt(), 20);
    EXPECT_EQ(r.value(wt::N_WIDTH).toInt(), 80);
    EXPECT_EQ(state.options.tagPlates[0].text, text);

    // A Russian interface writes the Russian name; the legend has both.
    state.CurrentLanguage = 1;
    // Any edit rewrites the row. With the Russian interface, VC_NAME now holds the Russian name.
    plates->tagPlateColoursChanged(1, 0);
    EXPECT_EQ(rowsOf(wt::TagPlate1)[0].value(wt::VC_NAME).toString(),
              rowsOf(wt::TagPlate1)[0].value(wt::VC_VALUE_5).toString());
    // In the specification data set the full names start with the item word in each language.
    MemTable* s = specification();
    const int line = s->findRow(wt::N_TYPE, wt::TagPlate1);
    ASSERT_GE(line, 0);
    EXPECT_TRUE(s->value(line, QStringLiteral("VC_NAME_FULL"))
                    .toString()
                    .startsWith(QStringLiteral("Tag plate, Plastic, Screwed")));
    EXPECT_TRUE(s->value(line, QStringLiteral("VC_NAME_RUS_FULL"))
                    .toString()
                    .startsWith(QStringLiteral("Табличка надписи, Пластик, На винтах")));
    // A text longer than a plate holds is cut at 100 characters, so that its names, in either
    // language and with the largest sizes, stay within their columns.
    plates->tagPlateHeightEdited(1, QStringLiteral("9999"));
    // A stainless steel plate has no area limit, so 9999 x 9999 stays.
    plates->tagPlateMaterialChanged(1, TagPlate::StainlessSteel);
    plates->tagPlateWidthEdited(1, QStringLiteral("9999"));
    // A 150-character text is cut to 100 in the state and in the row.
    plates->tagPlateTextEdited(1, QString(150, u'Ж'));
    EXPECT_EQ(state.options.tagPlates[0].text, QString(100, u'Ж'));
    ASSERT_EQ(countOf(wt::TagPlate1), 1);
    EXPECT_EQ(rowsOf(wt::TagPlate1)[0].value(wt::V_VALUE_1).toString(), QString(100, u'Ж'));
    EXPECT_EQ(rowsOf(wt::TagPlate1)[0].value(wt::N_WIDTH).toInt(), 9999);
    // Removed with its box.
    plates->tagPlateClicked(1, false);
    // Unchecking the plate deletes its row.
    EXPECT_EQ(countOf(wt::TagPlate1), 0);
}

TEST_F(PlatesTest, TagPlateHeightIsNeverReadAsHowItIsMounted)
{
    // Bridges keep 100 (mounted) and 101 (supplied loose) in the same column as a tag plate its
    // height: plates of exactly those heights must show no mounting text.
    for (int plate : {1, 2}) {
        // Both plates get a width of 30 and stainless steel, so the plastic area limit can't
        // change the heights 100 and 101.
        plates->tagPlateClicked(plate, true);
        plates->tagPlateWidthEdited(plate, QStringLiteral("30"));
        plates->tagPlateMaterialChanged(plate, TagPlate::StainlessSteel);
    }
    plates->tagPlateHeightEdited(1, QStringLiteral("100"));
    plates->tagPlateHeightEdited(2, QStringLiteral("101"));
    // The heights are asserted as stored, so the empty mount columns below are proven for exactly
    // these values.
    ASSERT_EQ(rowsOf(wt::TagPlate1)[0].value(wt::N_VALUE_5).toInt(), 100);
    ASSERT_EQ(rowsOf(wt::TagPlate2)[0].value(wt::N_VALUE_5).toInt(), 101);
    MemTable* s = specification();
    for (int type : {wt::TagPlate1, wt::TagPlate2}) {
        const int line = s->findRow(wt::N_TYPE, type);
        ASSERT_GE(line, 0);
        EXPECT_TRUE(s->value(line, QStringLiteral("VC_MOUNT")).toString().isEmpty()) << type;
        EXPECT_TRUE(s->value(line, QStringLiteral("VC_MOUNT_RUS")).toString().isEmpty()) << type;
    }
}

TEST_F(PlatesTest, ClicksWhileTheProjectManagerIsBusyChangeOnlyTheBoxes)
{
    choose(4, kAluminium);
    // A valid size is already in the state, so any missing row comes from the busy flag and not
    // from a missing size.
    state.options.tagPlates[0].height = 20;
    state.options.tagPlates[0].width = 40;
    state.PmBusy = true;
    plates->tagPlateClicked(1, true);
    plates->externalBracketsClicked(true);
    plates->externalHingeClicked(true);
    plates->sealableLidScrewClicked(true);
    plates->mountingPlateClicked(true, false);
    EXPECT_TRUE(state.options.tagPlates[0].checked);
    EXPECT_TRUE(state.options.externalBrackets && state.options.externalHinge &&
                state.options.sealableLidScrew && state.options.mountingPlate);
    // While busy, the flags change but no working row is written at all.
    EXPECT_EQ(workingRowCount(), 0);
    // Editing a plate while busy does not write it either.
    plates->tagPlateTextEdited(1, QStringLiteral("received"));
    EXPECT_EQ(countOf(wt::TagPlate1), 0);
    state.PmBusy = false;
    // Once the flag is cleared, the next edit writes the plate with the size stored earlier.
    plates->tagPlateTextEdited(1, QStringLiteral("own"));
    EXPECT_EQ(countOf(wt::TagPlate1), 1);
}

TEST_F(PlatesTest, AFailedActionLeavesTheOptionsAsTheyWere)
{
    // An enclosure whose plate article is longer than the working set's article column: the
    // database refuses the row.
    state.general.material.select(3);
    MemTable* list = dm->enclosure().ZQueryEnclosures;
    // One row with no enclosure behind it, whose 25-character plate article the database refuses.
    list->setSelectSql(
        QStringLiteral("SELECT '06.bad' AS VC_NAME, 'BX4-BAD' AS VC_NAME_INT, 120 AS HEIGHT, "
                       "'ABCDEFGHIJKLMNOPQRSTUVWXY' AS VC_OFFSHORE_PLATE, "
                       "CAST(NULL AS VARCHAR(20)) AS VC_OFFSHORE_PLATE_2, "
                       "CAST(NULL AS VARCHAR(20)) AS VC_OFFSHORE_PLATE_3, "
                       "CAST(NULL AS VARCHAR(20)) AS VC_OFFSHORE_PLATE_4, "
                       "CAST(NULL AS VARCHAR(20)) AS VC_MOUNTING_PLATE, 100 AS N_DIN_RAIL_WIDTH "
                       "FROM RDB$DATABASE"));
    ASSERT_TRUE(list->open());
    list->setCurrentRow(0);
    ports.enclosure.selectedRow = 0;
    // Spies count the database error and the signal that shows the options again.
    QSignalSpy errors(dm.get(), &TDM::databaseError);
    QSignalSpy shown(plates.get(), &PlatesController::optionsChanged);
    // The write fails, the choice goes back to Without, the panel is told to show that, and no
    // continuity row is left.
    plates->continuityPlateChosen(EnclosureOptions::SideA);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(state.options.continuityPlate, EnclosureOptions::Without);
    EXPECT_GE(shown.count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 55 AND 62"))
                  .toInt(),
              0);
}

TEST_F(PlatesTest, GlandWithItsAccessoryLinesInOrder)
{
    // A gland that wants its locknut and earth tag: the gland line, then seal, locknut and earth
    // tag, each with the gland's quantity and no legend number of its own.
    insertWorkingRow({{wt::N_ID, 1},
                      {wt::N_TYPE, 30},
                      {wt::N_ITEM_ID, 400011},
                      {wt::N_COUNT, 3},
                      {wt::VC_NAME, QStringLiteral("Cable gland KF-E1 M20")},
                      {wt::V_VALUE_1, QStringLiteral("Side A")},
                      {wt::VEXO_CODE, QStringLiteral("G400011")},
                      {wt::N_OWNER_ID, 4},
                      {wt::B_VALUE_1, 1},
                      {wt::B_VALUE_3, 1},
                      {wt::B_VALUE_4, 0},
                      {wt::N_VALUE_5, 400}});
    // A row of a type the specification doesn't know, which must not be listed.
    insertWorkingRow(
        {{wt::N_ID, 2}, {wt::N_TYPE, 999}, {wt::N_COUNT, 1}, {wt::VC_NAME, QStringLiteral("unknown")}});
    // Numbering the legend builds the specification, giving four lines: the gland and its three
    // accessories.
    ASSERT_TRUE(dm->NumberLegend());
    MemTable* s = specification();
    ASSERT_EQ(s->count(), 4);
    const int types[] = {30, 41, 42, 43};
    const char* names[] = {"Cable gland KF-E1 M20", "Entry seal M20x1.5", "Brass locknut M20x1.5",
                           "Earth tag M20x1.5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->value(i, wt::N_TYPE).toInt(), types[i]) << i;
        // Each accessory line takes the gland's quantity of 3.
        EXPECT_EQ(s->value(i, wt::N_COUNT).toDouble(), 3) << i;
        EXPECT_EQ(s->value(i, QStringLiteral("VC_NAME_FULL")).toString(), QLatin1String(names[i])) << i;
        // Only the gland gets legend number 1; the accessories have none.
        EXPECT_EQ(s->value(i, wt::VC_LEGEND_NO).toString().trimmed(),
                  i == 0 ? QStringLiteral("1") : QString())
            << i;
    }
    // The unknown type is not listed.
    EXPECT_LT(s->findRow(wt::N_TYPE, 999), 0);
}
