#pragma once

// The choice of the model's edition and the group " Receiver " under the
// graphic's groups: what only a P.1546-6 study reads (the receiving antenna's
// height, its area and clutter, each station's percentage of locations).
// In a P.1546-1 study they are shown disabled, and the reception-type list
// is the receiver.

#include "ui/Controls.h"

#include <QGroupBox>

class QComboBox;
class QLabel;

namespace fsi {

class ReceiverGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit ReceiverGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // Enables the group's entries for a P.1546-6 study and says so.
    void ShowEdition(bool edition6);

private:
    QLabel* note_;
};

// The choice "Edition" with its label, on `parent` at `place`.
QComboBox* EditionChoice(QWidget* parent, QRect place);

}  // namespace fsi
