#include "ui/StationGroup.h"

#include "study/PathAndTime.h"
#include "ui/ClassicLook.h"
#include "ui/Controls.h"

#include <QCheckBox>

namespace fsi {

const StationLayout kWantedStation = {
    .group = "gpbWanted",
    .caption = " Wanted ",
    .place = {400, 3, 257, 131},
    .nameEdit = "edtWantedName",
    .nameCaption = "wanted name  ",
    .powerEdit = "edtPowerWanted",
    .heightEdit = "edtHantWanted",
    .heffEdit = "edtHeffWanted",
    .steady = {},
    .tropo = {"chkWantedETropo", nullptr, {32, 106, 193, 17}},
    .tropoCaption = WantedTropoCaption,
};

const StationLayout kInterfererStation = {
    .group = "gpbInterferer",
    .caption = " Interferer ",
    .place = {400, 184, 257, 162},
    .nameEdit = "edtInterfererName",
    .nameCaption = "interferer name ",
    .powerEdit = "edtPowerInterferer",
    .heightEdit = "edtHantInterferer",
    .heffEdit = "edtHeffInterferer",
    .steady = {"chkInterfererESteady", "show interferer steady (green)", {32, 107, 161, 17}},
    .tropo = {"chkInterfererETropo", nullptr, {32, 130, 201, 17}},
    .tropoCaption = InterfererTropoCaption,
};

StationGroup::StationGroup(const StationLayout& layout, QWidget* parent) : QGroupBox(parent), layout_(layout)
{
    PlaceGroup(this, layout.group, layout.caption, layout.place);
    LabelledEdit(this, layout.nameEdit, layout.nameCaption, {88, 16, 121, 21});
    LabelledEdit(this, layout.powerEdit, "ERP (Watts) ", {176, 43, 31, 21});
    // Read before Hant on its row, so Tab reaches it first.
    LabelledEdit(this, layout.heffEdit, "Heff (m) ", {58, 70, 40, 21});
    LabelledEdit(this, layout.heightEdit, "Hant (m) ", {176, 70, 31, 21});
    if (layout.steady.name) CheckBox(this, layout.steady.name, layout.steady.caption, layout.steady.place);
    // The classic 1 % until the tropo time says otherwise.
    tropo_ = CheckBox(this, layout.tropo.name, layout.tropoCaption(1).c_str(), layout.tropo.place);
}

void StationGroup::ShowTropoTime(double timePercent)
{
    const QString text = Q(layout_.tropoCaption(timePercent));
    if (tropo_->text() == text) return;
    tropo_->setText(text);
    // Back to the width it was made with first, so that a shorter caption
    // shrinks the box again; then as wide as the caption needs.
    tropo_->resize(layout_.tropo.place.width(), tropo_->height());
    FitCaption(tropo_);
}

TabStops StationGroup::TabOrder() const
{
    // Heff is read before Hant on their row.
    return NamedControls(this, {layout_.nameEdit, layout_.powerEdit, layout_.heffEdit, layout_.heightEdit,
                                layout_.steady.name, layout_.tropo.name});
}

}  // namespace fsi
