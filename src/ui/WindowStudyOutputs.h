#pragma once

// The outputs of one study run in the window, kept apart from what the user
// sees until the whole run has succeeded: a headless study session started
// from copies of both grids, of the nine captions the run writes, of the
// picture (with its drawing state) and of the plot scale. Commit() moves them
// in; a run that fails leaves the window exactly as the last good run left it.

#include "graph/HeadlessStudy.h"
#include "study/StudyRun.h"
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

    TextLabel& KFactorLabel() override { return session_.Captions().lblKfactor; }
    TextGrid& LevelGrid() override { return session_.Levels(); }
    TextGrid& FieldStrengthGrid() override { return session_.Table(); }
    StudyGraph& Graph() override { return session_.Graph(); }
    void Commit() override;

private:
    ShownStudyOutputs shown_;
    HeadlessStudy session_;
};

}  // namespace fsi
