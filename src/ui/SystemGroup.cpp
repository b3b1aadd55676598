/*
 * Builds the " System " group box from controls at fixed places: the frequency and reference-level
 * entries, the "default" button, the protection-ratio radio groups with the free entry edtPR, and
 * the reception-type list. A note under the list stays hidden until a P.1546-6 study is chosen.
 * ShowEdition switches the list and the note together. TabOrder lists the controls by their object
 * names in the order Tab visits them.
 */
#include "ui/SystemGroup.h"

#include "study/ReferenceLevels.h"
#include "study/StudyParameters.h"
#include "ui/Controls.h"
#include "ui/RadioGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fsi {

SystemGroup::SystemGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbSystem", " System ", {3, 122, 381, 269});
    edtFreq = LabelledEdit(this, "edtFreq", "Frequency (MHz) ", {183, 16, 42, 21});
    edtEmedian = LabelledEdit(this, "edtEmedian", "E comfort (S9) (dBµV/m) ", {183, 43, 42, 21});
    btnEdefault = Button(this, "btnEdefault", "default", {237, 47, 45, 25});
    // Named again after each run (Tfrm1::RunShownStudy).
    btnEdefault->setToolTip(Q(DefaultLevelsTooltip(0)));
    edtEminimum = LabelledEdit(this, "edtEminimum", "E min (12 dB SINAD) (dBµV/m) ", {183, 70, 42, 21});
    rdgPR = NamedRadioGroup(this, "rdgPR", " Protection Ratio ", Items(kProtectionItems), {9, 110, 168, 99});
    // Lies in the frame of rdgPR beside "other (dB)", but belongs to the group box.
    edtPR = new QLineEdit(this);
    edtPR->setObjectName(QStringLiteral("edtPR"));
    edtPR->setGeometry(128, 181, 36, 21);
    // Kept on top of the sibling rdgPR, whose frame covers this place.
    edtPR->raise();
    rdgPRMode = NamedRadioGroup(this, "rdgPRMode", " Apply PR ", Items(kPrModeItems), {183, 110, 83, 75});
    Label(this, "Label1", {14, 232}, QStringLiteral("Reception type "));
    cmbRXtype = new QComboBox(this);
    cmbRXtype->setObjectName(QStringLiteral("cmbRXtype"));
    cmbRXtype->setGeometry(112, 229, 251, 21);
    cmbRXtype->addItems(Items(kRxTypeItems));
    cmbRXtype->setCurrentIndex(0);
    // Under the list, shown only in a P.1546-6 study.
    rxTypeNote_ =
        Label(this, "lblRxTypeNote", {112, 252}, QStringLiteral("not applied in P.1546-6: see the group Receiver"));
    // Stays hidden until ShowEdition is called with edition6 true.
    rxTypeNote_->hide();
}

void SystemGroup::ShowEdition(bool edition6)
{
    cmbRXtype->setEnabled(!edition6);
    rxTypeNote_->setVisible(edition6);
}

TabStops SystemGroup::TabOrder() const
{
    // These strings repeat the object names set in the constructor, so a renamed control must be
    // renamed here too.
    return NamedControls(
        this, {"edtFreq", "edtEmedian", "btnEdefault", "edtEminimum", "rdgPR", "edtPR", "rdgPRMode", "cmbRXtype"});
}

}  // namespace fsi
