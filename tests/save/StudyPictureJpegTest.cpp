// fsi-study --picture writes JPEG for a .jpg or .jpeg name, PNG otherwise.

#include "cli/StudyCommand.h"

#include "DecodedJpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Reads at most n bytes from the start of the file; a shorter file gives fewer, because the result
// is cut to gcount.
std::string FirstBytes(const fs::path& file, std::size_t n)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST(StudyPictureJpeg, TheFileNameChoosesTheFormat)
{
    // A folder named from the process id, emptied and recreated here, and removed at the end.
    const fs::path dir = fs::temp_directory_path() / ("fsi_study_jpeg_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    const struct {
        const char* name;
        bool jpeg;
    } cases[] = {{"a.jpg", true}, {"b.JPEG", true}, {"c.png", false}, {"d.jpg.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        std::ostringstream out, err;
        // The command must exit with 0; otherwise its error output is shown.
        ASSERT_EQ(RunStudyCommand({"--picture", file.string(), "--size", "400x300"}, out, err), 0) << err.str();
        if (c.jpeg) {
            const auto decoded = testing::DecodeJpegFile(file.string());
            ASSERT_TRUE(decoded.ok) << decoded.error;
            EXPECT_EQ(decoded.width, 400);
            EXPECT_EQ(decoded.height, 300);
            EXPECT_EQ(decoded.components, 3);
            EXPECT_TRUE(decoded.progressive);
        } else {
            // A PNG file must start with the first four bytes of the PNG signature.
            EXPECT_EQ(FirstBytes(file, 4), "\x89PNG");
        }
    }

    std::ostringstream out, err;
    // A missing folder makes the command return 1 and name the file in its error output.
    EXPECT_EQ(RunStudyCommand({"--picture", (dir / "missing" / "x.jpg").string()}, out, err), 1);
    EXPECT_NE(err.str().find("x.jpg"), std::string::npos) << err.str();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fsi
