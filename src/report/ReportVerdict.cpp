/*
 * Turns the ranges of a successful run into the verdict sentences. VerdictLines joins UsableLine,
 * ServiceLine and SeparationLine, and may add a fourth line when the wanted field falls below E
 * min. A range is read by its text as well as its km: a leading '<' or '>' marks a range cut at
 * the first km or open past the line's end, and kNoValue marks one that was not worked out.
 * RadiusKm falls back to the usable range when no service radius is entered, so the service and
 * separation sentences then concern that range.
 */
#include "report/ReportVerdict.h"

#include "common/NumberText.h"
#include "study/StudyParameters.h"

#include <optional>

namespace fsi {
namespace {

// The em dash a range's text holds when no value was worked out for it.
constexpr std::string_view kNoValue = "\u2014";

bool Below(const RangeValue& v) { return v.text.starts_with('<'); }
bool Beyond(const RangeValue& v) { return v.text.starts_with('>'); }
// Drops the leading sign; it is called only after Below or Beyond has found one.
std::string After(const RangeValue& v) { return v.text.substr(1); }  // the km of "<1.0" or ">199.0"

std::string TropoTime(const StudyParameters& p) { return FormatGeneral(p.TropoTimePercent) + " % of the time"; }

// A named limiting interferer comes first, then "the interferers together" when there are several,
// then the entered interferer's name.
std::string InterfererName(const StudyParameters& p, const VerdictExtras& extras)
{
    if (!extras.limitingInterferer.empty()) return extras.limitingInterferer;
    if (extras.interfererCount > 1) return "the interferers together";
    return p.entries.edtInterfererName;
}

std::string UsableLine(const StudyParameters& p, const StudyRanges& r, const VerdictExtras& extras)
{
    const RangeValue& usable = r[kRangeUsable];
    // A usable range of kNoValue gets its own sentence, before any limit is looked for.
    if (usable.text == kNoValue) return "Usable range: none worked out: the stations are less than 2 km apart.";
    // The usable range is the smaller of the noise-limited (E min) and the
    // interference-limited (tropo) range; equal, it is the noise's.
    const RangeValue& noiseRange = r[kRangeNoiseEmin];
    // When either range lacks a km, their texts are compared instead, so both reading ">199.0"
    // still count as noise-limited.
    const bool noise = usable.km && noiseRange.km ? *usable.km == *noiseRange.km : usable.text == noiseRange.text;
    const std::string limit = noise ? "noise: the wanted field falls below E min (" + p.entries.edtEminimum + " dBµV/m)"
                                    : "interference from " + InterfererName(p, extras) + " (" + TropoTime(p) +
                                          ", protection ratio " + FormatGeneral(p.ProtectionRatioDb) + " dB)";
    // "<x" reads "less than x km". ">x" reads "more than x km": for noise, E min is never reached;
    // for interference, the range is not cut before the interferer's site.
    if (Below(usable)) return "Usable range: less than " + After(usable) + " km, limited by " + limit + ".";
    if (Beyond(usable)) {
        if (noise) return "Usable range: more than " + After(usable) + " km: E min is not reached on the line.";
        return "Usable range: more than " + After(usable) +
               " km: interference does not limit it before the interferer's site.";
    }
    return "Usable range: " + usable.text + " km, limited by " + limit + ".";
}

// No entered radius gives the usable range's km, which may itself be none; an entered radius that
// does not parse gives none. Zero and negative values pass here; every caller checks for a
// positive radius.
std::optional<double> RadiusKm(const StudyEntries& e, const StudyRanges& r)
{
    if (TrimBlanks(e.edtServiceRadius).empty()) return r[kRangeUsable].km;
    try {
        return ParseDecimal(e.edtServiceRadius);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Shown with one decimal, with "(the usable range)" added when the radius comes from that range
// and not from an entry.
std::string RadiusText(const StudyEntries& e, double km)
{
    return "Service radius " + FormatFixed(km, 0, 1) + " km" +
           (TrimBlanks(e.edtServiceRadius).empty() ? " (the usable range)" : "");
}

std::string DistanceText(const StudyEntries& e) { return e.edtDistance + " km"; }

// Protected when the stations stand at least the tropo separation apart: the
// interference then stays below the wanted field at the radius.
std::string ServiceLine(const StudyParameters& p, const StudyRanges& r, const VerdictExtras& extras)
{
    // A verdict supplied by a study with several interferers replaces the one worked out here.
    if (!extras.serviceVerdict.empty()) return extras.serviceVerdict;
    const std::optional<double> radius = RadiusKm(p.entries, r);
    // The negated comparison also treats a NaN radius as missing.
    if (!radius || !(*radius > 0)) {
        if (Beyond(r[kRangeUsable]))
            return "Service radius: none given, and the usable range has no end on the line: no separation is "
                   "worked out.";
        return "Service radius: none, since there is no usable range to protect.";
    }
    const RangeValue& needed = r[kRangeSeparationTropo];
    const std::string head = RadiusText(p.entries, *radius) + ": ";
    const std::string against = " against " + InterfererName(p, extras) + " (" + TropoTime(p) + ")";
    // A tropo separation of kNoValue means no separation helps, which the sentence puts down to
    // the other interferers.
    if (needed.text == kNoValue)
        return head + "not protected" + against + ": the other interferers alone already break it.";
    if (Beyond(needed))
        return head + "not protected" + against + ": no separation up to " + After(needed) + " km is enough.";
    // Compared as the page shows them: a separation that reads "200.0 km"
    // is met by stations 200 km apart (the usable range of an
    // interference-limited study needs exactly the distance it has).
    double distance = 0, shownNeeded = 0;
    // When the distance or the separation's text does not parse, the sentence gives the needed
    // separation with no verdict.
    try {
        distance = ParseDecimal(p.entries.edtDistance);
        shownNeeded = ParseDecimal(needed.text);
    } catch (const std::exception&) {
        return head + "separation needed " + needed.text + " km.";
    }
    // Example: stations "200" km apart and a separation reading "200.0" give 200 <= 200,
    // protected; "200.1" would not be. A separation without a km value is never protected.
    const bool protectedRadius = needed.km && shownNeeded <= distance;
    return head + (protectedRadius ? "protected" : "not protected") + against + ": the stations are " +
           DistanceText(p.entries) + " apart, " + needed.text + " km needed.";
}

std::string SeparationLine(const StudyParameters& p, const StudyRanges& r)
{
    const std::optional<double> radius = RadiusKm(p.entries, r);
    if (!radius || !(*radius > 0)) return "Required separations: none, without a service radius.";
    // kNoValue is shown without " km".
    const auto km = [](const RangeValue& v) { return v.text == kNoValue ? v.text : v.text + " km"; };
    return "Required separations for " + FormatFixed(*radius, 0, 1) + " km: " + km(r[kRangeSeparationSteady]) +
           " (50 % of the time), " + km(r[kRangeSeparationTropo]) + " (" + TropoTime(p) + "); the stations are " +
           DistanceText(p.entries) + " apart.";
}

}  // namespace

std::vector<std::string> VerdictLines(const StudyParameters& p, const StudyRanges& ranges, const VerdictExtras& extras)
{
    std::vector<std::string> lines{UsableLine(p, ranges, extras), ServiceLine(p, ranges, extras),
                                   SeparationLine(p, ranges)};
    const std::optional<double> radius = RadiusKm(p.entries, ranges);
    const RangeValue& noise = ranges[kRangeNoiseEmin];
    // A '<' E min range with a positive radius means the wanted field is under E min from km 1.
    // Otherwise the radius is compared with the E min range's km and has to lie beyond it.
    if (radius && *radius > 0 && Below(noise))
        lines.push_back("The wanted field is below E min from the first km on: the service radius is not covered.");
    else if (radius && noise.km && *radius > *noise.km)
        lines.push_back("The wanted field falls below E min at " + noise.text +
                        " km, inside the service radius: the service radius is not covered.");
    return lines;
}

}  // namespace fsi
