#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fsi {

// True for the first arguments that select a geographic sub-command
// ("distance", "locator") instead of a study.
bool IsGeoCommand(std::string_view name);

// fsi-study distance LAT_A LON_A LAT_B LON_B: prints the distance text of
// the distance calculator. `args` are the arguments after "distance", each
// a position text as typed in the window ("50 30" is one argument).
// Returns the exit status: 0 on success, 1 on any error (message on `err`).
int RunDistanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// fsi-study locator LOC1 LOC2: prints the nine result texts of the locator
// calculator, one a line. Unlike the window, which stays silent, a locator
// that is not six characters long is reported as an error.
int RunLocatorCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs the sub-command named by args[0] with the arguments after it.
int RunGeoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fsi
