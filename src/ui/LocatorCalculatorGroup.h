#pragma once

// The group " Utility :  WW locator distance calculator ": two six-character
// WW locators decoded to positions, and the distance between them. Enter in
// its entries computes this calculator, not the study.

#include "geo/Geo.h"

#include "ui/Controls.h"

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fsi {

class LocatorCalculatorGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit LocatorCalculatorGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // Writes the fields back in upper case (which clears the results) and
    // shows the nine results of two locators; the outcome tells the caller
    // whether to say that a text is no locator.
    LocatorOutcome Compute();
    void ClearResults();

    QLineEdit* edtWWloc1;
    QLineEdit* edtWWloc2;
    QPushButton* btnComputeDXWWL;

private:
    std::array<QLabel*, 9> results_{};  // in the order of LocatorLabels
};

}  // namespace fsi
