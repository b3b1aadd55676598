// Arbitrary bytes as a settings file: the load must not fail and must give
// clean values, and a save into the same bytes must set every key so that it
// reads back, wherever the file puts its sections, keys and line ends.

#include "settings/FormState.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

// Well-formed UTF-8 after the Unicode standard's table of byte ranges,
// written apart from the reader's own decoder; returns the characters or -1.
long Utf8Chars(std::string_view s)
{
    long chars = 0;
    std::size_t i = 0;
    const auto in = [&](std::size_t k, int lo, int hi) {
        if (k >= s.size()) return false;
        const int b = static_cast<unsigned char>(s[k]);
        return b >= lo && b <= hi;
    };
    while (i < s.size()) {
        const int b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (b <= 0x7F)
            n = 1;
        else if (b >= 0xC2 && b <= 0xDF)
            n = in(i + 1, 0x80, 0xBF) ? 2 : 0;
        else if (b == 0xE0)
            n = in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            n = in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if (b == 0xED)
            n = in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if (b == 0xF0)
            n = in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
        else if (b >= 0xF1 && b <= 0xF3)
            n = in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
        else if (b == 0xF4)
            n = in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
        if (n == 0) return -1;
        i += n;
        ++chars;
    }
    return chars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fsi::IniFile file(bytes);
    Require(file.Text() == bytes, "reading changes no byte");

    fsi::FormState loaded;
    fsi::ApplySettings(file, loaded);
    for (std::size_t i = 0; i < fsi::kSettingKeys.size(); ++i) {
        const long chars = Utf8Chars(fsi::SettingValue(loaded, static_cast<int>(i)));
        Require(chars >= 0, "a loaded value is UTF-8");
        Require(static_cast<std::size_t>(chars) <= fsi::kIniMaxValueChars,
                "a loaded value has at most 2047 characters");
    }

    // The first-start values have no blanks, quotes or line breaks around
    // them, so each must read back exactly after a save (a later key left at
    // its default may be absent: it then reads as its default).
    const fsi::FormState firstStart;
    fsi::IniFile saved = file;
    fsi::StoreSettings(firstStart, saved);
    const std::string savedText = saved.Text();
    const fsi::IniFile reread(savedText);
    for (std::size_t i = 0; i < fsi::kSettingKeys.size(); ++i) {
        const int index = static_cast<int>(i);
        const auto value = reread.ReadString(fsi::kSettingsSection, fsi::kSettingKeys[i].name);
        const bool mayBeAbsent = index >= fsi::kClassicSettingCount;
        Require(value ? *value == fsi::SettingValue(firstStart, index) : mayBeAbsent, "a saved key reads back");
    }

    // Whatever was loaded, saving it twice gives the same file as saving it once.
    fsi::IniFile once = file;
    fsi::StoreSettings(loaded, once);
    fsi::IniFile twice(once.Text());
    fsi::StoreSettings(loaded, twice);
    Require(once.Text() == twice.Text(), "a second save changes nothing");
    return 0;
}
