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

template <std::size_t N>
LogStep StepAmong(const std::array<double, N>& values, const std::array<double, N - 1>& ratios, double x)
{
    // Index of the first nominal value above x; the one before it is at or below.
    const auto above = std::upper_bound(values.begin(), values.end(), x);
    int hi = static_cast<int>(above - values.begin());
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

const double* Curve(int band, Group group, int heightIndex)
{
    return kCurveData[72 * band + 9 * static_cast<int>(group) + heightIndex];
}

LogStep DistanceStep(double distanceKm) { return StepAmong(kDistancesKm, kDistanceRatios, distanceKm); }
LogStep HeightStep(double h1M) { return StepAmong(kHeightsM, kHeightRatios, h1M); }
LogStep FrequencyStep(double frequencyMHz) { return StepAmong(kFrequenciesMHz, kFrequencyRatios, frequencyMHz); }

}  // namespace fsi::p1546v6
