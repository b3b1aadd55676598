/*
 * Draws the report's field-strength picture on a Canvas, working in points that Pen rounds to
 * canvas units. DrawReportPicture puts the mark-label rows at the top and the legend at the foot,
 * with the distance labels and axis caption just above the legend. It fits the plot frame between
 * them, using ReportLevelAxis for the dB scale and NiceStep for 1-2-5 grid steps. Text widths are
 * estimated from character counts with kGlyphWidth, not measured. Layers are drawn in order, from
 * background and sea through grid, levels, curves and marks to frame and legend.
 */
#include "report/ReportPicture.h"

#include "common/NumberText.h"
#include "graph/DrawingInterference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace fsi {
namespace {

constexpr int kTextPoints = 8;
constexpr int kTickPoints = 7;
constexpr double kLineHeight = 1.25;          // text line, in font sizes
constexpr double kGlyphWidth = 0.6;           // a generous average advance, in font sizes: texts are placed apart by it
constexpr double kLegendSample = 22;          // pt
constexpr double kLowestBelowReference = 40;  // dB a curve may take the scale under the lowest reference level
// This caps the number of level intervals. ReportLevelAxis asks NiceStep for two fewer, leaving
// room for the extra step below the lowest level and the one above the highest.
constexpr int kMostLevelSteps = 14;
constexpr int kMostDistanceSteps = 10;
constexpr Rgb kGrid = kSilver;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "dBµV/m" is 7 bytes but 6
// characters.
std::size_t Characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

double TextWidthPt(std::string_view text, int points) { return Characters(text) * kGlyphWidth * points; }

// The 1-2-5 step that divides `span` into at most `most` parts.
double NiceStep(double span, int most, double smallest)
{
    // Tries 1, 2 and 5 times smallest, then ten times more. NiceStep(300, 12, 10) rejects 10 (30
    // parts) and 20 (15 parts) and returns 50 (6 parts). When `most` is 0, no step divides a
    // positive span, and the result is 1e12.
    for (double decade = smallest; decade < 1e12; decade *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (span / (m * decade) <= most) return m * decade;
    return 1e12;
}

// Maps km and dB to points with y growing downward, so levels.bottom lands on the bottom edge. X
// needs a nonzero axisKm, and Y needs levels.top above levels.bottom.
struct Frame {
    double left, right, top, bottom;  // pt
    double axisKm;
    LevelAxis levels;
    double X(double km) const { return left + (right - left) * km / axisKm; }
    double Y(double level) const
    {
        return bottom - (bottom - top) * (level - levels.bottom) / (levels.top - levels.bottom);
    }
};

class Pen {
public:
    Pen(Canvas& canvas, double unitsPerPoint) : canvas_(canvas), u_(unitsPerPoint) {}
    int U(double pt) const
    {
        const double units = std::clamp(pt * u_, -1e9, 1e9);
        return static_cast<int>(std::lround(units));
    }
    void Set(Rgb color, double widthPt, bool dashed)
    {
        canvas_.SetPenColor(color);
        canvas_.SetPenWidth(std::max(U(widthPt), 1));
        canvas_.SetPenDashed(dashed);
    }
    void Line(double x0, double y0, double x1, double y1)
    {
        canvas_.MoveTo(U(x0), U(y0));
        canvas_.LineTo(U(x1), U(y1));
    }
    void Text(double x, double y, std::string_view text, int points)
    {
        canvas_.SetFont(points, false, false);
        canvas_.SetFillColor(kWhite);
        canvas_.TextOut(U(x), U(y), text);
    }
    void Box(double left, double top, double right, double bottom, Rgb color)
    {
        Set(color, 0, false);
        canvas_.SetFillColor(color);
        canvas_.FillRectangle(U(left), U(top), U(right), U(bottom));
    }

private:
    Canvas& canvas_;
    double u_;
};

// The part of a segment inside the plot (Liang-Barsky); false when none.
bool Clip(const Frame& f, double& x0, double& y0, double& x1, double& y1)
{
    // Liang-Barsky: for each edge, p is the segment's direction against the edge and q is the
    // start's distance inside it. p == 0 means the segment is parallel to the edge, and lies
    // wholly outside when q < 0. Entering edges raise t0 and leaving edges lower t1. From x = -10
    // to 10 with left 0, p = -20 and q = -10 give t0 = 0.5, which moves the start to x = 0.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const std::array<std::pair<double, double>, 4> edges = {
        {{-dx, x0 - f.left}, {dx, f.right - x0}, {-dy, y0 - f.top}, {dy, f.bottom - y0}}};
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            if (q < 0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double ax = x0, ay = y0;
    x0 = ax + t0 * dx;
    y0 = ay + t0 * dy;
    x1 = ax + t1 * dx;
    y1 = ay + t1 * dy;
    return true;
}

void DrawCurve(Pen& pen, const Frame& f, const PictureCurve& curve)
{
    pen.Set(curve.color, curve.widthPt, curve.dashed);
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
        double x0 = f.X(curve.points[i - 1].first), y0 = f.Y(curve.points[i - 1].second);
        double x1 = f.X(curve.points[i].first), y1 = f.Y(curve.points[i].second);
        if (Clip(f, x0, y0, x1, y1)) pen.Line(x0, y0, x1, y1);
    }
}

void DrawGrid(Pen& pen, const Frame& f)
{
    const double textHeight = kTickPoints * kLineHeight;
    const LevelAxis& a = f.levels;
    for (double level = a.bottom; level <= a.top + a.step / 2; level += a.step) {
        const double y = f.Y(level);
        pen.Set(kGrid, 0.5, false);
        pen.Line(f.left, y, f.right, y);
        pen.Text(2, y - textHeight / 2, FormatGeneral(level), kTickPoints);
    }
    // This allows at most 10 distance steps and at most one per 30 pt of frame. A 150 pt frame
    // over 47 km allows 5, so a 5 km step is too fine and the step becomes 10 km. A frame under 30
    // pt allows 0, leaving only the 0 km line.
    const double step = NiceStep(f.axisKm, std::min<int>(kMostDistanceSteps, (f.right - f.left) / 30), 1);
    for (double km = 0; km <= f.axisKm * (1 + 1e-9); km += step) {
        const double x = f.X(km);
        pen.Set(kGrid, 0.5, false);
        pen.Line(x, f.top, x, f.bottom + 2);
        const std::string label = FormatGeneral(km);
        const double width = TextWidthPt(label, kTickPoints);
        // Labels are centred under their line but pulled left to end at most 14 pt past the
        // frame's right edge, inside the 16 pt margin.
        pen.Text(std::min(x - width / 2, f.right + 14 - width), f.bottom + 3, label, kTickPoints);
    }
}

void DrawFrame(Pen& pen, const Frame& f)
{
    pen.Set(kBlack, 1, false);
    pen.Line(f.left, f.top, f.right, f.top);
    pen.Line(f.right, f.top, f.right, f.bottom);
    pen.Line(f.right, f.bottom, f.left, f.bottom);
    pen.Line(f.left, f.bottom, f.left, f.top);
}

struct PlacedLabel {
    double x;
    int row;
};

// Each mark's label left-aligned beside its line (right of it, or left of
// it near the plot's right end), on the first row where it meets no other.
std::vector<PlacedLabel> PlaceMarkLabels(const std::vector<PictureMark>& marks, double left, double right,
                                         double axisKm)
{
    // `rows` holds, for each label row, the [start, end] spans already taken. The result has one
    // entry per mark, in mark order, and DrawReportPicture indexes it by mark.
    std::vector<PlacedLabel> placed;
    std::vector<std::vector<std::pair<double, double>>> rows;
    for (const PictureMark& mark : marks) {
        const double x = left + (right - left) * mark.km / axisKm;
        const double width = TextWidthPt(mark.label, kTextPoints);
        // The label goes 3 pt right of the line if it then ends by `right`, otherwise 3 pt left of
        // it, but it never starts left of `left`.
        double start = x + 3 + width <= right ? x + 3 : x - 3 - width;
        start = std::max(start, left);
        const double end = start + width;
        int row = 0;
        for (;; ++row) {
            if (row == static_cast<int>(rows.size())) rows.emplace_back();
            const auto& taken = rows[static_cast<std::size_t>(row)];
            // A row is free when the label stays 4 pt clear of every span on it. A 40 pt label
            // starting 10 pt after another on row 0 therefore goes to row 1.
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const auto& t) { return start < t.second + 4 && t.first < end + 4; }))
                break;
        }
        rows[static_cast<std::size_t>(row)].emplace_back(start, end);
        placed.push_back({start, row});
    }
    return placed;
}

struct LegendEntry {
    std::string text;
    Rgb color;
    double widthPt;
    bool dashed;
    bool shaded;
};

std::vector<LegendEntry> LegendOf(const ReportPictureData& data)
{
    std::vector<LegendEntry> entries;
    for (const PictureCurve& c : data.curves) entries.push_back({c.legend, c.color, c.widthPt, c.dashed, false});
    for (const PictureLevel& l : data.levels) entries.push_back({l.legend, l.color, l.widthPt, l.dashed, false});
    for (const PictureMark& m : data.marks) entries.push_back({m.legend, m.color, 1, true, false});
    if (data.sea) entries.push_back({data.sea->legend, kSeaShade, 0, false, true});
    return entries;
}

void DrawLegend(Pen& pen, const std::vector<LegendEntry>& entries, double top, double width)
{
    const double line = kTextPoints * kLineHeight + 1.5;
    const double column = (width - 4) / 2;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& e = entries[i];
        const double x = 2 + column * static_cast<double>(i % 2);
        const std::size_t row = i / 2;  // two entries a row
        const double y = top + line * static_cast<double>(row);
        const double middle = y + kTextPoints * kLineHeight / 2;
        if (e.shaded)
            pen.Box(x, middle - 3.5, x + kLegendSample, middle + 3.5, e.color);
        else {
            pen.Set(e.color, e.widthPt, e.dashed);
            pen.Line(x, middle, x + kLegendSample, middle);
        }
        // Legend texts are the picture's own, short; a long one is cut.
        const auto room = static_cast<std::size_t>((column - kLegendSample - 8) / (kGlyphWidth * kTextPoints));
        std::string text = e.text;
        if (Characters(text) > room) text = FirstCharacters(text, room > 1 ? room - 1 : 0) + "…";
        pen.Text(x + kLegendSample + 4, y, text, kTextPoints);
    }
}

}  // namespace

LevelAxis ReportLevelAxis(const ReportPictureData& data)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double reference = kInf, highest = -kInf;
    for (const PictureLevel& l : data.levels) {
        if (!std::isfinite(l.level)) continue;
        reference = std::min(reference, l.level);
        highest = std::max(highest, l.level);
    }
    double lowestCurve = kInf;
    for (const PictureCurve& c : data.curves)
        for (const auto& [km, level] : c.points) {
            if (km < 0 || km > data.axisKm || !std::isfinite(level)) continue;
            lowestCurve = std::min(lowestCurve, level);
            highest = std::max(highest, level);
        }
    // Curves may take the scale at most 40 dB under the lowest reference level: a reference at 54
    // and a curve down to -10 give 14. With no finite reference this is infinity, and the lowest
    // curve point, or 0, is used instead.
    double lowest = std::min(reference, std::max(lowestCurve, reference - kLowestBelowReference));
    if (!std::isfinite(lowest)) lowest = std::isfinite(lowestCurve) ? lowestCurve : 0;
    if (!std::isfinite(highest)) highest = lowest;
    LevelAxis axis;
    // The step is doubled until the axis has at most 14 steps. Lowest 14 and highest 88 give step
    // 10 and bottom 10, since 14 is more than a fifth of a step above it. The top is then 90,
    // which makes 8 steps.
    for (axis.step = NiceStep(highest - lowest + 1e-9, kMostLevelSteps - 2, 10);; axis.step *= 2) {
        axis.bottom = std::floor(lowest / axis.step) * axis.step;
        if (lowest - axis.bottom < axis.step / 5) axis.bottom -= axis.step;  // a clear step below
        axis.top = std::floor(highest / axis.step) * axis.step + axis.step;
        if ((axis.top - axis.bottom) / axis.step <= kMostLevelSteps || axis.step > 1e12) break;
    }
    return axis;
}

void DrawReportPicture(Canvas& canvas, const ReportPictureData& data, double unitsPerPoint)
{
    Pen pen(canvas, unitsPerPoint);
    const double width = canvas.Width() / unitsPerPoint, height = canvas.Height() / unitsPerPoint;
    const std::vector<LegendEntry> legend = LegendOf(data);
    const double textLine = kTextPoints * kLineHeight;
    const std::size_t legendRows = (legend.size() + 1) / 2;
    const double legendTop = height - static_cast<double>(legendRows) * (textLine + 1.5);

    // top and bottom are set below, once the mark labels are placed, since placing them needs only
    // left, right and axisKm. axisKm is at least 1 km, so X never divides by zero.
    Frame f{38, width - 16, 0, 0, std::max(data.axisKm, 1.0), ReportLevelAxis(data)};
    const std::vector<PlacedLabel> labels = PlaceMarkLabels(data.marks, f.left, f.right, f.axisKm);
    int rows = 0;
    for (const PlacedLabel& l : labels) rows = std::max(rows, l.row + 1);
    // Leaves the first text line for the dBµV/m caption, then one row of textLine + 1 pt for each
    // mark-label row, matching labelTop below.
    f.top = textLine + 4 + rows * (textLine + 1);
    f.bottom = legendTop - 6 - 2 * textLine - 4;

    pen.Box(0, 0, width, height, kWhite);
    if (data.sea) pen.Box(f.X(data.sea->fromKm), f.top, f.X(data.sea->toKm), f.bottom, kSeaShade);
    DrawGrid(pen, f);
    pen.Text(2, 0, "dBµV/m", kTextPoints);
    const std::string axisCaption = "km from the wanted station";
    pen.Text(f.right - TextWidthPt(axisCaption, kTextPoints), f.bottom + 4 + textLine, axisCaption, kTextPoints);

    for (const PictureLevel& l : data.levels) {
        const double y = f.Y(l.level);
        if (y < f.top || y > f.bottom) continue;
        pen.Set(l.color, l.widthPt, l.dashed);
        pen.Line(f.left, y, f.right, y);
    }
    for (const PictureCurve& c : data.curves) DrawCurve(pen, f, c);
    for (std::size_t i = 0; i < data.marks.size(); ++i) {
        const PictureMark& m = data.marks[i];
        const double x = f.X(m.km);
        const double labelTop = textLine + 2 + labels[i].row * (textLine + 1);
        // A second mark at the same place starts one dash lower, so that
        // both colours show.
        pen.Set(m.color, 1, true);
        // The offset grows with the mark's index, not only for marks that coincide. The line is
        // drawn only inside the frame, while the label is always drawn.
        if (x >= f.left && x <= f.right) pen.Line(x, labelTop + textLine / 2 + 3 * static_cast<double>(i), x, f.bottom);
        pen.Text(labels[i].x, labelTop, m.label, kTextPoints);
    }
    DrawFrame(pen, f);
    DrawLegend(pen, legend, legendTop, width);
    canvas.SetPenDashed(false);
}

}  // namespace fsi
