#include "graph/PlotReadout.h"

#include "study/FieldStrengthTable.h"
#include "study/TextGrid.h"

#include <gtest/gtest.h>

#include <optional>

namespace fsi::test {
namespace {

// Rows 1 to 4 of the wanted steady column; the rest of the table is empty.
MemoryTextGrid SmallTable()
{
    MemoryTextGrid t(kFieldStrengthCols, kFieldStrengthRows);
    const char* levels[] = {"40.00", "30.00", "25.50", "abc"};
    for (int row = 1; row <= 4; ++row) t.SetCell(kColWantedSteady, row, levels[row - 1]);
    return t;
}

TEST(PlotReadout, LevelsBetweenRowsAreJoinedByStraightLinesLikeTheCurves)
{
    const MemoryTextGrid t = SmallTable();
    const struct {
        double km;
        std::optional<double> level;
    } cases[] = {
        {1, 40},
        {2, 30},
        {1.5, 35},
        {1.25, 37.5},
        {2.5, 27.75},
        {3, 25.5},
        {0.99, std::nullopt},  // the curves start at 1 km
        {3.5, std::nullopt},   // row 4 is no number
        {4, std::nullopt},
        {5, std::nullopt},  // an empty cell
        {1000.5, std::nullopt},
        {-2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.km);
        const auto level = LevelAtDistance(t, kColWantedSteady, c.km);
        ASSERT_EQ(level.has_value(), c.level.has_value());
        if (c.level) {
            EXPECT_DOUBLE_EQ(*level, *c.level);
        }
    }
    // The interferer's curves stop at its distance.
    EXPECT_TRUE(LevelAtDistance(t, kColWantedSteady, 2.5, 3).has_value());
    EXPECT_FALSE(LevelAtDistance(t, kColWantedSteady, 2.5, 2).has_value());
}

TEST(PlotReadout, OnlyThePlotAreaHasADistance)
{
    PlotScale scale;
    scale.KX = 4;
    const int w = 500, h = 300;
    const struct {
        int x, y;
        std::optional<double> km;
    } cases[] = {
        {30, 40, 0},
        {34, 100, 1},
        {450, 270, 105},
        {31, 150, 0.25},
        {29, 100, std::nullopt},
        {451, 100, std::nullopt},  // left of the left axis, right of the right one
        {100, 39, std::nullopt},
        {100, 271, std::nullopt},  // above the top, below the base line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const auto km = DistanceAtPixel(scale, w, h, c.x, c.y);
        ASSERT_EQ(km.has_value(), c.km.has_value());
        if (c.km) {
            EXPECT_DOUBLE_EQ(*km, *c.km);
        }
    }
    EXPECT_FALSE(DistanceAtPixel(PlotScale{}, w, h, 100, 100)) << "no scale before the first picture";
}

TEST(PlotReadout, TheLineNamesTheDistanceAndTheFourQuantities)
{
    MemoryTextGrid t(kFieldStrengthCols, kFieldStrengthRows);
    // Wanted at 2 and 3 km, interferer PR columns at 8 and 9 km from it.
    t.SetCell(kColWantedSteady, 2, "41.00");
    t.SetCell(kColWantedSteady, 3, "42.00");
    t.SetCell(kColWantedTropo, 2, "44.00");
    t.SetCell(kColWantedTropo, 3, "44.00");
    t.SetCell(kColInterfererSteadyPr, 8, "30.00");
    t.SetCell(kColInterfererSteadyPr, 9, "31.00");
    t.SetCell(kColInterfererTropoPr, 8, "38.90");
    t.SetCell(kColInterfererTropoPr, 9, "38.90");
    PlotScale scale;
    scale.KX = 10;
    // 2.5 km from the wanted station, 8.5 km from the interferer at 11 km.
    EXPECT_EQ(PlotReadout(scale, 300, 200, t, 11, 55, 100),
              "2.5 km · Ew steady 41.5 · Ew tropo 44.0 · Ei+PR s 30.5 · Ei+PR t 38.9 dBµV/m");
    EXPECT_EQ(PlotReadout(scale, 300, 200, t, std::nullopt, 55, 100),
              "2.5 km · Ew steady 41.5 · Ew tropo 44.0 · Ei+PR s n/a · Ei+PR t n/a dBµV/m");
    EXPECT_EQ(PlotReadout(scale, 300, 200, t, 11, 5, 100), "");
}

}  // namespace
}  // namespace fsi::test
