/*
 * Runs a study's computing steps in one fixed order: derive the parameters, then the level table,
 * then the field-strength table. CheckStudyTables follows the same order but takes nullable grids,
 * filling a table that has a grid and only checking one that has none.
 */
#include "study/StudyTables.h"

#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/PrepareStudy.h"
#include "study/StudyParameters.h"

namespace fsi {

void ComputeStudyTables(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid& levelGrid,
                        TextGrid& fieldStrengthGrid)
{
    // Derivation comes first so the tables read this run's values in `p`.
    DeriveStudyParameters(p, messages, lblKfactor);
    FillLevelTable(p, levelGrid);
    FillFieldStrengthTable(p, fieldStrengthGrid);
}

StudyStations CheckStudyTables(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid* levelGrid,
                               TextGrid* fieldStrengthGrid)
{
    DeriveStudyParameters(p, messages, lblKfactor);
    // Filling the level table fails only where its row check does.
    if (levelGrid)
        FillLevelTable(p, *levelGrid);
    else
        CheckLevelTableRows(p);
    // A null grid is passed on unchanged.
    return CheckFieldStrengthTable(p, fieldStrengthGrid);
}

}  // namespace fsi
