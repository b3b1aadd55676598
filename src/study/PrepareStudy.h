#pragma once

// Everything a study run checks, without the texts of its tables: derive the
// parameters (with the frequency warning), the level table's row limit, then
// the two antenna heights and the stations' fields, in the order the tables
// meet them. Whatever needs only the numbers of a study (the ranges, many
// studies in a row) goes through here, and the tables themselves use the
// same steps, so that both fail alike on the same inputs.

#include "study/StationField.h"

namespace fsi {

class MessageSink;
struct StudyParameters;

struct StudyStations {
    StationField wanted;
    StationField interferer;
};

// Converts edtHantWanted into p.WantedHeightM, then the time and sea entries
// (ParsePathAndTime), and makes the wanted station's field. Errors name the
// entry at fault.
// `shapes`: see MakeStationField.
StationField ConvertWantedStation(StudyParameters& p, ShapeCache* shapes = nullptr);
// The same for the interferer (edtHantInterferer).
StationField ConvertInterfererStation(StudyParameters& p, ShapeCache* shapes = nullptr);

// Throws fsi::Error at the first failing step, exactly as ComputeStudyTables
// would for the same entries; the warning goes to `messages`.
// `shapes`, for many studies in a row: see MakeStationField.
StudyStations PrepareStudy(StudyParameters& p, MessageSink& messages, ShapeCache* shapes = nullptr);

}  // namespace fsi
