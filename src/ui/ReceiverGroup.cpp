/*
 * Builds the P.1546-6 " Receiver " group and the edition combo box. Both use LabelledChoice, which
 * puts a caption label left of the combo. The constructor ends with ShowEdition(false), so
 * everything but the note starts disabled until the page passes the chosen edition. The group
 * keeps no pointers to its entries; they are reached by object name.
 */
#include "ui/ReceiverGroup.h"

#include "study/Edition.h"
#include "study/StudyParameters.h"
#include "ui/Controls.h"
#include "ui/QtTextLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace fsi {
namespace {

QComboBox* LabelledChoice(QWidget* parent, const char* name, const char* caption, const QStringList& items, QRect place)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QLatin1String(name));
    choice->setGeometry(place);
    choice->addItems(items);
    // The first item is made current explicitly, so each choice starts on its first entry.
    choice->setCurrentIndex(0);
    auto* label = new QLabel(Q(caption), parent);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    label->adjustSize();
    // The label's right edge ends 3 pixels left of the choice and is centred vertically. For
    // example, with x 230 and a label 50 wide, the label starts at x 177; with height 21 and a
    // label 15 high, it sits 3 pixels lower.
    label->move(place.x() - 3 - label->width(), place.y() + (place.height() - label->height()) / 2);
    return choice;
}

}  // namespace

ReceiverGroup::ReceiverGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbReceiver", " Receiver ", {3, 575, 381, 104});
    LabelledEdit(this, "edtRxHeight", "Rx height (m) ", {96, 15, 40, 21});
    LabelledChoice(this, "cmbRxArea", "Rx area ", Items(kRxAreaItems), {230, 15, 110, 21});
    LabelledEdit(this, "edtR2", "R2 (m) ", {96, 39, 40, 21});
    Label(this, "lblR2Usual", {142, 43}, QStringLiteral("empty: 10, 10, 15, 20 m by area"));
    LabelledEdit(this, "edtLocationsWanted", "Locations wanted (%) ", {128, 63, 40, 21});
    LabelledEdit(this, "edtLocationsInterferer", "interferer (%) ", {262, 63, 40, 21});
    note_ = Label(this, "lblReceiverNote", {8, 87});
    ShowEdition(false);
}

void ReceiverGroup::ShowEdition(bool edition6)
{
    // findChildren is recursive, so it also reaches the captions and the "usual values" label.
    // Only note_ stays enabled, so its message stays readable.
    for (QWidget* child : findChildren<QWidget*>())
        if (child != note_) child->setEnabled(edition6);
    // In P.1546-1 the note says these entries are ignored; in P.1546-6 it says they replace the
    // reception type.
    SetLabelText(note_, edition6 ? QStringLiteral("P.1546-6: these replace the reception type.")
                                 : QStringLiteral("Used by P.1546-6 (2019) only."));
}

QComboBox* EditionChoice(QWidget* parent, QRect place)
{
    // The choice is placed on `parent`, not in this group; ParametersPage puts it on its content.
    return LabelledChoice(parent, "cmbEdition", "Edition ", Items(kEditionItems), place);
}

TabStops ReceiverGroup::TabOrder() const
{
    return NamedControls(this, {"edtRxHeight", "cmbRxArea", "edtR2", "edtLocationsWanted", "edtLocationsInterferer"});
}

}  // namespace fsi
