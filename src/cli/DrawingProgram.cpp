#include "cli/DrawingModule.h"
#include "common/Error.h"
#include "common/ErrorText.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Where the drawing program is looked for: beside fsi-study (the build
// folder), then in the installed library folder, FSI_DRAWING_FOLDER relative
// to the installed program's folder. Both are found from the program's own
// file, never from the working folder or the environment, so that no one can
// slip a program of their own into a run.
fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw Error("Unable to find the folder of fsi-study: " + ec.message() + ".");
    return program.parent_path();
}

fs::path DrawingProgramFile()
{
    const fs::path folder = ProgramFolder();
    const fs::path beside = folder / kDrawingProgramFile;
    const fs::path installed = (folder / FSI_DRAWING_FOLDER / kDrawingProgramFile).lexically_normal();
    std::error_code ec;
    if (fs::exists(beside, ec)) return beside;
    if (fs::exists(installed, ec)) return installed;
    throw Error("Unable to run the drawing program for --picture and --report: there is no " + beside.string() +
                " nor " + installed.string() + ".");
}

}  // namespace

// The drawing program takes over this process: the same arguments, standard
// streams and environment, so it runs the study exactly as it was asked for
// and its exit status is the run's. Nothing has been written yet; the
// streams are flushed all the same so that no byte is left behind.
const DrawingModule& DrawingOfThisRun(const std::vector<std::string>& args)
{
    const fs::path file = DrawingProgramFile();
    std::vector<std::string> words{file.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::cout.flush();
    std::cerr.flush();
    ::execv(file.c_str(), argv.data());
    const int error = errno;
    throw Error("Unable to run the drawing program " + file.string() +
                " for --picture and --report: " + SystemReason(error) + ".");
}

}  // namespace fsi
