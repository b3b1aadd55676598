/*
 * Implements the drawing module on Qt. QtDrawing::RunWithPicture creates an offscreen Qt
 * application and runs the study headless on a canvas of the requested size. It then sets the
 * caller's ranges and writes the picture as JPEG or PNG and the report as PDF into the pending
 * outputs. Last, it moves the levels and table into the caller's results. QtDrawingModule hands
 * out one function-local static instance.
 */
#include "cli/DrawnStudy.h"

#include "cli/OffscreenGui.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "graph/HeadlessStudy.h"
#include "graph/QtDateTimeText.h"
#include "graph/save/JpegImage.h"
#include "graph/save/PngImage.h"
#include "report/ReportInterferers.h"
#include "report/StudyReport.h"
#include "study/StudyRun.h"
#include "study/StudyParameters.h"

#include <QImage>

#include <utility>

namespace fsi {
namespace {

// fsi-study shows no page: the picture goes to a file.
class NoGraphicPage final : public GraphicPage {
public:
    void ShowGraphicPage() override {}
};

class QtDrawing final : public DrawingModule {
public:
    void RunWithPicture(const DrawnRunRequest& request, DrawnRunResults& r, DrawnOutputs& outputs,
                        MessageSink& messages) const override
    {
        // Qt draws the text: it needs an application object, and only here.
        OffscreenGui gui;
        // One clock serves the study and the report's date.
        const QtLocaleDateTimeText clock;
        HeadlessStudy study(request.width, request.height, r.params.entries, clock);
        if (study.Picture().isNull())  // Qt gives a null picture where the memory is lacking
            throw Error("Not enough memory for a picture of " + FormatWhole(request.width) + " x " +
                        FormatWhole(request.height) + " pixels");
        NoGraphicPage page;
        // The window computes the ranges of every run, and refuses it when they fail.
        r.ranges = RangesOfRun(study.Run(r.params, messages, page), r.params);
        if (!request.pictureFile.empty()) {
            AtomicFile& picture = outputs.File(request.pictureFile);
            // The file name alone chooses the encoder: a JPEG name gives JPEG, and anything else
            // gives PNG.
            if (IsJpegFileName(request.pictureFile))
                EncodeJpegImage(study.Picture(), picture);
            else
                EncodePngImage(study.Picture(), picture);
        }
        if (!request.reportFile.empty()) {
            const InterferersReport interferers = InterferersReportOf(r.params);
            // The report reads the study's levels and table in place, so it has to come before the
            // moves below.
            const QByteArray pdf = RenderStudyReport(StudyReport{.params = r.params,
                                                                 .ranges = *r.ranges,
                                                                 .levels = study.Levels(),
                                                                 .table = study.Table(),
                                                                 .dateTime = clock.Now(),
                                                                 .fullTables = request.fullTables,
                                                                 .verdict = interferers.verdict,
                                                                 .alongTheLine = interferers.AlongTheLine()});
            outputs.File(request.reportFile)
                .Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        }
        // The moves come last, since the study's grids are emptied of their contents for the
        // caller.
        r.levels = std::move(study.Levels());
        r.table = std::move(study.Table());
    }
};

}  // namespace

const DrawingModule& QtDrawingModule()
{
    // Built once on first call; C++ makes this initialisation thread-safe.
    static const QtDrawing module;
    return module;
}

}  // namespace fsi
