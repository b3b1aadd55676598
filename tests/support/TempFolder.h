/*
 * A gtest fixture that gives each test a fresh directory, made with mkdtemp in SetUp and removed
 * recursively in TearDown. It also offers helpers to name paths inside the directory and to write,
 * read and list its files.
 */
#pragma once

// A fresh folder per test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <cstdlib>

namespace fsi::test {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fsi-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the created
        // name afterwards; a failure throws from SetUp.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // Owner permissions are added back first, because a test may have made the folder
        // unwritable and remove_all could then not delete its entries. Errors go to ec so that
        // teardown never throws.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path Path(std::string_view name) const { return folder_ / name; }

    static void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Checked after the write, so a failed open or a short write both throw.
        if (!out) throw std::runtime_error("cannot write test file " + file.string());
    }
    static std::string ReadBytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read test file " + file.string());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names of the folder's entries, to see that a failed save left nothing behind.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // Sorted because directory_iterator yields entries in no set order.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

}  // namespace fsi::test
