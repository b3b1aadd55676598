#pragma once

namespace fsi {

class MessageSink;
class TextGrid;
class TextLabel;
struct StudyParameters;

// The computing half of a study run: derive the parameters, fill the level
// conversion table, then the field-strength table. Throws fsi::Error at the
// failing step; what the steps before it wrote stays.
void ComputeStudyTables(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid& levelGrid,
                        TextGrid& fieldStrengthGrid);

}  // namespace fsi
