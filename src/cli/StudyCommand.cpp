/*
 * Runs one interference study from the command line and produces the outputs the options ask for.
 * RunStudyCommand parses the options, reads the inputs, resolves the default levels and checks the
 * options. RunStudyOutputs then queues every output in one PendingOutputs: the settings first,
 * then the study computed by the drawing module, which adds picture and report files, or without a
 * picture. The line values and the CSV tables follow. Commit at the end gives them all out, so an
 * error thrown before Commit leaves the queued outputs unwritten. StudyResults carries the grids,
 * ranges and verdict between these steps.
 */
#include "cli/StudyCommand.h"

#include "cli/CommandLine.h"
#include "cli/DrawingModule.h"
#include "cli/PendingOutputs.h"
#include "common/Error.h"
#include "common/Version.h"
#include "graph/StudyAcceptance.h"
#include "settings/FormState.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsModel.h"
#include "settings/StudyInputKey.h"
#include "study/CsvWriter.h"
#include "study/RangesCsv.h"
#include "study/FieldStrengthTable.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/LevelTable.h"
#include "study/LineTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/ReferenceLevels.h"
#include "study/RunEntries.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace fsi {
namespace {

// Aliases that put the CSV headings into the help text.
constexpr std::string_view kTableHeading = kFieldStrengthCsvHeading;
constexpr std::string_view kLevelsHeading = kLevelCsvHeading;

// Sends each study message to the error stream as one line.
class StreamMessages final : public MessageSink {
public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text) override { err_ << text << '\n'; }

private:
    // Borrowed, not owned: the stream must outlive this object.
    std::ostream& err_;
};

// The drawn files join the run's other outputs.
class PendingDrawnOutputs final : public DrawnOutputs {
public:
    // Every file the drawing code asks for is queued in outputs_ with the default link rule, so it
    // is published with the rest at Commit.
    explicit PendingDrawnOutputs(PendingOutputs& outputs) : outputs_(outputs) {}
    AtomicFile& File(const std::string& name) override { return outputs_.File(name); }

private:
    PendingOutputs& outputs_;
};

// What one run computes, in the grids and labels the window shows. A grid is
// made only for a run that shows its table (written, or drawn and in the
// report).
struct StudyResults {
    StudyParameters params;
    MemoryLabel lblKfactor;
    // Empty unless some output shows the levels; the writers below dereference it, so only an
    // output that caused it to be made may write it.
    std::optional<MemoryTextGrid> levels;
    std::optional<MemoryTextGrid> table;
    std::optional<StudyRanges> ranges;
    std::string verdict;  // with further interferers, for --ranges
    std::optional<MemoryTextGrid> line;
    // A drawn run needs both grids, because RunWithPicture dereferences both; otherwise each is
    // made only for its own CSV file.
    StudyResults(const StudyEntries& entries, bool showsLevels, bool showsTable)
    {
        params.entries = entries;
        if (showsLevels) {
            levels.emplace(kLevelCols, kLevelInitialRows);
            InitLevelGrid(*levels);
        }
        if (showsTable) {
            table.emplace(kFieldStrengthCols, kFieldStrengthRows);
            InitFieldStrengthGrid(*table);
        }
    }
};

// The settings as --save-settings writes them; "-" gets the keys alone.
void SaveSettingsOutput(const std::string& name, const FormState& form, PendingOutputs& outputs)
{
    // For "-" the keys are stored into a fresh IniFile, with no existing file to merge them into.
    if (name == "-") {
        IniFile ini;
        StoreSettings(form, ini);
        outputs.WriteText(name, ini.Text());
        return;
    }
    // If absolute() reports an error, the name as given is used instead.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(name, ec);
    const std::filesystem::path fullPath = ec ? std::filesystem::path(name) : absolute;
    // FollowSameOwner: a link is followed only when the link and its target have the same owner.
    outputs.WriteText(name, SettingsFileText(fullPath, form), LinkRule::FollowSameOwner);
}

// The tables, the picture drawn on no canvas and the ranges, as the window
// accepts a study whatever the outputs asked for; computed before any file is
// written, so that a study the window refuses writes no file at all.
void RunWithoutPicture(StudyResults& r, std::ostream& err)
{
    StreamMessages messages(err);
    // A grid no output asked for is passed as null; the ranges returned are kept for --ranges.
    r.ranges = RunAcceptedStudy(r.params, messages, r.lblKfactor, r.levels ? &*r.levels : nullptr,
                                r.table ? &*r.table : nullptr);
}

// What the study gives along the line, after its tables and ranges: the
// verdict of further interferers for --ranges, the line table for --line.
void RunLineOutputs(const StudyOptions& o, StudyResults& r)
{
    // The verdict is computed only when --ranges is written and further interferers exist;
    // otherwise it stays empty.
    if (!o.rangesFile.empty() && HasFurtherInterferers(r.params.entries))
        r.verdict = ComputeAggregateRanges(r.params).verdict;
    if (!o.lineFile.empty()) r.line = LineTable(r.params);
}

// The whole run of "OK ! " with its picture, then the picture and report
// files: the drawing code's work.
void RunWithPicture(const DrawingModule& drawing, const StudyOptions& o, StudyResults& r, PendingOutputs& outputs,
                    std::ostream& err)
{
    // Without --size the picture takes PictureSize{}'s size.
    const PictureSize size = o.pictureSize.value_or(PictureSize{});
    const DrawnRunRequest request{.width = size.width,
                                  .height = size.height,
                                  .pictureFile = o.pictureFile,
                                  .reportFile = o.reportFile,
                                  .fullTables = o.fullTables};
    // Dereferences both grids; StudyResults makes them whenever DrawsPicture holds. r.ranges is
    // handed over with them.
    DrawnRunResults results{r.params, *r.levels, *r.table, r.ranges};
    PendingDrawnOutputs files(outputs);
    StreamMessages messages(err);
    drawing.RunWithPicture(request, results, files, messages);
}

// `drawing`: the drawing code when the run draws, null otherwise.
void RunStudyOutputs(const StudyOptions& o, const FormState& form, const DrawingModule* drawing, std::ostream& out,
                     std::ostream& err)
{
    // Every output of the run is queued here and given out only by Commit at the end.
    PendingOutputs outputs;
    // Queued before the study runs, but it still waits for Commit, so a study that fails does not
    // save the settings either.
    if (!o.saveSettingsFile.empty()) SaveSettingsOutput(o.saveSettingsFile, form, outputs);
    // The levels grid is needed for a picture or --levels, the table for a picture or --table.
    StudyResults r(form.study, o.DrawsPicture() || !o.levelsFile.empty(), o.DrawsPicture() || !o.tableFile.empty());
    // drawing is non-null exactly when RunStudyCommand found that the run draws.
    if (drawing != nullptr)
        RunWithPicture(*drawing, o, r, outputs, err);
    else
        RunWithoutPicture(r, err);
    // Runs after the study, and still before anything is given out.
    RunLineOutputs(o, r);
    // The lambdas capture r by reference; Commit runs inside this function while r is still alive.
    if (!o.tableFile.empty()) outputs.Write(o.tableFile, [&](std::ostream& s) { WriteFieldStrengthCsv(s, *r.table); });
    if (!o.levelsFile.empty()) outputs.Write(o.levelsFile, [&](std::ostream& s) { WriteLevelCsv(s, *r.levels); });
    if (!o.rangesFile.empty())
        outputs.Write(o.rangesFile, [&](std::ostream& s) { WriteRangesCsv(s, *r.ranges, r.verdict); });
    if (!o.lineFile.empty()) outputs.Write(o.lineFile, [&](std::ostream& s) { WriteLineCsv(s, *r.line); });
    // Gives out files, devices and FIFOs, and standard output in the order PendingOutputs keeps; a
    // failure throws fsi::Error naming that output.
    outputs.Commit(out);
}

}  // namespace

// One text as the user reads it (and help2man makes the manual page of):
// longer than a function should be, but it is prose, not steps.
std::string StudyCommandHelp()
{
    std::string keys;
    // Appends one line for each key: four blanks and its quoted name, then the aliases. The first
    // alias is padded with 24 minus the name's length blanks, at least one; e.g. "Width" gets 19.
    const auto list = [&](const SettingKey& key) {
        keys += "    \"" + std::string(key.name) + "\"";
        std::vector<std::string_view> shown{key.name};
        // Aliases are listed only for keys with a row and no choice. An alias that SameIniName
        // finds equal to one already shown is skipped.
        if (key.row >= 0 && key.choice < 0)
            for (const std::string_view alias : InputAliases(key.Input()))
                if (std::none_of(shown.begin(), shown.end(), [&](auto name) { return SameIniName(name, alias); }))
                    shown.push_back(alias);
        // shown[0] is the key's own name, already written, so the loop starts at 1; later aliases
        // follow after ", ".
        for (std::size_t i = 1; i < shown.size(); ++i)
            keys += (i == 1 ? std::string(std::max<std::size_t>(1, 24 - key.name.size()), ' ') : std::string(", ")) +
                    "\"" + std::string(shown[i]) + "\"";
        keys += "\n";
    };
    for (const auto& key : kSettingKeys) list(key);
    for (const auto& key : kInputKeysOutsideTheFile) list(key);
    // The CSV headings are spliced in from the heading constants rather than typed into the text.
    return R"HELP(fsi-study - the interference study without the window

usage:
  fsi-study [--settings FILE] [--set KEY=VALUE]... [--save-settings FILE]
            [--table FILE] [--levels FILE] [--picture FILE [--size WxH]]
            [--ranges FILE] [--line FILE] [--report FILE.pdf [--full-tables]]
  fsi-study batch IN.csv --out OUT.csv|- [--settings FILE] [--set KEY=VALUE]...
  fsi-study point --frequency MHz --time % --zones KIND:KM... --ha m ...
  fsi-study --help
  fsi-study --version

Runs one study (parameters, level conversion table, field-strength table)
from the first-start values, or from a settings file, changed by the --set
options in their order. With --picture it also draws the study's picture, as
"OK ! " does in the window. Whatever it writes, it accepts exactly the
studies "OK ! " accepts, with the same messages: without --picture the
picture is still drawn, on no canvas, at the window's picture size.

  --settings FILE  start from the values of a settings file (the .ini file
                   the window keeps beside the program) instead of the
                   first-start values; keys missing from it take their
                   first-start value. It is read before any --set, wherever
                   it stands. A missing or unreadable FILE is an error.

  --set KEY=VALUE  set one input. KEY is a settings-file key (letter case and
                   blanks around it do not matter), such as "Other PR" (the
                   protection ratio of the choice "other (dB)", default "0")
                   or "Label" (the curve label, default empty), or the
                   caption the window's messages give the input, with or
                   without its unit ("E comfort (S9) (dBµV/m)", "E comfort";
                   the list below). Text keys take VALUE as typed in the
                   window; whole-number and flag keys take a decimal or
                   hexadecimal ($, 0x) number. "E median" and "E minimum"
                   also take "default": the window's rule for the study's
                   own frequency (above 300 MHz 33 and 3 dBµV/m, else 24
                   and -6), applied after the last --set.
  --save-settings FILE
                   write the settings after the --set changes into FILE as
                   the window would on closing: the keys are set, every
                   other line of an existing FILE is kept, a missing FILE is
                   created. A FILE that is a link stays one: the file it
                   leads to is replaced, if the link and that file have the
                   same owner (else the save is refused). "-" writes the
                   keys to standard output. A save that would make the file
                   larger than 16 MiB, which no start reads, is refused.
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
  --report FILE    write the study's report as an A4 PDF file: the method
                   (the Recommendation and what the study assumes), the
                   verdict, the inputs, the derived values, the seven
                   ranges and a picture of its own, drawn in vectors, on
                   page 1; then the level conversion table on one page and
                   the field-strength table up to 10 km past the station
                   distance and past the farthest range.
  --full-tables    with --report: the field-strength table's 1000 rows.
  --size WxH       the picture's size in pixels, default 1253x912 (the
                   window's picture on a 1280 x 1024 screen), for --picture
                   (the report draws its own picture: --size leaves it as
                   it is). It must be larger than 80x70 to hold the graph.
  --ranges FILE    write the study's seven ranges as CSV: the heading
                   ")HELP" +
           std::string(kRangesHeading) + R"HELP(", then one line per value, its name
                   and its text: the noise-limited ranges for E min and E
                   comfort, the interference-limited ranges for the steady
                   and the tropo interferer, the usable range, and the
                   separations for the "Service radius" (empty: the usable
                   range; else more than 0 and at most 1000 km) from both
                   interferers. A text is km with one
                   decimal, "<1.0", ">" and the end of the searched span,
                   or "—" where there is no value. With further
                   interferers the interference-limited, usable and
                   separation values take all of them (see --line) and a
                   last line "Verdict" tells whether the tropo margin holds
                   at every whole km up to the service radius.
  --line FILE      write the table along the line as CSV: the heading
                   ")HELP" +
           std::string(kLineCsvHeading) + R"HELP("
                   then x = 1 to 1000 km from the wanted station, each row
                   at one point: the wanted field, the power sum I of every
                   interferer's field plus its protection ratio (steady and
                   tropo), Ew steady - I steady, Ew steady - I tropo, and
                   the interferer contributing most to I tropo.
  --version        print the program's version.
  --               end of the options.
  FILE "-" is standard output for --table, --levels, --ranges, --line and
  --save-settings. CSV is UTF-8, lines end with LF, fields are quoted
  (RFC 4180) only where needed. Two outputs may not name the same file.
  A FILE that is a character device or a FIFO (or a link to one, such as
  /dev/stdout) is written in place, never replaced; a FIFO is waited on
  until a program reads it. A socket or a block device is refused.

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

Edition: "Edition" 0 (the default) computes the fields by ITU-R P.1546-1
(2003), 1 by ITU-R P.1546-6 (2019). A P.1546-6 study reads "Hant wanted" and
"Hant interferer" as each antenna's height above ground ha, "Heff wanted" and
"Heff interferer" as its effective height (empty: ha; may be negative),
"Locations wanted" and "Locations interferer" as the percentage of locations
of its field (1 to 99, default 50), and describes the receiver by "Rx height"
(m above ground, default 10), "Rx area" (0 rural, 1 suburban, 2 urban,
3 dense urban) and "R2" (its clutter height in m; empty: 10, 10, 15, 20 by
the area); "RX type" applies no correction there. It takes 30 to 4000 MHz
without a warning and refuses other frequencies. A P.1546-1 study ignores
those keys.

Further interferers: "Interferer 2 position" (km from the wanted station
towards interferer 1, negative behind the wanted station; empty: absent),
"Interferer 2 power" (e.r.p., W), "Interferer 2 Hant" (m), "Interferer 2 PR"
(the protection ratio applied, dB), "Interferer 2 name", "Interferer 2 Heff"
(P.1546-6: its effective height; empty: its Hant), and so on to
"Interferer 10 ...". Interferer 1 is the classic one at "Distance" with the
chosen protection ratio. In a P.1546-6 study every interferer's field is for
the percentage of locations of "Locations interferer".

"fsi-study batch --help" tells how a batch file of many studies is read;
"fsi-study point --help" how one P.1546-6 or P.1546-1 prediction is made.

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
--save-settings included, is first written whole to a temporary file and
flushed to the disk, then devices and FIFOs, then standard output get
their bytes, and only then does each file take its name in one step. An error
writing a file or standard output stops the run with status 1 and a message
naming it and the system's reason.

Keys, in the order of the settings file, each with the captions that name
the same input:
)HELP" + keys;
}

int RunStudyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The lambda's return value is the exit status when it completes.
    return RunGuarded(err, [&] {
        const StudyOptions options = ParseStudyOptions(args);
        // --help and --version return before any inputs are read, so a bad settings file does not
        // stop them.
        if (options.help) return PrintText(out, err, StudyCommandHelp());
        if (options.version) return PrintText(out, err, "fsi-study " + std::string(kVersion) + "\n");
        FormState form = ReadStudyInputs(options.inputs);
        // After every --set: "default" follows the frequency set last.
        ResolveDefaultLevels(form.study);
        // Runs after the inputs are read, so an input error is reported before an option error
        // from this check.
        CheckStudyOptions(options);
        // Before anything is computed or written: a run that draws is the
        // drawing program's from here on.
        const DrawingModule* drawing = options.DrawsPicture() ? &DrawingOfThisRun(args) : nullptr;
        RunStudyOutputs(options, form, drawing, out, err);
        return 0;
    });
}

}  // namespace fsi
