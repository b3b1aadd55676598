// fsi-study reading and writing settings files.

#include "cli/StudyCommand.h"
#include "settings/FormState.h"
#include "settings/SettingsFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fsi {
namespace {

// Each test gets its own temporary folder. Run empties both streams first, so a test that runs the
// command twice checks only the second run's output.
class StudySettingsOptions : public test::TempFolder {
protected:
    int Run(const std::vector<std::string>& args)
    {
        out_.str({});
        err_.str({});
        return RunStudyCommand(args, out_, err_);
    }
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(StudySettingsOptions, TheFileIsReadBeforeEverySetAndSavedAfterThem)
{
    const auto in = Path("in.ini");
    const auto saved = Path("saved.ini");
    WriteBytes(in, "[Interference]\r\nFrequency=100\r\nProject name=From file\r\nRX type=2\r\n");
    // --settings stands last but is read first: the --set before it still wins.
    ASSERT_EQ(Run({"--set", "Frequency=433", "--save-settings", saved.string(), "--table", Path("t.csv").string(),
                   "--settings", in.string()}),
              0)
        << err_.str();

    // Reloading the saved file shows where each value came from: Frequency from --set, project
    // name and RX type from the file, and Hant wanted from neither.
    FormState form;
    LoadSettings(saved, form);
    EXPECT_EQ(form.study.edtFreq, "433");
    EXPECT_EQ(form.study.edtProjectName, "From file");
    EXPECT_EQ(form.study.cmbRXtype, 2);
    EXPECT_EQ(form.study.edtHantWanted, "40");  // missing from the file: first-start value
}

TEST_F(StudySettingsOptions, TheStudyRunsOnTheLoadedValues)
{
    const auto in = Path("in.ini");
    WriteBytes(in, "[Interference]\nPower wanted=0\n");
    // The loaded "Power wanted=0" reaches the computation: the study ends with exit code 1 and an
    // error that mentions a logarithm.
    EXPECT_EQ(Run({"--settings", in.string()}), 1);
    EXPECT_NE(err_.str().find("logarithm"), std::string::npos) << err_.str();
}

TEST_F(StudySettingsOptions, SavingKeepsTheRestOfAnExistingFile)
{
    const auto file = Path("study.ini");
    WriteBytes(file, "[Notes]\r\nwho=me\r\n[Interference]\r\nWidth=640\r\n");
    ASSERT_EQ(Run({"--settings", file.string(), "--set", "Top=9", "--save-settings", file.string()}), 0) << err_.str();
    const std::string text = ReadBytes(file);
    // The foreign [Notes] section and the file's own Width line stay first, byte for byte. The
    // keys the file lacked, starting with Height, follow Width with the file's "\r\n" ends.
    EXPECT_EQ(text.rfind("[Notes]\r\nwho=me\r\n[Interference]\r\nWidth=640\r\nHeight=722\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nTop=9\r\n"), std::string::npos);
}

TEST_F(StudySettingsOptions, FileErrorsEndTheCommand)
{
    // Neither failure throws out of Run: each gives exit code 1 and one line on the error stream.
    EXPECT_EQ(Run({"--settings", Path("missing.ini").string()}), 1);
    EXPECT_EQ(err_.str(), "Unable to read " + Path("missing.ini").string() + ": No such file or directory.\n");

    const auto target = Path("no-folder") / "out.ini";
    EXPECT_EQ(Run({"--save-settings", target.string()}), 1);
    EXPECT_EQ(err_.str(), "Unable to write to " + target.string() + ": No such file or directory.\n");
}

}  // namespace
}  // namespace fsi
