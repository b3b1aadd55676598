/*
 * Moves one study run's outputs between the window and a headless session. The constructor starts
 * the session from the shown grids, picture and scale and copies in the nine captions; the run
 * works only on the session through the overrides. Commit writes every output back the other way,
 * grids, captions, scale, and last the picture, whose owner in the window is replaced.
 */
#include "ui/WindowStudyOutputs.h"

#include "graph/QtRasterCanvas.h"
#include "ui/GridModel.h"

namespace fsi {

WindowStudyOutputs::WindowStudyOutputs(const ShownStudyOutputs& shown, StudyEntries& entries, const DateTimeText& clock)
    : shown_(shown), session_(shown.results.Cells(), shown.levels.Cells(), *shown.picture, shown.scale, entries, clock)
{
    GraphCaptions& captions = session_.Captions();
    captions.lblKfactor.SetCaption(shown.lblKfactor.Caption());
    const auto scaleLabels = captions.Labels().ScaleLabels();
    // Labels are paired by index, so the session's scale labels and `shown.scaleLabels` must be in
    // the same order.
    for (std::size_t i = 0; i < scaleLabels.size(); ++i) scaleLabels[i]->SetCaption(shown.scaleLabels[i]->Caption());
}

WindowStudyOutputs::~WindowStudyOutputs() = default;

void WindowStudyOutputs::Commit()
{
    shown_.results.Assign(session_.Table());
    shown_.levels.Assign(session_.Levels());
    GraphCaptions& captions = session_.Captions();
    shown_.lblKfactor.SetCaption(captions.lblKfactor.Caption());
    const auto scaleLabels = captions.Labels().ScaleLabels();
    for (std::size_t i = 0; i < scaleLabels.size(); ++i) shown_.scaleLabels[i]->SetCaption(scaleLabels[i]->Caption());
    shown_.scale = session_.Graph().Scale();
    // The window's picture pointer is given the session's picture, so the shown canvas object
    // itself is replaced.
    shown_.picture = session_.TakePicture();
}

}  // namespace fsi
