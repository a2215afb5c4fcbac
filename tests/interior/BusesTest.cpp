// Guards the busbar slots: which slots a choice empties, the bar rows and clamp-set rows they write
// (one per slot, never overwriting another), the modular bar's width and name, the busy and
// failure paths, and counts that are no numbers.
#include "tests/interior/InteriorChoiceFixture.h"

using namespace boxcraft;

namespace {

// Adds to the interior-choice fixture two catalogue bar ids and helpers that read the slot state
// back from `buses` and the bar rows back from the working set.
class Busbars : public test::InteriorChoice
{
protected:
    // The catalogue's bars: own-make ones with a fixed terminal count, and the DIN rail maker's
    // modular bar of 6.2 mm pitch.
    static constexpr int kBusbar6 = 2;
    static constexpr int kModular62 = 20;

    // A fatal assertion in a void helper ends only the helper, so the test goes on after a failed
    // choice; the streamed slot tells which call failed.
    void choose(int slot, int busId)
    {
        ASSERT_EQ(buses->BusSlotChoose(slot, busId), BusResult::Done) << slot;
    }
    // A slot counts as filled when its bar id is not 0; slots are walked from 1 to kSlots, so the
    // list comes out in ascending order.
    QList<int> filledSlots()
    {
        QList<int> filled;
        for (int s = 1; s <= BusSlots::kSlots; ++s)
            if (buses->bus(s).nN_BUS_ID != 0)
                filled << s;
        return filled;
    }
    // Types 600 to 613 take in the eight slot row types and the four clamp-set types, with 608 and
    // 609 unused. Sorting by type makes the comparisons independent of the order the rows were
    // written in; a duplicated row shows up as a repeated type.
    QList<int> barRowTypes()
    {
        QList<int> types;
        QSqlQuery q(db());
        q.exec(QStringLiteral(
            "SELECT N_TYPE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 600 AND 613 ORDER BY N_TYPE"));
        while (q.next())
            types << q.value(0).toInt();
        return types;
    }
};

} // namespace

TEST_F(Busbars, AChoiceEmptiesTheOtherBarOfItsSideAndBothBarsOfTheSidesAcross)
{
    // slot: the other bar of its side, then the four slots of the two sides across
    const QList<QList<int>> cleared{{2, 5, 6, 7, 8}, {1, 5, 6, 7, 8}, {4, 5, 6, 7, 8}, {3, 5, 6, 7, 8},
                                    {6, 1, 2, 3, 4}, {5, 1, 2, 3, 4}, {8, 1, 2, 3, 4}, {7, 1, 2, 3, 4}};
    for (int slot = 1; slot <= BusSlots::kSlots; ++slot)
        EXPECT_EQ(BusSlots::slotsClearedBy(slot), cleared[slot - 1]) << "slot " << slot;

    startProgram();
    // A loaded configuration may hold bars on every side; a PE bar chosen on side A keeps side B.
    choose(2, kBusbar6); // screen bar A
    choose(3, kBusbar6); // PE bar B
    choose(4, kBusbar6); // screen bar B replaces it
    choose(3, kBusbar6);
    ASSERT_EQ(filledSlots(), (QList<int>{2, 3}));
    // Writes slot 3's bar straight into slots 5 to 8 of the state's array, at index slot minus 1.
    // Going through BusSlotChoose would clear slot 3, so this is the only way to get bars on every
    // side at once, as a loaded configuration may hold them.
    for (int s : {5, 6, 7, 8})
        (*state().gBuses)[size_t(s - 1)] = buses->bus(3);

    // Reset first, so the check after the next choice proves that the choice itself marks the
    // contents changed.
    state().ContentsChanged = false;
    choose(1, kBusbar6);
    EXPECT_EQ(filledSlots(), (QList<int>{1, 3}));
    EXPECT_TRUE(state().ContentsChanged);
    EXPECT_EQ(barRowTypes(), (QList<int>{wt::PeBarA, wt::PeBarB}))
        << "the screen bar of side A and its clamp set are gone; side B keeps its bar";
}

TEST_F(Busbars, EverySlotWritesARowOfItsOwnAndScreenBarsTheirClampSet)
{
    startProgram();
    // Each pair of slots swaps its types: slot 1 writes 601 and slot 2 writes 600. Only even
    // slots, the screen bars, carry a clamp set, 610 plus slot/2 minus 1; for example, slot 4
    // gives 611.
    const QList<int> slotTypes{601, 600, 603, 602, 605, 604, 607, 606};
    const QList<int> clampSets{0, 610, 0, 611, 0, 612, 0, 613};
    for (int slot = 1; slot <= BusSlots::kSlots; ++slot) {
        EXPECT_EQ(BusSlots::slotType(slot), slotTypes[slot - 1]);
        EXPECT_EQ(BusSlots::extraType(slot), clampSets[slot - 1]);
    }

    // Both sides A and B filled: four bar rows, no slot replacing another.
    choose(1, kBusbar6);
    choose(4, kBusbar6);
    EXPECT_EQ(barRowTypes(), (QList<int>{wt::PeBarA, wt::ScreenBarB, 611}));
    // Slot 3 clears 4 and 5 to 8, and slot 2 then clears 1 and 5 to 8. That leaves rows 600, 603
    // and clamp set 610, and slot 4's clamp set 611 goes with its bar.
    choose(3, 3);
    choose(2, 1);
    EXPECT_EQ(barRowTypes(), (QList<int>{wt::ScreenBarA, wt::PeBarB, 610}));
    EXPECT_EQ(buses->bus(2).nN_ID, wt::ScreenBarA);
    EXPECT_EQ(buses->bus(3).nN_ID, wt::PeBarB);

    // Rows come back in type order 600, 603, 610. The columns are N_TYPE, VC_NAME, VEXO_CODE,
    // N_COUNT, N_VALUE_2 (terminal count), N_VALUE_3 (bar id), N_OWNER_ID and VC_LEGEND_NO.
    QSqlQuery q(db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT N_TYPE, VC_NAME, VEXO_CODE, N_COUNT, N_VALUE_2, N_VALUE_3, "
                              "N_OWNER_ID, VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (600, "
                              "603, 610) ORDER BY N_TYPE")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Busbar 4 terminals"))
        << "own make: no count in the name";
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("BB-04"));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 4);
    EXPECT_EQ(q.value(5).toInt(), 1) << "the bar id";
    EXPECT_EQ(q.value(6).toInt(), 10000);
    EXPECT_FALSE(q.value(7).toString().isEmpty()) << "numbered";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), wt::PeBarB);
    EXPECT_EQ(q.value(4).toInt(), 10);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 610);
    EXPECT_TRUE(q.value(1).toString().isEmpty());
    EXPECT_EQ(q.value(2).toString(), state().legendLabel(10));
    EXPECT_EQ(q.value(6).toInt(), 10000);
    // Every bar written switches the mounting plate on.
    EXPECT_TRUE(ports.log.contains(QStringLiteral("plates.setMountingPlate")));
}

TEST_F(Busbars, AModularBarTakesItsCountFromTheUserAndItsWidthFromTheCount)
{
    // Six terminals at 6.2 mm pitch are expected to give 77.2, not the bare product 37.2.
    EXPECT_DOUBLE_EQ(BusSlots::modularWidth(6, 6.2), 77.2);
    startProgram();
    // The modular bar enters slot 5 with 0 terminals. That slot's row type is 605, which is
    // PeBarC, and no row is written until a count is given.
    choose(5, kModular62);
    EXPECT_TRUE(buses->countEditable(5)) << "listed without a count";
    EXPECT_EQ(buses->bus(5).nN_TERMINAL_COUNT, 0);
    EXPECT_EQ(countOfType(wt::PeBarC), 0) << "an empty slot writes no row";

    // The count 6.4 is cut to 6, as parseCount does, and the width follows modularWidth(6, 6.2).
    ASSERT_EQ(buses->BusCountChange(5, 6.4), BusResult::Done);
    EXPECT_EQ(buses->bus(5).nN_TERMINAL_COUNT, 6);
    EXPECT_NEAR(buses->bus(5).nN_BUS_WIDTH, 77.2, 1e-9);
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT VC_NAME, N_VALUE_2, N_OWNER_ID FROM VIRT_CHOOSEN_ITEMS "
                                      "WHERE N_TYPE = 605")));
    ASSERT_TRUE(q.next());
    // The name is the catalogue name, then legendLabel(9), then the count; owner 1 is not own
    // make, so the count is appended.
    EXPECT_EQ(q.value(0).toString(),
              QStringLiteral("Modular busbar, 6.2 mm pitch") + state().legendLabel(9) + QStringLiteral(" 6"));
    EXPECT_EQ(q.value(1).toInt(), 6);
    EXPECT_EQ(q.value(2).toInt(), 1);

    // An own-make bar keeps its catalogue width and count, and is not typed.
    choose(1, kBusbar6);
    EXPECT_FALSE(buses->countEditable(1));
    EXPECT_DOUBLE_EQ(buses->bus(1).nN_BUS_WIDTH, 68);
    // The change is accepted, but an own-make bar's width stays at its catalogue 68.
    ASSERT_EQ(buses->BusCountChange(1, 8), BusResult::Done);
    EXPECT_DOUBLE_EQ(buses->bus(1).nN_BUS_WIDTH, 68);
}

TEST_F(Busbars, TheCountSuffixDependsOnTheOwner)
{
    // Owner 10000 (own make) keeps the bare name; any other owner gets the suffix, a space and the
    // terminal count.
    const struct
    {
        int owner;
        QString name;
    } cases[] = {{10000, QStringLiteral("Bar")},
                 {1, QStringLiteral("Bar, terminals count: 6")},
                 {7, QStringLiteral("Bar, terminals count: 6")}};
    for (const auto& c : cases) {
        TBus bus{.strVC_NAME = QStringLiteral("Bar"), .nN_TERMINAL_COUNT = 6, .nN_OWNER_ID = c.owner};
        EXPECT_EQ(BusSlots::itemName(bus, QStringLiteral(", terminals count:")), c.name) << c.owner;
    }
}

TEST_F(Busbars, CountsThatAreNoWholeNumbersAreRefusedAndChangeNothing)
{
    // Surrounding spaces are trimmed, fractions are cut and 0 is accepted. Empty text, words,
    // negatives, 501, nan and inf give no count.
    const struct
    {
        const char* text;
        std::optional<int> count;
    } cases[] = {{"6", 6},
                 {" 12 ", 12},
                 {"6.4", 6},
                 {"0", 0},
                 {"", std::nullopt},
                 {"six", std::nullopt},
                 {"-1", std::nullopt},
                 {"501", std::nullopt},
                 {"nan", std::nullopt},
                 {"inf", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(BusSlots::parseCount(QLatin1String(c.text)), c.count) << c.text;

    startProgram();
    choose(7, kModular62);
    ASSERT_EQ(buses->BusCountChange(7, QStringLiteral("4")), BusResult::Done);
    // This snapshot is taken after a valid count of 4. Each refused change below must leave the
    // slot equal to it, and slot 7's row (type 607) must still hold 4.
    const TBus before = buses->bus(7);
    EXPECT_EQ(buses->BusCountChange(7, QStringLiteral("four")), BusResult::Refused);
    EXPECT_EQ(buses->BusCountChange(7, std::numeric_limits<double>::quiet_NaN()), BusResult::Refused);
    EXPECT_EQ(buses->BusCountChange(3, 5), BusResult::Refused) << "no bar in the slot";
    EXPECT_EQ(buses->BusCountChange(9, 5), BusResult::Refused) << "no such slot";
    EXPECT_EQ(buses->bus(7), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_2 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 607")).toInt(),
              4);
    // Slot 1 would clear slot 7, but an unknown bar id returns NotFound before anything is
    // cleared. None of these refusals shows the user a message.
    EXPECT_EQ(buses->BusSlotChoose(1, 9999), BusResult::NotFound);
    EXPECT_EQ(buses->bus(7), before) << "a bar the list does not hold clears nothing";
    EXPECT_TRUE(messages.none());
}

TEST_F(Busbars, WhileTheProjectManagerIsBusyTheRowsWaitForTheNextRebuild)
{
    startProgram();
    // While the project manager is busy, the slot takes the bar but its row is held back. A
    // rebuild is also refused until the flag drops, and then it writes the row.
    state().PmBusy = true;
    EXPECT_EQ(buses->BusSlotChoose(1, kBusbar6), BusResult::Busy);
    EXPECT_EQ(buses->bus(1).nN_BUS_ID, kBusbar6);
    EXPECT_EQ(countOfType(wt::PeBarA), 0);
    EXPECT_EQ(buses->RebuildBusItems(), BusResult::Busy);
    state().PmBusy = false;
    EXPECT_EQ(buses->RebuildBusItems(), BusResult::Done);
    EXPECT_EQ(countOfType(wt::PeBarA), 1);
}

TEST_F(Busbars, ClearingEmptiesTheSlotAndItsRows)
{
    startProgram();
    choose(2, kBusbar6);
    choose(3, kBusbar6);
    ASSERT_EQ(buses->BusSlotClear(2), BusResult::Done);
    // A cleared slot equals a default TBus, so its count is no longer editable.
    EXPECT_EQ(buses->bus(2), TBus{});
    EXPECT_FALSE(buses->countEditable(2));
    EXPECT_EQ(barRowTypes(), (QList<int>{wt::PeBarB}));
    ASSERT_EQ(buses->clearAll(), BusResult::Done);
    EXPECT_EQ(filledSlots(), QList<int>());
    EXPECT_EQ(barRowTypes(), QList<int>());
}

TEST_F(Busbars, ARefusedRowLeavesTheSlotsAsTheyWereAndIsReportedOnce)
{
    // Rows of type PeBarA are set to fail from the start, so choosing slot 1 is what fails.
    refuseRowsOfType(wt::PeBarA);
    startProgram();
    choose(2, kBusbar6);
    int shown = 0;
    // The handler is connected after the screen bar's choice, so only signals from the failing
    // choice are counted.
    QObject::connect(buses.get(), &BusSlots::slotsChanged, [&] { ++shown; });
    EXPECT_EQ(buses->BusSlotChoose(1, kBusbar6), BusResult::Failed);
    // Slot 1 would clear slot 2, but the write fails first and the screen bar and its clamp set
    // stay. The failure yields one error naming the refusal, and the session is not left inside an
    // action.
    EXPECT_EQ(filledSlots(), (QList<int>{2})) << "the screen bar stays: its row was never removed";
    EXPECT_EQ(barRowTypes(), (QList<int>{wt::ScreenBarA, 610}));
    EXPECT_EQ(shown, 1) << "the page shows the slots as they are again";
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("refused")));
    EXPECT_FALSE(dm().session().inAction());
}
