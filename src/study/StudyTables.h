#pragma once

namespace fsi {

class MessageSink;
class TextGrid;
class TextLabel;
struct StudyParameters;
struct StudyStations;

// The computing half of a study run: derive the parameters, fill the level
// conversion table, then the field-strength table. Throws fsi::Error at the
// failing step; what the steps before it wrote stays.
void ComputeStudyTables(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid& levelGrid,
                        TextGrid& fieldStrengthGrid);

// The same steps for a run that shows one table or neither: a grid given is
// filled, a table without one (nullptr) only checked, in the same order, with
// the same errors and warnings. Gives the two stations' fields the
// field-strength table comes from.
StudyStations CheckStudyTables(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor,
                               TextGrid* levelGrid = nullptr, TextGrid* fieldStrengthGrid = nullptr);

}  // namespace fsi
