#pragma once

// The picture of a study: frame, scales, reference levels, curves and the
// caption block, drawn on a Canvas. Every value is read back from the cell
// texts of the field-strength table and from the entry texts; the only state
// of its own is the plot scale of the last full redraw.

#include "graph/Canvas.h"
#include "graph/PlotScale.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/TextLabel.h"

#include <array>
#include <cstdint>
#include <string>

namespace fsi {

class DateTimeText;
class TextGrid;

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kFuchsia{255, 0, 255};
// The power sum of all interferers: thick, dashed, dark grey.
inline constexpr Rgb kAggregateColor{64, 64, 64};
inline constexpr int kAggregateWidth = 3;
inline constexpr Rgb kLimeGreen{0, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

// Frame geometry: the plot area runs from x = 30 to Width - 50 and from
// y = 40 to the base line Height - 30.
inline constexpr int kLeftAxisX = 30;
inline constexpr int kRightMargin = 50;
inline constexpr int kPlotTopY = 40;
inline constexpr int kBottomMargin = 30;

// The range marks start below the caption block, whose lowest line (y = 102,
// 8 points) ends at y = 113; their labels lie one under the other from there.
inline constexpr int kRangeMarkTopY = 118;
inline constexpr int kRangeMarkLabelStepY = 15;
// Each further mark's line starts this much lower: one dash of the dashed pen.
inline constexpr int kRangeMarkDashPhase = 4;
// Room for the longest label ("Interference-limited (steady) 999.9 km" in 8
// points) left of the right axis; a mark nearer to it has its label on its left.
inline constexpr int kRangeMarkLabelWidth = 215;

// Bounds that keep the scale loops finite and short. A distance beyond
// 50000 km (longer than any great circle, about 5000 ticks) and a level scale
// of more than 5000 graduations of 1 dB are refused with a message; the loops
// themselves refuse to start when a plot scale would need more than
// kMaxScaleSteps passes (a scale that was never computed, a picture too small).
inline constexpr double kMaxDistanceKm = 50000;
inline constexpr double kMaxLevelSpanDb = 5000;
inline constexpr double kMaxScaleSteps = 10000;

// The captions the graph sets: the scale values on the "Tabular results"
// page and the antenna factor on the "Parameters" page.
struct GraphLabels {
    TextLabel& lblEmax;
    TextLabel& lblAmplitudeY;
    TextLabel& lblKY;
    TextLabel& lblGradY;
    TextLabel& lblDmax;
    TextLabel& lblAmplitudeX;
    TextLabel& lblKX;
    TextLabel& lblGradX;
    TextLabel& lblKfactor;

    // The eight scale captions in the order above, without lblKfactor.
    std::array<TextLabel*, 8> ScaleLabels() const
    {
        return {&lblEmax, &lblAmplitudeY, &lblKY, &lblGradY, &lblDmax, &lblAmplitudeX, &lblKX, &lblGradX};
    }
};

// The same nine captions held in memory, where no window shows them.
struct GraphCaptions {
    MemoryLabel lblEmax, lblAmplitudeY, lblKY, lblGradY, lblDmax, lblAmplitudeX, lblKX, lblGradX, lblKfactor;

    GraphLabels Labels()
    {
        return {lblEmax, lblAmplitudeY, lblKY, lblGradY, lblDmax, lblAmplitudeX, lblKX, lblGradX, lblKfactor};
    }
};

class DrawingInterference final : public StudyGraph {
public:
    // Keeps the references; they must outlive the object. `entries` is
    // written too: the caption block consumes the curve label.
    DrawingInterference(Canvas& canvas, const TextGrid& sgd1, StudyEntries& entries, const GraphLabels& labels,
                        const DateTimeText& clock);

    const PlotScale& Scale() const { return scale_; }
    // Starts from a scale computed before, such as the one of the picture a
    // "keep old graphic" run draws over.
    void SetScale(const PlotScale& scale) { scale_ = scale; }

    void DrawFrame() override;
    void ComputePlotScale() override;
    void DrawDistanceAxis() override;
    void DrawLevelScales() override;
    void DrawReferenceLevels() override;
    void DrawWantedSteady() override;
    void DrawWantedTropo() override;
    void DrawInterfererSteady() override;
    void DrawInterfererTropo() override;
    void DrawInterferenceCurve() override;
    void DrawCaptionBlock() override;
    // Dashed vertical lines from kRangeMarkTopY (the second one dash lower)
    // to the base line at the usable range (blue) and at the
    // interference-limited range of the PR mode (black: tropo for "on tropo",
    // steady for "on steady", none for "never "), each labelled with its name
    // and value. A value that is no plain number ("<1.0", ">...", "—") or
    // lies off the distance axis has no mark. The pen is left as it was
    // found, solid.
    void DrawRangeMarks(const StudyRanges& ranges) override;
    // Each further interferer's E + PR at the tropo percentage at x km from
    // the wanted station, thin in a colour of its own, and the power sum of
    // all interferers thick and dashed (DrawingInterferers.cpp). The pen is
    // left solid.
    void DrawFurtherInterferers(const Aggregate& aggregate) override;

private:
    // ComputePlotScale in its steps, in the order their refusals are checked.
    void SetLevelScale();
    void SetDistanceScale();
    void SetPixelFactors();
    void ShowScaleLabels();
    template <class LevelAt>
    void DrawCurveAlongTheLine(const LevelAt& levelAt);
    std::int64_t XOfDistance(double km) const;
    std::int64_t YOfGraduation(int b) const;  // the level scales' b-th graduation
    std::int64_t YOfLevel(double level, double minimumFs) const;
    std::int64_t YOfLevel(double level) const { return YOfLevel(level, scale_.BaseLevel); }
    void DrawDirectCurve(int column, Rgb color, int width);
    void DrawMirroredCurve(int column, Rgb color, int width);
    void DrawDistanceTicks();
    void DrawInterferenceLevels();
    void MoveTo(std::int64_t x, std::int64_t y);
    void LineTo(std::int64_t x, std::int64_t y);
    void TextOut(std::int64_t x, std::int64_t y, const std::string& text);
    void SetPen(Rgb color, int width);

    Canvas& canvas_;
    const TextGrid& sgd1_;
    StudyEntries& entries_;
    GraphLabels labels_;
    const DateTimeText& clock_;
    PlotScale scale_;
    // The pen as this object last set it, to leave it so after the range marks.
    Rgb penColor_ = kBlack;
    int penWidth_ = 1;
    bool penKnown_ = false;
};

// The label of the right-hand level scale for a graduation, by unit: a
// whole number for dBuV/m (E), dBm (P) and dBuV (V) when it is a multiple of
// ten, a voltage or an S-meter point when the voltage U (nV) falls in a
// threshold's window [T, 1.2 T). Empty when the graduation has none.
std::string RightScaleLabel(LeftScaleUnit unit, std::int64_t e, double kFactorDb);

// The first `count` characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count);

}  // namespace fsi
