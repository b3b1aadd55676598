// A study with ten interferers against the same study with interferer 1
// alone: the tables and the ranges (for ten: the aggregate ranges and the
// verdict), and the line table of each.

#include "SilentMessages.h"

#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/LineTable.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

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

// The grids a study fills, made once per benchmark.
struct StudyTables {
    fsi::test::SilentMessages messages;
    fsi::MemoryLabel label;
    fsi::MemoryTextGrid levels{fsi::kLevelCols, fsi::kLevelInitialRows};
    fsi::MemoryTextGrid table{fsi::kFieldStrengthCols, fsi::kFieldStrengthRows};

    StudyTables()
    {
        fsi::InitLevelGrid(levels);
        fsi::InitFieldStrengthGrid(table);
    }
    fsi::StudyParameters Computed(const fsi::StudyEntries& entries)
    {
        fsi::StudyParameters p;
        p.entries = entries;
        fsi::ComputeStudyTables(p, messages, label, levels, table);
        return p;
    }
};

void RunStudy(benchmark::State& state, const fsi::StudyEntries& entries)
{
    StudyTables tables;
    for (auto _ : state) benchmark::DoNotOptimize(fsi::RangesOfRun(std::nullopt, tables.Computed(entries)));
}

void BM_Study_OneInterferer(benchmark::State& state) { RunStudy(state, AloneOfTheSame()); }
BENCHMARK(BM_Study_OneInterferer)->Unit(benchmark::kMicrosecond);

void BM_Study_TenInterferers(benchmark::State& state) { RunStudy(state, WithNineMore()); }
BENCHMARK(BM_Study_TenInterferers)->Unit(benchmark::kMicrosecond);

void RunLine(benchmark::State& state, const fsi::StudyEntries& entries)
{
    StudyTables tables;
    const fsi::StudyParameters p = tables.Computed(entries);
    for (auto _ : state) benchmark::DoNotOptimize(fsi::LineTable(p));
}

void BM_Line_OneInterferer(benchmark::State& state) { RunLine(state, AloneOfTheSame()); }
BENCHMARK(BM_Line_OneInterferer)->Unit(benchmark::kMicrosecond);

void BM_Line_TenInterferers(benchmark::State& state) { RunLine(state, WithNineMore()); }
BENCHMARK(BM_Line_TenInterferers)->Unit(benchmark::kMicrosecond);

}  // namespace
