/*
 * Checks that PrepareStudy and CheckStudyTables, which fill no text grids, match
 * ComputeStudyTables on every case in a shared list. They must give the same error text and entry,
 * the same warnings, the same derived parameters, and station fields that format to the table's
 * cells. RunWith runs any of them on fresh parameters with a recording sink and catches
 * fsi::Error, so outcomes compare as plain values.
 */
#include "StudyFixture.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/PrepareStudy.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace fsi::testing {
namespace {

struct Outcome {
    // Empty when nothing was thrown; entry then stays empty too.
    std::optional<std::string> error;
    std::string entry;
    std::vector<std::string> warnings;
    // Holds the parameters as they stood when run returned or threw, so partly derived values
    // compare as well.
    StudyParameters params;
};

// Each call starts from a copy of the entries, so no run sees values another derived.
Outcome RunWith(const StudyEntries& entries, const std::function<void(StudyParameters&, MessageSink&)>& run)
{
    Outcome o;
    o.params.entries = entries;
    test::RecordedMessages messages;
    try {
        run(o.params, messages);
    } catch (const Error& e) {
        o.error = e.what();
        o.entry = e.Entry();
    }
    // Warnings are kept even after a throw, so messages shown before an error must match too.
    o.warnings = messages.shown;
    return o;
}

struct Case {
    const char* name;
    // Applied to default-constructed entries; an empty change gives the first-start values.
    std::function<void(StudyEntries&)> change;
};

// Studies that fail, warn or pass at each step of the tables.
const Case cases[] = {
    {"first-start values", [](StudyEntries&) {}},
    {"frequency no number", [](StudyEntries& e) { e.edtFreq = "abc"; }},
    {"frequency below 30 MHz", [](StudyEntries& e) { e.edtFreq = "20"; }},
    {"frequency above 3000 MHz", [](StudyEntries& e) { e.edtFreq = "3500"; }},
    {"frequency zero: warning, then no logarithm", [](StudyEntries& e) { e.edtFreq = "0"; }},
    {"wanted power zero", [](StudyEntries& e) { e.edtPowerWanted = "0"; }},
    {"interferer power no number", [](StudyEntries& e) { e.edtPowerInterferer = "x"; }},
    {"other PR read",
     [](StudyEntries& e) {
         // The same unreadable edtPR under two rdgPR choices; both runs must agree in either case.
         e.rdgPR = 3;
         e.edtPR = "-";
     }},
    {"other PR not read",
     [](StudyEntries& e) {
         e.rdgPR = 1;
         e.edtPR = "-";
     }},
    {"maximum FS", [](StudyEntries& e) { e.edtMAXIMUMFS = ""; }},
    {"minimum FS too low for the level table", [](StudyEntries& e) { e.edtMinimumFS = "-1e9"; }},
    {"antenna gain", [](StudyEntries& e) { e.edtRxAntGain = "2,15"; }},
    {"wanted height no number", [](StudyEntries& e) { e.edtHantWanted = "high"; }},
    {"wanted height above 1200 m", [](StudyEntries& e) { e.edtHantWanted = "1300"; }},
    {"both heights bad: the wanted one first",
     [](StudyEntries& e) {
         // With both heights bad, the error entry must match, so the checks must run in the same
         // order.
         e.edtHantWanted = "-1";
         e.edtHantInterferer = "y";
     }},
    {"interferer height above 1200 m", [](StudyEntries& e) { e.edtHantInterferer = "5000"; }},
    {"warning and a bad height",
     [](StudyEntries& e) {
         // A warning followed by an error checks that the warning reaches the sink before the
         // throw in both paths.
         e.edtFreq = "10";
         e.edtHantInterferer = "?";
     }},
    {"frequency that gives no field strength", [](StudyEntries& e) { e.edtFreq = "4.9e-324"; }},
    {"antenna gain that gives no voltage", [](StudyEntries& e) { e.edtRxAntGain = "-1e6"; }},
    {"sea behind the wanted station",
     [](StudyEntries& e) {
         // A stretch starting behind the wanted station, combined with a non-default tropo time.
         e.edtSeaFrom = "-50";
         e.edtSeaTo = "20";
         e.edtTropoTime = "5";
     }},
    {"sea stretch backwards",
     [](StudyEntries& e) {
         e.edtSeaFrom = "20";
         e.edtSeaTo = "10";
     }},
    {"tropo time out of range", [](StudyEntries& e) { e.edtTropoTime = "60"; }},
    {"low antennas",
     [](StudyEntries& e) {
         e.edtHantWanted = "3";
         e.edtHantInterferer = "0";
     }},
};

// Without table texts, a study must fail or warn exactly where the tables do.
TEST(PrepareStudy, FailsAndWarnsAsTheTablesDo)
{
    for (const auto& c : cases) {
        StudyEntries entries;
        c.change(entries);
        const Outcome tables = RunWith(entries, [](StudyParameters& p, MessageSink& m) {
            // Fresh grids, initialised as the tables expect, so every case starts from the same
            // table state.
            MemoryLabel label;
            MemoryTextGrid levels(kLevelCols, kLevelInitialRows), table(kFieldStrengthCols, kFieldStrengthRows);
            InitLevelGrid(levels);
            InitFieldStrengthGrid(table);
            ComputeStudyTables(p, m, label, levels, table);
        });
        const Outcome prepared = RunWith(entries, [](StudyParameters& p, MessageSink& m) { PrepareStudy(p, m); });
        EXPECT_EQ(prepared.error, tables.error) << c.name;
        EXPECT_EQ(prepared.entry, tables.entry) << c.name;
        EXPECT_EQ(prepared.warnings, tables.warnings) << c.name;
        // Exact double equality: both paths must compute these values in the same way, not just
        // close.
        EXPECT_EQ(prepared.params.KFactorDb, tables.params.KFactorDb) << c.name;
        EXPECT_EQ(prepared.params.WantedHeightM, tables.params.WantedHeightM) << c.name;
        EXPECT_EQ(prepared.params.InterfererHeightM, tables.params.InterfererHeightM) << c.name;
    }
}

// The stations it gives are the table's columns before rounding.
TEST(PrepareStudy, StationsGiveTheTableColumns)
{
    Study study;
    study.params.entries.edtFreq = "450";
    // A non-default frequency and receiver type, so any correction the stations apply is
    // exercised.
    study.params.entries.cmbRXtype = 2;
    ComputeStudyTables(study.params, study.messages, study.lblKfactor, study.levels, study.table);

    // A fresh parameter set from the same entries, so PrepareStudy cannot reuse what the table run
    // derived.
    StudyParameters p;
    p.entries = study.params.entries;
    test::RecordedMessages messages;
    const StudyStations stations = PrepareStudy(p, messages);
    for (int row : {1, 17, 250, 1000}) {
        // Matching after two-decimal rounding shows the station value is the one the table
        // rounded.
        EXPECT_EQ(FormatFixed(stations.wanted.Steady(row), 3, 2), study.table.Cell(kColWantedSteady, row)) << row;
        EXPECT_EQ(FormatFixed(stations.wanted.Tropo(row), 3, 2), study.table.Cell(kColWantedTropo, row)) << row;
        EXPECT_EQ(FormatFixed(stations.interferer.Steady(row), 3, 2), study.table.Cell(kColInterfererSteady, row));
        EXPECT_EQ(FormatFixed(stations.interferer.Tropo(row), 3, 2), study.table.Cell(kColInterfererTropo, row));
    }
}

// Without the texts, the tables' checks stop where the filled tables stop,
// cell for cell: also where P.1546-6 finds no field part-way down the table
// (a sea stretch under a station whose effective height is below 0 m).
TEST(CheckStudyTables, FailsWarnsAndGivesWhatTheTablesDo)
{
    // cmbEdition 1 with a sea stretch under a negative effective height: the case where, per the
    // test's comment, no field is found part-way down.
    const Case edition6[] = {
        {"P.1546-6, first-start values", [](StudyEntries& e) { e.cmbEdition = 1; }},
        {"P.1546-6, sea from 50 km under a wanted Heff of -20 m",
         [](StudyEntries& e) {
             e.cmbEdition = 1;
             e.edtSeaFrom = "50";
             e.edtSeaTo = "100";
             e.edtHeffWanted = "-20";
         }},
        {"P.1546-6, all sea under an interferer Heff of -10 m",
         [](StudyEntries& e) {
             e.cmbEdition = 1;
             e.edtSeaFrom = "0";
             e.edtSeaTo = "1000";
             e.edtHeffInterferer = "-10";
         }},
    };
    // Pointers let both arrays go through one loop without copying their std::function members.
    std::vector<const Case*> all;
    for (const Case& c : cases) all.push_back(&c);
    for (const Case& c : edition6) all.push_back(&c);

    for (const Case* c : all) {
        StudyEntries entries;
        c->change(entries);
        Study study;
        // The table run fills this case's own study grids, which the station values are compared
        // against below.
        const Outcome tables = RunWith(entries, [&](StudyParameters& p, MessageSink& m) {
            ComputeStudyTables(p, m, study.lblKfactor, study.levels, study.table);
        });
        MemoryLabel label;
        // Empty unless CheckStudyTables returns; a throw leaves it unset.
        std::optional<StudyStations> stations;
        const Outcome checked = RunWith(
            entries, [&](StudyParameters& p, MessageSink& m) { stations.emplace(CheckStudyTables(p, m, label)); });
        EXPECT_EQ(checked.error, tables.error) << c->name;
        EXPECT_EQ(checked.entry, tables.entry) << c->name;
        EXPECT_EQ(checked.warnings, tables.warnings) << c->name;
        // The K-factor label must read the same as the one the table run wrote.
        EXPECT_EQ(label.Caption(), study.lblKfactor.Caption()) << c->name;
        EXPECT_EQ(checked.params.WantedHeightM, tables.params.WantedHeightM) << c->name;
        EXPECT_EQ(checked.params.InterfererHeightM, tables.params.InterfererHeightM) << c->name;
        // After an error there are no stations to compare, only the error, entry and warnings
        // above.
        if (tables.error) continue;
        ASSERT_TRUE(stations) << c->name;
        // Row 51 lies just past the 50 km sea start in the edition-6 case; SteadyAndTropo gives
        // both fields for a row in one call.
        for (int row : {1, 51, 250, 1000}) {
            const StationField::Pair w = stations->wanted.SteadyAndTropo(row);
            const StationField::Pair i = stations->interferer.SteadyAndTropo(row);
            EXPECT_EQ(FormatFixed(w.steady, 3, 2), study.table.Cell(kColWantedSteady, row)) << c->name << row;
            EXPECT_EQ(FormatFixed(w.tropo, 3, 2), study.table.Cell(kColWantedTropo, row)) << c->name << row;
            EXPECT_EQ(FormatFixed(i.steady, 3, 2), study.table.Cell(kColInterfererSteady, row)) << c->name << row;
            EXPECT_EQ(FormatFixed(i.tropo, 3, 2), study.table.Cell(kColInterfererTropo, row)) << c->name << row;
        }
    }
}

}  // namespace
}  // namespace fsi::testing
