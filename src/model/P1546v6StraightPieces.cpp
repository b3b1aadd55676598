// The pieces of a P.1546-6 profile between two form knots that read the
// curves at one h1 inside one distance bracket (FieldProfile::Shape's
// straight pieces): which they are, the terms that move on them besides the
// curves, and which way those terms can move.

#include "model/P1546v6Heights.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    trend.slopeRisePerDecade = SlopeRisePerDecade(aKm);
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

double FieldProfile::SlopeRisePerDecade(double distanceKm) const
{
    const double dh = in_.haM - in_.h2M;
    const double c = 1e-6 * dh * dh;
    return 20 * c / (distanceKm * distanceKm + c);
}

namespace {

// A value inside one interval of the tabulation: at its two ends, and how
// steeply (dB a decade) it can move between them.
struct Piecewise {
    double atStart;
    double atEnd;
    double least;
    double most;
};

// `mean` (a straight line in log d over the interval) limited to the
// maximum: the line itself where it lies below the maximum at both ends
// (the maximum less the line is concave in log d: free space is a straight
// line and the slope term, which the maximum carries, concave), else either
// of them, and the maximum falls 20 dB a decade less what the slope term
// takes back (at most `slopeRise`).
Piecewise LimitedTo(double start, double end, double decades, double maxStart, double maxEnd, double slopeRise)
{
    constexpr double kClear = 1e-9;  // below the maximum by more than the rounding of the model's sums
    const double slope = (end - start) / decades;
    if (start < maxStart - kClear && end < maxEnd - kClear) return {start, end, slope, slope};
    return {std::min(start, maxStart), std::min(end, maxEnd), std::min(slope, -20.0),
            std::max(slope, -20.0 + slopeRise)};
}

// (1 - w) a + w b, w of any sign.
Piecewise MeanOf(const Piecewise& a, const Piecewise& b, double w)
{
    const double u = 1 - w;
    return {u * a.atStart + w * b.atStart, u * a.atEnd + w * b.atEnd,
            (u >= 0 ? u * a.least : u * a.most) + (w >= 0 ? w * b.least : w * b.most),
            (u >= 0 ? u * a.most : u * a.least) + (w >= 0 ? w * b.most : w * b.least)};
}

double WeightOf(const LogStep& s) { return s.single ? 0.0 : s.num / s.den; }

}  // namespace

// From kBlendEndKm on, all-land paths (no terrain information) read the
// curves at h1 = heff, from 10 m up with the tabulated columns: in each
// frequency band and nominal time the mean of two height columns (extrapolated
// above 1200 m), limited to the maximum; then the mean of two bands
// (extrapolated below 100 and above 2000 MHz, and there limited again), then
// of the two times (weights 0 .. 1). Inside an interval of the tabulation
// each column is a straight line in log d, so how steeply the whole can rise
// there is bounded from the columns and the maximum at the interval's ends
// (LimitedTo, MeanOf). The field falls when in every interval that bound
// and the most the slope term (counted on the field as well) rises there,
// 20 c / (d^2 + c) dB a decade at its start (c = dh^2 1e-6), stay below
// zero, and the receiver term never rises. No evaluation of the model.
bool FieldProfile::LandFallsFromBlendEnd() const
{
    const HeightCase& h = heffCase_;
    if (in_.terrain || h.low || !ReceiverNeverRisesFromBlendEnd()) return false;
    const double wHeight = WeightOf(h.height), wBand = WeightOf(frequency_);
    const double nominals[2] = {tInf_, tSup_};
    const auto maximumAt = [&](double d) {
        return MaximumField(in_.timePercent, seaTimeFactor_, d, 0) +
               SlopeCorrection(d, in_.haM, in_.h2M, terrainHeights_);
    };
    int k = 0;
    while (TabulatedDistanceKm(k) < kBlendEndKm) ++k;
    double maxStart = maximumAt(TabulatedDistanceKm(k));
    for (; k + 1 < kDistanceCount; ++k) {
        const double d0 = TabulatedDistanceKm(k);
        const double decades = std::log10(TabulatedDistanceKm(k + 1) / d0);
        const double slopeRise = SlopeRisePerDecade(d0);
        const double maxEnd = maximumAt(TabulatedDistanceKm(k + 1));
        double most = -std::numeric_limits<double>::infinity();
        for (int t = 0; t < (time_.single ? 1 : 2); ++t) {
            const Group group = GroupOf(nominals[t], ZoneKind::Land);
            const auto band = [&](int b) {
                const double* lower = Curve(b, group, h.height.lo);
                const double* upper = Curve(b, group, h.height.hi);
                return LimitedTo(lower[k] + (upper[k] - lower[k]) * wHeight,
                                 lower[k + 1] + (upper[k + 1] - lower[k + 1]) * wHeight, decades, maxStart, maxEnd,
                                 slopeRise);
            };
            Piecewise e = band(frequency_.lo);
            if (!frequency_.single) e = MeanOf(e, band(frequency_.hi), wBand);
            if (in_.frequencyMHz > 2000) {
                const Piecewise limited = LimitedTo(e.atStart, e.atEnd, decades, maxStart, maxEnd, slopeRise);
                // The limit leaves it alone only where it is one straight line clear of the maximum.
                if (!(e.least == e.most && limited.least == limited.most)) e.most = std::max(e.most, -20.0 + slopeRise);
            }
            most = std::max(most, e.most);
        }
        if (!(most + slopeRise < 0)) return false;
        maxStart = maxEnd;
    }
    return true;
}

bool FieldProfile::ReceiverNeverRisesFromBlendEnd() const
{
    const double h1 = heffCase_.h1M;
    if (receiverVaries_ && in_.area != ReceiverArea::Sea) {
        // MovingTrendOver reads R2' in the middle of a piece that none of
        // the form knots of R2' cuts: over this whole span R2' (which moves one way)
        // must stay on one side of h2, 10 m and 1 m.
        const double atStart = ModifiedClutterHeightM(kBlendEndKm, in_.r2M, h1);
        const double atEnd = ModifiedClutterHeightM(kMaxDistanceKm, in_.r2M, h1);
        for (const double level : {in_.h2M, 10.0, 1.0})
            if ((atStart < level) != (atEnd < level) || atStart == level || atEnd == level) return false;
    }
    return MovingTrendOver(kBlendEndKm, kMaxDistanceKm, h1).receiverNeverRises;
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
