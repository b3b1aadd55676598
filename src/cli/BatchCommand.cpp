#include "cli/BatchCommand.h"

#include "cli/CommandLine.h"
#include "study/RangesCsv.h"
#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "study/CsvWriter.h"
#include "study/EntryCaptions.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "graph/StudyAcceptance.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StudyInputKey.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/CsvReader.h"
#include "study/MessageSink.h"
#include "study/ShapeCache.h"
#include "study/Ranges.h"
#include "study/ReferenceLevels.h"
#include "study/StudyParameters.h"

#include <optional>
#include <utility>

namespace fsi {
namespace {

// The warnings of one study, for its "Error" cell.
class CollectedWarnings final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override
    {
        if (!text_.empty()) text_ += "; ";
        text_ += kBatchWarningPrefix;
        text_ += text;
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// True when `name` is one of the columns the output adds.
bool IsAddedColumn(std::string_view name, bool verdict)
{
    if (SameIniName(name, kBatchErrorColumn)) return true;
    if (verdict && SameIniName(name, kVerdictName)) return true;
    for (const auto range : kRangeNames)
        if (SameIniName(name, range)) return true;
    return false;
}

bool IsPassed(std::string_view name, const PassColumns& pass)
{
    for (const std::string& passed : pass.names)
        if (SameIniName(name, passed)) return true;
    return false;
}

// A heading that is neither an input nor passed: most often a misspelt key,
// whose column would otherwise be dropped without a word.
[[noreturn]] void RefuseHeading(std::string_view name)
{
    const std::string echoed = EchoText(name);
    throw Error("'" + echoed + "' is not an input; did you mean '" + std::string(NearestStudyInputKey(name)) +
                "'? Use --pass '" + echoed + "' to copy it through.");
}

// What each column of the input is: a study input or a column to copy. An
// empty heading names nothing that could be misspelt and is copied.
std::vector<std::optional<StudyInputKey>> ReadHeading(const CsvReader& reader, const PassColumns& pass, bool verdict)
{
    std::vector<std::optional<StudyInputKey>> columns;
    columns.reserve(reader.Size());
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        const std::string_view name = reader.Field(i);
        const auto key = IsPassed(name, pass) ? std::nullopt : FindStudyInputKey(name);
        if (key) {
            for (std::size_t j = 0; j < i; ++j) {
                if (columns[j] == key)
                    throw Error("Line " + FormatWhole(reader.Line()) + ": the heading names the key \"" +
                                std::string(key->Name()) + "\" twice (columns " + FormatWhole(long(j) + 1) + " and " +
                                FormatWhole(long(i) + 1) + ")");
            }
        } else if (IsAddedColumn(name, verdict)) {
            // The output would have two columns of that name.
            throw Error("Line " + FormatWhole(reader.Line()) + ": column " + FormatWhole(long(i) + 1) + " is named \"" +
                        EchoText(name) + "\", as a column the output adds; rename it");
        } else if (!pass.all && !IsPassed(name, pass) && !TrimBlanks(name).empty()) {
            RefuseHeading(name);
        }
        columns.push_back(key);
    }
    return columns;
}

// The heading line of the output: the input's, then the added columns. A
// first heading that starts with U+FEFF is quoted, or a reader of the
// output would take those bytes at the file's start for a byte order mark.
void WriteHeading(std::ostream& out, const CsvReader& reader, bool verdict)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const char separator = reader.SeparatorChar();
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        if (i > 0) out << separator;
        if (i == 0 && reader.Raw(0).substr(0, kBom.size()) == kBom) {
            out << '"';
            for (const char c : reader.Field(0)) out << (c == '"' ? "\"\"" : std::string(1, c));
            out << '"';
        } else {
            out << reader.Raw(i);
        }
    }
    for (const auto name : kRangeNames) out << separator << name;
    if (verdict) out << separator << kVerdictName;
    out << separator << kBatchErrorColumn << '\n';
}

// A cell as its input takes it: in a ";" file a number's decimal comma is
// the point the entries read.
std::string InputText(std::string_view cell, StudyInputKey key, char separator)
{
    std::string text(cell);
    if (separator == ';' && key.TakesNumber())
        for (char& c : text)
            if (c == ',') c = '.';
    return text;
}

// A range's text as a ";" file writes numbers: with a decimal comma.
std::string RangeText(std::string text, char separator)
{
    if (separator == ';')
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

// A batch names further interferers when its heading has a column of
// theirs or its base study has one: its rows then get a "Verdict".
bool NamesFurtherInterferers(const CsvReader& reader, const FormState& base)
{
    if (HasFurtherInterferers(base.study)) return true;
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        const auto key = FindStudyInputKey(reader.Field(i));
        if (key && key->key->HoldsInput() && key->key->Input().interferer != 0) return true;
    }
    return false;
}

}  // namespace

namespace {

// What one row gives: its ranges and verdict, and the warnings of its run;
// or, when it is refused, no ranges and the message.
struct RowOutcome {
    std::optional<StudyRanges> ranges;
    std::string verdict;
    std::string note;
};

// The row's study: the base with the row's cells applied (in `form`, kept
// from row to row for its storage), run as "OK ! " runs it, so that a row is
// refused where the window refuses its study, with the same message.
RowOutcome RunRow(const CsvReader& reader, const std::vector<std::optional<StudyInputKey>>& columns,
                  const FormState& base, FormState& form, bool verdictColumn, ShapeCache& shapes)
{
    RowOutcome outcome;
    CollectedWarnings warnings;
    try {
        form = base;
        for (std::size_t i = 0; i < reader.Size(); ++i)
            if (columns[i] && !reader.Field(i).empty())
                ApplyStudyInput(form, *columns[i], InputText(reader.Field(i), *columns[i], reader.SeparatorChar()));
        // "default" in the base or in a cell follows the row's own frequency.
        ResolveDefaultLevels(form.study);
        // The row's entries are moved in, not made and then replaced.
        StudyParameters params{
            .entries = std::move(form.study), .WantedHeffM = std::nullopt, .InterfererHeffM = std::nullopt};
        outcome.ranges = AcceptStudy(params, warnings, &shapes);
        // Along the line, as a single study's --ranges gives it.
        if (HasFurtherInterferers(params.entries))
            outcome.verdict = ComputeAggregateRanges(params).verdict;
        else if (verdictColumn)
            outcome.verdict = StudyVerdict(params, WantedField(params, &shapes), *outcome.ranges);
        outcome.note = warnings.Text();
    } catch (const Error& e) {
        outcome.ranges.reset();
        outcome.note = EntryMessage(e);
    }
    return outcome;
}

// The output line of a row: its cells as read, then the ranges, the verdict
// and the note. Made whole, so the stream takes one call a row.
void AppendOutputLine(std::string& line, const CsvReader& reader, std::size_t width, const RowOutcome& outcome,
                      bool verdictColumn)
{
    const char separator = reader.SeparatorChar();
    for (std::size_t i = 0; i < width; ++i) {
        if (i > 0) line += separator;
        if (i < reader.Size()) line += reader.Raw(i);
    }
    for (int r = 0; r < kRangeCount; ++r) {
        line += separator;
        if (outcome.ranges) AppendCsvField(line, RangeText((*outcome.ranges)[r].text, separator), separator);
    }
    if (verdictColumn) {
        line += separator;
        if (outcome.ranges) AppendCsvField(line, outcome.verdict, separator);
    }
    line += separator;
    AppendCsvField(line, outcome.note, separator);
    line += '\n';
}

}  // namespace

BatchTotals RunBatch(std::istream& in, std::ostream& out, const FormState& base, const PassColumns& pass)
{
    CsvReader reader(in, CsvReader::Separator::FromFirstLine);
    if (!reader.Next()) throw Error("The batch file is empty: it needs a heading line");
    const bool verdictColumn = NamesFurtherInterferers(reader, base);
    const auto columns = ReadHeading(reader, pass, verdictColumn);
    const std::size_t width = columns.size();
    WriteHeading(out, reader, verdictColumn);

    BatchTotals totals;
    FormState form;
    // P.1546-6 rows that share a station share its shape.
    ShapeCache shapes;
    std::string line;
    while (reader.Next()) {
        if (reader.IsBlankLine()) continue;
        if (reader.Size() > width)
            throw Error("Line " + FormatWhole(reader.Line()) + ": the row has " + FormatWhole(long(reader.Size())) +
                        " cells, the heading only " + FormatWhole(long(width)));
        ++totals.rows;
        const RowOutcome outcome = RunRow(reader, columns, base, form, verdictColumn, shapes);
        if (!outcome.ranges) ++totals.failed;
        line.clear();
        AppendOutputLine(line, reader, width, outcome, verdictColumn);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    return totals;
}

bool IsBatchCommand(std::string_view firstArgument) { return firstArgument == "batch"; }

std::string BatchCommandHelp()
{
    return R"HELP(usage:
  fsi-study batch IN.csv --out OUT.csv|- [--settings FILE] [--set KEY=VALUE]...
                  [--pass NAME]... [--pass-all]

Runs one study per row of IN.csv ("-": standard input) and writes its seven
ranges. IN.csv is UTF-8 CSV (RFC 4180; lines end with CRLF or LF; a byte
order mark is skipped). Its heading names the columns: a key or caption that
--set takes (letter case and blanks around it do not matter) sets that
input; a column named with --pass NAME (repeatable; it may also name an
input's column, which is then not read), any other column with --pass-all,
and a column with an empty heading are copied through untouched. Any other
heading stops the command before the first study, naming the nearest key:
  'ERP wanted' is not an input; did you mean 'Power wanted'? Use --pass
  'ERP wanted' to copy it through.
Each row's study starts from the first-start values (or --settings FILE,
then the --set options) changed by the row's non-empty cells of inputs.
"default" for "E median" or "E minimum", in a cell or a --set, takes the
window's rule for the row's own frequency (above 300 MHz 33 and 3 dBµV/m,
else 24 and -6). Empty lines are skipped.

OUT.csv ("-": standard output) holds the input columns, then
  "Noise-limited (E min)", "Noise-limited (E comfort)",
  "Interference-limited (steady)", "Interference-limited (tropo)", "Usable",
  "Separation (steady)", "Separation (tropo)" and "Error",
one row per input row, in order. A study that fails has its message in
"Error" and empty ranges; the frequency warning is written there as
"warning: ..." with the ranges filled.

A file whose heading line holds ";" and no "," is read with ";" between the
fields (as spreadsheets write CSV where the comma is the decimal sign): its
number cells take a decimal comma ("37,5"), and OUT.csv is written the same
way, ";" between the fields and a decimal comma in the ranges.

When the heading (or --settings/--set) names further interferers
("Interferer 2 position" ... "Interferer 10 ..."), a column "Verdict" follows
the ranges: whether the tropo margin against all interferers holds at every
whole km up to the service radius (empty: the usable range), e.g.
"Protected to 20.0 km: no — margin −6.3 dB at 17 km, INTERFERER 3".

A heading that starts with U+FEFF is written quoted, so that it reads back
as itself and not as a byte order mark.

Exit status 0 when every study ran; 1 when some failed (their count on
standard error), and when IN.csv cannot be read to its end, is not CSV,
names a key twice, has a heading that is neither an input nor passed, names a column as one the output adds ("Error" or a
range), has a row longer than its heading or longer than 1 MiB: then
OUT.csv is not written (what went to standard output stays there). OUT.csv
is opened before IN.csv is read: a folder or a socket there stops the
command at once. A device or a FIFO is written in place, never replaced.
)HELP";
}

namespace {

void WriteSummary(const BatchTotals& totals, std::ostream& err)
{
    if (totals.failed == 0) return;
    err << FormatWhole(totals.failed) << " of " << FormatWhole(totals.rows)
        << " studies failed; their messages are in the \"Error\" column\n";
}

// OUT is opened first: one that cannot be written (a folder, a socket)
// fails before the input is read. A file takes its name only once every row
// is written; a read error leaves it as it was.
BatchTotals RunBatchFiles(const BatchOptions& o, const FormState& base, std::ostream& out)
{
    const PassColumns pass{o.passNames, o.passAll};
    if (o.outFile == "-") {
        InputFile input(o.inFile);
        const BatchTotals totals = RunBatch(input.Stream(), out, base, pass);
        out.flush();
        if (!out) throw Error("Unable to write to standard output");
        return totals;
    }
    AtomicFile target(o.outFile, {.waitForReader = true, .shownName = o.outFile});
    InputFile input(o.inFile);
    AtomicFileStream stream(target);
    const BatchTotals totals = RunBatch(input.Stream(), stream, base, pass);
    target.Commit();
    return totals;
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return RunGuarded(err, [&] {
        const BatchOptions options = ParseBatchOptions(args);
        if (options.help) return PrintText(out, err, BatchCommandHelp());
        CheckBatchOptions(options);
        const FormState base = ReadStudyInputs(options.inputs);
        const BatchTotals totals = RunBatchFiles(options, base, out);
        WriteSummary(totals, err);
        return totals.failed > 0 ? 1 : 0;
    });
}

}  // namespace fsi
