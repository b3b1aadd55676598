/*
 * Lays out the "Path and time" group's tropo-time edit, sea range edits and sea-type radio group
 * at fixed places. It lets the window hang change handlers on them, and TabOrder lists them by
 * object name.
 */
#include "ui/PathAndTimeGroup.h"

#include "study/StudyParameters.h"
#include "ui/Controls.h"
#include "ui/RadioGroup.h"

#include <QLineEdit>
#include <QRadioButton>

namespace fsi {

PathAndTimeGroup::PathAndTimeGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbPathAndTime", "Path and time", {400, 482, 257, 128});
    edtTropoTime_ = LabelledEdit(this, "edtTropoTime", "Tropo time (%)", {96, 18, 40, 21});
    edtSeaFrom_ = LabelledEdit(this, "edtSeaFrom", "Sea from (km)", {96, 45, 40, 21});
    edtSeaTo_ = LabelledEdit(this, "edtSeaTo", "to (km)", {192, 45, 40, 21});
    rdgSeaType_ = NamedRadioGroup(this, "rdgSeaType", "Sea type", Items(kSeaTypeItems), {8, 70, 128, 52});
}

void PathAndTimeGroup::OnTropoTimeChanged(std::function<void()> handler)
{
    // The lambda drops textChanged's string argument so that a handler with no arguments fits. The
    // handler is moved into the lambda.
    connect(edtTropoTime_, &QLineEdit::textChanged, this, [handler = std::move(handler)] { handler(); });
}

void PathAndTimeGroup::OnSeaChanged(std::function<void()> handler)
{
    // The same handler is copied into every connection, so any sea entry calls it. A radio choice
    // toggles both the old and the new item, so one click can call it twice.
    for (QLineEdit* edit : {edtSeaFrom_, edtSeaTo_}) connect(edit, &QLineEdit::textChanged, this, handler);
    for (int i = 0; i < rdgSeaType_->ItemCount(); ++i)
        connect(rdgSeaType_->Item(i), &QRadioButton::toggled, this, handler);
}

TabStops PathAndTimeGroup::TabOrder() const
{
    return NamedControls(this, {"edtTropoTime", "edtSeaFrom", "edtSeaTo", "rdgSeaType"});
}

}  // namespace fsi
