/*
 * Builds the data of the report's picture from the study's parameters, ranges and field-strength
 * table. ReportPictureOf first fixes the distance axis with ReportAxisKm, then samples the wanted
 * and interferer curves at each whole km up to it, adds the reference levels and range marks from
 * the entries and ranges, and clips the sea stretch to the axis. AddAggregateCurve can append one
 * more curve afterwards from the along-the-line table. Entries that are blank or do not parse
 * count as absent, so their level or mark is left out instead of failing the picture.
 */
#include "report/ReportPicture.h"

#include "common/NumberText.h"
#include "graph/DrawingInterference.h"
#include "study/FieldStrengthTable.h"
#include "study/LineTable.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <algorithm>
#include <cmath>

namespace fsi {
namespace {

// The last row of the field-strength table; rows are indexed by whole km, so this is also the
// farthest km any curve or axis can reach.
constexpr double kTableEndKm = kFieldStrengthRows - 1;

std::string Percent(double percent) { return FormatGeneral(percent) + " % of the time"; }

// The table's value in `column` at `km` (a whole number) from its station;
// none past the table or where the cell holds no number.
std::optional<double> CellAt(const TextGrid& table, int column, double km)
{
    // Distances under 1 km read row 1, so the interferer's curve holds its 1 km value at its own
    // site, and row 0 is never read. The cast below truncates: 12.5 km reads row 12.
    const double row = std::max(km, 1.0);
    if (row > kTableEndKm) return std::nullopt;
    // ParseDecimal throws on text that is not a number; catching it and rejecting non-finite
    // values leaves that km without a point.
    try {
        const double level = ParseDecimal(table.Cell(column, static_cast<int>(row)));
        if (std::isfinite(level)) return level;
    } catch (const std::exception&) {}
    return std::nullopt;
}

// A wanted curve runs from km 1 to the axis or the table's end, whichever is nearer, 2 points wide
// and solid; km whose cell holds no number are skipped.
PictureCurve WantedCurve(const TextGrid& table, int column, std::string legend, Rgb color, double axisKm)
{
    PictureCurve curve{std::move(legend), color, 2, false, {}};
    for (int km = 1; km <= std::min(axisKm, kTableEndKm); ++km)
        if (const auto level = CellAt(table, column, km)) curve.points.emplace_back(km, *level);
    return curve;
}

// x is measured from the wanted station and the interferer stands distanceKm away, so its field at
// x is read at |distanceKm - x|. With D = 30 and an axis of 40 km: x = 10 reads row 20, x = 30
// reads row 1 (from 0), x = 40 reads row 10.
PictureCurve InterfererCurve(const TextGrid& table, int column, double distanceKm, PictureCurve curve, double axisKm)
{
    for (int x = 0; x <= axisKm; ++x)
        if (const auto level = CellAt(table, column, std::abs(distanceKm - x))) curve.points.emplace_back(x, *level);
    return curve;
}

// Blank text and text that fails to parse both give no value.
std::optional<double> Entered(const std::string& text)
{
    if (TrimBlanks(text).empty()) return std::nullopt;
    try {
        return ParseDecimal(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Example: a station distance of 37 km and a usable range of 16 km give far = 37, step 10, and an
// axis of 40 km; a far of 230 gives step 50 and 250 km. The 1e-9 keeps an exact multiple such as
// 40 from rising a step through rounding, and the final min keeps the rounding inside the table.
double ReportAxisKm(double stationDistanceKm, const std::vector<RangeValue>& alongTheLine,
                    std::optional<double> serviceRadiusKm)
{
    // A non-finite distance counts as 0, so the ranges and radius alone set the axis.
    double far = std::isfinite(stationDistanceKm) ? stationDistanceKm : 0;
    for (const RangeValue& range : alongTheLine)
        if (range.km && std::isfinite(*range.km)) far = std::max(far, *range.km);
    if (serviceRadiusKm && std::isfinite(*serviceRadiusKm)) far = std::max(far, *serviceRadiusKm);
    // Even with no finite range the axis is at least 10 km long.
    far = std::clamp(far, 10.0, kTableEndKm);
    const double step = far <= 200 ? 10 : far <= 500 ? 50 : 100;
    return std::min(std::ceil(far / step - 1e-9) * step, kTableEndKm);
}

ReportPictureData ReportPictureOf(const StudyParameters& p, const StudyRanges& ranges, const TextGrid& table)
{
    const StudyEntries& e = p.entries;
    // A blank or unparsable distance gives 0, so the interferer's curves are then read as if it
    // stood at the wanted station.
    const double distanceKm = Entered(e.edtDistance).value_or(0);
    ReportPictureData data;
    data.axisKm = ReportAxisKm(distanceKm,
                               {ranges[kRangeNoiseEmin], ranges[kRangeNoiseEcomfort], ranges[kRangeInterferenceSteady],
                                ranges[kRangeInterferenceTropo], ranges[kRangeUsable]},
                               Entered(e.edtServiceRadius));

    const std::string steady = Percent(50);
    const std::string tropo = Percent(p.TropoTimePercent);
    // Green for 50 % of the time and red for the tropo time; the interferer + PR curves are black,
    // the steady one thin and dashed, the tropo one 2 points wide and solid.
    data.curves.push_back(WantedCurve(table, kColWantedSteady, "Wanted, " + steady, kLimeGreen, data.axisKm));
    data.curves.push_back(WantedCurve(table, kColWantedTropo, "Wanted, " + tropo, kRed, data.axisKm));
    data.curves.push_back(InterfererCurve(table, kColInterfererSteady, distanceKm,
                                          {"Interferer, " + steady, kLimeGreen, 1, false, {}}, data.axisKm));
    data.curves.push_back(InterfererCurve(table, kColInterfererTropo, distanceKm,
                                          {"Interferer, " + tropo, kRed, 1, false, {}}, data.axisKm));
    data.curves.push_back(InterfererCurve(table, kColInterfererSteadyPr, distanceKm,
                                          {"Interferer + PR, " + steady, kBlack, 1, true, {}}, data.axisKm));
    data.curves.push_back(InterfererCurve(table, kColInterfererTropoPr, distanceKm,
                                          {"Interferer + PR, " + tropo, kBlack, 2, false, {}}, data.axisKm));

    // Each reference level is drawn only when its entry parses.
    if (const auto comfort = Entered(e.edtEmedian))
        data.levels.push_back({"E comfort (S9), " + FormatGeneral(*comfort) + " dBµV/m", *comfort, kFuchsia, 2, false});
    if (const auto minimum = Entered(e.edtEminimum))
        data.levels.push_back(
            {"E min (12 dB SINAD), " + FormatGeneral(*minimum) + " dBµV/m", *minimum, kFuchsia, 1, true});

    const RangeValue& usable = ranges[kRangeUsable];
    const RangeValue& interference = ranges[kRangeInterferenceTropo];
    // A range without a km value has no mark.
    if (usable.km) data.marks.push_back({"usable " + usable.text + " km", "Usable range", *usable.km, kBlue});
    if (interference.km)
        data.marks.push_back({"protected (tropo) " + interference.text + " km", "Interference-limited range (tropo)",
                              *interference.km, kBlack});
    const RangeValue& noise = ranges[kRangeNoiseEmin];
    // The E min mark is left out when it stands at exactly the usable range's km, where the usable
    // mark is already drawn.
    if (noise.km && !(usable.km && *usable.km == *noise.km))
        data.marks.push_back({"E min " + noise.text + " km", "Noise-limited range (E min)", *noise.km, kFuchsia});
    // The radius mark is drawn only when the radius is positive and on the axis; since the axis
    // stops at the table's end, a larger radius has no mark.
    if (const auto radius = Entered(e.edtServiceRadius); radius && *radius > 0 && *radius <= data.axisKm)
        data.marks.push_back({"radius " + FormatGeneral(*radius) + " km", "Service radius", *radius, kRed});

    // The shading is clipped to 0 to the axis, while the legend keeps the entered km: a cold sea
    // from 20 to 45 km on a 40 km axis is shaded from 20 to 40 and labelled "Cold sea, 20 to 45
    // km". A stretch that starts at or past the axis is left out.
    if (p.SeaOnLine && p.SeaToKm > p.SeaFromKm) {
        const double from = std::max(p.SeaFromKm, 0.0), to = std::min(p.SeaToKm, data.axisKm);
        if (to > from)
            data.sea = PictureSea{std::string(p.SeaWarm ? "Warm" : "Cold") + " sea, " + FormatGeneral(p.SeaFromKm) +
                                      " to " + FormatGeneral(p.SeaToKm) + " km",
                                  from, to};
    }
    return data;
}

void AddAggregateCurve(ReportPictureData& data, const TextGrid& line, double tropoPercent)
{
    // Thicker than every other curve, as on the window's picture.
    PictureCurve curve{"All interferers + PR, " + Percent(tropoPercent), kAggregateColor, 2.5, true, {}};
    // Row 0 of the along-the-line table is its heading, so km also stays below its row count as
    // well as within the axis and the field-strength table.
    for (int km = 1; km <= std::min(data.axisKm, kTableEndKm) && km < line.RowCount(); ++km)
        if (const auto level = CellAt(line, kLineColITropo, km)) curve.points.emplace_back(km, *level);
    data.curves.push_back(std::move(curve));
}

}  // namespace fsi
