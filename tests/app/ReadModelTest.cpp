// Guards the configuration's read model through a whole session in the real main window: after
// every step the type code, the window, the bill, the snapshot and the saved file name the same
// configuration.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/TfrmMain.h"
#include "configuration/ConfigurationFile.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "glands/GlandChoice.h"
#include "glands/GlandsController.h"
#include "interior/DinRails.h"
#include "interior/InteriorController.h"
#include "interior/PlacedBridges.h"
#include "interior/TerminalMarking.h"
#include "specification/PlatesController.h"

#include <QLineEdit>
#include <QTableView>

using namespace boxcraft;

namespace {

// Fixture for the session test: it adds a check that every view of the configuration names the
// same one, and that check saves a file into the test folder each time it runs.
class ReadModel : public test::RunningConfigurator
{
protected:
    // The working set's enclosure row, by its article.
    QString workingEnclosure(const ConfigurationSnapshot& s)
    {
        // Takes the first row whose type lies in the enclosure range, both ends included. The code
        // is trimmed so that padded codes compare equal to nameInt.
        for (const ConfigurationSnapshot::Row& r : s.rows)
            if (r.type >= wt::EnclosureStainless && r.type <= wt::EnclosureAluminium)
                return r.code.trimmed();
        // With no enclosure row this returns an empty string, so the comparison in expectAgreement
        // fails unless nameInt is empty as well.
        return {};
    }
    // Compares the type code regenerated from the snapshot, the controller's stored type code, the
    // edCode field, the working enclosure row, the bill and a freshly saved file. SCOPED_TRACE
    // tags every failure with the step name.
    void expectAgreement(TfrmMain& window, const char* step)
    {
        SCOPED_TRACE(step);
        // One snapshot serves every comparison in the call, so all of them read the same state.
        const SnapshotPtr s = root->snapshot();
        // Regenerating the code from the snapshot's own inputs, instead of reading it back,
        // catches a stored type code that has gone stale.
        const QString code = GenerateCode(typeCodeInputs(*s)).code;
        EXPECT_EQ(root->enclosure().typeCode(), code);
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("edCode"))->text(), code);
        // An ASSERT here returns only from this helper; the checks after it read enclosure fields
        // that are meaningful only when present.
        ASSERT_TRUE(s->enclosure.present);
        EXPECT_EQ(workingEnclosure(*s), s->enclosure.nameInt);
        // The listed name is turned into its code form before the search, so the type code must
        // embed that form. On failure the full code is streamed out.
        EXPECT_TRUE(code.contains(enclosurefilter::codeName(s->enclosure.listedName))) << code.toStdString();
        bool billed = false;
        // A single bill line naming the enclosure is enough. It is trimmed the same way as the
        // working row.
        for (const ConfigurationSnapshot::BillLine& l : s->bill)
            billed = billed || l.code.trimmed() == s->enclosure.nameInt;
        EXPECT_TRUE(billed) << "the bill names the enclosure";
        // The bill may be at most one line shorter than the working rows: with 12 rows, at least
        // 11 bill lines are required.
        EXPECT_EQ(s->bill.size() >= s->rows.size() - 1, true);

        // Every step writes the same file name, so each save overwrites the one before.
        const QString file = folder() + QStringLiteral("/session.cfg");
        ASSERT_TRUE(root->files().SaveToXML(file));
        // Reading the file back through the file reader checks what was written, independent of
        // the in-memory state.
        const ConfigurationRead saved = readConfigurationFile(file);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(saved.data.rows.size(), s->rows.size());
        QString savedEnclosure;
        for (const ConfigurationRow& r : saved.data.rows) {
            // Every matching row overwrites savedEnclosure, so the last enclosure row in the file
            // wins, whereas workingEnclosure takes the first.
            const int type = r.values.value(wt::N_TYPE).toInt();
            if (type >= wt::EnclosureStainless && type <= wt::EnclosureAluminium)
                savedEnclosure = r.values.value(wt::VEXO_CODE).toString().trimmed();
        }
        EXPECT_EQ(savedEnclosure, s->enclosure.nameInt);
    }
};

// Loads the sample, picks an enclosure, tours the pages, edits a gland quantity and a tag plate,
// places bridges, then saves and reloads. Agreement is checked after each of these steps.
TEST_F(ReadModel, AWholeSessionKeepsCodeBillSnapshotAndFileInAgreement)
{
    // Marks the first start as done before build, so the registration form is not raised modally
    // during the session.
    store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    build();
    TfrmMain window(*root, messages);
    ASSERT_TRUE(window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")));
    window.showPage(Page::Enclosure);
    expectAgreement(window, "loaded");

    // A non-first enclosure picked in the grid.
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGridEhEnclosures"));
    ASSERT_TRUE(grid);
    const MemTable* list = root->enclosure().enclosureList();
    // More than two rows guarantee some row other than row 0 and the current row.
    ASSERT_GT(list->count(), 2);
    int pick = -1;
    // Searches from the last row down to row 1 and takes the first row that KorobkaIsBad accepts
    // and that is not current. For example, with 5 rows and row 4 current, row 3 is taken if it is
    // not bad.
    for (int row = list->count() - 1; row > 0 && pick < 0; --row)
        if (!root->enclosure().KorobkaIsBad(list->value(row, QStringLiteral("VC_NAME")).toString()) &&
            row != list->currentRow())
            pick = row;
    ASSERT_GT(pick, 0);
    // The selection is driven through the grid view; the state's selected id then becomes the
    // reference for every later step.
    grid->setCurrentIndex(grid->model()->index(pick, 0));
    const int picked = state().selectedEnclosureId;
    // The snapshot must carry the same id and record that the user chose it.
    EXPECT_EQ(root->snapshot()->enclosure.id, picked);
    EXPECT_TRUE(root->snapshot()->enclosure.chosenByUser);
    expectAgreement(window, "picked");

    // Every page visited, the Enclosure page twice: the pick stays.
    for (Page page : {Page::GeneralParameters, Page::DinRails, Page::CableGlands, Page::PEandScreenBars,
                      Page::TitleBlock, Page::Enclosure, Page::GeneralParameters, Page::Enclosure})
        window.showPage(page);
    // The tour visits Enclosure twice; neither visit may replace the pick.
    EXPECT_EQ(state().selectedEnclosureId, picked);
    expectAgreement(window, "pages visited");

    // A gland quantity and a tag plate text.
    GlandChoice& glands = root->glands().choice();
    MemTable* chosen = dm().glands().MemTableEhChoosenGlands;
    // Synced so that row 0 reflects the current gland choice before its id is read.
    chosen->sync();
    ASSERT_GT(chosen->count(), 0);
    // setCount's first argument 0 addresses the same first chosen gland whose N_ID is read here,
    // which links the edit to a snapshot row.
    const int glandRow = chosen->value(0, wt::N_ID).toInt();
    ASSERT_EQ(glands.setCount(0, 3), GlandEdit::Written);
    // A fresh snapshot, taken without changing page, must already hold the new count in both the
    // row and the bill.
    const SnapshotPtr afterGland = root->snapshot();
    ASSERT_TRUE(afterGland->row(glandRow));
    EXPECT_EQ(afterGland->row(glandRow)->count, 3);
    bool billedThree = false;
    for (const ConfigurationSnapshot::BillLine& l : afterGland->bill)
        billedThree = billedThree || (l.rowId == glandRow && l.count == 3);
    EXPECT_TRUE(billedThree) << "the bill follows the quantity at once";
    // Re-entering the Enclosure page with the quantity raised to 3 must keep the picked enclosure.
    window.showPage(Page::Enclosure);
    EXPECT_EQ(state().selectedEnclosureId, picked) << "a larger quantity still fits";
    // Tag plate 1's text must appear in the type code, closing its bracketed part as ";SESSION)".
    root->plates().tagPlateTextEdited(1, QStringLiteral("SESSION"));
    EXPECT_TRUE(root->enclosure().typeCode().contains(QStringLiteral(";SESSION)")));
    expectAgreement(window, "gland and tag plate");

    // Bridges placed on two rails, as the marking dialog leaves them, then arranged anew.
    root->interior().arrangeTerminals();
    TDinRails& rails = *state().gDinRails;
    int plugged = 0;
    // Rails are numbered from 1 to kMaxRails inclusive. Rails not in use, or without a group 1,
    // are skipped.
    for (int r = 1; r <= TDinRails::kMaxRails; ++r) {
        const TDinRail* rail = rails.railInUse(r);
        TTerminalGroup* g = rail ? rail->group(1) : nullptr;
        if (!g)
            continue;
        const QList<AvailableBridge> offered = availableBridges(dm(), g->nItemId);
        // The bridge span is capped by the group size: a 10-position bridge on a group of 4
        // terminals spans 4.
        if (!offered.isEmpty() &&
            plugBridge(*g, 2, 1, std::min(offered.first().positions, g->nCount), offered.first().id))
            ++plugged;
    }
    ASSERT_GE(plugged, 2) << "the sample has bonded terminals on two rails";
    // Storing writes the placed bridges back to the data module; the second arrangement must then
    // keep the same number of bridges.
    ASSERT_TRUE(StorePlacedBridges(dm(), rails));
    const int placed = int(placedBridgesOf(rails).size());
    root->interior().arrangeTerminals();
    EXPECT_EQ(int(placedBridgesOf(*state().gDinRails).size()), placed);
    expectAgreement(window, "bridges");

    // Saved and loaded: the same configuration, bridges and the picked enclosure included.
    const QString file = folder() + QStringLiteral("/again.cfg");
    // Code, pick and bridge count are captured before the reload and compared after it.
    ASSERT_TRUE(root->files().SaveToXML(file));
    const QString code = root->enclosure().typeCode();
    ASSERT_TRUE(window.loadConfiguration(file));
    EXPECT_EQ(root->enclosure().typeCode(), code);
    EXPECT_EQ(state().selectedEnclosureId, picked);
    EXPECT_EQ(int(placedBridgesOf(*state().gDinRails).size()), placed);
    expectAgreement(window, "loaded again");
    // Errors collected over the whole session must be empty; on failure they are printed one per
    // line.
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

} // namespace
