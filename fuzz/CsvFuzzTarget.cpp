// Arbitrary bytes as a batch file: the CSV reader either refuses them with a
// "Line N: " message or reads records whose fields are exactly the text's
// (nothing lost, nothing added), each on the line it says, with values that
// are UTF-8; and what it read, written back by the CSV writer, reads back the
// same. Read as a batch file is, taking its separator from the first line,
// the same holds with that separator, which is ";" exactly when the first
// record's text holds a ";" and no ",".

#include "common/Error.h"
#include "study/CsvReader.h"
#include "study/CsvWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

using Records = std::vector<std::vector<std::string>>;

void Require(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

// The value a field's text stands for, worked out apart from the reader: a
// quoted text loses its outer quotes and has "" for each quote; any other is
// its value.
std::string Unquoted(std::string_view raw)
{
    if (raw.empty() || raw.front() != '"') return std::string(raw);
    std::string value;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        value += raw[i];
        if (raw[i] == '"') ++i;  // the second quote of a pair
    }
    return value;
}

// The length of the line break at `pos` (CRLF, LF or a lone CR), 0 if none.
std::size_t LineBreakAt(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return 0;
    if (text[pos] == '\n') return 1;
    if (text[pos] != '\r') return 0;
    return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

long LineBreaksBefore(std::string_view text, std::size_t end)
{
    long breaks = 0;
    for (std::size_t i = 0; i < end;) {
        const std::size_t n = LineBreakAt(text, i);
        breaks += n > 0;
        i += n > 0 ? n : 1;
    }
    return breaks;
}

// Reads the whole text, checking each record against the bytes it came
// from. Returns false when the reader refused the text.
bool ReadChecked(std::string_view bytes, Records& records,
                 fsi::CsvReader::Separator separator = fsi::CsvReader::Separator::Comma)
{
    std::istringstream in{std::string(bytes)};
    fsi::CsvReader reader(in, separator);
    const std::string_view body = bytes.substr(0, kBom.size()) == kBom ? bytes.substr(kBom.size()) : bytes;
    std::size_t pos = 0;
    try {
        while (reader.Next()) {
            Require(reader.Line() == 1 + LineBreaksBefore(body, pos), "a record starts on the line it names");
            Require(reader.Size() >= 1, "a record has a field");
            std::vector<std::string> values;
            for (std::size_t i = 0; i < reader.Size(); ++i) {
                if (i > 0) {
                    Require(pos < body.size() && body[pos] == reader.SeparatorChar(),
                            "fields are separated by the separator");
                    ++pos;
                }
                const std::string_view raw = reader.Raw(i);
                Require(body.substr(pos, raw.size()) == raw, "a field's text is the text as it stands");
                pos += raw.size();
                Require(reader.Field(i) == Unquoted(raw), "a field's value is its text unquoted");
                Require(fsi::IsUtf8(reader.Field(i)), "a value is UTF-8");
                Require(reader.Field(i).find('\0') == std::string_view::npos, "a value holds no NUL");
                values.emplace_back(reader.Field(i));
            }
            if (records.empty() && separator == fsi::CsvReader::Separator::FromFirstLine) {
                const std::string_view first = body.substr(0, pos);
                const bool semicolon =
                    first.find(';') != std::string_view::npos && first.find(',') == std::string_view::npos;
                Require(reader.SeparatorChar() == (semicolon ? ';' : ','), "the first line chooses the separator");
            }
            const std::size_t lineBreak = LineBreakAt(body, pos);
            Require(lineBreak > 0 || pos == body.size(), "a record ends at a line break or the end");
            pos += lineBreak;
            records.push_back(std::move(values));
        }
    } catch (const fsi::Error& e) {
        Require(std::string_view(e.what()).substr(0, 5) == "Line ", "a refusal names its line");
        return false;
    }
    Require(pos == body.size(), "the records hold the whole text");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Records fromFirstLine;
    ReadChecked(bytes, fromFirstLine, fsi::CsvReader::Separator::FromFirstLine);
    Records records;
    if (!ReadChecked(bytes, records)) return 0;

    // Written back: a byte order mark first, so that a first value that
    // itself starts with one stays a value, then each record on a line.
    std::ostringstream out;
    out << kBom;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) out << ',';
            fsi::WriteCsvField(out, record[i]);
        }
        out << '\n';
    }
    Records reread;
    Require(ReadChecked(out.str(), reread), "written records read back");
    Require(reread == records, "written records read back the same");
    return 0;
}
