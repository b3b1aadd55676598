#include "cli/DrawingModule.h"
#include "common/Error.h"
#include "common/Version.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Where the module is looked for: beside the program (the build folder),
// then in the installed library folder, FSI_MODULE_FOLDER relative to the
// installed program's folder. Both are found from the program's own file,
// never from the working folder or the environment, so that no one can
// slip a library of their own into a run.
fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw Error("Unable to find the folder of fsi-study: " + ec.message() + ".");
    return program.parent_path();
}

[[noreturn]] void Refuse(const fs::path& file, const std::string& reason)
{
    throw Error("Unable to load the drawing module " + file.string() + " for --picture and --report: " + reason + ".");
}

}  // namespace

// Loaded once and never closed: the module's code runs until the end of the
// process (the exceptions it throws and Qt's own exit handlers are in it).
const DrawingModule& DrawingModuleOfThisProgram()
{
    const fs::path folder = ProgramFolder();
    const fs::path beside = folder / kDrawingModuleFile;
    const fs::path installed = (folder / FSI_MODULE_FOLDER / kDrawingModuleFile).lexically_normal();
    std::error_code ec;
    const fs::path file = fs::exists(beside, ec) ? beside : installed;
    if (!fs::exists(file, ec))
        throw Error("Unable to load the drawing module for --picture and --report: there is no " + beside.string() +
                    " nor " + installed.string() + ".");
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) Refuse(file, ::dlerror());
    const auto entry = reinterpret_cast<DrawingModuleEntry>(::dlsym(handle, kDrawingModuleEntry));
    if (entry == nullptr) Refuse(file, "it is no drawing module of fsi-study");
    const DrawingModule* module = entry(std::string(kVersion).c_str());
    if (module == nullptr) Refuse(file, "it belongs to another version of fsi-study");
    return *module;
}

}  // namespace fsi
