/*
 * Runs RunStudy and RunStudyStaged against a LoggingGraph. It records each graph procedure and
 * page request by name and can throw at a chosen one, which shows which procedures run, in what
 * order and under which entries. The first fixture checks that order, where a failure stops the
 * run, and that a staged run commits only after every step has succeeded. StudyRunPicture then
 * runs the real DrawingInterference on a 993 x 625 RecordingCanvas. It checks what keeping the old
 * graph preserves, where curves land on a kept scale, and what a failure leaves drawn.
 */
#include "GraphFixture.h"
#include "RecordedMessages.h"

#include "common/Error.h"
#include "study/Aggregate.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/StudyRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fsi::test {
namespace {

// Logs the procedures the run calls, and can fail at one of them.
class LoggingGraph final : public StudyGraph, public GraphicPage {
public:
    std::vector<std::string> log;
    // Name of the procedure that throws; when empty, none throws.
    std::string failAt;

    void ShowGraphicPage() override { Call("page"); }
    void DrawFrame() override { Call("DrawFrame"); }
    void ComputePlotScale() override { Call("ComputePlotScale"); }
    void DrawDistanceAxis() override { Call("DrawDistanceAxis"); }
    void DrawLevelScales() override { Call("DrawLevelScales"); }
    void DrawReferenceLevels() override { Call("DrawReferenceLevels"); }
    void DrawWantedSteady() override { Call("DrawWantedSteady"); }
    void DrawWantedTropo() override { Call("DrawWantedTropo"); }
    void DrawInterfererSteady() override { Call("DrawInterfererSteady"); }
    void DrawInterfererTropo() override { Call("DrawInterfererTropo"); }
    void DrawInterferenceCurve() override { Call("DrawInterferenceCurve"); }
    void DrawCaptionBlock() override { Call("DrawCaptionBlock"); }
    void DrawFurtherInterferers(const Aggregate& aggregate) override
    {
        Call("DrawFurtherInterferers");
        sources = aggregate.Sources().size();
    }
    void DrawRangeMarks(const StudyRanges& ranges) override
    {
        marked = ranges;
        Call("DrawRangeMarks");
    }
    // Copy of the last ranges passed to DrawRangeMarks, empty until it is called.
    std::optional<StudyRanges> marked;
    std::size_t sources = 0;

private:
    // The name is logged before the throw, so a failing procedure is the last log entry.
    void Call(const std::string& name)
    {
        log.push_back(name);
        if (name == failAt) throw Error("failed in " + name);
    }
};

// The background procedures, which the run skips when the old graph is kept.
const std::vector<std::string> kBackground = {"DrawFrame", "ComputePlotScale", "DrawDistanceAxis", "DrawLevelScales",
                                              "DrawReferenceLevels"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class StudyRunOrder : public ::testing::Test {
protected:
    StudyRunOrder() : levels(kLevelCols, kLevelInitialRows), table(kFieldStrengthCols, kFieldStrengthRows)
    {
        InitLevelGrid(levels);
        InitFieldStrengthGrid(table);
    }
    // graph serves as both the study graph and the page, so page requests land in the same log.
    void Run() { RunStudy(p, messages, lblKfactor, levels, table, graph, graph); }

    StudyParameters p;
    RecordedMessages messages;
    MemoryLabel lblKfactor;
    MemoryTextGrid levels;
    MemoryTextGrid table;
    LoggingGraph graph;
};

TEST_F(StudyRunOrder, ProceduresRunInOrderUnderTheirConditions)
{
    struct Case {
        bool keep, wantedTropo, interfererSteady, interfererTropo;
        int prMode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, true, true, true, 2,
         Join(kBackground, {"page", "DrawWantedSteady", "DrawWantedTropo", "DrawInterfererSteady",
                            "DrawInterfererTropo", "DrawCaptionBlock"})},
        {true,
         true,
         true,
         true,
         0,
         {"page", "DrawWantedSteady", "DrawWantedTropo", "DrawInterfererSteady", "DrawInterfererTropo",
          "DrawInterferenceCurve", "DrawCaptionBlock"}},
        {false, false, false, false, 2, Join(kBackground, {"page", "DrawWantedSteady", "DrawCaptionBlock"})},
        {false, false, true, false, 1,
         Join(kBackground,
              {"page", "DrawWantedSteady", "DrawInterfererSteady", "DrawInterferenceCurve", "DrawCaptionBlock"})},
        {false, false, false, true, -1,
         Join(kBackground, {"page", "DrawWantedSteady", "DrawInterfererTropo", "DrawCaptionBlock"})},
    };
    // Across the cases the background runs unless chkKeepOldGraph is set, and the page is
    // requested before the curves. The wanted steady curve is drawn in every case. The
    // interference curve appears with rdgPRMode 0, and with 1 when its interferer curve is drawn,
    // but not with 2 or -1 here.
    for (const Case& c : cases) {
        graph.log.clear();
        p.entries.chkKeepOldGraph = c.keep;
        p.entries.chkWantedETropo = c.wantedTropo;
        p.entries.chkInterfererESteady = c.interfererSteady;
        p.entries.chkInterfererETropo = c.interfererTropo;
        p.entries.rdgPRMode = c.prMode;
        Run();
        EXPECT_EQ(graph.log, c.expected);
    }
}

TEST_F(StudyRunOrder, RangeMarksAfterTheCurvesWhenAsked)
{
    for (int prMode : {0, 2}) {
        graph.log.clear();
        p.entries.rdgPRMode = prMode;
        p.entries.chkMarkRanges = true;
        Run();
        ASSERT_GE(graph.log.size(), 2u);
        // In both modes the marks come right before the caption block.
        EXPECT_EQ(graph.log[graph.log.size() - 2], "DrawRangeMarks");
        EXPECT_EQ(graph.log.back(), "DrawCaptionBlock");
        ASSERT_TRUE(graph.marked);
        const StudyRanges expected = ComputeRanges(p);
        // The ranges handed to the graph match a fresh ComputeRanges of the same parameters, text
        // by text.
        for (int i = 0; i < kRangeCount; ++i) EXPECT_EQ((*graph.marked)[i].text, expected[i].text);
    }
}

// Only a study with further interferers draws them, after the curves of
// interferer 1 and before the marks; a bad cell of theirs stops the run there.
TEST_F(StudyRunOrder, FurtherInterferersAfterTheCurvesOnlyWhenThereAreAny)
{
    p.entries.rdgPRMode = 0;
    p.entries.chkMarkRanges = true;
    // Two filled rows of further interferers; with them the aggregate handed to the graph holds
    // three sources.
    p.entries.furtherInterferers[1] = {"", "70", "10", "50", "10", ""};
    p.entries.furtherInterferers[4] = {"", "-20", "10", "50", "10", ""};
    Run();
    EXPECT_EQ(graph.log, Join(kBackground, {"page", "DrawWantedSteady", "DrawWantedTropo", "DrawInterfererSteady",
                                            "DrawInterfererTropo", "DrawInterferenceCurve", "DrawFurtherInterferers",
                                            "DrawRangeMarks", "DrawCaptionBlock"}));
    EXPECT_EQ(graph.sources, 3u);

    graph.log.clear();
    p.entries.furtherInterferers[4].hant = "high";
    try {
        Run();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Entry(), "sgdInterferers.6.Hant");
    }
    // The bad cell stops the run after the interference curve, before DrawFurtherInterferers is
    // logged.
    EXPECT_EQ(graph.log.back(), "DrawInterferenceCurve");
}

TEST_F(StudyRunOrder, AFailureStopsTheRunWhereItHappens)
{
    graph.failAt = "DrawLevelScales";
    EXPECT_THROW(Run(), Error);
    // The failing procedure is logged and nothing after it runs, not even the page request.
    EXPECT_EQ(graph.log,
              (std::vector<std::string>{"DrawFrame", "ComputePlotScale", "DrawDistanceAxis", "DrawLevelScales"}));

    // A failure in the tables draws nothing at all.
    graph.log.clear();
    graph.failAt.clear();
    // An edtHantWanted that is no number fails while the tables are computed, before any graph
    // procedure is called.
    p.entries.edtHantWanted = "high";
    EXPECT_THROW(Run(), Error);
    EXPECT_TRUE(graph.log.empty());
    EXPECT_EQ(lblKfactor.Caption(), "K factor = 12.13");
}

// Staged outputs over the logging graph: records whether the run committed,
// and what the page saw at that moment.
class LoggingOutputs final : public StagedStudyOutputs {
public:
    LoggingOutputs(LoggingGraph& graph, MemoryTextGrid& levels, MemoryTextGrid& table)
        : graph_(graph), levels_(levels), table_(table)
    {}
    TextLabel& KFactorLabel() override { return kfactor_; }
    TextGrid& LevelGrid() override { return levels_; }
    TextGrid& FieldStrengthGrid() override { return table_; }
    StudyGraph& Graph() override { return graph_; }
    // The commit is logged into the graph's own log, so its place among the procedures can be
    // checked.
    void Commit() override { graph_.log.push_back("commit"); }

private:
    LoggingGraph& graph_;
    MemoryTextGrid& levels_;
    MemoryTextGrid& table_;
    MemoryLabel kfactor_;
};

TEST_F(StudyRunOrder, AStagedRunCommitsOnlyWhenEveryStepSucceededThenShowsThePage)
{
    const struct {
        const char* failAt;  // "" : none
        bool committed;
    } cases[] = {{"", true}, {"DrawFrame", false}, {"DrawWantedSteady", false}, {"DrawCaptionBlock", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        graph.log.clear();
        graph.failAt = c.failAt;
        LoggingOutputs outputs(graph, levels, table);
        LoggingGraph page;
        // The expected failures must throw out of the staged run; the separate page records
        // whether a page was shown afterwards.
        if (c.committed)
            RunStudyStaged(p, messages, outputs, page);
        else
            EXPECT_THROW(RunStudyStaged(p, messages, outputs, page), Error);
        const bool committed = std::find(graph.log.begin(), graph.log.end(), "commit") != graph.log.end();
        EXPECT_EQ(committed, c.committed);
        // The run's own page request is held back; the real page is shown
        // after the commit, or not at all.
        EXPECT_EQ(std::count(graph.log.begin(), graph.log.end(), "page"), 0);
        EXPECT_EQ(page.log, c.committed ? std::vector<std::string>{"page"} : std::vector<std::string>{});
        if (c.committed) {
            // After a commit, nothing else is drawn.
            EXPECT_EQ(graph.log.back(), "commit");
        }
    }
}

// The real graph on a recording canvas, driven by the run.
class StudyRunPicture : public StudyRunOrder {
protected:
    // A 300 km distance and a base level of -30 on a 993 x 625 canvas, whose base line lies at y =
    // 595.
    StudyRunPicture() : canvas(993, 625), drawing(canvas, table, p.entries, labels.Labels(), clock)
    {
        p.entries.edtMinimumFS = "-30";
        p.entries.edtDistance = "300";
    }
    void RunPicture() { RunStudy(p, messages, labels.lblKfactor, levels, table, drawing, graph); }

    RecordingCanvas canvas;
    SceneLabels labels;
    FixedClock clock;
    DrawingInterference drawing;
};

TEST_F(StudyRunPicture, KeepOldGraphicDrawsOverTheOldPictureWithTheOldScale)
{
    RunPicture();
    const PlotScale first = drawing.Scale();
    const auto captions = labels.ScaleCaptions();
    EXPECT_EQ(labels.lblKfactor.Caption(), "Antenna factor (K) = 12.13");
    // One rectangle, the background fill of a fresh picture.
    EXPECT_EQ(canvas.rectangles.size(), 1u);

    canvas.Clear();
    p.entries.chkKeepOldGraph = true;
    // Distance, minimum and label all change, but the kept picture must keep the first scale.
    p.entries.edtDistance = "100";
    p.entries.edtMinimumFS = "-20";
    p.entries.edtLabel = "second";
    RunPicture();

    // No background rectangle is filled this time.
    EXPECT_TRUE(canvas.rectangles.empty());
    EXPECT_EQ(drawing.Scale().KX, first.KX);
    EXPECT_EQ(drawing.Scale().KY, first.KY);
    // Dmax stays 300 although the distance entry is now 100.
    EXPECT_EQ(drawing.Scale().Dmax, 300);
    EXPECT_EQ(labels.ScaleCaptions(), captions);
    EXPECT_EQ(labels.lblKfactor.Caption(), "K factor = 12.13");  // the level scales did not run
    // graph is the page here, so each run logs exactly one page request and nothing else.
    EXPECT_EQ(graph.log, (std::vector<std::string>{"page", "page"}));
    // New curves and caption, nothing of the background.
    EXPECT_FALSE(canvas.segments.empty());
    for (const Segment& s : canvas.segments) EXPECT_NE(s.color, kSilver);
    EXPECT_EQ(canvas.texts.back().text, "second");
    // The label entry is drawn as the last text, and the run then empties it.
    EXPECT_EQ(p.entries.edtLabel, "");
}

TEST_F(StudyRunPicture, KeptPictureCurvesArePlacedAtTheLevelsOfTheKeptScale)
{
    RunPicture();  // Minimum FS -30
    const PlotScale first = drawing.Scale();
    EXPECT_EQ(first.BaseLevel, -30);
    // The wanted steady level at row 10, read from the table the run filled.
    const double level = ParseDecimal(table.Cell(kColWantedSteady, 10));

    canvas.Clear();
    p.entries.chkKeepOldGraph = true;
    p.entries.edtMinimumFS = "-20";
    RunPicture();
    EXPECT_EQ(drawing.Scale().BaseLevel, -30);
    // The wanted curve's point of row 10 at its level on the -30 scale.
    const int x = 30 + static_cast<int>(Round(10 * first.KX));
    // The point is placed with the first run's base of -30 and its KY, not with the new minimum of
    // -20.
    const int y = 595 - static_cast<int>(Round((level + 30) * first.KY));
    bool found = false;
    // Looks for a lime-green, 2-pixel segment that ends at that point.
    for (const Segment& s : canvas.segments) found |= s.color == kLimeGreen && s.width == 2 && s.x1 == x && s.y1 == y;
    EXPECT_TRUE(found) << "no wanted steady point at (" << x << ", " << y << ")";
}

TEST_F(StudyRunPicture, AFailureKeepsWhatWasDrawn)
{
    // A distance of 0 makes the run fail after the frame is drawn.
    p.entries.edtDistance = "0";
    p.entries.edtLabel = "kept";
    EXPECT_THROW(RunPicture(), Error);
    // The white background and the frame, nothing after them.
    EXPECT_EQ(canvas.rectangles.size(), 1u);
    // Three frame segments, because the frame is open at the top.
    EXPECT_EQ(canvas.segments.size(), 3u);
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_TRUE(graph.log.empty());  // the page is not shown
    // The label entry is kept, and the scale caption lblKX stays empty because the run stopped
    // before the scales.
    EXPECT_EQ(p.entries.edtLabel, "kept");
    EXPECT_EQ(labels.lblKX.Caption(), "");
}

TEST_F(StudyRunPicture, MinimumWithDecimalsStopsAfterTheLeftScale)
{
    // The left scale prints the minimum as text, then the decimal minimum stops the run, so no
    // curve is drawn and the K factor label is not rewritten.
    p.entries.edtMinimumFS = "-25.5";
    EXPECT_THROW(RunPicture(), Error);
    bool leftLabel = false;
    for (const Text& t : canvas.texts) leftLabel |= t.text == "-25.5";
    EXPECT_TRUE(leftLabel);
    for (const Segment& s : canvas.segments) EXPECT_NE(s.color, kLimeGreen);
    EXPECT_EQ(labels.lblKfactor.Caption(), "K factor = 12.13");
}

}  // namespace
}  // namespace fsi::test
