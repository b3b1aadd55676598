#pragma once

// A folder of the test program's own, for outputs whose bytes do not matter
// to a test: no test writes to the machine's /dev nodes. Removed when the
// program ends.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fsi::test {

inline std::string SinkFile(const std::string& name)
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "fsi-sink-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            path = pattern;
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return (folder.path / name).string();
}

}  // namespace fsi::test
