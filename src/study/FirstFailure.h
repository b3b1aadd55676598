#pragma once

// The first distance along a span where a condition fails, found from
// samples instead of a fine scan. The condition is given as a margin, a
// function of the distance that is >= 0 where the condition holds. The
// caller samples the margin in increasing distance at points between which
// it has at most one turn (for the ranges: the knots of the field profiles);
// only an interval where the margin may turn downwards and back up needs a
// closer look, and the caller says which ones may.

#include <cmath>
#include <optional>

namespace fsi {

// Crossings are bisected on the margin itself to this width, so a crossing
// is known to half of it.
inline constexpr double kCrossingToleranceKm = 0.01;

// The distance where `margin` changes sign between `holds` (margin >= 0) and
// `fails` (margin < 0), for a margin that crosses zero once between them.
template <class Margin>
double BisectCrossing(const Margin& margin, double holds, double fails)
{
    while (std::abs(fails - holds) > kCrossingToleranceKm) {
        const double mid = 0.5 * (holds + fails);
        (margin(mid) >= 0 ? holds : fails) = mid;
    }
    return 0.5 * (holds + fails);
}

// A point of [a, b] where `margin` is negative, if there is one wider than
// the tolerance, for a margin with at most one turn in [a, b] and >= 0 at
// both ends: a golden-section search for the minimum that stops at the first
// negative value it meets.
template <class Margin>
std::optional<double> FindDip(const Margin& margin, double a, double b)
{
    constexpr double kInverseGolden = 0.6180339887498949;
    double c = b - kInverseGolden * (b - a);
    double d = a + kInverseGolden * (b - a);
    double mc = margin(c);
    double md = margin(d);
    for (;;) {
        if (mc < 0) return c;
        if (md < 0) return d;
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

// The search, fed one sample after the other. Several searches can share
// the samples of one pass (the ranges evaluate each field once per point).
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
    template <class Margin>
    void Sample(const Margin& margin, double x, double m, bool mayTurnDown)
    {
        if (Done()) return;
        if (!last_) {
            if (m < 0) state_ = Outcome::FailsAtStart;
        } else if (m < 0) {
            FoundAt(BisectCrossing(margin, *last_, x));
        } else if (mayTurnDown && x > *last_) {
            // Below zero inside means: falling from the previous sample to the
            // dip, so the crossing lies between the two, and only once.
            if (const auto dip = FindDip(margin, *last_, x)) FoundAt(BisectCrossing(margin, *last_, *dip));
        }
        last_ = x;
    }

    // The whole search at once for a margin that never rises on
    // [start, end]: it fails somewhere exactly when it fails at the end, and
    // then crosses zero once, so bisection alone finds the crossing.
    template <class Margin>
    void SearchNonRising(const Margin& margin, double start, double end)
    {
        if (margin(start) < 0)
            state_ = Outcome::FailsAtStart;
        else if (!(end > start) || margin(end) >= 0)
            state_ = Outcome::HoldsThroughout;
        else
            FoundAt(BisectCrossing(margin, start, end));
    }

    // No more samples: the last one was the end of the span.
    void End()
    {
        if (!Done()) state_ = Outcome::HoldsThroughout;
    }

private:
    void FoundAt(double km)
    {
        state_ = Outcome::FailsAt;
        km_ = km;
    }

    Outcome state_ = Outcome::Searching;
    std::optional<double> last_;
    double km_ = 0;
};

}  // namespace fsi
