#pragma once

#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <string>
#include <vector>

namespace fsi::testing {

class RecordedMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// A study with its grids as the window creates them.
struct Study {
    StudyParameters params;
    RecordedMessages messages;
    MemoryLabel lblKfactor;
    MemoryTextGrid levels{kLevelCols, kLevelInitialRows};
    MemoryTextGrid table{kFieldStrengthCols, kFieldStrengthRows};

    Study()
    {
        InitLevelGrid(levels);
        InitFieldStrengthGrid(table);
    }

    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int col = kColWantedSteady; col <= kColInterfererTropoPr; ++col) cells.push_back(table.Cell(col, row));
        return cells;
    }
};

}  // namespace fsi::testing
