#pragma once

#include <string>
#include <string_view>

namespace fsi {

// The text of the error box for an error message: a full stop is appended
// when the last character sorts after "." (letters and digits do; ".", "!",
// ")" and blanks do not).
std::string ErrorBoxText(std::string_view message);

// A user's text as a message quotes it: control characters made visible
// ("\t", "\n", "\r", "\0", others as "\x0b"), and cut after 80 characters
// with "…", so that one message stays one readable line.
std::string EchoText(std::string_view text);

// True when the text holds a control character (below 32, or 127).
bool HasControlCharacter(std::string_view text);

}  // namespace fsi
