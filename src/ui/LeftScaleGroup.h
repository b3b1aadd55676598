#pragma once

// The group " Left scale ": the unit of the picture's second level scale as
// five radio buttons (in the order of the choices of its catalogue row), the
// receiving antenna's gain and the antenna factor a run shows.

#include "ui/QtTextLabel.h"

#include "ui/Controls.h"

#include <QGroupBox>

namespace fsi {

class LeftScaleGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit LeftScaleGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // lblKfactor, which the study writes.
    TextLabel& KFactorCaption() { return kfactor_; }

private:
    QtTextLabel kfactor_;
};

}  // namespace fsi
