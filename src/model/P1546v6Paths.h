#pragma once

// Paths over land and sea (Annex 5, section 8, the method of the RRC-06
// agreement): zones in order from the transmitter, what the model reads of
// them, and how the fields of the zone kinds are mixed.

#include <span>

namespace fsi::p1546v6 {

// "Sea" is sea of no stated temperature: the reference implementation reads
// the cold-sea curves for it (below 50 % of the time) and, unlike a "Cold"
// zone, leaves it cold when the path also crosses warm sea.
enum class ZoneKind { Land = 0, Sea, Cold, Warm };

struct Zone {
    ZoneKind kind = ZoneKind::Land;
    double km = 0;
};

// What the model reads of a path: the km read on the land curves, on the
// cold-sea curves and on the warm-sea curves, and whether h1 follows the land
// rule (a path of one land zone, or of several zones of any kinds, whose sea
// is then counted as land for h1) or is the height above the sea (one sea
// zone).
struct PathShares {
    double landKm = 0;
    double coldKm = 0;
    double warmKm = 0;
    bool landRuleH1 = true;

    double TotalKm() const { return landKm + coldKm + warmKm; }
    double SeaKm() const { return coldKm + warmKm; }
};

// The shares of zones given in order from the transmitter. Cold zones of a
// path that also crosses warm sea count as warm. Throws fsi::Error for no
// zone, and for a zone whose length is not above 0 km.
PathShares SharesOf(std::span<const Zone> zones);

// A path of `distanceKm` whose `seaKm` (0 .. distanceKm) are sea of one kind:
// all land, all sea (one zone) or a land zone and a sea zone.
PathShares LandAndSea(double distanceKm, double seaKm, ZoneKind seaKind);

// The field of the whole path from the fields of all-land, all-cold-sea and
// all-warm-sea paths of its full length (each used only where its share is
// not 0): with no land, or no sea, the length-weighted mean, eq. (22); else
// E = (1 - A) E_land + A E_sea, eq. (23), E_sea the length-weighted mean of
// the sea fields, A = A0^V, A0 = 1 - (1 - F_sea)^(2/3), V = max(1, 1 + dE / 40),
// dE = E_sea - E_land.
double MixedPathField(const PathShares& shares, double eLand, double eCold, double eWarm);

}  // namespace fsi::p1546v6
