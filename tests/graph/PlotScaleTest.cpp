/*
 * Tests for the graph's frame, its plot scale and its distance axis, run on a recording canvas.
 * ComputePlotScale reads the table and the entries into a PlotScale and the scale captions, and
 * the drawing calls then read that scale. The plot area spans x 30 to 943 (913 pixels) and y 595
 * up to 40 (555 pixels). Refused inputs throw an Error that names the input. Some failures keep
 * the old scale, while others leave part of it updated.
 */
#include "GraphFixture.h"

#include "common/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace fsi::test {
namespace {

using ::testing::HasSubstr;

TEST_F(GraphTest, FrameClearsToWhiteAndDrawsTheOpenBlackFrame)
{
    // The leftover width shows that the clearing rectangle inherits the current pen, while the
    // frame lines set their own width of 2.
    canvas.SetPenWidth(7);  // left by an earlier drawing
    graph.DrawFrame();

    ASSERT_EQ(canvas.rectangles.size(), 1u);
    const Rectangle& r = canvas.rectangles[0];
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 992);
    EXPECT_EQ(r.bottom, 624);
    EXPECT_EQ(r.pen, kWhite);
    EXPECT_EQ(r.fill, kWhite);
    EXPECT_EQ(r.penWidth, 7);  // the clearing does not set the width

    ASSERT_EQ(canvas.segments.size(), 3u);
    // There are only the left axis, the right axis and the base line, so the frame has no top
    // edge.
    const int expected[3][4] = {{30, 595, 30, 40}, {943, 595, 943, 40}, {30, 595, 943, 595}};
    for (int i = 0; i < 3; ++i) {
        const Segment& s = canvas.segments[i];
        EXPECT_EQ((std::vector<int>{s.x0, s.y0, s.x1, s.y1}),
                  (std::vector<int>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}));
        EXPECT_EQ(s.color, kBlack);
        EXPECT_EQ(s.width, 2);
    }
}

// A largest level placed in one column, two entries, and the scale values expected from them.
struct ScaleCase {
    double largestAt2Km;
    int largestColumn;
    const char* minimumFs;
    const char* distance;
    double emax, emin, amplitudeY, dmax, gradX;
};

class PlotScaleCases : public GraphTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PlotScaleCases, RoundsLevelsAndDistanceHalfToEven)
{
    const ScaleCase& c = GetParam();
    // Row 2 of the wanted steady column is zeroed first, so the maximum comes from whichever
    // column the case names.
    SetLevel(kColWantedSteady, 2, 0);
    SetLevel(c.largestColumn, 2, c.largestAt2Km);
    entries.edtMinimumFS = c.minimumFs;
    entries.edtDistance = c.distance;

    // The level cases fit this rule: the tens of the largest level are rounded half to even, then
    // one ten is added. So 57.3 gives 6, then 70; 45 gives 4, then 50; and 55 gives 6, then 70.
    // Emin follows from Minimum FS the same way: -25 gives -2, then -10.
    graph.ComputePlotScale();

    const PlotScale& s = graph.Scale();
    EXPECT_EQ(s.Emax, c.emax);
    EXPECT_EQ(s.Emin, c.emin);
    EXPECT_EQ(s.AmplitudeY, c.amplitudeY);
    EXPECT_EQ(s.GradY, 1);
    EXPECT_EQ(s.Dmax, c.dmax);
    EXPECT_EQ(s.AmplitudeX, c.dmax);
    EXPECT_EQ(s.GradX, c.gradX);
    // These are exact double comparisons, so the code must divide 913 and 555 by the same values.
    EXPECT_EQ(s.KX, 913 / c.dmax);
    EXPECT_EQ(s.KY, 555 / c.amplitudeY);
}

// For the distance, 125 ends at 130 while 135 ends at 150, showing the half-to-even rounding of
// 12.5 and 13.5.
INSTANTIATE_TEST_SUITE_P(
    Examples, PlotScaleCases,
    ::testing::Values(ScaleCase{57.30, kColWantedSteady, "-30", "300", 70, -20, 90, 300, 5},
                      ScaleCase{54.00, kColInterfererTropoPr, "-30", "300", 60, -20, 80, 300,
                                5},  // every column is read
                      ScaleCase{45.00, kColInterfererSteady, "-30", "300", 50, -20, 70, 300, 5},  // 4.5 rounds to 4
                      ScaleCase{55.00, kColWantedTropo, "-30", "300", 70, -20, 90, 300, 5},       // 5.5 rounds to 6
                      ScaleCase{57.30, kColWantedSteady, "-25", "300", 70, -10, 80, 300, 5},
                      ScaleCase{57.30, kColWantedSteady, "-35", "300", 70, -30, 100, 300, 5},
                      ScaleCase{57.30, kColWantedSteady, "-30", "299.6", 70, -20, 90, 299.6, 5},
                      ScaleCase{57.30, kColWantedSteady, "-30", "123", 70, -20, 90, 130, 1},
                      ScaleCase{57.30, kColWantedSteady, "-30", "127", 70, -20, 90, 140, 1},
                      ScaleCase{57.30, kColWantedSteady, "-30", "125", 70, -20, 90, 130, 1},
                      ScaleCase{57.30, kColWantedSteady, "-30", "135", 70, -20, 90, 150, 1},
                      ScaleCase{57.30, kColWantedSteady, "-30", "195", 70, -20, 90, 210, 5},
                      ScaleCase{57.30, kColWantedSteady, "-30", "200", 70, -20, 90, 200, 1},
                      ScaleCase{57.30, kColWantedSteady, "-30", "210", 70, -20, 90, 210, 5},
                      ScaleCase{57.30, kColWantedSteady, "-30", "500", 70, -20, 90, 500, 5},
                      ScaleCase{57.30, kColWantedSteady, "-30", "510", 70, -20, 90, 510, 10}));

TEST_F(GraphTest, PlotScaleCaptionsUseTheGeneralNumberFormat)
{
    graph.ComputePlotScale();
    // The captions print up to 15 significant digits: 555/90 and 913/300.
    EXPECT_EQ(labels.ScaleCaptions(),
              (std::vector<std::string>{"Emax = 70", "Amplitude Y = 90", "kY = 6.16666666666667", "grad Y = 1",
                                        "Dmax = 300", "Amplitude X = 300", "kX = 3.04333333333333", "grad X = 5"}));
}

struct AxisCase {
    const char* distance;
    int ticks;
    std::vector<std::string> labels;  // first, second, last
    int labelEvery;
};

class DistanceAxisCases : public GraphTest, public ::testing::WithParamInterface<AxisCase> {};

// Ticks are silver and hang four pixels below the base line. Grid lines run from the base line to
// the top, and nothing else is drawn.
TEST_P(DistanceAxisCases, TicksLabelsAndGridLines)
{
    const AxisCase& c = GetParam();
    entries.edtDistance = c.distance;
    graph.ComputePlotScale();
    canvas.Clear();
    graph.DrawDistanceAxis();

    std::vector<int> tickX;
    std::vector<int> gridX;
    for (const Segment& s : SegmentsOf(kSilver, 1)) {
        if (s.y0 == 599 && s.y1 == 595 && s.x0 == s.x1) tickX.push_back(s.x0);
        if (s.y0 == 595 && s.y1 == 40 && s.x0 == s.x1) gridX.push_back(s.x0);
    }
    ASSERT_EQ(static_cast<int>(tickX.size()), c.ticks);
    EXPECT_EQ(tickX.front(), 30);
    EXPECT_EQ(tickX.back(), 943);  // the last tick lies on the right axis
    ASSERT_EQ(canvas.segments.size(), tickX.size() + gridX.size());

    std::vector<Text> labelTexts = canvas.texts;
    ASSERT_FALSE(labelTexts.empty());
    // The "km" unit text is written after every number.
    const Text km = labelTexts.back();
    labelTexts.pop_back();
    EXPECT_EQ(km.text, "km");
    EXPECT_EQ(km.x, 961);
    EXPECT_EQ(km.y, 605);

    // For example, 61 ticks labelled every 4 give 16 labels.
    ASSERT_EQ(static_cast<int>(labelTexts.size()), (c.ticks - 1) / c.labelEvery + 1);
    EXPECT_EQ(labelTexts[0].text, c.labels[0]);
    EXPECT_EQ(labelTexts[1].text, c.labels[1]);
    EXPECT_EQ(labelTexts.back().text, c.labels[2]);
    for (std::size_t k = 0; k < labelTexts.size(); ++k) {
        // Each label starts ten pixels left of its tick.
        EXPECT_EQ(labelTexts[k].x, tickX[k * c.labelEvery] - 10);
        EXPECT_EQ(labelTexts[k].y, 605);
    }
    // A grid line at every labelled tick but the one on the left axis.
    ASSERT_EQ(gridX.size(), labelTexts.size() - 1);
    for (std::size_t k = 0; k < gridX.size(); ++k) EXPECT_EQ(gridX[k], tickX[(k + 1) * c.labelEvery]);
}

// Take "195": Dmax becomes 210 with 5 km steps, giving 43 ticks. Labels fall every fourth tick, so
// the last one, tick 40, reads 200, while the final tick at 210 km lands on the right axis.
INSTANTIATE_TEST_SUITE_P(Examples, DistanceAxisCases,
                         ::testing::Values(AxisCase{"300", 61, {"0", "20", "300"}, 4},
                                           AxisCase{"200", 201, {"0", "10", "200"}, 10},
                                           AxisCase{"195", 43, {"0", "20", "200"}, 4},
                                           AxisCase{"600", 61, {"0", "50", "600"}, 5}));

// Each tick position rounds i x step x kX rather than summing rounded steps. Summing would give 45
// for the third tick instead of 46.
TEST_F(GraphTest, DistanceTicksFollowTheRoundedProduct)
{
    graph.ComputePlotScale();
    canvas.Clear();
    graph.DrawDistanceAxis();
    std::vector<int> tickX;
    for (const Segment& s : canvas.segments)
        if (s.y0 == 599) tickX.push_back(s.x0);
    ASSERT_GE(tickX.size(), 4u);
    // 15.2166... per tick: 15.2 -> 15, 30.4 -> 30, 45.65 -> 46.
    EXPECT_EQ((std::vector<int>(tickX.begin(), tickX.begin() + 4)), (std::vector<int>{30, 45, 60, 76}));
}

// With a 5 km step, the last tick is at 300 km, 0.4 km beyond Dmax, so it falls just right of the
// axis.
TEST_F(GraphTest, DistanceAxisEndsWithTheTickPastTheRightAxis)
{
    entries.edtDistance = "299.6";  // Dmax 299.6 is no multiple of the 5 km step
    graph.ComputePlotScale();
    canvas.Clear();
    graph.DrawDistanceAxis();
    std::vector<int> tickX;
    for (const Segment& s : canvas.segments)
        if (s.y0 == 599) tickX.push_back(s.x0);
    ASSERT_GE(tickX.size(), 2u);
    EXPECT_GT(tickX.back(), 943);
    EXPECT_LT(tickX[tickX.size() - 2], 943);
}

// Refusals of inputs that would make the scale loops run away, and the
// zero cases that stop the run with a division by zero.
struct RefusalCase {
    const char* minimumFs;
    const char* distance;
    const char* messagePart;
};

class PlotScaleRefusals : public GraphTest, public ::testing::WithParamInterface<RefusalCase> {};

// These refusals come before any field of the scale or any caption changes. The zero cases tested
// further down differ.
TEST_P(PlotScaleRefusals, NameTheInputAndKeepTheOldScale)
{
    graph.ComputePlotScale();  // a good scale first
    const PlotScale before = graph.Scale();
    const auto captionsBefore = labels.ScaleCaptions();

    entries.edtMinimumFS = GetParam().minimumFs;
    entries.edtDistance = GetParam().distance;
    try {
        graph.ComputePlotScale();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().messagePart));
    }
    EXPECT_EQ(graph.Scale().KY, before.KY);
    EXPECT_EQ(labels.ScaleCaptions(), captionsBefore);
}

// 66 gives 7 tens, then 80, which is above Emax 70. 65 gives 6 tens (half to even), then 70, equal
// to Emax, so the level span is zero.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PlotScaleRefusals,
    ::testing::Values(RefusalCase{"-30", "-300", "The distance (-300 km) must not be negative"},
                      RefusalCase{"-30", "-3", "must not be negative"},
                      RefusalCase{"-30", "1e9", "The distance (1e9 km) is too long for the graph"},
                      RefusalCase{"-30", "50001", "at most 50000 km"},
                      RefusalCase{"80", "300", "Minimum FS (80 dBµV/m) lies above the top of the level scale"},
                      RefusalCase{"66", "300", "lies above the top"},  // rounds to 80, above Emax 70
                      RefusalCase{"1e300", "300", "lies above the top"},
                      RefusalCase{"-6000", "300", "Minimum FS (-6000 dBµV/m) is too low"},
                      RefusalCase{"-1e300", "300", "is too low"},
                      RefusalCase{"-30", "0", "division by zero: the distance is 0 km"},
                      RefusalCase{"65", "300", "division by zero: Minimum FS (65 dBµV/m) rounds to the top"}));

TEST_F(GraphTest, AHugeLevelInTheTableIsAnErrorNotAnOverflow)
{
    // Both values must be reported as an Error before any rounding to an integer overflows.
    sgd1.SetCell(kColWantedTropo, 2, "9.2e19");  // a tenth rounds within 64 bits, the tens do not
    EXPECT_THROW(graph.ComputePlotScale(), Error);
    sgd1.SetCell(kColWantedTropo, 2, "1e300");
    EXPECT_THROW(graph.ComputePlotScale(), Error);
}

// Minimum FS -35 gives Emin -30, so the amplitude becomes 100 before the division by the zero
// distance fails. KX and the captions still hold the 300 km scale.
TEST_F(GraphTest, ZeroDistanceKeepsKxAndTheCaptions)
{
    graph.ComputePlotScale();
    const double oldKx = graph.Scale().KX;
    entries.edtDistance = "0";
    entries.edtMinimumFS = "-35";
    EXPECT_THROW(graph.ComputePlotScale(), Error);
    EXPECT_EQ(graph.Scale().AmplitudeY, 100);  // the steps before the division did their work
    EXPECT_EQ(graph.Scale().Dmax, 0);
    EXPECT_EQ(graph.Scale().KX, oldKx);
    EXPECT_EQ(labels.lblDmax.Caption(), "Dmax = 300");
}

// Emin equals Emax here. KX is already updated to 913/100, while its caption still shows the old
// 913/300.
TEST_F(GraphTest, ZeroLevelSpanSetsKxButNotKy)
{
    graph.ComputePlotScale();
    const double oldKy = graph.Scale().KY;
    entries.edtMinimumFS = "60";  // Emin 70 = Emax
    entries.edtDistance = "100";
    EXPECT_THROW(graph.ComputePlotScale(), Error);
    EXPECT_EQ(graph.Scale().AmplitudeY, 0);
    EXPECT_EQ(graph.Scale().KX, 913.0 / 100);
    EXPECT_EQ(graph.Scale().KY, oldKy);
    EXPECT_EQ(labels.lblKX.Caption(), "kX = 3.04333333333333");
}

// A canvas is built here because the fixture's canvas has a fixed size. Each of these sizes fails
// before KX is set.
TEST(GraphSmallPicture, IsRefusedBeforeAnyScaleIsComputed)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{80, 500}, {500, 70}, {20, 20}}) {
        RecordingCanvas canvas(w, h);
        MemoryTextGrid sgd1(kFieldStrengthCols, kFieldStrengthRows);
        InitFieldStrengthGrid(sgd1);
        for (int col = 2; col <= 7; ++col) sgd1.SetCell(col, 2, "57.30");
        StudyEntries entries;
        entries.edtMinimumFS = "-30";
        SceneLabels labels;
        FixedClock clock;
        // DrawingInterference draws on the canvas and reads the grid, the entries, the labels and
        // the clock.
        DrawingInterference graph(canvas, sgd1, entries, labels.Labels(), clock);
        try {
            graph.ComputePlotScale();
            FAIL() << w << "x" << h;
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("is too small for the graph"));
        }
        EXPECT_EQ(graph.Scale().KX, 0);
    }
}

TEST_F(GraphTest, ScaleLoopsRefuseAScaleThatNeverAdvances)
{
    // Before any full run the plot scale is zero: the tick loops would never
    // reach the far edge.
    EXPECT_THROW(graph.DrawDistanceAxis(), Error);
    EXPECT_THROW(graph.DrawLevelScales(), Error);
    EXPECT_TRUE(canvas.segments.empty());
    EXPECT_TRUE(canvas.texts.empty());
}

// 913/50000 gives about 0.018 pixels per km. With 10 km steps, thousands of ticks pile onto the
// same few hundred columns, and the last still lands on x 943.
TEST_F(GraphTest, LargestDistanceStillDrawsAShortAxis)
{
    entries.edtDistance = "50000";
    graph.ComputePlotScale();
    canvas.Clear();
    graph.DrawDistanceAxis();
    // About 5000 ticks of 0.18 pixels; the rounding ends the axis a little
    // before i = 5000.
    std::vector<int> tickX;
    for (const Segment& s : canvas.segments)
        if (s.y0 == 599) tickX.push_back(s.x0);
    EXPECT_GE(tickX.size(), 4990u);
    EXPECT_LE(tickX.size(), 5001u);
    EXPECT_EQ(tickX.back(), 943);
}

}  // namespace
}  // namespace fsi::test
