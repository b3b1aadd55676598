/*
 * Runs the window over a real settings file in a folder made for each process. Opening reads the
 * file, or gives first-start values when there is none; closing writes the file back. A write that
 * fails keeps the window open and shows an error. Open() replaces any earlier window, so a second
 * Open on the same store reads what the first close wrote.
 */
#include "WindowFixture.h"

#include "ui/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

// The window over a real settings file in a folder of its own.
class SettingsFileWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart; removing the folder first drops anything left
        // by an earlier run.
        dir_ = fs::temp_directory_path() / ("fsi_window_ini_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
    void TearDown() override
    {
        // The window is destroyed first, while its folder still exists.
        window_.reset();
        fs::remove_all(dir_);
    }

    // The caller keeps the store, so several windows in one test can use the same file.
    Tfrm1& Open(SettingsStore& store)
    {
        window_ = std::make_unique<Tfrm1>(messages_, store);
        window_->show();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // Lets queued events, such as the activation that loads settings, run before the test
        // reads controls.
        QApplication::processEvents();
        return *window_;
    }
    // Edit reads from window_, so after a second Open it finds the new window's controls.
    QLineEdit* Edit(const char* name) { return window_->findChild<QLineEdit*>(QLatin1String(name)); }

    static std::string Read(const fs::path& file)
    {
        // A missing file gives an empty string rather than an error.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    RecordingMessages messages_;
    std::unique_ptr<Tfrm1> window_;
};

TEST_F(SettingsFileWindowTest, NoFileGivesTheFirstStartValuesAndACloseWritesThemBack)
{
    SettingsFileStore store(dir_ / "fsi.ini");
    Tfrm1& window = Open(store);
    // First-start geometry, since no file exists yet.
    EXPECT_EQ(window.frameGeometry(), QRect(22, 0, 1024, 722));
    EXPECT_EQ(Edit("edtMinimumFS")->text(), QStringLiteral("30"));
    EXPECT_EQ(Edit("edtWWloc2")->text(), QStringLiteral("JO20SN"));
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("rdbdBuVm"))->isChecked());
    EXPECT_EQ(window.findChild<RadioGroup*>(QStringLiteral("rdgPRMode"))->ItemIndex(), 2);

    Edit("edtFreq")->setText(QStringLiteral("450"));
    Edit("edtProjectName")->setText(QStringLiteral("North link"));
    window.findChild<QRadioButton*>(QStringLiteral("rdbSmeter"))->setChecked(true);
    window.findChild<QComboBox*>(QStringLiteral("cmbRXtype"))->setCurrentIndex(3);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(messages_.shown.empty());

    const std::string ini = Read(dir_ / "fsi.ini");
    // The file must start with its section header.
    EXPECT_EQ(ini.rfind("[Interference]", 0), 0u) << ini;
    // The key "microvolt " is written with its trailing space.
    for (const char* line : {"Frequency=450", "Project name=North link", "Smeter=1", "dBuV/m=0", "RX type=3",
                             "Width=1024", "microvolt =0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;

    // The next start finds them.
    Tfrm1& again = Open(store);
    // These reads come from the new window, which got its values only from the file.
    EXPECT_EQ(Edit("edtFreq")->text(), QStringLiteral("450"));
    EXPECT_EQ(Edit("edtProjectName")->text(), QStringLiteral("North link"));
    EXPECT_TRUE(again.findChild<QRadioButton*>(QStringLiteral("rdbSmeter"))->isChecked());
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("cmbRXtype"))->currentIndex(), 3);
}

TEST_F(SettingsFileWindowTest, TheOtherRatioAndTheLabelComeBackAfterARestart)
{
    SettingsFileStore store(dir_ / "fsi.ini");
    // Opened and closed with nothing changed: only first-start values are written.
    Open(store).close();
    // At their first-start values they are not written: the file is the classic one.
    const std::string classic = Read(dir_ / "fsi.ini");
    EXPECT_EQ(classic.find("Other PR"), std::string::npos) << classic;
    EXPECT_EQ(classic.find("Label"), std::string::npos) << classic;

    Tfrm1& window = Open(store);
    window.findChild<RadioGroup*>(QStringLiteral("rdgPR"))->SetItemIndex(3);
    Edit("edtPR")->setText(QStringLiteral("25"));
    Edit("edtLabel")->setText(QStringLiteral("Hill"));
    window.close();
    const std::string ini = Read(dir_ / "fsi.ini");
    // The surrounding newlines match whole lines, so "Protection Ratio=3" cannot match "Protection
    // Ratio=30".
    for (const char* line : {"\nProtection Ratio=3\n", "\nOther PR=25\n", "\nLabel=Hill\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;

    Tfrm1& again = Open(store);
    EXPECT_EQ(again.findChild<RadioGroup*>(QStringLiteral("rdgPR"))->ItemIndex(), 3);
    EXPECT_EQ(Edit("edtPR")->text(), QStringLiteral("25"));
    EXPECT_EQ(Edit("edtLabel")->text(), QStringLiteral("Hill"));
}

TEST_F(SettingsFileWindowTest, AnUnwritableFileKeepsTheWindowOpenWithTheMessage)
{
    // A folder where the file should be: no program can write it, root neither.
    const fs::path file = dir_ / "fsi.ini";
    // A directory at the file's path: the write fails with "Is a directory".
    fs::create_directory(file);
    SettingsFileStore store(file);
    Tfrm1& window = Open(store);
    Edit("edtFreq")->setText(QStringLiteral("123"));
    window.close();
    // The failed save refuses the close.
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(messages_.Texts(RecordingMessages::Kind::Error).size(), 1u);
    EXPECT_EQ(messages_.Texts(RecordingMessages::Kind::Error)[0],
              "Unable to write to " + file.string() + ": Is a directory.");
    // The entry the user typed survives the refused close.
    EXPECT_EQ(Edit("edtFreq")->text(), QStringLiteral("123"));

    // Once the directory is gone, the second close writes the file and the window goes.
    fs::remove(file);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(Read(file).find("Frequency=123"), std::string::npos);
}

}  // namespace
}  // namespace fsi::testing
