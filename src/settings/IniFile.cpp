/*
 * Keeps the INI text as one string of its bytes, plus an index of where each non-blank line starts
 * and how long it is. Index builds that index once, after construction or Load. The lookups
 * (FindSection, FindKey, SectionEnd) then walk only the indexed lines, and ReadString turns a
 * found line's value into bounded UTF-8. WriteString edits text_ in place and repairs the index
 * with Shift and Insert, so the starts of later lines stay true without indexing again. WriteFile
 * hands the finished bytes to AtomicFile, which follows links only to files of the same owner.
 */
#include "settings/IniFile.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Lowers ASCII letters only, without regard to the locale, so UTF-8 or Latin-1 bytes in names are
// compared unchanged.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The name between "[" and the first "]" of a section header line.
std::optional<std::string_view> SectionName(std::string_view body)
{
    const std::string_view s = TrimBlanks(body);
    if (s.empty() || s.front() != '[') return std::nullopt;
    const auto close = s.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[Main]", close is 5 and substr(1, 4) is "Main". Text after the "]" is ignored, so
    // "[Main] ; note" also names Main, and "[]" gives the empty name.
    return TrimBlanks(s.substr(1, close - 1));
}

// One pair of enclosing quotes, double or single, is not part of the value.
std::string_view Unquote(std::string_view s)
{
    // A text of one quote character is left as it is, and so are differing quotes such as "'x\"".
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
        s.remove_prefix(1);
        s.remove_suffix(1);
    }
    return s;
}

// Cuts valid UTF-8 after `maxChars` code points.
void CutChars(std::string& utf8, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Continuation bytes (10xxxxxx) start no character, so only lead bytes are counted, and a
        // cut never splits a sequence. With maxChars 2, "aéb" counts 'a' and the lead byte of 'é',
        // then cuts before 'b' and leaves "aé".
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (chars == maxChars) {
            utf8.resize(i);
            return;
        }
        ++chars;
    }
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Where a symbolic link finally leads, its own folder taking relative links;
// the path itself when it is no link. A loop of links gives up at the last.
fs::path LinkTarget(const fs::path& path)
{
    fs::path target = path;
    // Forty hops bound a loop of links; after the last hop, target is whichever link was reached.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec)) break;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        // A relative link is resolved against the folder that holds the link, not against the
        // working folder.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b)
{
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    // Both names are trimmed before the lengths are compared, so "Key " matches "key", while "Key"
    // and "Keys" fail without a scan.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::optional<int> ParseProfileInt(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    // A "$" or "0x" prefix means hexadecimal, and anything else is decimal. A sign before hex ends
    // up in the decimal branch and fails there: for "-$1", from_chars cannot read "$1".
    if (!s.empty() && s.front() == '$') {
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
    } else {
        bool negative = false;
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
        }
        std::uint64_t magnitude = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, 10);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        // The negative limit is one larger, so "-2147483648" gives INT_MIN while "2147483648" is
        // refused. The negation happens in 64 bits, before the narrowing, so no int overflows.
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (magnitude > limit) return std::nullopt;
        const std::int64_t value = static_cast<std::int64_t>(magnitude);
        return static_cast<int>(negative ? -value : value);
    }
    // Hexadecimal is a 32-bit pattern: "$FFFFFFFF" is -1.
    std::uint64_t bits = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), bits, 16);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || bits > 0xFFFFFFFFull) return std::nullopt;
    // The 32-bit pattern is read back as signed, so "0x80000000" gives INT_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::string Latin1FallbackToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Lead bytes 0x80–0xBF and 0xF8–0xFF leave length at 0 and go straight to the Latin-1
        // branch.
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1Fu, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0Fu, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07u, smallest = 0x10000;
        }
        // A sequence cut off by the end of the text is invalid. Only its lead byte becomes
        // Latin-1, and the bytes after it are judged again one at a time.
        bool valid = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byte(i + k) & 0x3Fu);
        }
        // Overlong forms, surrogates and codes past U+10FFFF are no UTF-8 either.
        valid = valid && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (valid) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            // A Latin-1 code of 0x80–0xFF always takes two UTF-8 bytes: a lone 0xE9 gives 0xC3
            // 0xA9.
            out += static_cast<char>(0xC0 | (lead >> 6));
            out += static_cast<char>(0x80 | (lead & 0x3F));
            ++i;
        }
    }
    return out;
}

IniFile::IniFile(std::string_view text) : text_(text) { Index(); }

void IniFile::Index()
{
    // Line offsets and lengths are 32-bit, so a longer text cannot be indexed.
    if (text_.size() > UINT32_MAX) throw Error("The settings text is too large");
    lines_.clear();
    std::size_t start = 0;
    while (start < text_.size()) {
        auto end = text_.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text_.size();
        lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
        // The line is pushed first so that Body can read it, byte order mark removed, and popped
        // again if it is blank; no blank line stays in lines_.
        if (TrimBlanks(Body(lines_.size() - 1)).empty()) lines_.pop_back();
        // One line end is consumed. CR followed directly by LF counts as one CRLF end, while a
        // lone CR or a lone LF each ends a line.
        start = end + (end < text_.size() ? 1 : 0);
        if (end < text_.size() && text_[end] == '\r' && start < text_.size() && text_[start] == '\n') ++start;
        // A run of blank lines: skip it without looking at each line.
        while (start < text_.size() && (IsLineEnd(text_[start]) || IsBlank(text_[start]))) {
            // Each line of blanks only is skipped past its line end. The run stops at the first
            // line with content, and the outer loop indexes that line from its start.
            const auto next = text_.find_first_not_of(" \t", start);
            if (next == std::string::npos || !IsLineEnd(text_[next])) break;
            start = next + 1;
        }
    }
}

IniFile IniFile::Load(const fs::path& path)
{
    const std::string failure = "Unable to read " + EchoText(path.string());
    // Sets errno to the reason as well, so a caller that catches the Error can still read the
    // reason from errno.
    const auto failed = [&](int reason) {
        errno = reason;
        return Error(ReadFailure(path.string(), reason));
    };
    // Not even opened unless it is a plain file: opening a FIFO waits for a writer.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A missing file reports ENOENT, and a failing status call reports its own code.
    if (ec || !fs::exists(status)) throw failed(ec ? ec.value() : ENOENT);
    if (!fs::is_regular_file(status)) throw Error(failure + ": it is not a regular file");
    // O_NONBLOCK stops open from waiting if the name has become a FIFO since the status check.
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw failed(errno);
    // Closes the descriptor on every way out, thrown errors included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw failed(errno);
    // Checked again on what was opened: the name may have changed meanwhile.
    if (!S_ISREG(info.st_mode)) throw Error(failure + ": it is not a regular file");
    const std::string tooLarge = failure + ": it is larger than 16 MiB, too large for a settings file";
    if (static_cast<std::uint64_t>(info.st_size) > kIniMaxFileBytes) {
        errno = EFBIG;
        throw Error(tooLarge);
    }
    // The buffer starts at the size fstat reported, but the loop reads until end of file, so a
    // file that changes size while it is read still gives the bytes that were there.
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > kIniMaxFileBytes) {
                errno = EFBIG;
                throw Error(tooLarge);
            }
            // Growing in 64 KiB steps, up to one byte past the limit, lets a full buffer prove the
            // file too large. A file of exactly 16 MiB fills its buffer, grows to limit + 1, and
            // then read returns 0. One byte more fills limit + 1, and the check above throws.
            text.resize(std::min(text.size() + 65536, kIniMaxFileBytes + 1));  // the file grew
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // An interrupted read is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw failed(errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Drops the part of the buffer that no read filled.
    text.resize(got);
    IniFile ini;
    ini.text_ = std::move(text);  // the bytes are held once, not copied
    ini.Index();
    return ini;
}

std::optional<IniFile> IniFile::ReadFile(const fs::path& path)
{
    try {
        return Load(path);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string IniFile::Text() const { return text_; }

// A line without the byte order mark that an editor may have put at the start of the file.
std::string_view IniFile::Body(std::size_t index) const
{
    const Line& line = lines_[index];
    std::string_view body = std::string_view(text_).substr(line.start, line.length);
    // Only the line at offset 0 can carry the mark. lines_ keeps the mark inside the first line's
    // span; only Body hides it.
    if (line.start == 0 && body.substr(0, kUtf8Bom.size()) == kUtf8Bom) body.remove_prefix(kUtf8Bom.size());
    return body;
}

std::size_t IniFile::EolLength(std::size_t index) const
{
    const std::size_t end = lines_[index].start + lines_[index].length;
    if (end >= text_.size()) return 0;
    // Returns 0 for a last line with no line end after it, 2 for CRLF, and 1 for a lone CR or LF.
    return (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ? 2 : 1;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const
{
    // The first matching header wins, and later duplicates are never reached.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(Body(i));
        if (name && SameIniName(*name, section)) return i;
    }
    return std::nullopt;
}

std::size_t IniFile::SectionEnd(std::size_t header) const
{
    // Returns the index of the next header, or lines_.size() when the section runs to the end.
    // Blank lines are not indexed, so the line before that index is the section's last non-blank
    // line.
    std::size_t i = header + 1;
    while (i < lines_.size() && !SectionName(Body(i))) ++i;
    return i;
}

std::optional<std::size_t> IniFile::FindKey(std::size_t header, std::string_view key) const
{
    // Most lines differ from the key in their first letter: that look comes
    // first, so a section of many keys is searched at the speed of memory.
    const std::string_view wanted = TrimBlanks(key);
    // An empty key can only match a line whose first non-blank character is "=", because that
    // line's name part trims to the empty text as well.
    const char first = wanted.empty() ? '=' : AsciiLower(wanted.front());
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        const std::string_view body = Body(i);
        std::size_t k = 0;
        while (k < body.size() && IsBlank(body[k])) ++k;
        if (k == body.size()) continue;
        // A "[" line that is not a whole header, such as "[abc", is not a section end and is
        // tested like any other line.
        if (body[k] == '[' && SectionName(body)) break;  // the next section
        if (AsciiLower(body[k]) != first) continue;
        const auto eq = body.find('=');
        // A line without "=" never matches, even when its text equals the key.
        if (eq != std::string_view::npos && SameIniName(body.substr(0, eq), key)) return i;
    }
    return std::nullopt;
}

std::string IniFile::DefaultEol() const
{
    // The file's first line end decides: CRLF, or else the lone CR or LF found. A text without any
    // line end gets LF.
    const auto end = text_.find_first_of("\r\n");
    if (end == std::string::npos) return "\n";
    return (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ? "\r\n" : text_.substr(end, 1);
}

void IniFile::Shift(std::size_t from, std::ptrdiff_t delta)
{
    // Moves the start of every line from index `from` on by delta bytes, after text_ grew or
    // shrank before them; lengths are left as they are.
    for (std::size_t i = from; i < lines_.size(); ++i)
        lines_[i].start = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(lines_[i].start) + delta);
}

// Puts a new line (with `eol`) at byte `position`, as the line number `at` of lines_.
void IniFile::Insert(std::size_t at, std::size_t position, std::string_view lineText, std::string_view eol)
{
    std::string added(lineText);
    added.append(eol);
    text_.insert(position, added);
    // Shift runs before the new Line is added, so it moves the lines that were at `at` and later.
    // Callers must choose `at` so that each of those lines starts at or after `position`.
    Shift(at, static_cast<std::ptrdiff_t>(added.size()));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(lineText.size())});
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header) return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line) return std::nullopt;
    const std::string_view body = Body(*line);
    // The value is everything after the first "=", so "a=b=c" reads "b=c". Trimming comes before
    // unquoting, so blanks inside the quotes stay. The Latin-1 fallback runs before the cut, so
    // the 2047 counts UTF-8 characters.
    std::string value = Latin1FallbackToUtf8(Unquote(TrimBlanks(body.substr(body.find('=') + 1))));
    CutChars(value, kIniMaxValueChars);
    return value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    const auto text = ReadString(section, key);
    if (!text) return fallback;
    // A value that is present but no whole number gives the fallback, just as a missing one does.
    return ParseProfileInt(*text).value_or(fallback);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string oneLine(value);
    // Each break byte becomes one blank, so a CRLF inside the value becomes two blanks.
    std::replace_if(
        oneLine.begin(), oneLine.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');

    const auto header = FindSection(section);
    if (!header) {
        const std::string eol = DefaultEol();
        // A last line without a line end gets one first, so the header starts a line of its own.
        if (!text_.empty() && !IsLineEnd(text_.back())) text_ += eol;
        std::string sectionLine = "[";  // built with append: GCC 12 warns falsely (-Wrestrict) on "[" + ...
        sectionLine.append(section).append("]");
        // Both lines go at the very end of the text and of lines_, each with the file's default
        // line end. The section name is written as given.
        Insert(lines_.size(), text_.size(), sectionLine, eol);
        Insert(lines_.size(), text_.size(), std::string(key) + "=" + oneLine, eol);
        return;
    }
    if (const auto found = FindKey(*header, key)) {
        // The blanks after the "=" stay unless the value brings its own, so
        // that saving the same value again leaves the line as it is.
        Line& line = lines_[*found];
        const std::string_view content = std::string_view(text_).substr(line.start, line.length);
        // The first "=" is there, because FindKey matches only lines that have one.
        std::size_t valueStart = content.find('=') + 1;
        // "Key = 5" set to "7" gives "Key = 7", and set to " 7" it also gives "Key = 7"; an empty
        // value keeps the blanks, giving "Key = ".
        if (oneLine.empty() || !IsBlank(oneLine.front()))
            while (valueStart < content.size() && IsBlank(content[valueStart])) ++valueStart;
        const std::size_t oldLength = line.length - valueStart;
        text_.replace(line.start + valueStart, oldLength, oneLine);
        line.length = static_cast<std::uint32_t>(valueStart + oneLine.size());
        // Only this line's length changes. Later lines move by the change in value length:
        // replacing "5" by "123" moves them on by two bytes.
        Shift(*found + 1, static_cast<std::ptrdiff_t>(oneLine.size()) - static_cast<std::ptrdiff_t>(oldLength));
        return;
    }
    // Every indexed line is a non-blank one: the last before the next section.
    const std::size_t last = SectionEnd(*header) - 1;
    // Appends a line end when that line ends the file without one, so that EolLength below finds
    // it.
    if (EolLength(last) == 0) text_ += DefaultEol();  // the file's last line
    const std::size_t lineEnd = lines_[last].start + lines_[last].length;
    const std::string eol = text_.substr(lineEnd, EolLength(last));
    // The new line copies the previous line's ending and goes right after it, before any blank
    // lines that follow, as index last + 1.
    Insert(last + 1, lineEnd + eol.size(), std::string(key) + "=" + oneLine, eol);
}

// Follows the same chain of links as LinkTarget, so a caller can name the file that WriteFile will
// replace.
fs::path IniFile::WriteTarget(const fs::path& path) { return LinkTarget(path); }

void IniFile::WriteFile(const fs::path& path) const
{
    WriteFileAtomically(path, text_, {.links = LinkRule::FollowSameOwner});
}

}  // namespace fsi
