#include "cli/BatchCommand.h"

#include "cli/CommandLine.h"
#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "study/CsvWriter.h"
#include "study/EntryCaptions.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StudyInputKey.h"
#include "study/CsvReader.h"
#include "study/MessageSink.h"
#include "study/PrepareStudy.h"
#include "study/ShapeCache.h"
#include "study/Ranges.h"
#include "study/RunEntries.h"
#include "study/StudyParameters.h"

#include <optional>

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
bool IsAddedColumn(std::string_view name)
{
    if (SameIniName(name, kBatchErrorColumn)) return true;
    for (const auto range : kRangeNames)
        if (SameIniName(name, range)) return true;
    return false;
}

// What each column of the input is: a study input or a column to copy.
std::vector<std::optional<StudyInputKey>> ReadHeading(const CsvReader& reader)
{
    std::vector<std::optional<StudyInputKey>> columns;
    columns.reserve(reader.Size());
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        const auto key = FindStudyInputKey(reader.Field(i));
        if (key) {
            for (std::size_t j = 0; j < i; ++j) {
                if (columns[j] == key)
                    throw Error("Line " + FormatWhole(reader.Line()) + ": the heading names the key \"" +
                                std::string(key->Name()) + "\" twice (columns " + FormatWhole(long(j) + 1) + " and " +
                                FormatWhole(long(i) + 1) + ")");
            }
        } else if (IsAddedColumn(reader.Field(i))) {
            // The output would have two columns of that name.
            throw Error("Line " + FormatWhole(reader.Line()) + ": column " + FormatWhole(long(i) + 1) + " is named \"" +
                        EchoText(reader.Field(i)) + "\", as a column the output adds; rename it");
        }
        columns.push_back(key);
    }
    return columns;
}

// The heading line of the output: the input's, then the added columns. A
// first heading that starts with U+FEFF is quoted, or a reader of the
// output would take those bytes at the file's start for a byte order mark.
void WriteHeading(std::ostream& out, const CsvReader& reader)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        if (i > 0) out << ',';
        if (i == 0 && reader.Raw(0).substr(0, kBom.size()) == kBom) {
            out << '"';
            for (const char c : reader.Field(0)) out << (c == '"' ? "\"\"" : std::string(1, c));
            out << '"';
        } else {
            out << reader.Raw(i);
        }
    }
    for (const auto name : kRangeNames) out << ',' << name;
    out << ',' << kBatchErrorColumn << '\n';
}

}  // namespace

BatchTotals RunBatch(std::istream& in, std::ostream& out, const FormState& base)
{
    CsvReader reader(in);
    if (!reader.Next()) throw Error("The batch file is empty: it needs a heading line");
    const auto columns = ReadHeading(reader);
    const std::size_t width = columns.size();

    WriteHeading(out, reader);

    BatchTotals totals;
    FormState form;
    // P.1546-6 rows that share a station share its shape.
    ShapeCache shapes;
    while (reader.Next()) {
        if (reader.IsBlankLine()) continue;
        if (reader.Size() > width)
            throw Error("Line " + FormatWhole(reader.Line()) + ": the row has " + FormatWhole(long(reader.Size())) +
                        " cells, the heading only " + FormatWhole(long(width)));
        ++totals.rows;

        std::optional<StudyRanges> ranges;
        CollectedWarnings warnings;
        std::string message;
        try {
            form = base;
            for (std::size_t i = 0; i < reader.Size(); ++i)
                if (columns[i] && !reader.Field(i).empty())
                    ApplyStudyInput(form, *columns[i], std::string(reader.Field(i)));
            StudyParameters params;
            params.entries = form.study;
            const StudyStations stations = PrepareStudy(params, warnings, &shapes);
            // What a single study checks after its tables, in the same order.
            CheckPictureEntries(params.entries);
            ranges = ComputeRanges(params, stations.wanted, stations.interferer);
        } catch (const Error& e) {
            message = EntryMessage(e);
            ranges.reset();
            ++totals.failed;
        }

        for (std::size_t i = 0; i < width; ++i) {
            if (i > 0) out << ',';
            if (i < reader.Size()) out << reader.Raw(i);
        }
        for (int r = 0; r < kRangeCount; ++r) {
            out << ',';
            if (ranges) WriteCsvField(out, (*ranges)[r].text);
        }
        out << ',';
        WriteCsvField(out, ranges ? warnings.Text() : message);
        out << '\n';
    }
    return totals;
}

bool IsBatchCommand(std::string_view firstArgument) { return firstArgument == "batch"; }

std::string BatchCommandHelp()
{
    return R"HELP(usage:
  fsi-study batch IN.csv --out OUT.csv|- [--settings FILE] [--set KEY=VALUE]...

Runs one study per row of IN.csv ("-": standard input) and writes its seven
ranges. IN.csv is UTF-8 CSV (RFC 4180; lines end with CRLF or LF; a byte
order mark is skipped). Its heading names the columns: a key that --set takes
(letter case and blanks around it do not matter) sets that input, any other
column is copied through untouched. Each row's study starts from the
first-start values (or --settings FILE, then the --set options) changed by
the row's non-empty cells of known keys. Empty lines are skipped.

OUT.csv ("-": standard output) holds the input columns, then
  "Noise-limited (E min)", "Noise-limited (E comfort)",
  "Interference-limited (steady)", "Interference-limited (tropo)", "Usable",
  "Separation (steady)", "Separation (tropo)" and "Error",
one row per input row, in order. A study that fails has its message in
"Error" and empty ranges; the frequency warning is written there as
"warning: ..." with the ranges filled.

A heading that starts with U+FEFF is written quoted, so that it reads back
as itself and not as a byte order mark.

Exit status 0 when every study ran; 1 when some failed (their count on
standard error), and when IN.csv cannot be read to its end, is not CSV,
names a key twice, names a column as one the output adds ("Error" or a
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
    if (o.outFile == "-") {
        InputFile input(o.inFile);
        const BatchTotals totals = RunBatch(input.Stream(), out, base);
        out.flush();
        if (!out) throw Error("Unable to write to standard output");
        return totals;
    }
    AtomicFile target(o.outFile, {.waitForReader = true, .shownName = o.outFile});
    InputFile input(o.inFile);
    AtomicFileStream stream(target);
    const BatchTotals totals = RunBatch(input.Stream(), stream, base);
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
