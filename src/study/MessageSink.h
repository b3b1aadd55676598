#pragma once

#include <string>

namespace fsi {

// A modal message with a single OK button: the call returns when the user has
// closed it. The window shows a message box; headless runs print the text.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace fsi
