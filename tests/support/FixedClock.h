#pragma once

// The caption block's date and time, the same in every picture a test draws,
// so that pictures drawn at different moments can be compared pixel by pixel.

#include "graph/DateTimeText.h"

#include <string>
#include <utility>

namespace fsi::test {

class FixedClock final : public DateTimeText {
public:
    FixedClock() = default;
    explicit FixedClock(std::string text) : text_(std::move(text)) {}
    std::string Now() const override { return text_; }

private:
    std::string text_ = "05/11/2012 09:40";
};

}  // namespace fsi::test
