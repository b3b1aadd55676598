/*
 * Checks how the sea-stretch and time-percentage entries shape the 1000-row field-strength table.
 * ExpectClassicTable rebuilds every row from the P.1546 curves for an all-land path at 50 % and 1
 * % and compares it as text. This shows that neutral inputs leave the classic table as it was. The
 * other tests cover: StationPath's sea length on each station's own path; cells using
 * FieldStrengthOnPath with that length; the low-antenna refusal only where a path meets sea; which
 * entry each input error names; and the caption and path-note texts.
 */
#include "StudyFixture.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/PathProfile.h"
#include "study/PathAndTime.h"
#include "study/StationField.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using fsi::itu1546::SeaType;
using fsi::testing::Study;

// Fills both s.levels and s.table; input errors surface as a thrown fsi::Error.
void RunStudy(Study& s) { fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table); }

// The classic table, cell by cell, straight from the model: all land, 50 %
// and 1 %, ((e.r.p. - 30) + curve) + correction.
void ExpectClassicTable(const Study& s)
{
    const auto& p = s.params;
    // Cells are compared as text with two decimals, so the check is equality after rounding, not
    // of the doubles.
    const auto cell = [](double v) { return fsi::FormatFixed(v, 3, 2); };
    // Row n stands for a distance of n km.
    for (int n = 1; n <= 1000; ++n) {
        const double d = n;
        // Each field is e.r.p. in dB minus 30 plus the land ("L") curve for the given time label,
        // plus the receiver-type correction.
        const auto field = [&](double erpDb, double h, const char* time) {
            return erpDb - 30 + fsi::itu1546::FieldStrength1546(time, "L", p.FrequencyMHz, h, d) + p.RxTypeCorrectionDb;
        };
        const double ws = field(p.WantedErpDb, p.WantedHeightM, "50");
        const double wt = field(p.WantedErpDb, p.WantedHeightM, "01");
        const double is = field(p.InterfererErpDb, p.InterfererHeightM, "50");
        const double it = field(p.InterfererErpDb, p.InterfererHeightM, "01");
        // The column order is: wanted 50 %, wanted 1 %, interferer 50 %, interferer 50 % plus
        // protection ratio, interferer 1 %, interferer 1 % plus protection ratio.
        const std::vector<std::string> expected = {
            cell(ws), cell(wt), cell(is), cell(is + p.ProtectionRatioDb), cell(it), cell(it + p.ProtectionRatioDb)};
        // ASSERT stops at the first differing row rather than reporting up to 1000 of them.
        ASSERT_EQ(s.Row(n), expected) << "row " << n;
    }
}

TEST(PathAndTimeStudy, DefaultInputsChangeNothing)
{
    struct Case {
        const char* name;
        // Each case edits the default entries in a way that must neither show a message nor change
        // any cell.
        std::function<void(fsi::StudyEntries&)> set;
    } const cases[] = {
        {"first start", [](fsi::StudyEntries&) {}},
        {"low antennas, UHF, mobile",
         [](fsi::StudyEntries& e) {
             e.edtFreq = "450";
             e.edtHantWanted = "4";
             e.edtHantInterferer = "0";
             e.cmbRXtype = 1;
         }},
        {"high antennas, warm sea chosen but no stretch",
         [](fsi::StudyEntries& e) {
             e.edtHantWanted = "1200";
             e.edtHantInterferer = "600";
             e.rdgSeaType = 1;
             // A warm sea choice with a blank start has no stretch, so the sea type alone changes
             // nothing.
             e.edtSeaFrom = "  ";
         }},
        {"distance no number: not read without sea", [](fsi::StudyEntries& e) { e.edtDistance = "far"; }},
        {"tropo time written as 1.0", [](fsi::StudyEntries& e) { e.edtTropoTime = " 1.0 "; }},
        {"zero-length stretch", [](fsi::StudyEntries& e) { e.edtSeaFrom = e.edtSeaTo = "30"; }},
    };
    for (const auto& c : cases) {
        // Names the case in failures raised inside ExpectClassicTable.
        SCOPED_TRACE(c.name);
        Study s;
        c.set(s.params.entries);
        RunStudy(s);
        EXPECT_TRUE(s.messages.shown.empty());
        ExpectClassicTable(s);
    }
}

// With a tropo time of 10 %, only the tropo columns move to the 10 % curve; the steady columns
// keep the 50 % one.
TEST(PathAndTimeStudy, TropoTimeMovesOnlyTheTropoColumns)
{
    Study s;
    s.params.entries.edtTropoTime = "10";
    RunStudy(s);
    const auto& p = s.params;
    for (int n : {1, 10, 21, 200, 999}) {
        const double d = n;
        const auto value = [&](int col) { return fsi::ParseDecimal(s.table.Cell(col, n)); };
        // The test uses 160 MHz with a 40 m wanted and a 100 m interferer antenna, adding no
        // receiver correction to these values.
        const double w10 = p.WantedErpDb - 30 + fsi::itu1546::FieldStrength1546("10", "L", 160, 40, d);
        const double i10 = p.InterfererErpDb - 30 + fsi::itu1546::FieldStrength1546("10", "L", 160, 100, d);
        const double w50 = p.WantedErpDb - 30 + fsi::itu1546::FieldStrength1546("50", "L", 160, 40, d);
        EXPECT_EQ(s.table.Cell(fsi::kColWantedTropo, n), fsi::FormatFixed(w10, 3, 2)) << n;
        EXPECT_EQ(s.table.Cell(fsi::kColInterfererTropo, n), fsi::FormatFixed(i10, 3, 2)) << n;
        // The protection-ratio column is the tropo value plus 10 dB.
        EXPECT_EQ(s.table.Cell(fsi::kColInterfererTropoPr, n), fsi::FormatFixed(i10 + 10, 3, 2)) << n;
        EXPECT_EQ(s.table.Cell(fsi::kColWantedSteady, n), fsi::FormatFixed(w50, 3, 2)) << n;
        // Each column is rounded on its own, so their difference may be off 10 by up to 0.01; the
        // tolerance is 0.011.
        EXPECT_NEAR(value(fsi::kColInterfererSteadyPr) - value(fsi::kColInterfererSteady), 10, 0.011);
    }
}

// Worked examples. A wanted path to x = 30 over sea 20..50 covers [20, 30], giving 10 km. An
// interferer path to 170 is [30, 200] and covers [30, 50], giving 20 km. An interferer path to 600
// is [-400, 200], which never reaches sea at 250..300.
TEST(StationPath, SeaOnEachStationsPath)
{
    // The line runs from the wanted station (0 km) to the interferer (D =
    // 200 km). The wanted station's path to x is [0, x], the interferer's
    // [200 - x, 200]; both may run past the other station.
    struct Case {
        const char* what;
        bool wanted;
        double from, to, x, seaKm;
    } const cases[] = {
        {"wanted, short of the sea", true, 20, 50, 15, 0},
        {"wanted, ends on the sea", true, 20, 50, 30, 10},
        {"wanted, across it", true, 20, 50, 120, 30},
        {"wanted, sea from its foot", true, 0, 5, 3, 3},
        {"wanted, sea past the interferer", true, 250, 300, 280, 30},
        {"wanted, short of sea past the interferer", true, 250, 300, 200, 0},
        {"wanted, sea covering both stations", true, 0, 400, 350, 350},
        {"interferer, short of the sea", false, 20, 50, 150, 0},
        {"interferer, ends on the sea", false, 20, 50, 170, 20},
        {"interferer, past the wanted station", false, 20, 50, 300, 30},
        {"interferer, sea from the wanted station's foot", false, 0, 5, 260, 5},
        {"interferer, sea past itself", false, 250, 300, 600, 0},
        {"interferer, sea covering both stations", false, 0, 400, 150, 150},
        {"interferer, sea covering both, past the wanted", false, 0, 400, 350, 200},
    };
    for (const auto& c : cases) {
        fsi::StationPath path;
        path.positionKm = c.wanted ? 0 : 200;
        path.towardsHigher = c.wanted;
        path.seaFromKm = c.from;
        path.seaToKm = c.to;
        // Every expected length here is a whole number of km, so exact comparison is used.
        EXPECT_EQ(path.SeaKm(c.x), c.seaKm) << c.what;
    }
    // The fields in order are position, direction, sea start, sea end and sea type. The interferer
    // at 200 looks towards lower km, so sea at 250..300 lies behind it.
    fsi::StationPath interferer{200, false, 250, 300, SeaType::Cold};
    EXPECT_FALSE(interferer.CanReachSea());  // its paths all run away from that sea
    fsi::StationPath wanted{0, true, 250, 300, SeaType::Cold};
    EXPECT_TRUE(wanted.CanReachSea());
}

TEST(PathAndTimeStudy, CellsFollowTheSeaOnEachPath)
{
    Study s;
    auto& e = s.params.entries;
    e.edtDistance = "100";
    e.edtSeaFrom = "20";
    e.edtSeaTo = "60";
    e.rdgSeaType = 1;
    e.edtTropoTime = "5";
    RunStudy(s);
    const auto& p = s.params;
    const auto expect = [&](int col, double erpDb, double h, double t, int n, double seaKm) {
        // The time percentage goes in as a number, and the sea length is the one for this
        // station's own path at row n.
        const double v = erpDb - 30 + fsi::itu1546::FieldStrengthOnPath(t, SeaType::Warm, 160, h, n, seaKm);
        EXPECT_EQ(s.table.Cell(col, n), fsi::FormatFixed(v, 3, 2)) << "column " << col << " row " << n;
    };
    struct Row {
        int n;
        double wantedSeaKm;      // [0, n] on [20, 60]
        // Example at n = 50: the wanted path [0, 50] takes 30 km of [20, 60], and the interferer's
        // [50, 100] takes 10 km.
        double interfererSeaKm;  // [100 - n, 100] on [20, 60]
    } const rows[] = {{10, 0, 0},    {30, 10, 0},   {50, 30, 10},  {70, 40, 30},
                      {100, 40, 40}, {150, 40, 40}, {1000, 40, 40}};
    for (const auto& r : rows) {
        expect(fsi::kColWantedSteady, p.WantedErpDb, 40, 50, r.n, r.wantedSeaKm);
        expect(fsi::kColWantedTropo, p.WantedErpDb, 40, 5, r.n, r.wantedSeaKm);
        expect(fsi::kColInterfererSteady, p.InterfererErpDb, 100, 50, r.n, r.interfererSeaKm);
        expect(fsi::kColInterfererTropo, p.InterfererErpDb, 100, 5, r.n, r.interfererSeaKm);
    }
    // The ranges and everything else read the same fields.
    const fsi::StationField interferer = fsi::InterfererField(p);
    EXPECT_EQ(fsi::FormatFixed(interferer.Tropo(50), 3, 2), s.table.Cell(fsi::kColInterfererTropo, 50));
}

TEST(PathAndTimeStudy, LowAntennaRefusedOnlyWhereItsPathsMeetTheSea)
{
    {
        // The distance is 100 km and the sea lies at 150..200, beyond the interferer, so a 5 m
        // interferer antenna is accepted and the land curve is used.
        Study s;  // sea past the interferer: the interferer's paths stay on land
        auto& e = s.params.entries;
        e.edtDistance = "100";
        e.edtSeaFrom = "150";
        e.edtSeaTo = "200";
        e.edtHantInterferer = "5";
        EXPECT_NO_THROW(RunStudy(s));
        EXPECT_EQ(s.table.Cell(fsi::kColInterfererSteady, 500),
                  fsi::FormatFixed(
                      s.params.InterfererErpDb - 30 + fsi::itu1546::FieldStrength1546("50", "L", 160, 5, 500), 3, 2));
    }
    {
        Study s;
        auto& e = s.params.entries;
        e.edtSeaFrom = "150";
        e.edtSeaTo = "200";
        // The wanted station at 0 looks towards higher km, so its paths reach the sea at 150..200
        // and a 5 m antenna is refused.
        e.edtHantWanted = "5";
        try {
            RunStudy(s);
            ADD_FAILURE() << "5 m over sea accepted";
        } catch (const fsi::Error& err) {
            EXPECT_EQ(err.Entry(), "edtHantWanted");
            EXPECT_NE(std::string(err.what()).find("5 m"), std::string::npos) << err.what();
        }
        // The refusal comes before any cell is written.
        EXPECT_EQ(s.table.Cell(fsi::kColWantedSteady, 1), "");  // nothing written
    }
}

TEST(PathAndTimeStudy, ErrorsNameTheirEntry)
{
    struct Case {
        const char* what;
        std::function<void(fsi::StudyEntries&)> set;
        const char* entry;
    } const cases[] = {
        {"tropo time no number", [](fsi::StudyEntries& e) { e.edtTropoTime = "ten"; }, "edtTropoTime"},
        {"tropo time empty", [](fsi::StudyEntries& e) { e.edtTropoTime = ""; }, "edtTropoTime"},
        {"tropo time below 1 %", [](fsi::StudyEntries& e) { e.edtTropoTime = "0.5"; }, "edtTropoTime"},
        {"tropo time above 50 %", [](fsi::StudyEntries& e) { e.edtTropoTime = "50.1"; }, "edtTropoTime"},
        {"sea from no number",
         [](fsi::StudyEntries& e) {
             e.edtSeaFrom = "coast";
             e.edtSeaTo = "5";
         },
         "edtSeaFrom"},
        {"sea from empty", [](fsi::StudyEntries& e) { e.edtSeaTo = "5"; }, "edtSeaFrom"},
        {"sea to empty", [](fsi::StudyEntries& e) { e.edtSeaFrom = "5"; }, "edtSeaTo"},
        {"sea to no number",
         [](fsi::StudyEntries& e) {
             e.edtSeaFrom = "5";
             // A comma is not read as a decimal point.
             e.edtSeaTo = "1,5";
         },
         "edtSeaTo"},
        {"sea to behind sea from",
         [](fsi::StudyEntries& e) {
             // A backwards stretch, whether below zero or reversed, is blamed on the sea-to entry.
             e.edtSeaFrom = "0";
             e.edtSeaTo = "-5";
         },
         "edtSeaTo"},
        {"sea from after sea to",
         [](fsi::StudyEntries& e) {
             e.edtSeaFrom = "50";
             e.edtSeaTo = "20";
         },
         "edtSeaTo"},
        {"distance no number with sea",
         [](fsi::StudyEntries& e) {
             e.edtSeaFrom = "5";
             e.edtSeaTo = "20";
             // The distance is read only when a sea stretch exists; compare the "far" case that
             // passes without sea.
             e.edtDistance = "far";
         },
         "edtDistance"},
    };
    for (const auto& c : cases) {
        Study s;
        c.set(s.params.entries);
        try {
            RunStudy(s);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const fsi::Error& err) {
            EXPECT_EQ(err.Entry(), c.entry) << c.what << ": " << err.what();
        }
    }
}

TEST(PathAndTimeTexts, CheckBoxCaptionsNameThePercentage)
{
    struct Case {
        double t;
        const char* wanted;
        const char* interferer;
    } const cases[] = {
        {1, "show wanted tropo (1% of time) (red) ", "show interferer tropo (1% of time) (red) "},
        {10, "show wanted tropo (10% of time) (red) ", "show interferer tropo (10% of time) (red) "},
        {2.5, "show wanted tropo (2.5% of time) (red) ", "show interferer tropo (2.5% of time) (red) "},
    };
    // Captions print the percentage without trailing zeros and end with a space.
    for (const auto& c : cases) {
        EXPECT_EQ(fsi::WantedTropoCaption(c.t), c.wanted);
        EXPECT_EQ(fsi::InterfererTropoCaption(c.t), c.interferer);
    }
    struct Text {
        const char* text;
        std::optional<double> t;
    } const texts[] = {{"1", 1},           {" 10 ", 10},        {"50", 50}, {"0.5", std::nullopt}, {"x", std::nullopt},
                       {"", std::nullopt}, {"51", std::nullopt}};
    // TropoTimeOf trims spaces and accepts only numbers from 1 to 50; anything else gives nullopt.
    for (const auto& c : texts) EXPECT_EQ(fsi::TropoTimeOf(c.text), c.t) << c.text;
}

TEST(PathAndTimeTexts, NoteNamesThePath)
{
    struct Case {
        const char* from;
        const char* to;
        int seaType;
        const char* distance;
        const char* note;
    } const cases[] = {
        {"", "", 0, "200", "Propagation over land path."},
        {"", "", 1, "200", "Propagation over land path."},
        {"20", "50", 0, "200", "Propagation over land and cold sea path."},
        {"20", "50", 1, "200", "Propagation over land and warm sea path."},
        {"250", "300", 1, "200", "Propagation over land and warm sea path."},
        {"0", "200", 0, "200", "Propagation over cold sea path."},
        {"0", "1000", 1, "200", "Propagation over warm sea path."},
        {"0", "1000", 1, "far", "Propagation over land and warm sea path."},
        {"30", "30", 0, "200", "Propagation over land path."},  // no length
        {"50", "20", 0, "200", "Propagation over land path."},  // not a stretch
        {"x", "20", 0, "200", "Propagation over land path."},
    };
    for (const auto& c : cases) {
        fsi::StudyEntries e;
        e.edtSeaFrom = c.from;
        e.edtSeaTo = c.to;
        e.rdgSeaType = c.seaType;
        e.edtDistance = c.distance;
        EXPECT_EQ(fsi::PathNote(e), c.note) << c.from << ".." << c.to;
    }
}

}  // namespace
