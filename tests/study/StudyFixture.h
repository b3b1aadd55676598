/*
 * Bundles a study's parameters, a recording message sink, a K-factor label and two in-memory
 * grids. Tests can then call the study functions with the same arguments the window passes. The
 * constructor initialises both grids as the window does, and Row gathers one table row for
 * comparison.
 */
#pragma once

#include "RecordedMessages.h"

#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <string>
#include <vector>

namespace fsi::testing {

// A study with its grids as the window creates them.
struct Study {
    StudyParameters params;
    test::RecordedMessages messages;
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
        // Walks the columns from kColWantedSteady to kColInterfererTropoPr inclusive, so it relies
        // on them being numbered contiguously in that order.
        for (int col = kColWantedSteady; col <= kColInterfererTropoPr; ++col) cells.push_back(table.Cell(col, row));
        return cells;
    }
};

}  // namespace fsi::testing
