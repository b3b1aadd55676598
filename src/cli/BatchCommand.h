#pragma once

// fsi-study batch: one study per row of a CSV file, the seven ranges of each
// written as the row's new columns.

#include "settings/FormState.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fsi {

// The heading of the output's added columns after the ranges.
inline constexpr std::string_view kBatchErrorColumn = "Error";
inline constexpr std::string_view kBatchWarningPrefix = "warning: ";

// The columns of the input that are copied through rather than read as
// inputs: the headings named (letter case and blanks around them do not
// matter), or with `all` every heading that is not an input.
struct PassColumns {
    std::vector<std::string> names;
    bool all = false;
};

struct BatchTotals {
    long rows = 0;
    long failed = 0;
};

// Reads the CSV text `in` (a heading, then one study per row), writes the
// output CSV to `out` row by row. Each study starts from `base`. A study that
// fails is counted and written with its message; a fault of the text itself
// (not CSV, a key named twice in the heading, a heading that is neither an
// input nor passed, a row longer than the heading) throws fsi::Error naming
// it, with part of the output written (nothing for a fault of the heading).
BatchTotals RunBatch(std::istream& in, std::ostream& out, const FormState& base, const PassColumns& pass);

// True when fsi-study's first argument asks for the batch command.
bool IsBatchCommand(std::string_view firstArgument);

// "batch IN.csv --out OUT.csv|- [--settings FILE] [--set KEY=VALUE]...
// [--pass NAME]... [--pass-all]";
// returns the exit status.
int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string BatchCommandHelp();

}  // namespace fsi
