#include "cli/StudyCommand.h"

#include "study/RangesCsv.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "common/Version.h"
#include "cli/OffscreenGui.h"
#include "graph/save/PngImage.h"
#include "graph/QtDateTimeText.h"
#include "graph/HeadlessStudy.h"
#include "graph/save/JpegImage.h"
#include "report/StudyReport.h"
#include "study/CsvWriter.h"
#include "study/EntryCaptions.h"
#include "study/Ranges.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/RunEntries.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"
#include "settings/FormState.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsModel.h"
#include "settings/StudyInputKey.h"

#include "common/AtomicFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

namespace fsi {
namespace {

constexpr std::string_view kTableHeading = kFieldStrengthCsvHeading;
constexpr std::string_view kLevelsHeading = kLevelCsvHeading;

class StreamMessages final : public MessageSink {
public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text) override { err_ << text << '\n'; }

private:
    std::ostream& err_;
};

// "--set KEY=VALUE": a settings-file key, or one of the two entries the
// settings file does not keep.
void ApplySet(FormState& form, std::string_view assignment) { ApplyStudyAssignment(form, assignment); }

// The picture's size, "--size WxH".
struct PictureSize {
    int width = 1253;  // the picture of the window on a 1280 x 1024 screen
    int height = 912;
};

constexpr int kMaxPictureSide = 16000;

PictureSize ParsePictureSize(const std::string& text)
{
    const auto refuse = [&]() {
        return Error("--size needs WIDTHxHEIGHT in pixels, each from 1 to " + FormatWhole(kMaxPictureSide) + ", got '" +
                     text + "'");
    };
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) throw refuse();
    PictureSize size;
    try {
        size.width = ParseWhole(text.substr(0, x));
        size.height = ParseWhole(text.substr(x + 1));
    } catch (const Error&) {
        throw refuse();
    }
    if (size.width < 1 || size.height < 1 || size.width > kMaxPictureSide || size.height > kMaxPictureSide)
        throw refuse();
    return size;
}

// fsi-study shows no page: the picture goes to a file.
class NoGraphicPage final : public GraphicPage {
public:
    void ShowGraphicPage() override {}
};

// The run's outputs, held back until the whole run has succeeded: files stay
// uncommitted temporary files, standard output's text stays in memory. Then
// standard output is written and checked, and only then the files take their
// names, so a failed run changes no file.
class PendingOutputs {
public:
    // A file to fill now and commit at the end; `shownName` names it in messages.
    AtomicFile& File(const std::filesystem::path& target, const std::string& shownName)
    {
        try {
            files_.push_back({std::make_unique<AtomicFile>(target), shownName});
        } catch (const Error&) {
            throw Error("Unable to write to " + shownName);
        }
        return *files_.back().file;
    }
    // "-" is standard output.
    void Write(const std::string& name, const std::function<void(std::ostream&)>& write)
    {
        if (name == "-") {
            std::ostringstream text;
            write(text);
            standardOutput_ += text.str();
            return;
        }
        AtomicFile& file = File(name, name);
        AtomicFileStream stream(file);
        write(stream);
        stream.flush();
        if (!stream) throw Error("Unable to write to " + name);
    }
    void Commit(std::ostream& out)
    {
        if (!standardOutput_.empty()) {
            out << standardOutput_;
            out.flush();
            if (!out) throw Error("Unable to write to standard output");
        }
        for (auto& pending : files_) {
            try {
                pending.file->Commit();
            } catch (const Error&) {
                throw Error("Unable to write to " + pending.shownName);
            }
        }
    }

private:
    struct Pending {
        std::unique_ptr<AtomicFile> file;
        std::string shownName;
    };
    std::vector<Pending> files_;
    std::string standardOutput_;
};

int PrintVersion(std::ostream& out, std::ostream& err)
{
    out << "fsi-study " << kVersion << '\n';
    if (out.flush()) return 0;
    err << ErrorBoxText("Unable to write to standard output") << '\n';
    return 1;
}

}  // namespace

std::string StudyCommandHelp()
{
    std::string keys;
    for (const auto& key : kSettingKeys) keys += "    \"" + std::string(key.name) + "\"\n";
    return R"HELP(fsi-study - the interference study without the window

usage:
  fsi-study [--settings FILE] [--set KEY=VALUE]... [--save-settings FILE]
            [--table FILE] [--levels FILE] [--picture FILE [--size WxH]]
            [--ranges FILE] [--report FILE.pdf]
  fsi-study batch IN.csv --out OUT.csv|- [--settings FILE] [--set KEY=VALUE]...
  fsi-study --help
  fsi-study --version

Runs one study (parameters, level conversion table, field-strength table)
from the first-start values, or from a settings file, changed by the --set
options in their order. With --picture it also draws the study's picture, as
"OK ! " does in the window.

  --settings FILE  start from the values of a settings file (the .ini file
                   the window keeps beside the program) instead of the
                   first-start values; keys missing from it take their
                   first-start value. It is read before any --set, wherever
                   it stands. A missing or unreadable FILE is an error.

  --set KEY=VALUE  set one input. KEY is a settings-file key (letter case and
                   blanks around it do not matter) or "Other PR" (the
                   protection ratio of the choice "other (dB)", default "0")
                   or "Label" (the curve label, default empty). Text keys take
                   VALUE as typed in the window; whole-number and flag keys
                   take a decimal or hexadecimal ($, 0x) number.
  --save-settings FILE
                   write the settings after the --set changes into FILE as
                   the window would on closing: the keys are set, every
                   other line of an existing FILE is kept, a missing FILE is
                   created. A FILE that is a link stays one: the file it
                   leads to is replaced.
  --table FILE     write the field-strength table as CSV: the heading
                   ")HELP" +
           std::string(kTableHeading) + R"HELP("
                   then rows 1 to 1000 with the cell texts exactly.
  --levels FILE    write the level conversion table as CSV: the heading
                   ")HELP" +
           std::string(kLevelsHeading) + R"HELP("
                   then one row per level.
  --picture FILE   draw the picture of the study and write it as a PNG file,
                   or as a progressive JPEG file of quality 100 (as the
                   window's "&Save") when FILE ends in .jpg or .jpeg, in
                   any letter case. "Keep old graphic" draws the curves
                   and caption only, on a white picture.
  --report FILE    write the study's report as an A4 PDF file: the inputs,
                   the derived values, the seven ranges and the picture on
                   page 1, then the level conversion table and the
                   field-strength table.
  --size WxH       the picture's size in pixels, default 1253x912 (the
                   window's picture on a 1280 x 1024 screen), for --picture
                   and --report. It must be larger than 80x70 to hold the
                   graph.
  --ranges FILE    write the study's seven ranges as CSV: the heading
                   ")HELP" +
           std::string(kRangesHeading) + R"HELP(", then one line per value, its name
                   and its text: the noise-limited ranges for E min and E
                   comfort, the interference-limited ranges for the steady
                   and the tropo interferer, the usable range, and the
                   separations for the "Service radius" (empty: the usable
                   range) from both interferers. A text is km with one
                   decimal, "<1.0", ">" and the end of the searched span,
                   or "—" where there is no value.
  --version        print the program's version.
  --               end of the options.
  FILE "-" is standard output for --table, --levels and --ranges. CSV is
  UTF-8, lines end with LF, fields are quoted (RFC 4180) only where needed.

Whole-number keys: "Protection Ratio" (0 same channel 10 dB, 1 1/2 channel
-30 dB, 2 adjacent channel -80 dB, 3 other), "PR mode" (0 on tropo,
1 on steady, 2 never), "RX type" (0 external antenna at 10 m, 1 mobile,
2 portable, 3 indoor portable), "Sea type" (0 cold sea, 1 warm sea),
"Width", "Height", "Left", "Top".
Flags: 1 on, 0 off.

Path and time: "Tropo time" is the percentage of the time of the three tropo
columns, 1 to 50 (default 1; the steady columns stay at 50 %). "Sea from" and
"Sea to" give a stretch of sea on the line through both stations, in km from
the wanted station towards the interferer (both empty, the default: all
land); a path that crosses part of it mixes the land and sea curves. Antenna
heights below 10 m are refused on paths that cross the sea.

"fsi-study batch --help" tells how a batch file of many studies is read.

The two geographic calculators of the window, without a study:
  fsi-study distance LAT_A LON_A LAT_B LON_B
      prints the distance text of the distance calculator ("  88.3  km").
      Each position is one argument as typed in the window: decimal degrees
      ("50.8455") or degrees, one blank and minutes ("50 30.5", quoted); a
      minus sign on the degrees applies to the minutes ("-4 30" is -4.5).
      A "--" may come before the four positions; it is not needed for one
      that begins with "-".
  fsi-study locator LOC1 LOC2
      prints the nine result texts of the WW locator calculator, one a line:
      longitude, longitude in degrees/minutes/seconds, latitude, latitude in
      degrees/minutes/seconds of LOC1, the same for LOC2, then the distance.
      A locator that is not six characters long is an error here.

Exit status 0 on success. An error prints the message the window would show
on standard error and exits with 1, as does a wrong option or key. The warning
for a frequency outside 30 to 3000 MHz goes to standard error and the run
completes. A run that stops on an error writes no file: every output,
--save-settings included, takes its name only once the whole run has
succeeded, each replacing its file in one step. An error writing a file or
standard output stops the run with status 1 and a message naming it.

Settings-file keys:
)HELP" + keys;
}

int RunStudyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    FormState form;
    std::string tableFile;
    std::string levelsFile;
    std::string settingsFile;
    std::string saveSettingsFile;
    std::vector<std::string> assignments;
    std::string pictureFile;
    std::optional<PictureSize> pictureSize;
    std::string rangesFile;
    std::string reportFile;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw Error("Option " + arg + " needs a value");
                return args[++i];
            };
            if (arg == "--help" || arg == "-h") {
                out << StudyCommandHelp();
                out.flush();
                if (!out) throw Error("Unable to write to standard output");
                return 0;
            } else if (arg == "--version") {
                return PrintVersion(out, err);
            } else if (arg == "--") {
                // The options end here; a study takes no other arguments.
                if (i + 1 < args.size()) throw Error("Unexpected argument '" + args[i + 1] + "' (see --help)");
                break;
            } else if (arg == "--set") {
                assignments.push_back(value());
            } else if (arg == "--settings") {
                settingsFile = value();
            } else if (arg == "--save-settings") {
                saveSettingsFile = value();
            } else if (arg == "--table") {
                tableFile = value();
            } else if (arg == "--levels") {
                levelsFile = value();
            } else if (arg == "--picture") {
                pictureFile = value();
                if (pictureFile.empty() || pictureFile == "-") throw Error("--picture needs a file name");
            } else if (arg == "--ranges") {
                rangesFile = value();
                if (rangesFile.empty()) throw Error("--ranges needs a file name or -");
            } else if (arg == "--report") {
                reportFile = value();
                if (reportFile.empty() || reportFile == "-") throw Error("--report needs a file name");
            } else if (arg == "--size") {
                pictureSize = ParsePictureSize(value());
            } else {
                throw Error("Unknown option '" + EchoText(arg) + "' (see --help)");
            }
        }
        if (!settingsFile.empty()) {
            ApplySettings(IniFile::Load(settingsFile), form);
        }
        for (const std::string& assignment : assignments) ApplySet(form, assignment);
        if (pictureSize && pictureFile.empty() && reportFile.empty())
            throw Error("--size is only used with --picture or --report");
    } catch (const Error& e) {
        err << EntryMessage(e) << '\n';
        return 1;
    }

    try {
        PendingOutputs outputs;
        if (!saveSettingsFile.empty()) {
            std::error_code ec;
            const auto absolute = std::filesystem::absolute(saveSettingsFile, ec);
            const std::filesystem::path fullPath = ec ? std::filesystem::path(saveSettingsFile) : absolute;
            const std::string text = SettingsFileText(fullPath, form);
            outputs.File(IniFile::WriteTarget(fullPath), fullPath.string()).Write(text);
        }
        StudyParameters params;
        params.entries = form.study;
        StreamMessages messages(err);
        MemoryLabel lblKfactor;
        MemoryTextGrid levels(kLevelCols, kLevelInitialRows);
        MemoryTextGrid table(kFieldStrengthCols, kFieldStrengthRows);
        InitLevelGrid(levels);
        InitFieldStrengthGrid(table);
        // Computed as soon as the tables are, so that a study whose ranges
        // fail writes no file at all.
        std::optional<StudyRanges> ranges;
        const auto computeRanges = [&] {
            if (!ranges && (!rangesFile.empty() || !reportFile.empty())) ranges = ComputeRanges(params);
        };
        if (pictureFile.empty() && reportFile.empty()) {
            ComputeStudyTables(params, messages, lblKfactor, levels, table);
            CheckPictureEntries(params.entries);
            computeRanges();
        } else {
            // Qt draws the text: it needs an application object, and only here.
            OffscreenGui gui;
            const PictureSize size = pictureSize.value_or(PictureSize{});
            const QtLocaleDateTimeText clock;
            HeadlessStudy study(size.width, size.height, params.entries, clock);
            NoGraphicPage page;
            ranges = study.Run(params, messages, page);  // when it marked them
            computeRanges();
            if (!pictureFile.empty()) {
                AtomicFile& picture = outputs.File(pictureFile, pictureFile);
                if (IsJpegFileName(pictureFile))
                    EncodeJpegImage(study.Picture(), picture);
                else
                    EncodePngImage(study.Picture(), picture);
            }
            if (!reportFile.empty()) {
                const QByteArray pdf = RenderStudyReport(
                    StudyReport{params, *ranges, study.Picture(), study.Levels(), study.Table(), clock.Now()});
                outputs.File(reportFile, reportFile)
                    .Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
            }
            levels = std::move(study.Levels());
            table = std::move(study.Table());
        }
        if (!tableFile.empty()) outputs.Write(tableFile, [&](std::ostream& s) { WriteFieldStrengthCsv(s, table); });
        if (!levelsFile.empty()) outputs.Write(levelsFile, [&](std::ostream& s) { WriteLevelCsv(s, levels); });
        if (!rangesFile.empty()) outputs.Write(rangesFile, [&](std::ostream& s) { WriteRangesCsv(s, *ranges); });
        outputs.Commit(out);
    } catch (const Error& e) {
        err << EntryMessage(e) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace fsi
