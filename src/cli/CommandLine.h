#pragma once

// fsi-study's command lines read in one way: the arguments are parsed into
// an options record, the record is checked (before any study runs or any
// input is read), then the command runs on it.

#include "settings/FormState.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fsi {

// Walks the arguments from `first`; `seeHelp` ends the message of an
// unknown option ("(see --help)").
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, std::size_t first, std::string seeHelp);
    // The next argument; false past the last.
    bool Next();
    const std::string& Arg() const { return args_[at_]; }
    // The value after the current option. Throws "Option X needs a value".
    const std::string& Value();
    bool AtEnd() const { return at_ + 1 >= args_.size(); }
    const std::string& Following() const { return args_[at_ + 1]; }
    [[noreturn]] void Unknown() const;

private:
    const std::vector<std::string>& args_;
    std::size_t at_;
    bool started_ = false;
    std::string seeHelp_;
};

// The picture's size, "--size WxH".
struct PictureSize {
    int width = 1253;  // the picture of the window on a 1280 x 1024 screen
    int height = 912;
};
inline constexpr int kMaxPictureSide = 16000;
PictureSize ParsePictureSize(const std::string& text);

// Where the study starts: first-start values, a settings file, --set.
struct StudyInputs {
    std::string settingsFile;
    std::vector<std::string> assignments;
};

struct StudyOptions {
    bool help = false;
    bool version = false;
    StudyInputs inputs;
    std::string saveSettingsFile;  // "-": standard output
    std::string tableFile, levelsFile, rangesFile, lineFile;
    std::string pictureFile, reportFile;
    std::optional<PictureSize> pictureSize;
    bool fullTables = false;  // the report with every row of its tables
    bool DrawsPicture() const { return !pictureFile.empty() || !reportFile.empty(); }
};

struct BatchOptions {
    bool help = false;
    StudyInputs inputs;
    std::vector<std::string> passNames;  // --pass NAME, in order
    bool passAll = false;                // --pass-all
    std::string inFile;                  // "-": standard input
    std::string outFile;
};

StudyOptions ParseStudyOptions(const std::vector<std::string>& args);
// Refuses what cannot run: --size without a picture, an output that cannot
// be written (a folder, a socket), two outputs naming the same file.
void CheckStudyOptions(const StudyOptions& options);

BatchOptions ParseBatchOptions(const std::vector<std::string>& args);
void CheckBatchOptions(const BatchOptions& options);

// The form the inputs give: the settings file, then each --set in order.
FormState ReadStudyInputs(const StudyInputs& inputs);

// Writes `text` to standard output and checks that it got there: 0, else
// the message on `err` and 1.
int PrintText(std::ostream& out, std::ostream& err, const std::string& text);

// Runs a command: an fsi::Error, a lack of memory or any other failure ends
// it with its message on `err` and status 1, never an abort.
int RunGuarded(std::ostream& err, const std::function<int()>& command);

}  // namespace fsi
