// Guards the catalogue data sets and statements on the sample catalogue: what is listed, the
// specification lines built from gland rows, owner totals, texts and the exclusive open.
#include "support/CatalogueFixture.h"

#include "data/CatalogueConnection.h"
#include "data/TDM.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <unistd.h>

using namespace boxcraft;

namespace {

// Tests call numberLegend after their insertWorkingRow calls and before refreshing a specification
// data set, so legend numbers come from the stored procedure. ASSERT_TRUE inside this helper only
// returns from the helper: a failed call is recorded, but the test goes on.
class Catalogue : public test::ConnectedCatalogue
{
protected:
    // The legend numbers come from the database's own numbering.
    void numberLegend() { ASSERT_TRUE(dm->execute(QStringLiteral("EXECUTE PROCEDURE NUMBER_LEGEND_NO"))); }
};

} // namespace

TEST_F(Catalogue, TerminalCatalogueListsNullActiveRowsButNotSwitchedOffOnes)
{
    // Sample ids are read from the table by condition rather than fixed: one terminal with
    // C_ACTIVE unset and one with C_ACTIVE = 0.
    const int nullActive =
        scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE C_ACTIVE IS NULL"))
            .toInt();
    const int switchedOff =
        scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE C_ACTIVE = 0"))
            .toInt();
    // A query with no matching row makes toInt() give 0, so these asserts stop the test when the
    // sample catalogue lacks either kind of row.
    ASSERT_GT(nullActive, 0);
    ASSERT_GT(switchedOff, 0);

    MemTable* t = dm->interior().MemTableEhRefTerminals;
    // refresh reruns the data set's query; its last error is printed when it fails.
    ASSERT_TRUE(t->refresh()) << t->lastError().toStdString();
    // findRow returns -1 when no row holds the value. The NULL-active terminal must be listed and
    // the switched-off one must be absent, so NULL counts as active.
    EXPECT_GE(t->findRow(QStringLiteral("N_TERMINAL_ID"), nullActive), 0);
    EXPECT_EQ(t->findRow(QStringLiteral("N_TERMINAL_ID"), switchedOff), -1);

    // Listed by English name, each with its maker's name.
    ASSERT_GT(t->count(), 10);
    // Each adjacent pair is compared case-insensitively, so names must never decrease. Starting at
    // row 1 keeps row - 1 in range.
    for (int row = 1; row < t->count(); ++row)
        EXPECT_LE(QString::compare(t->value(row - 1, QStringLiteral("VC_NAME_ENG")).toString(),
                                   t->value(row, QStringLiteral("VC_NAME_ENG")).toString(),
                                   Qt::CaseInsensitive),
                  0);
    // The NULL-active terminal found above is reused to check the joined manufacturer columns on a
    // known row.
    const int maker = t->findRow(QStringLiteral("N_TERMINAL_ID"), nullActive);
    ASSERT_FALSE(t->value(maker, QStringLiteral("N_MANUFACTURER_ID")).isNull());
    {
        EXPECT_FALSE(t->value(maker, QStringLiteral("VC_MANUFACTURER")).toString().isEmpty());
    }
    // minimum() over the loaded rows must equal the database minimum over rows with C_ACTIVE NULL
    // or 1. This ties the data set's filter to that definition of active.
    EXPECT_EQ(t->minimum(QStringLiteral("N_VOLTAGE")).toInt(),
              scalar(QStringLiteral(
                         "SELECT MIN(N_VOLTAGE) FROM ITEMS_TERMINALS WHERE C_ACTIVE IS NULL OR C_ACTIVE = 1"))
                  .toInt());
}

TEST_F(Catalogue, TerminalInfoIsFoundByIdOrReportedMissing)
{
    // ORDER BY makes the chosen terminal the same on every run. N_VOLTAGE > 0 makes the voltage
    // comparison check a non-zero value.
    const int id = scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS "
                                         "WHERE C_ACTIVE IS NULL AND N_VOLTAGE > 0 ORDER BY N_TERMINAL_ID"))
                       .toInt();
    TerminalInfo info;
    // GetTerminalInfo fills info and returns true when the id is found; the fields are then
    // compared with the table's own columns.
    ASSERT_TRUE(dm->GetTerminalInfo(id, &info));
    EXPECT_EQ(info.voltage,
              scalar(QStringLiteral("SELECT N_VOLTAGE FROM ITEMS_TERMINALS WHERE N_TERMINAL_ID = %1").arg(id))
                  .toInt());
    // The cross-section is a floating value, so it is compared with EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(
        info.section,
        scalar(QStringLiteral("SELECT N_CROSS_SECTION FROM ITEMS_TERMINALS WHERE N_TERMINAL_ID = %1").arg(id))
            .toDouble());
    // A negative id matches no terminal and must give false.
    EXPECT_FALSE(dm->GetTerminalInfo(-5, &info));
    const int withdrawn =
        scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE C_ACTIVE = 0"))
            .toInt();
    // A terminal with C_ACTIVE = 0 exists in the table but is refused, so the lookup uses the same
    // active rule as the catalogue data set.
    EXPECT_FALSE(dm->GetTerminalInfo(withdrawn, &info)) << "only terminals the catalogue lists";
}

TEST_F(Catalogue, GlandCatalogueBridgesAndReferenceTablesOpen)
{
    // Every data set in this list, across the data module's groups, must refresh on the sample
    // catalogue. The failing set is identified by its name and last error.
    for (MemTable* t : {dm->glands().MemTableEhRefGlands,
                        dm->interior().MemTableEhRefCE,
                        dm->interior().MemTableEhRefCE_Childs,
                        dm->interior().MemTableEhRefDinRail,
                        dm->interior().MemTableEhDinRails,
                        dm->reference().MemTableEhGLOBAL_ITEM_TYPES,
                        dm->reference().MemTableEhV_COLOR,
                        dm->interior().ZTableDinRailsTemplates,
                        dm->interior().ZReadOnlyQueryDinrails,
                        dm->interior().ZTableBridges,
                        dm->interior().ZTableMountsTerminals,
                        dm->glands().ZTableMountsGlands,
                        dm->specification().ZTableOffshorePlates,
                        dm->drawing().ZQueryDrwBlockFields,
                        dm->workingSet().MemTableEhChoosenItems,
                        dm->interior().MemTableEhChoosenTerminals,
                        dm->interior().MemTableEhChoosenTerminalsFull,
                        dm->glands().MemTableEhChoosenGlands,
                        dm->interior().MemTableEhChoosenCE,
                        dm->interior().ZQueryChoosenDinRails,
                        dm->specification().MemTableEhSpecification,
                        dm->specification().ZQuerySpecificationByGroups,
                        dm->enclosure().ZQueryChoosenCE_Sum,
                        dm->interior().ZQueryGroupedTerminalsByDin,
                        dm->workingSet().ZQueryPMExport}) {
        EXPECT_TRUE(t->refresh()) << t->name().toStdString() << ": " << t->lastError().toStdString();
    }
    // These sets must also hold rows in the sample catalogue, not just open.
    EXPECT_GT(dm->glands().MemTableEhRefGlands->count(), 0);
    EXPECT_GT(dm->interior().ZTableMountsTerminals->count(), 0);
    EXPECT_GT(dm->glands().ZTableMountsGlands->count(), 0);
    // Every row of the gland mounts table carries N_TYPE_ID 40, so that table holds only rows of
    // that type.
    for (int row = 0; row < dm->glands().ZTableMountsGlands->count(); ++row)
        EXPECT_EQ(dm->glands().ZTableMountsGlands->value(row, QStringLiteral("N_TYPE_ID")).toInt(), 40);
    EXPECT_GT(dm->interior().MemTableEhRefCE->count(), 0);
    // The child set must hold more rows than its parent set in the sample data.
    EXPECT_LT(dm->interior().MemTableEhRefCE->count(), dm->interior().MemTableEhRefCE_Childs->count());
    // ZQueryRefBuses is a nested collection of data sets that are not refreshed here. Each must
    // already be open and non-empty.
    for (auto& kind : dm->interior().ZQueryRefBuses)
        for (MemTable* t : kind)
            EXPECT_TRUE(t->isOpen() && t->count() > 0) << t->name().toStdString();

    // A rail template names its DIN rail by the rail's own name, not by its profile.
    MemTable* templates = dm->interior().ZTableDinRailsTemplates;
    ASSERT_GT(templates->count(), 0);
    for (int row = 0; row < templates->count(); ++row) {
        // The expected name is read straight from DIN_RAILS by the template's rail id. A template
        // showing any other column of the rail would fail here.
        const int rail = templates->value(row, QStringLiteral("N_DIN_RAIL_ID")).toInt();
        EXPECT_EQ(
            templates->value(row, QStringLiteral("VC_DIN_RAIL")).toString(),
            scalar(QStringLiteral("SELECT VC_DIN_RAIL FROM DIN_RAILS WHERE N_ID = %1").arg(rail)).toString());
        EXPECT_FALSE(templates->value(row, QStringLiteral("VC_DIN_RAIL")).toString().isEmpty());
    }

    // This picks a terminal that has at least one bridge bond, so the parameterised query has
    // something to return.
    const int bonded =
        scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS_BRIDGES_BONDS")).toInt();
    // The parameter must be set before refresh, which runs the query with it.
    dm->interior().ZQueryBridges->setParameter(QStringLiteral("N_TERMINAL_ID"), bonded);
    ASSERT_TRUE(dm->interior().ZQueryBridges->refresh())
        << dm->interior().ZQueryBridges->lastError().toStdString();
    // The query yields one row per distinct bridge bonded to the terminal, so duplicate bonds to
    // the same bridge must not repeat rows.
    EXPECT_EQ(dm->interior().ZQueryBridges->count(),
              scalar(QStringLiteral("SELECT COUNT(DISTINCT N_BRIDGE_ID) FROM ITEMS_TERMINALS_BRIDGES_BONDS "
                                    "WHERE N_TERMINAL_ID = %1")
                         .arg(bonded))
                  .toInt());
}

TEST_F(Catalogue, SpecificationListsGlandAccessoriesRightAfterTheirGland)
{
    // One gland whose catalogue row has seal, locknut and earth tag; one without a locknut.
    const int full = scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL AND "
                                           "N_LOCKNUT_ID IS NOT NULL AND N_EARTHTAG_ID IS NOT NULL"))
                         .toInt();
    const int noLocknut =
        scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_LOCKNUT_ID IS NULL AND "
                              "N_SEAL_ID IS NOT NULL"))
            .toInt();
    // ids of 0 would mean the sample catalogue has no such gland; both cases are needed.
    ASSERT_GT(full, 0);
    ASSERT_GT(noLocknut, 0);
    // Reads the gland's own N_TYPE, so each working row carries the type the catalogue gives that
    // gland.
    auto glandType = [this](int id) {
        return scalar(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(id));
    };

    // Gland 1 has quantity 2. B_VALUE_1 and B_VALUE_3 are set and B_VALUE_4 is cleared to choose
    // its accessories. N_VALUE_5 400 feeds the mounting text checked at the end.
    insertWorkingRow({{"N_ID", 1},
                      {"N_TYPE", glandType(full)},
                      {"N_ITEM_ID", full},
                      {"N_COUNT", 2},
                      {"VC_NAME", "gland"},
                      {"VEXO_CODE", "G1"},
                      {"N_OWNER_ID", 10000},
                      {"B_VALUE_1", 1},
                      {"B_VALUE_3", 1},
                      {"B_VALUE_4", 0},
                      {"V_VALUE_1", "Side A"},
                      {"N_VALUE_5", 400}});
    // Gland 2 sets the locknut flag B_VALUE_1, but its catalogue row has no N_LOCKNUT_ID.
    insertWorkingRow({{"N_ID", 2},
                      {"N_TYPE", glandType(noLocknut)},
                      {"N_ITEM_ID", noLocknut},
                      {"N_COUNT", 1},
                      {"VC_NAME", "gland 2"},
                      {"VEXO_CODE", "G2"},
                      {"N_OWNER_ID", 10000},
                      {"B_VALUE_1", 1},
                      {"V_VALUE_1", "Side B"}});
    // A terminal whose catalogue id happens to equal the gland's: it has no accessories.
    insertWorkingRow({{"N_ID", 3},
                      {"N_TYPE", 1},
                      {"N_ITEM_ID", full},
                      {"N_COUNT", 5},
                      {"VC_NAME", "terminal"},
                      {"VEXO_CODE", "T1"},
                      {"N_VALUE_3", 1},
                      {"N_OWNER_ID", 10000}});
    // Legend numbering runs once all three rows exist, before the specification is read.
    numberLegend();

    MemTable* s = dm->specification().MemTableEhSpecification;
    ASSERT_TRUE(s->refresh()) << s->lastError().toStdString();
    // Each specification row becomes "N_ID:N_TYPE", so order and kind can be compared as plain
    // lists; gland 1 of type t reads "1:t".
    QStringList lines;
    for (int row = 0; row < s->count(); ++row)
        lines << QStringLiteral("%1:%2")
                     .arg(s->value(row, QStringLiteral("N_ID")).toInt())
                     .arg(s->value(row, QStringLiteral("N_TYPE")).toInt());

    const QString g1 = QStringLiteral("1:%1").arg(glandType(full).toInt());
    const QString g2 = QStringLiteral("2:%1").arg(glandType(noLocknut).toInt());
    // indexOf gives -1 when the gland line is missing; int() narrows the qsizetype result.
    const int at1 = int(lines.indexOf(g1));
    ASSERT_GE(at1, 0) << lines.join(u' ').toStdString();
    // Gland 1: seal (always), locknut (flag 1), earth tag (flag 3); no washer (flag 4 clear).
    EXPECT_EQ(lines.mid(at1, 4), (QStringList{g1, "1:41", "1:42", "1:43"})) << lines.join(u' ').toStdString();
    // Besides its three accessories, gland 1 must produce no line of type 47.
    EXPECT_FALSE(lines.contains("1:47"));
    // Gland 2 asks for a locknut its catalogue row does not have: seal only.
    const int at2 = int(lines.indexOf(g2));
    ASSERT_GE(at2, 0);
    // QStringList::value returns an empty string past the end, so a missing seal line shows up as
    // a mismatch rather than a crash.
    EXPECT_EQ(lines.value(at2 + 1), QStringLiteral("2:41"));
    EXPECT_FALSE(lines.contains("2:42"));
    // Only "3:1" may start with 3. The terminal shares N_ITEM_ID with gland 1, but no accessory
    // lines are attached to it.
    EXPECT_EQ(lines.filter(QRegularExpression("^3:")), QStringList{"3:1"});

    // Accessory lines take the gland's quantity and the accessory's article.
    const int seal = int(lines.indexOf("1:41"));
    // The seal line takes gland 1's quantity of 2.
    EXPECT_DOUBLE_EQ(s->value(seal, QStringLiteral("N_COUNT")).toDouble(), 2.0);
    // The seal's article is read from CABLE_GLANDS_ACC through the gland's N_SEAL_ID.
    const QVariant sealCode =
        scalar(QStringLiteral("SELECT A.VC_NAME FROM VVODI V JOIN CABLE_GLANDS_ACC A ON A.N_ID = "
                              "V.N_SEAL_ID WHERE V.N_ID = %1")
                   .arg(full));
    EXPECT_EQ(s->value(seal, QStringLiteral("VEXO_CODE")).toString(), sealCode.toString());
    // The gland's own line also carries that seal article.
    EXPECT_EQ(s->value(at1, QStringLiteral("VC_ENRTY_SEAL_CODE")).toString(), sealCode.toString());
    EXPECT_FALSE(s->value(at1, QStringLiteral("VC_MOUNT")).toString().isEmpty()) << "mounting text 400";
}

TEST_F(Catalogue, GroupedSpecificationTotalsRowsWithoutOwnerUnderTheMaker)
{
    // Row 1 has no N_OWNER_ID. Row 2 has the same type and article with owner 10000.
    insertWorkingRow({{"N_ID", 1},
                      {"N_TYPE", 700},
                      {"N_COUNT", 1},
                      {"VC_NAME", "manual"},
                      {"VEXO_CODE", "OM-1"},
                      {"N_VALUE_5", 7001}});
    insertWorkingRow({{"N_ID", 2},
                      {"N_TYPE", 700},
                      {"N_COUNT", 2},
                      {"VC_NAME", "manual"},
                      {"VEXO_CODE", "OM-1"},
                      {"N_OWNER_ID", 10000}});
    numberLegend();

    MemTable* sg = dm->specification().ZQuerySpecificationByGroups;
    ASSERT_TRUE(sg->refresh()) << sg->lastError().toStdString();
    // Both rows carry article OM-1. The grouped query merges them into one row under owner 10000
    // with count 1 + 2 = 3.
    const int row = sg->findRow(QStringLiteral("VEXO_CODE"), QStringLiteral("OM-1"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(sg->value(row, QStringLiteral("N_OWNER_ID")).toInt(), 10000);
    EXPECT_DOUBLE_EQ(sg->value(row, QStringLiteral("N_COUNT")).toDouble(), 3.0);
    // Searching again from row + 1 must find nothing, so exactly one grouped row holds the
    // article.
    EXPECT_EQ(sg->findRow(QStringLiteral("VEXO_CODE"), QStringLiteral("OM-1"), row + 1), -1);

    // The line-by-line specification keeps the missing owner.
    MemTable* s = dm->specification().MemTableEhSpecification;
    ASSERT_TRUE(s->refresh());
    // The per-line specification still lists row 1 on its own with a NULL owner; the owner is
    // filled in only by grouping.
    const int first = s->findRow(QStringLiteral("N_ID"), 1);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(s->value(first, QStringLiteral("N_OWNER_ID")).isNull());
}

TEST_F(Catalogue, TextsComeInTheAskedLanguage)
{
    // A raw query on the fixture's connection finds an existing message id instead of assuming
    // one.
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT FIRST 1 N_ID FROM TEXT_MESSAGES")) && q.next())
        << "message texts";
    const int id = q.value(0).toInt();
    // Languages 1 and 2 must both give non-empty texts for the same message, and the texts must
    // differ.
    const TextMessage ru = dm->GetTextMessage(id, 1);
    const TextMessage en = dm->GetTextMessage(id, 2);
    EXPECT_FALSE(ru.text.isEmpty());
    EXPECT_FALSE(en.text.isEmpty());
    EXPECT_NE(ru.text, en.text);

    ASSERT_TRUE(q.exec(QStringLiteral(
                    "SELECT FIRST 1 VC_FIELD, N_ITEM_ID FROM GUI_TEXTS WHERE N_ITEM_ID IS NOT NULL")) &&
                q.next())
        << "interface texts";
    const QString field = q.value(0).toString();
    const int item = q.value(1).toInt();
    EXPECT_FALSE(dm->GetGuiText(field, item, 1).isEmpty());
    EXPECT_FALSE(dm->GetGuiText(field, item, 2).isEmpty());
    // Language 3 gives an empty text rather than a text from another language.
    EXPECT_TRUE(dm->GetGuiText(field, item, 3).isEmpty());
}

TEST_F(Catalogue, AnOpenCatalogueIsNotOpenedExclusivelyByAnotherCopy)
{
    BOXCRAFT_EMBEDDED_ONLY();
    // While the fixture's data module holds the catalogue, an exclusive open must fail. Once
    // dm.reset() releases it, the exclusive open succeeds.
    EXPECT_FALSE(catalogueOpensExclusively(cataloguePath()));
    dm.reset();
    EXPECT_TRUE(catalogueOpensExclusively(cataloguePath()));
    // A path with no file gives false.
    EXPECT_FALSE(catalogueOpensExclusively(folder() + QStringLiteral("/missing.FDB")));
    // With the file owner-read-only, an exclusive open fails for ordinary users. Root ignores the
    // permission, so that check is skipped for root.
    QFile::setPermissions(cataloguePath(), QFileDevice::ReadOwner);
    if (::geteuid() != 0) { // root writes read-only files all the same
        EXPECT_FALSE(catalogueOpensExclusively(cataloguePath()));
    }
}

TEST(CatalogueFile, DamagedFileIsRefusedWithItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VEXO2.FDB"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 64 KiB of 'x' is not a database, so connecting must fail.
    f.write(QByteArray(64 * 1024, 'x'));
    f.close();
    TDM dm;
    ConnectionSettings s;
    s.databasePath = path;
    EXPECT_FALSE(dm.connectCatalogue(s));
    // The error message must name the file path.
    EXPECT_TRUE(dm.lastError().contains(path)) << dm.lastError().toStdString();
    // With no catalogue connected, clearing the working set reports failure.
    EXPECT_FALSE(dm.ClearWorkingSet());
}
