// The window's study: "OK ! " runs it on copies of every output and shows
// them once it succeeded; the hover read-out over the shown picture.

#include "ui/Tfrm1.h"

#include "common/NumberText.h"
#include "graph/PlotReadout.h"
#include "graph/QtRasterCanvas.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/LineTable.h"
#include "study/ReferenceLevels.h"
#include "study/StudyRun.h"
#include "ui/Controls.h"
#include "ui/GraphicGroup.h"
#include "ui/GridModel.h"
#include "ui/InterferersGroup.h"
#include "ui/MessageService.h"
#include "ui/LeftScaleGroup.h"
#include "ui/ParametersPage.h"
#include "ui/PicturePage.h"
#include "ui/PictureWidget.h"
#include "ui/RangesGroup.h"
#include "ui/SystemGroup.h"
#include "ui/TabularResultsPage.h"
#include "ui/WindowStudyOutputs.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace fsi {
namespace {

// Runs `f` when the scope ends, also by an exception.
template <class F>
class AtExit {
public:
    explicit AtExit(F f) : f_(std::move(f)) {}
    ~AtExit() { f_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    F f_;
};

}  // namespace

void Tfrm1::btnOKClick()
{
    RunAction([&] { RunShownStudy(); });
}

StudyRanges Tfrm1::RunShownStudy()
{
    // The run works on copies of everything it writes; they replace what
    // the window shows only when the whole run has succeeded. The ranges
    // are blank until then: a failed run has none.
    parameters_->ranges->ShowRanges(std::nullopt);
    parameters_->interferers->ShowVerdict({});
    StudyParameters run = params_;
    run.entries = ReadStudyEntries();
    // The parsed values are kept either way ("default" reads the last
    // frequency a run read).
    const AtExit keepParameters([&] {
        params_ = run;
        parameters_->system->btnEdefault->setToolTip(Q(DefaultLevelsTooltip(params_.FrequencyMHz)));
    });
    const ShownStudyOutputs shown{tabular_->Results(),
                                  tabular_->Levels(),
                                  parameters_->leftScale->KFactorCaption(),
                                  tabular_->ScaleCaptions(),
                                  canvas_,
                                  shownScale_};
    WindowStudyOutputs outputs(shown, run.entries, *clock_);
    const StudyRanges ranges = RunStudyStaged(run, messages_, outputs, *graphicPage_);
    // Along the line, before the run counts as done: a failure here keeps
    // the inputs' label as it was.
    const std::string verdict = HasFurtherInterferers(run.entries) ? ComputeAggregateRanges(run).verdict : "";
    tabular_->Line().Assign(LineTable(run));
    StudyCommitted(run.entries);
    // After the run's own change of the label: these values are of the inputs shown.
    parameters_->ranges->ShowRanges(ranges);
    parameters_->interferers->ShowVerdict(verdict);
    return ranges;
}

void Tfrm1::StudyCommitted(const StudyEntries& entries)
{
    // The window's part of a successful run, after its outputs were swapped in.
    picture_->img1->SetImage(canvas_->Image());
    SetText(parameters_->graphic->edtLabel, entries.edtLabel);  // the caption block uses the label up
    shownEntries_ = entries;
    shownRun_ = true;
    UpdateReadout(std::nullopt);
}

// With further interferers: " · I s 30.1 · I t 38.9 dBµV/m · NORTH", the
// aggregate at the pointed distance from the line grid and the interferer
// that dominates at the nearest whole km.
std::string Tfrm1::AggregateReadout(QPoint pixel) const
{
    const auto km = DistanceAtPixel(shownScale_, canvas_->Width(), canvas_->Height(), pixel.x(), pixel.y());
    if (!km) return {};
    const GridModel& line = tabular_->Line();
    const auto value = [&](int col) {
        const std::optional<double> level = LevelAtDistance(line, col, *km);
        return level ? FormatFixed(*level, 0, 1) : std::string("n/a");
    };
    const auto row = static_cast<int>(std::clamp<std::int64_t>(Round(*km), 1, kLineRows - 1));
    return " \u00B7 I s " + value(3) + " \u00B7 I t " + value(4) + " dB\u00B5V/m \u00B7 " + line.Cell(7, row);
}

void Tfrm1::UpdateReadout(std::optional<QPoint> pixel)
{
    std::string text;
    if (pixel && shownRun_) {
        std::optional<int> interfererKm;
        try {
            interfererKm = ParseWhole(shownEntries_.edtDistance);
        } catch (const std::exception&) {}
        text = PlotReadout(shownScale_, canvas_->Width(), canvas_->Height(), tabular_->Results(), interfererKm,
                           pixel->x(), pixel->y());
        if (!text.empty() && HasFurtherInterferers(shownEntries_)) text += AggregateReadout(*pixel);
    }
    picture_->lblReadout->setText(QString::fromStdString(text));
}

}  // namespace fsi
