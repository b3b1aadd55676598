#pragma once

// The yardstick of the speed figures: a plain loop that does only the
// unavoidable work of a P.1546-1 land evaluation from (f, h, d) - three
// logarithms, the eight tabulated values around the point, seven
// interpolations - and nothing else: no checks, no maximum, no profile made
// beforehand, no time percentage but the tabulated ones. fsi's figures are
// read as multiples of it.

#include "model/CurveSet.h"

#include <array>
#include <cmath>

namespace fsi::bench {

class LimitModel {
public:
    LimitModel()
    {
        for (int k = 0; k < itu1546::kDistanceCount; ++k) lnKm_[k] = std::log(itu1546::kTabulatedKm[k]);
        for (int k = 0; k + 1 < itu1546::kDistanceCount; ++k) perLnKmStep_[k] = 1 / (lnKm_[k + 1] - lnKm_[k]);
        for (int j = 0; j < 8; ++j) lnHeight_[j] = std::log(kHeightsM[j]);
        for (int j = 0; j < 7; ++j) perLnHeightStep_[j] = 1 / (lnHeight_[j + 1] - lnHeight_[j]);
        for (int b = 0; b < 3; ++b) lnBand_[b] = std::log(kBandsMHz[b]);
        for (int b = 0; b < 2; ++b) perLnBandStep_[b] = 1 / (lnBand_[b + 1] - lnBand_[b]);
    }

    // `group` 0, 1 or 2: land at 50, 10 or 1 % of the time. 10 <= h <= 1200 m,
    // 1 <= d <= 1000 km, f > 0.
    double At(int group, double f, double h, double d) const
    {
        const int band = f < 600 ? 0 : 1;
        const double wf = (std::log(f) - lnBand_[band]) * perLnBandStep_[band];
        int j = 0;
        while (j < 6 && h >= kHeightsM[j + 1]) ++j;
        const double wh = (std::log(h) - lnHeight_[j]) * perLnHeightStep_[j];
        const int k = Position(d);
        const double wd = (std::log(d) - lnKm_[k]) * perLnKmStep_[k];
        const auto at = [&](int b, int height) {
            const double* curve = itu1546::kCurveData[72 * (band + b) + 9 * group + j + height];
            return curve[k] + (curve[k + 1] - curve[k]) * wd;
        };
        const double low = at(0, 0) + (at(0, 1) - at(0, 0)) * wh;
        const double high = at(1, 0) + (at(1, 1) - at(1, 0)) * wh;
        return low + (high - low) * wf;
    }

private:
    static constexpr std::array<double, 8> kHeightsM = {10, 20, 37.5, 75, 150, 300, 600, 1200};
    static constexpr std::array<double, 3> kBandsMHz = {100, 600, 2000};

    // The tabulated interval of d (0..76), from the four runs of steps.
    static int Position(double d)
    {
        int k;
        if (d < 20)
            k = static_cast<int>(d) - 1;
        else if (d < 100)
            k = 19 + static_cast<int>((d - 20) * 0.2);
        else if (d < 200)
            k = 35 + static_cast<int>((d - 100) * 0.1);
        else
            k = 45 + static_cast<int>((d - 200) * 0.04);
        if (k > 76) k = 76;
        if (itu1546::kTabulatedKm[k] > d) --k;
        return k < 0 ? 0 : k;
    }

    std::array<double, itu1546::kDistanceCount> lnKm_{};
    std::array<double, itu1546::kDistanceCount - 1> perLnKmStep_{};
    std::array<double, 8> lnHeight_{};
    std::array<double, 7> perLnHeightStep_{};
    std::array<double, 3> lnBand_{};
    std::array<double, 2> perLnBandStep_{};
};

}  // namespace fsi::bench
