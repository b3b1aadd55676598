#include "graph/StudyAcceptance.h"

#include "graph/DateTimeText.h"
#include "graph/DrawingInterference.h"
#include "study/FieldStrengthTable.h"
#include "study/PrepareStudy.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/StudyTables.h"
#include "study/TextLabel.h"

#include <array>
#include <optional>

namespace fsi {
namespace {

// A canvas of a size that keeps nothing drawn on it.
class NoCanvas final : public Canvas {
public:
    NoCanvas(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPenColor(Rgb) override {}
    void SetPenWidth(int) override {}
    void SetFillColor(Rgb) override {}
    void SetFont(int, bool, bool) override {}
    void SetPenDashed(bool) override {}
    void FillRectangle(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    // Answers false, which lets drawing code that asks tell that nothing drawn here stays on a
    // picture.
    bool KeepsDrawing() const override { return false; }

private:
    int width_;
    int height_;
};

// The picture's time text is empty, since no picture is shown.
class NoDateTime final : public DateTimeText {
public:
    std::string Now() const override { return {}; }
};

// Showing the page does nothing.
class NoPage final : public GraphicPage {
public:
    void ShowGraphicPage() override {}
};

// The picture of "OK ! " drawn on no canvas; the ranges when the marks asked for them.
std::optional<StudyRanges> CheckPicture(StudyParameters& p, const TextGrid& fieldStrengthGrid, TextLabel& lblKfactor,
                                        int width, int height)
{
    NoCanvas canvas(width, height);
    // Eight scale labels kept only in memory; their texts are dropped on return, while lblKfactor
    // belongs to the caller and keeps what the drawing writes to it.
    std::array<MemoryLabel, 8> scale;
    const GraphLabels labels{scale[0], scale[1], scale[2], scale[3],  scale[4],
                             scale[5], scale[6], scale[7], lblKfactor};
    const NoDateTime clock;
    DrawingInterference graph(canvas, fieldStrengthGrid, p.entries, labels, clock);
    NoPage page;
    // Any refusal leaves DrawStudy as an fsi::Error and passes through here unchanged.
    return DrawStudy(p, graph, page);
}

}  // namespace

StudyRanges RunAcceptedStudy(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid* levelGrid,
                             TextGrid* fieldStrengthGrid)
{
    const StudyStations stations = CheckStudyTables(p, messages, lblKfactor, levelGrid, fieldStrengthGrid);
    const FieldStrengthCells cells(stations.wanted, stations.interferer, p.ProtectionRatioDb);
    // The cast gives both branches of ?: the same type. The reference may point at `cells`, which
    // lives until the function returns.
    const TextGrid& read = fieldStrengthGrid ? *fieldStrengthGrid : static_cast<const TextGrid&>(cells);
    return RangesOfRun(CheckPicture(p, read, lblKfactor, kAcceptedPictureWidth, kAcceptedPictureHeight), p,
                       stations.wanted, stations.interferer);
}

// A local MemoryLabel takes the K-factor text, because a batch row shows no label.
StudyRanges AcceptStudy(StudyParameters& p, MessageSink& messages, ShapeCache* shapes)
{
    const StudyStations stations = PrepareStudy(p, messages, shapes);
    const FieldStrengthCells cells(stations.wanted, stations.interferer, p.ProtectionRatioDb);
    MemoryLabel lblKfactor;
    return RangesOfRun(CheckPicture(p, cells, lblKfactor, kAcceptedPictureWidth, kAcceptedPictureHeight), p,
                       stations.wanted, stations.interferer);
}

}  // namespace fsi
