#include "study/StudyRun.h"

#include "study/StudyParameters.h"
#include "study/StudyTables.h"

namespace fsi {

void RunStudy(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid& levelGrid,
              TextGrid& fieldStrengthGrid, StudyGraph& graph, GraphicPage& page)
{
    ComputeStudyTables(p, messages, lblKfactor, levelGrid, fieldStrengthGrid);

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
    // Only when asked for: without the marks the picture is the classic one.
    if (e.chkMarkRanges) graph.DrawRangeMarks(ComputeRanges(p));
    graph.DrawCaptionBlock();
}

}  // namespace fsi
