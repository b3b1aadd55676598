/*
 * Tests the station swap on study entries. It checks that each catalogue input takes its swap
 * partner's value and that a second swap undoes the first. It checks that the sea stretch is
 * mirrored along the path while the distance stays, and that a stretch that cannot be mirrored
 * raises an error naming the entry and changes nothing. Finally it checks that a swapped study's
 * table shows the same line from the other end, with the wanted and interfering columns exchanged.
 */
#include "StudyFixture.h"

#include "common/Error.h"
#include "study/InputCatalogue.h"
#include "study/StationSwap.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

namespace {

using fsi::StudyEntries;

TEST(StationSwap, EveryPartnerRowChangesStationAndNothingElseMoves)
{
    // Each input its own text, so that any exchange shows.
    StudyEntries e;
    // Counts only text inputs, so each one gets a distinct value "v0", "v1" and so on, and any
    // exchange between two of them is visible.
    int n = 0;
    for (const fsi::InputRow& row : fsi::kInputCatalogue)
        if (fsi::IsTextKind(row.kind)) fsi::SetInputText(row, e, "v" + std::to_string(n++));
    e.edtSeaFrom = e.edtSeaTo = "";  // no sea: only the stations move
    StudyEntries swapped = e;
    fsi::SwapStations(swapped);
    for (const fsi::InputRow& row : fsi::kInputCatalogue) {
        SCOPED_TRACE(std::string(row.control));
        // A row without a partner is compared with its own old value and so must be unchanged; a
        // partnered row must now hold its partner's old value. Covering every row checks both
        // sides of each pair.
        const fsi::InputRow& source = row.swapPartner.empty() ? row : *fsi::FindInput(row.swapPartner);
        EXPECT_EQ(fsi::InputValue(row, swapped), fsi::InputValue(source, e));
    }
    // A second swap must restore every input, so the swap is its own inverse.
    fsi::SwapStations(swapped);
    for (const fsi::InputRow& row : fsi::kInputCatalogue)
        EXPECT_EQ(fsi::InputValue(row, swapped), fsi::InputValue(row, e)) << row.control;
}

TEST(StationSwap, TheSeaStretchIsMirroredOnTheLine)
{
    // Each case gives the path distance, the sea stretch, and the stretch expected after the swap.
    struct Case {
        const char* distance;
        const char* from;
        const char* to;
        const char* swappedFrom;
        const char* swappedTo;
    } const cases[] = {
        {"70", "5", "20", "50", "65"},        // the coast near the wanted station
        {"70", "-40", "0", "70", "110"},      // behind the wanted station: behind the interferer after
        {"200", "150", "600", "-400", "50"},  // past the interferer
        {"200", " 20.5 ", "100", "100", "179.5"},
        {"120", "-500", "900", "-780", "620"},  // over both
        {"60", "30", "30", "30", "30"},         // a stretch of no length stays one
    };
    for (const Case& c : cases) {
        StudyEntries e;
        e.edtDistance = c.distance;
        e.edtSeaFrom = c.from;
        e.edtSeaTo = c.to;
        // Mirroring measures from the other end and exchanges the ends: 5..20 on 70 km becomes
        // 70-20=50 .. 70-5=65, so the start still lies before the end.
        fsi::SwapStations(e);
        EXPECT_EQ(e.edtSeaFrom, c.swappedFrom) << c.from << ".." << c.to << " on " << c.distance;
        EXPECT_EQ(e.edtSeaTo, c.swappedTo) << c.from << ".." << c.to << " on " << c.distance;
        // The distance itself is not touched by the swap.
        EXPECT_EQ(e.edtDistance, c.distance);
    }
}

TEST(StationSwap, AStretchThatCannotBeMirroredIsRefusedAndNothingChanges)
{
    // entry is the name the error is expected to report: the missing, unreadable or out-of-order
    // sea end, or the distance when it is no number.
    struct Case {
        const char* distance;
        const char* from;
        const char* to;
        const char* entry;
    } const cases[] = {
        {"70", "5", "", "edtSeaTo"},        {"70", "", "20", "edtSeaFrom"},
        {"70", "five", "20", "edtSeaFrom"}, {"70", "30", "20", "edtSeaTo"},  // starts after its end
        {"far", "5", "20", "edtDistance"},
    };
    for (const Case& c : cases) {
        StudyEntries e;
        e.edtDistance = c.distance;
        e.edtSeaFrom = c.from;
        e.edtSeaTo = c.to;
        // Copied before the swap so that every input can be compared after the error.
        const StudyEntries before = e;
        try {
            fsi::SwapStations(e);
            // Reached only when SwapStations returns without throwing.
            ADD_FAILURE() << "no error for " << c.from << ".." << c.to << " on " << c.distance;
        } catch (const fsi::Error& error) {
            EXPECT_EQ(error.Entry(), c.entry) << error.what();
        }
        // Even when the swap throws, no input may have changed: the swap must not be partly
        // applied.
        for (const fsi::InputRow& row : fsi::kInputCatalogue)
            EXPECT_EQ(fsi::InputValue(row, e), fsi::InputValue(row, before)) << row.control;
    }
}

TEST(StationSwap, TheSwappedStudyIsTheSameLineSeenFromTheOtherEnd)
{
    // The wanted station after the swap is the interferer before it, with
    // its own sea: its column is the interferer's column of before.
    fsi::testing::Study before, after;
    auto& e = before.params.entries;
    e.edtDistance = "70";
    e.edtSeaFrom = "5";
    e.edtSeaTo = "20";
    e.rdgSeaType = 1;
    e.edtTropoTime = "10";
    after.params.entries = e;
    fsi::SwapStations(after.params.entries);
    // Both studies go through the same computation, so any difference between the tables comes
    // from the swap alone.
    for (auto* s : {&before, &after})
        fsi::ComputeStudyTables(s->params, s->messages, s->lblKfactor, s->levels, s->table);
    for (int row = 1; row <= 200; ++row) {
        // ASSERT stops at the first differing row instead of reporting up to 200 failures; the row
        // number doubles as the distance in km.
        ASSERT_EQ(after.table.Cell(fsi::kColWantedSteady, row), before.table.Cell(fsi::kColInterfererSteady, row))
            << row << " km";
        ASSERT_EQ(after.table.Cell(fsi::kColInterfererTropo, row), before.table.Cell(fsi::kColWantedTropo, row))
            << row << " km";
    }
}

}  // namespace
