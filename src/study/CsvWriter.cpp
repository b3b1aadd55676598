/*
 * Writes text fields and grid cells as CSV or as tab-separated text. AppendCsvField does the
 * quoting, and WriteCsvField reuses it through a temporary string whenever quotes are needed.
 * WriteGridCsv writes the heading line, then one comma-separated line per row starting at firstRow
 * and firstCol. The two result-table writers pass 1 for both, so grid row 0 and column 0 are never
 * written.
 */
#include "study/CsvWriter.h"

#include "study/TextGrid.h"

namespace fsi {

void WriteCsvField(std::ostream& out, std::string_view text) { WriteCsvField(out, text, ','); }

namespace {

bool NeedsCsvQuotes(std::string_view text, char separator)
{
    // The trailing '\0' makes the array a C string, so find_first_of searches for just the
    // separator, the quote, CR and LF.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    return text.find_first_of(special) != std::string_view::npos;
}

}  // namespace

void WriteCsvField(std::ostream& out, std::string_view text, char separator)
{
    if (!NeedsCsvQuotes(text, separator)) {
        out << text;
        return;
    }
    std::string quoted;
    AppendCsvField(quoted, text, separator);
    out << quoted;
}

void AppendCsvField(std::string& out, std::string_view text, char separator)
{
    if (!NeedsCsvQuotes(text, separator)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        // Each quote is doubled inside the surrounding quotes: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string TsvField(std::string_view text)
{
    std::string field(text);
    for (char& c : field)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return field;
}

void WriteFieldStrengthCsv(std::ostream& out, const TextGrid& table)
{
    WriteGridCsv(out, kFieldStrengthCsvHeading, table, 1, 1);
}

void WriteLevelCsv(std::ostream& out, const TextGrid& levels) { WriteGridCsv(out, kLevelCsvHeading, levels, 1, 1); }

void WriteGridCsv(std::ostream& out, std::string_view heading, const TextGrid& grid, int firstCol, int firstRow)
{
    out << heading << '\n';
    for (int row = firstRow; row < grid.RowCount(); ++row) {
        for (int col = firstCol; col < grid.ColCount(); ++col) {
            // Cells always go through the comma form of WriteCsvField, matching the
            // comma-separated headings.
            if (col > firstCol) out << ',';
            WriteCsvField(out, grid.Cell(col, row));
        }
        out << '\n';
    }
}

}  // namespace fsi
