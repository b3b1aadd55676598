// The level scales at the picture's left and right edges: graduations of
// the field strength on the left, the same levels in the unit the user chose
// on the right (through the antenna factor K).

#include "graph/DrawingInterference.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/TextLabel.h"

#include <array>
#include <cmath>
#include <string_view>

namespace fsi {
namespace {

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

void DrawingInterference::DrawLevelScales()
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    const double pixelsPerGraduation = scale_.GradY * scale_.KY;
    if (!(pixelsPerGraduation > 0) || (h - kPlotTopY - kBottomMargin) / pixelsPerGraduation > kMaxScaleSteps)
        throw Error("The level scales cannot be drawn with kY = " + FormatGeneral(scale_.KY) +
                    " and grad Y = " + FormatGeneral(scale_.GradY));

    const double leftBase = ParseEntryDecimal(entries_.edtMinimumFS, "edtMinimumFS");
    std::int64_t y = 999;
    // A canvas that keeps nothing (a study run for its values) needs only
    // what can fail: a graduation too far to round. Only the first step can
    // be; every later one is reached only when that one lies inside.
    if (!canvas_.KeepsDrawing() && h - kBottomMargin > kPlotTopY) static_cast<void>(YOfGraduation(1));
    for (int b = 0; canvas_.KeepsDrawing() && y > kPlotTopY; ++b) {
        y = YOfGraduation(b);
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
    // In dBµV/m (or none) the right scale's labels cannot fail and its places
    // are the left scale's; in the other units a level past what can be
    // rounded stops the run here, kept or not.
    const bool labelsCanFail = entries_.leftScale != LeftScaleUnit::dBuVm && entries_.leftScale != LeftScaleUnit::None;
    y = 999;
    for (int b = 0; (canvas_.KeepsDrawing() || labelsCanFail) && y > kPlotTopY; ++b) {
        y = YOfGraduation(b);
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

}  // namespace fsi
