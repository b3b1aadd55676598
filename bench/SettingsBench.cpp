// Reading and writing settings texts far larger than any real one: the time
// and memory must grow with the text, not faster.

#include "settings/FormState.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// `megabytes` of blank lines around a real settings section.
std::string BlankLinesText(int megabytes)
{
    fsi::IniFile ini;
    fsi::StoreSettings(fsi::FormState{}, ini);
    return std::string(static_cast<std::size_t>(megabytes) << 20, '\n') + ini.Text();
}

void BM_ParseAndApplyBlankLines(benchmark::State& state)
{
    const std::string text = BlankLinesText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fsi::IniFile ini(text);
        fsi::FormState form;
        fsi::ApplySettings(ini, form);
        benchmark::DoNotOptimize(form);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndApplyBlankLines)->Arg(1)->Arg(16)->Arg(50)->Unit(benchmark::kMillisecond);

// The save's part in memory: every key set again, then the whole text.
void BM_StoreBlankLines(benchmark::State& state)
{
    const std::string text = BlankLinesText(static_cast<int>(state.range(0)));
    fsi::FormState form;
    form.study.edtFreq = "450";
    for (auto _ : state) {
        fsi::IniFile ini(text);
        fsi::StoreSettings(form, ini);
        benchmark::DoNotOptimize(ini.Text());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_StoreBlankLines)->Arg(1)->Arg(16)->Arg(50)->Unit(benchmark::kMillisecond);

// Many short key lines, the densest index a file can need.
void BM_ParseManyKeys(benchmark::State& state)
{
    std::string text = "[Interference]\n";
    while (text.size() < (static_cast<std::size_t>(state.range(0)) << 20)) text += "k=v\n";
    for (auto _ : state) {
        fsi::IniFile ini(text);
        fsi::FormState form;
        fsi::ApplySettings(ini, form);
        benchmark::DoNotOptimize(form);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseManyKeys)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
