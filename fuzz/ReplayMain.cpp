// Runs the fuzz target over a stored corpus without libFuzzer, so that the
// ordinary and the sanitizer test runs replay every input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// Replays stored inputs through the fuzz target without libFuzzer. main collects the files named
// on the command line, taking only the regular files directly inside a named directory, sorts
// them, and passes each file's bytes to LLVMFuzzerTestOneInput in turn. The target's return value
// is ignored; the shown targets abort on a failed property.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            // Only top-level entries are listed; subdirectories are not descended into.
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    // Sorting fixes the replay order, since directory iteration order is unspecified.
    std::sort(inputs.begin(), inputs.end());
    // An empty list, for example from an empty directory, exits with 1 rather than reporting zero
    // inputs replayed.
    if (inputs.empty()) {
        std::cerr << "no corpus inputs given\n";
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::ifstream stream(input, std::ios::binary);
        if (!stream) {
            std::cerr << "cannot read " << input << '\n';
            return 1;
        }
        // Binary mode with istreambuf_iterator keeps every byte unchanged, including NUL, CR and a
        // leading byte order mark.
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "replayed " << inputs.size() << " inputs\n";
    return 0;
}
