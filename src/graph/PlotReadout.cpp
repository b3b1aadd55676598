/*
 * Turns a mouse position on the picture into a line of values. DistanceAtPixel inverts the x
 * mapping of the plot scale. LevelAtDistance interpolates one column between whole-kilometre rows.
 * PlotReadout combines them, converting the distance to the interferer's own reckoning for its two
 * columns. A blank or unparsable cell gives "n/a" rather than an error.
 */
#include "graph/PlotReadout.h"

#include "common/NumberText.h"
#include "study/FieldStrengthTable.h"
#include "study/TextGrid.h"

#include <algorithm>
#include <cmath>

namespace fsi {
namespace {

// A blank cell and text that ParseDecimal rejects both become "no level".
std::optional<double> CellLevel(const TextGrid& table, int column, int row)
{
    const std::string text = table.Cell(column, row);
    if (TrimBlanks(text).empty()) return std::nullopt;
    try {
        return ParseDecimal(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string LevelText(const std::optional<double>& level)
{
    return level ? FormatFixed(*level, 0, 1) : std::string("n/a");
}

}  // namespace

std::optional<double> LevelAtDistance(const TextGrid& table, int column, double km, int lastKm)
{
    // With this clamp, row below + 1 never passes the table: km == lastKm has a zero fraction and
    // reads only row lastKm.
    lastKm = std::min(lastKm, kFieldStrengthRows - 1);
    // The negated comparisons also reject NaN.
    if (!(km >= 1) || !(km <= lastKm)) return std::nullopt;
    const int below = static_cast<int>(std::floor(km));
    const double fraction = km - below;
    const auto low = CellLevel(table, column, below);
    if (!low) return std::nullopt;
    // A whole kilometre returns its own cell without reading the next row.
    if (fraction == 0) return low;
    const auto high = CellLevel(table, column, below + 1);
    if (!high) return std::nullopt;
    // For example, at km 23.4 with rows 23 = 41.0 and 24 = 42.0, this gives 41.0 + 1.0 × 0.4 =
    // 41.4.
    return *low + (*high - *low) * fraction;
}

std::optional<double> DistanceAtPixel(const PlotScale& scale, int width, int height, int x, int y)
{
    // Before the first full redraw KX is 0, so there is no scale to divide by.
    if (!(scale.KX > 0)) return std::nullopt;
    if (x < kLeftAxisX || x > width - kRightMargin || y < kPlotTopY || y > height - kBottomMargin) return std::nullopt;
    // For example, x = 130 with KX = 2 px/km gives (130 − 30) / 2 = 50 km.
    return (x - kLeftAxisX) / scale.KX;
}

std::string PlotReadout(const PlotScale& scale, int width, int height, const TextGrid& table,
                        std::optional<int> interfererKm, int x, int y)
{
    const auto km = DistanceAtPixel(scale, width, height, x, y);
    if (!km) return {};
    std::optional<double> steadyPr;
    std::optional<double> tropoPr;
    if (interfererKm) {
        // The interferer's columns are counted from the interferer, and its
        // curves stop at the wanted station's side of it (rows 1 to D).
        const double fromInterferer = *interfererKm - *km;
        steadyPr = LevelAtDistance(table, kColInterfererSteadyPr, fromInterferer, *interfererKm);
        tropoPr = LevelAtDistance(table, kColInterfererTropoPr, fromInterferer, *interfererKm);
    }
    return FormatFixed(*km, 0, 1) + " km · Ew steady " + LevelText(LevelAtDistance(table, kColWantedSteady, *km)) +
           " · Ew tropo " + LevelText(LevelAtDistance(table, kColWantedTropo, *km)) + " · Ei+PR s " +
           LevelText(steadyPr) + " · Ei+PR t " + LevelText(tropoPr) + " dBµV/m";
}

}  // namespace fsi
