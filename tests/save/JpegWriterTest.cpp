/*
 * Checks WriteJpeg by writing pictures into a fresh temporary folder per test and reading them
 * back with DecodeJpegFile. The tests cover size, three components, progressive mode, colours
 * close to the input, and replacement of an existing file. They also check that every failing call
 * throws an Error carrying an expected message part and leaves no file behind. Blocks builds the
 * RGB input that all the writes use.
 */
#include "graph/save/JpegWriter.h"

#include "DecodedJpeg.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named from the process id and the test's own name, so separate tests and
// concurrent runs don't meet. The folder is removed again in TearDown.
class JpegWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("fsi_jpeg_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers of an earlier run with the same name, so create_directory starts from
        // an empty folder.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Four solid blocks on 16-pixel boundaries, so that chroma subsampling does
// not blur colours across an edge.
std::vector<std::uint8_t> Blocks(int width, int height)
{
    // Three bytes per pixel, with rows packed and no padding.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // x >= 32 turns red on and y >= 16 turns green on, while blue is off only in the
            // bottom-right block. For example, (40, 20) gives 255, 255, 0 and (0, 0) gives 0, 0,
            // 255.
            const bool right = x >= 32;
            const bool bottom = y >= 16;
            p[0] = right ? 255 : 0;
            p[1] = bottom ? 255 : 0;
            p[2] = right && bottom ? 0 : 255;
        }
    return rgb;
}

TEST_F(JpegWriterTest, WritesProgressiveColourPictureOfTheSameSizeAndColours)
{
    const int width = 64;
    const int height = 40;
    const auto rgb = Blocks(width, height);
    WriteJpeg(Path("p.jpg"), width, height, rgb);

    const auto decoded = testing::DecodeJpegFile(Path("p.jpg"));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.components, 3);
    EXPECT_TRUE(decoded.progressive);
    // Quality 100: the blocks come back within a few levels, away from the
    // edges where the decoder blends the subsampled chroma of two blocks.
    int worst = 0;
    // Pixels within two of column 32 or row 16 are skipped; every channel of every other pixel
    // must come back within 4 levels of the input.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(x - 32) > 2 && std::abs(y - 16) > 2)
                    worst = std::max(worst, std::abs(decoded.Pixel(x, y)[c] -
                                                     rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c]));
    EXPECT_LE(worst, 4);
}

TEST_F(JpegWriterTest, ReplacesAnEarlierFile)
{
    WriteJpeg(Path("p.jpg"), 64, 40, Blocks(64, 40));
    // The smaller second picture must take the place of the first, so reading back gives 32 by 16
    // and not 64 by 40.
    WriteJpeg(Path("p.jpg"), 32, 16, Blocks(32, 16));
    const auto decoded = testing::DecodeJpegFile(Path("p.jpg"));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.width, 32);
    EXPECT_EQ(decoded.height, 16);
}

// One failing call: the file name under the test folder, the size passed to WriteJpeg, the byte
// count of the pixel vector it receives, and a text the Error message must contain.
struct FailureCase {
    const char* what;
    std::string file;  // under the test folder
    int width;
    int height;
    std::size_t bytes;
    const char* messagePart;
};

TEST_F(JpegWriterTest, FailuresThrowWithAMessageAndLeaveNoFile)
{
    // bytes equals width * height * 3 in every case except the last, which is one byte short (191
    // of 192).
    const FailureCase cases[] = {
        {"folder missing", "missing/p.jpg", 8, 8, 8 * 8 * 3, "Cannot create file"},
        {"libjpeg refuses an empty picture", "empty.jpg", 0, 8, 0, "JPEG error"},
        {"libjpeg refuses a width past its limit", "wide.jpg", 70000, 1, 70000 * 3, "JPEG error"},
        {"fewer pixel bytes than the size says", "short.jpg", 8, 8, 8 * 8 * 3 - 1, "too few pixel bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every byte is 128; only the count matters for these failures.
        const std::vector<std::uint8_t> rgb(c.bytes, 128);
        try {
            WriteJpeg(Path(c.file), c.width, c.height, rgb);
            // Reached only when WriteJpeg returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
        // Checked after both outcomes: a failure may leave neither a whole file nor a partial one.
        EXPECT_FALSE(fs::exists(Path(c.file)));
    }
}

}  // namespace
}  // namespace fsi
