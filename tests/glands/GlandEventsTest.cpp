// Guards the gland subsystem's reactions as the program wires them: a new gland on side A, an
// emptied side back on A, and every change numbered, shown and passed on to the continuity plate.
#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"

using namespace boxcraft;

namespace {
class GlandEvents : public test::RunningConfigurator
{
protected:
    test::RecordingPorts ports;
};
} // namespace

TEST_F(GlandEvents, NewGlandsGoToSideAAndEveryChangeIsNumberedAndPassedOn)
{
    const int gland =
        scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL")).toInt();
    const int glandType =
        scalar(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(gland)).toInt();
    start({.drawing = &ports.drawing});
    // The start-up's own rows (the preselected enclosure with its plates) are not this test's.
    ASSERT_TRUE(dm().ClearWorkingSet());
    ports.log.clear();
    MemTable* glands = dm().glands().MemTableEhChoosenGlands;

    QSqlRecord g = glands->newRecord();
    EXPECT_EQ(g.value(wt::V_VALUE_1).toString(), QStringLiteral("Side A"));
    g.setValue(wt::N_ID, dm().GetGLobalId());
    g.setValue(wt::N_TYPE, glandType);
    g.setValue(wt::N_ITEM_ID, gland);
    g.setValue(wt::N_COUNT, 2);
    g.setValue(wt::V_VALUE_1, QStringLiteral("Side C"));
    state().ContentsChanged = false;
    ASSERT_TRUE(glands->appendRecord(g)) << glands->lastError().toStdString();
    EXPECT_TRUE(state().ContentsChanged);
    EXPECT_EQ(ports.log, QStringList{"drawing.recomputeContinuityPlate"});
    EXPECT_FALSE(scalar(QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS")).toString().isEmpty());
    releaseDb();

    QSqlRecord edit = glands->record(0);
    edit.setValue(wt::V_VALUE_1, QString());
    ASSERT_TRUE(glands->updateRecord(0, edit));
    EXPECT_EQ(scalar(QStringLiteral("SELECT V_VALUE_1 FROM VIRT_CHOOSEN_ITEMS")).toString(),
              QStringLiteral("Side A"));
    releaseDb();

    state().ContentsChanged = false;
    ASSERT_TRUE(glands->removeRecord(0));
    EXPECT_TRUE(state().ContentsChanged);
    EXPECT_EQ(ports.log.size(), 3);
    EXPECT_EQ(workingRowCount(), 0);
    EXPECT_TRUE(messages.none());
}
