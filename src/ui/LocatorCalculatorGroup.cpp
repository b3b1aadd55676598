/*
 * Builds the WW locator calculator: two locator entries, a button and nine result labels placed
 * from kResults. Compute passes both texts to ComputeLocatorLabels and always writes back the
 * locator texts it returns. Only when the outcome is Decoded does it fill the labels, and the
 * outcome goes back to the caller. ClearResults empties every result label.
 */
#include "ui/LocatorCalculatorGroup.h"

#include "ui/Controls.h"
#include "ui/QtTextLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fsi {
namespace {

// The result labels in the order of LocatorLabels.
struct ResultLabel {
    const char* name;
    QPoint place;
};
// Label i goes to results_[i] and receives text i of LocatorLabels::InOrder, so this order must
// match that one.
constexpr std::array<ResultLabel, 9> kResults = {{
    {"lblLON1", {8, 140}},
    {"lblSLON1", {8, 162}},
    {"lblLAT1", {79, 140}},
    {"lblSLAT1", {79, 162}},
    {"lblLON2", {178, 140}},
    {"lblSLON2", {178, 162}},
    {"lblLAT2", {247, 140}},
    {"lblSLAT2", {247, 162}},
    {"lblDXWWloc", {150, 184}},
}};

}  // namespace

LocatorCalculatorGroup::LocatorCalculatorGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbWWlocDX", " Utility :  WW locator distance calculator ", {663, 179, 344, 206});
    Label(this, "lblRmqWWloc", {13, 19},
          QStringLiteral("Please note the relative accuracy of the WW-locator system.\r"
                         "A WW-loc square is about 3 x 2.5 km.\r"
                         "The coordinates represent the center of that square."));
    edtWWloc1 = LabelledEdit(this, "edtWWloc1", "WW loc 1 ", {64, 66, 80, 21});
    edtWWloc2 = LabelledEdit(this, "edtWWloc2", "WW loc 2 ", {224, 66, 80, 21});
    btnComputeDXWWL = Button(this, "btnComputeDXWWL", "OK !", {150, 106, 48, 25});
    for (std::size_t i = 0; i < kResults.size(); ++i) results_[i] = Label(this, kResults[i].name, kResults[i].place);
    // Enter in either entry clicks the button, so both paths run the same handler.
    for (QLineEdit* edit : {edtWWloc1, edtWWloc2})
        connect(edit, &QLineEdit::returnPressed, btnComputeDXWWL, &QPushButton::click);
}

LocatorOutcome LocatorCalculatorGroup::Compute()
{
    const LocatorCalculation result = ComputeLocatorLabels(Text(edtWWloc1), Text(edtWWloc2));
    // The entries are rewritten whatever the outcome, before the outcome is checked.
    SetText(edtWWloc1, result.loc1);
    SetText(edtWWloc2, result.loc2);
    // Any other outcome leaves the labels as the last decoded result or ClearResults left them.
    if (result.outcome == LocatorOutcome::Decoded) {
        const auto texts = result.labels.InOrder();
        for (std::size_t i = 0; i < results_.size(); ++i) SetLabelText(results_[i], QString::fromStdString(texts[i]));
    }
    return result.outcome;
}

void LocatorCalculatorGroup::ClearResults()
{
    // Empties every result label, leaving the entries as they are.
    for (QLabel* label : results_) SetLabelText(label, QString());
}

TabStops LocatorCalculatorGroup::TabOrder() const
{
    return NamedControls(this, {"edtWWloc1", "edtWWloc2", "btnComputeDXWWL"});
}

}  // namespace fsi
