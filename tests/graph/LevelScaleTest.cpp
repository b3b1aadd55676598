/*
 * Tests for the vertical level scales and the reference lines of the interference graph, all read
 * back from the canvas records of drawn segments and texts. Each drawing test first computes the
 * plot scale and clears the canvas, so only the calls under test leave records. The left scale is
 * checked graduation by graduation in dBµV/m. The right scale is checked for every selectable unit
 * through a parameterised suite, and its label text is also checked directly through
 * RightScaleLabel. The last test places the median and minimum reference lines by the same
 * level-to-pixel mapping.
 */
#include "GraphFixture.h"

#include "common/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace fsi::test {
namespace {

// 160 MHz, 0 dBi (K = 14.2824), Minimum FS -30, Emax 70: graduations of
// 1 dB from -30 to 60 dBuV/m, kY = 555/90.
class LevelScaleTest : public GraphTest {
protected:
    LevelScaleTest()
    {
        entries.edtFreq = "160";
        entries.edtRxAntGain = "0";
    }

    // The scale must be computed before drawing, because the scale loops refuse a zero scale and
    // throw. Clear drops whatever earlier calls recorded, so the search helpers see only the level
    // scales.
    void Draw(LeftScaleUnit unit)
    {
        entries.leftScale = unit;
        graph.ComputePlotScale();
        canvas.Clear();
        graph.DrawLevelScales();
    }

    // Mirrors the plot's mapping: the base line is y 595 and the 90 dB span takes 555 pixels. For
    // example, level 0 gives 595 - Round(30 x 6.1667) = 595 - 185 = 410, and level 60 gives 40.
    static int YOfGraduation(int level) { return 595 - static_cast<int>(Round((level + 30) * (555.0 / 90))); }

    // The right-scale labels from the bottom up, as (level, text).
    std::vector<std::pair<int, std::string>> RightLabels() const
    {
        // Inverts the mapping. Each of the 91 graduations is at least six pixels from the next, so
        // no two levels share a row.
        std::map<int, int> levelOfY;
        for (int e = -30; e <= 60; ++e) levelOfY[YOfGraduation(e)] = e;
        std::vector<std::pair<int, std::string>> out;
        for (const Text& t : TextsAtX(953)) {
            // Labels are written 5 pixels above their graduation, so y + 5 recovers it. A label on
            // no graduation fails here and is then stored as level 0 by operator[].
            EXPECT_EQ(levelOfY.count(t.y + 5), 1u) << t.text;
            out.emplace_back(levelOfY[t.y + 5], t.text);
        }
        return out;
    }
};

// The expected tick counts follow from the fixture's scale: -30 to 60 inclusive is 91 one-decibel
// steps, and ten of them are multiples of ten.
TEST_F(LevelScaleTest, LeftScaleHasAGraduationPerDecibelAndALabelEveryTen)
{
    Draw(LeftScaleUnit::dBuVm);

    std::vector<int> minorY;
    for (const Segment& s : SegmentsOf(kSilver, 1))
        if (s.x0 == 30 && s.x1 == 26) minorY.push_back(s.y0);
    ASSERT_EQ(minorY.size(), 91u);
    EXPECT_EQ(minorY.front(), 595);
    EXPECT_EQ(minorY.back(), 40);

    std::vector<int> majorY;
    // Major graduations are black and cross the axis from x 24. The grid lines are silver and
    // start at the axis, on the same rows.
    for (const Segment& s : SegmentsOf(kBlack, 1))
        if (s.x0 == 24 && s.x1 == 943) majorY.push_back(s.y0);
    std::vector<int> gridY;
    for (const Segment& s : SegmentsOf(kSilver, 1))
        if (s.x0 == 30 && s.x1 == 943) gridY.push_back(s.y0);
    const auto left = TextsAtX(3);
    ASSERT_EQ(left.size(), 10u);
    ASSERT_EQ(majorY.size(), 10u);
    EXPECT_EQ(gridY, majorY);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(left[k].text, FormatWhole(-30 + 10 * k));
        EXPECT_EQ(majorY[k], YOfGraduation(-30 + 10 * k));
        EXPECT_EQ(left[k].y, majorY[k] - 5);
    }
    // The lowest label, -30, sits at 595 - 5.
    EXPECT_EQ(left[0].y, 590);
    const Text* caption = FindText("dBµV/m");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->x, 5);
    EXPECT_EQ(caption->y, 12);
    // The antenna factor caption rounds 14.2824 to two decimals.
    EXPECT_EQ(labels.lblKfactor.Caption(), "Antenna factor (K) = 14.28");
}

// The labels start at the typed entry, not at the rounded Emin, and step by ten. Here -25.5 gives
// -25.5, then -15.5, and so on.
TEST_F(LevelScaleTest, LeftLabelsStartAtTheEntryAsTyped)
{
    entries.edtMinimumFS = "-25.5";
    graph.ComputePlotScale();
    canvas.Clear();
    // The caption is set beforehand so the test can show that a run stopped at the right scale
    // leaves it untouched.
    labels.lblKfactor.SetCaption("K factor = 14.28");
    // The right scale needs a whole number: the run stops after the left one.
    EXPECT_THROW(graph.DrawLevelScales(), Error);
    const auto left = TextsAtX(3);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left[0].text, "-25.5");
    EXPECT_EQ(left[1].text, "-15.5");
    EXPECT_NE(FindText("dBµV/m"), nullptr);
    EXPECT_TRUE(TextsAtX(953).empty());
    EXPECT_EQ(labels.lblKfactor.Caption(), "K factor = 14.28");
}

// firstLabels lists (graduation level, text) pairs from the bottom up. captionX varies because
// captions of different widths are placed to end near the right edge.
struct RightScaleCase {
    LeftScaleUnit unit;
    std::vector<std::pair<int, std::string>> firstLabels;
    bool complete;  // no label beyond these
    const char* caption;
    int captionX;
};

class RightScaleCases : public LevelScaleTest, public ::testing::WithParamInterface<RightScaleCase> {};

TEST_P(RightScaleCases, LabelsFallOnTheGraduationsOfTheUnit)
{
    const RightScaleCase& c = GetParam();
    Draw(c.unit);
    auto got = RightLabels();
    // When the list is only a prefix, the extra labels found beyond it are dropped before
    // comparing.
    if (!c.complete) {
        ASSERT_GE(got.size(), c.firstLabels.size());
        got.resize(c.firstLabels.size());
    }
    EXPECT_EQ(got, c.firstLabels);

    // Each label has its 6-pixel tick right of the axis.
    for (const auto& [level, text] : got) {
        const int y = YOfGraduation(level);
        const auto ticks = SegmentsOf(kBlack, 1);
        EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [&](const Segment& s) {
            return s.x0 == 943 && s.x1 == 949 && s.y0 == y && s.y1 == y;
        })) << text;
    }
    const auto captions = TextsAtX(c.captionX);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, c.caption);
    EXPECT_EQ(captions[0].y, 12);
    // The unit caption is the last text drawn, after every right label.
    EXPECT_EQ(canvas.texts.back().text, c.caption);  // written last
}

// Gives each braced list an explicit vector type, so it can initialise the aggregate field inside
// Values.
std::vector<std::pair<int, std::string>> Levels(std::vector<std::pair<int, std::string>> v) { return v; }

// Labels sit on the one-decibel graduation nearest each round value of the unit, so their levels
// are uneven. For dBm, each label here is 121 below its level (-29 gives -150). For dBµV it is 14
// below (-26 gives -40). Only dBµV/m and the S meter list every label.
INSTANTIATE_TEST_SUITE_P(
    Units, RightScaleCases,
    ::testing::Values(
        RightScaleCase{LeftScaleUnit::dBuVm,
                       Levels({{-30, "-30"},
                               {-20, "-20"},
                               {-10, "-10"},
                               {0, "0"},
                               {10, "10"},
                               {20, "20"},
                               {30, "30"},
                               {40, "40"},
                               {50, "50"},
                               {60, "60"}}),
                       true, "dBµV/m", 951},
        RightScaleCase{
            LeftScaleUnit::dBm,
            Levels({{-29, "-150"}, {-19, "-140"}, {-9, "-130"}, {1, "-120"}, {11, "-110"}, {21, "-100"}, {31, "-90"}}),
            false, "dBm", 951},
        RightScaleCase{LeftScaleUnit::dBmicroVolt,
                       Levels({{-26, "-40"}, {-16, "-30"}, {-6, "-20"}, {4, "-10"}, {14, "0"}, {24, "10"}}), false,
                       "dBµV", 951},
        RightScaleCase{LeftScaleUnit::microVolt,
                       Levels({{-5, "0.1 µV"},
                               {1, "0.2 µV"},
                               {9, "0.5 µV"},
                               {15, "1 µV"},
                               {21, "2 µV"},
                               {29, "5 µV"},
                               {35, "10 µV"}}),
                       false, "U on 50 ohms", 925},
        RightScaleCase{LeftScaleUnit::Smeter,
                       Levels({{-7, "S3"}, {-1, "S4"}, {5, "S5"}, {11, "S6"}, {17, "S7"}, {23, "S8"}, {29, "S9"}}),
                       true, "S points", 948}));

// With no unit the right scale is skipped entirely, so the left caption at x 5 stays the last
// text.
TEST_F(LevelScaleTest, NoUnitChosenDrawsNoRightScale)
{
    Draw(LeftScaleUnit::None);
    EXPECT_TRUE(TextsAtX(953).empty());
    EXPECT_EQ(canvas.texts.back().text, "dBµV/m");
    EXPECT_EQ(canvas.texts.back().x, 5);
}

TEST(RightScaleLabel, VoltageWindowsAndBounds)
{
    // K chosen so that level 0 is 101 nV: it and the next graduation
    // (113 nV) both fall in [100, 120).
    const double k = -20 * std::log10(0.101);
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::microVolt, 0, k), "0.1 µV");
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::microVolt, 1, k), "0.1 µV");
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::microVolt, 2, k), "");
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::microVolt, -1, k), "");  // 90 nV: below every mark
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::Smeter, -2, k), "S3");   // 80.2 nV
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::Smeter, -3, k), "");     // 71.5 nV
    // Levels of absurd powers: far beyond every mark, and no rounding failure.
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::Smeter, 3000, 0), "");
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::microVolt, 3000, 0), "");
    // With K at 0, a dBm label is the level minus 107, and even a level of 3007 still formats as a
    // whole number.
    EXPECT_EQ(RightScaleLabel(LeftScaleUnit::dBm, 3007, 0), "2900");
}

// The reference entries are set after the scale is computed, so they are read when drawn. The
// first line is 595 - Round(54 x 6.1667) = 262. The second line, -40, maps to 595 - Round(-61.67)
// = 657, below the base line at 595. Each text sits at x 3, five pixels above its line.
TEST_F(GraphTest, ReferenceLinesAndTheirEntryTexts)
{
    graph.ComputePlotScale();
    canvas.Clear();
    entries.edtEmedian = "24.0";
    entries.edtEminimum = "-40";  // below the base line: drawn there all the same
    graph.DrawReferenceLevels();

    ASSERT_EQ(canvas.segments.size(), 2u);
    const Segment& comfort = canvas.segments[0];
    EXPECT_EQ((std::vector<int>{comfort.x0, comfort.y0, comfort.x1, comfort.y1}),
              (std::vector<int>{26, 262, 943, 262}));  // 595 - Round(54 x 6.1667)
    EXPECT_EQ(comfort.color, kFuchsia);
    EXPECT_EQ(comfort.width, 3);
    const Segment& minimum = canvas.segments[1];
    EXPECT_EQ((std::vector<int>{minimum.x0, minimum.y0, minimum.x1, minimum.y1}),
              (std::vector<int>{26, 657, 943, 657}));
    EXPECT_EQ(minimum.color, kFuchsia);
    EXPECT_EQ(minimum.width, 2);

    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].text, "24.0");
    EXPECT_EQ(canvas.texts[0].x, 3);
    EXPECT_EQ(canvas.texts[0].y, 257);
    EXPECT_EQ(canvas.texts[1].text, "-40");
    EXPECT_EQ(canvas.texts[1].y, 652);
}

}  // namespace
}  // namespace fsi::test
