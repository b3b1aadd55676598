#pragma once

// The interference of all interferers together at a point of the line: the
// power sum of each interferer's field plus its protection ratio,
//   I(x) = 10 log10( sum_k 10^((E_k(|x - p_k|) + PR_k) / 10) ),
// at 50 % of the time ("steady") and at the tropo percentage ("tropo").
// Interferer 1 is the classic one at "Distance" with the study's protection
// ratio; interferers 2 to 10 are the further ones whose position is given.
// Each path runs on its own stretch of the line (from p_k to x), so its
// share of sea is its own; closer than 1 km to an interferer its field is
// the one at 1 km.

#include "study/StationField.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fsi {

struct StudyEntries;
struct StudyParameters;

// One interferer on the line, its entries converted.
struct LineInterferer {
    int number = 1;     // 1 .. 10
    std::string name;   // as shown in "Dominant"
    double positionKm;  // from the wanted station towards interferer 1
    double erpDb;       // dBW
    double heightM;
    double prDb;  // protection ratio applied
    // P.1546-6: its effective height (none: heightM counts); a P.1546-1
    // study leaves it empty.
    std::optional<double> heffM;
};

// Whether any further interferer (2 .. 10) has a position.
bool HasFurtherInterferers(const StudyEntries& e);

// The further interferers with a position, converted in order (name,
// position, e.r.p., height, protection ratio, and in a P.1546-6 study
// (`edition6`) the effective height when given). Throws fsi::Error naming the
// cell ("sgdInterferers.3.position") of the first that is no number or has
// no logarithm.
std::vector<LineInterferer> FurtherInterfererSites(const StudyEntries& e, bool edition6 = false);

// Interferer 1 as a site: "Distance" (parsed here), the interferer's e.r.p.
// and height and the study's protection ratio, which a derived study with
// converted heights holds.
LineInterferer ClassicInterfererSite(const StudyParameters& p);

// The power sum of levels in dB.
double PowerSumDb(const std::vector<double>& levelsDb);

// The aggregate of a study whose parameters have been derived and whose
// heights converted (as the ranges need them).
class Aggregate {
public:
    // Interferer 1 and every further interferer with a position. Errors name
    // the entry at fault.
    explicit Aggregate(const StudyParameters& p);

    struct Source {
        LineInterferer site;
        StationField towardsHigher;  // paths to points beyond the site
        StationField towardsLower;   // paths to points before it
    };
    const std::vector<Source>& Sources() const { return sources_; }

    // E_k + PR_k of source k at x, steady and tropo.
    StationField::Pair Term(std::size_t k, double x) const;

    struct Level {
        double steady;         // I steady, dBuV/m
        double tropo;          // I tropo
        std::size_t dominant;  // the source contributing most to I tropo (the first of equals)
    };
    Level At(double x) const;
    // The power sums of terms of the sources `first`, `first` + 1, ...;
    // `dominant` counts from `first`.
    static Level Summed(const StationField::Pair* terms, std::size_t count, std::size_t first);
    // The same of the sources other than interferer 1 (none: -infinity).
    Level OthersAt(double x) const;

private:
    Level Sum(double x, std::size_t first) const;
    std::vector<Source> sources_;
};

}  // namespace fsi
