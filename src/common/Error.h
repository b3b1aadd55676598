#pragma once

#include <stdexcept>
#include <string>

namespace fsi {

// The one exception type of the system. Its message is the text the error box
// shows, so it is written for the user, not for a log.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace fsi
