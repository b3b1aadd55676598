#pragma once

// A reader of CSV text as RFC 4180 describes it, one record at a time, so
// that a file of any length is read in constant memory: fields separated by
// commas, records ending with CRLF, LF or a lone CR, fields in double quotes
// holding commas, line breaks and "" for a quote. The text must be UTF-8; a
// byte order mark at its start is skipped. A reader may take its separator
// from the first line instead: a semicolon where that line holds ";" and no
// ",", as spreadsheets write CSV where the comma is the decimal sign.

#include <cstddef>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fsi {

class CsvReader {
public:
    // The longest row taken, in bytes; a longer one is refused with its line.
    static constexpr std::size_t kMaxRowBytes = std::size_t{1} << 20;

    enum class Separator { Comma, FromFirstLine };
    explicit CsvReader(std::istream& in, Separator separator = Separator::Comma);

    // ',' or ';'; with FromFirstLine known once the first record is read.
    char SeparatorChar() const { return separator_; }

    // Reads the next record; false at the end of the text. A final line
    // break ends the last record and starts none. Throws fsi::Error
    // ("Line N: ...", N the line where the fault is) on text that is not CSV
    // or not UTF-8, or a row longer than kMaxRowBytes. A read error of the
    // stream's buffer goes through as it is thrown.
    bool Next();

    // The fields of the record just read: their values, and their bytes as
    // they stand in the text (quotes and all).
    std::size_t Size() const { return size_; }
    std::string_view Field(std::size_t i) const { return fields_[i].value; }
    std::string_view Raw(std::size_t i) const { return fields_[i].raw; }
    // An empty line: one empty field written as nothing.
    bool IsBlankLine() const { return size_ == 1 && fields_[0].raw.empty(); }
    // Line of the text where the record starts, from 1.
    long Line() const { return recordLine_; }

private:
    struct FieldText {
        std::string value;
        std::string raw;
    };
    FieldText& NewField();
    void ReadQuoted(FieldText& field);
    void ReadPlain(FieldText& field);
    // Ends the record at a line break or the end; false after a comma.
    bool EndOfField(FieldText& field);
    void CheckText(const FieldText& field, long line) const;
    void CountRowByte(long line);

    // Reads the first line ahead to choose the separator; the first record
    // is then read from it.
    void ChooseSeparator();

    std::streambuf* in_;
    std::streambuf* source_;
    std::stringbuf firstLine_;
    char separator_ = ',';
    bool chooseSeparator_ = false;
    std::vector<FieldText> fields_;  // kept between records: no allocation per record
    std::size_t size_ = 0;
    long line_ = 1;
    long recordLine_ = 0;
    std::size_t rowBytes_ = 0;
    bool started_ = false;
};

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace fsi
