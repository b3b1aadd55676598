/*
 * Turns the arguments after "point" into one field-strength prediction and prints it with its
 * basic transmission loss. Parse puts each value option once into a map and notes --terrain apart.
 * The edition then chooses the model. Edition6 fills p1546v6 station and terrain inputs and
 * predicts over the zones' path shares. Edition1 reduces the zones to a total length and a sea
 * length for an itu1546::PathProfile. Both give the field for 1 kW with its frequency.
 * RunPointCommand adds the e.r.p. in dB and turns any fsi::Error into a message on err and status
 * 1.
 */
#include "cli/PointCommand.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "model/P1546v6Heights.h"
#include "model/P1546v6Locations.h"
#include "model/P1546v6Profile.h"
#include "model/PathProfile.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace fsi {
namespace {

using p1546v6::ReceiverArea;
using p1546v6::ZoneKind;

// Printed as the first line of every successful prediction, before the two values.
constexpr std::string_view kHeading = "E (dBuV/m),Lb (dB)";

// Options that take a value, in the order --help lists them.
constexpr std::array<std::string_view, 19> kValueOptions = {
    "--edition", "--frequency", "--time", "--locations", "--zones", "--ha",    "--heff",  "--h2", "--R2", "--area",
    "--R1",      "--hb",        "--tca",  "--eff1",      "--eff2",  "--htter", "--hrter", "--wa", "--erp"};
// What only terrain information gives.
constexpr std::array<std::string_view, 7> kTerrainOptions = {"--hb",    "--tca",   "--eff1", "--eff2",
                                                             "--htter", "--hrter", "--wa"};
// What the P.1546-1 model has no use for.
constexpr std::array<std::string_view, 7> kEdition6Only = {"--locations", "--heff", "--h2",     "--R2",
                                                           "--area",      "--R1",   "--terrain"};

// The parsed command line: each value option with its raw text, plus the --terrain flag, which
// takes no value and so stays out of the map.
struct Arguments {
    // std::less<> lets find and count take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values;
    bool terrain = false;

    // --terrain counts as present through the flag, so the edition checks can refuse it like any
    // value option.
    bool Has(std::string_view option) const { return values.count(option) > 0 || (option == "--terrain" && terrain); }
};

// Runs `step`; an fsi::Error it throws comes back naming `option`.
template <class Step>
decltype(auto) ForOption(std::string_view option, Step&& step)
{
    // Only fsi::Error is rewrapped; the step's result passes through, and decltype(auto) also lets
    // void steps such as the Check calls be wrapped.
    try {
        return step();
    } catch (const Error& e) {
        throw Error(std::string(option) + ": " + e.what());
    }
}

// Walks the arguments left to right. An option from kValueOptions takes the next argument as its
// value whatever it looks like, so "--ha --h2" gives --ha the text "--h2". An unknown word, a
// value option with nothing after it, or a repeated option throws.
Arguments Parse(const std::vector<std::string>& args)
{
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--terrain") {
            a.terrain = true;
            continue;
        }
        bool known = false;
        // Linear search over the 19 names; known stays true once any name matches.
        for (std::string_view option : kValueOptions) known = known || arg == option;
        if (!known) throw Error("Unknown option '" + EchoText(arg) + "' (see fsi-study point --help)");
        // Checked before ++i, so args[++i] below never reads past the end.
        if (i + 1 >= args.size()) throw Error("Option " + arg + " needs a value");
        // emplace keeps the first value and returns false for a second one; that is refused rather
        // than letting the later value win.
        if (!a.values.emplace(arg, args[++i]).second) throw Error("Option " + arg + " is given twice");
    }
    return a;
}

// A required option parsed as a decimal. A missing option throws naming it, and a parse error
// comes back prefixed with the option's name.
double Number(const Arguments& a, std::string_view option)
{
    const auto it = a.values.find(option);
    if (it == a.values.end()) throw Error("Option " + std::string(option) + " is missing (see fsi-study point --help)");
    return ForOption(option, [&] { return ParseDecimal(it->second); });
}

// Absent gives nullopt, so callers supply defaults with value_or; present but unparsable still
// throws.
std::optional<double> OptionalNumber(const Arguments& a, std::string_view option)
{
    if (!a.Has(option)) return std::nullopt;
    return Number(a, option);
}

// The negated comparison also refuses NaN, since NaN >= lowest is false.
double AtLeast(double value, double lowest, std::string_view option)
{
    if (!(value >= lowest))
        throw Error(std::string(option) + ": " + FormatGeneral(value) + " is below " + FormatGeneral(lowest));
    return value;
}

// Splits --zones on commas into KIND:KM items, kept in their order; e.g. "Land:10,Sea:5.5" gives a
// 10 km Land zone, then a 5.5 km Sea zone. A missing colon, an unknown kind or a length not above
// 0 throws, and ForOption prefixes "--zones".
std::vector<p1546v6::Zone> Zones(const Arguments& a)
{
    const auto it = a.values.find("--zones");
    if (it == a.values.end()) throw Error("Option --zones is missing (see fsi-study point --help)");
    return ForOption("--zones", [&] {
        std::vector<p1546v6::Zone> zones;
        std::string_view rest = it->second;
        while (true) {
            // With no comma left, comma is npos and substr takes the whole rest, so the last item
            // is parsed before the break below.
            const std::size_t comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            const std::size_t colon = item.find(':');
            if (colon == std::string_view::npos)
                throw Error("'" + EchoText(item) + "' is no KIND:KM (KIND Land, Sea, Cold or Warm)");
            const std::string_view kind = item.substr(0, colon);
            p1546v6::Zone zone;
            if (kind == "Land")
                zone.kind = ZoneKind::Land;
            else if (kind == "Sea")
                zone.kind = ZoneKind::Sea;
            else if (kind == "Cold")
                zone.kind = ZoneKind::Cold;
            else if (kind == "Warm")
                zone.kind = ZoneKind::Warm;
            else
                throw Error("'" + EchoText(kind) + "' is no zone kind: Land, Sea, Cold or Warm");
            zone.km = ParseDecimal(item.substr(colon + 1));
            // Written as !(km > 0) so that NaN fails as well as zero and negative lengths.
            if (!(zone.km > 0)) throw Error("a zone of " + FormatGeneral(zone.km) + " km: it must be longer than 0 km");
            zones.push_back(zone);
            if (comma == std::string_view::npos) break;
            // Drops the item and its comma; a trailing comma leaves an empty item, which then
            // fails the colon check.
            rest.remove_prefix(comma + 1);
        }
        return zones;
    });
}

// Compares the text exactly with each area's AreaName, so spelling and letter case must match.
// --area has no default.
ReceiverArea Area(const Arguments& a)
{
    const auto it = a.values.find("--area");
    if (it == a.values.end()) throw Error("Option --area is missing (see fsi-study point --help)");
    for (const auto area : {ReceiverArea::Rural, ReceiverArea::Suburban, ReceiverArea::Urban, ReceiverArea::DenseUrban,
                            ReceiverArea::Sea})
        if (it->second == p1546v6::AreaName(area)) return area;
    throw Error("--area: '" + EchoText(it->second) + "' is no area: Rural, Suburban, Urban, Dense Urban or Sea");
}

// What either edition returns: the field for 1 kW and the frequency that BasicTransmissionLoss
// needs.
struct Result {
    double fieldDbuv = 0;  // for 1 kW
    double frequencyMHz = 0;
};

// Checks in a fixed order, so the first error reported follows it: terrain-only options without
// --terrain, then frequency, time, locations, zones, heights, area and clutter, then the terrain
// values.
Result Edition6(const Arguments& a)
{
    for (std::string_view option : kTerrainOptions)
        if (a.Has(option) && !a.terrain)
            throw Error("Option " + std::string(option) + " needs --terrain (terrain information)");
    p1546v6::StationInputs in;
    in.frequencyMHz = Number(a, "--frequency");
    ForOption("--frequency", [&] { p1546v6::CheckFrequency(in.frequencyMHz); });
    in.timePercent = Number(a, "--time");
    ForOption("--time", [&] { itu1546::CheckTimePercentage(in.timePercent); });
    // Defaults to 50 % and is range-checked even when not given.
    in.locationPercent = OptionalNumber(a, "--locations").value_or(50);
    ForOption("--locations", [&] { p1546v6::CheckLocationPercentage(in.locationPercent); });
    const std::vector<p1546v6::Zone> zones = Zones(a);
    in.haM = AtLeast(Number(a, "--ha"), 0, "--ha");
    // The default is the ha value already checked to be at least 0; a --heff that is given is not
    // bounded here.
    in.heffM = OptionalNumber(a, "--heff").value_or(in.haM);
    in.area = Area(a);
    in.h2M = Number(a, "--h2");
    // Needs the area already parsed, because the lowest allowed receiver height depends on it.
    ForOption("--h2", [&] { p1546v6::CheckReceiverHeight(in.h2M, in.area); });
    // Without --R2, the area's usual clutter height is used; either value must be at least 0.
    in.r2M = AtLeast(OptionalNumber(a, "--R2").value_or(p1546v6::UsualClutterHeightM(in.area)), 0, "--R2");
    // Without --R1, in.r1M keeps the value StationInputs gives it.
    if (const auto r1 = OptionalNumber(a, "--R1")) in.r1M = AtLeast(*r1, 0, "--R1");
    if (a.terrain) {
        p1546v6::TerrainInputs t;
        t.hbM = OptionalNumber(a, "--hb");
        t.tcaDeg = OptionalNumber(a, "--tca");
        t.thetaEff1Deg = OptionalNumber(a, "--eff1");
        t.thetaEff2Deg = OptionalNumber(a, "--eff2");
        const auto htter = OptionalNumber(a, "--htter");
        const auto hrter = OptionalNumber(a, "--hrter");
        // A terrain height alone is refused, and the message names the one that is missing.
        if (htter.has_value() != hrter.has_value())
            throw Error(std::string(htter ? "--hrter" : "--htter") + " is missing: the terrain heights come in pairs");
        if (htter) t.terrainHeights = p1546v6::TerminalHeights{*htter, *hrter};
        if (const auto wa = OptionalNumber(a, "--wa")) {
            if (!(*wa > 0)) throw Error("--wa: the area width must be above 0 m");
            t.areaWidthM = wa;
        } else if (in.locationPercent != 50) {
            throw Error("Option --wa is missing: with --terrain, --locations other than 50 needs the area width");
        }
        in.terrain = t;
    }
    const p1546v6::PathShares path = p1546v6::SharesOf(zones);
    // If the path shares do not apply the land rule for h1, heffM goes through SeaH1's check. The
    // error names --heff if it was given, else --ha, since heffM then came from ha.
    if (!path.landRuleH1) ForOption(a.Has("--heff") ? "--heff" : "--ha", [&] { p1546v6::SeaH1(in.heffM); });
    const p1546v6::FieldProfile profile(in);
    // The field is for 1 kW; RunPointCommand adds the e.r.p.
    return {profile.Predict(path).fieldDbuv, in.frequencyMHz};
}

// The P.1546-1 model as a study reads it: the antenna height above ground,
// land and one kind of sea, no receiver or location terms.
Result Edition1(const Arguments& a)
{
    // Options only P.1546-6 uses, --terrain among them, are refused rather than ignored.
    for (std::string_view option : kEdition6Only)
        if (a.Has(option))
            throw Error("Option " + std::string(option) + " is not used by the P.1546-1 model (--edition 1)");
    for (std::string_view option : kTerrainOptions)
        if (a.Has(option))
            throw Error("Option " + std::string(option) + " is not used by the P.1546-1 model (--edition 1)");
    const double f = Number(a, "--frequency");
    const double t = Number(a, "--time");
    const std::vector<p1546v6::Zone> zones = Zones(a);
    const double h = Number(a, "--ha");
    // The path length sums all zones and seaKm sums the non-Land ones; e.g. Land:10,Warm:5 gives
    // 15 km with 5 km of sea.
    double distanceKm = 0, seaKm = 0;
    std::optional<itu1546::SeaType> sea;
    for (const p1546v6::Zone& zone : zones) {
        distanceKm += zone.km;
        if (zone.kind == ZoneKind::Land) continue;
        seaKm += zone.km;
        // Sea and Cold both map to the cold-sea type; only Warm differs.
        const auto type = zone.kind == ZoneKind::Warm ? itu1546::SeaType::Warm : itu1546::SeaType::Cold;
        // Warm mixed with Sea or Cold throws; Sea next to Cold is the same type and passes.
        if (sea && *sea != type) throw Error("--zones: the P.1546-1 model takes one kind of sea on a path");
        sea = type;
    }
    // Checked only after --zones is parsed, so a zones error is reported first. Here the frequency
    // need only be finite and above 0, with no 30 to 4000 MHz range.
    if (!(f > 0 && std::isfinite(f))) throw Error("--frequency: " + FormatGeneral(f) + " MHz is not above 0 MHz");
    ForOption("--time", [&] { itu1546::CheckTimePercentage(t); });
    // Any fsi::Error the PathProfile constructor throws is reported against --ha.
    const itu1546::PathProfile profile = ForOption("--ha", [&] { return itu1546::PathProfile(t, f, h, sea); });
    return {profile.At(distanceKm, seaKm), f};
}

}  // namespace

bool IsPointCommand(std::string_view name) { return name == "point"; }

std::string PointCommandHelp()
{
    return R"HELP(fsi-study point - one field-strength prediction

usage:
  fsi-study point --frequency MHz --time % --zones KIND:KM[,KIND:KM]...
                  --ha m [--heff m] --h2 m --area AREA [--R2 m] [--R1 m]
                  [--locations %] [--erp kW] [--edition 1|6]
                  [--terrain [--hb m] [--tca deg] [--eff1 deg] [--eff2 deg]
                             [--htter m --hrter m] [--wa m]]

Prints the heading "E (dBuV/m),Lb (dB)" and one line: the field strength for
the e.r.p. and the basic transmission loss, four decimals each.

  --edition 1|6   6 (the default): Rec. ITU-R P.1546-6 (2019), as the ITU-R
                  reference implementation computes it. 1: the P.1546-1
                  (2003) curves as a study reads them (antenna height above
                  ground, land and one kind of sea); the options that model
                  has no use for are refused.
  --frequency MHz 30 to 4000 MHz.
  --time %        percentage of the time, 1 to 50.
  --locations %   percentage of the locations, 1 to 99 (default 50).
  --zones KIND:KM the path's zones in order from the transmitter: KIND Land,
                  Sea, Cold (cold sea) or Warm (warm sea), KM its length (above
                  0); at most 1000 km in all. Sea reads the cold-sea curves.
  --ha m          transmitting antenna height above ground.
  --heff m        its effective height (over the mean terrain 3 to 15 km
                  towards the receiver); default ha; may be negative.
  --h2 m          receiving antenna height above ground (at least 1 m on
                  land, 3 m at the sea).
  --area AREA     the receiver's surroundings: Rural, Suburban, Urban,
                  "Dense Urban" or Sea.
  --R2 m          the receiver's clutter height (default the area's usual
                  10, 10, 15, 20, 10 m).
  --R1 m          the transmitter's clutter height (none: no correction).
  --erp kW        effective radiated power (default 1).
  --terrain       terrain information is available; then:
    --hb m        antenna height over the mean terrain 0.2 d to d (paths
                  below 15 km),
    --tca deg     the receiver's terrain clearance angle,
    --eff1 deg, --eff2 deg
                  the terminals' clearance angles (both: troposcatter floor),
    --htter m, --hrter m
                  terrain heights above sea level at the transmitter and at
                  the receiver,
    --wa m        width of the receiving area (needed when --locations is
                  not 50).
Zero clutter heights (open sites) are accepted.
)HELP";
}

// The model's errors and output errors both end as a boxed message on err with return 1; success
// returns 0.
int RunPointCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        // --help or -h counts only as the sole argument; anywhere else Parse refuses it as an
        // unknown option.
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            out << PointCommandHelp();
        } else {
            const Arguments a = Parse(args);
            // Without --edition the P.1546-6 model runs.
            const std::string edition = a.Has("--edition") ? a.values.find("--edition")->second : "6";
            if (edition != "1" && edition != "6")
                throw Error("--edition: '" + EchoText(edition) + "' is no edition: 1 or 6");
            // The e.r.p. is checked before either model runs, so a bad --erp is reported before
            // any model error.
            const double erpKw = OptionalNumber(a, "--erp").value_or(1);
            if (!(erpKw > 0)) throw Error("--erp: the e.r.p. must be above 0 kW");
            const Result r = edition == "6" ? Edition6(a) : Edition1(a);
            // The field scales with power in dB; e.g. --erp 10 adds 10·log10(10) = 10 dB to the 1
            // kW field.
            const double field = r.fieldDbuv + 10 * std::log10(erpKw);
            // The loss is computed from the 1 kW field, so --erp does not change Lb.
            const double loss = p1546v6::BasicTransmissionLoss(r.fieldDbuv, r.frequencyMHz);
            out << kHeading << '\n' << FormatFixed(field, 0, 4) << ',' << FormatFixed(loss, 0, 4) << '\n';
        }
        // Flushing makes a failed write show in the stream state; the help text is checked this
        // way too.
        out.flush();
        if (!out) throw Error("Unable to write to standard output");
    } catch (const Error& e) {
        err << ErrorBoxText(e.what()) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace fsi
