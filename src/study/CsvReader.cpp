#include "study/CsvReader.h"

#include "common/Error.h"
#include "common/NumberText.h"

namespace fsi {
namespace {

using Traits = std::char_traits<char>;
const int kEnd = Traits::eof();

std::string LinePrefix(long line) { return "Line " + FormatWhole(line) + ": "; }

// No cell of a study file comes near this; a longer one is a file that is
// not what it should be, and reading on would only fill the memory.
constexpr std::size_t kMaxFieldBytes = std::size_t{1} << 20;

void CheckFieldLength(const std::string& value, long line)
{
    if (value.size() > kMaxFieldBytes)
        throw Error(LinePrefix(line) + "a field longer than " + FormatWhole(kMaxFieldBytes) +
                    " bytes: this is not a CSV file of studies");
}

}  // namespace

// A whole row is held while it is read: past this it is refused as it
// comes, so that a huge row never fills the memory.
void CsvReader::CountRowByte(long line)
{
    if (++rowBytes_ > kMaxRowBytes)
        throw Error(LinePrefix(line) + "a row longer than " + FormatWhole(kMaxRowBytes) +
                    " bytes (1 MiB): this is not a CSV file of studies");
}

namespace {}  // namespace

bool IsUtf8(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (n - i < length) return false;
        if (s[i + 1] < low || s[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

CsvReader::CsvReader(std::istream& in, Separator separator)
    : in_(in.rdbuf()), source_(in.rdbuf()), chooseSeparator_(separator == Separator::FromFirstLine)
{}

void CsvReader::ChooseSeparator()
{
    // The bytes up to the first line break outside quotes; past the row limit
    // the record is refused as it is read from them.
    std::string line;
    bool quoted = false;
    for (int c = source_->sgetc(); c != kEnd && line.size() <= kMaxRowBytes; c = source_->snextc()) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) {
            line.push_back(static_cast<char>(source_->sbumpc()));
            if (c == '\r' && source_->sgetc() == '\n') line.push_back(static_cast<char>(source_->sbumpc()));
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (line.find(';') != std::string::npos && line.find(',') == std::string::npos) separator_ = ';';
    firstLine_.str(std::move(line));
    in_ = &firstLine_;
}

CsvReader::FieldText& CsvReader::NewField()
{
    constexpr std::size_t kMaxFields = 100000;  // the same reasoning as kMaxFieldBytes
    if (size_ == kMaxFields)
        throw Error(LinePrefix(recordLine_) + "a row of more than " + FormatWhole(kMaxFields) +
                    " fields: this is not a CSV file of studies");
    if (size_ == fields_.size()) fields_.emplace_back();
    FieldText& field = fields_[size_++];
    field.value.clear();
    field.raw.clear();
    return field;
}

void CsvReader::CheckText(const FieldText& field, long line) const
{
    if (field.value.find('\0') != std::string::npos)
        throw Error(LinePrefix(line) + "the text holds a NUL character: this is not a CSV file");
    if (!IsUtf8(field.value)) throw Error(LinePrefix(line) + "the text is not UTF-8");
}

bool CsvReader::Next()
{
    std::string lead;  // bytes of a partial byte order mark: text of the first field
    if (!started_) {
        started_ = true;
        // A byte order mark is no part of the first field.
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        while (lead.size() < kBom.size() && in_->sgetc() == static_cast<unsigned char>(kBom[lead.size()]))
            lead.push_back(static_cast<char>(in_->sbumpc()));
        if (lead == kBom) lead.clear();
        if (chooseSeparator_) ChooseSeparator();
    } else if (in_ != source_) {
        in_ = source_;  // the first line was the first record
    }
    size_ = 0;
    rowBytes_ = lead.size();
    if (lead.empty() && in_->sgetc() == kEnd) return false;
    recordLine_ = line_;
    for (;;) {
        FieldText& field = NewField();
        const long fieldLine = line_;
        if (!lead.empty()) {
            field.value = lead;
            lead.clear();
        }
        if (field.value.empty() && in_->sgetc() == '"')
            ReadQuoted(field);
        else
            ReadPlain(field);
        CheckText(field, fieldLine);
        if (EndOfField(field)) return true;
    }
}

void CsvReader::ReadPlain(FieldText& field)
{
    for (int c = in_->sgetc(); c != kEnd; c = in_->snextc()) {
        if (c == separator_ || c == '\n' || c == '\r') return;
        if (c == '"')
            throw Error(LinePrefix(line_) + "a quote inside a field that does not start with one (a field holding "
                                            "quotes must be quoted whole, with \"\" for each quote)");
        field.value.push_back(static_cast<char>(c));
        CheckFieldLength(field.value, line_);
        CountRowByte(recordLine_);
    }
}

void CsvReader::ReadQuoted(FieldText& field)
{
    const long start = line_;
    field.raw.push_back(static_cast<char>(in_->sbumpc()));  // the opening quote
    for (;;) {
        const int c = in_->sbumpc();
        if (c == kEnd)
            throw Error(LinePrefix(start) + "the quoted field that starts on this line is not closed before the end "
                                            "of the file");
        field.raw.push_back(static_cast<char>(c));
        if (c == '"') {
            if (in_->sgetc() != '"') return;
            field.raw.push_back(static_cast<char>(in_->sbumpc()));
            field.value.push_back('"');
            continue;
        }
        if (c == '\n' || (c == '\r' && in_->sgetc() != '\n')) ++line_;
        field.value.push_back(static_cast<char>(c));
        CheckFieldLength(field.value, start);
        CountRowByte(recordLine_);
    }
}

bool CsvReader::EndOfField(FieldText& field)
{
    const bool quoted = !field.raw.empty();
    if (!quoted) field.raw = field.value;
    const int c = in_->sgetc();
    if (c == separator_) {
        in_->sbumpc();
        CountRowByte(recordLine_);
        return false;
    }
    if (c == kEnd) return true;
    if (c == '\r' || c == '\n') {
        in_->sbumpc();
        if (c == '\r' && in_->sgetc() == '\n') in_->sbumpc();
        ++line_;
        return true;
    }
    throw Error(LinePrefix(line_) + "text after the closing quote of a field (a quote inside a quoted field is "
                                    "written \"\")");
}

}  // namespace fsi
