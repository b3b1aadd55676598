#pragma once

// The study on paper: an A4 PDF with real text. Page 1 holds the project,
// the method, the verdict, the inputs, the derived values, the ranges and
// the picture drawn as vectors; the along-the-line table (when the study has
// one), the level conversion table on one page and the rows of the
// field-strength table that matter follow, their headings repeated on every
// page, their cells exactly as the grids hold them.

#include "report/ReportVerdict.h"
#include "study/Ranges.h"

#include <QByteArray>

#include <filesystem>
#include <string>
#include <string_view>

namespace fsi {

class TextGrid;
struct StudyParameters;

struct StudyReport {
    const StudyParameters& params;  // entries and derived values of a successful run
    const StudyRanges& ranges;
    const TextGrid& levels;  // the level conversion grid, heading row 0
    const TextGrid& table;   // the field-strength grid, heading row 0
    std::string dateTime;    // when the report was made, as the caption block writes it
    // Every row of the field-strength table; otherwise the rows up to 10 km
    // past the station distance and past the farthest range.
    bool fullTables = false;
    // What a study with several interferers adds: the verdict's own texts
    // and the along-the-line table (heading row 0), when it has them.
    VerdictExtras verdict = {};
    const TextGrid* alongTheLine = nullptr;
};

// The document. Needs a Qt GUI application (fonts).
QByteArray RenderStudyReport(const StudyReport& report);

// Renders and writes the PDF through AtomicFile. Throws fsi::Error.
void WriteStudyReport(const StudyReport& report, const std::filesystem::path& file);

// Where "&Report" writes: folder + "/report_" + stamp + "_" + project + ".pdf",
// the picture's rule (StampedFileName) with its own prefix and extension.
std::string ReportFileName(std::string_view folder, std::string_view stamp, std::string_view projectName);

}  // namespace fsi
