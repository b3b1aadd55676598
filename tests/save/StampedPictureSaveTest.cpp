// "&Save" writes only its JPEG file: nothing it finds in the results folder
// is followed, replaced or removed, and its bitmap step leaves no file.

#include "graph/save/StampedPictureSave.h"

#include "common/Error.h"
#include "DecodedJpeg.h"
#include "TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Every save here gets its stamp from a callback that always returns the same text, so the file
// names are known in advance. Jpeg and Bmp give the full paths of the picture and of the bitmap
// step's name.
class StampedPictureSaveTest : public test::TempFolder {
protected:
    QImage Picture() const
    {
        // A small single-colour picture, 40 by 30.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        return picture;
    }
    std::string Save(const std::string& project)
    {
        // Returns the path the save reports; the callback stands in for the clock.
        return SavePictureAsJpeg(Picture(), folder_.string(), project, [] { return std::string("20240102030405"); });
    }
    fs::path Jpeg(const std::string& project) const { return Path("interference_20240102030405_" + project + ".jpg"); }
    fs::path Bmp(const std::string& project) const { return Path("interference_20240102030405_" + project + ".bmp"); }
};

TEST_F(StampedPictureSaveTest, OnlyTheJpegStays)
{
    EXPECT_EQ(Save("P"), Jpeg("P").string());
    // The folder must hold exactly one entry, so any file left by the bitmap step would fail this
    // check.
    EXPECT_EQ(Entries(), std::vector<std::string>{Jpeg("P").filename().string()});
    const auto decoded = testing::DecodeJpegFile(Jpeg("P").string());
    EXPECT_EQ(decoded.width, 40);
    EXPECT_EQ(decoded.height, 30);
}

TEST_F(StampedPictureSaveTest, WhatLiesUnderTheSaveNamesIsNeverFollowedReplacedOrRemoved)
{
    fs::create_directory(Path("elsewhere"));
    WriteBytes(Path("elsewhere/victim"), "precious");
    // saves says whether the save must succeed with something already under that name. Anything
    // under the JPEG name blocks the save; something under the bitmap name does not.
    struct Case {
        const char* project;
        std::function<void(const std::string&)> plant;  // puts something under a name of the save
        bool saves;
    };
    const Case cases[] = {
        {"LinkAtJpeg", [&](const std::string& p) { fs::create_symlink(Path("elsewhere/victim"), Jpeg(p)); }, false},
        {"DanglingAtJpeg", [&](const std::string& p) { fs::create_symlink(Path("elsewhere/new"), Jpeg(p)); }, false},
        {"FileAtJpeg", [&](const std::string& p) { WriteBytes(Jpeg(p), "mine"); }, false},
        {"LinkAtBmp", [&](const std::string& p) { fs::create_symlink(Path("elsewhere/victim"), Bmp(p)); }, true},
        {"FileAtBmp", [&](const std::string& p) { WriteBytes(Bmp(p), "mine"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        c.plant(c.project);
        // The folder as it was before the save, compared after a refusal to show nothing was added
        // or removed.
        const auto before = Entries();
        try {
            Save(c.project);
            EXPECT_TRUE(c.saves);
            // On success, the JPEG must be the freshly written 40-pixel-wide picture.
            EXPECT_EQ(testing::DecodeJpegFile(Jpeg(c.project).string()).width, 40);
        } catch (const Error& e) {
            EXPECT_FALSE(c.saves);
            EXPECT_EQ(std::string(e.what()),
                      "Cannot create file \"" + Jpeg(c.project).string() + "\". A file of that name already exists");
            EXPECT_EQ(Entries(), before);
        }
        // Checked in every case: the link target keeps its bytes and the dangling link's target is
        // never created, so no link was followed.
        EXPECT_EQ(ReadBytes(Path("elsewhere/victim")), "precious");
        EXPECT_FALSE(fs::exists(Path("elsewhere/new")));
        // symlink_status looks at the entry itself rather than at what a link leads to.
        const auto bmp = fs::symlink_status(Bmp(c.project)).type();
        const std::string project = c.project;
        if (project == "LinkAtBmp") {
            EXPECT_EQ(bmp, fs::file_type::symlink);
        } else if (project == "FileAtBmp") {
            EXPECT_EQ(ReadBytes(Bmp(c.project)), "mine");
        } else if (project == "FileAtJpeg") {
            EXPECT_EQ(ReadBytes(Jpeg(c.project)), "mine");
        }
    }
}

// kill -9 at moments spread over a save of a large picture: afterwards the
// folder holds the whole JPEG or nothing, never a bitmap or a part.
TEST_F(StampedPictureSaveTest, KillDuringTheSaveLeavesTheWholePictureOrNothing)
{
    // 2000 by 1500 pixels make the save take long enough for the kill delays to fall at different
    // stages.
    QImage picture(2000, 1500, QImage::Format_RGB32);
    picture.fill(QColor(200, 10, 30));
    for (const int delayMicroseconds : {0, 200, 2000, 10000, 30000, 60000, 120000}) {
        SCOPED_TRACE(delayMicroseconds);
        // Empties the folder so each delay starts from nothing.
        for (const auto& name : Entries()) fs::remove(Path(name));
        // The child does the save, swallows any error and leaves through _exit, which skips atexit
        // handlers and stdio flushing. Only the folder it leaves behind is judged.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                SavePictureAsJpeg(picture, folder_.string(), "K", [] { return std::string("20240102030405"); });
            } catch (...) {}
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaping the killed child ensures it can no longer write before the folder is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto left = Entries();
        // An empty folder is one allowed outcome. Otherwise the only entry must be the JPEG, and
        // it must decode at full width.
        if (left.empty()) continue;
        EXPECT_EQ(left, std::vector<std::string>{Jpeg("K").filename().string()});
        const auto decoded = testing::DecodeJpegFile(Jpeg("K").string());
        EXPECT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.width, 2000);
    }
}

TEST_F(StampedPictureSaveTest, FailureLeavesNothing)
{
    EXPECT_THROW(Save(std::string(300, 'n')), Error);  // the JPEG name is too long
    // The refused save must leave the folder empty, with no JPEG and no bitmap.
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace fsi
