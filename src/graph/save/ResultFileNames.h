#pragma once

// Where "&Save" puts the picture and "&Report" the report, and under which
// names. The result-path entry
// is appended to the working directory as text, and "\" stands for the
// directory separator in it, so the default "\results" is the folder
// "results" of the working directory.

#include <ctime>
#include <string>
#include <string_view>

namespace fsi {

inline constexpr std::string_view kUntitledProject = "UNTITLED";
inline constexpr std::string_view kDefaultResultPath = "\\results";

// Empty entries take their defaults; the window shows (and later stores) them so.
void FillEmptySaveEntries(std::string& projectName, std::string& resultPath);

// A project name becomes part of a file name, so it must not lead out of the
// results folder: "/", "\" and the name ".." are refused with an fsi::Error.
void CheckProjectName(std::string_view projectName);

// Working directory immediately followed by the result path, every "\" of
// the result path turned into "/". Nothing is inserted or removed.
std::string ResultsFolder(std::string_view workingDirectory, std::string_view resultPath);

// "yyyymmddhhmmss" of a local time.
std::string TimeStamp(const std::tm& local);
// The time stamp of the clock's local time now.
std::string CurrentTimeStamp();

// The time-stamped name of a file of the results folder:
// folder + "/" + prefix + "_" + stamp + "_" + project + extension.
std::string StampedFileName(std::string_view folder, std::string_view prefix, std::string_view stamp,
                            std::string_view projectName, std::string_view extension);
// The prefixes of "&Save"'s picture (".jpg", and ".bmp" in its messages) and
// of "&Report"'s document (".pdf").
inline constexpr std::string_view kPictureFilePrefix = "interference";
inline constexpr std::string_view kReportFilePrefix = "report";

// Creates the folder when it does not exist, one level only: its parent must
// exist. Throws fsi::Error with the file system's reason.
void EnsureFolder(const std::string& folder);

}  // namespace fsi
