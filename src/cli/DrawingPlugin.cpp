// The entry point of fsi-drawing.so, the one symbol the module shows.

#include "cli/DrawingModule.h"
#include "cli/DrawnStudy.h"
#include "common/Version.h"

#include <string_view>

extern "C" __attribute__((visibility("default"))) const fsi::DrawingModule* fsi_drawing_module_1(const char* version)
{
    // A module of another build may lay its classes out otherwise: refused.
    if (version == nullptr || std::string_view(version) != fsi::kVersion) return nullptr;
    return &fsi::QtDrawingModule();
}
