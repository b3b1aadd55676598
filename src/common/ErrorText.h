#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace fsi {

// The text of the error box for an error message: a full stop is appended
// when the last character sorts after "." (letters and digits do; ".", "!",
// ")" and blanks do not).
std::string ErrorBoxText(std::string_view message);

// The error box's text for a failure that is no fsi::Error: a lack of memory
// in words ("Not enough memory to go on: ..."), anything else as its what().
std::string FailureText(const std::exception& failure, std::string_view whatStopped);

// A user's text as a message quotes it: control characters made visible
// ("\t", "\n", "\r", "\0", others as "\x0b", those of U+0080 to U+009F as
// "\u0085"), bytes that are no UTF-8 as "\xe9", and cut after 80 characters
// with "…", so that one message stays one readable line. Every shown
// character counts, an escaped byte as one.
std::string EchoText(std::string_view text);

// EchoText without the cut: the whole text on one line, for a page.
std::string VisibleText(std::string_view text);

// True when the text holds a control character (below 32, or 127).
bool HasControlCharacter(std::string_view text);

// The system's own words for an errno value ("No space left on device"), in
// English whatever the locale, as the messages are.
std::string SystemReason(int error);

// "Unable to write to NAME: REASON" and "Unable to read NAME: REASON", the
// name as EchoText shows it.
std::string WriteFailure(std::string_view name, int error);
std::string ReadFailure(std::string_view name, int error);

}  // namespace fsi
