#include "cli/DrawingModule.h"
#include "cli/DrawnStudy.h"

namespace fsi {

// Programs that link Qt anyway (tests, benchmarks) call the drawing code
// directly.
const DrawingModule& DrawingModuleOfThisProgram() { return QtDrawingModule(); }

}  // namespace fsi
