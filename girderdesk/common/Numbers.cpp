/*
 * Converts between text and numbers for the form and the parameter file. Input is decoded from
 * UTF-8, trimmed, reduced to ASCII and checked against a fixed grammar before from_chars computes
 * the value; parseDecimal reports the outcome as a NumberRead, and the read functions turn a
 * failure into a BuildError that starts with the caller's where. In the other direction numberText
 * writes the shortest digits that read back to the same double. The functions share no state.
 */
#include "girderdesk/common/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/Utf8.h"
#include "girderdesk/common/BuildError.h"

namespace Girderdesk {

// Zero width space (U+200B) is not in the set, so it stays in the text and makes a number
// unreadable.
bool isSpace(char32_t c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Full-width digits to ASCII; any other non-ASCII character makes the text no number.
bool asciiDigits(const std::u32string& text, std::string& out)
{
    // U+FF13 becomes '3', but a full-width point or sign is refused. On failure out may already
    // hold the characters before the refused one.
    for (char32_t c : text) {
        if (c >= 0xFF10 && c <= 0xFF19)
            out += static_cast<char>('0' + (c - 0xFF10));
        else if (c < 0x80)
            out += static_cast<char>(c);
        else
            return false;
    }
    return true;
}

// sign? (digits ('.' digits?)? | '.' digits) ([eE] sign? digits)?; on success
// tells whether the number is larger than 1 in magnitude (for overflow).
bool matchesDecimal(const std::string& s, bool& large)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t intDigits = 0, leadingZeros = 0, fracZerosBeforeDigit = 0;
    bool seenNonZero = false, fracNonZero = false;
    while (i < n && isDigit(s[i])) {
        if (s[i] != '0')
            seenNonZero = true;
        else if (!seenNonZero)
            ++leadingZeros;
        ++intDigits;
        ++i;
    }
    std::size_t fracDigits = 0;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) {
            if (!fracNonZero && s[i] == '0' && !seenNonZero)
                ++fracZerosBeforeDigit;
            else
                fracNonZero = true;
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits + fracDigits == 0)
        return false;
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            negative = s[i++] == '-';
        if (i == n || !isDigit(s[i]))
            return false;
        while (i < n && isDigit(s[i])) {
            // Once the exponent has reached 1000000000 further digits are skipped, which keeps it
            // below ten thousand million and clear of overflow. They are still consumed, so the
            // check for trailing text holds.
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negative)
            exponent = -exponent;
    }
    if (i != n)
        return false;
    // Decimal position of the first significant digit.
    long long magnitude = seenNonZero ? static_cast<long long>(intDigits - leadingZeros)
                                      : -static_cast<long long>(fracZerosBeforeDigit);
    // For 1e-400 this is 1 - 400, not large; for 0.001e400 it is -2 + 400, large.
    large = magnitude + exponent > 0;
    return true;
}

} // namespace

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t value;
        const std::size_t length = Spanwork::utf8SequenceAt(text, i, value);
        // A byte that starts no valid sequence yields one U+FFFD and is stepped over alone, so the
        // loop moves on with malformed input too.
        if (length == 0) {
            out += U'\xFFFD';
            ++i;
            continue;
        }
        out += value;
        i += length;
    }
    return out;
}

// The result is encoded anew from the code points, so malformed bytes inside it come back as
// U+FFFD and not as they were.
std::string trimSpace(const std::string& text)
{
    const std::u32string points = decodeUtf8(text);
    std::size_t begin = 0, end = points.size();
    while (begin < end && isSpace(points[begin]))
        ++begin;
    while (end > begin && isSpace(points[end - 1]))
        --end;
    std::string out;
    for (std::size_t i = begin; i < end; ++i)
        appendUtf8(out, points[i]);
    return out;
}

// Sets value only when it returns Ok.
NumberRead parseDecimal(const std::string& text, double& value)
{
    std::string s;
    if (!asciiDigits(decodeUtf8(trimSpace(text)), s))
        return NumberRead::NotANumber;
    bool large = false;
    // Checked first because from_chars alone would also take "inf" and "nan", and would stop
    // quietly before trailing text. A match also means s is not empty.
    if (!matchesDecimal(s, large))
        return NumberRead::NotANumber;
    const bool negative = s[0] == '-';
    const char* first = s.data() + ((s[0] == '+' || s[0] == '-') ? 1 : 0);
    const char* last = s.data() + s.size();
    double magnitude = 0.0;
    const auto result = std::from_chars(first, last, magnitude);
    // from_chars gives this one error for numbers too large and too small; large tells them apart.
    // So 1e400 is an overflow, while 1e-400 reads as 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (large)
            return NumberRead::Overflow;
        magnitude = 0.0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return NumberRead::NotANumber;
    }
    value = negative ? -magnitude : magnitude;
    return NumberRead::Ok;
}

namespace {

[[noreturn]] void outOfRange(const std::string& text, const std::string& where)
{
    throw BuildError(where + "的数值“" + text + "”超出范围");
}

// "<where>为空" for a text of white space only, else "<where>的内容“…”不是…".
[[noreturn]] void notA(const char* kind, const std::string& text, const std::string& where)
{
    if (trimSpace(text).empty())
        throw BuildError(where + "为空，应为" + kind);
    throw BuildError(where + "的内容“" + text + "”不是" + kind);
}

} // namespace

double readNumber(const std::string& text, const std::string& where)
{
    double value = 0.0;
    switch (parseDecimal(text, value)) {
    case NumberRead::Ok:
        return value;
    // outOfRange does not return, so control cannot fall into the next case.
    case NumberRead::Overflow:
        outOfRange(text, where);
    case NumberRead::NotANumber:
        break;
    }
    notA("数字", text, where);
}

double readScaled(const std::string& text, const std::string& where, double scale)
{
    // The product can overflow although the number itself fits: 1e308 with a scale of 1000 becomes
    // infinite and is refused.
    const double value = readNumber(text, where) * scale;
    if (!std::isfinite(value))
        outOfRange(text, where);
    return value;
}

// Takes an optional sign and digits only, so "+5" is read but "12.0" and "1e3" are refused as not
// whole.
long long readWhole(const std::string& text, const std::string& where)
{
    std::string s;
    if (asciiDigits(decodeUtf8(trimSpace(text)), s)) {
        const std::size_t first = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
        bool digits = s.size() > first;
        for (std::size_t i = first; i < s.size(); ++i)
            digits = digits && isDigit(s[i]);
        if (digits) {
            // from_chars takes '-' but not '+'.
            const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
            long long value = 0;
            const auto result = std::from_chars(begin, s.data() + s.size(), value);
            if (result.ec == std::errc::result_out_of_range)
                outOfRange(text, where);
            if (result.ec == std::errc() && result.ptr == s.data() + s.size())
                return value;
        }
    }
    notA("整数", text, where);
}

std::string numberText(double x)
{
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    // Without a precision to_chars writes the fewest digits that restore x exactly. The scientific
    // form is only an intermediate, taken apart into sign, digits and exponent below.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    const std::string sci(buffer, result.ptr);
    // sci: [-]d[.ddd]e(+|-)dd
    const std::size_t ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    std::string sign;
    if (mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // From 0.0001 up to but not including 1e16 the number is written without an exponent. 0.05 has
    // digits 5 and exponent -2, giving "0." + "0" + "5"; 1200 has digits 12 and exponent 3, so two
    // zeros and ".0" are added to make "1200.0".
    if (exponent >= -4 && exponent < 16) {
        std::string out;
        if (exponent < 0) {
            out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen)
                out = digits + std::string(intLen - digits.size(), '0') + ".0";
            else
                out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
        return sign + out;
    }
    std::string out = sign + digits.substr(0, 1);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits: 1e-05, but 1e+100.
    if (absExp < 10)
        out += '0';
    out += numberText(static_cast<long long>(absExp));
    return out;
}

std::string numberText(long long x)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

std::string numberText(const Number& x)
{
    // The overload follows the type held, so a whole number gets no ".0".
    return std::visit([](auto v) { return numberText(v); }, x);
}

// Rounds the exact binary value through its decimal text and not by scaling, which would add an
// error of its own. 2.675 to two decimals gives 2.67, since the nearest double lies just below
// 2.675.
double roundDecimals(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    // Room for a sign, the 309 integer digits of the largest double, the point and 201 decimals.
    char buffer[512];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    double value = 0.0;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

} // namespace Girderdesk
