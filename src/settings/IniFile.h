#pragma once

// A small INI file reader and writer with the reading rules of the Windows
// profile functions, so that files written by the Windows program read back
// the same, and a writer that changes only the lines it has to.
//
// Reading: section and key names match without regard to ASCII letter case
// and to blanks (spaces, tabs) around them; the first matching section and,
// in it, the first matching key count. A value is the text after the first
// "=", without blanks around it and without one pair of enclosing double or
// single quotes, cut after 2047 characters. Values come back as UTF-8: bytes
// that are not valid UTF-8 (a file from a single-byte Windows code page) are
// taken as Latin-1.
//
// Writing: a present key keeps its line up to the "=" and the blanks after
// it, and only its value is replaced; a missing key goes after the last
// non-blank line of its section, a missing section at the end of the file.
// Every other byte of the file stays as it was, line endings included (LF,
// CRLF and lone CR are all line ends; new lines take the ending of the line
// before them, or the file's first one, or LF in a file without any).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fsi {

inline constexpr std::size_t kIniMaxValueChars = 2047;
// A settings file is a few kilobytes; anything past this is no settings file.
inline constexpr std::size_t kIniMaxFileBytes = 16 * 1024 * 1024;

// Names as the profile functions compare them: ASCII letter case and blanks
// around ignored ("MICROVOLT" matches "microvolt ").
bool SameIniName(std::string_view a, std::string_view b);

// A whole number as the profile functions read it: blanks around ignored,
// then an optional sign and decimal digits within the 32-bit signed range,
// or a hexadecimal 32-bit pattern after "$", "0x" or "0X" ("$FFFFFFFF" is
// -1). nullopt for anything else, the empty text included.
std::optional<int> ParseProfileInt(std::string_view text);

// `bytes` as UTF-8: valid UTF-8 sequences are kept, every other byte is read
// as the Latin-1 character of that code.
std::string Latin1FallbackToUtf8(std::string_view bytes);

class IniFile {
public:
    IniFile() = default;
    // The file's bytes exactly as read.
    explicit IniFile(std::string_view text);

    // The file at `path` (a link is followed). Throws fsi::Error "Unable to
    // read <path>: <reason>", the system's, or that it is not a regular file
    // (a FIFO, device or folder is refused without waiting on it) or is
    // larger than kIniMaxFileBytes.
    static IniFile Load(const std::filesystem::path& path);
    // Load, or nullopt when it fails.
    static std::optional<IniFile> ReadFile(const std::filesystem::path& path);

    // The file's bytes, with the changes of the Write calls.
    std::string Text() const;
    std::size_t TextSize() const { return text_.size(); }

    // The value of a key; nullopt when the section or the key is missing.
    // A key present with an empty value gives the empty text.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // The key's value as a whole number (ParseProfileInt), or `fallback`
    // when it is missing or not a whole number.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    // Sets a key's value; `key` is written as given when the key is new.
    // The value is stored byte for byte, except that line breaks, which
    // would split the line and turn the rest into other keys, become blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file at `path` by Text() as one step (AtomicFile): a
    // crash or a full disk leaves either the old or the new file, never a
    // part of one. A symbolic link at `path` is the user's arrangement: the
    // file it leads to is replaced, in that file's folder, and the link
    // stays, provided the link and that file have the same owner (else the
    // save is refused, naming both). On failure the old file stays
    // untouched; throws fsi::Error("Unable to write to <path>: <reason>").
    void WriteFile(const std::filesystem::path& path) const;

    // The file WriteFile replaces for `path`: where a link at `path` leads.
    static std::filesystem::path WriteTarget(const std::filesystem::path& path);

private:
    // The file is kept as its bytes, with the places of its non-blank lines
    // only: a file of blank lines costs nothing beyond its bytes.
    struct Line {
        std::uint32_t start;   // offset of the line in text_
        std::uint32_t length;  // without its line end
    };

    void Index();
    std::string_view Body(std::size_t index) const;
    std::size_t EolLength(std::size_t index) const;
    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;
    std::string DefaultEol() const;
    void Insert(std::size_t at, std::size_t position, std::string_view lineText, std::string_view eol);
    void Shift(std::size_t from, std::ptrdiff_t delta);

    std::string text_;
    std::vector<Line> lines_;
};

}  // namespace fsi
