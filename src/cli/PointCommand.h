#pragma once

// fsi-study point: one field-strength prediction from the command line, by
// P.1546-6 (the default) or by the P.1546-1 model as a study uses it. For
// scripts, and for running the published validation set.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fsi {

// True for the first argument that selects the point calculator ("point").
bool IsPointCommand(std::string_view name);

// The text of fsi-study point --help.
std::string PointCommandHelp();

// Runs the calculator with the arguments after "point": prints the heading
// "E (dBuV/m),Lb (dB)" and one line with both values to four decimals.
// Returns 0, or 1 after a message naming the bad or missing option on `err`.
int RunPointCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fsi
