#include "common/ErrorText.h"

namespace fsi {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

}  // namespace fsi

namespace fsi {

namespace {
constexpr std::size_t kEchoMaxChars = 80;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

bool HasControlCharacter(std::string_view text)
{
    for (const char c : text)
        if (IsControl(static_cast<unsigned char>(c))) return true;
    return false;
}

std::string EchoText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {  // continues the character before
            out += text[i];
            continue;
        }
        if (chars == kEchoMaxChars) return out + "\u2026";
        ++chars;
        if (!IsControl(c)) {
            out += text[i];
            continue;
        }
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;
            default:
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace fsi
