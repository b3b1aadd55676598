#include "cli/DrawingModule.h"
#include "cli/DrawnStudy.h"

namespace fsi {

// Programs that link Qt anyway (the drawing program, tests, benchmarks)
// call the drawing code directly.
const DrawingModule& DrawingOfThisRun(const std::vector<std::string>& /*args*/) { return QtDrawingModule(); }

}  // namespace fsi
