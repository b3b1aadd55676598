#pragma once

// The part of fsi-study that draws: the picture (--picture) and the report
// (--report). It is the only part that needs Qt, and Qt with its fonts,
// ICU and X libraries costs a process more to map than a whole study costs
// to compute, so fsi-study has none of it: a run that draws is handed whole
// to the drawing program, fsi-study-drawing, the same commands with the
// drawing linked in (cli/DrawingProgram.cpp). That leaves fsi-study free to
// link everything statically and start as fast as a process can. Programs
// that link Qt anyway (the drawing program, the tests, the benchmarks) call
// the drawing code directly (cli/DrawingLinked.cpp).

#include "study/Ranges.h"
#include "study/TextGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace fsi {

class AtomicFile;
class MessageSink;
struct StudyParameters;

// What a run that draws is asked for.
struct DrawnRunRequest {
    int width = 0;  // the picture's size in pixels
    int height = 0;
    std::string pictureFile;  // empty: no --picture
    std::string reportFile;   // empty: no --report
    bool fullTables = false;  // --full-tables: the report prints all 1000 rows
};

// What the run computes, into the caller's results.
struct DrawnRunResults {
    StudyParameters& params;  // entries in, derived values out
    MemoryTextGrid& levels;
    MemoryTextGrid& table;
    std::optional<StudyRanges>& ranges;
};

// Where the drawn files go: the run's pending outputs, so that they are
// written all together with the others, or not at all.
class DrawnOutputs {
public:
    // A file to fill now and publish when the whole run has succeeded.
    virtual AtomicFile& File(const std::string& name) = 0;

protected:
    ~DrawnOutputs() = default;
};

class DrawingModule {
public:
    // The whole run of "OK ! " with its picture, then the picture and the
    // report into `outputs`. Throws fsi::Error at the failing step.
    virtual void RunWithPicture(const DrawnRunRequest& request, DrawnRunResults& results, DrawnOutputs& outputs,
                                MessageSink& messages) const = 0;

protected:
    ~DrawingModule() = default;
};

// The drawing code for a run of the study command with the arguments `args`
// (those after the program's name). A program with the drawing linked in
// returns it. fsi-study runs the drawing program in its own process with the
// same arguments, standard streams and environment, and does not return;
// it throws fsi::Error naming the program's file when that is missing or
// cannot be run. Called before the run writes anything.
const DrawingModule& DrawingOfThisRun(const std::vector<std::string>& args);

// The drawing program's file name, beside fsi-study or in its installed
// library folder.
inline constexpr char kDrawingProgramFile[] = "fsi-study-drawing";

}  // namespace fsi
