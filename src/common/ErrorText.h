#pragma once

#include <string>
#include <string_view>

namespace fsi {

// The text of the error box for an error message: a full stop is appended
// when the last character sorts after "." (letters and digits do; ".", "!",
// ")" and blanks do not).
std::string ErrorBoxText(std::string_view message);

}  // namespace fsi
