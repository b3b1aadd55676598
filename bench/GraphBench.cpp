// A whole study run as "OK ! " does it: parameters, level conversion table,
// field-strength table and the picture, 1253 x 912 on the raster canvas.

#include "graph/DateTimeText.h"
#include "graph/DrawingInterference.h"
#include "cli/OffscreenGui.h"
#include "graph/QtRasterCanvas.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <benchmark/benchmark.h>

namespace {

class NoMessages final : public fsi::MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

class NoPage final : public fsi::GraphicPage {
public:
    void ShowGraphicPage() override {}
};

class FixedClock final : public fsi::DateTimeText {
public:
    std::string Now() const override { return "05/11/2012 09:40"; }
};

void StudyRunWithPicture(benchmark::State& state)
{
    fsi::OffscreenGui gui;
    fsi::QtRasterCanvas canvas(1253, 912);
    fsi::MemoryTextGrid levels(fsi::kLevelCols, fsi::kLevelInitialRows);
    fsi::MemoryTextGrid table(fsi::kFieldStrengthCols, fsi::kFieldStrengthRows);
    fsi::InitLevelGrid(levels);
    fsi::InitFieldStrengthGrid(table);
    fsi::StudyParameters p;
    p.entries.edtMinimumFS = "-30";
    p.entries.edtDistance = "250";
    p.entries.rdgPRMode = 0;  // every curve
    fsi::MemoryLabel lblEmax, lblAmplitudeY, lblKY, lblGradY, lblDmax, lblAmplitudeX, lblKX, lblGradX, lblKfactor;
    const FixedClock clock;
    fsi::DrawingInterference graph(
        canvas, table, p.entries,
        {lblEmax, lblAmplitudeY, lblKY, lblGradY, lblDmax, lblAmplitudeX, lblKX, lblGradX, lblKfactor}, clock);
    NoMessages messages;
    NoPage page;
    for (auto _ : state) {
        fsi::RunStudy(p, messages, lblKfactor, levels, table, graph, page);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(StudyRunWithPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
