#include "SilentMessages.h"

#include "LimitLoop.h"
#include "VariedRows.h"
#include "model/Itu1546.h"
#include "study/FieldStrengthTable.h"
#include "study/MessageSink.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One evaluation between nominal heights, frequencies and distances: the
// study's usual case (interpolation on all three axes).
void BM_FieldStrength1546(benchmark::State& state)
{
    double d = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsi::itu1546::FieldStrength1546("50", "L", 160, 40, d));
        d = d >= 1000 ? 1 : d + 1;
    }
}
BENCHMARK(BM_FieldStrength1546);

// A below-10 m height takes three evaluations of the 10 m curves.
void BM_FieldStrength1546_LowAntenna(benchmark::State& state)
{
    double d = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsi::itu1546::FieldStrength1546("01", "L", 160, 4, d));
        d = d >= 1000 ? 1 : d + 1;
    }
}
BENCHMARK(BM_FieldStrength1546_LowAntenna);

// 4096 points (f, h, d) spread over 30..3000 MHz, 10..1200 m and 1..1000 km,
// the same on every run: the evaluations below and the limit loop read the
// same ones.
struct Point {
    double f, h, d;
};
const std::vector<Point>& VariedPoints()
{
    static const std::vector<Point> points = [] {
        fsi::bench::FixedSequence next(20);
        std::vector<Point> p(4096);
        for (Point& q : p) q = {next.Uniform(30, 3000), next.Uniform(10, 1200), next.Uniform(1, 1000)};
        return p;
    }();
    return points;
}

// One evaluation from (f, h, d), every one different: brackets, logarithms,
// the maximum and the checks included.
void BM_FieldStrength1546_Varied(benchmark::State& state)
{
    const auto& points = VariedPoints();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i];
        benchmark::DoNotOptimize(fsi::itu1546::FieldStrength1546("50", "L", p.f, p.h, p.d));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_FieldStrength1546_Varied);

// The limit loop on the same points (see LimitLoop.h).
void BM_LimitLoop_Varied(benchmark::State& state)
{
    const auto& points = VariedPoints();
    const fsi::bench::LimitModel limit;
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i];
        benchmark::DoNotOptimize(limit.At(0, p.f, p.h, p.d));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_LimitLoop_Varied);

// With f and h prepared: a profile made once, read at varied distances.
void BM_FieldStrengthProfile_Prepared(benchmark::State& state)
{
    const auto& points = VariedPoints();
    const fsi::itu1546::FieldStrengthProfile profile("50", "L", 900, 75);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.At(points[i].d));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_FieldStrengthProfile_Prepared);

// Fills the whole table of the study `entries` give, over and over.
void FillTable(benchmark::State& state, const fsi::StudyEntries& entries)
{
    fsi::StudyParameters params;
    params.entries = entries;
    fsi::test::SilentMessages messages;
    fsi::MemoryLabel label;
    fsi::DeriveStudyParameters(params, messages, label);
    fsi::MemoryTextGrid grid(fsi::kFieldStrengthCols, fsi::kFieldStrengthRows);
    fsi::InitFieldStrengthGrid(grid);
    for (auto _ : state) {
        fsi::FillFieldStrengthTable(params, grid);
        benchmark::ClobberMemory();
    }
}

// The whole table: 1000 rows, 4000 evaluations, 6000 cell texts.
void BM_FieldStrengthTableFill(benchmark::State& state) { FillTable(state, fsi::StudyEntries{}); }
BENCHMARK(BM_FieldStrengthTableFill)->Unit(benchmark::kMicrosecond);

// The same table on a coast: 5 % of the time (two tabulated percentages per
// value) and a stretch of warm sea between the stations, so most rows mix
// the land and sea fields (up to eight curve evaluations per tropo cell).
void BM_FieldStrengthTableFill_MixedPath5Percent(benchmark::State& state)
{
    fsi::StudyEntries entries;
    // Moved in rather than assigned from literals: GCC 12 warns falsely
    // (-Wrestrict) on a literal assigned to a std::string member here.
    entries.edtTropoTime = std::string("5");
    entries.edtSeaFrom = std::string("30");
    entries.edtSeaTo = std::string("120");
    entries.rdgSeaType = 1;
    FillTable(state, entries);
}
BENCHMARK(BM_FieldStrengthTableFill_MixedPath5Percent)->Unit(benchmark::kMicrosecond);

// The first-start table in P.1546-6, and the coast above with an urban
// receiver at 1.5 m and 90 % of the locations for the wanted station.
void BM_FieldStrengthTableFill_Edition6(benchmark::State& state)
{
    fsi::StudyEntries entries;
    entries.cmbEdition = 1;
    FillTable(state, entries);
}
BENCHMARK(BM_FieldStrengthTableFill_Edition6)->Unit(benchmark::kMicrosecond);

void BM_FieldStrengthTableFill_Edition6Coast(benchmark::State& state)
{
    fsi::StudyEntries entries;
    entries.cmbEdition = 1;
    entries.edtTropoTime = std::string("5");
    entries.edtSeaFrom = std::string("30");
    entries.edtSeaTo = std::string("120");
    entries.rdgSeaType = 1;
    entries.edtRxHeight = std::string("1.5");
    entries.cmbRxArea = 2;
    entries.edtLocationsWanted = std::string("90");
    FillTable(state, entries);
}
BENCHMARK(BM_FieldStrengthTableFill_Edition6Coast)->Unit(benchmark::kMicrosecond);

}  // namespace
