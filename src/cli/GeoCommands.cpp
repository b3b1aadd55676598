/*
 * Runs the distance and locator sub-commands. RunGeoCommand checks the name, drops an optional
 * "--" after it and passes the remaining arguments on. Each command checks its argument count and
 * prints its texts to `out`. Every failure is reported on `err` with status 1. A successful run
 * still returns 1 when flushing standard output fails.
 */
#include "cli/GeoCommands.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "geo/Geo.h"
#include "study/EntryCaptions.h"

namespace fsi {
namespace {

constexpr std::string_view kDistanceUsage = "usage: fsi-study distance LAT_A LON_A LAT_B LON_B";
constexpr std::string_view kLocatorUsage = "usage: fsi-study locator LOC1 LOC2";

int Fail(std::ostream& err, std::string_view message)
{
    // The message is boxed like the study's own errors.
    err << ErrorBoxText(message) << '\n';
    return 1;
}

// Standard output is no file, but a full disk or a closed pipe there is an
// error all the same.
int Flushed(std::ostream& out, std::ostream& err)
{
    // Flushing before the test makes a write failure held in the buffer, such as a closed pipe,
    // show up now.
    out.flush();
    if (!out) return Fail(err, "Unable to write to standard output");
    return 0;
}

int Usage(std::ostream& err, std::string_view usage)
{
    err << usage << '\n';
    return 1;
}

}  // namespace

bool IsGeoCommand(std::string_view name) { return name == "distance" || name == "locator"; }

int RunDistanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Exactly four position texts: "50 30" counts as one argument, "50" "30" as two.
    if (args.size() != 4) return Usage(err, kDistanceUsage);
    PositionFields fields{args[0], args[1], args[2], args[3]};
    try {
        out << ComputeDistanceLabel(fields) << '\n';
    } catch (const Error& e) {
        // Only fsi::Error is caught here; nothing has been flushed yet.
        err << EntryMessage(e) << '\n';
        return 1;
    }
    return Flushed(out, err);
}

int RunLocatorCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) return Usage(err, kLocatorUsage);
    const LocatorCalculation calc = ComputeLocatorLabels(args[0], args[1]);
    switch (calc.outcome) {
        case LocatorOutcome::WrongLength: {
            // The first locator is blamed when it is not six characters, else the second: for
            // "JO31" and "JO31AB" the message quotes "JO31".
            const std::string& wrong = CharacterCount(calc.loc1) != 6 ? args[0] : args[1];
            return Fail(err, "WW locator '" + EchoText(wrong) + "' is not six characters long");
        }
        case LocatorOutcome::InvalidLocator: return Fail(err, kLocatorErrorMessage);
        case LocatorOutcome::Decoded: break;
    }
    // Each label goes on its own line in InOrder's order.
    for (const std::string& text : calc.labels.InOrder()) out << text << '\n';
    return Flushed(out, err);
}

int RunGeoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || !IsGeoCommand(args.front())) return Fail(err, "Unknown sub-command (see --help)");
    // "--" may end the (absent) options before the positions, as for any command.
    const auto first = args.size() > 1 && args[1] == "--" ? args.begin() + 2 : args.begin() + 1;
    const std::vector<std::string> rest(first, args.end());
    // Only two names pass IsGeoCommand, so any name other than "distance" here is "locator".
    return args.front() == "distance" ? RunDistanceCommand(rest, out, err) : RunLocatorCommand(rest, out, err);
}

}  // namespace fsi
