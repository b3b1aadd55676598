/*
 * Starts the window the way main() does, with a store at the path ChooseSettingsLocation picks for
 * a given program path and home folder. The tests check where the file lands: beside the program
 * when that folder can be written, under home/.config/fsi when it cannot, and which error is shown
 * when both fail. One test checks the window icon at several sizes.
 */
#include "WindowFixture.h"

#include "ProgramIn.h"
#include "ReadOnlyFolder.h"
#include "TempFolder.h"
#include "settings/SettingsLocation.h"
#include "ui/AppIcon.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

using test::ProgramIn;

// The window started as main() starts it, from the place the rule chooses.
class InstalledWindow : public test::TempFolder {
protected:
    // The window goes before the store it was built on, then the temporary folder.
    void TearDown() override
    {
        window_.reset();
        store_.reset();
        TempFolder::TearDown();
    }

    Tfrm1& Start(const SettingsSystem& system)
    {
        // The old window is destroyed before the store it was given is replaced.
        window_.reset();
        store_ = std::make_unique<SettingsFileStore>(ChooseSettingsLocation(system));
        window_ = std::make_unique<Tfrm1>(messages_, *store_);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QApplication::processEvents();
        return *window_;
    }
    QLineEdit* Edit(const char* name) { return window_->findChild<QLineEdit*>(QLatin1String(name)); }
    void ClickClose() { window_->findChild<QPushButton*>(QStringLiteral("btnClose"))->click(); }

    RecordingMessages messages_;
    std::unique_ptr<SettingsFileStore> store_;
    std::unique_ptr<Tfrm1> window_;
};

TEST_F(InstalledWindow, InAReadOnlyFolderCloseSavesIntoTheUserFolderAndTheNextStartReadsIt)
{
    fs::create_directory(Path("program"));
    fs::create_directory(Path("home"));
    const test::ReadOnlyFolder readOnly(Path("program"));
    // Skipped when no read-only folder can be made here; the test would prove nothing otherwise.
    if (!readOnly.Failure().empty()) GTEST_SKIP() << "no read-only folder can be made here: " << readOnly.Failure();
    const ProgramIn system(Path("program") / "fsi", Path("home"));
    // The per-user file used when the program folder is read-only.
    const fs::path userFile = Path("home") / ".config" / "fsi" / "fsi.ini";

    Tfrm1& window = Start(system);
    Edit("edtFreq")->setText(QStringLiteral("450"));
    Edit("edtProjectName")->setText(QStringLiteral("Read-only install"));
    ClickClose();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_NE(ReadBytes(userFile).find("Frequency=450"), std::string::npos);
    // Nothing may be written beside the program.
    EXPECT_FALSE(fs::exists(Path("program") / "fsi.ini"));

    Start(system);
    EXPECT_EQ(Edit("edtFreq")->text(), QStringLiteral("450"));
    EXPECT_EQ(Edit("edtProjectName")->text(), QStringLiteral("Read-only install"));
}

TEST_F(InstalledWindow, ASaveFailingInTheUserFolderTooNamesThatFileAndKeepsTheWindowOpen)
{
    fs::create_directory(Path("program"));
    fs::create_directory(Path("home"));
    // A file where the configuration folder would be made.
    WriteBytes(Path("home") / ".config", "");
    const test::ReadOnlyFolder readOnly(Path("program"));
    if (!readOnly.Failure().empty()) GTEST_SKIP() << "no read-only folder can be made here: " << readOnly.Failure();
    const ProgramIn system(Path("program") / "fsi", Path("home"));

    Tfrm1& window = Start(system);
    Edit("edtFreq")->setText(QStringLiteral("123"));
    ClickClose();
    // The failed save keeps the window open, and the error names the per-user file.
    EXPECT_TRUE(window.isVisible());
    const auto errors = messages_.Texts(RecordingMessages::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Unable to write to " + (Path("home") / ".config" / "fsi" / "fsi.ini").string() + ": Not a directory.");
    EXPECT_EQ(Edit("edtFreq")->text(), QStringLiteral("123"));
}

TEST_F(InstalledWindow, AWritableProgramFolderKeepsTheFileBesideTheProgram)
{
    fs::create_directory(Path("program"));
    const ProgramIn system(Path("program") / "fsi", Path("home"));
    Tfrm1& window = Start(system);
    Edit("edtFreq")->setText(QStringLiteral("77"));
    ClickClose();
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(ReadBytes(Path("program") / "fsi.ini").find("Frequency=77"), std::string::npos);
    // With a writable program folder, the home folder is never even created.
    EXPECT_FALSE(fs::exists(Path("home")));
}

TEST_F(InstalledWindow, TheWindowShowsTheProgramIcon)
{
    fs::create_directory(Path("program"));
    const Tfrm1& window = Start(ProgramIn(Path("program") / "fsi", Path("home")));
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
        // The drawing, not an empty picture: the plate's border is opaque at
        // the middle of the top edge, the rounded corner transparent.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 32 + 1)), 255) << size;
        // The corner pixel must be fully transparent.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    }
}

}  // namespace
}  // namespace fsi::testing
