#include "graph/DrawingInterference.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "study/FieldStrengthTable.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace fsi {
namespace {

// Pixel positions far outside any picture are all the same to the drawing;
// capping them keeps the offsets added to them and the canvas coordinates
// far from any overflow.
constexpr std::int64_t kFarPixel = std::int64_t{1} << 40;
constexpr std::int64_t kCanvasLimit = std::int64_t{1} << 20;

std::int64_t RoundPixels(double value) { return std::clamp(Round(value), -kFarPixel, kFarPixel); }

int CanvasCoordinate(std::int64_t value) { return static_cast<int>(std::clamp(value, -kCanvasLimit, kCanvasLimit)); }

}  // namespace

DrawingInterference::DrawingInterference(Canvas& canvas, const TextGrid& sgd1, StudyEntries& entries,
                                         const GraphLabels& labels, const DateTimeText& clock)
    : canvas_(canvas), sgd1_(sgd1), entries_(entries), labels_(labels), clock_(clock)
{}

std::int64_t DrawingInterference::XOfDistance(double km) const { return RoundPixels(km * scale_.KX) + kLeftAxisX; }

std::int64_t DrawingInterference::YOfLevel(double level, double minimumFs) const
{
    const double aboveBase = level - minimumFs;
    return (canvas_.Height() - kBottomMargin) - RoundPixels(aboveBase * scale_.KY);
}

std::int64_t DrawingInterference::YOfGraduation(int b) const
{
    return (canvas_.Height() - kBottomMargin) - RoundPixels(b * scale_.GradY * scale_.KY);
}

void DrawingInterference::MoveTo(std::int64_t x, std::int64_t y)
{
    canvas_.MoveTo(CanvasCoordinate(x), CanvasCoordinate(y));
}

void DrawingInterference::LineTo(std::int64_t x, std::int64_t y)
{
    canvas_.LineTo(CanvasCoordinate(x), CanvasCoordinate(y));
}

void DrawingInterference::TextOut(std::int64_t x, std::int64_t y, const std::string& text)
{
    canvas_.TextOut(CanvasCoordinate(x), CanvasCoordinate(y), text);
}

void DrawingInterference::SetPen(Rgb color, int width)
{
    canvas_.SetPenColor(color);
    canvas_.SetPenWidth(width);
    penColor_ = color;
    penWidth_ = width;
    penKnown_ = true;
}

void DrawingInterference::DrawFrame()
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    // The pen width stays as the last drawing left it.
    canvas_.SetPenColor(kWhite);
    penColor_ = kWhite;
    canvas_.SetFillColor(kWhite);
    canvas_.FillRectangle(0, 0, w - 1, h - 1);

    SetPen(kBlack, 2);
    canvas_.MoveTo(kLeftAxisX, h - kBottomMargin);
    canvas_.LineTo(kLeftAxisX, kPlotTopY);
    canvas_.MoveTo(w - kRightMargin, h - kBottomMargin);
    canvas_.LineTo(w - kRightMargin, kPlotTopY);
    canvas_.MoveTo(kLeftAxisX, h - kBottomMargin);
    canvas_.LineTo(w - kRightMargin, h - kBottomMargin);
}

void DrawingInterference::ComputePlotScale()
{
    SetLevelScale();
    SetDistanceScale();
    SetPixelFactors();
    // A picture nobody keeps shows its scale to no one either.
    if (canvas_.KeepsDrawing()) ShowScaleLabels();
}

namespace {

// Tens as doubles: the arithmetic on a rounded value cannot overflow.
double NextTen(double value) { return (static_cast<double>(Round(value / 10)) + 1) * 10; }

}  // namespace

void DrawingInterference::SetLevelScale()
{
    double largest = ParseDecimal(sgd1_.Cell(kColWantedSteady, 2));
    for (int col = kColWantedSteady + 1; col <= kColInterfererTropoPr; ++col)
        largest = std::max(largest, ParseDecimal(sgd1_.Cell(col, 2)));
    // The interference columns carry the protection ratio: one typed as
    // "other (dB)" is what can put the top of the scale past every number.
    scale_.Emax = ForEntry(entries_.rdgPR == 3 ? "edtPR" : "", [&] { return NextTen(largest); });

    const double minimumFs = ParseEntryDecimal(entries_.edtMinimumFS, "edtMinimumFS");
    const auto levelRefused = [&](bool tooLow) {
        const std::string entry = "Minimum FS (" + entries_.edtMinimumFS + " dBµV/m)";
        if (tooLow)
            return Error(entry + " is too low: the level scale would need more than " + FormatGeneral(kMaxLevelSpanDb) +
                             " graduations of 1 dB",
                         "edtMinimumFS");
        return Error(entry + " lies above the top of the level scale (Emax = " + FormatGeneral(scale_.Emax) +
                         " dBµV/m, from the field strengths at 2 km)",
                     "edtMinimumFS");
    };
    // Checked before rounding, so that an absurd entry gets a message that
    // names it rather than a rounding failure.
    if (minimumFs < scale_.Emax - kMaxLevelSpanDb - 10) throw levelRefused(true);
    if (minimumFs > scale_.Emax + 10) throw levelRefused(false);
    scale_.Emin = NextTen(minimumFs);
    scale_.BaseLevel = minimumFs;
    const double amplitudeY = scale_.Emax - scale_.Emin;
    if (amplitudeY < 0) throw levelRefused(false);
    if (amplitudeY > kMaxLevelSpanDb) throw levelRefused(true);
    scale_.AmplitudeY = amplitudeY;
    scale_.GradY = 1;
}

void DrawingInterference::SetDistanceScale()
{
    const double distance = ParseEntryDecimal(entries_.edtDistance, "edtDistance");
    if (distance < 0)
        throw Error("The distance (" + EchoText(entries_.edtDistance) + " km) must not be negative", "edtDistance");
    if (distance > kMaxDistanceKm)
        throw Error("The distance (" + EchoText(entries_.edtDistance) + " km) is too long for the graph: at most " +
                        FormatGeneral(kMaxDistanceKm) + " km",
                    "edtDistance");
    scale_.Dmax = Round(distance) % 10 == 0 ? distance : NextTen(distance);
    scale_.AmplitudeX = scale_.Dmax;
    scale_.GradX = 1;
    if (scale_.Dmax > 200) scale_.GradX = 5;
    if (scale_.Dmax > 500) scale_.GradX = 10;
}

void DrawingInterference::SetPixelFactors()
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    if (w - kLeftAxisX - kRightMargin <= 0 || h - kPlotTopY - kBottomMargin <= 0)
        throw Error("The picture (" + FormatWhole(w) + " x " + FormatWhole(h) +
                    " pixels) is too small for the graph: it needs more than 80 x 70 pixels");
    scale_.KX = ForEntry("edtDistance", [&] {
        return CheckedDivide(w - kLeftAxisX - kRightMargin, scale_.AmplitudeX,
                             "the distance is 0 km, so the distance axis has no length");
    });
    if (!std::isfinite(scale_.KX))
        throw Error("The distance (" + EchoText(entries_.edtDistance) + " km) is too short for the graph",
                    "edtDistance");
    scale_.KY = ForEntry("edtMinimumFS", [&] {
        return CheckedDivide(h - kPlotTopY - kBottomMargin, scale_.AmplitudeY,
                             "Minimum FS (" + EchoText(entries_.edtMinimumFS) +
                                 " dBµV/m) rounds to the top of the level scale (Emax = " + FormatGeneral(scale_.Emax) +
                                 " dBµV/m), so the level scale has no height");
    });
}

void DrawingInterference::ShowScaleLabels()
{
    labels_.lblEmax.SetCaption("Emax = " + FormatGeneral(scale_.Emax));
    labels_.lblAmplitudeY.SetCaption("Amplitude Y = " + FormatGeneral(scale_.AmplitudeY));
    labels_.lblKY.SetCaption("kY = " + FormatGeneral(scale_.KY));
    labels_.lblGradY.SetCaption("grad Y = " + FormatGeneral(scale_.GradY));
    labels_.lblDmax.SetCaption("Dmax = " + FormatGeneral(scale_.Dmax));
    labels_.lblAmplitudeX.SetCaption("Amplitude X = " + FormatGeneral(scale_.AmplitudeX));
    labels_.lblKX.SetCaption("kX = " + FormatGeneral(scale_.KX));
    labels_.lblGradX.SetCaption("grad X = " + FormatGeneral(scale_.GradX));
}

// A distance so short that the axis' pixels pass every number is the
// distance's fault: the errors of the drawing name it.
void DrawingInterference::DrawDistanceAxis()
{
    ForEntry("edtDistance", [&] { DrawDistanceTicks(); });
}

void DrawingInterference::DrawDistanceTicks()
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    // The loop ends only when the ticks move right; refuse a scale on which
    // they would not, or would take forever.
    const double pixelsPerTick = scale_.GradX * scale_.KX;
    if (!(pixelsPerTick > 0) || (w - kLeftAxisX - kRightMargin) / pixelsPerTick > kMaxScaleSteps)
        throw Error("The distance axis cannot be drawn with kX = " + FormatGeneral(scale_.KX) +
                    " and grad X = " + FormatGeneral(scale_.GradX));

    if (!canvas_.KeepsDrawing()) {
        // A canvas that keeps nothing (a study run for its values) needs only
        // what can fail: a tick too far to round. Only the first step can
        // be; every later one is reached only when that one lies inside.
        if (kLeftAxisX < w - kRightMargin) static_cast<void>(RoundPixels(1 * scale_.GradX * scale_.KX));
        return;
    }
    const int labelEvery = scale_.Dmax > 500 ? 5 : scale_.Dmax > 200 ? 4 : 10;
    std::int64_t x = 0;
    for (int i = 0; x < w - kRightMargin; ++i) {
        x = RoundPixels(i * scale_.GradX * scale_.KX) + kLeftAxisX;
        SetPen(kSilver, 1);
        MoveTo(x, h - 26);
        LineTo(x, h - kBottomMargin);
        if (i % labelEvery == 0) {
            SetPen(kSilver, 1);
            MoveTo(x, h - kBottomMargin);
            if (x > 32) LineTo(x, kPlotTopY);
            TextOut(x - 10, h - 20, FormatGeneral(i * scale_.GradX));
        }
    }
    canvas_.TextOut(w - 32, h - 20, "km");
}

void DrawingInterference::DrawReferenceLevels()
{
    const int w = canvas_.Width();
    const double minimumFs = ParseEntryDecimal(entries_.edtMinimumFS, "edtMinimumFS");

    std::int64_t y = ForEntry(
        "edtEmedian", [&] { return YOfLevel(ParseEntryDecimal(entries_.edtEmedian, "edtEmedian"), minimumFs); });
    SetPen(kFuchsia, 3);
    MoveTo(26, y);
    LineTo(w - kRightMargin, y);
    TextOut(3, y - 5, entries_.edtEmedian);

    y = ForEntry("edtEminimum",
                 [&] { return YOfLevel(ParseEntryDecimal(entries_.edtEminimum, "edtEminimum"), minimumFs); });
    SetPen(kFuchsia, 2);
    MoveTo(26, y);
    LineTo(w - kRightMargin, y);
    TextOut(3, y - 5, entries_.edtEminimum);
}

void DrawingInterference::DrawDirectCurve(int column, Rgb color, int width)
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    SetPen(color, width);
    // The cells are finite and, without a typed protection ratio, within a
    // few thousand dB of the plot scale's base (powers enter as logarithms),
    // so the loop fails nowhere: a canvas that keeps nothing leaves it out.
    if (!canvas_.KeepsDrawing()) return;
    for (int row = 1; row < kFieldStrengthRows; ++row) {
        const int d = ParseWhole(sgd1_.Cell(kColDistance, row));
        const std::int64_t x = XOfDistance(d);
        const std::int64_t y = YOfLevel(ParseDecimal(sgd1_.Cell(column, row)));
        if (row == 1)
            MoveTo(x, y);  // the start point is never clipped
        else if (x <= w - kRightMargin && y <= h - kBottomMargin)
            LineTo(x, y);
    }
}

void DrawingInterference::DrawMirroredCurve(int column, Rgb color, int width)
{
    const int h = canvas_.Height();
    SetPen(color, width);
    const int interfererKm = ParseEntryWhole(entries_.edtDistance, "edtDistance");
    // As in DrawDirectCurve, but for a protection ratio typed as "other (dB)",
    // which can put the levels of the interference curve past every pixel.
    const bool carriesTypedPr =
        (column == kColInterfererSteadyPr || column == kColInterfererTropoPr) && entries_.rdgPR == 3;
    if (!canvas_.KeepsDrawing() && !carriesTypedPr) return;
    for (int row = 1; row < kFieldStrengthRows; ++row) {
        const int d = ParseWhole(sgd1_.Cell(kColDistance, row));
        if (row > 1 && d > interfererKm) break;
        // In double: the difference of two 32-bit entries may not fit an int.
        const std::int64_t x = XOfDistance(static_cast<double>(interfererKm) - d);
        const std::int64_t y = YOfLevel(ParseDecimal(sgd1_.Cell(column, row)));
        if (row == 1)
            MoveTo(x, y);
        else if (y < h - kBottomMargin)
            LineTo(x, y);
    }
}

void DrawingInterference::DrawWantedSteady() { DrawDirectCurve(kColWantedSteady, kLimeGreen, 2); }

void DrawingInterference::DrawWantedTropo() { DrawDirectCurve(kColWantedTropo, kRed, 2); }

void DrawingInterference::DrawInterfererSteady() { DrawMirroredCurve(kColInterfererSteady, kLimeGreen, 1); }

void DrawingInterference::DrawInterfererTropo() { DrawMirroredCurve(kColInterfererTropo, kRed, 1); }

void DrawingInterference::DrawInterferenceCurve()
{
    // The levels of this curve carry the protection ratio: one typed as
    // "other (dB)" is what can put them past every pixel.
    if (entries_.rdgPR == 3) {
        ForEntry("edtPR", [&] { DrawInterferenceLevels(); });
        return;
    }
    DrawInterferenceLevels();
}

void DrawingInterference::DrawInterferenceLevels()
{
    if (entries_.rdgPRMode == 0)
        DrawMirroredCurve(kColInterfererTropoPr, kBlack, 2);
    else if (entries_.rdgPRMode == 1)
        DrawMirroredCurve(kColInterfererSteadyPr, kBlack, 2);
}

}  // namespace fsi
