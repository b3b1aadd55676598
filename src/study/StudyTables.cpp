#include "study/StudyTables.h"

#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/StudyParameters.h"

namespace fsi {

void ComputeStudyTables(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid& levelGrid,
                        TextGrid& fieldStrengthGrid)
{
    DeriveStudyParameters(p, messages, lblKfactor);
    FillLevelTable(p, levelGrid);
    FillFieldStrengthTable(p, fieldStrengthGrid);
}

}  // namespace fsi
