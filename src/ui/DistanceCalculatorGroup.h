#pragma once

// The group " Utility : Distance calculator ": the great-circle distance
// between two positions typed in degrees (or degrees and minutes). Its
// entries have nothing to do with the study: Enter in them computes this
// calculator, not the study.

#include "ui/Controls.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fsi {

class DistanceCalculatorGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit DistanceCalculatorGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // Rewrites the four fields in decimal degrees and shows the distance.
    // Throws fsi::Error at the first unreadable field; the fields rewritten
    // before it keep their new text and lblDX keeps the last distance.
    void Compute();

    QPushButton* btnComputeDX;

private:
    QLineEdit* edtLATA_;
    QLineEdit* edtLONA_;
    QLineEdit* edtLATB_;
    QLineEdit* edtLONB_;
    QLabel* lblDX_;
};

}  // namespace fsi
