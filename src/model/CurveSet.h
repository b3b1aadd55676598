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

#include <array>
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

// The tabulated distances in four evenly spaced runs: 1-20 km every km,
// 25-100 every 5, 110-200 every 10, 225-1000 every 25.
inline constexpr std::array<double, kDistanceCount> kTabulatedKm = [] {
    std::array<double, kDistanceCount> d{};
    int k = 0;
    for (int km = 1; km <= 20; ++km) d[k++] = km;
    for (int km = 25; km <= 100; km += 5) d[k++] = km;
    for (int km = 110; km <= 200; km += 10) d[k++] = km;
    for (int km = 225; km <= 1000; km += 25) d[k++] = km;
    return d;
}();

// Tabulated distance (km) of index 1..78. Throws fsi::Error for other indexes.
int TabulatedDistance(int index);

// Position (0..77) of the largest tabulated distance not above `distanceKm`;
// 0 below 1 km and for NaN. Worked out from the runs' steps rather than
// searched: the step's quotient is rounded, so one comparison on either side
// puts a distance just below a tabulated one back where it belongs.
inline int DistancePosition(double distanceKm)
{
    const double d = distanceKm;
    if (!(d >= 1)) return 0;
    int k;
    if (d < 20)
        k = static_cast<int>(d) - 1;
    else if (d < 100)
        k = 19 + static_cast<int>((d - 20) * 0.2);
    else if (d < 200)
        k = 35 + static_cast<int>((d - 100) * 0.1);
    else if (d < 1000)
        k = 45 + static_cast<int>((d - 200) * 0.04);
    else
        return kDistanceCount - 1;
    if (kTabulatedKm[k] > d)
        --k;
    else if (kTabulatedKm[k + 1] <= d)
        ++k;
    return k;
}

// Index (1..78) of the largest tabulated distance not above `distanceKm`;
// 1 below 1 km (and for NaN).
inline int DistanceIndex(double distanceKm) { return DistancePosition(distanceKm) + 1; }

// What the curve stored at position `index` (curve number - 1) does, worked
// out at its first use: it never rises from one tabulated distance to the next;
// it stays at or below its group's maximum (the "0" curve, the same in every
// band). A blend of curves by weights between 0 and 1 (an interpolation, not
// an extrapolation) then does the same where all of them do.
bool CurveNeverRises(int index);
bool CurveStaysBelowMaximum(int index);

namespace detail {
// Along the 78 tabulated distances: the sum of the rises from one value to
// the next, and of the parts where the values pass `limit`; each 0 exactly
// when there is none.
double RisesBy(const double* values);
double PassesBy(const double* values, const double* limit);
}  // namespace detail

// Curve number 1..216 of a curve name, matched exactly (case-sensitive).
// Throws fsi::Error for a name that is not one of the 216.
int CurveNumber(std::string_view name);

// Name of curve number 1..216.
std::string CurveName(int number);

// Stored value of a curve at distance index 1..78: the published three-decimal
// value as the nearest double.
double CurveValue(std::string_view name, int index);

namespace detail {
// The group index (0..7) of a time and path code, -1 for none: read off the
// three characters of 50L 10L 01L 50S 10C 01C 10W 01W.
inline int FindGroup(std::string_view timeCode, std::string_view pathCode)
{
    if (timeCode.size() != 2 || pathCode.size() != 1) return -1;
    const char t0 = timeCode[0], t1 = timeCode[1];
    const int time = t0 == '5' && t1 == '0' ? 0 : t0 == '1' && t1 == '0' ? 1 : t0 == '0' && t1 == '1' ? 2 : -1;
    if (time < 0) return -1;
    switch (pathCode[0]) {
        case 'L': return time;
        case 'S': return time == 0 ? 3 : -1;
        case 'C': return time == 0 ? -1 : 3 + time;
        case 'W': return time == 0 ? -1 : 5 + time;
        default: return -1;
    }
}
[[noreturn]] void ThrowNoGroup(std::string_view timeCode, std::string_view pathCode);
}  // namespace detail

// The group index (0..7) of a time and path code, shared with the
// interpolation. Throws fsi::Error for codes that form no group of the set.
inline int GroupIndex(std::string_view timeCode, std::string_view pathCode)
{
    const int g = detail::FindGroup(timeCode, pathCode);
    if (g < 0) detail::ThrowNoGroup(timeCode, pathCode);
    return g;
}

}  // namespace fsi::itu1546
