#pragma once

#include <string>
#include <variant>

#include "core/Utf8.h"

// Number reading and writing of the tool, independent of the process locale.
namespace Girderdesk {

// A number that keeps its kind: a whole number and a double write differently
// ("0" against "0.0").
using Number = std::variant<long long, double>;

// White space, by the set of QChar::isSpace (U+3000 included).
bool isSpace(char32_t c);

// The text without the white space at both ends (isSpace). The text is UTF-8.
std::string trimSpace(const std::string& text);

enum class NumberRead { Ok, NotANumber, Overflow };

// Reads a trimmed decimal number: sign, digits with an optional point and an
// optional exponent; full-width digits count as digits. Nothing else (no inf,
// nan, hex, separators). An overflow is refused; an underflow reads as the
// nearest double (0 or a subnormal).
NumberRead parseDecimal(const std::string& text, double& value);

// parseDecimal, raising BuildError "<where>…" when the text is not a number.
double readNumber(const std::string& text, const std::string& where);
// readNumber times scale; a product that is no longer finite is refused like
// an overflow.
double readScaled(const std::string& text, const std::string& where, double scale);
// A whole number: an optional sign and digits only (full-width digits count),
// trimmed like readNumber; "12.0" and an overflow raise BuildError "<where>...".
long long readWhole(const std::string& text, const std::string& where);

// Shortest round-trip digits: positional with at least one fraction digit for
// exponents -4 to 15, else "1e-05" / "1.5e+16".
std::string numberText(double x);
std::string numberText(long long x);
std::string numberText(const Number& x);

// The double nearest to x correctly rounded to n decimals, ties to even.
double roundDecimals(double x, int decimals);

// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(const std::string& text);
using Spanwork::appendUtf8;

} // namespace Girderdesk
