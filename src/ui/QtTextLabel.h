#pragma once

// The study's and the graph's view of a label of the window. A label sizes
// itself to its text, and a carriage return in its text starts a new line.

#include "study/TextLabel.h"

class QLabel;
class QString;

namespace fsi {

void SetLabelText(QLabel* label, const QString& text);

class QtTextLabel final : public TextLabel {
public:
    explicit QtTextLabel(QLabel* label) : label_(label) {}
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

private:
    QLabel* label_;
};

}  // namespace fsi
