#include "cli/BatchCommand.h"
#include "cli/CommandLine.h"
#include "cli/GeoCommands.h"
#include "cli/PointCommand.h"
#include "cli/StudyCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Each command catches its own failures; this catches what happens
    // around them (the arguments' own copies), so that nothing aborts.
    return fsi::RunGuarded(std::cerr, [&] {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (!args.empty() && fsi::IsGeoCommand(args.front())) return fsi::RunGeoCommand(args, std::cout, std::cerr);
        if (!args.empty() && fsi::IsBatchCommand(args.front())) return fsi::RunBatchCommand(args, std::cout, std::cerr);
        if (!args.empty() && fsi::IsPointCommand(args.front()))
            return fsi::RunPointCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
        return fsi::RunStudyCommand(args, std::cout, std::cerr);
    });
}
