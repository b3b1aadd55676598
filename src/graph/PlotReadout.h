#pragma once

// What the picture shows under the mouse: the distance from the wanted
// station and the four drawn quantities there, read back from the table the
// picture was drawn from and placed with the picture's own plot scale.

#include "graph/DrawingInterference.h"

#include <optional>
#include <string>

namespace fsi {

class TextGrid;

// A level column of the field-strength table at a distance in km from the
// station the column belongs to, interpolated linearly between the two whole
// kilometres around it (the rows are 1 km apart, as the curves join them).
// Nothing outside 1..lastKm (the rows the picture draws) or where a cell is
// no number.
std::optional<double> LevelAtDistance(const TextGrid& table, int column, double km, int lastKm = 1000);

// The distance in km from the wanted station of the picture's column x, with
// the scale that drew the picture; nothing outside the plot area (x from 30
// to Width - 50, y from 40 to the base line Height - 30) or before any scale.
std::optional<double> DistanceAtPixel(const PlotScale& scale, int width, int height, int x, int y);

// The read-out line for the pixel (x, y) of a width x height picture:
// "23.4 km · Ew steady 41.2 · Ew tropo 44.0 · Ei+PR s 30.1 · Ei+PR t 38.9 dBµV/m",
// a value that the picture has no curve for being "n/a". `interfererKm` is
// the distance entry of the run that filled the table (the interferer's
// columns are counted from it); without it the interferer's values are
// "n/a". Empty outside the plot area.
std::string PlotReadout(const PlotScale& scale, int width, int height, const TextGrid& table,
                        std::optional<int> interfererKm, int x, int y);

}  // namespace fsi
