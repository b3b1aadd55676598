#pragma once

// The part of fsi-study that draws: the picture (--picture) and the report
// (--report). It is the only part that needs Qt, and Qt with its fonts,
// ICU and X libraries costs a process more to map than a whole study costs
// to compute, so fsi-study keeps it in a module of its own, fsi-drawing.so,
// which only the runs that draw load (cli/DrawingLoader.cpp). Programs that
// link Qt anyway (the tests, the benchmarks) link the same code directly
// (cli/DrawingLinked.cpp).
//
// The module is built from this tree with the same compiler and libraries
// as the program that loads it, so plain C++ crosses the boundary; the entry
// point's name carries kDrawingInterface and the module checks the
// program's version, so a module of another build is refused, not called.

#include "study/Ranges.h"
#include "study/TextGrid.h"

#include <optional>
#include <string>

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

// The drawing code of this program: fsi-study's loaded module, or the code
// linked in. Throws fsi::Error naming the module's file when it is missing
// or cannot be loaded.
const DrawingModule& DrawingModuleOfThisProgram();

// The module's file and its one entry point, which returns the module when
// `version` is the version it was built as, and null otherwise.
inline constexpr char kDrawingModuleFile[] = "fsi-drawing.so";
inline constexpr char kDrawingModuleEntry[] = "fsi_drawing_module_1";
using DrawingModuleEntry = const DrawingModule* (*)(const char* version);

}  // namespace fsi
