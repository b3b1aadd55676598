// The power sum of several interferers along the line, the line table, the
// aggregate ranges and the verdict. Whole tables and the ranges of many
// studies are checked against a second implementation by
// tests/cli/reference_line.py; here: what a planner relies on in a few
// fixtures that show each rule.

#include "StudyFixture.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/EntryCaptions.h"
#include "study/LineTable.h"
#include "study/Ranges.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using fsi::testing::Study;

const std::string kDash = "\xE2\x80\x94";
const double k3dB = 10 * std::log10(2.0);

fsi::FurtherInterfererEntries& Further(Study& s, int number)
{
    return s.params.entries.furtherInterferers[static_cast<std::size_t>(number - fsi::kFirstFurtherInterferer)];
}

// Interferer `number` with the first-start data of interferer 1 (47 W,
// 100 m, the chosen 10 dB) at `position`.
void LikeInterfererOne(Study& s, int number, const std::string& position, const std::string& name = {})
{
    Further(s, number) = {name, position, "47", "100", "10", ""};
}

void RunTables(Study& s) { fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table); }

double Cell(const fsi::TextGrid& grid, int col, int row) { return fsi::ParseDecimal(grid.Cell(col, row)); }

TEST(PowerSum, AddsPowersNotDecibels)
{
    const double none = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(fsi::PowerSumDb({}), none);
    EXPECT_EQ(fsi::PowerSumDb({37.25}), 37.25);  // one level is itself, to the bit
    EXPECT_NEAR(fsi::PowerSumDb({40, 40}), 40 + k3dB, 1e-12);
    EXPECT_NEAR(fsi::PowerSumDb({40, 40, 40, 40}), 40 + 2 * k3dB, 1e-12);
    EXPECT_NEAR(fsi::PowerSumDb({30, 40}), 40.413926851582, 1e-9);  // 10 log10(1000 + 10000)
    EXPECT_NEAR(fsi::PowerSumDb({-300, 20}), 20, 1e-12);            // far apart: the larger alone
}

// With interferer 1 alone the line is the field-strength table read
// across: I at x is the table's "Ei+PR" at D - x, to the last digit.
TEST(LineTable, WithOneInterfererReadsTheTableAcross)
{
    Study s;
    RunTables(s);
    const fsi::MemoryTextGrid line = fsi::LineTable(s.params);
    ASSERT_EQ(line.RowCount(), fsi::kLineRows);
    EXPECT_EQ(line.Cell(0, 0), "x (km)");
    EXPECT_EQ(line.Cell(7, 0), "Dominant");
    for (const int x : {1, 15, 100, 199}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(line.Cell(0, x), fsi::FormatWhole(x));
        EXPECT_EQ(line.Cell(1, x), s.table.Cell(fsi::kColWantedSteady, x));
        EXPECT_EQ(line.Cell(2, x), s.table.Cell(fsi::kColWantedTropo, x));
        EXPECT_EQ(line.Cell(3, x), s.table.Cell(fsi::kColInterfererSteadyPr, 200 - x));
        EXPECT_EQ(line.Cell(4, x), s.table.Cell(fsi::kColInterfererTropoPr, 200 - x));
        EXPECT_NEAR(Cell(line, 6, x), Cell(line, 1, x) - Cell(line, 4, x), 0.011);
        EXPECT_EQ(line.Cell(7, x), "INTERFERER");
    }
    // Past interferer 1 its paths run the other way, as far again.
    EXPECT_EQ(line.Cell(4, 215), s.table.Cell(fsi::kColInterfererTropoPr, 15));
    // At the interferer and within 1 km of it: its field at 1 km.
    EXPECT_EQ(line.Cell(4, 200), s.table.Cell(fsi::kColInterfererTropoPr, 1));
}

TEST(Aggregate, TwoIdenticalInterferersAtOnePlaceAddThreeDecibels)
{
    Study one, two;
    LikeInterfererOne(two, 2, "200");
    RunTables(one);
    RunTables(two);
    const fsi::Aggregate alone(one.params), twice(two.params);
    ASSERT_EQ(twice.Sources().size(), 2u);
    for (const double x : {1.0, 15.0, 150.5, 199.0, 640.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(twice.At(x).steady - alone.At(x).steady, k3dB, 1e-9);
        EXPECT_NEAR(twice.At(x).tropo - alone.At(x).tropo, k3dB, 1e-9);
        EXPECT_EQ(twice.At(x).dominant, 0u);  // the first of equals
    }
    EXPECT_NEAR(k3dB, 3.0103, 1e-4);
}

// A further interferer's "Heff" is its effective height in a P.1546-6
// study (empty: its Hant), as "Heff interferer" is interferer 1's: the same
// inputs at the same place bring the same field, so the sum is 3 dB up to
// the bit's noise. A P.1546-1 study never reads it, not even a bad text.
TEST(Aggregate, FurtherInterfererHeffCountsInEditionSixOnly)
{
    struct Case {
        int edition;
        std::string heffOne;  // "Heff interferer"
        std::string heffTwo;  // "Interferer 2 Heff"
        bool sameAsOne;       // interferer 2 brings what interferer 1 brings
    };
    const Case cases[] = {
        {1, "300", "300", true}, {1, "", "", true},     {1, "300", "", false},
        {1, "", "300", false},   {0, "", "junk", true}, {0, "300", "-50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        SCOPED_TRACE(c.heffOne + " / " + c.heffTwo);
        Study one, two;
        for (Study* s : {&one, &two}) {
            s->params.entries.cmbEdition = c.edition;
            s->params.entries.edtHeffInterferer = c.heffOne;
        }
        LikeInterfererOne(two, 2, "200");
        Further(two, 2).heff = c.heffTwo;
        RunTables(one);
        RunTables(two);
        const fsi::Aggregate alone(one.params), twice(two.params);
        for (const double x : {1.0, 150.5, 640.0}) {
            SCOPED_TRACE(x);
            const double added = twice.At(x).tropo - alone.At(x).tropo;
            if (c.sameAsOne)
                EXPECT_NEAR(added, k3dB, 1e-9);
            else
                EXPECT_GT(std::abs(added - k3dB), 0.01);
        }
    }
    Study bad;
    bad.params.entries.cmbEdition = 1;
    LikeInterfererOne(bad, 2, "200");
    Further(bad, 2).heff = "junk";
    RunTables(bad);
    try {
        const fsi::Aggregate aggregate(bad.params);
        ADD_FAILURE() << "no error";
    } catch (const fsi::Error& e) {
        EXPECT_EQ(e.Entry(), "sgdInterferers.2.Heff");
    }
}

// Behind the wanted station the paths run the other way: an interferer
// 100 km behind it is as far from x = 50 as interferer 1 at 200 km, so it
// brings the same; nearer the wanted station it brings more and dominates.
TEST(Aggregate, InterfererBehindTheWantedStation)
{
    Study s;
    LikeInterfererOne(s, 4, "-100", "BEHIND");
    RunTables(s);
    const fsi::Aggregate a(s.params);
    ASSERT_EQ(a.Sources().size(), 2u);
    EXPECT_EQ(a.Sources()[1].site.number, 4);
    const fsi::StationField::Pair first = a.Term(0, 50), behind = a.Term(1, 50);
    EXPECT_EQ(behind.steady, first.steady);
    EXPECT_EQ(behind.tropo, first.tropo);
    EXPECT_NEAR(a.At(50).tropo - first.tropo, k3dB, 1e-9);
    EXPECT_EQ(a.At(20).dominant, 1u);
    EXPECT_EQ(a.Sources()[a.At(20).dominant].site.name, "BEHIND");
    EXPECT_EQ(a.Sources()[a.At(120).dominant].site.name, "INTERFERER");
}

TEST(Aggregate, CloserThanOneKmTheFieldAtOneKm)
{
    Study s;
    LikeInterfererOne(s, 2, "30.4");
    RunTables(s);
    const fsi::Aggregate a(s.params);
    const fsi::StationField::Pair atOneKm = a.Term(1, 31.4);
    for (const double x : {29.4, 29.9, 30.4, 31.0}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(a.Term(1, x).tropo, atOneKm.tropo);
        EXPECT_EQ(a.Term(1, x).steady, atOneKm.steady);
    }
    EXPECT_LT(a.Term(1, 32).tropo, atOneKm.tropo);
}

TEST(AggregateRanges, AFarWeakInterfererChangesNoRangeText)
{
    for (const std::string radius : {"", "25"}) {
        SCOPED_TRACE(radius);
        Study classic, far;
        classic.params.entries.edtServiceRadius = far.params.entries.edtServiceRadius = radius;
        Further(far, 7) = {"FAR", "950", "0.01", "10", "-80", ""};
        RunTables(classic);
        RunTables(far);
        const fsi::StudyRanges before = fsi::ComputeRanges(classic.params);
        const fsi::AggregateRanges after = fsi::ComputeAggregateRanges(far.params);
        for (int i = 0; i < fsi::kRangeCount; ++i) EXPECT_EQ(after.ranges[i].text, before[i].text) << i;
        EXPECT_EQ(fsi::ComputeRanges(far.params)[fsi::kRangeUsable].text, before[fsi::kRangeUsable].text);
        EXPECT_EQ(after.verdict.rfind("Protected to ", 0), 0u) << after.verdict;
    }
}

// The interference-limited ranges take the sum: a second interferer like
// interferer 1 at its place shortens them; the separations of interferer 1
// then have less room, and none where the others alone already reach the
// wanted field at the radius.
TEST(AggregateRanges, OthersShortenTheRangesAndTheRoomOfInterfererOne)
{
    Study classic, twin, strong;
    for (Study* s : {&classic, &twin, &strong}) s->params.entries.edtServiceRadius = "20";
    LikeInterfererOne(twin, 2, "200");
    Further(strong, 2) = {"NEAR", "25", "1000", "150", "10", ""};
    for (Study* s : {&classic, &twin, &strong}) RunTables(*s);
    const fsi::StudyRanges a = fsi::ComputeRanges(classic.params);
    const fsi::StudyRanges b = fsi::ComputeRanges(twin.params);
    for (const int i : {fsi::kRangeInterferenceSteady, fsi::kRangeInterferenceTropo, fsi::kRangeUsable}) {
        ASSERT_TRUE(a[i].km && b[i].km) << i;
        EXPECT_LT(*b[i].km, *a[i].km) << i;
    }
    for (const int i : {fsi::kRangeSeparationSteady, fsi::kRangeSeparationTropo}) {
        ASSERT_TRUE(a[i].km && b[i].km) << i;
        EXPECT_GT(*b[i].km, *a[i].km) << i;
    }
    const fsi::AggregateRanges near = fsi::ComputeAggregateRanges(strong.params);
    EXPECT_EQ(near.ranges[fsi::kRangeSeparationSteady].text, kDash);
    EXPECT_EQ(near.ranges[fsi::kRangeSeparationTropo].text, kDash);
}

// Without a service radius the radius is the usable range; where the tropo
// crossing sets it, the wanted field is all the interference there, so
// interferer 1 may bring exactly what it brings: its tropo separation is the
// distance itself, however much the others bring (a near, strong one here:
// the level left to interferer 1 is then far below the wanted field, and
// working it out as a difference kept only rounding). At 50 % of the time
// the steady fields are the tropo ones, and so is the steady separation.
TEST(AggregateRanges, AtAUsableRangeTheCrossingSetsTheSeparationIsTheDistance)
{
    for (const char* power : {"47", "1000", "5000"}) {
        for (const char* time : {"1", "50"}) {
            SCOPED_TRACE(std::string(power) + " W, " + time + " %");
            Study s;
            s.params.entries.edtDistance = "372";
            s.params.entries.edtPowerInterferer = "1";
            s.params.entries.edtTropoTime = time;
            Further(s, 2) = {"NEAR", "-20", power, "150", "10", ""};
            RunTables(s);
            const fsi::AggregateRanges r = fsi::ComputeAggregateRanges(s.params);
            ASSERT_TRUE(r.ranges[fsi::kRangeUsable].km && r.ranges[fsi::kRangeInterferenceTropo].km);
            ASSERT_EQ(*r.ranges[fsi::kRangeUsable].km, *r.ranges[fsi::kRangeInterferenceTropo].km);
            ASSERT_TRUE(r.ranges[fsi::kRangeSeparationTropo].km) << r.ranges[fsi::kRangeSeparationTropo].text;
            EXPECT_NEAR(*r.ranges[fsi::kRangeSeparationTropo].km, 372, 0.05);
            if (std::string(time) == "50") {
                EXPECT_EQ(r.ranges[fsi::kRangeSeparationSteady].text, r.ranges[fsi::kRangeSeparationTropo].text);
            }
        }
    }
}

// The verdict reads the line's tropo margins at the whole km up to the
// service radius: its worst, where, and who dominates there.
TEST(Verdict, TheWorstTropoMarginOfTheLineUpToTheRadius)
{
    struct Case {
        std::string radius;
        std::string expectedStart;
    };
    for (const Case& c : {Case{"20", "Protected to 20.0 km: no \xE2\x80\x94 margin \xE2\x88\x92"},
                          Case{"12.5", "Protected to 12.5 km: yes \xE2\x80\x94 worst margin "}}) {
        SCOPED_TRACE(c.radius);
        Study s;
        s.params.entries.edtServiceRadius = c.radius;
        Further(s, 3) = {"", "40", "1", "100", "10", ""};  // unnamed: "INTERFERER 3"
        RunTables(s);
        const fsi::MemoryTextGrid line = fsi::LineTable(s.params);
        int worstKm = 1;
        for (int x = 2; x <= static_cast<int>(std::stod(c.radius)); ++x)
            if (Cell(line, 6, x) < Cell(line, 6, worstKm)) worstKm = x;
        std::string margin = line.Cell(6, worstKm);
        margin = fsi::FormatFixed(fsi::ParseDecimal(margin), 1, 1);
        if (margin[0] == '-') margin.replace(0, 1, "\xE2\x88\x92");
        const std::string verdict = fsi::ComputeAggregateRanges(s.params).verdict;
        EXPECT_EQ(verdict.rfind(c.expectedStart, 0), 0u) << verdict;
        EXPECT_NE(verdict.find(margin + " dB at " + fsi::FormatWhole(worstKm) + " km, " + line.Cell(7, worstKm)),
                  std::string::npos)
            << verdict;
        EXPECT_EQ(line.Cell(7, worstKm), "INTERFERER 3");
    }
    Study tooShort;
    tooShort.params.entries.edtServiceRadius = "0.5";
    LikeInterfererOne(tooShort, 2, "60");
    RunTables(tooShort);
    EXPECT_EQ(fsi::ComputeAggregateRanges(tooShort.params).verdict, kDash);
}

// A bad cell of a further interferer stops the study with a message that
// names the interferer and the column, and the cell for the focus; a row
// without a position is absent, whatever else it holds.
TEST(Aggregate, BadCellsNameTheirRowAndColumn)
{
    struct Case {
        int number;
        std::string fsi::FurtherInterfererEntries::*member;
        std::string text;
        std::string control;
        std::string message;
    };
    const Case cases[] = {
        {3, &fsi::FurtherInterfererEntries::position, "x", "sgdInterferers.3.position",
         "Interferer 3 position (km): 'x' is not a valid floating point value."},
        {2, &fsi::FurtherInterfererEntries::power, "0", "sgdInterferers.2.power", "Interferer 2 e.r.p. (W): "},
        {10, &fsi::FurtherInterfererEntries::power, "", "sgdInterferers.10.power", "Interferer 10 e.r.p. (W): "},
        {5, &fsi::FurtherInterfererEntries::hant, "4,5", "sgdInterferers.5.Hant", "Interferer 5 Hant (m): "},
        {9, &fsi::FurtherInterfererEntries::pr, "ten", "sgdInterferers.9.PR", "Interferer 9 PR (dB): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Study s;
        LikeInterfererOne(s, c.number, "50");
        Further(s, c.number).*c.member = c.text;
        RunTables(s);
        try {
            fsi::ComputeRanges(s.params);
            ADD_FAILURE() << "no error";
        } catch (const fsi::Error& e) {
            EXPECT_EQ(e.Entry(), c.control);
            EXPECT_EQ(fsi::EntryMessage(e).rfind(c.message, 0), 0u) << fsi::EntryMessage(e);
        }
        EXPECT_THROW(fsi::LineTable(s.params), fsi::Error);
    }
    Study absent;
    Further(absent, 4) = {"NOWHERE", " ", "not a number", "-", "?", ""};
    RunTables(absent);
    EXPECT_FALSE(fsi::HasFurtherInterferers(absent.params.entries));
    EXPECT_EQ(fsi::Aggregate(absent.params).Sources().size(), 1u);
}

}  // namespace
