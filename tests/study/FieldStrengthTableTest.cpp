#include "StudyFixture.h"

#include "common/Error.h"
#include "study/PrepareStudy.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

namespace {

using fsi::testing::Study;
using Cells = std::vector<std::string>;

void RunStudy(Study& s) { fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table); }

// 1000 W for both, 100 MHz, 37.5 m for both, reference reception, co-channel.
void CurveValuesUnchanged(Study& s)
{
    auto& e = s.params.entries;
    e.edtPowerWanted = e.edtPowerInterferer = "1000";
    e.edtFreq = "100";
    e.edtHantWanted = e.edtHantInterferer = "37.5";
}

TEST(FieldStrengthTable, GridAsCreated)
{
    Study s;
    EXPECT_EQ(s.table.Cell(0, 0), "n");
    EXPECT_EQ(s.table.Cell(5, 0), "Ei+PR s");
    EXPECT_EQ(s.table.Cell(1, 1), "1");
    EXPECT_EQ(s.table.Cell(1, 1000), "1000");
    EXPECT_EQ(s.table.Cell(0, 10), "");
    EXPECT_EQ(s.table.Cell(2, 10), "");
}

TEST(FieldStrengthTable, PublishedRows)
{
    Study s;
    CurveValuesUnchanged(s);
    RunStudy(s);
    EXPECT_EQ(s.Row(10), (Cells{"62.99", "63.58", "62.99", "72.99", "63.58", "73.58"}));
    EXPECT_EQ(s.Row(21), (Cells{"48.69", "51.67", "48.69", "58.69", "51.67", "61.67"}));
    EXPECT_EQ(s.Row(990), (Cells{"-67.56", "-52.91", "-67.56", "-57.56", "-52.91", "-42.91"}));

    Study demo;
    auto& e = demo.params.entries;
    e.edtPowerWanted = e.edtPowerInterferer = "15";
    e.edtHantWanted = e.edtHantInterferer = "40";
    RunStudy(demo);
    EXPECT_EQ(demo.table.Cell(2, 10), "44.57");
    EXPECT_EQ(demo.table.Cell(5, 10), "54.57");
}

TEST(FieldStrengthTable, CellsRoundThePublishedValuesThemselves)
{
    // 900 MHz, interferer 1000 W at 100 m, 627 km: the published curves give
    // -48.3250001 dBuV/m, so the cell reads -48.33. Curve values held in
    // single precision (3.8e-6 dB off) gave -48.32.
    Study s;
    auto& e = s.params.entries;
    e.edtFreq = "900";
    e.edtPowerInterferer = "1000";
    e.edtHantInterferer = "100";
    RunStudy(s);
    EXPECT_EQ(s.table.Cell(4, 627), "-48.33");
}

TEST(FieldStrengthTable, CorrectionAndSymmetry)
{
    Study reference, mobile;
    CurveValuesUnchanged(reference);
    CurveValuesUnchanged(mobile);
    mobile.params.entries.cmbRXtype = 1;
    RunStudy(reference);
    RunStudy(mobile);
    for (int row : {1, 10, 21, 500, 990}) {
        for (int col = 2; col <= 7; ++col) {
            const double a = std::stod(reference.table.Cell(col, row));
            const double b = std::stod(mobile.table.Cell(col, row));
            EXPECT_NEAR(a - b, 11, 0.0100001) << "row " << row << " col " << col;
        }
        // Same power and height on both sides: wanted and interferer columns agree.
        EXPECT_EQ(reference.table.Cell(2, row), reference.table.Cell(4, row));
        EXPECT_EQ(reference.table.Cell(3, row), reference.table.Cell(6, row));
    }
}

TEST(FieldStrengthTable, ProtectionRatioIsAddedToTheUnroundedValue)
{
    // With a ratio of 0.005 the +PR column rounds the sum, not the rounded cell plus the ratio.
    Study s;
    CurveValuesUnchanged(s);
    s.params.entries.rdgPR = 3;
    s.params.entries.edtPR = "0.004";
    RunStudy(s);
    int differing = 0;
    for (int row = 1; row <= 1000; ++row)
        if (s.table.Cell(4, row) != s.table.Cell(5, row)) ++differing;
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, 1000);
}

TEST(FieldStrengthTable, AHeightThatFailsStopsAtItsFirstCell)
{
    struct Case {
        const char* wanted;
        const char* interferer;
        bool row1WantedWritten;
    } const cases[] = {
        {"forty", "100", false}, {"1200.1", "100", false}, {"-1", "100", false},
        {"40", "high", true},    {"40", "1500", true},
    };
    for (const auto& c : cases) {
        Study s;
        for (int col = 2; col <= 7; ++col) s.table.SetCell(col, 1, "old");
        s.table.SetCell(2, 2, "old");
        s.params.entries.edtHantWanted = c.wanted;
        s.params.entries.edtHantInterferer = c.interferer;
        EXPECT_THROW(RunStudy(s), fsi::Error) << c.wanted << " / " << c.interferer;
        EXPECT_EQ(s.table.Cell(2, 1) != "old", c.row1WantedWritten) << c.wanted << " / " << c.interferer;
        EXPECT_EQ(s.table.Cell(3, 1) != "old", c.row1WantedWritten);
        EXPECT_EQ(s.table.Cell(4, 1), "old");
        EXPECT_EQ(s.table.Cell(2, 2), "old");
        // The steps before the table did their work.
        EXPECT_EQ(s.lblKfactor.Caption(), "K factor = 12.13");
        EXPECT_EQ(s.levels.RowCount(), 9);
    }
}

TEST(FieldStrengthTable, NegativeValuesKeepTheirSign)
{
    Study s;
    s.params.entries.edtPowerWanted = "1";
    RunStudy(s);
    const std::string far = s.table.Cell(2, 1000);
    ASSERT_FALSE(far.empty());
    EXPECT_EQ(far.front(), '-');
    EXPECT_LT(std::stod(far), 0);
}

// The cells worked out as they are read give the filled table's texts, in
// whatever order they are read: the fields kept for one row are not those of
// another. A sea stretch under the interferer makes both columns differ.
TEST(FieldStrengthTable, CellsReadOneByOneAreTheFilledTable)
{
    Study s;
    s.params.entries.edtSeaFrom = "30";
    s.params.entries.edtSeaTo = "70";
    s.params.entries.edtTropoTime = "5";
    s.params.entries.rdgPR = 1;
    RunStudy(s);
    const fsi::StudyStations stations = fsi::PrepareStudy(s.params, s.messages);
    const fsi::FieldStrengthCells cells(stations.wanted, stations.interferer, s.params.ProtectionRatioDb);
    for (const int row : {2, 2, 17, 3, 1000, 2, 999, 17})
        for (const int col : {7, 2, 5, 3, 4, 6, 2})
            EXPECT_EQ(cells.Cell(col, row), s.table.Cell(col, row)) << col << ", " << row;
    EXPECT_EQ(cells.Cell(1, 40), "40");
    EXPECT_EQ(cells.Cell(4, 0), "Ei steady");
}

}  // namespace
