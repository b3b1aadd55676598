// The P.1546-6 model against the ITU-R reference implementation's own
// output: the stored table of cases without terrain information, and the
// field after the mixed-path step (step 11) of the 52 published validation
// logs. (The logs' final fields are checked through fsi-study point by
// p1546v6_validation.py.)

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/P1546v6Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace fsi::p1546v6;

const std::filesystem::path kDataDir = FSI_P1546V6_DATA_DIR;

// Returns every field, empty ones included, so column positions stay fixed: "a,,b" gives {"a", "",
// "b"}, a trailing separator adds an empty last field, and an empty line gives one empty field.
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        // On the last field end is npos, so end - start is huge and substr simply takes the rest
        // of the line.
        fields.push_back(line.substr(start, end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    // A file that cannot be opened yields no lines rather than an error, so callers must check
    // what they get back.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

double Number(const std::string& text) { return fsi::ParseDecimal(text); }

// Maps a printed area name back by trying each of the five areas through AreaName; an unknown name
// throws fsi::Error and fails the test.
ReceiverArea AreaNamed(const std::string& name)
{
    for (const auto area : {ReceiverArea::Rural, ReceiverArea::Suburban, ReceiverArea::Urban, ReceiverArea::DenseUrban,
                            ReceiverArea::Sea})
        if (AreaName(area) == name) return area;
    throw fsi::Error("no area " + name);
}

// Parses "Kind:km" items separated by ';'. For example, "Land:5;Cold:15" gives Land 5 km then Cold
// 15 km. An unknown kind or a missing ":km" part throws std::out_of_range from at(), and so does
// empty text.
std::vector<Zone> ZonesOf(const std::string& text)
{
    std::vector<Zone> zones;
    for (const std::string& item : Split(text, ';')) {
        const auto parts = Split(item, ':');
        const std::map<std::string, ZoneKind> kinds = {
            {"Land", ZoneKind::Land}, {"Sea", ZoneKind::Sea}, {"Cold", ZoneKind::Cold}, {"Warm", ZoneKind::Warm}};
        zones.push_back({kinds.at(parts.at(0)), Number(parts.at(1))});
    }
    return zones;
}

TEST(P1546v6Reference, StoredTableWithoutTerrainInformation)
{
    const auto lines = Lines(kDataDir / "reference_pathinfo0.csv");
    // Lines returns nothing for a missing file, so this size check is what reports it.
    ASSERT_GT(lines.size(), 1000u) << "the stored table is missing";
    ASSERT_EQ(lines.front(), "f,t,q,zones,ha,heff,h2,R2,area,R1,E,Lb");
    double worst = 0;
    int refused = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto c = Split(lines[i], ',');
        ASSERT_EQ(c.size(), 12u) << lines[i];
        StationInputs in;
        in.frequencyMHz = Number(c[0]);
        in.timePercent = Number(c[1]);
        in.locationPercent = Number(c[2]);
        in.haM = Number(c[4]);
        in.heffM = Number(c[5]);
        in.h2M = Number(c[6]);
        in.r2M = Number(c[7]);
        in.area = AreaNamed(c[8]);
        // An empty R1 column leaves r1M at its default.
        if (!c[9].empty()) in.r1M = Number(c[9]);
        const PathShares path = SharesOf(ZonesOf(c[3]));
        // "none" marks a case the reference refused; the model must refuse it too by throwing.
        if (c[10] == "none") {
            ++refused;
            EXPECT_THROW(FieldProfile(in).Predict(path), fsi::Error) << "line " << i + 1 << ": " << lines[i];
            continue;
        }
        try {
            const double e = FieldProfile(in).Predict(path).fieldDbuv;
            // The loss is derived from the predicted field rather than read from the table, so
            // both columns test the model's result.
            const double lb = BasicTransmissionLoss(e, in.frequencyMHz);
            EXPECT_NEAR(e, Number(c[10]), 0.01) << "line " << i + 1 << ": " << lines[i];
            EXPECT_NEAR(lb, Number(c[11]), 0.01) << "line " << i + 1 << ": " << lines[i];
            worst = std::max(worst, std::abs(e - Number(c[10])));
        } catch (const fsi::Error& e) {
            ADD_FAILURE() << "line " << i + 1 << ": " << e.what() << ": " << lines[i];
        }
    }
    // Makes sure the table still contains refused cases, so the throwing branch is really
    // exercised.
    EXPECT_GT(refused, 0);
    // The largest field difference is stored in the test's recorded properties, for example the
    // XML report.
    RecordProperty("largest_difference_db", std::to_string(worst));
}

// The validation logs: "name,ref,step,value," lines.
std::map<std::string, std::string> LogValues(const std::filesystem::path& log)
{
    // Lines with fewer than four fields are skipped, and a repeated name keeps its last value.
    std::map<std::string, std::string> values;
    for (const std::string& line : Lines(log)) {
        const auto parts = Split(line, ',');
        if (parts.size() >= 4) values[std::string(fsi::TrimBlanks(parts[0]))] = std::string(fsi::TrimBlanks(parts[3]));
    }
    return values;
}

// Half a unit of the last digit the log prints (six significant digits).
double PrintedResolution(const std::string& text)
{
    // For example, "12.3456" has four decimals and gives 0.5e-4. Text without a dot gives 0.5.
    const std::size_t dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals);
}

TEST(P1546v6Reference, MixedPathFieldOfTheValidationLogs)
{
    const std::filesystem::path folder = kDataDir / "validation";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "results")) {
        const std::string name = entry.path().filename().string();
        const auto v = LogValues(entry.path());
        // The profile's name is the log's name cut at the last '_' that starts no later than 9
        // characters before its end, with ".csv" appended.
        const std::string profileName = name.substr(0, name.rfind('_', name.size() - 9)) + ".csv";
        const auto profile = Lines(folder / profileName);
        const auto begin = std::find(profile.begin(), profile.end(), "{Begin of Profile}");
        ASSERT_NE(begin, profile.end()) << profileName;
        const int points = static_cast<int>(Number(Split(*(begin + 1), ',').at(1)));

        StationInputs in;
        in.frequencyMHz = Number(v.at("Frequency f (MHz)"));
        in.timePercent = Number(v.at("Percentage time t (%)"));
        in.haM = Number(v.at("Tx antenna height a. g. ha (m)"));
        in.heffM = Number(v.at("Tx antenna height h1 (m)"));
        in.h2M = Number(v.at("Rx antenna height a. g. h2 (m)"));
        in.r2M = Number(v.at("Rx clutter height R2 (m)"));
        in.area = AreaNamed(v.at("Rx clutter type"));
        in.r1M = Number(v.at("Tx clutter height R1 (m)"));
        TerrainInputs t;
        if (!v.at("Tx antenna height hb (m)").empty()) t.hbM = Number(v.at("Tx antenna height hb (m)"));
        // The logged clearance angle serves as both tca and the receiver's effective angle.
        t.tcaDeg = t.thetaEff2Deg = Number(v.at("Terrain clearance angle tca (deg)"));
        t.thetaEff1Deg = Number(v.at("Tx effective TCA  theta_eff1 (deg)"));
        t.terrainHeights =
            TerminalHeights{Number(Split(*(begin + 2), ',').at(1)), Number(Split(*(begin + 1 + points), ',').at(1))};
        t.areaWidthM = 500;
        in.terrain = t;
        std::vector<Zone> zones;
        // Only stretches of positive length become zones, because SharesOf throws on a zone of
        // zero length.
        if (Number(v.at("Land path (km)")) > 0) zones.push_back({ZoneKind::Land, Number(v.at("Land path (km)"))});
        if (Number(v.at("See path (km)")) > 0) zones.push_back({ZoneKind::Sea, Number(v.at("See path (km)"))});

        // If Predict throws, gtest fails this test and skips the remaining logs.
        const Prediction p = FieldProfile(in).Predict(SharesOf(zones));
        const std::string logged = v.at("Field strength (dBuV/m)");
        // The inputs are logged to six digits too: 1e-4 dB more for them.
        EXPECT_NEAR(p.mixedFieldDbuv, Number(logged), PrintedResolution(logged) + 1e-4) << name;
        EXPECT_NEAR(p.maximumDbuv, Number(v.at("Maximum field strength Emax (dBuV/m)")), 1e-3) << name;
        EXPECT_NEAR(p.fieldDbuv, Number(v.at("Resulting field strength for Ptx = 1kW (dBuV/m)")), 1e-3) << name;
        ++checked;
    }
    // The directory order does not matter, but the count catches logs that are missing or were
    // skipped.
    EXPECT_EQ(checked, 52);
}

}  // namespace
