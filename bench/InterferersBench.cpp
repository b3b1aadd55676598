// A study with ten interferers against the same study with interferer 1
// alone: the tables and the ranges (for ten: the aggregate ranges and the
// verdict), and the line table of each.

#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/LineTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class Silent final : public fsi::MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// Nine interferers behind, between and beyond, a sea stretch, a radius.
fsi::StudyEntries WithNineMore()
{
    fsi::StudyEntries e;
    e.edtSeaFrom = "40";
    e.edtSeaTo = "90";
    e.edtServiceRadius = "20";
    const char* positions[] = {"-150", "-60", "35", "75", "120", "260", "310", "480", "900"};
    for (std::size_t i = 0; i < fsi::kFurtherInterfererCount; ++i)
        e.furtherInterferers[i] = {
            "", positions[i], std::to_string(20 + 30 * i), std::to_string(30 + 40 * i), i % 2 ? "10" : "-30", ""};
    return e;
}

fsi::StudyEntries AloneOfTheSame()
{
    fsi::StudyEntries e = WithNineMore();
    e.furtherInterferers = {};
    return e;
}

void RunStudy(benchmark::State& state, const fsi::StudyEntries& entries)
{
    Silent messages;
    fsi::MemoryLabel label;
    fsi::MemoryTextGrid levels(fsi::kLevelCols, fsi::kLevelInitialRows),
        table(fsi::kFieldStrengthCols, fsi::kFieldStrengthRows);
    fsi::InitLevelGrid(levels);
    fsi::InitFieldStrengthGrid(table);
    for (auto _ : state) {
        fsi::StudyParameters p;
        p.entries = entries;
        fsi::ComputeStudyTables(p, messages, label, levels, table);
        if (fsi::HasFurtherInterferers(p.entries))
            benchmark::DoNotOptimize(fsi::ComputeAggregateRanges(p));
        else
            benchmark::DoNotOptimize(fsi::ComputeRanges(p));
    }
}

void BM_Study_OneInterferer(benchmark::State& state) { RunStudy(state, AloneOfTheSame()); }
BENCHMARK(BM_Study_OneInterferer)->Unit(benchmark::kMicrosecond);

void BM_Study_TenInterferers(benchmark::State& state) { RunStudy(state, WithNineMore()); }
BENCHMARK(BM_Study_TenInterferers)->Unit(benchmark::kMicrosecond);

void RunLine(benchmark::State& state, const fsi::StudyEntries& entries)
{
    Silent messages;
    fsi::MemoryLabel label;
    fsi::MemoryTextGrid levels(fsi::kLevelCols, fsi::kLevelInitialRows),
        table(fsi::kFieldStrengthCols, fsi::kFieldStrengthRows);
    fsi::InitLevelGrid(levels);
    fsi::InitFieldStrengthGrid(table);
    fsi::StudyParameters p;
    p.entries = entries;
    fsi::ComputeStudyTables(p, messages, label, levels, table);
    for (auto _ : state) benchmark::DoNotOptimize(fsi::LineTable(p));
}

void BM_Line_OneInterferer(benchmark::State& state) { RunLine(state, AloneOfTheSame()); }
BENCHMARK(BM_Line_OneInterferer)->Unit(benchmark::kMicrosecond);

void BM_Line_TenInterferers(benchmark::State& state) { RunLine(state, WithNineMore()); }
BENCHMARK(BM_Line_TenInterferers)->Unit(benchmark::kMicrosecond);

}  // namespace
