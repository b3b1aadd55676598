#pragma once

// The drawing code of fsi-study on Qt: the raster canvas on the offscreen
// platform, the PNG and JPEG encoders and the PDF report. Linked into the
// drawing program fsi-study-drawing and into programs that have Qt anyway.

#include "cli/DrawingModule.h"

namespace fsi {

const DrawingModule& QtDrawingModule();

}  // namespace fsi
