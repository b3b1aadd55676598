#pragma once

// The transmitting/base antenna height h1 the curves are read at (Annex 5,
// section 3), from the antenna height above ground ha, the effective height
// heff (over the mean terrain 3 to 15 km towards the receiver) and, with
// terrain information, hb (over the mean terrain 0.2 d to d).

#include <optional>

namespace fsi::p1546v6 {

// The largest h1 the curves are read at: higher values are read as 3000 m.
inline constexpr double kMaxH1M = 3000;
// Below this h1 the curves of an all-sea path give no value.
inline constexpr double kMinSeaH1M = 3;
// A land path's h1 moves from ha to heff over these distances, eq. (5).
inline constexpr double kBlendStartKm = 3;
inline constexpr double kBlendEndKm = 15;

// A land path (or a path of several zones, whose sea is counted as land for
// h1) of `distanceKm` without terrain information: ha up to 3 km, eq. (4);
// blended linearly to heff over 3 to 15 km, eq. (5); heff from 15 km on,
// eq. (7). Not capped at kMaxH1M.
double LandH1(double distanceKm, double haM, double heffM);

// The same with terrain information: hb below 15 km, eq. (6) (heff when hb is
// not known), heff from 15 km on.
double LandH1WithTerrain(double distanceKm, std::optional<double> hbM, double heffM);

// An all-sea path: h1 is heff, the antenna's height above the sea.
// Throws fsi::Error below kMinSeaH1M, where the reference implementation
// gives no value.
double SeaH1(double heffM);

}  // namespace fsi::p1546v6
