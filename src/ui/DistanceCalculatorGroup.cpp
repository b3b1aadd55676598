/*
 * Builds the distance calculator's group box with four position entries, a button and a result
 * label, and computes on demand. Compute hands the four entry texts to ComputeDistanceLabel, which
 * may rewrite them. It copies them back into the entries whether that call returns or throws. Only
 * a returning call reaches the result label.
 */
#include "ui/DistanceCalculatorGroup.h"

#include "geo/Geo.h"
#include "ui/Controls.h"
#include "ui/QtTextLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fsi {

DistanceCalculatorGroup::DistanceCalculatorGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbDX", " Utility : Distance calculator ", {663, 3, 344, 170});
    Label(this, "lblRmqDX", {16, 19}, QStringLiteral("Position format : dd.dddd or dd mm.mm"));
    edtLATA_ = LabelledEdit(this, "edtLATA", "latitude A ", {64, 42, 80, 21});
    edtLONA_ = LabelledEdit(this, "edtLONA", "longitude A ", {64, 69, 80, 21});
    edtLATB_ = LabelledEdit(this, "edtLATB", "latitude B ", {224, 42, 80, 21});
    edtLONB_ = LabelledEdit(this, "edtLONB", "longitude B ", {224, 69, 80, 21});
    btnComputeDX = Button(this, "btnComputeDX", "OK !", {150, 95, 48, 25});
    lblDX_ = Label(this, "lblDX", {150, 136});
    // Enter in any of the four entries clicks the button, so whatever is connected to its click
    // also runs on Enter.
    for (QLineEdit* edit : {edtLATA_, edtLONA_, edtLATB_, edtLONB_})
        connect(edit, &QLineEdit::returnPressed, btnComputeDX, &QPushButton::click);
}

void DistanceCalculatorGroup::Compute()
{
    PositionFields fields{Text(edtLATA_), Text(edtLONA_), Text(edtLATB_), Text(edtLONB_)};
    // Fields rewritten before a failure keep their new text.
    struct CopyBack {
        DistanceCalculatorGroup& group;
        PositionFields& fields;
        // The destructor runs on a normal return and during stack unwinding alike, so fields
        // rewritten before a throw still reach the entries.
        ~CopyBack()
        {
            SetText(group.edtLATA_, fields.edtLATA);
            SetText(group.edtLONA_, fields.edtLONA);
            SetText(group.edtLATB_, fields.edtLATB);
            SetText(group.edtLONB_, fields.edtLONB);
        }
    } copyBack{*this, fields};
    // Reached only when ComputeDistanceLabel returns; a throw skips it, so lblDX_ keeps the
    // previous distance.
    SetLabelText(lblDX_, QString::fromStdString(ComputeDistanceLabel(fields)));
}

TabStops DistanceCalculatorGroup::TabOrder() const
{
    return NamedControls(this, {"edtLATA", "edtLONA", "edtLATB", "edtLONB", "btnComputeDX"});
}

}  // namespace fsi
