#include "ui/RangesGroup.h"

#include "ui/Controls.h"
#include "ui/QtTextLabel.h"

#include <QLabel>

#include <string>

namespace fsi {
namespace {

constexpr std::array<const char*, kRangeCount> kRangeLabelNames = {
    "lblRangeNoiseEmin", "lblRangeNoiseEcomfort", "lblRangeSteady",     "lblRangeTropo",
    "lblRangeUsable",    "lblSeparationSteady",   "lblSeparationTropo",
};

}  // namespace

RangesGroup::RangesGroup(QWidget* parent) : QGroupBox(parent)
{
    // In the free space under the two utilities, as wide as they are.
    PlaceGroup(this, "gpbRanges", "Ranges", {663, 391, 344, 212});
    LabelledEdit(this, "edtServiceRadius", "Service radius (km)", {224, 16, 49, 21});
    // The names and the value texts are exactly fsi-study's; the unit stands beside them.
    for (int i = 0; i < kRangeCount; ++i) {
        const int y = 46 + 19 * i;
        const std::string name = kRangeLabelNames[i];
        Label(this, (name + "Caption").c_str(), {12, y}, Q(kRangeNames[i]));
        values_[i] = Label(this, kRangeLabelNames[i], {224, y});
        Label(this, (name + "Unit").c_str(), {276, y}, QStringLiteral("km"));
    }
    CheckBox(this, "chkMarkRanges", "mark ranges on graphic", {12, 184, 180, 17});
}

void RangesGroup::ShowRanges(const std::optional<StudyRanges>& ranges)
{
    for (int i = 0; i < kRangeCount; ++i)
        SetLabelText(values_[i], ranges ? QString::fromStdString((*ranges)[i].text) : QString());
    ShowOutOfDate(false);
}

void RangesGroup::MarkOutOfDate()
{
    // Blank values have no date.
    if (!values_[0]->text().isEmpty()) ShowOutOfDate(true);
}

void RangesGroup::ShowOutOfDate(bool outOfDate)
{
    outOfDate_ = outOfDate;
    // A disabled label is drawn in the style's grey.
    const QString tip = outOfDate ? QStringLiteral("Out of date: the inputs have changed since this run; press "
                                                   "\"OK ! \" for the values of the inputs as they stand")
                                  : QString();
    for (QLabel* value : values_) {
        value->setEnabled(!outOfDate);
        value->setToolTip(tip);
    }
}

TabStops RangesGroup::TabOrder() const { return NamedControls(this, {"edtServiceRadius", "chkMarkRanges"}); }

}  // namespace fsi
