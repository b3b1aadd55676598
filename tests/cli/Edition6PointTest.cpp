// A P.1546-6 study against fsi-study point: every cell of its field-strength
// table is the point calculator's field for the same station, path and
// receiver (the e.r.p. in kW), and each range the study gives lies where the
// point calculator's fields cross the level it is about.

#include "cli/PointCommand.h"

#include "SilentMessages.h"

#include "common/NumberText.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One study's inputs as the text a form entry holds; an empty string leaves that entry blank and
// keeps the matching option off the point command line. area indexes kAreas, and a seaType of 1
// selects a warm sea while any other value selects a cold one.
struct Case {
    const char* freq;
    const char* powerWanted;  // W
    // Also in W, like powerWanted; Field divides it by 1000 because the point command takes the
    // e.r.p. in kW.
    const char* powerInterferer;
    const char* haWanted;
    const char* heffWanted;
    const char* haInterferer;
    const char* heffInterferer;
    const char* h2;
    int area;
    const char* r2;
    const char* qWanted;
    const char* qInterferer;
    const char* tropo;
    const char* distance;
    const char* seaFrom;
    const char* seaTo;
    int seaType;
};

// Indexed by Case::area and spelled as --area takes them, so area 3 gives "Dense Urban".
const char* const kAreas[] = {"Rural", "Suburban", "Urban", "Dense Urban"};

// One station as the point calculator takes it: its path of d km from its
// own place, zones in order from it.
struct PointStation {
    // Held by reference, so a PointStation must not outlive the Case it was built from.
    const Case& c;
    // The wanted station sits at 0 km on the study's axis, and the interferer sits at the study's
    // distance.
    double positionKm;
    // True when the station's path runs towards larger km. The interferer's path runs back towards
    // 0, so its zones are listed in reverse.
    bool towardsHigher;
    const char* power;
    const char* ha;
    const char* heff;
    const char* q;

    // Runs the point command with this station's own entries and reads the first field of the
    // second output line, the text between the first newline and the next comma. --heff and --R2
    // are passed only when the case fills them. The power goes in kW, so 30 W becomes 0.03.
    double Field(double d, const char* time) const
    {
        std::vector<std::string> args = {"--frequency", c.freq, "--time", time, "--locations", q,
                                         "--ha",        ha,     "--h2",   c.h2, "--area",      kAreas[c.area]};
        if (*heff) args.insert(args.end(), {"--heff", heff});
        if (*c.r2) args.insert(args.end(), {"--R2", c.r2});
        args.insert(args.end(), {"--erp", fsi::FormatGeneral(fsi::ParseDecimal(power) / 1000), "--zones", Zones(d)});
        std::ostringstream out, err;
        // ASSERT_ cannot be used in a function that returns double, so a failed run is only
        // reported, and parsing goes on with whatever was written.
        EXPECT_EQ(fsi::RunPointCommand(args, out, err), 0) << err.str();
        const std::string text = out.str();
        const std::size_t line = text.find('\n') + 1;
        return fsi::ParseDecimal(text.substr(line, text.find(',', line) - line));
    }

    // Builds the --zones text for a path of d km. start and end span the path on the study's axis:
    // [0, d] for the wanted station, and [D-d, D] for the interferer at D.
    std::string Zones(double d) const
    {
        const double start = towardsHigher ? positionKm : positionKm - d;
        const double end = start + d;
        std::vector<std::pair<const char*, double>> zones;
        if (*c.seaFrom) {
            // Clamping the sea to the path's span turns the part of the sea outside the path into
            // zero-length pieces, which the loop below drops. Case 3 traced: interferer at 300
            // with d=200 gives start 100 and end 300. The sea from 40 to 130 becomes 100 to 130,
            // so the zones are Land 0, Warm 30, Land 170.
            const double from = std::clamp(fsi::ParseDecimal(c.seaFrom), start, end);
            const double to = std::clamp(fsi::ParseDecimal(c.seaTo), start, end);
            const char* sea = c.seaType == 1 ? "Warm" : "Cold";
            zones = {{"Land", from - start}, {sea, to - from}, {"Land", end - to}};
            // Reversing puts the zones in order from the station, so the case 3 interferer path
            // above reads Land:170 then Warm:30.
            if (!towardsHigher) std::reverse(zones.begin(), zones.end());
        } else {
            zones = {{"Land", d}};
        }
        std::string text;
        for (const auto& [kind, km] : zones) {
            // Drops empty or rounding-small pieces. In case 4 the wanted path of 30 km lies
            // entirely within the sea from 0 to 60, so only Cold:30 remains. The negated test also
            // drops NaN.
            if (!(km > 1e-9)) continue;
            if (!text.empty()) text += ',';
            text += std::string(kind) + ":" + fsi::FormatFixed(km, 1, 9);
        }
        return text;
    }
};

TEST(Edition6Study, TableAndRangesAgreeWithThePointCalculator)
{
    // The four cases vary the frequency, blank and given heff, each area, R2, the location and
    // time percentages, and the sea: none, a sea partly on the path, and a sea covering the whole
    // path.
    const Case cases[] = {
        {"160", "30", "47", "40", "", "100", "", "10", 0, "", "50", "50", "1", "200", "", "", 0},
        {"900", "100", "1000", "5", "-20", "30", "120", "1.5", 2, "", "90", "50", "10", "80", "", "", 0},
        {"450", "10", "500", "60", "", "250", "40", "3", 3, "25", "70", "10", "5", "300", "40", "130", 1},
        {"3700", "1", "20", "15", "", "8", "", "20", 1, "6", "50", "95", "50", "60", "0", "60", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.freq) + " MHz, D " + c.distance);
        fsi::StudyParameters p;
        auto& e = p.entries;
        e.cmbEdition = 1;
        e.edtFreq = c.freq;
        e.edtPowerWanted = c.powerWanted;
        e.edtPowerInterferer = c.powerInterferer;
        e.edtHantWanted = c.haWanted;
        e.edtHeffWanted = c.heffWanted;
        e.edtHantInterferer = c.haInterferer;
        e.edtHeffInterferer = c.heffInterferer;
        e.edtRxHeight = c.h2;
        e.cmbRxArea = c.area;
        e.edtR2 = c.r2;
        e.edtLocationsWanted = c.qWanted;
        e.edtLocationsInterferer = c.qInterferer;
        e.edtTropoTime = c.tropo;
        e.edtDistance = c.distance;
        e.edtSeaFrom = c.seaFrom;
        e.edtSeaTo = c.seaTo;
        e.rdgSeaType = c.seaType;
        // E min 20 and E comfort 35 are the levels the noise crossings below subtract, so changing
        // one means changing the other.
        e.edtEminimum = "20";
        e.edtEmedian = "35";
        fsi::test::SilentMessages messages;
        fsi::MemoryLabel label;
        // Both grids must be initialised before ComputeStudyTables fills them. The field-strength
        // grid's row index is the distance in km used for the point runs.
        fsi::MemoryTextGrid levels(fsi::kLevelCols, fsi::kLevelInitialRows),
            table(fsi::kFieldStrengthCols, fsi::kFieldStrengthRows);
        fsi::InitLevelGrid(levels);
        fsi::InitFieldStrengthGrid(table);
        fsi::ComputeStudyTables(p, messages, label, levels, table);
        const fsi::StudyRanges ranges = fsi::ComputeRanges(p);

        const double distance = fsi::ParseDecimal(c.distance);
        // The same case feeds both stations, and they differ only in position, direction and their
        // own entries.
        const PointStation wanted{c, 0, true, c.powerWanted, c.haWanted, c.heffWanted, c.qWanted};
        const PointStation interferer{
            c, distance, false, c.powerInterferer, c.haInterferer, c.heffInterferer, c.qInterferer};
        // Each cell is the point value rounded to two decimals.
        const auto expectCell = [&](int col, int row, double point) {
            // The cell text is the point value rounded to two decimals, so it may differ by at
            // most 0.005; the extra 0.00001 allows for binary rounding.
            const double cell = fsi::ParseDecimal(table.Cell(col, row));
            EXPECT_LE(std::abs(cell - point), 0.00501) << "row " << row << " column " << col;
        };
        // Checks every row from 1 to 39, then every seventh row (40, 47, 54 and so on) up to the
        // last one, which limits the number of point runs.
        for (int row = 1; row < fsi::kFieldStrengthRows; row += row < 40 ? 1 : 7) {
            expectCell(fsi::kColWantedSteady, row, wanted.Field(row, "50"));
            expectCell(fsi::kColWantedTropo, row, wanted.Field(row, c.tropo));
            expectCell(fsi::kColInterfererSteady, row, interferer.Field(row, "50"));
            expectCell(fsi::kColInterfererTropo, row, interferer.Field(row, c.tropo));
        }

        // A range shown as R: the point fields cross its level within R +- 0.05 km.
        const auto expectCrossing = [&](int k, auto margin) {
            // A range with no km value is skipped. Otherwise the margin must be at least 0 just
            // inside r-0.0501 and below 0 just beyond r+0.0501, which places the sign change
            // within that window.
            if (!ranges[k].km) return;
            const double r = *ranges[k].km;
            EXPECT_GE(margin(r - 0.0501), 0) << fsi::kRangeNames[k] << " " << ranges[k].text;
            EXPECT_LT(margin(r + 0.0501), 0) << fsi::kRangeNames[k] << " " << ranges[k].text;
        };
        expectCrossing(fsi::kRangeNoiseEmin, [&](double x) { return wanted.Field(x, "50") - 20; });
        expectCrossing(fsi::kRangeNoiseEcomfort, [&](double x) { return wanted.Field(x, "50") - 35; });
        const double pr = p.ProtectionRatioDb;
        // The receiver at x km from the wanted station is distance-x km from the interferer. In
        // case 1, with D = 200 and x = 50, the interferer path is 150 km. The interferer's field
        // plus the protection ratio is the level the wanted field must exceed.
        expectCrossing(fsi::kRangeInterferenceSteady,
                       [&](double x) { return wanted.Field(x, "50") - (interferer.Field(distance - x, "50") + pr); });
        // Only the interferer uses the tropo time percentage here; the wanted field stays at 50%.
        expectCrossing(fsi::kRangeInterferenceTropo, [&](double x) {
            return wanted.Field(x, "50") - (interferer.Field(distance - x, c.tropo) + pr);
        });
    }
}

}  // namespace
