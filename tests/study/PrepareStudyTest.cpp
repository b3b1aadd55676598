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
    std::optional<std::string> error;
    std::string entry;
    std::vector<std::string> warnings;
    StudyParameters params;
};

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
    o.warnings = messages.shown;
    return o;
}

// Without table texts, a study must fail or warn exactly where the tables do.
TEST(PrepareStudy, FailsAndWarnsAsTheTablesDo)
{
    struct Case {
        const char* name;
        std::function<void(StudyEntries&)> change;
    } const cases[] = {
        {"first-start values", [](StudyEntries&) {}},
        {"frequency no number", [](StudyEntries& e) { e.edtFreq = "abc"; }},
        {"frequency below 30 MHz", [](StudyEntries& e) { e.edtFreq = "20"; }},
        {"frequency above 3000 MHz", [](StudyEntries& e) { e.edtFreq = "3500"; }},
        {"frequency zero: warning, then no logarithm", [](StudyEntries& e) { e.edtFreq = "0"; }},
        {"wanted power zero", [](StudyEntries& e) { e.edtPowerWanted = "0"; }},
        {"interferer power no number", [](StudyEntries& e) { e.edtPowerInterferer = "x"; }},
        {"other PR read",
         [](StudyEntries& e) {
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
             e.edtHantWanted = "-1";
             e.edtHantInterferer = "y";
         }},
        {"interferer height above 1200 m", [](StudyEntries& e) { e.edtHantInterferer = "5000"; }},
        {"warning and a bad height",
         [](StudyEntries& e) {
             e.edtFreq = "10";
             e.edtHantInterferer = "?";
         }},
        {"frequency that gives no field strength", [](StudyEntries& e) { e.edtFreq = "4.9e-324"; }},
        {"antenna gain that gives no voltage", [](StudyEntries& e) { e.edtRxAntGain = "-1e6"; }},
        {"sea behind the wanted station",
         [](StudyEntries& e) {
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
    for (const auto& c : cases) {
        StudyEntries entries;
        c.change(entries);
        const Outcome tables = RunWith(entries, [](StudyParameters& p, MessageSink& m) {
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
    study.params.entries.cmbRXtype = 2;
    ComputeStudyTables(study.params, study.messages, study.lblKfactor, study.levels, study.table);

    StudyParameters p;
    p.entries = study.params.entries;
    test::RecordedMessages messages;
    const StudyStations stations = PrepareStudy(p, messages);
    for (int row : {1, 17, 250, 1000}) {
        EXPECT_EQ(FormatFixed(stations.wanted.Steady(row), 3, 2), study.table.Cell(kColWantedSteady, row)) << row;
        EXPECT_EQ(FormatFixed(stations.wanted.Tropo(row), 3, 2), study.table.Cell(kColWantedTropo, row)) << row;
        EXPECT_EQ(FormatFixed(stations.interferer.Steady(row), 3, 2), study.table.Cell(kColInterfererSteady, row));
        EXPECT_EQ(FormatFixed(stations.interferer.Tropo(row), 3, 2), study.table.Cell(kColInterfererTropo, row));
    }
}

}  // namespace
}  // namespace fsi::testing
