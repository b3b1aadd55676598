#pragma once

// The group " Graphic ": the bottom of the level scale, whether a run draws
// over the old picture, and the label of the wanted steady curve.

#include "ui/Controls.h"

#include <QGroupBox>

class QLineEdit;

namespace fsi {

class GraphicGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit GraphicGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    QLineEdit* edtLabel;  // the caption block uses it up in a run
};

}  // namespace fsi
