#pragma once

// One study run as the window's "OK ! " accepts it, for the runs that show
// no picture: fsi-study without --picture, its --ranges, every batch row.
// The window refuses a study where its picture cannot be drawn (a distance
// of 0 km or one that is no whole number, a level off the scale, a label
// with no place); these runs draw the same picture on a canvas that keeps
// nothing, so they refuse the same studies with the same messages.

#include "study/Ranges.h"

namespace fsi {

class MessageSink;
class ShapeCache;
class TextGrid;
class TextLabel;
struct StudyParameters;

// The picture of the window on a 1280 x 1024 screen, the size checked when
// no picture is asked for.
inline constexpr int kAcceptedPictureWidth = 1253;
inline constexpr int kAcceptedPictureHeight = 912;

// The tables, the picture of the window's size drawn on no canvas, then the
// ranges, which the window always computes. A table with a grid (the
// field-strength grid made by InitFieldStrengthGrid) is filled; one without
// (nullptr), which the run does not show, is checked in its order without
// its texts, and the picture then reads the cells it needs as
// FieldStrengthCells works them out. Throws the window's fsi::Error at the
// first step it would stop at; the warning goes to `messages`. p.entries
// loses its curve label as the window's does.
StudyRanges RunAcceptedStudy(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor, TextGrid* levelGrid,
                             TextGrid* fieldStrengthGrid);

// The same acceptance and ranges for a study whose tables nobody reads (a
// batch row): PrepareStudy makes the tables' checks, the picture reads the
// cells it needs as FieldStrengthCells works them out. Rows that share a
// P.1546-6 station share its shape through `shapes`.
StudyRanges AcceptStudy(StudyParameters& p, MessageSink& messages, ShapeCache* shapes = nullptr);

}  // namespace fsi
