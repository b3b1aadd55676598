#include "common/NumberText.h"

#include "common/Error.h"
#include "common/ErrorText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace fsi {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void ThrowNotDecimal(std::string_view text)
{
    throw Error("'" + EchoText(text) + "' is not a valid floating point value");
}

[[noreturn]] void ThrowNotWhole(std::string_view text)
{
    throw Error("'" + EchoText(text) + "' is not a valid integer value");
}

// The grammar of ParseDecimal, checked by hand because from_chars also takes
// "inf", "nan" and friends.
bool IsDecimalSyntax(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

double ParseDecimal(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    if (!IsDecimalSyntax(s)) ThrowNotDecimal(text);
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no "+"
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) ThrowNotDecimal(text);
    return value;
}

int ParseWhole(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) ThrowNotWhole(text);
    for (char c : s)
        if (!IsDigit(c)) ThrowNotWhole(text);
    std::int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) ThrowNotWhole(text);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) ThrowNotWhole(text);
    return static_cast<int>(value);
}

namespace {

// The result table formats 6000 values per run, and the general to_chars is
// the slowest part of it. For moderate magnitudes the correctly rounded
// digits come from value * 10^decimals, rounded to the nearest integer, unless
// that product lies too close to a half for its rounding error to be ruled
// out; then the general path decides.
bool FormatFixedFast(double value, int decimals, std::string& out)
{
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals < 0 || decimals > 6 || !(std::fabs(value) < 1e9)) return false;
    const double scaled = std::fabs(value) * kScale[decimals];  // relative error <= 2^-53, below 1e15
    // The whole part by conversion, which truncates: scaled is not negative.
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= scaled * 4e-16) return false;
    std::uint64_t digits = fraction > 0.5 ? whole + 1 : whole;

    // Two digits at a time from a table of the pairs 00..99.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char buf[32];
    char* p = buf + sizeof buf;
    const auto pair = [&](std::uint64_t twoDigits) {
        p -= 2;
        p[0] = kPairs[2 * twoDigits];
        p[1] = kPairs[2 * twoDigits + 1];
    };
    int fractionDigits = decimals;
    for (; fractionDigits >= 2; fractionDigits -= 2, digits /= 100) pair(digits % 100);
    if (fractionDigits == 1) {
        *--p = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (decimals > 0) *--p = '.';
    for (; digits >= 100; digits /= 100) pair(digits % 100);
    if (digits >= 10)
        pair(digits);
    else
        *--p = static_cast<char>('0' + digits);
    if (std::signbit(value)) *--p = '-';  // printf writes "-0.00" too
    // Written over the old text in place: a text of about the same length
    // before (a table's cells) costs no more than setting its length.
    const auto length = static_cast<std::size_t>(buf + sizeof buf - p);
    out.resize(length);
    std::copy(p, buf + sizeof buf, out.data());
    return true;
}

}  // namespace

void FormatFixedTo(std::string& out, double value, int width, int decimals)
{
    if (!FormatFixedFast(value, decimals, out)) {
        char buf[400];  // a double in fixed notation needs at most ~330 characters
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        if (ec == std::errc())
            out.assign(buf, end);
        else
            out.assign("?");
    }
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
}

std::string FormatFixed(double value, int width, int decimals)
{
    std::string out;
    FormatFixedTo(out, value, width, decimals);
    return out;
}

std::string FormatGeneral(double value)
{
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");

    // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX".
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    (void)ec;  // cannot fail with this buffer
    std::string_view sci(buf, end - buf);
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // Built with append: GCC 12 warns falsely (-Wrestrict) on chains of "+".
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out.append(1, digits[0]);
        if (digits.size() > 1) out.append(".").append(digits, 1);
        out.append("E").append(std::to_string(exponent));
    } else if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out.append(digits).append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen).append(".").append(digits, intLen);
        }
    } else {
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    return out;
}

std::string FormatWhole(std::int64_t value) { return std::to_string(value); }

std::string FormatWholeZeroPadded(std::int64_t value, int digits)
{
    std::string text = FormatWhole(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    const auto wanted = static_cast<std::size_t>(std::max(digits, 0));
    if (text.size() - sign < wanted) text.insert(sign, wanted - (text.size() - sign), '0');
    return text;
}

std::int64_t Round(double value)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value))
        throw Error("Invalid floating point operation: a result that is not a finite number cannot be rounded "
                    "to a whole number");
    if (!(value > -limit && value < limit))
        throw Error("Invalid floating point operation: " + FormatGeneral(value) +
                    " cannot be rounded to a whole number");
    double whole = std::floor(value);
    const double fraction = value - whole;  // exact for every finite double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole >= limit)
        throw Error("Invalid floating point operation: " + FormatGeneral(value) +
                    " cannot be rounded to a whole number");
    return static_cast<std::int64_t>(whole);
}

double CheckedLog10(double value, std::string_view what)
{
    if (!(value > 0))
        throw Error("Invalid floating point operation: cannot take the logarithm of " + FormatGeneral(value) + " (" +
                    std::string(what) + ")");
    return std::log10(value);
}

double RequireFinite(double value, std::string_view what, std::string_view entry)
{
    if (!std::isfinite(value)) throw Error(std::string(what) + " is not a finite number", std::string(entry));
    return value;
}

double CheckedDivide(double numerator, double denominator, std::string_view what)
{
    if (denominator == 0) throw Error("Floating point division by zero: " + std::string(what));
    return numerator / denominator;
}

double ParseEntryDecimal(std::string_view text, std::string_view entry)
{
    return ForEntry(entry, [&] { return ParseDecimal(text); });
}

int ParseEntryWhole(std::string_view text, std::string_view entry)
{
    return ForEntry(entry, [&] { return ParseWhole(text); });
}

}  // namespace fsi
