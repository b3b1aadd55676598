#pragma once

// The outputs of one study run in the window, kept apart from what the user
// sees until the whole run has succeeded: copies of both grids, of the nine
// captions the run writes, of the picture (with its drawing state) and of the
// plot scale. Commit() swaps them in; a run that fails leaves the window
// exactly as the last good run left it.

#include "graph/DrawingInterference.h"
#include "study/StudyRun.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <array>
#include <memory>

namespace fsi {

class DateTimeText;
class GridModel;
class QtRasterCanvas;

// What the user sees of a study's results; Commit() writes into these.
struct ShownStudyOutputs {
    GridModel& results;
    GridModel& levels;
    TextLabel& lblKfactor;
    // lblEmax, lblAmplitudeY, lblKY, lblGradY, lblDmax, lblAmplitudeX, lblKX, lblGradX
    std::array<TextLabel*, 8> scaleLabels;
    std::unique_ptr<QtRasterCanvas>& picture;
    PlotScale& scale;
};

class WindowStudyOutputs final : public StagedStudyOutputs {
public:
    // Starts from copies of `shown`. `entries` are the run's entries, which
    // the graph reads (and the caption block writes: the curve label).
    WindowStudyOutputs(const ShownStudyOutputs& shown, StudyEntries& entries, const DateTimeText& clock);
    ~WindowStudyOutputs() override;

    TextLabel& KFactorLabel() override { return kfactor_; }
    TextGrid& LevelGrid() override { return levels_; }
    TextGrid& FieldStrengthGrid() override { return table_; }
    StudyGraph& Graph() override { return *graph_; }
    void Commit() override;

private:
    ShownStudyOutputs shown_;
    MemoryTextGrid table_;
    MemoryTextGrid levels_;
    MemoryLabel kfactor_;
    std::array<MemoryLabel, 8> scaleLabels_;
    std::unique_ptr<QtRasterCanvas> picture_;
    std::unique_ptr<DrawingInterference> graph_;
};

}  // namespace fsi
