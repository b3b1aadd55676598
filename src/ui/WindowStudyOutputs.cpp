#include "ui/WindowStudyOutputs.h"

#include "graph/QtRasterCanvas.h"
#include "ui/GridModel.h"

namespace fsi {

WindowStudyOutputs::WindowStudyOutputs(const ShownStudyOutputs& shown, StudyEntries& entries, const DateTimeText& clock)
    : shown_(shown), table_(shown.results.Cells()), levels_(shown.levels.Cells()), picture_(shown.picture->Duplicate())
{
    kfactor_.SetCaption(shown.lblKfactor.Caption());
    for (std::size_t i = 0; i < scaleLabels_.size(); ++i) scaleLabels_[i].SetCaption(shown.scaleLabels[i]->Caption());
    const GraphLabels labels{scaleLabels_[0], scaleLabels_[1], scaleLabels_[2], scaleLabels_[3], scaleLabels_[4],
                             scaleLabels_[5], scaleLabels_[6], scaleLabels_[7], kfactor_};
    graph_ = std::make_unique<DrawingInterference>(*picture_, table_, entries, labels, clock);
    graph_->SetScale(shown.scale);
}

WindowStudyOutputs::~WindowStudyOutputs() = default;

void WindowStudyOutputs::Commit()
{
    shown_.results.Assign(table_);
    shown_.levels.Assign(levels_);
    shown_.lblKfactor.SetCaption(kfactor_.Caption());
    for (std::size_t i = 0; i < scaleLabels_.size(); ++i) shown_.scaleLabels[i]->SetCaption(scaleLabels_[i].Caption());
    shown_.scale = graph_->Scale();
    shown_.picture.swap(picture_);
}

}  // namespace fsi
