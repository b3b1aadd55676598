// The headless study session: the bundle of outputs every run draws into.
// Its first-start runs are checked cell by cell and pixel by pixel against
// the window (tests/window) and fsi-study's reference (tests/cli); here what
// only the session itself promises.

#include "FixedClock.h"
#include "NoPage.h"
#include "SilentMessages.h"

#include "graph/HeadlessStudy.h"
#include "graph/QtRasterCanvas.h"
#include "study/FieldStrengthTable.h"
#include "study/StudyParameters.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace fsi::test {
namespace {

class HeadlessStudyTest : public ::testing::Test {
protected:
    HeadlessStudyTest()
    {
        first.entries.edtDistance = "250";
        first.entries.edtLabel = "first";
        firstStudy.Run(first, messages, page);
    }

    SilentMessages messages;
    NoPage page;
    FixedClock clock;
    StudyParameters first;
    HeadlessStudy firstStudy{400, 300, first.entries, clock};
};

// The window's staged run: a "keep old graphic" run on copies draws over the
// shown picture with the shown scale, and the shown outputs stay as they
// were until the copies are committed.
TEST_F(HeadlessStudyTest, StartedFromShownOutputsItDrawsOnCopies)
{
    const QImage shownBefore = firstStudy.Picture().copy();
    const PlotScale shownScale = firstStudy.Graph().Scale();
    ASSERT_EQ(shownScale.Dmax, 250);

    StudyParameters second;
    second.entries.chkKeepOldGraph = true;
    second.entries.edtDistance = "100";
    second.entries.edtFreq = "400";
    second.entries.edtLabel = "second";
    HeadlessStudy secondStudy(firstStudy.Table(), firstStudy.Levels(), firstStudy.Canvas(), shownScale, second.entries,
                              clock);
    EXPECT_EQ(secondStudy.Table().Cell(kColWantedSteady, 10), firstStudy.Table().Cell(kColWantedSteady, 10));
    secondStudy.Run(second, messages, page);

    EXPECT_TRUE(firstStudy.Picture() == shownBefore) << "the shown picture was drawn on";
    EXPECT_NE(secondStudy.Table().Cell(kColWantedSteady, 10), firstStudy.Table().Cell(kColWantedSteady, 10));
    EXPECT_EQ(secondStudy.Graph().Scale().Dmax, 250) << "the kept picture's scale";
    EXPECT_FALSE(secondStudy.Picture() == shownBefore) << "the new curves";

    // The picture handed on is the one drawn; the session keeps none.
    const QImage drawn = secondStudy.Picture().copy();
    const auto taken = secondStudy.TakePicture();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->Image() == drawn);
}

// The graph reads the entries the session was made with: a run of other
// parameters would draw one study's picture from another's tables.
TEST_F(HeadlessStudyTest, RefusesARunOfEntriesItDoesNotDraw)
{
    const QImage before = firstStudy.Picture().copy();
    StudyParameters other;
    other.entries.edtDistance = "100";
    EXPECT_THROW(firstStudy.Run(other, messages, page), std::logic_error);
    EXPECT_TRUE(firstStudy.Picture() == before);
}

}  // namespace
}  // namespace fsi::test
