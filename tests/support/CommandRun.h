#pragma once

// fsi-study's commands run in process, their exit status and both streams
// kept, and the lines of a text: what the command tests compare.

#include "cli/BatchCommand.h"
#include "cli/StudyCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace fsi::test {

struct Result {
    int status;
    std::string out;
    std::string err;
};

inline Result Study(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunStudyCommand(args, out, err);
    return {status, out.str(), err.str()};
}

inline Result Batch(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunBatchCommand(args, out, err);
    return {status, out.str(), err.str()};
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace fsi::test
