#pragma once

// The group "Ranges": the service radius, the seven values of the last
// successful run and the box that marks them on the picture.

#include "study/Ranges.h"

#include "ui/Controls.h"

#include <QGroupBox>

#include <array>
#include <optional>

class QLabel;

namespace fsi {

class RangesGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit RangesGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // Shows the values, or blanks them all (a run that failed has none).
    void ShowRanges(const std::optional<StudyRanges>& ranges);
    // The values shown belong to inputs that have changed since: they stay,
    // greyed, until the next run shows its own (or blanks them).
    void MarkOutOfDate();
    bool OutOfDate() const { return outOfDate_; }

private:
    void ShowOutOfDate(bool outOfDate);

    std::array<QLabel*, kRangeCount> values_{};  // in the order of StudyRanges
    bool outOfDate_ = false;
};

}  // namespace fsi
