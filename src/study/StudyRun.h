#pragma once

// The action behind "OK ! ": the tables, then the picture. The study module
// knows the graph only through the StudyGraph interface, so it builds and
// runs without it and without a GUI.

#include "study/Ranges.h"

#include <optional>

namespace fsi {

class Aggregate;
class MessageSink;
class StationField;
class TextGrid;
class TextLabel;
struct StudyParameters;

// The drawing procedures of the picture, in the order a run calls them. Each
// reads what it needs itself (entries, field-strength table, plot scale).
class StudyGraph {
public:
    virtual ~StudyGraph() = default;
    virtual void DrawFrame() = 0;
    virtual void ComputePlotScale() = 0;
    virtual void DrawDistanceAxis() = 0;
    virtual void DrawLevelScales() = 0;
    virtual void DrawReferenceLevels() = 0;
    virtual void DrawWantedSteady() = 0;
    virtual void DrawWantedTropo() = 0;
    virtual void DrawInterfererSteady() = 0;
    virtual void DrawInterfererTropo() = 0;
    virtual void DrawInterferenceCurve() = 0;
    virtual void DrawCaptionBlock() = 0;
    // Marks the usable range and the interference-limited range of the PR
    // mode on the picture ("mark ranges on graphic").
    virtual void DrawRangeMarks(const StudyRanges& ranges) = 0;
    // With further interferers only: each one's "Ei+PR tropo" along the line
    // and their power sum with interferer 1 (study/Aggregate.h).
    virtual void DrawFurtherInterferers(const Aggregate& aggregate) = 0;
};

// Brings the page with the picture to the front (the window's "Graphic"
// tab); headless runs have nothing to show.
class GraphicPage {
public:
    virtual ~GraphicPage() = default;
    virtual void ShowGraphicPage() = 0;
};

// The whole run: derive the parameters, fill the level conversion table and
// the field-strength table; unless "keep old graphic" is set, redraw the
// picture's background (frame, plot scale, distance axis, level scales,
// reference levels); show the picture's page; draw the curves the check
// boxes and the PR mode ask for; mark the ranges when asked (computed here,
// so a bad service radius stops the run there); write the caption block.
// Returns the ranges when it computed them for the marks. Throws fsi::Error
// at the failing step: what the steps before it wrote and drew stays.
std::optional<StudyRanges> RunStudy(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor,
                                    TextGrid& levelGrid, TextGrid& fieldStrengthGrid, StudyGraph& graph,
                                    GraphicPage& page);

// RunStudy's picture, once the tables are computed: the same steps with the
// same checks. Runs that draw no picture call it on a canvas that keeps
// nothing, so that they refuse what the window refuses.
std::optional<StudyRanges> DrawStudy(StudyParameters& p, StudyGraph& graph, GraphicPage& page);

// The ranges a run gives: those it marked on the picture, else computed now
// (against every interferer on the line); then the service radius checked,
// since a run with a bad one fails. One rule for the window, fsi-study and
// every batch row. The second form takes the two stations' fields a caller
// already made from `p`.
StudyRanges RangesOfRun(std::optional<StudyRanges> marked, const StudyParameters& p);
StudyRanges RangesOfRun(std::optional<StudyRanges> marked, const StudyParameters& p, const StationField& wanted,
                        const StationField& interferer);

// Every output of one run, kept apart from what the user sees: fresh grids,
// labels, plot scale and picture, started from the shown ones (a "keep old
// graphic" run draws over the shown picture with the shown scale).
class StagedStudyOutputs {
public:
    virtual ~StagedStudyOutputs() = default;
    virtual TextLabel& KFactorLabel() = 0;
    virtual TextGrid& LevelGrid() = 0;
    virtual TextGrid& FieldStrengthGrid() = 0;
    virtual StudyGraph& Graph() = 0;
    // The whole run succeeded: the outputs become what the user sees. The
    // one place where a successful run takes effect.
    virtual void Commit() = 0;
};

// RunStudy into `outputs`, then the study's ranges, then Commit() and show
// the picture's page; returns the ranges. A run that stops on an error
// (the ranges' entries included) throws fsi::Error with nothing committed and
// the page left as it was, so the user keeps the results of the last good
// run. `p` holds the parsed and derived values the run reached either way.
StudyRanges RunStudyStaged(StudyParameters& p, MessageSink& messages, StagedStudyOutputs& outputs, GraphicPage& page);

}  // namespace fsi
