// Where the value of a P.1546-6 profile changes its form: the distances the
// ranges' crossing search must look at (FieldProfile::FormKnots, KnotsKm).

#include "model/P1546v6Heights.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Profile.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace fsi::p1546v6 {
namespace {

// The distance where the blended h1 of eq. (5) reaches `h1M`, if inside the blend.
void AddBlendCrossing(std::vector<double>& knots, double haM, double heffM, double h1M)
{
    if (heffM == haM) return;
    const double d = kBlendStartKm + 12 * (h1M - haM) / (heffM - haM);
    if (d > kBlendStartKm && d < kBlendEndKm) knots.push_back(d);
}

// The zeros of `g` over the blend, from its sign at 48 points each bisected:
// for the Fresnel distances, whose h1 moves with the distance there.
void AddBlendZeros(std::vector<double>& knots, const std::function<double(double)>& g)
{
    constexpr int kSteps = 48;
    double a = kBlendStartKm;
    double ga = g(a);
    for (int i = 1; i <= kSteps; ++i) {
        const double b = kBlendStartKm + (kBlendEndKm - kBlendStartKm) * i / kSteps;
        const double gb = g(b);
        if ((ga < 0) != (gb < 0)) {
            double lo = a, hi = b;
            for (int k = 0; k < 60 && hi - lo > 1e-12 * hi; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((g(mid) < 0) == (ga < 0) ? lo : hi) = mid;
            }
            knots.push_back(hi);
        }
        a = b;
        ga = gb;
    }
}

}  // namespace

void FieldProfile::AddHeightKnots(std::vector<double>& knots) const
{
    if (in_.terrain) {
        if (in_.terrain->hbM) knots.push_back(kBlendEndKm);
        return;
    }
    knots.push_back(kBlendStartKm);
    knots.push_back(kBlendEndKm);
    // Where the blended h1 changes its bracket, crosses 10 m (the low-height
    // rules), 0 m (negative h1) or 3000 m (the highest h1 read).
    for (int k = 0; k < kHeightCount; ++k) AddBlendCrossing(knots, in_.haM, in_.heffM, NominalHeightM(k));
    AddBlendCrossing(knots, in_.haM, in_.heffM, 0);
    AddBlendCrossing(knots, in_.haM, in_.heffM, kMaxH1M);
}

// The Fresnel distances of the low-height sea rule (Dh1, D20), the
// low-frequency sea rule (df = Dh1, d600) and the receiver at the sea (d10 =
// Dh1, dh2), at each h1 the profile reads, and over the blend where h1 moves.
void FieldProfile::AddSeaKnots(std::vector<double>& knots) const
{
    const bool seaPaths = sea_.has_value();
    const bool seaReceiver = in_.area == ReceiverArea::Sea && in_.h2M < 10;
    if (!seaPaths && !seaReceiver) return;
    const double f = in_.frequencyMHz;
    std::vector<double> heights = {haCase_.h1M, heffCase_.h1M};
    if (hbCase_) heights.push_back(hbCase_->h1M);
    for (const double h1 : heights) {
        if (seaPaths && (h1 < 10 || f < 100)) {
            knots.push_back(FresnelClearanceKm(f, h1, 10));
            knots.push_back(d20Km_);
            if (f < 100) knots.push_back(FresnelClearanceKm(600, h1, 10));
        }
        if (seaReceiver) {
            knots.push_back(FresnelClearanceKm(f, h1, 10));
            knots.push_back(FresnelClearanceKm(f, h1, in_.h2M));
        }
    }
    if (in_.terrain) return;
    const auto h1At = [&](double d) { return std::min(LandH1(d, in_.haM, in_.heffM), kMaxH1M); };
    AddBlendZeros(knots, [&](double d) { return d - FresnelClearanceKm(f, h1At(d), 10); });
    if (seaPaths && f < 100) AddBlendZeros(knots, [&](double d) { return d - FresnelClearanceKm(600, h1At(d), 10); });
    if (seaReceiver) AddBlendZeros(knots, [&](double d) { return d - FresnelClearanceKm(f, h1At(d), in_.h2M); });
}

// Where R2' of eq. (27) reaches h2 (eq. (28a) or (28b)), 10 m (the reduction
// below 10 m) or 1 m (its lower limit), for the receivers of the urban branch;
// and the 15 m path where R2' has a pole.
void FieldProfile::AddClutterKnots(std::vector<double>& knots) const
{
    if (in_.area == ReceiverArea::Rural || in_.area == ReceiverArea::Sea) return;
    knots.push_back(0.015);
    const double r2 = in_.r2M;
    for (const double level : {in_.h2M, 10.0, 1.0}) {
        if (r2 == level) continue;
        // h1 fixed: (1000 d R2 - 15 h1) = X (1000 d - 15).
        std::vector<double> heights = {haCase_.h1M, heffCase_.h1M};
        if (hbCase_) heights.push_back(hbCase_->h1M);
        for (const double h1 : heights) {
            const double d = 15 * (h1 - level) / (1000 * (r2 - level));
            if (d > 0) knots.push_back(d);
        }
        // Over the blend h1 = alpha + beta d.
        if (in_.terrain || in_.heffM == in_.haM) continue;
        const double beta = (in_.heffM - in_.haM) / 12;
        const double alpha = in_.haM - kBlendStartKm * beta;
        const double denominator = 1000 * (r2 - level) - 15 * beta;
        if (denominator == 0) continue;
        const double d = 15 * (alpha - level) / denominator;
        if (d > kBlendStartKm && d < kBlendEndKm) knots.push_back(d);
    }
}

std::vector<double> FieldProfile::FormKnots() const
{
    std::vector<double> knots = {kFreeSpaceKm};
    for (int k = 0; k < kDistanceCount; ++k) knots.push_back(TabulatedDistanceKm(k));
    AddHeightKnots(knots);
    AddSeaKnots(knots);
    AddClutterKnots(knots);
    // Where the slope term, doubled on the maximum (steps 16 and 19 both
    // apply it), turns a field held to the maximum: d = |dh| / 1000 km.
    const double dh = terrainHeights_
                          ? (in_.haM + terrainHeights_->transmitterM) - (in_.h2M + terrainHeights_->receiverM)
                          : in_.haM - in_.h2M;
    knots.push_back(std::abs(dh) / 1000);
    std::erase_if(knots, [](double d) { return !(d >= kFreeSpaceKm && d <= kMaxDistanceKm); });
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    return knots;
}

std::vector<double> FieldProfile::KnotsKm() const
{
    std::vector<double> knots = Shape(false).knotsKm;
    if (sea_) {
        const std::vector<double> sea = Shape(true).knotsKm;
        knots.insert(knots.end(), sea.begin(), sea.end());
        std::sort(knots.begin(), knots.end());
        knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    }
    return knots;
}

}  // namespace fsi::p1546v6
