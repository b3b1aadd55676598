#pragma once

// The first distance along a span where a condition fails, found from
// samples instead of a fine scan. The condition is given as a margin, a
// function of the distance that is >= 0 where the condition holds. The
// caller samples the margin in increasing distance at points between which
// it has at most one turn (for the ranges: the knots of the field profiles);
// only an interval where the margin may turn downwards and back up needs a
// closer look, and the caller says which ones may. The crossing itself is
// then solved for, to far below the 0.1 km the values are shown with.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <cstddef>
#include <utility>
#include <vector>

namespace fsi {

// A dip below zero between two samples is looked for down to this width.
inline constexpr double kCrossingToleranceKm = 0.01;
// A crossing is solved for to this width.
inline constexpr double kCrossingPrecisionKm = 1e-9;

// The distance where `margin` changes sign between `holds` (margin mHolds
// >= 0) and `fails` (margin mFails < 0), for a margin that crosses zero once
// between them. Secant steps with the Illinois safeguard, on the scale
// u = ln(x + shiftKm) when `shiftKm` is a number (a margin of the form
// a + b ln(x + c) is then solved by the first step; the next two only
// confirm it), else on x itself; a step that would land within half the
// precision of an end is moved that far inside, and two steps that do not
// halve the interval are followed by a bisection.
template <class Margin>
double SolveCrossing(const Margin& margin, double holds, double mHolds, double fails, double mFails,
                     double shiftKm = std::numeric_limits<double>::quiet_NaN())
{
    const bool logScale = std::isfinite(shiftKm) && std::fmin(holds, fails) + shiftKm > 0;
    const auto scaled = [&](double x) { return logScale ? std::log(x + shiftKm) : x; };
    double uHolds = scaled(holds), uFails = scaled(fails);
    int lastMoved = 0;  // +1: `holds` moved last, -1: `fails`
    double widthAtCheck = std::abs(fails - holds);
    bool bisect = false;
    for (int step = 1; step <= 200; ++step) {
        const double width = std::abs(fails - holds);
        if (!(width > kCrossingPrecisionKm)) break;
        double x;
        if (bisect) {
            x = 0.5 * (holds + fails);
        } else {
            const double u = uFails + (uHolds - uFails) * (mFails / (mFails - mHolds));
            x = logScale ? std::exp(u) - shiftKm : u;
        }
        const double lo = std::fmin(holds, fails), hi = std::fmax(holds, fails), inset = 0.5 * kCrossingPrecisionKm;
        if (!(x > lo + inset)) x = lo + inset;
        if (!(x < hi - inset)) x = hi - inset;
        const double m = margin(x);
        if (m >= 0) {
            holds = x;
            uHolds = scaled(x);
            mHolds = m;
            if (lastMoved == 1) mFails *= 0.5;
            lastMoved = 1;
        } else {
            fails = x;
            uFails = scaled(x);
            mFails = m;
            if (lastMoved == -1) mHolds *= 0.5;
            lastMoved = -1;
        }
        bisect = false;
        if (step % 2 == 0) {
            const double now = std::abs(fails - holds);
            bisect = !(now < 0.5 * widthAtCheck);
            widthAtCheck = now;
        }
    }
    return 0.5 * (holds + fails);
}

// The crossing of a margin known to be a + b ln(x + shiftKm) between `holds`
// (margin mHolds >= 0) and `fails` (mFails < 0): where the straight line
// through both ends on that scale meets zero. No evaluation is needed.
inline double StraightCrossing(double holds, double mHolds, double fails, double mFails, double shiftKm)
{
    const double uHolds = std::log(holds + shiftKm), uFails = std::log(fails + shiftKm);
    const double x = std::exp(uFails + (uHolds - uFails) * (mFails / (mFails - mHolds))) - shiftKm;
    return std::fmax(std::fmin(holds, fails), std::fmin(std::fmax(holds, fails), x));
}

// A point of [a, b] where `margin` is negative and the margin there, if
// there is one wider than the tolerance, for a margin with at most one turn
// in [a, b] and >= 0 at both ends: a golden-section search for the minimum
// that stops at the first negative value it meets.
template <class Margin>
std::optional<std::pair<double, double>> FindDip(const Margin& margin, double a, double b)
{
    constexpr double kInverseGolden = 0.6180339887498949;
    double c = b - kInverseGolden * (b - a);
    double d = a + kInverseGolden * (b - a);
    double mc = margin(c);
    double md = margin(d);
    for (;;) {
        if (mc < 0) return std::pair{c, mc};
        if (md < 0) return std::pair{d, md};
        if (b - a <= kCrossingToleranceKm) return std::nullopt;
        if (mc < md) {
            b = d;
            d = c;
            md = mc;
            c = b - kInverseGolden * (b - a);
            mc = margin(c);
        } else {
            a = c;
            c = d;
            mc = md;
            d = a + kInverseGolden * (b - a);
            md = margin(d);
        }
    }
}

// Two neighbouring points between which a margin changes sign, and the
// margin at each.
struct SignChange {
    double holds;
    double mHolds;
    double fails;
    double mFails;
};

// For a margin that never rises along the `count` points pointAt(0), ... and
// holds at the first (margin mFirst) but fails at the last (mLast): the two
// neighbouring points where it changes sign, by bisection over the points.
template <class Margin, class PointAt>
SignChange BisectPoints(const Margin& margin, std::size_t count, const PointAt& pointAt, double mFirst, double mLast)
{
    std::size_t lo = 0, hi = count - 1;
    double mLo = mFirst, mHi = mLast;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const double m = margin(pointAt(mid));
        if (m >= 0) {
            lo = mid;
            mLo = m;
        } else {
            hi = mid;
            mHi = m;
        }
    }
    return {pointAt(lo), mLo, pointAt(hi), mHi};
}

// The search, fed one sample after the other. Several searches can share
// the samples of one pass (the ranges evaluate each field once per point).
// A `solve(holds, mHolds, fails, mFails)` given to the calls returns the
// crossing between two points (SolveCrossing with what the caller knows of
// the margin's form there); without one, SolveCrossing on x.
class FirstFailure {
public:
    enum class Outcome { Searching, FailsAtStart, FailsAt, HoldsThroughout };

    Outcome State() const { return state_; }
    bool Done() const { return state_ != Outcome::Searching; }
    // The crossing, for FailsAt.
    double Km() const { return km_; }

    // The margin at `x` is `m`. `mayTurnDown`: between the previous sample
    // and this one the margin may have a minimum (not known to fall or rise
    // throughout). The first sample is the start of the span.
    template <class Margin, class Solve>
    void Sample(const Margin& margin, double x, double m, bool mayTurnDown, const Solve& solve)
    {
        if (Done()) return;
        if (!last_) {
            if (m < 0) state_ = Outcome::FailsAtStart;
        } else if (m < 0) {
            FoundAt(solve(*last_, lastMargin_, x, m));
        } else if (mayTurnDown && x > *last_) {
            // Below zero inside means: falling from the previous sample to the
            // dip, so the crossing lies between the two, and only once.
            if (const auto dip = FindDip(margin, *last_, x))
                FoundAt(solve(*last_, lastMargin_, dip->first, dip->second));
        }
        last_ = x;
        lastMargin_ = m;
    }

    template <class Margin>
    void Sample(const Margin& margin, double x, double m, bool mayTurnDown)
    {
        Sample(margin, x, m, mayTurnDown, Unshaped(margin));
    }

    // The whole search at once for a margin that never rises along the
    // `count` points pointAt(0), pointAt(1), ... (in the direction of the
    // search, the first the span's start and the last its end, every turn of
    // the margin's pieces among them): it fails somewhere exactly when it
    // fails at the end, and then crosses zero once, between the first point
    // where it fails and the one before, which bisection over the points
    // finds.
    template <class Margin, class PointAt, class Solve>
    void SearchNonRising(const Margin& margin, std::size_t count, const PointAt& pointAt, const Solve& solve)
    {
        if (count == 0) return End();
        const double mStart = margin(pointAt(0));
        if (mStart < 0) {
            state_ = Outcome::FailsAtStart;
            return;
        }
        if (count < 2) return End();
        const double mEnd = margin(pointAt(count - 1));
        if (mEnd >= 0) return End();
        const SignChange change = BisectPoints(margin, count, pointAt, mStart, mEnd);
        FoundAt(solve(change.holds, change.mHolds, change.fails, change.mFails));
    }

    template <class Margin, class Solve>
    void SearchNonRising(const Margin& margin, const std::vector<double>& points, const Solve& solve)
    {
        SearchNonRising(
            margin, points.size(), [&](std::size_t i) { return points[i]; }, solve);
    }

    // No more samples: the last one was the end of the span.
    void End()
    {
        if (!Done()) state_ = Outcome::HoldsThroughout;
    }

private:
    template <class Margin>
    static auto Unshaped(const Margin& margin)
    {
        return [&margin](double holds, double mHolds, double fails, double mFails) {
            return SolveCrossing(margin, holds, mHolds, fails, mFails);
        };
    }

    void FoundAt(double km)
    {
        state_ = Outcome::FailsAt;
        km_ = km;
    }

    Outcome state_ = Outcome::Searching;
    std::optional<double> last_;
    double lastMargin_ = 0;
    double km_ = 0;
};

// The points of a span [lo, hi] a search looks at: lo, the knots strictly
// inside, hi (when above lo), read in place.
class SpanPoints {
public:
    SpanPoints(const std::vector<double>& knots, double lo, double hi) : lo_(lo), hi_(hi)
    {
        const auto first = std::upper_bound(knots.begin(), knots.end(), lo);
        const auto last = std::lower_bound(first, knots.end(), hi);
        inner_ = knots.data() + (first - knots.begin());
        innerCount_ = static_cast<std::size_t>(last - first);
        if (!(hi > lo)) innerCount_ = 0;
    }
    std::size_t Count() const { return innerCount_ + (hi_ > lo_ ? 2 : 1); }
    double operator()(std::size_t i) const { return i == 0 ? lo_ : i <= innerCount_ ? inner_[i - 1] : hi_; }

private:
    double lo_;
    double hi_;
    const double* inner_ = nullptr;
    std::size_t innerCount_ = 0;
};

// Walks the `count` points of a span for searches that share the samples.
// With `passOver`, `holdsThrough(i)` tells whether every search still going
// is known to hold from point 0 up to point i, a bound that once false stays
// so for later points: the points up to the last where it holds are passed
// over (found by bisection) but for that last one, sampled as the end of a
// stretch where every search holds, `sample(i, true)`; the walk samples every
// point after it, `sample(i, false)`, until all searches are done. Point 0,
// the span's start, is always sampled.
template <class HoldsThrough, class Sample, class AllDone>
void ScanPoints(std::size_t count, bool passOver, const HoldsThrough& holdsThrough, const Sample& sample,
                const AllDone& allDone)
{
    if (count == 0) return;
    sample(0, false);
    std::size_t next = 1;
    if (passOver && !allDone()) {
        std::size_t lo = 0, hi = count;  // holds through lo; hi: not known to
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (holdsThrough(mid) ? lo : hi) = mid;
        }
        if (lo + 1 == count) return;  // every search holds throughout
        if (lo > 0) sample(lo, true);
        next = lo + 1;
    }
    for (std::size_t i = next; i < count && !allDone(); ++i) sample(i, false);
}

}  // namespace fsi
