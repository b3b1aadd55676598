// How the value of a P.1546-6 profile moves between its form knots
// (FieldProfile::Shape): each piece is looked at just inside its ends, a
// millionth of its width in. Where the limits taken there differ (the
// maximum or the troposcatter floor starts or stops deciding), the change is
// bisected and both halves are looked at again; where the value moves one way
// at the start and the other at the end, it turns once inside (a field held to
// the maximum turning with the slope term, the h1 blend, R2' moving), and the
// turn is bisected.

#include "model/P1546v6Heights.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Profile.h"

#include "common/Error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace fsi::p1546v6 {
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

// One walk over the form knots of Shape(allSea), piece by piece.
class FieldProfile::ShapeWalk {
public:
    ShapeWalk(const FieldProfile& profile, bool allSea, double fromKm)
        : p_(profile), allSea_(allSea), fromKm_(fromKm), kind_(profile.sea_.value_or(ZoneKind::Cold))
    {}

    ProfileShape Run();

private:
    struct Piece {
        double a, b, startValue, endValue;  // the values just inside the ends
        bool falls;
        bool known = false;  // known to fall, and the field continuous at a: no values looked at
    };
    // The model at a knot of a straight piece.
    struct End {
        double km = std::numeric_limits<double>::quiet_NaN();
        double logKm = 0;  // log10(km), shared by the pieces on both sides
        double value = 0;
        double curves = 0;  // the zones' field, steps 1 to 11
        LimitTrace trace;
        double h1M = 0;
        double moving = 0;  // MovingTerms at km and h1M
    };

    Prediction Predict(double d, LimitTrace* trace) const;
    double Value(double d) const { return Predict(d, nullptr).fieldDbuv; }
    LimitTrace TraceAt(double d) const;
    End EndAt(double d, double h1) const;

    template <class Form>
    void LookWithSlopes(const Form& at, double a, double b, double a1, double b2, double startSlope, double endSlope);
    template <class Form>
    void LookAt(const Form& at, double a, double b, double a1, double b2);
    void LookInto(double from, double to);
    void LookAtBlendPiece(double a, double b);
    double KnotValue(double d);
    double LimitChange(double lo, double hi, const LimitTrace& atLo, const LimitTrace& atHi) const;
    void LookAtStraightPiece(double a, double b);
    bool IsMonotone(double a, double b, double h1, double perDecade, double startValue);
    bool LookAtHeldPiece(const End& start, const End& end, double h1);
    ProfileShape Assemble();

    const FieldProfile& p_;
    const bool allSea_;
    const double fromKm_;  // pieces that end at or before it are left out
    const ZoneKind kind_;
    std::vector<Piece> pieces_;
    std::vector<double> turns_;
    End last_;  // the end knot of the last straight piece, the next one's start
    std::vector<std::pair<double, double>> pending_;
    std::vector<std::pair<double, double>> values_;  // the model at the straight pieces' knots
    std::pair<double, double> blendKnot_{-1, 0};     // the model at the last blend piece's end
};

ProfileShape FieldProfile::Shape(bool allSea, double fromKm) const
{
    // An all-sea path has no value at all below the lowest h1 of the sea
    // curves: every piece is a change of form, and none falls.
    if (allSea && !(in_.heffM >= kMinSeaH1M)) return {FormKnots(), false, {}};
    return ShapeWalk(*this, allSea, fromKm).Run();
}

ProfileShape FieldProfile::ShapeWalk::Run()
{
    const std::vector<double> form = p_.FormKnots();
    // From the end of the blend on, a land field may be known to fall from
    // the tables alone; it is continuous at that end unless R2' meets h2 there.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double knownFromKm =
        !allSea_ && p_.LandFallsFromBlendEnd() && p_.LandFieldContinuous(kBlendEndKm, kBlendEndKm * (1 - 1e-6))
            ? kBlendEndKm
            : kNever;
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 1; k < form.size(); ++k) {
        const double a = form[k - 1], b = form[k];
        if (!(b > fromKm_)) continue;
        if (a >= knownFromKm)
            pieces_.push_back({a, b, kNone, kNone, true, true});
        else if (p_.HasStraightPart(a, b, allSea_))
            LookAtStraightPiece(a, b);
        else if (!allSea_ && !p_.in_.terrain && a >= kBlendStartKm && b <= kBlendEndKm)
            LookAtBlendPiece(a, b);
        else
            LookInto(a, b);
    }
    return Assemble();
}

Prediction FieldProfile::ShapeWalk::Predict(double d, LimitTrace* trace) const
{
    try {
        return p_.Evaluate(allSea_ ? LandAndSea(d, d, kind_) : PathShares{d, 0, 0, true}, trace);
    } catch (const Error&) {
        if (trace) trace->count = -1;  // no value here: a change of form as any other
        constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
        return Prediction{kNone, kNone, kNone, kNone, kNone};
    }
}

FieldProfile::LimitTrace FieldProfile::ShapeWalk::TraceAt(double d) const
{
    LimitTrace trace;
    Predict(d, &trace);
    return trace;
}

FieldProfile::ShapeWalk::End FieldProfile::ShapeWalk::EndAt(double d, double h1) const
{
    if (last_.km == d && last_.h1M == h1) return last_;
    End e;
    e.km = d;
    e.logKm = std::log10(d);
    const Prediction p = Predict(d, &e.trace);
    e.value = p.fieldDbuv;
    e.curves = p.mixedFieldDbuv;
    e.h1M = h1;
    e.moving = p.movingDb;  // MovingTerms(d, h1): the model reads the same h1 at a straight piece's knots
    return e;
}

// The piece [a, b] of `at`, whose values just inside the ends are a1 and b2
// and whose slopes there are startSlope and endSlope.
template <class Form>
void FieldProfile::ShapeWalk::LookWithSlopes(const Form& at, double a, double b, double a1, double b2,
                                             double startSlope, double endSlope)
{
    const double h = (b - a) * 1e-6;
    bool falls = std::isfinite(startSlope) && std::isfinite(endSlope) && startSlope <= 0 && endSlope <= 0;
    if (startSlope * endSlope < 0) {
        const bool rising = startSlope > 0;
        const double step = h / 2;
        turns_.push_back(
            Boundary(a + 2 * h, b - 2 * h, [&](double d) { return (at(d + step) > at(d - step)) == rising; }));
        falls = false;
    }
    pieces_.push_back({a, b, a1, b2, falls});
}

template <class Form>
void FieldProfile::ShapeWalk::LookAt(const Form& at, double a, double b, double a1, double b2)
{
    const double h = (b - a) * 1e-6;
    LookWithSlopes(at, a, b, a1, b2, at(a + 2 * h) - a1, b2 - at(b - 2 * h));
}

// Any piece, on the whole model: split where the limits taken change.
void FieldProfile::ShapeWalk::LookInto(double from, double to)
{
    const auto value = [&](double d) { return Value(d); };
    pending_.assign(1, {from, to});
    while (!pending_.empty()) {
        const auto [a, b] = pending_.back();
        pending_.pop_back();
        const double h = (b - a) * 1e-6;
        LimitTrace atStart, atEnd;
        const double a1 = Predict(a + h, &atStart).fieldDbuv, b2 = Predict(b - h, &atEnd).fieldDbuv;
        if (!(atStart == atEnd) && b - a > 1e-9 * b) {
            const double change = LimitChange(a + h, b - h, atStart, atEnd);
            pending_.emplace_back(change, b);
            pending_.emplace_back(a, change);
            continue;
        }
        LookAt(value, a, b, a1, b2);
    }
}

// A piece of the 3-15 km blend over land, looked at as LookInto does, but
// with the slopes at its ends read from the model's values at the knots,
// each shared with the neighbouring piece, where the field has no jump
// there: three evaluations instead of four.
void FieldProfile::ShapeWalk::LookAtBlendPiece(double a, double b)
{
    const double h = (b - a) * 1e-6;
    LimitTrace atStart, atEnd;
    const double a1 = Predict(a + h, &atStart).fieldDbuv, b2 = Predict(b - h, &atEnd).fieldDbuv;
    if (!(atStart == atEnd) || !p_.LandFieldContinuous(a, a + h) || !p_.LandFieldContinuous(b, b - h))
        return LookInto(a, b);
    const double va = KnotValue(a), vb = KnotValue(b);
    if (!std::isfinite(a1 - va) || !std::isfinite(vb - b2)) return LookInto(a, b);
    LookWithSlopes([&](double d) { return Value(d); }, a, b, a1, b2, a1 - va, vb - b2);
}

double FieldProfile::ShapeWalk::KnotValue(double d)
{
    if (blendKnot_.first != d) blendKnot_ = {d, Value(d)};
    return blendKnot_.second;
}

// Where the limits taken at `lo` (atLo) first change before `hi` (atHi), to
// a relative width of 1e-12. Where the same limits are met at both ends, each
// limit that differs decides where its value crosses its bound, a smooth form
// of the distance: the nearest margin among them, counted positive on lo's
// side, changes its sign at the first change. The regula falsi on it in
// log d (with the Illinois halving, and held a quarter of the width off the
// ends) finds that in about ten evaluations where bisection takes some forty.
// Anything else, or a margin that does not follow, is bisected.
double FieldProfile::ShapeWalk::LimitChange(double lo, double hi, const LimitTrace& atLo, const LimitTrace& atHi) const
{
    const unsigned long long flips = atLo.bits ^ atHi.bits;
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    const auto nearest = [&](const LimitTrace& t) {
        if (t.count != atLo.count || ((t.bits ^ atLo.bits) & ~flips) != 0) return kNone;
        double m = std::numeric_limits<double>::infinity();
        for (int k = 0; k < atLo.count; ++k)
            if (flips >> k & 1) m = std::min(m, (atLo.bits >> k & 1) ? t.margins[k] : -t.margins[k]);
        return m;
    };
    const bool guided = atLo.count == atHi.count && atLo.count <= LimitTrace::kMargins && flips != 0;
    double marginLo = guided ? nearest(atLo) : kNone, marginHi = guided ? nearest(atHi) : kNone;
    int kept = 0, times = 0;  // the end kept by the last steps (-1 lo, 1 hi), and how many in a row
    for (int k = 0; k < 40 && hi - lo > 1e-12 * hi; ++k) {
        if (!(marginLo >= 0 && marginHi <= 0 && marginLo - marginHi > 0 && std::isfinite(marginLo - marginHi))) break;
        // A margin flat at 0 (a value held to its bound) or much bent keeps
        // one end: after two such steps in a row the bracket is halved.
        const double edge = 0.25e-12 * hi;
        double x = times >= 2 ? 0.5 * (lo + hi) : lo * std::pow(hi / lo, marginLo / (marginLo - marginHi));
        if (!(x >= lo + edge)) x = lo + edge;
        if (!(x <= hi - edge)) x = hi - edge;
        LimitTrace t;
        Predict(x, &t);
        const int keeps = t == atLo ? 1 : -1;
        times = keeps == kept ? times + 1 : 0;
        kept = keeps;
        if (keeps == 1) {
            lo = x;
            marginLo = nearest(t);
            if (times > 0) marginHi /= 2;
        } else {
            hi = x;
            marginHi = nearest(t);
            if (times > 0) marginLo /= 2;
        }
    }
    return Boundary(lo, hi, [&](double d) { return TraceAt(d) == atLo; });
}

// Most pieces read the curves at one h1 inside one distance bracket: the
// curves' part is then a straight line in log d, and only the receiver and
// slope terms move besides (MovingTerms). Where no limit decides at either
// end, none decides inside (the maximum is the free-space line bent by the
// slope term the field has too, and on the sea by the enhancement), and the
// field is that line, read off the model's values at the two ends (the
// curves' part has no jump there), plus those terms: the same look at the
// piece as LookInto's, for one evaluation of the model at each knot and a few
// of the moving terms.
void FieldProfile::ShapeWalk::LookAtStraightPiece(double a, double b)
{
    const double h1 = !allSea_ && b <= kBlendStartKm ? p_.haCase_.h1M : p_.heffCase_.h1M;
    const End start = EndAt(a, h1);
    last_ = EndAt(b, h1);
    for (const End* e : {&start, static_cast<const End*>(&last_)})
        if (std::isfinite(e->value) && (values_.empty() || values_.back().first < e->km))
            values_.emplace_back(e->km, e->value);
    const bool plain = std::isfinite(start.value) && std::isfinite(last_.value) && start.trace.bits == 0 &&
                       last_.trace.bits == 0 && start.trace.count == last_.trace.count;
    if (!plain) {
        if (!LookAtHeldPiece(start, last_, h1)) LookInto(a, b);
        return;
    }
    const double ua = start.logKm;
    const double curvesA = start.value - start.moving;
    const double perDecade = (last_.value - last_.moving - curvesA) / (last_.logKm - ua);
    const auto straight = [&](double d) { return curvesA + perDecade * (std::log10(d) - ua) + p_.MovingTerms(d, h1); };
    // Looked at just inside the ends, as any other piece. The field meets the
    // model's value at a knot, so the slope there is read from it, unless the
    // receiver term jumps a little at the knot (where R2' meets h2): then it
    // is read further in.
    const double h = (b - a) * 1e-6;
    const bool jumpsAtStart = p_.ReceiverTermJumps(a, h1, a + h, h1),
               jumpsAtEnd = p_.ReceiverTermJumps(b, h1, b - h, h1);
    if (!jumpsAtStart && !jumpsAtEnd && IsMonotone(a, b, h1, perDecade, start.value)) return;
    const double a1 = straight(a + h), b2 = straight(b - h);
    const double startSlope = jumpsAtStart ? straight(a + 2 * h) - a1 : a1 - start.value;
    const double endSlope = jumpsAtEnd ? b2 - straight(b - 2 * h) : last_.value - b2;
    LookWithSlopes(straight, a, b, a1, b2, startSlope, endSlope);
}

// A straight piece whose receiver and slope terms cannot outweigh the
// curves' line, added as one that falls or rises throughout without looking
// inside. The field is continuous at its knots (no receiver jump there), so
// its values at the ends are the model's there. False: not known so.
bool FieldProfile::ShapeWalk::IsMonotone(double a, double b, double h1, double perDecade, double startValue)
{
    const MovingTrend moving = p_.MovingTrendOver(a, b, h1);
    const bool falls = perDecade <= 0 && moving.receiverNeverRises && perDecade + moving.slopeRisePerDecade <= 0;
    const bool rises = perDecade >= 0 && moving.receiverNeverFalls;
    if (!falls && !rises) return false;
    pieces_.push_back({a, b, startValue, last_.value, falls});
    return true;
}

// A straight piece where only the maximum of step 19 decides, at one end and
// not at the other: the field is the smaller of the curves' line plus the
// terms after step 11 and of the maximum, which meet once (their difference
// is convex in log d, as above). The meeting is bisected on those two forms,
// and each side looked at as a piece of its own. False for any other piece.
bool FieldProfile::ShapeWalk::LookAtHeldPiece(const End& start, const End& end, double h1)
{
    const LimitTrace& t = start.trace;
    if (!(t.count > 0 && t.count <= 64 && end.trace.count == t.count)) return false;
    const unsigned long long held = 1ull << (t.count - 1);
    const bool heldAtStart = t.bits == held;
    if (!(std::isfinite(start.curves) && std::isfinite(end.curves)) ||
        !(heldAtStart ? end.trace.bits == 0 : t.bits == 0 && end.trace.bits == held))
        return false;
    const double a = start.km, b = end.km, ua = start.logKm;
    const double perDecade = (end.curves - start.curves) / (end.logKm - ua);
    const double fixed = p_.clearanceAngle_ + p_.transmitterClutter_ + p_.locations_;
    const auto unheld = [&](double d) {
        return start.curves + perDecade * (std::log10(d) - ua) + fixed + p_.MovingTerms(d, h1);
    };
    const auto maximum = [&](double d) {
        return MaximumField(p_.in_.timePercent, p_.seaTimeFactor_, allSea_ ? 0 : d, allSea_ ? d : 0) +
               SlopeCorrection(d, p_.in_.haM, p_.in_.h2M, p_.terrainHeights_);
    };
    const double meet = Boundary(a, b, [&](double d) { return (unheld(d) > maximum(d)) == heldAtStart; });
    const auto lookAtSide = [&](double lo, double hi, bool isHeld) {
        const double h = (hi - lo) * 1e-6;
        if (isHeld)
            LookAt(maximum, lo, hi, maximum(lo + h), maximum(hi - h));
        else
            LookAt(unheld, lo, hi, unheld(lo + h), unheld(hi - h));
    };
    lookAtSide(a, meet, heldAtStart);
    lookAtSide(meet, b, !heldAtStart);
    return true;
}

// The pieces in order: their first knots, the last end and the turns; the
// value falls over the whole span when every piece falls and no knot is a
// rise from one piece to the next.
ProfileShape FieldProfile::ShapeWalk::Assemble()
{
    ProfileShape shape;
    shape.valuesAtKnots = std::move(values_);
    // The walk makes the pieces in order: sorted only where it did not.
    const auto before = [](const Piece& x, const Piece& y) { return x.a < y.a; };
    const auto notBefore = [&](const Piece& x, const Piece& y) { return !before(x, y); };
    if (std::adjacent_find(pieces_.begin(), pieces_.end(), notBefore) != pieces_.end())
        std::sort(pieces_.begin(), pieces_.end(), before);
    shape.knotsKm.reserve(pieces_.size() + 1 + turns_.size());
    shape.falls = !pieces_.empty();
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        shape.knotsKm.push_back(pieces_[k].a);
        // At a knot the value is the one of a side: no rise across it either.
        const bool continuous = pieces_[k].known || k == 0 || pieces_[k].startValue <= pieces_[k - 1].endValue;
        if (!pieces_[k].falls || !continuous) shape.falls = false;
    }
    if (!pieces_.empty()) shape.knotsKm.push_back(pieces_.back().b);
    std::sort(turns_.begin(), turns_.end());
    const std::ptrdiff_t ends = static_cast<std::ptrdiff_t>(shape.knotsKm.size());
    shape.knotsKm.insert(shape.knotsKm.end(), turns_.begin(), turns_.end());
    std::inplace_merge(shape.knotsKm.begin(), shape.knotsKm.begin() + ends, shape.knotsKm.end());
    return shape;
}

}  // namespace fsi::p1546v6
