#pragma once

// The study on paper: an A4 PDF with real text. Page 1 holds the project,
// the date, the inputs, the derived values, the ranges and the picture; the
// level conversion table and the field-strength table follow, their headings
// repeated on every page, their cells exactly as the grids hold them.

#include "study/Ranges.h"

#include <QByteArray>

#include <filesystem>
#include <string>
#include <string_view>

class QImage;

namespace fsi {

class TextGrid;
struct StudyParameters;

struct StudyReport {
    const StudyParameters& params;  // entries and derived values of a successful run
    const StudyRanges& ranges;
    const QImage& picture;
    const TextGrid& levels;  // the level conversion grid, heading row 0
    const TextGrid& table;   // the field-strength grid, heading row 0
    std::string dateTime;    // when the report was made, as the caption block writes it
};

// The PDF document. Needs a Qt GUI application (fonts).
QByteArray RenderStudyReport(const StudyReport& report);

// Renders and writes the PDF through AtomicFile. Throws fsi::Error.
void WriteStudyReport(const StudyReport& report, const std::filesystem::path& file);

// Where "&Report" writes: folder + "/report_" + stamp + "_" + project + ".pdf",
// the picture's rule (StampedFileName) with its own prefix and extension.
std::string ReportFileName(std::string_view folder, std::string_view stamp, std::string_view projectName);

}  // namespace fsi
