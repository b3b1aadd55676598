#include "model/CurveSet.h"

#include "common/Error.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace fsi::itu1546 {
namespace {

constexpr std::array<char, kBandCount> kBandLetters = {'V', 'U', 'L'};
constexpr std::array<std::string_view, kGroupCount> kGroupCodes = {"50L", "10L", "01L", "50S",
                                                                   "10C", "01C", "10W", "01W"};
constexpr std::array<std::string_view, kHeightCodeCount> kHeightCodes = {"10",  "20",  "37",   "75", "150",
                                                                         "300", "600", "1200", "0"};

[[noreturn]] void ThrowUnknownCurve(std::string_view name)
{
    throw Error("Unknown P.1546-1 curve name '" + std::string(name) + "'");
}

// What each tabulated curve does, worked out at its first use: a study meets
// a few of the curves, and a short run should not pay for all of them. The
// answer is the same whoever works it out first, so threads that race on it
// store the same value.
enum CurveFact : unsigned char { kUnknown = 0, kHolds = 1, kFails = 2 };

struct CurveFacts {
    std::array<std::atomic<unsigned char>, kCurveCount> neverRises{};
    std::array<std::atomic<unsigned char>, kCurveCount> belowMax{};
};

CurveFacts& Facts()
{
    static CurveFacts facts;
    return facts;
}

template <class Holds>
bool Remembered(std::atomic<unsigned char>& fact, Holds holds)
{
    unsigned char known = fact.load(std::memory_order_relaxed);
    if (known == kUnknown) {
        known = holds() ? kHolds : kFails;
        fact.store(known, std::memory_order_relaxed);
    }
    return known == kHolds;
}

}  // namespace

namespace detail {

// Sums rather than flags: the compiler does them two at a time.
double RisesBy(const double* values)
{
    double w[2] = {0, 0};
    for (int k = 0; k + 2 < kDistanceCount; k += 2)
        for (int j = 0; j < 2; ++j) {
            const double rise = values[k + j + 1] - values[k + j];
            w[j] += rise > 0 ? rise : 0.0;
        }
    constexpr int kLast = kDistanceCount - 1;
    const double last = values[kLast] - values[kLast - 1];
    return w[0] + w[1] + (last > 0 ? last : 0.0);
}

double PassesBy(const double* values, const double* limit)
{
    double w[2] = {0, 0};
    for (int k = 0; k < kDistanceCount; k += 2)
        for (int j = 0; j < 2; ++j) {
            const double gap = values[k + j] - limit[k + j];
            w[j] += gap > 0 ? gap : 0.0;
        }
    return w[0] + w[1];
}

}  // namespace detail

bool CurveNeverRises(int index)
{
    return Remembered(Facts().neverRises[index], [&] { return !(detail::RisesBy(kCurveData[index]) > 0); });
}

bool CurveStaysBelowMaximum(int index)
{
    const int maximum = index - index % kHeightCodeCount + kHeightCodeCount - 1;  // the group's "0" curve
    return Remembered(Facts().belowMax[index],
                      [&] { return !(detail::PassesBy(kCurveData[index], kCurveData[maximum]) > 0); });
}

int TabulatedDistance(int index)
{
    if (index < 1 || index > kDistanceCount)
        throw Error("Distance index " + std::to_string(index) + " is outside 1 to 78");
    return static_cast<int>(kTabulatedKm[index - 1]);
}

namespace detail {

void ThrowNoGroup(std::string_view timeCode, std::string_view pathCode)
{
    throw Error("No P.1546-1 curves for time code '" + std::string(timeCode) + "' and path code '" +
                std::string(pathCode) + "'");
}

}  // namespace detail

int CurveNumber(std::string_view name)
{
    // "F" + band + 2-character time code + path code + height code
    if (name.size() < 6 || name[0] != 'F') ThrowUnknownCurve(name);
    int band = -1;
    for (int b = 0; b < kBandCount; ++b)
        if (kBandLetters[b] == name[1]) band = b;
    const int group = detail::FindGroup(name.substr(2, 2), name.substr(4, 1));
    const auto height = std::find(kHeightCodes.begin(), kHeightCodes.end(), name.substr(5));
    if (band < 0 || group < 0 || height == kHeightCodes.end()) ThrowUnknownCurve(name);
    return 72 * band + 9 * group + static_cast<int>(height - kHeightCodes.begin()) + 1;
}

std::string CurveName(int number)
{
    if (number < 1 || number > kCurveCount)
        throw Error("Curve number " + std::to_string(number) + " is outside 1 to 216");
    const int n = number - 1;
    const int band = n / 72, group = (n % 72) / 9, height = n % 9;
    return std::string("F") + kBandLetters[band] + std::string(kGroupCodes[group]) + std::string(kHeightCodes[height]);
}

double CurveValue(std::string_view name, int index)
{
    const int number = CurveNumber(name);
    TabulatedDistance(index);  // range check of the index
    return kCurveData[number - 1][index - 1];
}

}  // namespace fsi::itu1546
