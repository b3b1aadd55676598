#pragma once

// A station's group, " Wanted " or " Interferer ": its name, e.r.p. and
// antenna height, and the check boxes of its curves. The tropo box names the
// percentage of time the next run uses.

#include "ui/Controls.h"

#include <QGroupBox>
#include <QRect>

#include <string>

class QCheckBox;
class QLineEdit;

namespace fsi {

struct StationLayout {
    struct Box {
        const char* name = nullptr;  // nullptr: the station has no such box
        const char* caption = nullptr;
        QRect place;
    };
    const char* group;
    const char* caption;
    QRect place;
    const char* nameEdit;
    const char* nameCaption;
    const char* powerEdit;
    const char* heightEdit;
    const char* heffEdit;  // P.1546-6: the effective height, left of Hant
    Box steady;
    Box tropo;  // captioned by tropoCaption
    std::string (*tropoCaption)(double timePercent);
};

extern const StationLayout kWantedStation;
extern const StationLayout kInterfererStation;

class StationGroup final : public QGroupBox {
    Q_OBJECT

public:
    StationGroup(const StationLayout& layout, QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // Captions the tropo box for `timePercent`: as wide as it was made, or
    // wider where the caption needs it.
    void ShowTropoTime(double timePercent);

private:
    const StationLayout& layout_;
    QCheckBox* tropo_;
};

}  // namespace fsi
