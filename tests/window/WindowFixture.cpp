#include "WindowFixture.h"

#include "common/Error.h"

#include <QApplication>
#include <QTest>

namespace fsi::testing {

std::vector<std::string> RecordingMessages::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const auto& s : shown)
        if (s.kind == kind) texts.push_back(s.text);
    return texts;
}

void RecordingMessages::Record(Kind kind, const std::string& text)
{
    shown.push_back({kind, text, QApplication::overrideCursor() != nullptr});
}

void MemorySettings::Load(FormState& form)
{
    ++loads;
    const StudyEntries kept = form.study;
    form = stored;
    form.study.edtPR = kept.edtPR;
    form.study.edtLabel = kept.edtLabel;
    form.study.edtMAXIMUMFS = kept.edtMAXIMUMFS;
}

void MemorySettings::Save(const FormState& form)
{
    if (failSave) throw Error("Unable to write to /nowhere/fsi.ini");
    stored = form;
    ++saves;
}

void WindowTest::SetUp()
{
    OpenWindow();
}

void WindowTest::TearDown()
{
    window.reset();
    QApplication::processEvents();
}

void WindowTest::OpenWindow()
{
    window = std::make_unique<Tfrm1>(messages, settings, &clock);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
}

}  // namespace fsi::testing
