#pragma once

// The tabulated field-strength curves of Rec. ITU-R P.1546-1 (2003):
// 216 curves of 78 values each, dBuV/m for 1 kW e.r.p.
//
// A curve name is "F" + band letter ("V" 100 MHz, "U" 600 MHz, "L" 2000 MHz)
// + time code ("50", "10", "01") + path code ("L" land, "S" sea, "C" cold sea,
// "W" warm sea) + height code ("10", "20", "37", "75", "150", "300", "600",
// "1200", or "0" for the maximum field strength), e.g. "FV50L37".
// Storage is band by band, then by time-and-path group in the order
// 50L 10L 01L 50S 10C 01C 10W 01W, then by height code in the order above:
// curve number n (1..216) = 72 * band + 9 * group + height + 1.

#include <string>
#include <string_view>

namespace fsi::itu1546 {

inline constexpr int kDistanceCount = 78;
inline constexpr int kBandCount = 3;
inline constexpr int kGroupCount = 8;
inline constexpr int kHeightCodeCount = 9;
inline constexpr int kCurveCount = kBandCount * kGroupCount * kHeightCodeCount;  // 216

// Row k-1 of curve n-1 is the value at tabulated distance k of curve number n.
extern const double kCurveData[kCurveCount][kDistanceCount];

// Tabulated distance (km) of index 1..78. Throws fsi::Error for other indexes.
int TabulatedDistance(int index);

// Index (1..78) of the largest tabulated distance not above `distanceKm`;
// 1 below 1 km (and for NaN).
int DistanceIndex(double distanceKm);

// Curve number 1..216 of a curve name, matched exactly (case-sensitive).
// Throws fsi::Error for a name that is not one of the 216.
int CurveNumber(std::string_view name);

// Name of curve number 1..216.
std::string CurveName(int number);

// Stored value of a curve at distance index 1..78: the published three-decimal
// value as the nearest double.
double CurveValue(std::string_view name, int index);

// The group index (0..7) of a time and path code, shared with the
// interpolation. Throws fsi::Error for codes that form no group of the set.
int GroupIndex(std::string_view timeCode, std::string_view pathCode);

}  // namespace fsi::itu1546
