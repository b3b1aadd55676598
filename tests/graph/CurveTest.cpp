#include "GraphFixture.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace fsi::test {
namespace {

// kX = 913/300, kY = 555/90, Minimum FS -30: level 0 lies at y = 410.
class CurveTest : public GraphTest {
protected:
    CurveTest()
    {
        graph.ComputePlotScale();
        canvas.Clear();
    }
};

TEST_F(CurveTest, WantedValueAt10KmIsPlacedWithTheRoundedProducts)
{
    SetLevel(kColWantedSteady, 10, 44.57);
    graph.DrawWantedSteady();
    ASSERT_GE(canvas.segments.size(), 9u);
    const Segment& toRow10 = canvas.segments[8];  // rows 2..10
    EXPECT_EQ(toRow10.x1, 60);                    // Round(30.4333) + 30
    EXPECT_EQ(toRow10.y1, 135);                   // 595 - Round(74.57 x 6.1667)
    EXPECT_EQ(toRow10.color, kLimeGreen);
    EXPECT_EQ(toRow10.width, 2);
}

struct CurveCase {
    const char* name;
    std::function<void(DrawingInterference&)> draw;
    int column;
    Rgb color;
    int width;
    bool mirrored;
};

class CurveCases : public CurveTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveCases, ReadTheirColumnWithTheirPen)
{
    const CurveCase& c = GetParam();
    entries.rdgPRMode = c.column == kColInterfererSteadyPr ? 1 : 0;
    // Every column at its own level; 10 dBuV/m is y = 348.
    for (int col = kColWantedSteady; col <= kColInterfererTropoPr; ++col) FillColumn(col, col == c.column ? 10 : 40);
    c.draw(graph);

    ASSERT_EQ(canvas.segments.size(), 299u);  // rows 2..300, whichever placement
    for (const Segment& s : canvas.segments) {
        EXPECT_EQ(s.y1, 348);
        EXPECT_EQ(s.color, c.color);
        EXPECT_EQ(s.width, c.width);
    }
    if (c.mirrored) {
        EXPECT_EQ(canvas.segments.front().x0, 940);  // row 1 is 299 km from the wanted station
        EXPECT_EQ(canvas.segments.back().x1, 30);    // row 300 stands at the wanted station
    } else {
        EXPECT_EQ(canvas.segments.front().x0, 33);  // row 1 at 1 km
        EXPECT_EQ(canvas.segments.back().x1, 943);  // row 300 on the right axis; 301 on is clipped
    }
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, CurveCases,
    ::testing::Values(CurveCase{"WantedSteady", [](DrawingInterference& g) { g.DrawWantedSteady(); }, kColWantedSteady,
                                kLimeGreen, 2, false},
                      CurveCase{"WantedTropo", [](DrawingInterference& g) { g.DrawWantedTropo(); }, kColWantedTropo,
                                kRed, 2, false},
                      CurveCase{"InterfererSteady", [](DrawingInterference& g) { g.DrawInterfererSteady(); },
                                kColInterfererSteady, kLimeGreen, 1, true},
                      CurveCase{"InterfererTropo", [](DrawingInterference& g) { g.DrawInterfererTropo(); },
                                kColInterfererTropo, kRed, 1, true},
                      CurveCase{"InterferenceOnTropo", [](DrawingInterference& g) { g.DrawInterferenceCurve(); },
                                kColInterfererTropoPr, kBlack, 2, true},
                      CurveCase{"InterferenceOnSteady", [](DrawingInterference& g) { g.DrawInterferenceCurve(); },
                                kColInterfererSteadyPr, kBlack, 2, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CurveTest, InterferenceCurveNeedsAPrMode)
{
    for (int mode : {2, -1}) {
        entries.rdgPRMode = mode;
        graph.DrawInterferenceCurve();
    }
    EXPECT_TRUE(canvas.segments.empty());
}

TEST_F(CurveTest, BaseLineIsDrawnOnDirectCurvesAndSkippedOnMirroredOnes)
{
    FillColumn(kColWantedSteady, 0);
    FillColumn(kColInterfererSteady, 0);
    SetLevel(kColWantedSteady, 5, -30);  // exactly Minimum FS: y = 595
    SetLevel(kColInterfererSteady, 5, -30);

    graph.DrawWantedSteady();
    ASSERT_GE(canvas.segments.size(), 4u);
    EXPECT_EQ(canvas.segments[3].y1, 595);  // row 5 drawn
    EXPECT_EQ(canvas.segments[4].y0, 595);

    canvas.Clear();
    graph.DrawInterfererSteady();
    ASSERT_EQ(canvas.segments.size(), 298u);  // row 5 skipped
    // The next point drawn is joined to the last one before the gap.
    EXPECT_EQ(canvas.segments[3].x0, canvas.segments[2].x1);
    EXPECT_EQ(canvas.segments[3].y0, 410);
    EXPECT_EQ(canvas.segments[3].x1, 30 + Round((300 - 6) * (913.0 / 300)));
}

TEST_F(CurveTest, PointsBelowTheBaseLineAreSkippedAndTheTopIsNotClipped)
{
    FillColumn(kColWantedTropo, 0);
    SetLevel(kColWantedTropo, 3, -40);  // below: skipped
    SetLevel(kColWantedTropo, 4, 100);  // far above the frame: drawn
    graph.DrawWantedTropo();
    ASSERT_GE(canvas.segments.size(), 3u);
    EXPECT_EQ(canvas.segments[0].x1, 36);  // row 2
    EXPECT_EQ(canvas.segments[1].x0, 36);  // row 3 left out
    EXPECT_EQ(canvas.segments[1].x1, 42);  // row 4 at 12.17 + 30
    EXPECT_EQ(canvas.segments[1].y1, 595 - 802);
}

TEST_F(CurveTest, MirroredCurvesReadOnlyUpToTheInterferer)
{
    // Rows beyond the distance are not read: garbage there does no harm.
    sgd1.SetCell(kColInterfererSteady, 301, "garbage");
    EXPECT_NO_THROW(graph.DrawInterfererSteady());

    canvas.Clear();
    entries.edtDistance = "1";
    sgd1.SetCell(kColInterfererSteady, 2, "garbage");
    graph.DrawInterfererSteady();
    EXPECT_TRUE(canvas.segments.empty());  // the start point only
    EXPECT_EQ(canvas.calls.back(), "move");

    canvas.Clear();
    SetLevel(kColInterfererSteady, 2, 0);
    SetLevel(kColInterfererSteady, 301, 0);
    entries.edtDistance = "1000";
    graph.DrawInterfererSteady();
    EXPECT_EQ(canvas.segments.size(), 999u);
}

TEST_F(CurveTest, MirroredCurvesNeedAWholeDistance)
{
    entries.edtDistance = "300.5";
    EXPECT_NO_THROW(graph.DrawWantedSteady());
    canvas.Clear();
    EXPECT_THROW(graph.DrawInterfererTropo(), Error);
    EXPECT_TRUE(canvas.segments.empty());
}

TEST_F(CurveTest, ATableTextThatIsNoNumberStopsTheCurveWhereItIs)
{
    sgd1.SetCell(kColWantedSteady, 50, "n/a");
    EXPECT_THROW(graph.DrawWantedSteady(), Error);
    EXPECT_EQ(canvas.segments.size(), 48u);  // rows 2..49 stay drawn
}

TEST_F(GraphTest, CurvesBeforeAnyFullRunCollapseOntoTheOrigin)
{
    // "Keep old graphic" on the very first run: the plot scale is all zero.
    graph.DrawWantedSteady();
    ASSERT_EQ(canvas.segments.size(), 999u);
    for (const Segment& s : canvas.segments) {
        EXPECT_EQ(s.x1, 30);
        EXPECT_EQ(s.y1, 595);
    }
    canvas.Clear();
    graph.DrawInterfererSteady();
    graph.DrawInterfererTropo();
    EXPECT_TRUE(canvas.segments.empty());
}

TEST_F(CurveTest, AnAbsurdMinimumUnderAnOldScaleIsAnErrorNotAnOverflow)
{
    entries.edtMinimumFS = "-1e300";  // a "keep old graphic" run keeps kY
    EXPECT_THROW(graph.DrawReferenceLevels(), Error);
    // The curves are placed with the kept scale's base level, whatever the
    // entry says now: the same points as with the entry of the scale.
    graph.DrawWantedSteady();
    const auto absurd = canvas.segments;
    canvas.Clear();
    entries.edtMinimumFS = "-30";
    graph.DrawWantedSteady();
    ASSERT_EQ(absurd.size(), canvas.segments.size());
    for (std::size_t i = 0; i < absurd.size(); ++i) EXPECT_EQ(absurd[i].y1, canvas.segments[i].y1);
}

}  // namespace
}  // namespace fsi::test
