// The window under the offscreen platform: how long it takes to appear with
// its settings loaded, and how long a click on "OK ! " takes to finish.

#include "ui/GridModel.h"
#include "ui/MessageService.h"
#include "settings/SettingsStore.h"
#include "ui/Tfrm1.h"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class SilentMessages final : public fsi::MessageService {
public:
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { lastError = text; }
    std::string lastError;
    void ShowInformation(const std::string&) override {}
};

class FixedSettings final : public fsi::SettingsStore {
public:
    // The first-start values, as from a missing settings file.
    void Load(fsi::FormState& form) override { form = fsi::FormState{}; }
    void Save(const fsi::FormState&) override {}
};

void BM_WindowOpens(benchmark::State& state)
{
    SilentMessages messages;
    FixedSettings settings;
    for (auto _ : state) {
        fsi::Tfrm1 window(messages, settings);
        window.show();
        QApplication::processEvents();  // first activation: settings loaded, first paint
        benchmark::DoNotOptimize(window.ReadFormState());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowOpens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OkClick(benchmark::State& state)
{
    SilentMessages messages;
    FixedSettings settings;
    fsi::Tfrm1 window(messages, settings);
    window.show();
    QApplication::processEvents();
    auto* ok = window.findChild<QAbstractButton*>(QStringLiteral("btnOK"));
    for (auto _ : state) {
        ok->click();
        QApplication::processEvents();  // the repaint of what the run changed
        benchmark::DoNotOptimize(window.ResultsGrid().Cell(7, 1000));
    }
    if (!messages.lastError.empty()) state.SkipWithError(messages.lastError.c_str());
}
BENCHMARK(BM_OkClick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
