#include "model/P1546v6Curves.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fsi::p1546v6 {
namespace {

constexpr std::array<double, kDistanceCount> kDistancesKm = [] {
    std::array<double, kDistanceCount> d{};
    int k = 0;
    for (int km = 1; km <= 20; ++km) d[k++] = km;
    for (int km = 25; km <= 100; km += 5) d[k++] = km;
    for (int km = 110; km <= 200; km += 10) d[k++] = km;
    for (int km = 225; km <= 1000; km += 25) d[k++] = km;
    return d;
}();
constexpr std::array<double, kHeightCount> kHeightsM = {10, 20, 37.5, 75, 150, 300, 600, 1200};
constexpr std::array<double, kBandCount> kFrequenciesMHz = {100, 600, 2000};

// The logarithms of the ratios of neighbouring nominal values depend only on
// the tables: worked out once.
template <std::size_t N>
std::array<double, N - 1> Ratios(const std::array<double, N>& values)
{
    std::array<double, N - 1> logs{};
    for (std::size_t k = 0; k + 1 < N; ++k) logs[k] = std::log10(values[k + 1] / values[k]);
    return logs;
}

// Index of the first nominal value above x (N when none is).
template <std::size_t N>
int FirstAbove(const std::array<double, N>& values, double x)
{
    return static_cast<int>(std::upper_bound(values.begin(), values.end(), x) - values.begin());
}

// The same among the tabulated distances, which every evaluation looks up:
// guessed from their steps of 1, 5, 10 and 25 km, then set right by the
// table itself.
int FirstDistanceAbove(double x)
{
    if (!(x >= 1 && x < 1000)) return FirstAbove(kDistancesKm, x);
    int i = x < 20    ? static_cast<int>(x)
            : x < 100 ? static_cast<int>(x / 5) + 16
            : x < 200 ? static_cast<int>(x / 10) + 26
                      : static_cast<int>(x / 25) + 38;
    i = std::clamp(i, 0, kDistanceCount);
    while (i > 0 && kDistancesKm[i - 1] > x) --i;
    while (i < kDistanceCount && kDistancesKm[i] <= x) ++i;
    return i;
}

template <std::size_t N>
LogStep StepAt(const std::array<double, N>& values, const std::array<double, N - 1>& ratios, double x, int above)
{
    // `above` is the index of the first nominal value above x; the one before it is at or below.
    int hi = above;
    if (hi > 0 && values[hi - 1] == x) return {hi - 1, hi - 1, true, 0, 1};
    hi = std::clamp(hi, 1, static_cast<int>(N) - 1);
    return {hi - 1, hi, false, std::log10(x / values[hi - 1]), ratios[hi - 1]};
}

const auto kDistanceRatios = Ratios(kDistancesKm);
const auto kHeightRatios = Ratios(kHeightsM);
const auto kFrequencyRatios = Ratios(kFrequenciesMHz);

}  // namespace

double NominalFrequencyMHz(int band) { return kFrequenciesMHz[band]; }
double NominalHeightM(int index) { return kHeightsM[index]; }
double TabulatedDistanceKm(int index) { return kDistancesKm[index]; }

LogStep DistanceStep(double distanceKm)
{
    return StepAt(kDistancesKm, kDistanceRatios, distanceKm, FirstDistanceAbove(distanceKm));
}
LogStep HeightStep(double h1M) { return StepAt(kHeightsM, kHeightRatios, h1M, FirstAbove(kHeightsM, h1M)); }
LogStep FrequencyStep(double frequencyMHz)
{
    return StepAt(kFrequenciesMHz, kFrequencyRatios, frequencyMHz, FirstAbove(kFrequenciesMHz, frequencyMHz));
}

}  // namespace fsi::p1546v6
