// fsi-study batch without the process around it: rows of varied studies read
// from CSV text, the seven ranges of each written as CSV. The figure that
// matters is rows per second (items_per_second).

#include "cli/BatchCommand.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Counts what it is given and keeps nothing, as a file on a fast disk would.
class NullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string BatchInput(int rows)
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
    const std::string input = BatchInput(rows);
    const fsi::FormState base;
    for (auto _ : state) {
        std::istringstream in(input);
        NullBuffer sink;
        std::ostream out(&sink);
        benchmark::DoNotOptimize(fsi::RunBatch(in, out, base));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BatchRows)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
