/*
 * Implements the fixture helpers. RecordingMessages records each box together with whether the
 * override cursor was on. MemorySettings keeps a FormState in memory and can be made to fail on
 * save. WindowTest builds and shows the window over these recorders, and WindowInOwnFolder runs it
 * inside a new working directory. IsStampedName checks names that carry a 14-digit stamp.
 */
#include "WindowFixture.h"

#include "common/Error.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

#include <unistd.h>

namespace fsi::testing {

// Texts of one kind, in the order they were shown.
std::vector<std::string> RecordingMessages::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const auto& s : shown)
        if (s.kind == kind) texts.push_back(s.text);
    return texts;
}

void RecordingMessages::Record(Kind kind, const std::string& text)
{
    // The cursor state is taken as the box comes up, for the busy-pointer checks.
    shown.push_back({kind, text, QApplication::overrideCursor() != nullptr});
}

// Copies the stored state over the form but keeps the window's own edtMAXIMUMFS, counting each
// load.
void MemorySettings::Load(FormState& form)
{
    ++loads;
    const StudyEntries kept = form.study;
    form = stored;
    form.study.edtMAXIMUMFS = kept.edtMAXIMUMFS;
}

void MemorySettings::Save(const FormState& form)
{
    // Throws before storing, so stored and saves stay unchanged after a failure.
    if (failSave) throw Error("Unable to write to /nowhere/fsi.ini");
    stored = form;
    ++saves;
}

void WindowTest::SetUp() { OpenWindow(); }

void WindowTest::TearDown()
{
    window.reset();
    // Lets events left by the window's destruction run before the next test.
    QApplication::processEvents();
}

void WindowTest::OpenWindow()
{
    window = std::make_unique<Tfrm1>(messages, settings, &clock);
    window->show();
    // A failed ASSERT here returns only from OpenWindow, not from the test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
}

void WindowInOwnFolder::SetUp()
{
    namespace fs = std::filesystem;
    // Saved so that TearDown can return to it before removing dir_.
    previous_ = fs::current_path();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite, process id and test name make each folder distinct.
    dir_ = fs::temp_directory_path() /
           ("fsi_" + std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    // The directory is made current before the window opens, so its relative writes land here.
    fs::current_path(dir_);
    WindowTest::SetUp();
}

void WindowInOwnFolder::TearDown()
{
    WindowTest::TearDown();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
}

std::vector<std::string> WindowInOwnFolder::Files() const
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir_).string());
    return files;
}

bool IsStampedName(const std::string& name, const std::string& folder, const std::string& prefix,
                   const std::string& project, const std::string& extension)
{
    const std::string head = folder + prefix;
    const std::string tail = "_" + project + extension;
    // The stamp must be exactly 14 characters; e.g. "results/" with "interference_" (21) plus 14
    // plus "_P.jpg" (6) needs 41 characters.
    if (name.size() != head.size() + 14 + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string stamp = name.substr(head.size(), 14);
    // The stamp may contain digits only.
    return std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace fsi::testing
