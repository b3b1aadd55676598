#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace fsi {

// The one exception type of the system. Its message is the text the error box
// shows, so it is written for the user, not for a log. `Entry` names the
// input the error is about, by its control's name ("edtDistance"), or is
// empty: the window puts the focus there.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string entry = {})
        : std::runtime_error(message), entry_(std::move(entry))
    {}
    const std::string& Entry() const { return entry_; }

private:
    std::string entry_;
};

// Runs `step`; an fsi::Error it throws without an entry is thrown again
// naming `entry`.
template <class Step>
decltype(auto) ForEntry(std::string_view entry, Step&& step)
{
    try {
        return step();
    } catch (const Error& e) {
        if (!e.Entry().empty()) throw;
        throw Error(e.what(), std::string(entry));
    }
}

}  // namespace fsi
