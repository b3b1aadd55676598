#pragma once

#include <ostream>
#include <string_view>

namespace fsi {

class TextGrid;

// One CSV field, quoted as RFC 4180 wants when it holds a comma, a quote or a
// line break.
void WriteCsvField(std::ostream& out, std::string_view text);

// The heading line, then rows firstRow..grid.RowCount()-1 of columns
// firstCol..grid.ColCount()-1, cell texts exactly as they stand. Lines end
// with "\n".
void WriteGridCsv(std::ostream& out, std::string_view heading, const TextGrid& grid, int firstCol, int firstRow);

}  // namespace fsi
