#pragma once

// A message sink that keeps every message, in order, for the test to read.

#include "study/MessageSink.h"

#include <string>
#include <vector>

namespace fsi::test {

class RecordedMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

}  // namespace fsi::test
