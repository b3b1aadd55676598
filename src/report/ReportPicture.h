#pragma once

// The report's own picture of a study, drawn on a Canvas in vectors: the
// fields along the line from the wanted station, the reference levels, the
// range marks, the sea stretch, a legend. Unlike the window's picture its
// level range follows the study (down past E min and the curves that matter,
// up past the top curve) and its distance axis reaches the farthest range.
// No GUI library in here: the page gives it a canvas over its painter.

#include "graph/Canvas.h"
#include "study/Ranges.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fsi {

class TextGrid;
struct StudyParameters;

// A curve along the line: (km from the wanted station, dBµV/m), km ascending.
struct PictureCurve {
    std::string legend;
    Rgb color;
    double widthPt = 1;
    bool dashed = false;
    std::vector<std::pair<double, double>> points;
};

// A level across the whole plot (E comfort, E min).
struct PictureLevel {
    std::string legend;
    double level = 0;
    Rgb color;
    double widthPt = 1;
    bool dashed = false;
};

// A vertical dashed line at a range, its label above the plot.
struct PictureMark {
    std::string label;   // above the plot: "usable 16.0 km"
    std::string legend;  // "Usable range"
    double km = 0;
    Rgb color;
};

struct PictureSea {
    std::string legend;  // "Cold sea, 20 to 45 km"
    double fromKm = 0;
    double toKm = 0;
};

struct ReportPictureData {
    double axisKm = 10;  // the distance axis runs from 0 to here
    std::vector<PictureCurve> curves;
    std::vector<PictureLevel> levels;
    std::vector<PictureMark> marks;
    std::optional<PictureSea> sea;
};

inline constexpr Rgb kSeaShade{205, 228, 255};

// The right end of the distance axis: the station distance or the farthest
// finite range along the line (noise, interference, usable, a given service
// radius), whichever is larger, rounded up to a whole step, 10 to 1000 km.
double ReportAxisKm(double stationDistanceKm, const std::vector<RangeValue>& alongTheLine,
                    std::optional<double> serviceRadiusKm);

// The picture of a successful run: both stations' fields and the
// interference (with the protection ratio) at 50 % and at the tropo time,
// E comfort and E min, the usable and the interference-limited (tropo)
// ranges, the sea stretch. The interferer's fields at x km are those at
// |D - x| km from it, its 1 km value nearer than 1 km.
ReportPictureData ReportPictureOf(const StudyParameters& p, const StudyRanges& ranges, const TextGrid& table);

// With further interferers: the power sum of every interferer + PR at the
// tropo time ("I tropo" of the study's along-the-line table), thick and
// dashed as on the window's picture.
void AddAggregateCurve(ReportPictureData& data, const TextGrid& line, double tropoPercent);

// The level scale: from a whole step below the lowest level that matters
// (the reference levels, and the curves on the axis, these at most 40 dB
// under the lowest reference level) to a whole step above the highest.
struct LevelAxis {
    double bottom = 0;
    double top = 0;
    double step = 10;
};
LevelAxis ReportLevelAxis(const ReportPictureData& data);

// Draws the picture over the whole canvas; `unitsPerPoint` is the canvas'
// units in one typographic point (its fonts are sized in points). Texts are
// 7 points and larger and lie apart from each other.
void DrawReportPicture(Canvas& canvas, const ReportPictureData& data, double unitsPerPoint);

}  // namespace fsi
