/*
 * Builds the " Graphic " group box with its minimum level entry, keep-old-graphic check box and
 * curve label entry, the last kept public.
 */
#include "ui/GraphicGroup.h"

#include "ui/Controls.h"

#include <QLineEdit>

namespace fsi {

GraphicGroup::GraphicGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbGraphic", " Graphic ", {3, 397, 229, 104});
    LabelledEdit(this, "edtMinimumFS", "minimum FS (dBµV/m)  ", {124, 16, 32, 21});
    CheckBox(this, "chkKeepOldGraph", "keep old graphic ", {13, 49, 100, 17});
    edtLabel = LabelledEdit(this, "edtLabel", "Label on wanted steady curve ", {159, 71, 59, 21});
}

TabStops GraphicGroup::TabOrder() const { return NamedControls(this, {"edtMinimumFS", "chkKeepOldGraph", "edtLabel"}); }

}  // namespace fsi
