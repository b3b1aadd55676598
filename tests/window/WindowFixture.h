#pragma once

// The real window under the offscreen platform, with its message boxes and
// its settings store replaced by recorders.

#include "FixedClock.h"

#include "ui/MessageService.h"
#include "settings/SettingsStore.h"
#include "ui/Tfrm1.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fsi::testing {

class RecordingMessages final : public MessageService {
public:
    enum class Kind { Message, Error, Information };
    struct Shown {
        Kind kind;
        std::string text;
        bool busyCursor;  // the busy pointer was still on while the box was up
    };

    void ShowMessage(const std::string& text) override { Record(Kind::Message, text); }
    void ShowError(const std::string& text) override { Record(Kind::Error, text); }
    void ShowInformation(const std::string& text) override { Record(Kind::Information, text); }
    void Record(Kind kind, const std::string& text);

    std::vector<std::string> Texts(Kind kind) const;

    std::vector<Shown> shown;
};

class MemorySettings final : public SettingsStore {
public:
    // Sets every field the settings file keeps; the window's others stay.
    void Load(FormState& form) override;
    void Save(const FormState& form) override;

    FormState stored;
    int loads = 0;
    int saves = 0;
    bool failSave = false;
};

// The caption block's date and time in every picture of the window tests and
// of the headless studies they compare with.
inline constexpr char kWindowTestClock[] = "15/12/2026 11:58";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the window; the first activation loads `settings`.
    void OpenWindow();

    template <class T = QWidget>
    T* Find(const char* name) const
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << "no control " << name;
        return widget;
    }
    std::string EditText(const char* name) const { return Find<QLineEdit>(name)->text().toStdString(); }
    void SetEdit(const char* name, const std::string& text)
    {
        Find<QLineEdit>(name)->setText(QString::fromStdString(text));
    }
    std::string LabelText(const char* name) const { return Find<QLabel>(name)->text().toStdString(); }
    void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
    std::vector<std::string> Errors() const { return messages.Texts(RecordingMessages::Kind::Error); }
    std::vector<std::string> Messages() const { return messages.Texts(RecordingMessages::Kind::Message); }

    RecordingMessages messages;
    MemorySettings settings;
    test::FixedClock clock{kWindowTestClock};
    std::unique_ptr<Tfrm1> window;
};

// The window in a working directory of its own, for what it writes there
// (pictures, reports).
class WindowInOwnFolder : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every file below the working directory, with its path relative to it.
    std::vector<std::string> Files() const;

    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// folder + prefix + 14 digits + "_" + project + extension: the names of
// "&Save" and "&Report".
bool IsStampedName(const std::string& name, const std::string& folder, const std::string& prefix,
                   const std::string& project, const std::string& extension);

// The eight labels of the plot scale and the nine results of the locator
// calculator, by control name.
inline constexpr const char* kScaleLabels[] = {"lblEmax",       "lblAmplitudeY", "lblKY",    "lblDmax",
                                               "lblAmplitudeX", "lblKX",         "lblGradY", "lblGradX"};
inline constexpr const char* kLocatorLabels[] = {"lblLON1",  "lblLAT1",  "lblLON2",  "lblLAT2",   "lblSLON1",
                                                 "lblSLAT1", "lblSLON2", "lblSLAT2", "lblDXWWloc"};

// What the view shows, read through the Qt model as a view reads it.
inline std::string Shown(const QTableView* view, int col, int row)
{
    const QAbstractItemModel* model = view->model();
    if (row == 0) return model->headerData(col - 1, Qt::Horizontal).toString().toStdString();
    return model->data(model->index(row - 1, col - 1)).toString().toStdString();
}

}  // namespace fsi::testing
