#include "settings/IniFile.h"

#include "common/Error.h"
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

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The name between "[" and the first "]" of a section header line.
std::optional<std::string_view> SectionName(std::string_view body)
{
    const std::string_view s = TrimBlanks(body);
    if (s.empty() || s.front() != '[') return std::nullopt;
    const auto close = s.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(s.substr(1, close - 1));
}

// One pair of enclosing quotes, double or single, is not part of the value.
std::string_view Unquote(std::string_view s)
{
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
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (chars == maxChars) {
            utf8.resize(i);
            return;
        }
        ++chars;
    }
}

// Closes and removes the half-made file of a failed save.
class TempFile {
public:
    ~TempFile()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    bool Create(const fs::path& target)
    {
        const std::string base = target.string() + ".tmp." + std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = base + std::to_string(attempt);
            // O_EXCL: never reuse or follow whatever already lies at that name.
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    bool Write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    int fd() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    bool RenameTo(const fs::path& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace

bool SameIniName(std::string_view a, std::string_view b)
{
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::optional<int> ParseProfileInt(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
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
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (magnitude > limit) return std::nullopt;
        const std::int64_t value = static_cast<std::int64_t>(magnitude);
        return static_cast<int>(negative ? -value : value);
    }
    // Hexadecimal is a 32-bit pattern: "$FFFFFFFF" is -1.
    std::uint64_t bits = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), bits, 16);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || bits > 0xFFFFFFFFull) return std::nullopt;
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
            out += static_cast<char>(0xC0 | (lead >> 6));
            out += static_cast<char>(0x80 | (lead & 0x3F));
            ++i;
        }
    }
    return out;
}

IniFile::IniFile(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.push_back({std::string(text.substr(start)), {}});
            break;
        }
        const std::size_t eolLength = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        lines_.push_back({std::string(text.substr(start, end - start)), std::string(text.substr(end, eolLength))});
        start = end + eolLength;
    }
}

std::optional<IniFile> IniFile::ReadFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return IniFile(text);
}

std::string IniFile::Text() const
{
    std::string text;
    for (const Line& line : lines_) text += line.content + line.eol;
    return text;
}

// A line without the byte order mark that an editor may have put at the start of the file.
std::string_view IniFile::Body(std::size_t index) const
{
    std::string_view body = lines_[index].content;
    if (index == 0 && body.substr(0, kUtf8Bom.size()) == kUtf8Bom) body.remove_prefix(kUtf8Bom.size());
    return body;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(Body(i));
        if (name && SameIniName(*name, section)) return i;
    }
    return std::nullopt;
}

std::size_t IniFile::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && !SectionName(Body(i))) ++i;
    return i;
}

std::optional<std::size_t> IniFile::FindKey(std::size_t header, std::string_view key) const
{
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string_view body = Body(i);
        const auto eq = body.find('=');
        if (eq != std::string_view::npos && SameIniName(body.substr(0, eq), key)) return i;
    }
    return std::nullopt;
}

std::string IniFile::DefaultEol() const
{
    for (const Line& line : lines_)
        if (!line.eol.empty()) return line.eol;
    return "\n";
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header) return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line) return std::nullopt;
    const std::string_view body = Body(*line);
    std::string value = Latin1FallbackToUtf8(Unquote(TrimBlanks(body.substr(body.find('=') + 1))));
    CutChars(value, kIniMaxValueChars);
    return value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    const auto text = ReadString(section, key);
    if (!text) return fallback;
    return ParseProfileInt(*text).value_or(fallback);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string oneLine(value);
    std::replace_if(oneLine.begin(), oneLine.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');

    const auto header = FindSection(section);
    if (!header) {
        const std::string eol = DefaultEol();
        if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
        std::string sectionLine = "[";  // built with append: GCC 12 warns falsely (-Wrestrict) on "[" + ...
        sectionLine.append(section).append("]");
        lines_.push_back({std::move(sectionLine), eol});
        lines_.push_back({std::string(key) + "=" + oneLine, eol});
        return;
    }
    if (const auto found = FindKey(*header, key)) {
        // The blanks after the "=" stay unless the value brings its own, so
        // that saving the same value again leaves the line as it is.
        std::string& content = lines_[*found].content;
        std::size_t valueStart = content.find('=') + 1;
        if (oneLine.empty() || !IsBlank(oneLine.front()))
            while (valueStart < content.size() && IsBlank(content[valueStart])) ++valueStart;
        content.replace(valueStart, std::string::npos, oneLine);
        return;
    }
    std::size_t last = *header;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i)
        if (!TrimBlanks(Body(i)).empty()) last = i;
    if (lines_[last].eol.empty()) lines_[last].eol = DefaultEol();
    const Line added{std::string(key) + "=" + oneLine, lines_[last].eol};
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), added);
}

void IniFile::WriteFile(const fs::path& path) const
{
    const Error failure("Unable to write to " + path.string());
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec) target = std::move(resolved);
    }

    TempFile temp;
    if (target.filename().empty() || !temp.Create(target)) throw failure;
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) (void)::fchmod(temp.fd(), old.st_mode & 07777);
    if (!temp.Write(Text()) || ::fsync(temp.fd()) != 0 || !temp.Close() || !temp.RenameTo(target)) throw failure;

    // Make the rename itself survive a crash; the file is complete either way.
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

}  // namespace fsi
