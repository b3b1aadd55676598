/*
 * Checks that every command-line way of running one study refuses the inputs the window refuses,
 * with the window's message. The run with --picture gives the reference message, and the runs with
 * other outputs, with none, and a one-row batch file must fail with the same text. A second check
 * takes service radius values inside the range and the empty value.
 */
#include "TempFolder.h"

#include "cli/BatchCommand.h"
#include "cli/StudyCommand.h"
#include "study/CsvReader.h"
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fsi::test {
namespace {

class StudyAcceptance : public TempFolder {};

// Values the window's "OK ! " refused while fsi-study without a picture, its
// --ranges and batch rows took them. The window's message is what
// fsi-study --picture prints: it runs the window's whole run, picture
// included, on a picture of the window's size.
TEST_F(StudyAcceptance, EveryRunRefusesWhatTheWindowRefusesWithItsMessage)
{
    // Each case holds the --set assignments and the start of the message every run must print.
    struct Case {
        std::vector<std::string> set;
        const char* message;  // the start of the window's message
    } const cases[] = {
        {{"Distance=1.5"}, "Distance wanted-interferer (km): '1.5' is not a valid integer value."},
        {{"Distance=0"}, "Distance wanted-interferer (km): Floating point division by zero"},
        {{"Distance=1e308"}, "Distance wanted-interferer (km): The distance (1e308 km) is too long for the graph"},
        {{"Distance=1e-300"}, "Distance wanted-interferer (km): Invalid floating point operation"},
        {{"E minimum=1e308"}, "E min (12 dB SINAD) (dBµV/m): Invalid floating point operation"},
        {{"E median=1e308"}, "E comfort (S9) (dBµV/m): Invalid floating point operation"},
        {{"Minimum FS=1e308"}, "minimum FS (dBµV/m): Minimum FS (1e308 dBµV/m) lies above the top of the level scale"},
        {{"Minimum FS=-20.5"}, "minimum FS (dBµV/m): '-20.5' is not a valid integer value."},
        {{"Protection Ratio=3", "Other PR=1e308"}, "Protection Ratio other (dB): Invalid floating point operation"},
        {{"Label=x", "Distance=1001"}, "Distance wanted-interferer (km): The label cannot be placed"},
        {{"Service radius=0"},
         "Service radius (km): The service radius (0 km) must be more than 0 and at most 1000 km."},
        {{"Service radius=-3"}, "Service radius (km): The service radius (-3 km) must be more than 0"},
        {{"Service radius=1000.1"}, "Service radius (km): The service radius (1000.1 km) must be more than 0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> set;
        std::string heading, row;
        // The same assignments give both the --set arguments and a one-row batch file, e.g.
        // {"Protection Ratio=3", "Other PR=1e308"} gives heading "Protection Ratio,Other PR" and
        // row "3,1e308".
        for (const std::string& assignment : c.set) {
            set.insert(set.end(), {"--set", assignment});
            const auto equals = assignment.find('=');
            heading += (heading.empty() ? "" : ",") + assignment.substr(0, equals);
            row += (row.empty() ? "" : ",") + assignment.substr(equals + 1);
        }
        // Puts the case's --set arguments before the given output options.
        const auto with = [&](std::vector<std::string> outputs) {
            outputs.insert(outputs.begin(), set.begin(), set.end());
            return Study(outputs);
        };
        const Result window = with({"--picture", Path("p.png").string()});
        EXPECT_EQ(window.status, 1) << c.message;
        // rfind at position 0 is a starts-with test on the message.
        EXPECT_EQ(window.err.rfind(c.message, 0), 0u) << window.err;

        // Each of these runs must fail with nothing on standard output and exactly the standard
        // error of the --picture run.
        for (const Result& r :
             {with({"--ranges", "-"}), with({"--table", Path("t.csv").string()}),
              with({"--levels", Path("l.csv").string(), "--save-settings", Path("s.ini").string()}), with({})}) {
            EXPECT_EQ(r.status, 1) << c.message;
            EXPECT_EQ(r.out, "") << c.message;
            EXPECT_EQ(r.err, window.err);
        }
        EXPECT_TRUE(Entries().empty()) << c.message;

        WriteBytes(Path("in.csv"), heading + "\n" + row + "\n");
        std::ostringstream out, err;
        // One failing row makes the batch return 1, while it still writes the heading and the row.
        EXPECT_EQ(RunBatchCommand({"batch", Path("in.csv").string(), "--out", "-"}, out, err), 1) << c.message;
        std::istringstream back(out.str());
        CsvReader reader(back);
        ASSERT_TRUE(reader.Next() && reader.Next()) << out.str();
        // The last field, the Error column, plus one newline equals the window's standard error.
        EXPECT_EQ(std::string(reader.Field(reader.Size() - 1)) + "\n", window.err);
        // Removed so each case writes its own one-row file.
        std::filesystem::remove(Path("in.csv"));
    }
}

TEST_F(StudyAcceptance, ServiceRadiusInsideItsRangeAndEmptyAreTaken)
{
    // The empty value is among those taken, as well as both ends 0.1 and 1000.
    for (const char* radius : {"", "0.1", "25", "1000"}) {
        const Result r = Study({"--set", std::string("Service radius=") + radius, "--ranges", "-"});
        EXPECT_EQ(r.status, 0) << radius << ": " << r.err;
        EXPECT_EQ(r.err, "") << radius;
    }
}

}  // namespace
}  // namespace fsi::test
