/*
 * Turns command-line arguments into StudyOptions and BatchOptions records, then refuses records
 * that cannot run before any input is read. OptionReader is the cursor the parsers share: Next
 * steps to an argument, Arg reads it, Value consumes the argument after it, and Unknown throws.
 * ReadInputOption handles --set and --settings for both commands, and ReadOutputOption handles the
 * study's outputs. CheckStudyOptions resolves each named output to an identity and refuses two
 * outputs with the same identity. The helpers below build the form from the inputs, print text and
 * turn thrown failures into an exit status of 1.
 */
#include "cli/CommandLine.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "common/OutputTarget.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StudyInputKey.h"
#include "study/EntryCaptions.h"

#include <new>
#include <utility>

#include <unistd.h>

namespace fsi {

// args_ is held by reference, so the vector must outlive the reader.
OptionReader::OptionReader(const std::vector<std::string>& args, std::size_t first, std::string seeHelp)
    : args_(args), at_(first), seeHelp_(std::move(seeHelp))
{}

bool OptionReader::Next()
{
    // The first call does not advance, so argument `first` is read first; later calls step past
    // the current argument. For {"--table","t.csv","--full-tables"}: Next is at 0, Value moves to
    // 1 and returns "t.csv", and the next Next is at 2.
    if (started_) ++at_;
    started_ = true;
    return at_ < args_.size();
}

const std::string& OptionReader::Value()
{
    // AtEnd is true when nothing follows the current argument, so a trailing "--table" throws
    // here.
    if (AtEnd()) throw Error("Option " + EchoText(Arg()) + " needs a value");
    // Moving at_ onto the value makes the following Next skip it.
    return args_[++at_];
}

void OptionReader::Unknown() const { throw Error("Unknown option '" + EchoText(Arg()) + "' " + seeHelp_); }

PictureSize ParsePictureSize(const std::string& text)
{
    // Every failure, whether of shape, number or range, gives this same message quoting the whole
    // text.
    const auto refuse = [&]() {
        return Error("--size needs WIDTHxHEIGHT in pixels, each from 1 to " + FormatWhole(kMaxPictureSide) + ", got '" +
                     EchoText(text) + "'");
    };
    // The first 'x' or 'X' splits the sides: "1253x912" gives width "1253" and height "912"; text
    // with no x is refused at once.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) throw refuse();
    PictureSize size;
    try {
        size.width = ParseWhole(text.substr(0, x));
        size.height = ParseWhole(text.substr(x + 1));
    } catch (const Error&) {
        // An Error from ParseWhole, such as for the empty side of "x912", is replaced by the
        // --size message.
        throw refuse();
    }
    // Both sides are 1 to kMaxPictureSide inclusive: "0x10" is refused, and "16000x16000" is
    // accepted.
    if (size.width < 1 || size.height < 1 || size.width > kMaxPictureSide || size.height > kMaxPictureSide)
        throw refuse();
    return size;
}

namespace {

// The options every study command takes; false when `reader` is at another.
bool ReadInputOption(OptionReader& reader, StudyInputs& inputs)
{
    // --set may repeat and each value is kept in order; a repeated --settings keeps the last file.
    if (reader.Arg() == "--set")
        inputs.assignments.push_back(reader.Value());
    else if (reader.Arg() == "--settings")
        inputs.settingsFile = reader.Value();
    else
        return false;
    return true;
}

const std::string& NeedFile(const std::string& value, const std::string& option, bool standardOutput)
{
    // An empty value is always refused, and "-" only when standard output is not allowed:
    // "--picture -" throws "--picture needs a file name".
    if (value.empty() || (!standardOutput && value == "-"))
        throw Error(option + (standardOutput ? " needs a file name or -" : " needs a file name"));
    return value;
}

bool ReadOutputOption(OptionReader& reader, StudyOptions& o)
{
    const std::string& arg = reader.Arg();
    // A repeated output option overwrites its earlier value. --size goes into an optional so that
    // the checks can tell whether it was given.
    if (arg == "--save-settings")
        o.saveSettingsFile = NeedFile(reader.Value(), arg, true);
    else if (arg == "--table")
        o.tableFile = reader.Value();
    else if (arg == "--levels")
        o.levelsFile = reader.Value();
    else if (arg == "--ranges")
        o.rangesFile = NeedFile(reader.Value(), arg, true);
    else if (arg == "--line")
        o.lineFile = NeedFile(reader.Value(), arg, true);
    else if (arg == "--picture")
        o.pictureFile = NeedFile(reader.Value(), arg, false);
    else if (arg == "--report")
        o.reportFile = NeedFile(reader.Value(), arg, false);
    else if (arg == "--size")
        o.pictureSize = ParsePictureSize(reader.Value());
    else if (arg == "--full-tables")
        o.fullTables = true;
    else
        return false;
    return true;
}

// Pairs an option name with a pointer into the options record and the link rule for resolving it,
// so it must not outlive that record.
struct NamedOutput {
    const char* option;
    const std::string* file;
    LinkRule links;
};

// The file an output would write, as a text equal for equal files; an
// output that cannot be written at all is refused here, before the study.
std::string IdentityOf(const NamedOutput& output)
{
    // Every "-" maps to the identity of descriptor 1, so two outputs on standard output compare
    // equal.
    if (*output.file == "-") return DescriptorIdentity(STDOUT_FILENO);
    const OutputTarget target = ResolveOutput(*output.file, output.links);
    // A non-empty refusal from ResolveOutput stops the run before the study.
    if (!target.refusal.empty()) throw Error("Unable to write to " + EchoText(*output.file) + ": " + target.refusal);
    return OutputIdentity(target);
}

}  // namespace

StudyOptions ParseStudyOptions(const std::vector<std::string>& args)
{
    StudyOptions o;
    OptionReader reader(args, 0, "(see --help)");
    while (reader.Next()) {
        const std::string& arg = reader.Arg();
        // Help and version return at once, so later arguments, even unknown ones, are never
        // examined.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return o;
        }
        if (arg == "--version") {
            o.version = true;
            return o;
        }
        if (arg == "--") {  // the options end here; a study takes no other arguments
            if (!reader.AtEnd()) throw Error("Unexpected argument '" + EchoText(reader.Following()) + "' (see --help)");
            break;
        }
        // An argument is tried as an input option, then as an output option; one taken by neither
        // throws.
        if (!ReadInputOption(reader, o.inputs) && !ReadOutputOption(reader, o)) reader.Unknown();
    }
    return o;
}

void CheckStudyOptions(const StudyOptions& o)
{
    // These checks touch no file, so they report before any output is resolved.
    if (o.pictureSize && !o.DrawsPicture()) throw Error("--size is only used with --picture or --report");
    if (o.fullTables && o.reportFile.empty()) throw Error("--full-tables is only used with --report");
    // The order decides the message on a clash: for --table a.csv and --report a.csv, the later
    // entry is named first, "--report and --table name the same file".
    const NamedOutput outputs[] = {
        {"--save-settings", &o.saveSettingsFile, LinkRule::FollowSameOwner},
        {"--table", &o.tableFile, LinkRule::Replace},
        {"--levels", &o.levelsFile, LinkRule::Replace},
        {"--picture", &o.pictureFile, LinkRule::Replace},
        {"--ranges", &o.rangesFile, LinkRule::Replace},
        {"--line", &o.lineFile, LinkRule::Replace},
        {"--report", &o.reportFile, LinkRule::Replace},
    };
    std::vector<std::pair<const NamedOutput*, std::string>> seen;
    for (const NamedOutput& output : outputs) {
        // Unset outputs are skipped and never resolved.
        if (output.file->empty()) continue;
        std::string identity = IdentityOf(output);
        for (const auto& [other, otherIdentity] : seen)
            if (otherIdentity == identity)
                throw Error(std::string(output.option) + " and " + other->option + " name the same file (" +
                            EchoText(*output.file == "-" ? "standard output" : *output.file) +
                            "): each output needs a file of its own");
        seen.emplace_back(&output, std::move(identity));
    }
}

BatchOptions ParseBatchOptions(const std::vector<std::string>& args)
{
    BatchOptions o;
    // Reading starts at index 1, so the first argument is never read as an option.
    OptionReader reader(args, 1, "(see fsi-study batch --help)");
    while (reader.Next()) {
        const std::string& arg = reader.Arg();
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return o;
        }
        if (arg == "--out") {
            o.outFile = reader.Value();
        } else if (arg == "--pass") {
            o.passNames.push_back(reader.Value());
        } else if (arg == "--pass-all") {
            o.passAll = true;
        } else if (ReadInputOption(reader, o.inputs)) {
        } else if (arg.size() > 1 && arg[0] == '-') {
            reader.Unknown();
        } else if (o.inFile.empty()) {
            o.inFile = arg;
        } else {
            // Any second argument that is not an option throws, naming both.
            throw Error("fsi-study batch takes one input file, got '" + EchoText(o.inFile) + "' and '" + EchoText(arg) +
                        "'");
        }
    }
    return o;
}

void CheckBatchOptions(const BatchOptions& o)
{
    if (o.inFile.empty()) throw Error("fsi-study batch needs an input file (see fsi-study batch --help)");
    if (o.outFile.empty()) throw Error("fsi-study batch needs --out OUT.csv or --out -");
}

FormState ReadStudyInputs(const StudyInputs& inputs)
{
    FormState form;
    // The settings file is applied first, then each assignment in order on top of it.
    if (!inputs.settingsFile.empty()) ApplySettings(IniFile::Load(inputs.settingsFile), form);
    for (const std::string& assignment : inputs.assignments) ApplyStudyAssignment(form, assignment);
    return form;
}

int PrintText(std::ostream& out, std::ostream& err, const std::string& text)
{
    out << text;
    // flush returns the stream, which tests false once failbit or badbit is set.
    if (out.flush()) return 0;
    err << ErrorBoxText("Unable to write to standard output") << '\n';
    return 1;
}

int RunGuarded(std::ostream& err, const std::function<int()>& command)
{
    try {
        return command();
    } catch (const Error& e) {
        err << EntryMessage(e) << '\n';
    } catch (const std::exception& e) {
        err << FailureText(e, "the command") << '\n';
    }
    return 1;
}

}  // namespace fsi
