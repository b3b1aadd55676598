/*
 * Builds the results folder and the time-stamped file names that saved pictures and reports use,
 * and refuses project names that could leave that folder. EnsureFolder creates the folder one
 * level deep and reports the file system's reason when it cannot.
 */
#include "graph/save/ResultFileNames.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"

#include <filesystem>
#include <system_error>

namespace fsi {
void FillEmptySaveEntries(std::string& projectName, std::string& resultPath)
{
    if (projectName.empty()) projectName = kUntitledProject;
    if (resultPath.empty()) resultPath = kDefaultResultPath;
}

void CheckProjectName(std::string_view projectName)
{
    // A name such as "a/b", "..", or one holding a tab throws. The message echoes the name as
    // given.
    if (projectName.find_first_of("/\\") != std::string_view::npos || projectName == ".." ||
        HasControlCharacter(projectName))
        throw Error(
            "Project name \"" + EchoText(projectName) +
            "\" is not allowed: it must not contain \"/\", \"\\\" or control characters and must not be \"..\"");
}

std::string ResultsFolder(std::string_view workingDirectory, std::string_view resultPath)
{
    std::string folder(workingDirectory);
    // Only separators are swapped. For example, "/home/u" and "\results" give "/home/u/results".
    for (const char c : resultPath) folder += c == '\\' ? '/' : c;
    return folder;
}

std::string TimeStamp(const std::tm& local)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the shifts. With four year digits and five
    // fields of two, the stamp is always 14 characters.
    const auto two = [](int value) { return FormatWholeZeroPadded(value, 2); };
    return FormatWholeZeroPadded(local.tm_year + 1900, 4) + two(local.tm_mon + 1) + two(local.tm_mday) +
           two(local.tm_hour) + two(local.tm_min) + two(local.tm_sec);
}

std::string CurrentTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // This is the reentrant POSIX form, which fills `local` and shares no static buffer.
    localtime_r(&now, &local);
    return TimeStamp(local);
}

std::string StampedFileName(std::string_view folder, std::string_view prefix, std::string_view stamp,
                            std::string_view projectName, std::string_view extension)
{
    // For example, folder "/w/results", prefix "interference", stamp S, project "UNTITLED" and
    // ".jpg" give "/w/results/interference_S_UNTITLED.jpg".
    std::string name(folder);
    name += '/';
    name += prefix;
    name += '_';
    name += stamp;
    name += '_';
    name += projectName;
    name += extension;
    return name;
}

void EnsureFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    // A false return without an error means something of that name already existed. Since it is
    // not a directory, the check below reports it as a file in the way.
    if (fs::create_directory(folder, ec) && !ec) return;
    if (!ec) ec = std::make_error_code(std::errc::file_exists);  // a file of that name is in the way
    throw Error("Unable to create folder \"" + folder + "\". " + ec.message());
}

}  // namespace fsi
