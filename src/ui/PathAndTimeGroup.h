#pragma once

// The group "Path and time": the percentage of time of the "tropo" columns
// and the sea on the line, in the free space under "OK ! ", clear of the
// utilities' column.

#include "ui/Controls.h"

#include <QGroupBox>

#include <functional>

class QLineEdit;

namespace fsi {

class RadioGroup;

class PathAndTimeGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit PathAndTimeGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // Called as the tropo time's text changes, and as the sea's entries do.
    void OnTropoTimeChanged(std::function<void()> handler);
    void OnSeaChanged(std::function<void()> handler);

private:
    QLineEdit* edtTropoTime_;
    QLineEdit* edtSeaFrom_;
    QLineEdit* edtSeaTo_;
    RadioGroup* rdgSeaType_;
};

}  // namespace fsi
