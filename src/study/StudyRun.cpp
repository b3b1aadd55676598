#include "study/StudyRun.h"

#include "study/Aggregate.h"
#include "study/RunEntries.h"
#include "study/StudyParameters.h"
#include "study/StudyTables.h"

namespace fsi {

std::optional<StudyRanges> RunStudy(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor,
                                    TextGrid& levelGrid, TextGrid& fieldStrengthGrid, StudyGraph& graph,
                                    GraphicPage& page)
{
    ComputeStudyTables(p, messages, lblKfactor, levelGrid, fieldStrengthGrid);
    return DrawStudy(p, graph, page);
}

std::optional<StudyRanges> DrawStudy(StudyParameters& p, StudyGraph& graph, GraphicPage& page)
{
    const StudyEntries& e = p.entries;
    if (!e.chkKeepOldGraph) {
        graph.DrawFrame();
        graph.ComputePlotScale();
        graph.DrawDistanceAxis();
        graph.DrawLevelScales();
        graph.DrawReferenceLevels();
    }
    page.ShowGraphicPage();

    graph.DrawWantedSteady();
    if (e.chkWantedETropo) graph.DrawWantedTropo();
    if (e.chkInterfererESteady) graph.DrawInterfererSteady();
    if (e.chkInterfererETropo) graph.DrawInterfererTropo();
    // Only the two real modes draw; "never " and no choice at all do not.
    if (e.rdgPRMode == 0 || e.rdgPRMode == 1) graph.DrawInterferenceCurve();
    // Without further interferers the picture is the one of interferer 1.
    if (HasFurtherInterferers(e)) graph.DrawFurtherInterferers(Aggregate(p));
    // Only when asked for: without the marks the picture is the classic one.
    std::optional<StudyRanges> ranges;
    if (e.chkMarkRanges) {
        ranges = ComputeRanges(p);
        graph.DrawRangeMarks(*ranges);
    }
    graph.DrawCaptionBlock();
    // A run that kept the old background never read the distance.
    CheckPictureEntries(e);
    return ranges;
}

StudyRanges RangesOfRun(std::optional<StudyRanges> marked, const StudyParameters& p)
{
    StudyRanges ranges = marked ? std::move(*marked) : ComputeRanges(p);
    CheckServiceRadius(p.entries);
    return ranges;
}

StudyRanges RangesOfRun(std::optional<StudyRanges> marked, const StudyParameters& p, const StationField& wanted,
                        const StationField& interferer)
{
    // The two fields are those of the classic pair: further interferers need the aggregate.
    if (marked || HasFurtherInterferers(p.entries)) return RangesOfRun(std::move(marked), p);
    StudyRanges ranges = ComputeRanges(p, wanted, interferer);
    CheckServiceRadius(p.entries);
    return ranges;
}

namespace {

// Remembers that the run asked for the picture's page; it is shown once the
// run has committed.
class DeferredGraphicPage final : public GraphicPage {
public:
    void ShowGraphicPage() override { asked_ = true; }
    bool Asked() const { return asked_; }

private:
    bool asked_ = false;
};

}  // namespace

StudyRanges RunStudyStaged(StudyParameters& p, MessageSink& messages, StagedStudyOutputs& outputs, GraphicPage& page)
{
    DeferredGraphicPage deferred;
    std::optional<StudyRanges> marked = RunStudy(p, messages, outputs.KFactorLabel(), outputs.LevelGrid(),
                                                 outputs.FieldStrengthGrid(), outputs.Graph(), deferred);
    StudyRanges ranges = RangesOfRun(std::move(marked), p);
    outputs.Commit();
    if (deferred.Asked()) page.ShowGraphicPage();
    return ranges;
}

}  // namespace fsi
