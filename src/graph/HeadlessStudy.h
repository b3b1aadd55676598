#pragma once

// Everything one study run writes, held where no window shows it: the level
// conversion and field-strength grids, the antenna factor and the eight
// scale captions, the picture on a raster canvas and the graph that draws on
// it. fsi-study, the window's staged run, the benchmarks and the tests run
// the study into one of these. Drawing text needs a QGuiApplication.

#include "graph/DrawingInterference.h"
#include "study/Ranges.h"
#include "study/TextGrid.h"

#include <memory>
#include <optional>

class QImage;

namespace fsi {

class DateTimeText;
class GraphicPage;
class MessageSink;
class QtRasterCanvas;
struct StudyParameters;

class HeadlessStudy {
public:
    // First-start grids, blank captions and a white picture of width x
    // height pixels. The graph reads `entries` (and its caption block writes
    // the curve label there); `entries` and `clock` must outlive the session.
    HeadlessStudy(int width, int height, StudyEntries& entries, const DateTimeText& clock);
    // Starts from copies of outputs shown before: the grids' cells, the
    // picture with its drawing state and the plot scale, so that a "keep old
    // graphic" run draws over that picture with that scale. The captions
    // start blank; Captions() sets them.
    HeadlessStudy(const MemoryTextGrid& table, const MemoryTextGrid& levels, QtRasterCanvas& picture,
                  const PlotScale& scale, StudyEntries& entries, const DateTimeText& clock);
    ~HeadlessStudy();
    HeadlessStudy(const HeadlessStudy&) = delete;
    HeadlessStudy& operator=(const HeadlessStudy&) = delete;

    // RunStudy into this session's outputs; returns the ranges when the run
    // computed them for the marks. `p.entries` must be the entries the
    // session was made with, the ones the graph reads. Throws fsi::Error at
    // the failing step, as RunStudy does.
    std::optional<StudyRanges> Run(StudyParameters& p, MessageSink& messages, GraphicPage& page);

    MemoryTextGrid& Levels() { return levels_; }
    const MemoryTextGrid& Levels() const { return levels_; }
    MemoryTextGrid& Table() { return table_; }
    const MemoryTextGrid& Table() const { return table_; }
    GraphCaptions& Captions() { return captions_; }
    const GraphCaptions& Captions() const { return captions_; }
    DrawingInterference& Graph() { return graph_; }
    const DrawingInterference& Graph() const { return graph_; }
    QtRasterCanvas& Canvas() { return *picture_; }
    // The picture with everything drawn so far.
    const QImage& Picture();
    // Hands the picture on, as the window's commit does; the session draws
    // nothing after that.
    std::unique_ptr<QtRasterCanvas> TakePicture();

private:
    HeadlessStudy(std::unique_ptr<QtRasterCanvas> picture, MemoryTextGrid table, MemoryTextGrid levels,
                  StudyEntries& entries, const DateTimeText& clock);

    StudyEntries& entries_;
    MemoryTextGrid table_;
    MemoryTextGrid levels_;
    GraphCaptions captions_;
    std::unique_ptr<QtRasterCanvas> picture_;
    DrawingInterference graph_;
};

}  // namespace fsi
