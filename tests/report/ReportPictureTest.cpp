#include "report/ReportPicture.h"

#include "common/NumberText.h"
#include "graph/DrawingInterference.h"
#include "study/LineTable.h"
#include "study/TextGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fsi {
namespace {

RangeValue Km(double km) { return {FormatFixed(km, 1, 1), km}; }

// The distance axis reaches the farthest thing a planner looks for.
TEST(ReportPicture, DistanceAxisReachesTheFarthestRange)
{
    struct Case {
        double distance;
        std::vector<RangeValue> ranges;
        std::optional<double> radius;
        double axis;
    } const cases[] = {
        {70, {Km(106.7), Km(42.9), Km(16)}, std::nullopt, 110},
        {70, {Km(16)}, std::nullopt, 70},
        {70, {Km(16)}, 95, 100},
        {3, {{"<1.0", std::nullopt}}, std::nullopt, 10},  // never shorter than 10 km
        {200, {Km(201)}, std::nullopt, 250},
        {900, {{">999.0", std::nullopt}}, std::nullopt, 900},
        {70, {Km(1200)}, std::nullopt, 1000},  // the table's last row
    };
    for (const Case& c : cases) EXPECT_EQ(ReportAxisKm(c.distance, c.ranges, c.radius), c.axis) << c.distance;
}

// The aggregate of further interferers is the line table's "I tropo" up to
// the axis, one point a km; a cell without a number leaves a gap, not a 0.
TEST(ReportPicture, TheAggregateCurveReadsITropoOfTheLineUpToTheAxis)
{
    MemoryTextGrid line(kLineCols, kLineRows);
    for (int x = 1; x < kLineRows; ++x)
        for (int col = 0; col < kLineCols; ++col) line.SetCell(col, x, FormatFixed(x + col / 10.0, 0, 2));
    line.SetCell(kLineColITropo, 7, "");
    ReportPictureData data;
    data.axisKm = 20;
    AddAggregateCurve(data, line, 5);
    ASSERT_EQ(data.curves.size(), 1u);
    const PictureCurve& curve = data.curves[0];
    EXPECT_EQ(curve.legend, "All interferers + PR, 5 % of the time");
    EXPECT_TRUE(curve.dashed);
    ASSERT_EQ(curve.points.size(), 19u);
    EXPECT_EQ(curve.points.front(), (std::pair{1.0, 1.4}));
    EXPECT_EQ(curve.points[6], (std::pair{8.0, 8.4}));
    EXPECT_EQ(curve.points.back(), (std::pair{20.0, 20.4}));
}

PictureCurve Curve(std::vector<std::pair<double, double>> points)
{
    return {"curve", kBlack, 1, false, std::move(points)};
}

// The level scale shows the reference levels and the curves that matter,
// whole steps beyond them; a curve far under the reference levels takes it
// no deeper than 40 dB under the lowest.
TEST(ReportPicture, LevelScaleFromBelowEminToAboveTheTopCurve)
{
    struct Case {
        const char* name;
        std::vector<double> levels;
        std::vector<std::pair<double, double>> curve;
        double axisKm;
        double bottomAtMost, bottomAtLeast, topAtLeast;
    } const cases[] = {
        {"E min under the curves", {18, -2}, {{1, 80}, {110, 5}}, 110, -2, -20, 80},
        {"a curve under E min", {18, -6}, {{1, 95}, {110, -15}}, 110, -15, -40, 95},
        {"a curve far under E min", {18, -2}, {{1, 100}, {900, -300}}, 1000, -42, -60, 100},
        {"beyond the axis is not looked at", {18, -2}, {{1, 60}, {50, 10}, {500, -300}}, 100, -2, -20, 60},
    };
    for (const Case& c : cases) {
        ReportPictureData data;
        data.axisKm = c.axisKm;
        for (const double l : c.levels) data.levels.push_back({"level", l, kBlack, 1, false});
        data.curves.push_back(Curve(c.curve));
        const LevelAxis axis = ReportLevelAxis(data);
        EXPECT_LT(axis.bottom, c.bottomAtMost) << c.name;
        EXPECT_GE(axis.bottom, c.bottomAtLeast) << c.name;
        EXPECT_GT(axis.top, c.topAtLeast) << c.name;
        EXPECT_LE((axis.top - axis.bottom) / axis.step, 14) << c.name;
        EXPECT_EQ(std::fmod(axis.bottom, axis.step), 0) << c.name;
    }
}

// Records what the picture asks of a canvas.
class RecordingCanvas final : public Canvas {
public:
    struct Text {
        int x, y, points;
        std::string text;
    };
    std::vector<Text> texts;
    int lines = 0;
    int boxes = 0;

    int Width() const override { return 2100; }
    int Height() const override { return 1300; }
    void SetPenColor(Rgb) override {}
    void SetPenWidth(int) override {}
    void SetFillColor(Rgb) override {}
    void SetFont(int points, bool, bool) override { points_ = points; }
    void SetPenDashed(bool) override {}
    void FillRectangle(int, int, int, int) override { ++boxes; }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++lines; }
    void TextOut(int x, int y, std::string_view text) override { texts.push_back({x, y, points_, std::string(text)}); }

private:
    int points_ = 0;
};

// Every text of the picture is 7 points or more and stays on the canvas;
// every curve, level, mark and the sea has its legend.
TEST(ReportPicture, TextsLargeEnoughAndEveryLineInTheLegend)
{
    ReportPictureData data;
    data.axisKm = 110;
    data.curves.push_back({"Wanted, 50 % of the time", kLimeGreen, 2, false, {{1, 80}, {110, -3}}});
    data.curves.push_back({"Interferer + PR, 1 % of the time", kBlack, 2, true, {{0, 40}, {70, 95}, {110, 45}}});
    data.levels.push_back({"E min (12 dB SINAD), -2 dBµV/m", -2, kFuchsia, 1, true});
    data.marks.push_back({"usable 16.0 km", "Usable range", 16, kBlue});
    data.marks.push_back({"protected (tropo) 16.0 km", "Interference-limited range (tropo)", 16, kBlack});
    data.sea = PictureSea{"Cold sea, 20 to 45 km", 20, 45};
    RecordingCanvas canvas;
    const double unitsPerPoint = 300 / 72.0;
    DrawReportPicture(canvas, data, unitsPerPoint);

    ASSERT_FALSE(canvas.texts.empty());
    for (const auto& t : canvas.texts) {
        EXPECT_GE(t.points, 7) << t.text;
        EXPECT_GE(t.x, 0) << t.text;
        EXPECT_LE(t.y + t.points * unitsPerPoint, canvas.Height()) << t.text;
    }
    for (const char* legend : {"Wanted, 50 % of the time", "Interferer + PR, 1 % of the time",
                               "E min (12 dB SINAD), -2 dBµV/m", "Usable range", "Interference-limited range (tropo)",
                               "Cold sea, 20 to 45 km", "usable 16.0 km", "protected (tropo) 16.0 km"})
        EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const auto& t) {
            return t.text == legend;
        })) << legend;
    // Two marks at one place: their labels on two rows.
    const auto label = [&](const char* text) {
        return std::find_if(canvas.texts.begin(), canvas.texts.end(), [&](const auto& t) { return t.text == text; });
    };
    EXPECT_NE(label("usable 16.0 km")->y, label("protected (tropo) 16.0 km")->y);
}

}  // namespace
}  // namespace fsi
