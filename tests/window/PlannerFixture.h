/*
 * Provides the fixture for tests that drive the window as a planner does, each in a fresh
 * temporary working folder with scripted file dialogs. ScriptedFileDialogs gives one prepared
 * answer to every save or open question and logs each question. PlannerTest moves the process into
 * its own folder before the base SetUp, then hands the window the scripted dialogs. TearDown
 * undoes both in reverse order. Shown snapshots the grids, nine labels, the picture and the scale,
 * ExpectSame compares two snapshots, and ReadBytes loads a file whole for byte-exact checks.
 */
#pragma once

// The window in a working folder of its own, with scripted file dialogs:
// the fixture of the tests that use the window as a planner does.

#include "WindowFixture.h"

#include "graph/PlotScale.h"
#include "graph/QtRasterCanvas.h"
#include "study/TextGrid.h"
#include "ui/FileDialogs.h"
#include "ui/GridModel.h"
#include "ui/PictureWidget.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fsi::testing {

namespace fs = std::filesystem;

// Answers the file dialogs with prepared names and records the questions.
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> AskSaveFile(const std::string& caption, const std::string&,
                                           const std::string& suggested) override
    {
        // The caption and suggested name are joined with " / ", so a test can expect e.g. "Save
        // study as / UNTITLED.ini"; the filter argument is ignored.
        asked.push_back(caption + " / " + suggested);
        // An empty answer stands for a cancelled dialog; the same answer serves every later
        // question until the test changes it.
        return answer;
    }
    std::optional<std::string> AskOpenFile(const std::string& caption, const std::string&) override
    {
        asked.push_back(caption);
        return answer;
    }

    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

inline std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads raw bytes with no newline translation; a file that cannot be opened yields an empty
    // string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window in a working folder of its own, with scripted file dialogs.
class PlannerTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Kept so TearDown can return the process to where it was.
        previous_ = fs::current_path();
        // The process id and test name make the folder unique per run and test; remove_all clears
        // what an earlier, interrupted run of the same name left behind.
        dir_ = fs::temp_directory_path() / ("fsi_planner_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        // Done before the base SetUp, so relative paths the window uses resolve inside dir_ from
        // the start.
        fs::current_path(dir_);
        WindowTest::SetUp();
        // From here on every file question the window asks goes to `dialogs`.
        window->SetFileDialogs(dialogs);
    }
    void TearDown() override
    {
        // The window is torn down first, so the folder is left and deleted only after the window
        // is done with it.
        WindowTest::TearDown();
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    // Everything a run shows, to compare before and after.
    struct Results {
        // Empty placeholders; Shown replaces both grids.
        MemoryTextGrid table{0, 0};
        MemoryTextGrid levels{0, 0};
        std::vector<std::string> labels;
        QImage picture;
        PlotScale scale;
    };
    Results Shown()
    {
        Results r;
        r.table = window->ResultsGrid().Cells();
        r.levels = window->LevelGrid().Cells();
        for (const char* name : {"lblKfactor", "lblEmax", "lblAmplitudeY", "lblKY", "lblGradY", "lblDmax",
                                 "lblAmplitudeX", "lblKX", "lblGradX"})
            r.labels.push_back(LabelText(name));
        // copy() takes a deep copy, so later runs painting the widget's image leave the snapshot
        // as it was.
        r.picture = window->Picture().Image().copy();
        r.scale = window->ShownScale();
        return r;
    }
    // Grids use ASSERT, so the first differing cell ends the check; column counts come from `a`
    // only. The Save canvas is compared with `b`, the expected snapshot.
    void ExpectSame(const Results& a, const Results& b)
    {
        for (const auto& [x, y] : {std::pair{&a.table, &b.table}, std::pair{&a.levels, &b.levels}}) {
            ASSERT_EQ(x->RowCount(), y->RowCount());
            for (int row = 0; row < x->RowCount(); ++row)
                for (int col = 0; col < x->ColCount(); ++col)
                    ASSERT_EQ(x->Cell(col, row), y->Cell(col, row)) << "cell " << col << ", " << row;
        }
        EXPECT_EQ(a.labels, b.labels);
        EXPECT_TRUE(a.picture == b.picture) << "the picture differs";
        EXPECT_TRUE(window->PictureCanvas().Image() == b.picture) << "the picture \"&Save\" writes differs";
        EXPECT_EQ(a.scale.KX, b.scale.KX);
        EXPECT_EQ(a.scale.KY, b.scale.KY);
        EXPECT_EQ(a.scale.BaseLevel, b.scale.BaseLevel);
    }
    QWidget* FocusedInWindow() const { return window->focusWidget(); }

    ScriptedFileDialogs dialogs;
    fs::path previous_;
    fs::path dir_;
};

}  // namespace fsi::testing
