#pragma once

// The group " System ": the frequency, the two reference levels with their
// "default" button, the protection ratio, how it is applied and the
// reception type.

#include "ui/Controls.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fsi {

class RadioGroup;

class SystemGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit SystemGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // A P.1546-6 study applies no reception type: the list is disabled and
    // a note under it says so.
    void ShowEdition(bool edition6);

    QLineEdit* edtFreq;
    QLineEdit* edtEmedian;
    QPushButton* btnEdefault;
    QLineEdit* edtEminimum;
    RadioGroup* rdgPR;
    QLineEdit* edtPR;
    RadioGroup* rdgPRMode;
    QComboBox* cmbRXtype;

private:
    QLabel* rxTypeNote_;
};

}  // namespace fsi
