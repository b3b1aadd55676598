/*
 * Turns failures and user text into the one-line messages the error box shows. Shown walks a text
 * one character at a time through AppendShown, which passes printable ASCII and well-formed UTF-8
 * through unchanged, escapes control characters and invalid bytes, and returns how many bytes it
 * used. SequenceLength checks a multi-byte sequence and decodes its code point. EchoText caps the
 * result at 80 shown characters, while VisibleText never cuts. WriteFailure and ReadFailure join
 * the echoed name with SystemReason's English words.
 */
#include "common/ErrorText.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace fsi {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Bytes are compared unsigned, so a trailing UTF-8 byte (0x80 and up) also gets a full stop:
    // "disk full" ends in 'l' (0x6C > 0x2E) and gains one, "(see above)" ends in ')' (0x29) and
    // does not. An empty message stays empty.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

std::string FailureText(const std::exception& failure, std::string_view whatStopped)
{
    // Only a bad_alloc gets the fixed sentence; every other exception's what() goes through
    // ErrorBoxText.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "Not enough memory to go on: " + std::string(whatStopped) + " stopped.";
    return ErrorBoxText(failure.what());
}

namespace {

constexpr std::size_t kEchoMaxChars = 80;
constexpr char kHex[] = "0123456789abcdef";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Length of the well-formed UTF-8 sequence at the start of `s` (no overlong
// forms, no surrogates, nothing past U+10FFFF), 0 when there is none.
std::size_t SequenceLength(std::string_view s, std::uint32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(0);
    std::size_t length = 0;
    // low and high bound only the second byte. 0xE0 starts at 0xA0 and 0xF0 at 0x90, which rules
    // out overlong forms; 0xED stops at 0x9F (no surrogates) and 0xF4 at 0x8F (nothing past
    // U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, code = c & 0x0Fu;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, code = c & 0x07u;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is checked before byte(1) is read. Because byte(1) is already range-checked here,
    // the loop tests the 10xxxxxx pattern only from the third byte on. For example, C3 A9 gives
    // code (0x03 << 6) | 0x29 = 0xE9 and length 2.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (k > 1 && (byte(k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    return length;
}

void AppendByteEscape(std::string& out, unsigned char c)
{
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Appends the character at the start of `text` as it is shown; returns the
// number of bytes it took.
std::size_t AppendShown(std::string& out, std::string_view text)
{
    const auto c = static_cast<unsigned char>(text[0]);
    if (c < 0x80) {
        if (!IsControl(c)) {
            out += text[0];
            return 1;
        }
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;
            default: AppendByteEscape(out, c);
        }
        return 1;
    }
    std::uint32_t code = 0;
    const std::size_t length = SequenceLength(text, code);
    if (length == 0) {
        AppendByteEscape(out, c);
        return 1;
    }
    if (code <= 0x9F) {  // the C1 controls: some terminals act on them
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 15];
    } else {
        out.append(text.substr(0, length));
    }
    return length;
}

std::string Shown(std::string_view text, std::size_t maxChars)
{
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        // The check runs before each character is appended, so "…" is added only when text remains
        // after maxChars characters; a text of exactly 80 characters is not cut. npos is never
        // reached.
        if (chars == maxChars) return out + "\u2026";
        i += AppendShown(out, text.substr(i));
    }
    return out;
}

}  // namespace

bool HasControlCharacter(std::string_view text)
{
    for (const char c : text)
        if (IsControl(static_cast<unsigned char>(c))) return true;
    return false;
}

std::string EchoText(std::string_view text) { return Shown(text, kEchoMaxChars); }

std::string VisibleText(std::string_view text) { return Shown(text, std::string_view::npos); }

std::string SystemReason(int error)
{
    // strerrordesc_np answers in English whatever LC_MESSAGES says (Qt sets
    // the user's locale).
    if (const char* text = ::strerrordesc_np(error)) return text;
    return "system error " + std::to_string(error);
}

std::string WriteFailure(std::string_view name, int error)
{
    return "Unable to write to " + EchoText(name) + ": " + SystemReason(error);
}

std::string ReadFailure(std::string_view name, int error)
{
    return "Unable to read " + EchoText(name) + ": " + SystemReason(error);
}

}  // namespace fsi
