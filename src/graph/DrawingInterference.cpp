#include "graph/DrawingInterference.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "graph/DateTimeText.h"
#include "study/Edition6Texts.h"
#include "study/FieldStrengthTable.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace fsi {
namespace {

// Pixel positions far outside any picture are all the same to the drawing;
// capping them keeps the offsets added to them and the canvas coordinates
// far from any overflow.
constexpr std::int64_t kFarPixel = std::int64_t{1} << 40;
constexpr std::int64_t kCanvasLimit = std::int64_t{1} << 20;

std::int64_t RoundPixels(double value) { return std::clamp(Round(value), -kFarPixel, kFarPixel); }

int CanvasCoordinate(std::int64_t value) { return static_cast<int>(std::clamp(value, -kCanvasLimit, kCanvasLimit)); }

struct VoltageMark {
    double nanovolts;
    std::string_view label;
};

constexpr std::array<VoltageMark, 13> kVoltageMarks = {{
    {100, "0.1 µV"},
    {200, "0.2 µV"},
    {500, "0.5 µV"},
    {1000, "1 µV"},
    {2000, "2 µV"},
    {5000, "5 µV"},
    {10000, "10 µV"},
    {20000, "20 µV"},
    {50000, "50 µV"},
    {100000, "100 µV"},
    {200000, "200 µV"},
    {500000, "500 µV"},
    {1000000, "1 mV"},
}};

constexpr std::array<VoltageMark, 7> kSmeterMarks = {{
    {5000, "S9"},
    {2500, "S8"},
    {1260, "S7"},
    {630, "S6"},
    {320, "S5"},
    {160, "S4"},
    {80, "S3"},
}};

template <std::size_t N>
std::string MarkFor(const std::array<VoltageMark, N>& marks, double nanovolts)
{
    // No mark reaches 1.2 mV; larger voltages need no rounding, which keeps
    // the levels of absurd powers from overflowing Round.
    if (!(nanovolts < 1e9)) return {};
    const double rounded = static_cast<double>(Round(nanovolts));
    std::string label;
    for (const VoltageMark& mark : marks)
        if (mark.nanovolts <= rounded && rounded < 1.2 * mark.nanovolts) label = mark.label;
    return label;
}

struct RightCaption {
    std::string_view text;
    int fromRight;  // x = Width - fromRight
};

RightCaption RightScaleCaption(LeftScaleUnit unit)
{
    switch (unit) {
        case LeftScaleUnit::dBuVm: return {"dBµV/m", 42};
        case LeftScaleUnit::dBm: return {"dBm", 42};
        case LeftScaleUnit::dBmicroVolt: return {"dBµV", 42};
        case LeftScaleUnit::microVolt: return {"U on 50 ohms", 68};
        case LeftScaleUnit::Smeter: return {"S points", 45};
        case LeftScaleUnit::None: break;
    }
    return {"", 0};
}

std::string ProtectionLine(const StudyEntries& e)
{
    switch (e.rdgPR) {
        case 0: return "Interferred by same channel (co-channel)";
        case 1: return "Interferred by channel with 1/2 spacing";
        case 2: return "Interferred by adjacent channel            ";
        case 3: return "Interferred with PR = " + e.edtPR + " dB";
        default: return {};
    }
}

}  // namespace

std::string RightScaleLabel(LeftScaleUnit unit, std::int64_t e, double kFactorDb)
{
    const double v = static_cast<double>(e) - kFactorDb;
    switch (unit) {
        case LeftScaleUnit::dBuVm: return e % 10 == 0 ? FormatWhole(e) : std::string();
        case LeftScaleUnit::dBm: {
            const std::int64_t n = Round(v - 107);
            return n % 10 == 0 ? FormatWhole(n) : std::string();
        }
        case LeftScaleUnit::dBmicroVolt: {
            const std::int64_t n = Round(v);
            return n % 10 == 0 ? FormatWhole(n) : std::string();
        }
        case LeftScaleUnit::microVolt: return MarkFor(kVoltageMarks, std::pow(10.0, v / 20) * 1000);
        case LeftScaleUnit::Smeter: return MarkFor(kSmeterMarks, std::pow(10.0, v / 20) * 1000);
        case LeftScaleUnit::None: break;
    }
    return {};
}

std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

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
    const int w = canvas_.Width();
    const int h = canvas_.Height();

    double largest = ParseDecimal(sgd1_.Cell(kColWantedSteady, 2));
    for (int col = kColWantedSteady + 1; col <= kColInterfererTropoPr; ++col)
        largest = std::max(largest, ParseDecimal(sgd1_.Cell(col, 2)));
    // Tens as doubles: the arithmetic on a rounded value cannot overflow.
    const auto nextTen = [](double value) { return (static_cast<double>(Round(value / 10)) + 1) * 10; };
    // The interference columns carry the protection ratio: one typed as
    // "other (dB)" is what can put the top of the scale past every number.
    scale_.Emax = ForEntry(entries_.rdgPR == 3 ? "edtPR" : "", [&] { return nextTen(largest); });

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
    scale_.Emin = nextTen(minimumFs);
    scale_.BaseLevel = minimumFs;
    const double amplitudeY = scale_.Emax - scale_.Emin;
    if (amplitudeY < 0) throw levelRefused(false);
    if (amplitudeY > kMaxLevelSpanDb) throw levelRefused(true);
    scale_.AmplitudeY = amplitudeY;
    scale_.GradY = 1;

    const double distance = ParseEntryDecimal(entries_.edtDistance, "edtDistance");
    if (distance < 0)
        throw Error("The distance (" + EchoText(entries_.edtDistance) + " km) must not be negative", "edtDistance");
    if (distance > kMaxDistanceKm)
        throw Error("The distance (" + EchoText(entries_.edtDistance) + " km) is too long for the graph: at most " +
                        FormatGeneral(kMaxDistanceKm) + " km",
                    "edtDistance");
    if (Round(distance) % 10 == 0)
        scale_.Dmax = distance;
    else
        scale_.Dmax = nextTen(distance);
    scale_.AmplitudeX = scale_.Dmax;
    scale_.GradX = 1;
    if (scale_.Dmax > 200) scale_.GradX = 5;
    if (scale_.Dmax > 500) scale_.GradX = 10;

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

void DrawingInterference::DrawLevelScales()
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    const double pixelsPerGraduation = scale_.GradY * scale_.KY;
    if (!(pixelsPerGraduation > 0) || (h - kPlotTopY - kBottomMargin) / pixelsPerGraduation > kMaxScaleSteps)
        throw Error("The level scales cannot be drawn with kY = " + FormatGeneral(scale_.KY) +
                    " and grad Y = " + FormatGeneral(scale_.GradY));
    const auto yOf = [&](int b) { return (h - kBottomMargin) - RoundPixels(b * scale_.GradY * scale_.KY); };

    const double leftBase = ParseEntryDecimal(entries_.edtMinimumFS, "edtMinimumFS");
    std::int64_t y = 999;
    for (int b = 0; y > kPlotTopY; ++b) {
        y = yOf(b);
        SetPen(kSilver, 1);
        MoveTo(30, y);
        LineTo(26, y);
        if (b % 10 == 0) {
            // The black line shows only left of the axis, as the major tick;
            // the silver one over it is the grid line.
            SetPen(kBlack, 1);
            MoveTo(24, y);
            LineTo(w - kRightMargin, y);
            SetPen(kSilver, 1);
            MoveTo(30, y);
            LineTo(w - kRightMargin, y);
            TextOut(3, y - 5, FormatGeneral(leftBase + b * scale_.GradY));
        }
    }
    canvas_.TextOut(5, 12, "dBµV/m");

    // The right scale works on whole levels: a Minimum FS with decimals
    // stops the run here, after the left scale.
    const std::int64_t wholeBase = ParseEntryWhole(entries_.edtMinimumFS, "edtMinimumFS");
    const double k = AntennaFactorDb(ParseEntryDecimal(entries_.edtFreq, "edtFreq"),
                                     ParseEntryDecimal(entries_.edtRxAntGain, "edtRxAntGain"));
    labels_.lblKfactor.SetCaption("Antenna factor (K) = " + FormatFixed(k, 5, 2));
    y = 999;
    for (int b = 0; y > kPlotTopY; ++b) {
        y = yOf(b);
        const std::int64_t e = wholeBase + Round(b * scale_.GradY);
        const std::string label = RightScaleLabel(entries_.leftScale, e, k);
        if (!label.empty()) {
            SetPen(kBlack, 1);
            MoveTo(w - kRightMargin, y);
            LineTo(w - 44, y);
            TextOut(w - 40, y - 5, label);
        }
    }
    const RightCaption caption = RightScaleCaption(entries_.leftScale);
    if (!caption.text.empty()) canvas_.TextOut(w - caption.fromRight, 12, caption.text);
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

void DrawingInterference::DrawCaptionBlock()
{
    const int w = canvas_.Width();
    const StudyEntries& e = entries_;

    canvas_.SetFont(11, true, true);
    if (e.edtProjectName == "UNTITLED")
        canvas_.TextOut(200, 15, "Field strength and interferences");
    else
        canvas_.TextOut(200, 15, "Field strength and interferences: " + e.edtProjectName);

    canvas_.SetFont(8, false, false);
    canvas_.TextOut(45, 42, e.edtWantedName);
    canvas_.TextOut(45, 57, "ERP = " + e.edtPowerWanted + " W");
    canvas_.TextOut(45, 72, "Ant. height = " + e.edtHantWanted + " m");
    if (e.chkInterfererESteady || e.chkInterfererETropo) {
        canvas_.TextOut(w - 170, 42, e.edtInterfererName);
        canvas_.TextOut(w - 170, 57, "ERP = " + e.edtPowerInterferer + " W");
        canvas_.TextOut(w - 170, 72, "Ant. height = " + e.edtHantInterferer + " m");
    }
    canvas_.TextOut(430, 42, "Date : " + clock_.Now());
    canvas_.TextOut(430, 57, "Frequency = " + e.edtFreq + " MHz");
    // With no protection-ratio choice there is nothing to say on that line.
    if (const std::string line = ProtectionLine(e); !line.empty()) canvas_.TextOut(430, 72, line);
    int gainY = 102;
    if (e.cmbEdition == 1) {
        // P.1546-6: the receiver is its height, area and locations.
        canvas_.TextOut(45, 87, StationEdition6Line(e.edtHeffWanted, e.edtHantWanted, e.edtLocationsWanted));
        if (e.chkInterfererESteady || e.chkInterfererETropo)
            canvas_.TextOut(w - 170, 87,
                            StationEdition6Line(e.edtHeffInterferer, e.edtHantInterferer, e.edtLocationsInterferer));
        canvas_.TextOut(430, 87, EditionCaptionLine());
        canvas_.TextOut(430, 102, ReceiverCaptionLine(e));
        gainY = 117;
    } else {
        const std::string rxType = e.cmbRXtype >= 0 && e.cmbRXtype < static_cast<int>(kRxTypeItems.size())
                                       ? std::string(kRxTypeItems[e.cmbRXtype])
                                       : std::string();
        canvas_.TextOut(430, 87, "RX type : " + rxType + "         ");
    }
    if (e.leftScale != LeftScaleUnit::dBuVm)
        canvas_.TextOut(430, gainY, "RX antenna gain = " + e.edtRxAntGain + " dBi");

    if (entries_.edtLabel.empty()) return;
    const std::string label = FirstCharacters(entries_.edtLabel, 6);
    entries_.edtLabel = label;
    // Rows outside the table read as no number, as the grid's empty cells.
    const std::int64_t row = Round(ParseEntryDecimal(entries_.edtDistance, "edtDistance"));
    const int cellRow = row >= 0 && row < kFieldStrengthRows ? static_cast<int>(row) : -1;
    const std::string levelText = sgd1_.Cell(kColWantedSteady, cellRow);
    if (cellRow < 1 || levelText.empty())
        throw Error("The label cannot be placed: the distance (" + EchoText(entries_.edtDistance) +
                        " km) lies outside the table's 1 to " + FormatWhole(kFieldStrengthRows - 1) + " km",
                    "edtDistance");
    const double level = ParseDecimal(levelText);
    const std::int64_t y = YOfLevel(level);
    TextOut(w - 100, y - 20, label);
    entries_.edtLabel.clear();
}

void DrawingInterference::DrawRangeMarks(const StudyRanges& ranges)
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    if (!(scale_.KX > 0) || h - kBottomMargin <= kRangeMarkTopY) return;

    struct Mark {
        const RangeValue& value;
        std::string_view name;
        Rgb color;
    };
    // Named as everywhere else (kRangeNames).
    std::vector<Mark> marks{{ranges[kRangeUsable], kRangeNames[kRangeUsable], kBlue}};
    if (entries_.rdgPRMode == 0)
        marks.push_back({ranges[kRangeInterferenceTropo], kRangeNames[kRangeInterferenceTropo], kBlack});
    if (entries_.rdgPRMode == 1)
        marks.push_back({ranges[kRangeInterferenceSteady], kRangeNames[kRangeInterferenceSteady], kBlack});

    const Rgb penColor = penColor_;
    const int penWidth = penWidth_;
    const bool penKnown = penKnown_;
    canvas_.SetFont(8, false, false);
    canvas_.SetPenDashed(true);
    std::int64_t labelY = kRangeMarkTopY;
    int drawn = 0;
    for (const Mark& mark : marks) {
        if (!mark.value.km) continue;
        const std::int64_t x = XOfDistance(*mark.value.km);
        if (x < kLeftAxisX || x > w - kRightMargin) continue;
        SetPen(mark.color, 1);
        // The usable range is often the interference-limited one: starting
        // the second line one dash lower puts its dashes in the first one's
        // gaps, so both colours show on the same place.
        MoveTo(x, kRangeMarkTopY + kRangeMarkDashPhase * drawn++);
        LineTo(x, h - kBottomMargin);
        const std::int64_t labelX =
            x + 4 + kRangeMarkLabelWidth <= w - kRightMargin ? x + 4 : x - 4 - kRangeMarkLabelWidth;
        TextOut(labelX, labelY, std::string(mark.name) + " " + mark.value.text + " km");
        labelY += kRangeMarkLabelStepY;
    }
    canvas_.SetPenDashed(false);
    if (penKnown) SetPen(penColor, penWidth);
}

}  // namespace fsi
