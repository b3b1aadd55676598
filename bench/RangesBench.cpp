// The seven range values of one study, as a run or a batch row computes
// them after the parameters are derived (the table texts are not needed).

#include "SilentMessages.h"

#include "common/NumberText.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"
#include "study/TextLabel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

fsi::StudyParameters Derived(fsi::StudyEntries entries)
{
    fsi::StudyParameters p;
    p.entries = std::move(entries);
    fsi::test::SilentMessages messages;
    fsi::MemoryLabel label;
    fsi::DeriveStudyParameters(p, messages, label);
    p.WantedHeightM = fsi::ParseDecimal(p.entries.edtHantWanted);
    p.InterfererHeightM = fsi::ParseDecimal(p.entries.edtHantInterferer);
    return p;
}

void RunRanges(benchmark::State& state, const fsi::StudyParameters& p)
{
    for (auto _ : state) benchmark::DoNotOptimize(fsi::ComputeRanges(p));
}

// The first-start study: 160 MHz, 200 km, every value a crossing.
void BM_Ranges_FirstStart(benchmark::State& state) { RunRanges(state, Derived({})); }
BENCHMARK(BM_Ranges_FirstStart)->Unit(benchmark::kMicrosecond);

// Nothing crosses anywhere, with an antenna below 10 m: the knot search
// looks at every knot of every span (noise and interference to their ends,
// the separation from 1000 km down to 1 km).
fsi::StudyParameters NothingCrosses()
{
    using namespace std::string_literals;  // GCC 12 warns wrongly on assigning literals here
    fsi::StudyEntries e;
    e.edtDistance = "1000"s;
    e.edtEminimum = e.edtEmedian = "-1000"s;
    e.rdgPR = 3;
    e.edtPR = "-300"s;
    e.edtServiceRadius = "30"s;
    e.edtHantWanted = "4"s;
    return Derived(e);
}
void BM_Ranges_NothingCrosses(benchmark::State& state) { RunRanges(state, NothingCrosses()); }
BENCHMARK(BM_Ranges_NothingCrosses)->Unit(benchmark::kMicrosecond);

// The knot-by-knot search that fields which may rise with distance get,
// on the same two studies.
void RunKnotSearch(benchmark::State& state, const fsi::StudyParameters& p)
{
    for (auto _ : state) {
        const fsi::StationField wanted = fsi::WantedField(p), interferer = fsi::InterfererField(p);
        benchmark::DoNotOptimize(fsi::ComputeRanges(p, wanted, interferer, fsi::RangeSearch::Knots));
    }
}
void BM_Ranges_KnotSearch_FirstStart(benchmark::State& state) { RunKnotSearch(state, Derived({})); }
BENCHMARK(BM_Ranges_KnotSearch_FirstStart)->Unit(benchmark::kMicrosecond);

void BM_Ranges_KnotSearch_NothingCrosses(benchmark::State& state) { RunKnotSearch(state, NothingCrosses()); }
BENCHMARK(BM_Ranges_KnotSearch_NothingCrosses)->Unit(benchmark::kMicrosecond);

}  // namespace
