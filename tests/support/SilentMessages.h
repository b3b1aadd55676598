#pragma once

// A message sink for runs whose warnings a test does not look at.

#include "study/MessageSink.h"

#include <string>

namespace fsi::test {

class SilentMessages final : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

}  // namespace fsi::test
