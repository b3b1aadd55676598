/*
 * Checks the dashed range marks that the graph draws: a blue line for the usable range and, chosen
 * by rdgPRMode, a black line for one interference-limited range, each with a small label. The
 * RangeMarks fixture computes the plot scale, clears the recording canvas and then draws only the
 * marks, so every dashed segment and text that is recorded belongs to them. RangeMarksInTheRun
 * drives the whole study run instead. It compares the call log with chkMarkRanges ticked and
 * unticked, and it shows that a service radius that is no number stops the run only when the marks
 * are asked for.
 */
#include "GraphFixture.h"
#include "NoPage.h"
#include "SilentMessages.h"

#include "common/Error.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StudyRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fsi::test {
namespace {

// The text carries one decimal, so Km(100) gives "100.0" as the labels below show; the number is
// what places a mark.
RangeValue Km(double km) { return {FormatFixed(km, 1, 1), km}; }
// A value with text but no number; the tests expect no mark and no label for it.
RangeValue Special(const char* text) { return {text, std::nullopt}; }

// Usable 100.0 km, steady 150.0 km, tropo 50.0 km; the rest unused.
StudyRanges SomeRanges()
{
    StudyRanges r;
    // Every slot starts as the same text-only value, so only the three ranges set next can produce
    // a mark.
    for (RangeValue& v : r) v = Special("\xE2\x80\x94");
    r[kRangeUsable] = Km(100);
    r[kRangeInterferenceSteady] = Km(150);
    r[kRangeInterferenceTropo] = Km(50);
    return r;
}

// The 993 x 625 picture with a 300 km axis: kX = 913 / 300 pixels per km,
// the base line at y = 595.
class RangeMarks : public GraphTest {
protected:
    // The scale is computed before the canvas is cleared, so the records hold only what
    // DrawRangeMarks draws.
    void Draw(const StudyRanges& ranges)
    {
        graph.ComputePlotScale();
        canvas.Clear();
        graph.DrawRangeMarks(ranges);
    }
    // Range marks are the only dashed lines in these tests, so the dashed segments stand for the
    // marks in drawing order.
    std::vector<Segment> Dashed() const
    {
        std::vector<Segment> out;
        for (const Segment& s : canvas.segments)
            if (s.dashed) out.push_back(s);
        return out;
    }
};

TEST_F(RangeMarks, UsableAndTheInterferenceOfThePrMode)
{
    // x = Round(km * 913 / 300) + 30, halves to even (456.5 -> 456).
    struct Case {
        int prMode;
        std::vector<int> xs;
        std::vector<Rgb> colors;
        std::vector<std::string> labels;
    } const cases[] = {
        {0, {334, 182}, {kBlue, kBlack}, {"Usable 100.0 km", "Interference-limited (tropo) 50.0 km"}},
        {1, {334, 486}, {kBlue, kBlack}, {"Usable 100.0 km", "Interference-limited (steady) 150.0 km"}},
        {2, {334}, {kBlue}, {"Usable 100.0 km"}},
    };
    // Worked: 100 km gives 100 * 913 / 300 = 304.33, rounded to 304, plus 30 = 334; 50 km gives
    // 152.17, so 152 + 30 = 182.
    for (const auto& c : cases) {
        entries.rdgPRMode = c.prMode;
        Draw(SomeRanges());
        const auto lines = Dashed();
        ASSERT_EQ(lines.size(), c.xs.size()) << c.prMode;
        ASSERT_EQ(canvas.texts.size(), c.labels.size()) << c.prMode;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Segment& s = lines[i];
            EXPECT_EQ(s.x0, c.xs[i]);
            EXPECT_EQ(s.x1, c.xs[i]);
            // Each further line starts 4 pixels lower at the top, while every line ends on the
            // base line at y = 595.
            EXPECT_EQ(s.y0, kRangeMarkTopY + 4 * static_cast<int>(i));
            EXPECT_EQ(s.y1, 595);
            EXPECT_EQ(s.color, c.colors[i]);
            EXPECT_EQ(s.width, 1);
            // Labels right of their line, one under the other below the caption block.
            const Text& t = canvas.texts[i];
            EXPECT_EQ(t.text, c.labels[i]);
            EXPECT_EQ(t.x, c.xs[i] + 4);
            // Labels step down 15 pixels each, so the second label in cases 0 and 1 sits at
            // kRangeMarkTopY + 15.
            EXPECT_EQ(t.y, kRangeMarkTopY + 15 * static_cast<int>(i));
            EXPECT_EQ(t.points, 8);
            EXPECT_FALSE(t.bold);
        }
    }
}

TEST_F(RangeMarks, NoMarkWithoutAPlainValueOnTheAxis)
{
    entries.rdgPRMode = 0;
    // A range is marked only when it has a number that lies on the axis. Text-only values are
    // skipped even when they look like bounds, 301 km is dropped, and 300 km is kept at x = 913 +
    // 30 = 943.
    struct Case {
        RangeValue usable;
        RangeValue tropo;
        std::vector<std::string> labels;
    } const cases[] = {
        {Special(">199.0"), Km(50), {"Interference-limited (tropo) 50.0 km"}},
        {Km(100), Special("<1.0"), {"Usable 100.0 km"}},
        {Special("\xE2\x80\x94"), Special("\xE2\x80\x94"), {}},
        {Km(301), Km(300), {"Interference-limited (tropo) 300.0 km"}},  // 301 km lies past the right axis (x = 946)
    };
    for (const auto& c : cases) {
        StudyRanges r = SomeRanges();
        r[kRangeUsable] = c.usable;
        r[kRangeInterferenceTropo] = c.tropo;
        Draw(r);
        std::vector<std::string> texts;
        for (const Text& t : canvas.texts) texts.push_back(t.text);
        EXPECT_EQ(texts, c.labels) << c.usable.text << " " << c.tropo.text;
        // Each label comes with exactly one dashed line, so the two counts match.
        EXPECT_EQ(Dashed().size(), c.labels.size());
        // The first label drawn takes the top place, whichever it is.
        if (!canvas.texts.empty()) {
            EXPECT_EQ(canvas.texts[0].y, kRangeMarkTopY);
        }
    }
}

TEST_F(RangeMarks, LabelNearTheRightAxisGoesLeftOfItsLine)
{
    entries.rdgPRMode = 2;
    StudyRanges r = SomeRanges();
    r[kRangeUsable] = Km(290);  // x = 913 * 290 / 300 + 30 = 913
    Draw(r);
    ASSERT_EQ(canvas.texts.size(), 1u);
    // Near the right axis the label moves to the left of its line: a 4-pixel gap plus the label
    // width, so its right edge ends 4 pixels short of x = 913.
    EXPECT_EQ(canvas.texts[0].x, 913 - 4 - kRangeMarkLabelWidth);
}

TEST_F(RangeMarks, PenLeftSolidAndAsItWas)
{
    graph.ComputePlotScale();
    graph.DrawWantedSteady();  // lime green, 2 pixels
    canvas.Clear();
    graph.DrawRangeMarks(SomeRanges());
    // The marks set their font first and switch the pen to dashed before drawing any line.
    EXPECT_EQ(canvas.calls.front(), "font");
    EXPECT_EQ(canvas.calls[1], "pen dashed");
    // After the last mark: solid again, then the pen of the curve.
    const std::vector<std::string> tail(canvas.calls.end() - 3, canvas.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"pen solid", "pen color", "pen width 2"}));
    // A line drawn after the marks must use the curve's pen, so the restored state holds on the
    // canvas and not only in the log.
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 1);
    EXPECT_EQ(canvas.segments.back().color, kLimeGreen);
    EXPECT_FALSE(canvas.segments.back().dashed);
}

// The whole run on the recording canvas, with and without the box.
class RangeMarksInTheRun : public ::testing::Test {
protected:
    // Both grids get their initial content, and a 200 km distance with rdgPRMode 0 gives the study
    // whose ranges are checked below.
    RangeMarksInTheRun()
        : canvas(993, 625),
          levels(kLevelCols, kLevelInitialRows),
          table(kFieldStrengthCols, kFieldStrengthRows),
          drawing(canvas, table, p.entries, labels.Labels(), clock)
    {
        InitLevelGrid(levels);
        InitFieldStrengthGrid(table);
        p.entries.edtDistance = "200";
        p.entries.rdgPRMode = 0;
    }
    // Runs the real drawing with the fixture's own page and message objects.
    void Run() { RunStudy(p, messages, labels.lblKfactor, levels, table, drawing, page); }

    StudyParameters p;
    RecordingCanvas canvas;
    SilentMessages messages;
    NoPage page;
    SceneLabels labels;
    FixedClock clock;
    MemoryTextGrid levels;
    MemoryTextGrid table;
    // Declared last because it is built from the canvas, table, entries, labels and clock above
    // it, and members are constructed in declaration order.
    DrawingInterference drawing;
};

TEST_F(RangeMarksInTheRun, OnlyWhenTheBoxIsTicked)
{
    Run();
    const auto callsWithout = canvas.calls;
    // Unticked, the run draws no dashed line at all.
    for (const Segment& s : canvas.segments) EXPECT_FALSE(s.dashed);

    canvas.Clear();
    p.entries.chkMarkRanges = true;
    Run();
    // The same drawing with the marks inserted after the curves, before the caption block.
    std::vector<std::string> withoutMarks;
    const auto first = std::find(canvas.calls.begin(), canvas.calls.end(), "pen dashed");
    ASSERT_NE(first, canvas.calls.end());
    const auto caption = std::find(first, canvas.calls.end(), "font");  // the caption block's title
    withoutMarks.assign(canvas.calls.begin(), first - 1);               // the marks' "font" goes too
    withoutMarks.insert(withoutMarks.end(), caption, canvas.calls.end());
    // What remains once the marks are cut out must match the unticked run call for call, so the
    // marks change nothing else.
    EXPECT_EQ(withoutMarks, callsWithout);

    // The default study: usable range = tropo interference-limited range, 38.2 km.
    const StudyRanges ranges = ComputeRanges(p);
    ASSERT_EQ(ranges[kRangeUsable].text, "38.2");
    std::vector<std::string> marks;
    for (const Text& t : canvas.texts)
        if (t.y >= kRangeMarkTopY && t.text.find(" km") != std::string::npos) marks.push_back(t.text);
    EXPECT_EQ(marks, (std::vector<std::string>{"Usable 38.2 km", "Interference-limited (tropo) 38.2 km"}));
}

TEST_F(RangeMarksInTheRun, ARadiusThatIsNoNumberStopsTheRunBeforeTheCaption)
{
    p.entries.chkMarkRanges = true;
    p.entries.edtServiceRadius = "ten";
    try {
        Run();
        FAIL() << "the run went through";
    } catch (const Error& e) {
        // The error names the entry that could not be read.
        EXPECT_EQ(e.Entry(), "edtServiceRadius");
    }
    // No text of the caption block's title appears, so the error comes before the caption is
    // drawn.
    for (const Text& t : canvas.texts) EXPECT_EQ(t.text.find("Field strength and interferences"), std::string::npos);

    // Unticked, the radius is not looked at by the run.
    canvas.Clear();
    p.entries.chkMarkRanges = false;
    EXPECT_NO_THROW(Run());
}

}  // namespace
}  // namespace fsi::test
