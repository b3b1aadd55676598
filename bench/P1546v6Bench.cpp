// The P.1546-6 model: one evaluation, one table fill (four profiles at the
// 1000 distances of a study table), and the shape a range search asks for.

#include "P1546v6Station.h"
#include "model/P1546v6Profile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace {

using namespace fsi::p1546v6;

using fsi::test::Station;

// A study's usual case: interpolation in time, frequency, height and distance.
const StationInputs kRural = Station(160, 5, 40, 40, ReceiverArea::Rural, 1.5, 50);
// The dearer one: an urban receiver (R2' moves with the distance), h1 blended.
const StationInputs kUrban = Station(900, 20, 30, 120, ReceiverArea::Urban, 1.5, 90);

void BM_P1546v6_OneEvaluation(benchmark::State& state, const StationInputs& in)
{
    const FieldProfile profile(in);
    double d = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.At(d));
        d = d >= 1000 ? 1 : d + 1;
    }
}
BENCHMARK_CAPTURE(BM_P1546v6_OneEvaluation, Rural, kRural);
BENCHMARK_CAPTURE(BM_P1546v6_OneEvaluation, Urban, kUrban);

// Profile made and read once: a point prediction.
void BM_P1546v6_ProfileAndOneEvaluation(benchmark::State& state)
{
    double d = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FieldProfile(kUrban).At(d));
        d = d >= 1000 ? 1 : d + 1;
    }
}
BENCHMARK(BM_P1546v6_ProfileAndOneEvaluation);

// A table: two stations, 50 % and the tropo percentage each, 1000 distances
// (4000 evaluations), profiles made inside the loop as a study run makes them.
// Arg 1: the wanted station's paths cross 30 km of warm sea from 20 km on.
void BM_P1546v6_TableFill(benchmark::State& state)
{
    const bool sea = state.range(0) != 0;
    StationInputs wanted = kUrban, interferer = kRural;
    for (auto _ : state) {
        std::array<FieldProfile, 4> profiles = {
            FieldProfile(Station(900, 50, 30, 120, ReceiverArea::Urban, 1.5, 90), ZoneKind::Warm),
            FieldProfile(wanted, ZoneKind::Warm), FieldProfile(Station(160, 50, 40, 40, ReceiverArea::Rural, 1.5, 50)),
            FieldProfile(interferer)};
        double sum = 0;
        for (int d = 1; d <= 1000; ++d) {
            const double seaKm = sea ? std::clamp(d - 20.0, 0.0, 30.0) : 0.0;
            sum += profiles[0].At(d, seaKm) + profiles[1].At(d, seaKm) + profiles[2].At(d) + profiles[3].At(d);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_P1546v6_TableFill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The knots and the falling flag of one profile's land paths.
void BM_P1546v6_Shape(benchmark::State& state, const StationInputs& in)
{
    const FieldProfile profile(in);
    for (auto _ : state) benchmark::DoNotOptimize(profile.Shape());
}
BENCHMARK_CAPTURE(BM_P1546v6_Shape, Rural, kRural)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_P1546v6_Shape, Urban, kUrban)->Unit(benchmark::kMicrosecond);

}  // namespace
