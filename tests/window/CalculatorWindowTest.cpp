// The distance and locator calculators: what they rewrite, show and clear.

#include "WindowFixture.h"

#include "common/ErrorText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace fsi::testing {
namespace {

// One key typed into a locator edit clears every locator result label, while lblDX belonging to
// the distance calculator keeps its text.
TEST_F(WindowTest, TypingInALocatorFieldClearsTheNineResultsButNotTheDistance)
{
    for (const char* name : kLocatorLabels) Find<QLabel>(name)->setText(QStringLiteral("old"));
    Find<QLabel>("lblDX")->setText(QStringLiteral("  88.3  km"));
    QTest::keyClick(Find("edtWWloc2"), Qt::Key_A);
    for (const char* name : kLocatorLabels) EXPECT_EQ(LabelText(name), "") << name;
    EXPECT_EQ(LabelText("lblDX"), "  88.3  km");

    for (const char* name : kLocatorLabels) Find<QLabel>(name)->setText(QStringLiteral("old"));
    // Setting the text through SetEdit counts as an edit too and clears the results again.
    SetEdit("edtWWloc1", "JO20");
    for (const char* name : kLocatorLabels) EXPECT_EQ(LabelText(name), "") << name;
}

TEST_F(WindowTest, DistanceCalculatorRewritesDegreesAndMinutesAndShowsTheDistance)
{
    // "50 30" is degrees and minutes: it is rewritten as 50.5000 decimal degrees. Point B is then
    // the same point, so the distance is 0.0 km.
    SetEdit("edtLATA", "50 30");
    SetEdit("edtLONA", "4");
    SetEdit("edtLATB", "50.5");
    SetEdit("edtLONB", "4");
    QTest::mouseClick(Find("btnComputeDX"), Qt::LeftButton);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(EditText("edtLATA"), "50.5000");
    EXPECT_EQ(LabelText("lblDX"), "  0.0  km");

    SetEdit("edtLATA", "0");
    SetEdit("edtLONA", "0");
    SetEdit("edtLATB", "0");
    SetEdit("edtLONB", "90");
    Click("btnComputeDX");
    // 90 degrees of longitude along the equator is a quarter of the circumference, shown as
    // 10008.0 km.
    EXPECT_EQ(LabelText("lblDX"), "10008.0  km");
}

TEST_F(WindowTest, DistanceCalculatorErrorKeepsTheLabelAndTheFieldsAlreadyRewritten)
{
    SetEdit("edtLATA", "0");
    SetEdit("edtLONA", "0");
    SetEdit("edtLATB", "0");
    SetEdit("edtLONB", "90");
    Click("btnComputeDX");
    // The empty edtLATB fails. edtLATA, read before it, has already been rewritten to 50.5000, and
    // lblDX keeps the previous 10008.0 km.
    SetEdit("edtLATA", "50 30");
    SetEdit("edtLATB", "");
    Click("btnComputeDX");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], ErrorBoxText(Errors()[0]));
    EXPECT_EQ(EditText("edtLATA"), "50.5000");
    EXPECT_EQ(LabelText("lblDX"), "10008.0  km");
}

TEST_F(WindowTest, LocatorCalculatorUpperCasesDecodesAndReports)
{
    Find<QLabel>("lblDX")->setText(QStringLiteral("dx"));
    // Entered in lower case, the locator is written back in upper case.
    SetEdit("edtWWloc1", "jo20eu");
    Click("btnComputeDXWWL");
    EXPECT_EQ(EditText("edtWWloc1"), "JO20EU");
    const struct {
        const char* name;
        const char* text;
    } results[] = {
        {"lblLON1", "4.375000"}, {"lblSLON1", "4E22  30.0"}, {"lblLAT1", "50.854167"},    {"lblSLAT1", "50N51  15.0"},
        {"lblLON2", "5.541667"}, {"lblLAT2", "50.562500"},   {"lblDXWWloc", " 88.3  km"},
    };
    for (const auto& r : results) EXPECT_EQ(LabelText(r.name), r.text) << r.name;
    // The locator calculator leaves lblDX alone.
    EXPECT_EQ(LabelText("lblDX"), "dx");
    EXPECT_TRUE(messages.shown.empty());

    // A letter O where a digit belongs: the message, and no results.
    SetEdit("edtWWloc2", "JO2OEU");
    Click("btnComputeDXWWL");
    // A bad locator gives a message, not an error box, and all result labels are cleared.
    EXPECT_EQ(Messages(), std::vector<std::string>{"WW locator error ?!"});
    EXPECT_TRUE(Errors().empty());
    for (const char* name : kLocatorLabels) EXPECT_EQ(LabelText(name), "") << name;

    // Four characters: nothing at all.
    messages.shown.clear();
    SetEdit("edtWWloc2", "JO20");
    // A four-character locator gives neither a message nor any results.
    Click("btnComputeDXWWL");
    EXPECT_TRUE(messages.shown.empty());
    for (const char* name : kLocatorLabels) EXPECT_EQ(LabelText(name), "") << name;
}
}  // namespace
}  // namespace fsi::testing
