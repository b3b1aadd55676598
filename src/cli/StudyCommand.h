#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fsi {

// fsi-study's study mode (everything but the geographic sub-commands).
// Returns the exit status: 0 on success, 1 on any error (message on `err`).
int RunStudyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The --help text.
std::string StudyCommandHelp();

}  // namespace fsi
