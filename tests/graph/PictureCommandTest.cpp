/*
 * Runs the study command with --picture and --size, capturing its output and error streams, and
 * inspects the PNG it writes. One test loads the image and checks its size and a pixel of the left
 * axis. The other shows that bad sizes, incomplete option pairs and failed studies return 1 with a
 * message and leave no file. TearDown removes the file whatever the outcome.
 */
#include "cli/StudyCommand.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fsi::test {
namespace {

class PictureCommand : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path); }

    // Both streams are emptied so each call's messages are checked alone.
    int Run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return RunStudyCommand(args, out, err);
    }

    // One file per test and process: ctest may run the tests side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("fsi-picture-" + std::to_string(getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                           .string();
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PictureCommand, WritesAPngOfTheAskedSize)
{
    ASSERT_EQ(Run({"--set", "Distance=250", "--set", "Minimum FS=-30", "--picture", path, "--size", "640x480"}), 0)
        << err.str();
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 480);
    EXPECT_EQ(image.pixel(30, 200), qRgb(0, 0, 0));  // the left axis
}

TEST_F(PictureCommand, RefusesBadSizesAndWritesNothingOnAFailedRun)
{
    // The refused sizes cover zero, a missing or non-numeric side, a negative height and an
    // oversized width.
    for (const char* size : {"0x100", "100", "100x", "x100", "20000x100", "axb", "100x-5"}) {
        EXPECT_EQ(Run({"--picture", path, "--size", size}), 1) << size;
        EXPECT_NE(err.str().find("--size needs WIDTHxHEIGHT"), std::string::npos) << err.str();
    }
    // A size without a picture path is refused, and so is "-" as the path.
    EXPECT_EQ(Run({"--size", "300x200"}), 1);
    EXPECT_EQ(Run({"--picture", "-"}), 1);

    // The study itself fails here, and no file may appear.
    EXPECT_EQ(Run({"--set", "Distance=0", "--picture", path}), 1);
    EXPECT_NE(err.str().find("the distance is 0 km"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace fsi::test
