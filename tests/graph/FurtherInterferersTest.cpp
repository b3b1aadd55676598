#include "GraphFixture.h"

#include "study/Aggregate.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace fsi::test {
namespace {

class Quiet final : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// Two further interferers, one behind the wanted station and one between
// the stations (300 km apart, the fixture's axis): one thin curve each in a
// colour of its own, and the sum thick and dashed, all inside the plot area
// (the sum at interferer 1 rises past the top and is cut there).
TEST_F(GraphTest, FurtherInterferersThinTheirSumThickAndDashedInsideThePlot)
{
    StudyParameters p;
    p.entries.edtDistance = "300";
    p.entries.furtherInterferers[1] = {"", "-30", "100", "150", "10", ""};
    p.entries.furtherInterferers[4] = {"", "120", "1000", "300", "10", ""};
    Quiet messages;
    MemoryLabel kfactor;
    MemoryTextGrid levels(kLevelCols, kLevelInitialRows);
    InitLevelGrid(levels);
    ComputeStudyTables(p, messages, kfactor, levels, sgd1);
    graph.ComputePlotScale();
    canvas.Clear();
    graph.DrawFurtherInterferers(Aggregate(p));

    std::set<std::tuple<int, int, int>> thin;
    int thick = 0;
    for (const Segment& s : canvas.segments) {
        EXPECT_TRUE(s.y0 >= kPlotTopY && s.y1 >= kPlotTopY && s.y0 <= 595 && s.y1 <= 595) << s.y0 << ", " << s.y1;
        EXPECT_TRUE(s.x0 >= kLeftAxisX && s.x1 <= 993 - kRightMargin) << s.x0 << ", " << s.x1;
        if (s.width == 3) {
            EXPECT_TRUE(s.dashed);
            ++thick;
        } else {
            EXPECT_EQ(s.width, 1);
            EXPECT_FALSE(s.dashed);
            thin.insert({s.color.r, s.color.g, s.color.b});
        }
    }
    EXPECT_GT(thick, 100);
    EXPECT_EQ(thin.size(), 2u);
    for (const Rgb taken : {kLimeGreen, kRed, kBlue, kBlack}) EXPECT_EQ(thin.count({taken.r, taken.g, taken.b}), 0u);
}

}  // namespace
}  // namespace fsi::test
