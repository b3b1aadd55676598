/*
 * Drives FillLevelTable at a fixed 160 MHz and 0 dBi receive gain and varies only the minimum
 * field strength. The tests check the ladder of rows and their four text columns, how many rows a
 * given minimum yields, what a second fill leaves behind, and that a minimum too low to end the
 * ladder throws without touching the grid. FormatVoltage is checked on its own. Each test calls
 * Derive before FillLevelTable.
 */
#include "StudyFixture.h"

#include "common/Error.h"

#include <gtest/gtest.h>

namespace {

using fsi::testing::Study;

// Frequency and gain stay fixed, so only minimumFs differs between runs, and the derived
// parameters are written back into s.params.
void Derive(Study& s, const char* minimumFs)
{
    s.params.entries.edtFreq = "160";
    s.params.entries.edtRxAntGain = "0";
    s.params.entries.edtMinimumFS = minimumFs;
    fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
}

TEST(LevelTable, LadderAt160MHzAnd0Dbi)
{
    Study s;
    Derive(s, "-30");
    fsi::FillLevelTable(s.params, s.levels);
    // Heading plus 14 levels, from 100.0 down to -30.0 in steps of 10 dBµV/m (100 - 13 * 10 =
    // -30).
    EXPECT_EQ(s.levels.RowCount(), 15);
    struct Row {
        int row;
        const char *e, *dbm, *dbuv, *volt;
    } const rows[] = {
        {1, "100.0", "-21.3", "85.7", "      19.3 mV"},    {2, "90.0", "-31.3", "75.7", "       6.1 mV"},
        {4, "70.0", "-51.3", "55.7", "     610.8 µV"},     {9, "20.0", "-101.3", " 5.7", "       1.9 µV"},
        {10, "10.0", "-111.3", "-4.3", "     610.8 nV"},   {11, " 0.0", "-121.3", "-14.3", "     193.1 nV"},
        {14, "-30.0", "-151.3", "-44.3", "       6.1 nV"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(s.levels.Cell(1, r.row), r.e) << r.row;
        EXPECT_EQ(s.levels.Cell(2, r.row), r.dbm) << r.row;
        EXPECT_EQ(s.levels.Cell(3, r.row), r.dbuv) << r.row;
        EXPECT_EQ(s.levels.Cell(4, r.row), r.volt) << r.row;
    }
    EXPECT_EQ(s.levels.Cell(1, 0), "dBµV/m");
    EXPECT_EQ(s.levels.Cell(4, 0), "U on 50 ohms");
}

TEST(LevelTable, RowCountFollowsMinimumFs)
{
    struct Case {
        const char* minimumFs;
        int rows;  // including the heading row
        const char* last;
    } const cases[] = {{"-25", 14, "-20.0"}, {"100", 2, "100.0"}, {"99.9", 2, "100.0"}, {"30", 9, "30.0"}};
    for (const auto& c : cases) {
        Study s;
        Derive(s, c.minimumFs);
        fsi::FillLevelTable(s.params, s.levels);
        EXPECT_EQ(s.levels.RowCount(), c.rows) << c.minimumFs;
        EXPECT_EQ(s.levels.Cell(1, c.rows - 1), c.last) << c.minimumFs;
    }
}

TEST(LevelTable, ShrinksAfterALongerRunAndKeepsItsRowsWhenNoneIsWritten)
{
    Study s;
    Derive(s, "-30");
    fsi::FillLevelTable(s.params, s.levels);
    Derive(s, "50");
    fsi::FillLevelTable(s.params, s.levels);
    // A 15-row table refilled for 50 dBµV/m shrinks to 7 rows (100 to 50), and the old rows past
    // the end read empty.
    EXPECT_EQ(s.levels.RowCount(), 7);
    EXPECT_EQ(s.levels.Cell(1, 7), "");  // beyond the last row

    // No step reaches 100.5, so nothing is written, and the previous 7 rows and their count stay.
    Derive(s, "100.5");
    fsi::FillLevelTable(s.params, s.levels);
    EXPECT_EQ(s.levels.RowCount(), 7);
    EXPECT_EQ(s.levels.Cell(1, 6), "50.0");
}

TEST(LevelTable, RefusesALadderThatWouldNeverEnd)
{
    Study s;
    Derive(s, "-1e300");
    s.levels.SetCell(1, 1, "old");
    try {
        fsi::FillLevelTable(s.params, s.levels);
        FAIL() << "no error";
    } catch (const fsi::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Minimum FS -1e300 dBµV/m is too low"), std::string::npos) << e.what();
    }
    // The throw comes before any cell is written: the old text and the row count survive.
    EXPECT_EQ(s.levels.Cell(1, 1), "old");
    EXPECT_EQ(s.levels.RowCount(), 3);
}

TEST(FormatVoltage, UnitChangesAtThousands)
{
    struct Case {
        double nv;
        const char* text;
    } const cases[] = {
        {999.94, "     999.9 nV"},  {1000, "       1.0 µV"}, {999999, "    1000.0 µV"},
        {1000000, "       1.0 mV"}, {0.5, "       0.5 nV"},
    };
    for (const auto& c : cases) EXPECT_EQ(fsi::FormatVoltage(c.nv), c.text) << c.nv;
}

}  // namespace
