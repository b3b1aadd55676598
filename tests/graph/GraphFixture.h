#pragma once

#include "FixedClock.h"
#include "RecordingCanvas.h"

#include "common/NumberText.h"
#include "graph/DrawingInterference.h"
#include "study/FieldStrengthTable.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fsi::test {

// The nine captions the graph writes, the eight scale captions also as one
// list for comparisons.
struct SceneLabels : GraphCaptions {
    std::vector<std::string> ScaleCaptions()
    {
        std::vector<std::string> captions;
        for (const TextLabel* label : Labels().ScaleLabels()) captions.push_back(label->Caption());
        return captions;
    }
};

// The 993 x 625 picture of the examples, a field-strength table of zeros
// except 57.30 at 2 km, Minimum FS -30 and a distance of 300 km.
class GraphTest : public ::testing::Test {
protected:
    GraphTest()
        : canvas(993, 625),
          sgd1(kFieldStrengthCols, kFieldStrengthRows),
          graph(canvas, sgd1, entries, labels.Labels(), clock)
    {
        InitFieldStrengthGrid(sgd1);
        for (int col = kColWantedSteady; col <= kColInterfererTropoPr; ++col) FillColumn(col, 0);
        SetLevel(kColWantedSteady, 2, 57.30);
        entries.edtMinimumFS = "-30";
        entries.edtDistance = "300";
    }

    void SetLevel(int col, int row, double value) { sgd1.SetCell(col, row, FormatFixed(value, 3, 2)); }
    void FillColumn(int col, double value)
    {
        for (int row = 1; row < kFieldStrengthRows; ++row) SetLevel(col, row, value);
    }

    // Segments drawn with one pen, in order.
    std::vector<Segment> SegmentsOf(Rgb color, int width) const
    {
        std::vector<Segment> out;
        for (const Segment& s : canvas.segments)
            if (s.color == color && s.width == width) out.push_back(s);
        return out;
    }
    std::vector<Text> TextsAtX(int x) const
    {
        std::vector<Text> out;
        for (const Text& t : canvas.texts)
            if (t.x == x) out.push_back(t);
        return out;
    }
    const Text* FindText(const std::string& text) const
    {
        const auto it =
            std::find_if(canvas.texts.begin(), canvas.texts.end(), [&](const Text& t) { return t.text == text; });
        return it == canvas.texts.end() ? nullptr : &*it;
    }

    RecordingCanvas canvas;
    MemoryTextGrid sgd1;
    StudyEntries entries;
    SceneLabels labels;
    FixedClock clock;
    DrawingInterference graph;
};

}  // namespace fsi::test
