// The pieces of a P.1546-6 profile between two form knots that read the
// curves at one h1 inside one distance bracket (FieldProfile::Shape's
// straight pieces): which they are, the terms that move on them besides the
// curves, and which way those terms can move.

#include "model/P1546v6Heights.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Profile.h"

#include <algorithm>

namespace fsi::p1546v6 {
namespace {

// From here on the sea enhancement of the maximum, 1 - exp(-d / 8.94 km), is
// concave in log d: a limit that decides at neither end of a piece of one
// curves' bracket decides nowhere inside.
constexpr double kSeaConcaveFromKm = 9;

}  // namespace

bool FieldProfile::HasStraightPart(double aKm, double bKm, bool allSea) const
{
    // Terrain information brings hb below 15 km and the troposcatter floor;
    // below 1 km step 17 reshapes the field.
    if (in_.terrain || !(aKm >= 1)) return false;
    if (allSea) {
        // The low-height and low-frequency sea rules bend the curves.
        if (!(aKm >= kSeaConcaveFromKm) || heffCase_.low || in_.frequencyMHz < 100) return false;
    } else if (!(bKm <= kBlendStartKm || aKm >= kBlendEndKm)) {
        return false;  // the blend moves h1
    }
    const LogStep bracket = DistanceStep(0.5 * (aKm + bKm));
    return TabulatedDistanceKm(bracket.lo) <= aKm && bKm <= TabulatedDistanceKm(bracket.hi);
}

double FieldProfile::MovingTerms(double distanceKm, double h1M) const
{
    return (receiverVaries_ ? ReceiverHeightCorrection(receiverTerms_, in_.h2M, in_.r2M, in_.area, h1M, distanceKm)
                            : receiverFixed_) +
           SlopeCorrection(distanceKm, in_.haM, in_.h2M, terrainHeights_);
}

// The receiver term over [a, b] at a fixed h1 (no terrain information):
// - fixed for rural receivers and at the sea from 10 m up;
// - at the sea below 10 m, 0 up to dh2, then falling in log d to its value
//   from d10 on: it never rises;
// - in the urban branch, a function of R2' = R2 + 15 (R2 - h1) / (1000 d - 15)
//   (from 1 m up), which moves one way with d: towards R2 from below when
//   h1 > R2, from above when h1 < R2. Above h2 the correction is 6.03 - J(nu)
//   with nu rising with R2' - h2, at or below it K_h2 log10(h2 / R2'); below
//   10 m K_h2 log10(10 / R2') is taken off. Each falls as R2' grows, except
//   6.03 - J(nu) - K_h2 log10(10 / R2') between h2 and 10 m: there the way
//   is not known. Where R2' meets h2, 10 m or 1 m is a form knot, so the
//   middle of the piece tells which part holds throughout.
// The slope term 20 log10(d / sqrt(d^2 + dh^2 1e-6)) rises with d at
// 20 c / (d^2 + c) per decade (c = dh^2 1e-6), the most at a.
FieldProfile::MovingTrend FieldProfile::MovingTrendOver(double aKm, double bKm, double h1M) const
{
    MovingTrend trend;
    const double dh = in_.haM - in_.h2M;
    const double c = 1e-6 * dh * dh;
    trend.slopeRisePerDecade = 20 * c / (aKm * aKm + c);
    if (!receiverVaries_) {
        trend.receiverNeverRises = trend.receiverNeverFalls = true;
    } else if (in_.area == ReceiverArea::Sea) {
        trend.receiverNeverRises = true;
    } else {
        const double r2Middle = ModifiedClutterHeightM(0.5 * (aKm + bKm), in_.r2M, h1M);
        if (in_.h2M < r2Middle && r2Middle < 10) return trend;
        // The correction falls as R2' grows: it never rises where R2' grows with d.
        trend.receiverNeverRises = h1M >= in_.r2M;
        trend.receiverNeverFalls = h1M <= in_.r2M;
    }
    return trend;
}

bool FieldProfile::ReceiverTermJumps(double knotKm, double h1KnotM, double besideKm, double h1BesideM) const
{
    if (!receiverVaries_ || in_.area == ReceiverArea::Sea) return false;
    return (in_.h2M < ModifiedClutterHeightM(knotKm, in_.r2M, h1KnotM)) !=
           (in_.h2M < ModifiedClutterHeightM(besideKm, in_.r2M, h1BesideM));
}

bool FieldProfile::LandFieldContinuous(double knotKm, double besideKm) const
{
    const double h1Knot = LandH1(knotKm, in_.haM, in_.heffM), h1Beside = LandH1(besideKm, in_.haM, in_.heffM);
    if ((h1Knot < 0) != (h1Beside < 0)) return false;
    return !ReceiverTermJumps(knotKm, std::min(h1Knot, kMaxH1M), besideKm, std::min(h1Beside, kMaxH1M));
}

}  // namespace fsi::p1546v6
