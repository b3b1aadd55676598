#pragma once

// Every conversion between numbers and texts goes through here. None of these
// functions looks at the process locale: Qt switches the C locale to the
// user's at start-up, and a German user would otherwise get "37,5" where the
// settings file and the pictures need "37.5".

#include <cstdint>
#include <string>
#include <string_view>

namespace fsi {

// Blank is a space or a tab, as the parsers below and the settings file count it.
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

// Decimal number: blanks (spaces and tabs) before and after are ignored; then
// an optional "+" or "-", digits with at most one "." (at least one digit in
// all, so "5." and ".5" are accepted), and an optional exponent "e" or "E"
// with optional sign and at least one digit. Nothing else: no decimal comma,
// no thousands separator, no hexadecimal, no "nan" or "inf", and no value
// whose magnitude overflows a double. Throws fsi::Error naming the text.
double ParseDecimal(std::string_view text);

// Whole number: blanks around are ignored, then an optional sign and decimal
// digits, within the 32-bit signed range. "300.5" and "1e3" are refused.
// Throws fsi::Error naming the text.
int ParseWhole(std::string_view text);

// ParseDecimal / ParseWhole of an entry's text; the error names the entry
// (its control's name, see fsi::Error).
double ParseEntryDecimal(std::string_view text, std::string_view entry);
int ParseEntryWhole(std::string_view text, std::string_view entry);

// printf-style "%<width>.<decimals>f": fixed point, right-aligned with blanks
// to at least `width` characters, "." as separator, leading "-" for negative
// values (also "-0.00" for a negative value that rounds to zero, as printf).
std::string FormatFixed(double value, int width, int decimals);
// The same written into `out` (its old text replaced), so that a caller
// formatting many values reuses one buffer.
void FormatFixedTo(std::string& out, double value, int width, int decimals);

// The general number format: rounded to 15 significant digits, trailing zeros
// and a trailing "." removed ("70", "3.04333333333333"). Magnitudes of 1e15
// and more, or below 1e-5, are written with an exponent ("1E15", "1E-6").
std::string FormatGeneral(double value);

// A whole number without leading blanks or zeros, "-" when negative.
std::string FormatWhole(std::int64_t value);

// "%0<digits>d": a whole number with leading zeros to at least `digits`
// digits (the "-" of a negative number comes before the zeros).
std::string FormatWholeZeroPadded(std::int64_t value, int digits);

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Throws fsi::Error for NaN and for values outside the 64-bit
// range instead of returning garbage.
std::int64_t Round(double value);

// Logarithm that fails like the original platform's floating-point unit
// instead of quietly returning -inf or NaN: `what` names the quantity in the
// message ("Invalid floating point operation: log10 of 0 (wanted e.r.p.)").
double CheckedLog10(double value, std::string_view what);

// `value` when it is finite; else throws fsi::Error "<what> is not a finite
// number" naming `entry`: a result that overflowed is never shown as "inf".
double RequireFinite(double value, std::string_view what, std::string_view entry);

// Division that refuses a zero divisor with a message naming the quantity.
double CheckedDivide(double numerator, double denominator, std::string_view what);

}  // namespace fsi
