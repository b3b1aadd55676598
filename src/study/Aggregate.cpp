/*
 * Turns a study's interferer entries into sites on the line and sums their fields plus protection
 * ratios as powers at any point. The constructor makes interferer 1 source 0, then adds each
 * further interferer with a position in slot order, each with one field for paths towards higher
 * positions and one towards lower. Term picks the field by the side of the site that x lies on and
 * clamps the distance. At sums from source 0 and OthersAt from source 1, both through Summed.
 * Entry errors name the cell at fault through ForEntry.
 */
#include "study/Aggregate.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/InputCatalogue.h"
#include "study/StudyParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace fsi {
namespace {

// A path's distance is never taken below this, so within it of a site the field is the one at this
// distance.
constexpr double kClosestKm = kNearestSearchedKm;  // closer to an interferer, its field at 1 km

bool IsBlankEntry(std::string_view text) { return TrimBlanks(text).empty(); }

// The control of a further interferer's cell, by its column's key.
std::string CellOf(int number, std::string_view column)
{
    // The first catalogue row of that interferer whose key ends with the column wins; with none
    // the cell name is empty.
    for (const InputRow& row : kInputCatalogue)
        if (row.interferer == number && row.key.ends_with(column)) return std::string(row.control);
    return {};
}

std::string ShownName(std::string_view name, int number)
{
    const std::string_view trimmed = TrimBlanks(name);
    if (!trimmed.empty()) return std::string(trimmed);
    // A blank or all-blank name shows as "INTERFERER 3" for number 3.
    return "INTERFERER " + FormatWhole(number);
}

double ErpDb(double watts, const std::string& cell)
{
    // Watts to dBW: 100 W gives 20 dB; a value with no logarithm is reported against the power
    // cell.
    return ForEntry(cell, [&] { return 10 * CheckedLog10(watts, "e.r.p. of the interferer in W"); });
}

}  // namespace

bool HasFurtherInterferers(const StudyEntries& e)
{
    return std::any_of(e.furtherInterferers.begin(), e.furtherInterferers.end(),
                       [](const FurtherInterfererEntries& f) { return !IsBlankEntry(f.position); });
}

std::vector<LineInterferer> FurtherInterfererSites(const StudyEntries& e, bool edition6)
{
    std::vector<LineInterferer> sites;
    for (std::size_t slot = 0; slot < e.furtherInterferers.size(); ++slot) {
        const FurtherInterfererEntries& f = e.furtherInterferers[slot];
        if (IsBlankEntry(f.position)) continue;
        // The number follows the slot, not the count of sites, so a blank slot leaves a gap in the
        // numbering.
        const int number = kFirstFurtherInterferer + static_cast<int>(slot);
        LineInterferer site;
        site.number = number;
        site.name = ShownName(f.name, number);
        site.positionKm = ParseEntryDecimal(f.position, CellOf(number, "position"));
        const std::string powerCell = CellOf(number, "power");
        site.erpDb = ErpDb(ParseEntryDecimal(f.power, powerCell), powerCell);
        site.heightM = ParseEntryDecimal(f.hant, CellOf(number, "Hant"));
        site.prDb = ParseEntryDecimal(f.pr, CellOf(number, "PR"));
        // Left empty unless the study is P.1546-6 and the cell is filled.
        if (edition6 && !IsBlankEntry(f.heff)) site.heffM = ParseEntryDecimal(f.heff, CellOf(number, "Heff"));
        sites.push_back(std::move(site));
    }
    return sites;
}

LineInterferer ClassicInterfererSite(const StudyParameters& p)
{
    LineInterferer site;
    site.number = 1;
    site.name = ShownName(p.entries.edtInterfererName, 1);
    site.positionKm = ParseEntryDecimal(p.entries.edtDistance, "edtDistance");
    // Only the distance is parsed here; the other values come already derived.
    site.erpDb = p.InterfererErpDb;
    site.heightM = p.InterfererHeightM;
    site.prDb = p.ProtectionRatioDb;
    site.heffM = p.InterfererHeffM;
    return site;
}

double PowerSumDb(const std::vector<double>& levelsDb)
{
    if (levelsDb.empty()) return -std::numeric_limits<double>::infinity();
    const double top = *std::max_element(levelsDb.begin(), levelsDb.end());
    double sum = 0;
    // Summing relative to the largest level keeps pow from overflowing: 30 and 30 dB give 30 + 10
    // log10(2), about 33.0 dB.
    for (const double level : levelsDb) sum += std::pow(10.0, (level - top) / 10);
    return top + 10 * std::log10(sum);
}

Aggregate::Aggregate(const StudyParameters& p)
{
    const StudyLine line = LineOf(p);
    const auto add = [&](const LineInterferer& site, const std::string& heightCell) {
        const auto field = [&](bool higher) {
            // Every interferer's field is given for the percentage of
            // locations of "Locations interferer" (P.1546-6).
            const StationSite station{.positionKm = site.positionKm,
                                      .towardsHigher = higher,
                                      .erpDb = site.erpDb,
                                      .hantM = site.heightM,
                                      .heffM = site.heffM,
                                      .locationsPercent = p.InterfererLocationsPercent};
            return ForEntry(heightCell, [&] { return MakeStationField(line, station); });
        };
        sources_.push_back({site, field(true), field(false)});
    };
    // Added first so it is source 0, the one OthersAt leaves out.
    add(ClassicInterfererSite(p), "edtHantInterferer");
    for (const LineInterferer& site : FurtherInterfererSites(p.entries, p.ModelEdition == Edition::P1546_6))
        add(site, CellOf(site.number, "Hant"));
}

StationField::Pair Aggregate::Term(std::size_t k, double x) const
{
    const Source& s = sources_[k];
    // A point exactly at the site takes the field towards higher positions.
    const bool beyond = x >= s.site.positionKm;
    const double d = std::max(std::abs(x - s.site.positionKm), kClosestKm);
    const StationField::Pair e = (beyond ? s.towardsHigher : s.towardsLower).SteadyAndTropo(d);
    return {e.steady + s.site.prDb, e.tropo + s.site.prDb};
}

Aggregate::Level Aggregate::At(double x) const { return Sum(x, 0); }

Aggregate::Level Aggregate::OthersAt(double x) const { return Sum(x, 1); }

Aggregate::Level Aggregate::Sum(double x, std::size_t first) const
{
    std::array<StationField::Pair, kLastInterferer> terms{};
    // A `first` at or past the number of sources gives no terms, and so levels of -infinity.
    const std::size_t count = sources_.size() > first ? sources_.size() - first : 0;
    for (std::size_t i = 0; i < count; ++i) terms[i] = Term(first + i, x);
    return Summed(terms.data(), count, first);
}

Aggregate::Level Aggregate::Summed(const StationField::Pair* terms, std::size_t count, std::size_t first)
{
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    Level level{kNone, kNone, first};
    for (std::size_t i = 0; i < count; ++i) {
        level.steady = std::max(level.steady, terms[i].steady);
        // Strictly greater, so of equal tropo terms the first stays dominant; `dominant` is the
        // source's own index, not one counted from zero.
        if (terms[i].tropo > level.tropo) {
            level.tropo = terms[i].tropo;
            level.dominant = first + i;
        }
    }
    // With no terms both levels stay -infinity and `dominant` is `first`.
    if (count == 0) return level;
    // Summed relative to the largest term: one source gives its own level exactly.
    double steady = 0, tropo = 0;
    for (std::size_t i = 0; i < count; ++i) {
        steady += std::pow(10.0, (terms[i].steady - level.steady) / 10);
        tropo += std::pow(10.0, (terms[i].tropo - level.tropo) / 10);
    }
    // Terms of 40 and 37 dB give 1 + 0.501, so 40 + 1.76, about 41.8 dB.
    level.steady += 10 * std::log10(steady);
    level.tropo += 10 * std::log10(tropo);
    return level;
}

}  // namespace fsi
