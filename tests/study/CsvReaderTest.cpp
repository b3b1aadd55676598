/*
 * Tests CsvReader on in-memory streams. Each Next() reads one record and returns false at the end.
 * Size, Field and Raw then give the decoded and the raw text of that record's fields, and Line
 * gives the line where it starts. Malformed text throws fsi::Error with a message beginning "Line
 * N: ". Also covered are the limits on field length, row length and field count, choosing the
 * separator from the first line, and the standalone IsUtf8 check.
 */
#include "common/Error.h"
#include "study/CsvReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One record: the line it starts on, its decoded fields, and each field's bytes as written, quotes
// included.
struct Record {
    long line;
    std::vector<std::string> fields;
    std::vector<std::string> raw;
};

// Drains a reader until Next() returns false; a reader error propagates out of here to the caller.
std::vector<Record> ReadAll(const std::string& text)
{
    std::istringstream in(text);
    fsi::CsvReader reader(in);
    std::vector<Record> records;
    while (reader.Next()) {
        // Line() is taken for the record Next() has just read.
        Record r{reader.Line(), {}, {}};
        for (std::size_t i = 0; i < reader.Size(); ++i) {
            r.fields.emplace_back(reader.Field(i));
            r.raw.emplace_back(reader.Raw(i));
        }
        records.push_back(r);
    }
    return records;
}

using Fields = std::vector<std::vector<std::string>>;

// Keeps only the decoded fields, for comparing with the expected tables.
Fields ValuesOf(const std::vector<Record>& records)
{
    Fields values;
    for (const auto& r : records) values.push_back(r.fields);
    return values;
}

// A lone CR ends a record just as LF or CRLF does, and a missing final line break loses nothing.
// An empty line is one record with one empty field; empty input is no record at all.
TEST(CsvReader, ReadsRecordsAsRfc4180WritesThem)
{
    struct Case {
        const char* name;
        std::string text;
        Fields records;
    } const cases[] = {
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"lone CR", "a,b\r1,2", {{"a", "b"}, {"1", "2"}}},
        {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"quoted comma", "\"x, y\",z\n", {{"x, y", "z"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
        {"line breaks in quotes", "\"two\r\nlines\",\"a\nb\"\n", {{"two\r\nlines", "a\nb"}}},
        {"empty quoted", "\"\",x\n", {{"", "x"}}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "Frequency,Link\n",
         {{"Frequency", "Link"}}},
        {"byte order mark before a quote", "\xEF\xBB\xBF\"a\"\n", {{"a"}}},
        {"UTF-8 kept", "dBµV/m,—\n", {{"dBµV/m", "—"}}},
        {"blanks kept", " a , b \n", {{" a ", " b "}}},
        {"empty line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ValuesOf(ReadAll(c.text)), c.records) << c.name;
}

TEST(CsvReader, KeepsTheBytesOfEachFieldAndTheLineWhereARecordStarts)
{
    const auto records = ReadAll("\"q\"\"x\",plain,\"multi\r\nline\"\r\nnext,\"\"\n\nlast\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].raw, (std::vector<std::string>{"\"q\"\"x\"", "plain", "\"multi\r\nline\""}));
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].raw, (std::vector<std::string>{"next", "\"\""}));
    EXPECT_EQ(records[1].line, 3);  // the quoted line break counts
    EXPECT_EQ(records[2].line, 4);
    EXPECT_EQ(records[3].line, 5);

    // "a\n\n" gives two records: the final line break ends the blank line rather than starting a
    // third.
    std::istringstream in("a\n\n");
    fsi::CsvReader reader(in);
    ASSERT_TRUE(reader.Next());
    EXPECT_FALSE(reader.IsBlankLine());
    ASSERT_TRUE(reader.Next());
    EXPECT_TRUE(reader.IsBlankLine());
    EXPECT_FALSE(reader.Next());
}

TEST(CsvReader, TextThatIsNotCsvNamesItsLine)
{
    // The message is checked as a prefix only; an unclosed quote is reported at the line where its
    // field opened.
    struct Case {
        std::string text;
        std::string message;
    } const cases[] = {
        {"a,b\nx\"y,1\n", "Line 2: a quote inside a field that does not start with one"},
        {"a\n\"x\"y\n", "Line 2: text after the closing quote of a field"},
        {"a\n\"open,\nstill\nopen\n", "Line 2: the quoted field that starts on this line is not closed"},
        {"a\n\"ok\"\n\xC3(\n", "Line 3: the text is not UTF-8"},
        {"a\n\xED\xA0\x80\n", "Line 2: the text is not UTF-8"},  // a surrogate
        {"a\n\xC0\xAF\n", "Line 2: the text is not UTF-8"},      // overlong "/"
        {std::string("a\nb\0c\n", 6), "Line 2: the text holds a NUL character"},
        {"\"a\nb\",\"c\nd\"x\n", "Line 3: text after the closing quote"},
        {"a\n" + std::string(2 << 20, 'x'), "Line 2: a field longer than 1048576 bytes"},
        {"a\n\"" + std::string(2 << 20, '\n'), "Line 2: a field longer than 1048576 bytes"},
        {"a\n\nb" + std::string(200000, ','), "Line 3: a row of more than 100000 fields"},
    };
    for (const auto& c : cases) {
        try {
            ReadAll(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const fsi::Error& e) {
            // rfind at position 0 succeeds only if the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// An endless row, made as it is read: it must be refused after about a
// MiB, never held whole.
class EndlessRow final : public std::streambuf {
public:
    // Counts the bytes handed out, so the test can bound how much the reader pulled before
    // refusing.
    std::size_t served = 0;

protected:
    // The first call serves the header "a,b\n". Every later call serves 4096 bytes of 'x' with a
    // comma every 16 bytes and no line break, so the second row never ends.
    int_type underflow() override
    {
        if (served == 0) {
            block_ = "a,b\n";
        } else {
            block_.assign(4096, 'x');
            for (std::size_t i = 0; i < block_.size(); i += 16) block_[i] = ',';
        }
        served += block_.size();
        // The get area points into block_, which stays valid until the next underflow refills it.
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        // The first byte is returned without being consumed, as underflow requires.
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::string block_;
};

// Rows of 600000 + 1 + 600000 = 1200001 bytes, or of two 700000-byte quoted fields, exceed
// 1048576; a row of 500000 + 1 + 500000 = 1000001 bytes passes.
TEST(CsvReader, RowLongerThanAMebibyteIsRefusedAsItComes)
{
    for (const std::string& text : {"a\n" + std::string(600000, 'x') + "," + std::string(600000, 'y') + "\n",
                                    "a\nb,\"" + std::string(700000, 'q') + "\",\"" + std::string(700000, 'r') + "\""}) {
        try {
            ReadAll(text);
            ADD_FAILURE() << "no error";
        } catch (const fsi::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Line 2: a row longer than 1048576 bytes (1 MiB): this is not a CSV file "
                                             "of studies");
        }
    }
    EXPECT_EQ(ReadAll("a\n" + std::string(500000, 'x') + "," + std::string(500000, 'y') + "\n").size(), 2u);

    EndlessRow endless;
    std::istream in(&endless);
    fsi::CsvReader reader(in);
    ASSERT_TRUE(reader.Next());
    EXPECT_THROW(reader.Next(), fsi::Error);
    // Fields of 16 bytes reach only about 65536 in a MiB, below the 100000-field limit, so the row
    // length stops the reader well before 2 MiB have been served.
    EXPECT_LT(endless.served, std::size_t{1} << 21);
}

// A first line with a semicolon and no comma chooses ';'. Any comma there, even inside quotes,
// chooses ',', as does a line with neither. A first field quoted across a line break still lets
// the line after it choose.
TEST(CsvReader, SeparatorFromTheFirstLine)
{
    struct Case {
        const char* name;
        std::string text;
        char separator;
        Fields values;
    } const cases[] = {
        {"semicolons",
         "Link;Frequency\r\na;37,5\r\n\"b;c\";\"1,5\"\n",
         ';',
         {{"Link", "Frequency"}, {"a", "37,5"}, {"b;c", "1,5"}}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a;b\n1;2",
         ';',
         {{"a", "b"}, {"1", "2"}}},
        {"quoted heading", "\"a\";\"b\"\n1;2\n", ';', {{"a", "b"}, {"1", "2"}}},
        {"a line break inside the first field", "\"a\nb\";c\n1;2\n", ';', {{"a\nb", "c"}, {"1", "2"}}},
        {"both: commas", "a,b;c\n1,2;3\n", ',', {{"a", "b;c"}, {"1", "2;3"}}},
        {"a comma inside quotes still counts", "\"a,b\";c\n1;2\n", ',', {}},
        {"neither", "Frequency\n160\n", ',', {{"Frequency"}, {"160"}}},
        {"later lines do not choose", "a\n1;2\n3,4\n", ',', {{"a"}, {"1;2"}, {"3", "4"}}},
        {"empty", "", ',', {}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        // Without this argument the reader always splits on commas.
        fsi::CsvReader reader(in, fsi::CsvReader::Separator::FromFirstLine);
        Fields values;
        try {
            while (reader.Next()) {
                values.emplace_back();
                for (std::size_t i = 0; i < reader.Size(); ++i) values.back().emplace_back(reader.Field(i));
            }
        } catch (const fsi::Error&) {
            values.clear();  // a comma file whose first field is quoted with text after it
        }
        // The chosen separator is checked even where reading later failed.
        EXPECT_EQ(reader.SeparatorChar(), c.separator) << c.name;
        EXPECT_EQ(values, c.values) << c.name;
    }
    // The lines still count from the first.
    std::istringstream in("a;b\n1;2\n\"x\ny\";3\n4;\"");
    fsi::CsvReader reader(in, fsi::CsvReader::Separator::FromFirstLine);
    for (const long line : {1, 2, 3}) {
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.Line(), line);
    }
    try {
        reader.Next();
        ADD_FAILURE() << "no error";
    } catch (const fsi::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Line 5: ", 0), 0u) << e.what();
    }
}

// Valid cases include the empty text, two-byte, three-byte and four-byte sequences; invalid ones
// are a code point above U+10FFFF, a truncated sequence, a lone continuation byte, 0xFF and an
// overlong form.
TEST(CsvReader, Utf8Check)
{
    struct Case {
        std::string text;
        bool valid;
    } const cases[] = {
        {"", true},
        {"plain", true},
        {"µ", true},
        {"—", true},
        {"\xF0\x9F\x93\xA1", true},
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE2\x80", false},
        {"\x80", false},
        {"\xFF", false},
        {"\xE0\x80\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fsi::IsUtf8(c.text), c.valid) << c.text;
}

}  // namespace
