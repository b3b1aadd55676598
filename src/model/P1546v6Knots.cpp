// Where the value of a P.1546-6 profile changes its form: the distances the
// ranges' crossing search must look at (FieldProfile::KnotsKm).

#include "model/P1546v6Heights.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Profile.h"

#include "common/Error.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace fsi::p1546v6 {
namespace {

constexpr double kBlendStartKm = 3;
constexpr double kBlendEndKm = 15;
// From here on the sea enhancement of the maximum, 1 - exp(-d / 8.94 km), is
// concave in log d: a limit that decides at neither end of a piece of one
// curves' bracket decides nowhere inside.
constexpr double kSeaConcaveFromKm = 9;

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

namespace {

// Bisects [lo, hi] for the point where `same(x)` stops holding (it holds at
// lo, not at hi), to a relative width of 1e-12.
template <class Same>
double Boundary(double lo, double hi, const Same& same)
{
    for (int k = 0; k < 60 && hi - lo > 1e-12 * hi; ++k) {
        const double mid = 0.5 * (lo + hi);
        (same(mid) ? lo : hi) = mid;
    }
    return hi;
}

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

ProfileShape FieldProfile::Shape(bool allSea) const
{
    // An all-sea path has no value at all below the lowest h1 of the sea
    // curves: every piece is a change of form, and none falls.
    if (allSea && !(in_.heffM >= kMinSeaH1M)) return {FormKnots(), false};
    const ZoneKind kind = sea_.value_or(ZoneKind::Cold);
    const auto predict = [&](double d, LimitTrace* trace) {
        try {
            return Evaluate(allSea ? LandAndSea(d, d, kind) : PathShares{d, 0, 0, true}, trace);
        } catch (const Error&) {
            if (trace) trace->count = -1;  // no value here: a change of form as any other
            constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
            return Prediction{kNone, kNone, kNone, kNone};
        }
    };
    const auto evaluate = [&](double d, LimitTrace* trace) { return predict(d, trace).fieldDbuv; };
    const auto traceAt = [&](double d) {
        LimitTrace trace;
        evaluate(d, &trace);
        return trace;
    };
    const auto value = [&](double d) { return evaluate(d, nullptr); };

    struct Piece {
        double a, b, startValue, endValue;  // the values just inside the ends
        bool falls;
    };
    std::vector<Piece> pieces;
    std::vector<double> turns;

    // Each piece between two knots is looked at just inside its ends, a
    // millionth of its width in: where the limits taken there differ (the
    // maximum or the troposcatter floor starts or stops deciding), the
    // change is bisected and both halves are looked at again; where the value
    // moves one way at the start and the other at the end, it turns once
    // inside (a field held to the maximum turning with the slope term, the
    // h1 blend, R2' moving), and the turn is bisected.
    const auto lookWithSlopes = [&](const auto& at, double a, double b, double a1, double b2, double startSlope,
                                    double endSlope) {
        const double h = (b - a) * 1e-6;
        bool falls = std::isfinite(startSlope) && std::isfinite(endSlope) && startSlope <= 0 && endSlope <= 0;
        if (startSlope * endSlope < 0) {
            const bool rising = startSlope > 0;
            const double step = h / 2;
            turns.push_back(
                Boundary(a + 2 * h, b - 2 * h, [&](double d) { return (at(d + step) > at(d - step)) == rising; }));
            falls = false;
        }
        pieces.push_back({a, b, a1, b2, falls});
    };
    const auto lookAt = [&](const auto& at, double a, double b, double a1, double b2) {
        const double h = (b - a) * 1e-6;
        lookWithSlopes(at, a, b, a1, b2, at(a + 2 * h) - a1, b2 - at(b - 2 * h));
    };
    std::vector<std::pair<double, double>> pending;
    const auto lookInto = [&](double from, double to) {
        pending.assign(1, {from, to});
        while (!pending.empty()) {
            const auto [a, b] = pending.back();
            pending.pop_back();
            const double h = (b - a) * 1e-6;
            LimitTrace atStart, atEnd;
            const double a1 = evaluate(a + h, &atStart), b2 = evaluate(b - h, &atEnd);
            if (!(atStart == atEnd) && b - a > 1e-9 * b) {
                const double change = Boundary(a + h, b - h, [&](double d) { return traceAt(d) == atStart; });
                pending.emplace_back(change, b);
                pending.emplace_back(a, change);
                continue;
            }
            lookAt(value, a, b, a1, b2);
        }
    };

    // Most pieces read the curves at one h1 inside one distance bracket: the
    // curves' part is then a straight line in log d, and only the receiver
    // and slope terms move besides (MovingTerms). Where no limit decides at
    // either end, none decides inside (the maximum is the free-space line
    // bent by the slope term the field has too, and on the sea by the
    // enhancement), and the field is that line, read off the
    // model's values at the two ends (the curves' part has no jump there),
    // plus those terms: the same look at the piece as above, for one
    // evaluation of the model at each knot and a few of the moving terms.
    struct End {
        double km = std::numeric_limits<double>::quiet_NaN();
        double value = 0;
        double curves = 0;  // the zones' field, steps 1 to 11
        LimitTrace trace;
        double h1M = 0;
        double moving = 0;  // MovingTerms at km and h1M
    };
    End last;
    const auto endAt = [&](double d, double h1) {
        if (last.km == d && last.h1M == h1) return last;
        End e;
        e.km = d;
        const Prediction p = predict(d, &e.trace);
        e.value = p.fieldDbuv;
        e.curves = p.mixedFieldDbuv;
        e.h1M = h1;
        e.moving = MovingTerms(d, h1);
        return e;
    };
    // A straight piece where only the maximum of step 19 decides, at one end
    // and not at the other: the field is the smaller of the curves' line
    // plus the terms after step 11 and of the maximum, which meet once (their
    // difference is convex in log d, as above). The meeting is bisected on
    // those two forms, and each side looked at as a piece of its own.
    const auto lookAtHeldPiece = [&](const End& start, const End& end, double h1) {
        const LimitTrace& t = start.trace;
        if (!(t.count > 0 && t.count <= 64 && end.trace.count == t.count)) return false;
        const unsigned long long held = 1ull << (t.count - 1);
        const bool heldAtStart = t.bits == held;
        if (!(std::isfinite(start.curves) && std::isfinite(end.curves)) ||
            !(heldAtStart ? end.trace.bits == 0 : t.bits == 0 && end.trace.bits == held))
            return false;
        const double a = start.km, b = end.km, ua = std::log10(a);
        const double perDecade = (end.curves - start.curves) / (std::log10(b) - ua);
        const double fixed = clearanceAngle_ + transmitterClutter_ + locations_;
        const auto unheld = [&](double d) {
            return start.curves + perDecade * (std::log10(d) - ua) + fixed + MovingTerms(d, h1);
        };
        const auto maximum = [&](double d) {
            return MaximumField(in_.timePercent, seaTimeFactor_, allSea ? 0 : d, allSea ? d : 0) +
                   SlopeCorrection(d, in_.haM, in_.h2M, terrainHeights_);
        };
        const double meet = Boundary(a, b, [&](double d) { return (unheld(d) > maximum(d)) == heldAtStart; });
        const auto lookAtSide = [&](double lo, double hi, bool isHeld) {
            const double h = (hi - lo) * 1e-6;
            if (isHeld)
                lookAt(maximum, lo, hi, maximum(lo + h), maximum(hi - h));
            else
                lookAt(unheld, lo, hi, unheld(lo + h), unheld(hi - h));
        };
        lookAtSide(a, meet, heldAtStart);
        lookAtSide(meet, b, !heldAtStart);
        return true;
    };
    const std::vector<double> form = FormKnots();
    for (std::size_t k = 1; k < form.size(); ++k) {
        const double a = form[k - 1], b = form[k];
        if (!HasStraightPart(a, b, allSea)) {
            lookInto(a, b);
            continue;
        }
        const double h1 = !allSea && b <= kBlendStartKm ? haCase_.h1M : heffCase_.h1M;
        const End start = endAt(a, h1);
        last = endAt(b, h1);
        const bool plain = std::isfinite(start.value) && std::isfinite(last.value) && start.trace.bits == 0 &&
                           last.trace.bits == 0 && start.trace.count == last.trace.count;
        if (!plain) {
            if (!lookAtHeldPiece(start, last, h1)) lookInto(a, b);
            continue;
        }
        const double ua = std::log10(a);
        const double curvesA = start.value - start.moving;
        const double perDecade = (last.value - last.moving - curvesA) / (std::log10(b) - ua);
        const auto straight = [&](double d) { return curvesA + perDecade * (std::log10(d) - ua) + MovingTerms(d, h1); };
        // Looked at just inside the ends, as any other piece. The field
        // meets the model's value at a knot, so the slope there is read from
        // it, unless the receiver term jumps a little at the knot (where R2'
        // meets h2): then it is read further in.
        const double h = (b - a) * 1e-6;
        const double a1 = straight(a + h), b2 = straight(b - h);
        const auto jumps = [&](double knot, double inside) {
            if (!receiverVaries_ || in_.area == ReceiverArea::Sea) return false;
            return (in_.h2M < ModifiedClutterHeightM(knot, in_.r2M, h1)) !=
                   (in_.h2M < ModifiedClutterHeightM(inside, in_.r2M, h1));
        };
        const double startSlope = jumps(a, a + h) ? straight(a + 2 * h) - a1 : a1 - start.value;
        const double endSlope = jumps(b, b - h) ? b2 - straight(b - 2 * h) : last.value - b2;
        lookWithSlopes(straight, a, b, a1, b2, startSlope, endSlope);
    }

    ProfileShape shape;
    std::sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.a < y.a; });
    shape.falls = !pieces.empty();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        shape.knotsKm.push_back(pieces[k].a);
        // At a knot the value is the one of a side: no rise across it either.
        if (!pieces[k].falls || (k > 0 && !(pieces[k].startValue <= pieces[k - 1].endValue))) shape.falls = false;
    }
    if (!pieces.empty()) shape.knotsKm.push_back(pieces.back().b);
    shape.knotsKm.insert(shape.knotsKm.end(), turns.begin(), turns.end());
    std::sort(shape.knotsKm.begin(), shape.knotsKm.end());
    return shape;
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
