#include "cli/BatchCommand.h"

#include "study/CsvWriter.h"
#include "study/EntryCaptions.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StudyInputKey.h"
#include "study/CsvReader.h"
#include "study/MessageSink.h"
#include "study/PrepareStudy.h"
#include "study/Ranges.h"
#include "study/RunEntries.h"
#include "study/StudyParameters.h"

#include <filesystem>
#include <fstream>
#include <iostream>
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
        }
        columns.push_back(key);
    }
    return columns;
}

}  // namespace

BatchTotals RunBatch(std::istream& in, std::ostream& out, const FormState& base)
{
    CsvReader reader(in);
    if (!reader.Next()) throw Error("The batch file is empty: it needs a heading line");
    const auto columns = ReadHeading(reader);
    const std::size_t width = columns.size();

    for (std::size_t i = 0; i < width; ++i) {
        if (i > 0) out << ',';
        out << reader.Raw(i);
    }
    for (const auto name : kRangeNames) out << ',' << name;
    out << ',' << kBatchErrorColumn << '\n';

    BatchTotals totals;
    FormState form;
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
            const StudyStations stations = PrepareStudy(params, warnings);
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

Exit status 0 when every study ran; 1 when some failed (their count on
standard error) and when IN.csv is not CSV, names a key twice or has a row
longer than its heading: then OUT.csv is not written.
)HELP";
}

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        std::string inFile, outFile, settingsFile;
        std::vector<std::string> assignments;
        bool haveOut = false;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& arg = args[i];
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw Error("Option " + arg + " needs a value");
                return args[++i];
            };
            if (arg == "--help" || arg == "-h") {
                out << BatchCommandHelp();
                return 0;
            } else if (arg == "--out") {
                outFile = value();
                haveOut = true;
            } else if (arg == "--settings") {
                settingsFile = value();
            } else if (arg == "--set") {
                assignments.push_back(value());
            } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
                throw Error("Unknown option '" + arg + "' (see fsi-study batch --help)");
            } else if (inFile.empty()) {
                inFile = arg;
            } else {
                throw Error("fsi-study batch takes one input file, got '" + inFile + "' and '" + arg + "'");
            }
        }
        if (inFile.empty()) throw Error("fsi-study batch needs an input file (see fsi-study batch --help)");
        if (!haveOut || outFile.empty()) throw Error("fsi-study batch needs --out OUT.csv or --out -");

        FormState base;
        if (!settingsFile.empty()) {
            const auto ini = IniFile::ReadFile(settingsFile);
            if (!ini) throw Error("Unable to read " + settingsFile);
            ApplySettings(*ini, base);
        }
        for (const std::string& assignment : assignments) ApplyStudyAssignment(base, assignment);

        std::ifstream file;
        if (inFile != "-") {
            std::error_code ec;
            if (std::filesystem::is_directory(inFile, ec)) throw Error("Unable to read " + inFile + ": it is a folder");
            file.open(inFile, std::ios::binary);
            if (!file) throw Error("Unable to read " + inFile);
        }
        std::istream& in = inFile == "-" ? std::cin : file;

        BatchTotals totals;
        if (outFile == "-") {
            totals = RunBatch(in, out, base);
            out.flush();
            if (!out) throw Error("Unable to write to standard output");
        } else {
            AtomicFile target(outFile);
            AtomicFileStream stream(target);
            totals = RunBatch(in, stream, base);
            if (in.bad()) throw Error("Unable to read " + inFile);
            target.Commit();
        }
        if (totals.failed > 0) {
            err << FormatWhole(totals.failed) << " of " << FormatWhole(totals.rows)
                << " studies failed; their messages are in the \"Error\" column\n";
            return 1;
        }
        return 0;
    } catch (const Error& e) {
        err << EntryMessage(e) << '\n';
        return 1;
    }
}

}  // namespace fsi
