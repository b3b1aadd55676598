// A whole study run as "OK ! " does it: parameters, level conversion table,
// field-strength table and the picture, 1253 x 912 on the raster canvas.

#include "FixedClock.h"
#include "NoPage.h"
#include "SilentMessages.h"

#include "cli/OffscreenGui.h"
#include "graph/HeadlessStudy.h"
#include "study/StudyParameters.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void StudyRunWithPicture(benchmark::State& state)
{
    fsi::OffscreenGui gui;
    fsi::StudyParameters p;
    p.entries.edtMinimumFS = "-30";
    p.entries.edtDistance = "250";
    p.entries.rdgPRMode = 0;  // every curve
    const fsi::test::FixedClock clock;
    fsi::HeadlessStudy study(1253, 912, p.entries, clock);
    fsi::test::SilentMessages messages;
    fsi::test::NoPage page;
    for (auto _ : state) {
        study.Run(p, messages, page);
        benchmark::DoNotOptimize(study.Picture().constBits());
    }
}
BENCHMARK(StudyRunWithPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
