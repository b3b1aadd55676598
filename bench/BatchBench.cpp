// fsi-study batch without the process around it: rows of studies read from
// CSV text, the seven ranges of each written as CSV. The figure that matters
// is rows per second (items_per_second). Beside it: the limit loop on the
// land rows of the same set, and the start of the whole fsi-study process.
//
//   fsi_bench_batch --write-varied-rows=N   writes N varied rows as batch CSV
//                                           to standard output, for timing
//                                           the whole command from outside

#include "LimitLoop.h"
#include "VariedRows.h"
#include "cli/BatchCommand.h"
#include "model/TimePercentage.h"
#include "study/StudyParameters.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

using fsi::bench::VariedRow;

// Counts what it is given and keeps nothing, as a file on a fast disk would.
class NullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void RunRows(benchmark::State& state, const std::string& input, std::int64_t rows)
{
    const fsi::FormState base;
    const fsi::PassColumns pass{{"Link"}};
    for (auto _ : state) {
        std::istringstream in(input);
        NullBuffer sink;
        std::ostream out(&sink);
        const fsi::BatchTotals totals = fsi::RunBatch(in, out, base, pass);
        // A refused row costs next to nothing: rows that fail measure nothing.
        if (totals.failed != 0) return state.SkipWithError("rows of the batch failed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Easy rows: all land, 1 % of the time, six frequencies and heights.
std::string EasyInput(int rows)
{
    static const char* const kFrequencies[] = {"50", "160", "450", "900", "1800", "2400"};
    static const char* const kHeights[] = {"20", "40", "75", "150", "300", "600"};
    std::string text = "Link,Frequency,Hant wanted,Hant interferer,Distance,Protection Ratio,RX type\n";
    for (int i = 0; i < rows; ++i) {
        text += "link " + std::to_string(i) + ',' + kFrequencies[i % 6] + ',' + kHeights[i % 5] + ',' +
                kHeights[(i / 5) % 6] + ',' + std::to_string(20 + (i * 37) % 400) + ',' + std::to_string(i % 3) + ',' +
                std::to_string(i % 4) + '\n';
    }
    return text;
}

void BM_BatchRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    RunRows(state, EasyInput(rows), rows);
}
BENCHMARK(BM_BatchRows)->Arg(1000)->Unit(benchmark::kMillisecond);

constexpr int kVariedRows = 2000;

std::vector<VariedRow> LandRows(const std::vector<VariedRow>& rows)
{
    std::vector<VariedRow> land;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(land), [](const VariedRow& r) { return !r.sea; });
    return land;
}

// Varied rows, a fifth of them with sea.
void BM_BatchRows_Varied(benchmark::State& state)
{
    const auto rows = fsi::bench::VariedRows(kVariedRows);
    RunRows(state, fsi::bench::BatchCsv(rows), kVariedRows);
}
BENCHMARK(BM_BatchRows_Varied)->Unit(benchmark::kMillisecond);

// The land rows of the same set, for the limit loop below.
void BM_BatchRows_VariedLand(benchmark::State& state)
{
    const auto land = LandRows(fsi::bench::VariedRows(kVariedRows));
    RunRows(state, fsi::bench::BatchCsv(land), static_cast<std::int64_t>(land.size()));
}
BENCHMARK(BM_BatchRows_VariedLand)->Unit(benchmark::kMillisecond);

// The varied rows in P.1546-6: an "Edition" column of 1 and a receiver per
// row. Every row has stations of its own, so each pays for its profiles'
// shapes (the knots the range search needs).
std::string Edition6Csv(const std::vector<VariedRow>& rows)
{
    static const char* const kHeights[] = {"1.5", "3", "10", "20"};
    const std::string text = fsi::bench::BatchCsv(rows);
    std::string out;
    std::size_t line = 0, start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.append(text, start, end - start);
        if (line == 0)
            out += ",Edition,Rx height,Rx area";
        else
            out += ",1," + std::string(kHeights[line % 4]) + ',' + std::to_string((line / 4) % 4);
        out += '\n';
        start = end + 1;
        ++line;
    }
    return out;
}

void BM_BatchRows_Edition6Varied(benchmark::State& state)
{
    const auto rows = fsi::bench::VariedRows(kVariedRows / 10);
    RunRows(state, Edition6Csv(rows), kVariedRows / 10);
}
BENCHMARK(BM_BatchRows_Edition6Varied)->Unit(benchmark::kMillisecond);

// The same rows about a few stations: two frequencies, height pairs and tropo
// times, four receivers (sixteen kinds of row), any distance, power, level,
// protection and sea. The shapes are worked out once per station and kept.
void BM_BatchRows_Edition6SharedStations(benchmark::State& state)
{
    auto rows = fsi::bench::VariedRows(kVariedRows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool odd = i % 2 != 0;
        rows[i].frequencyMHz = odd ? 450 : 160;
        rows[i].heightWantedM = odd ? 40 : 75;
        rows[i].heightInterfererM = odd ? 100 : 300;
        rows[i].tropoPercent = odd ? 1 : 10;
    }
    RunRows(state, Edition6Csv(rows), kVariedRows);
}
BENCHMARK(BM_BatchRows_Edition6SharedStations)->Unit(benchmark::kMillisecond);

// The limit loop for a land row: its seven ranges as a plain program finds
// them, bisecting each span to 0.01 km with the limit evaluation (the
// fields never rise on land within 30..3000 MHz), the tropo time by the
// Recommendation's Qi weights. No text read or written.
class LimitRanges {
public:
    explicit LimitRanges(const VariedRow& r)
        : r_(r),
          time_(fsi::itu1546::TimeBracketOf(r.tropoPercent)),
          wantedDb_(10 * std::log10(r.powerWantedW) - 30 + fsi::RxTypeCorrection(r.rxType, r.frequencyMHz)),
          interfererDb_(10 * std::log10(r.powerInterfererW) - 30 + fsi::RxTypeCorrection(r.rxType, r.frequencyMHz)),
          prDb_(r.protection == 0   ? 10
                : r.protection == 1 ? -30
                                    : -80)
    {}

    double Sum() const
    {
        const auto wanted = [&](double x) { return wantedDb_ + model_.At(0, r_.frequencyMHz, r_.heightWantedM, x); };
        const auto steady = [&](double y) {
            return interfererDb_ + model_.At(0, r_.frequencyMHz, r_.heightInterfererM, y);
        };
        const auto tropo = [&](double y) {
            const double eInf = model_.At(Group(time_.infCode), r_.frequencyMHz, r_.heightInterfererM, y);
            if (time_.single) return interfererDb_ + eInf;
            const double eSup = model_.At(Group(time_.supCode), r_.frequencyMHz, r_.heightInterfererM, y);
            return interfererDb_ + eSup * time_.supWeight + eInf * time_.infWeight;
        };
        const double d = r_.distanceKm, end = std::min(d - 1, 1000.0);
        const double noise = FirstFailure([&](double x) { return wanted(x) - r_.eMin; }, 1, 1000);
        const double comfort = FirstFailure([&](double x) { return wanted(x) - r_.eComfort; }, 1, 1000);
        const double interferedSteady =
            FirstFailure([&](double x) { return wanted(x) - steady(d - x) - prDb_; }, 1, end);
        const double interferedTropo = FirstFailure([&](double x) { return wanted(x) - tropo(d - x) - prDb_; }, 1, end);
        const double radius = std::min(noise, interferedTropo);
        const double level = wanted(radius);
        const double separatedSteady = FirstFailure([&](double z) { return level - steady(-z) - prDb_; }, -1000, -1);
        const double separatedTropo = FirstFailure([&](double z) { return level - tropo(-z) - prDb_; }, -1000, -1);
        return noise + comfort + interferedSteady + interferedTropo + separatedSteady + separatedTropo;
    }

private:
    static int Group(std::string_view timeCode) { return timeCode == "50" ? 0 : timeCode == "10" ? 1 : 2; }

    // The first failure on [a, b] of a margin that never rises: a, b or the
    // bisected crossing.
    template <class Margin>
    static double FirstFailure(const Margin& margin, double a, double b)
    {
        if (margin(a) < 0) return a;
        if (margin(b) >= 0) return b;
        while (b - a > 0.01) {
            const double mid = 0.5 * (a + b);
            (margin(mid) >= 0 ? a : b) = mid;
        }
        return 0.5 * (a + b);
    }

    static inline const fsi::bench::LimitModel model_;
    VariedRow r_;
    fsi::itu1546::TimeBracket time_;
    double wantedDb_;
    double interfererDb_;
    double prDb_;
};

void BM_LimitLoop_VariedLandRows(benchmark::State& state)
{
    const auto land = LandRows(fsi::bench::VariedRows(kVariedRows));
    for (auto _ : state) {
        double sum = 0;
        for (const VariedRow& r : land) sum += LimitRanges(r).Sum();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(land.size()));
}
BENCHMARK(BM_LimitLoop_VariedLandRows)->Unit(benchmark::kMillisecond);

// A whole process, started and waited for, its output read from a pipe.
void Spawn(benchmark::State& state, std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return state.SkipWithError("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        char buffer[4096];
        while (!failed && read(pipeFds[0], buffer, sizeof buffer) > 0) {}
        close(pipeFds[0]);
        int status = 0;
        if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError(("could not run " + args[0]).c_str());
    }
}

void BM_ProcessStart_RangesCommand(benchmark::State& state) { Spawn(state, {FSI_STUDY_PROGRAM, "--ranges", "-"}); }
BENCHMARK(BM_ProcessStart_RangesCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: a small program that prints a line.
void BM_ProcessStart_Echo(benchmark::State& state) { Spawn(state, {"/bin/echo", "Range,km"}); }
BENCHMARK(BM_ProcessStart_Echo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    constexpr std::string_view kWrite = "--write-varied-rows=";
    if (argc == 2 && std::string_view(argv[1]).substr(0, kWrite.size()) == kWrite) {
        const int rows = std::atoi(argv[1] + kWrite.size());
        std::cout << fsi::bench::BatchCsv(fsi::bench::VariedRows(rows));
        return std::cout ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
