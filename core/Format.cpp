/*
 * Turns numbers into text and text into numbers without following the process locale, and
 * assembles printf-style text from typed arguments. Floating-point output goes through
 * std::to_chars, and reading goes through strtod_l and strtol_l with one shared C locale handle.
 * vformat parses a conversion into a Spec, takes the next argument and passes both to a helper
 * that formats and pads it. The truncation functions give doubles a defined integer result even
 * for NaN and out-of-range values, and integer formatting relies on them. The locale handle is the
 * only state kept between calls.
 */
#include "core/Format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdexcept>
#include <system_error>

namespace Spanwork {

namespace {

std::string toChars(double x, std::chars_format fmt, int precision)
{
    // Large enough for any double in fixed form with a generous precision.
    char buffer[1100];
    // The cap keeps the longest fixed text inside the buffer: a sign, 309 integer digits, the
    // point and 700 decimals come to 1011 characters.
    if (precision > 700)
        precision = 700;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, fmt, precision);
    // A failed conversion yields an empty string, so formatFloating checks for an empty body
    // before it looks at the sign.
    if (r.ec != std::errc())
        return std::string();
    return std::string(buffer, r.ptr);
}

locale_t cLocale()
{
    // Created on the first call and kept for the life of the process; initialisation of a
    // function-local static is thread-safe, so concurrent first calls share one handle.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

std::string formatFixed(double x, int decimals)
{
    return toChars(x, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
}

std::string formatGeneral(double x, int precision)
{
    return toChars(x, std::chars_format::general, precision < 0 ? 6 : precision);
}

std::string formatScientific(double x, int decimals)
{
    return toChars(x, std::chars_format::scientific, decimals < 0 ? 6 : decimals);
}

namespace {

// strtod in the C locale; with decimal, a hexadecimal number reads as its
// leading 0 (with its sign), the decimal number it starts with.
double readDouble(const char* begin, char** end, bool decimal)
{
    if (decimal) {
        const char* p = begin;
        // Skips the same blanks strtod skips in the C locale, so that the test for 0x sees the
        // first character of the number.
        while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
            ++p;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        // strtod would read "-0x1p3" as -8. Here end is left on the 'x', so the result is -0.0
        // with two characters consumed. Reading p[1] stays within the text because p[0] is '0' and
        // a terminating NUL follows at the latest.
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            *end = const_cast<char*>(p + 1);
            return negative ? -0.0 : 0.0;
        }
    }
    return strtod_l(begin, end, cLocale());
}

double stodWith(const std::string& text, std::size_t* consumed, bool decimal)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    // strtod reports a range error only through errno and never clears it, so it must be zero
    // beforehand. The caller's value is put back before anything is thrown.
    errno = 0;
    const double value = readDouble(begin, &end, decimal);
    const int err = errno;
    errno = savedErrno;
    // An end that has not moved means no number was found, which a returned 0 alone could not tell
    // apart from the text "0".
    if (end == begin)
        throw std::invalid_argument("invalid stod argument");
    if (err == ERANGE)
        throw std::out_of_range("stod argument out of range");
    if (consumed)
        *consumed = static_cast<std::size_t>(end - begin);
    return value;
}

// Unlike stodWith, raises nothing: text without a number gives 0, and an overflowing number gives
// the infinity strtod returns. errno is still restored for the caller.
double leadingWith(const std::string& text, bool decimal)
{
    char* end = nullptr;
    const int savedErrno = errno;
    const double value = readDouble(text.c_str(), &end, decimal);
    errno = savedErrno;
    return value;
}

} // namespace

double stodC(const std::string& text, std::size_t* consumed) { return stodWith(text, consumed, false); }

double stodDecimal(const std::string& text, std::size_t* consumed) { return stodWith(text, consumed, true); }

int stoiC(const std::string& text, std::size_t* consumed, int base)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const long value = strtol_l(begin, &end, base, cLocale());
    const int err = errno;
    errno = savedErrno;
    if (end == begin)
        throw std::invalid_argument("invalid stoi argument");
    // Both tests are needed: ERANGE catches values beyond long, the comparisons catch those that
    // fit a 64-bit long but not an int, such as 3000000000.
    if (err == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("stoi argument out of range");
    if (consumed)
        *consumed = static_cast<std::size_t>(end - begin);
    return static_cast<int>(value);
}

double leadingNumber(const std::string& text) { return leadingWith(text, false); }

double leadingDecimal(const std::string& text) { return leadingWith(text, true); }

int leadingInt(const std::string& text)
{
    char* end = nullptr;
    const int savedErrno = errno;
    const long value = strtol_l(text.c_str(), &end, 10, cLocale());
    errno = savedErrno;
    // strtol has already saturated at the limits of long, so clamping to int is enough:
    // "99999999999" gives 2147483647.
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int32_t truncToInt32(double x)
{
    // NaN fails both comparisons below and would otherwise reach the cast, which is undefined for
    // it.
    if (std::isnan(x))
        return 0;
    if (x <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (x >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(x);
}

int64_t truncToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    // 2^63 is exact in a double; every double below it fits.
    if (x >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (x <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

namespace {

// Widths and precisions beyond this are taken as this: far more than any
// text needs, and small enough that padding never runs out of memory.
constexpr long long maxFieldWidth = 1000000;

// The symmetric bounds also let vformat negate a negative width without overflow.
int boundedField(long long v)
{
    if (v > maxFieldWidth)
        return static_cast<int>(maxFieldWidth);
    if (v < -maxFieldWidth)
        return static_cast<int>(-maxFieldWidth);
    return static_cast<int>(v);
}

// A double as an unsigned conversion takes it: truncated, negative values
// wrapping as their 64-bit form, values beyond the range saturating.
unsigned long long unsignedFrom(double x)
{
    if (x >= 18446744073709551616.0)
        return std::numeric_limits<unsigned long long>::max();
    // From 2^63 up to 2^64 the value fits unsigned but would saturate in truncToInt64, so it is
    // cast directly. Below that the signed path serves: -1.5 truncates to -1 and wraps to
    // 18446744073709551615, and NaN gives 0.
    if (x >= 9223372036854775808.0)
        return static_cast<unsigned long long>(x);
    return static_cast<unsigned long long>(truncToInt64(x));
}

// One parsed conversion. A width or precision of -1 means none was given, which differs from an
// explicit 0.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = -1;
    int precision = -1;
    char conv = 0;
};

// Fills body up to the width and never shortens it. Left alignment wins over zero filling, and
// zeros go behind a sign or 0x prefix: "-3.5" at width 8 has fill 4 and at 1, giving "-00003.5".
std::string pad(std::string body, const Spec& spec, bool numeric)
{
    if (spec.width < 0 || static_cast<int>(body.size()) >= spec.width)
        return body;
    const std::size_t fill = static_cast<std::size_t>(spec.width) - body.size();
    if (spec.left)
        return body + std::string(fill, ' ');
    if (spec.zero && numeric) {
        std::size_t at = 0;
        if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' '))
            at = 1;
        if (body.size() >= at + 2 && body[at] == '0' && (body[at + 1] == 'x' || body[at + 1] == 'X'))
            at += 2;
        return body.insert(at, fill, '0');
    }
    return std::string(fill, ' ') + body;
}

std::string formatFloating(double x, const Spec& spec)
{
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    std::string body;
    switch (spec.conv) {
    case 'f':
    case 'F':
        body = formatFixed(x, precision);
        break;
    case 'e':
    case 'E':
        body = formatScientific(x, precision);
        break;
    default:
        // As in printf, general notation needs at least one significant digit, so precision 0
        // counts as 1.
        body = formatGeneral(x, precision == 0 ? 1 : precision);
        break;
    }
    // to_chars writes lower case only; this raises the exponent letter as well as the words inf
    // and nan.
    if (spec.conv == 'E' || spec.conv == 'G' || spec.conv == 'F')
        for (char& c : body)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // to_chars writes a sign for negative values only, so the plus and space flags are applied
    // here, before padding counts the length. Plus wins when both are set.
    if (!body.empty() && body[0] != '-') {
        if (spec.plus)
            body.insert(body.begin(), '+');
        else if (spec.space)
            body.insert(body.begin(), ' ');
    }
    // Infinity and NaN are filled with blanks even under the zero flag, since zeros in front of
    // "inf" would make no number.
    const bool finite = std::isfinite(x);
    return pad(body, spec, finite);
}

// Rebuilds the conversion for snprintf, which then handles flags, width and precision itself, so
// pad is not called. The argument is first widened to 64 bits to match the "ll" modifier.
std::string formatInteger(const FormatArg& arg, const Spec& spec)
{
    // Integer conversions of printf do not depend on the locale.
    std::string cspec = "%";
    if (spec.left) cspec += '-';
    if (spec.plus) cspec += '+';
    if (spec.space) cspec += ' ';
    if (spec.zero) cspec += '0';
    if (spec.alt) cspec += '#';
    if (spec.width >= 0) cspec += std::to_string(spec.width);
    if (spec.precision >= 0) cspec += "." + std::to_string(spec.precision);
    char conv = spec.conv;
    if (conv == 'i')
        conv = 'd';
    cspec += "ll";
    cspec += conv;
    // Measured first, then written: no width is cut.
    auto print = [&](auto v) {
        const int n = std::snprintf(nullptr, 0, cspec.c_str(), v);
        if (n < 0)
            return std::string();
        // The extra character holds the NUL that snprintf writes; the resize afterwards drops it.
        std::string out(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(&out[0], out.size(), cspec.c_str(), v);
        out.resize(static_cast<std::size_t>(n));
        return out;
    };
    if (conv == 'd') {
        const long long v = arg.kind == FormatArg::Signed     ? arg.i
                            : arg.kind == FormatArg::Unsigned ? static_cast<long long>(arg.u)
                                                              : static_cast<long long>(truncToInt64(arg.d));
        return print(v);
    }
    // A negative signed argument shows its 64-bit form, whatever its original type: -1 under 'x'
    // prints sixteen f's. A text argument has d at 0.0 and so prints as 0.
    const unsigned long long v = arg.kind == FormatArg::Unsigned ? arg.u
                                 : arg.kind == FormatArg::Signed ? static_cast<unsigned long long>(arg.i)
                                                                 : unsignedFrom(arg.d);
    return print(v);
}

std::string argText(const FormatArg& arg)
{
    switch (arg.kind) {
    case FormatArg::Signed:
        return std::to_string(arg.i);
    case FormatArg::Unsigned:
        return std::to_string(arg.u);
    case FormatArg::Floating:
        return formatGeneral(arg.d, 6);
    default:
        return arg.s;
    }
}

} // namespace

// Copies plain text and replaces conversions from left to right. For "%05.1f" with 3.14159 the
// flag loop takes '0', then width 5 and precision 1 are read; formatFixed gives "3.1" and pad
// makes it "003.1".
std::string vformat(const std::string& fmt, const std::vector<FormatArg>& args)
{
    std::string out;
    std::size_t next = 0;
    const std::size_t n = fmt.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::size_t start = i;
        Spec spec;
        std::size_t j = i + 1;
        for (; j < n; ++j) {
            const char c = fmt[j];
            if (c == '-') spec.left = true;
            else if (c == '+') spec.plus = true;
            else if (c == ' ') spec.space = true;
            else if (c == '0') spec.zero = true;
            else if (c == '#') spec.alt = true;
            else break;
        }
        // Reads a width or precision, either as digits or from the next argument for '*', and
        // leaves target alone when neither is there. A missing, floating or text argument for '*'
        // counts as 0.
        auto readNumber = [&](int& target) {
            if (j < n && fmt[j] == '*') {
                ++j;
                long long v = 0;
                if (next < args.size()) {
                    const FormatArg& a = args[next];
                    v = a.kind == FormatArg::Signed     ? a.i
                        : a.kind == FormatArg::Unsigned ? static_cast<long long>(std::min<unsigned long long>(
                                                              a.u, static_cast<unsigned long long>(maxFieldWidth)))
                                                        : 0;
                }
                target = boundedField(v);
                ++next;
                return;
            }
            if (j < n && std::isdigit(static_cast<unsigned char>(fmt[j]))) {
                long long v = 0;
                while (j < n && std::isdigit(static_cast<unsigned char>(fmt[j]))) {
                    // Digits past the limit are still skipped but no longer added, so a long run
                    // of them cannot overflow v.
                    if (v <= maxFieldWidth)
                        v = v * 10 + (fmt[j] - '0');
                    ++j;
                }
                target = boundedField(v);
            }
        };
        readNumber(spec.width);
        // Only '*' can bring a negative width, as a written '-' is already taken as a flag: -8
        // means left-aligned in 8 columns.
        if (spec.width < -1) {
            spec.left = true;
            spec.width = -spec.width;
        }
        if (j < n && fmt[j] == '.') {
            ++j;
            // A point with nothing after it means precision 0, while a negative precision from '*'
            // counts as none given.
            spec.precision = 0;
            readNumber(spec.precision);
        }
        // Length modifiers carry no meaning here: arguments keep their own type.
        while (j < n && (fmt[j] == 'l' || fmt[j] == 'h' || fmt[j] == 'z' || fmt[j] == 'j' || fmt[j] == 't' || fmt[j] == 'L' || fmt[j] == 'q'))
            ++j;
        // The format ended inside a conversion, so the unfinished part is copied out from its '%'.
        if (j >= n) {
            out.append(fmt, i, std::string::npos);
            break;
        }
        spec.conv = fmt[j];
        // Moves the outer loop onto the conversion letter, so its increment continues right after
        // it, also when the argument is missing.
        i = j;
        if (next >= args.size())
            continue;
        const FormatArg& arg = args[next++];
        switch (spec.conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
            out += formatInteger(arg, spec);
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': {
            const double v = arg.kind == FormatArg::Floating ? arg.d
                             : arg.kind == FormatArg::Signed ? static_cast<double>(arg.i)
                             : arg.kind == FormatArg::Unsigned ? static_cast<double>(arg.u)
                                                               : 0.0;
            out += formatFloating(v, spec);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(arg.kind == FormatArg::Signed ? arg.i : static_cast<long long>(arg.u));
            out += pad(std::string(1, c), spec, false);
            break;
        }
        case 's': {
            std::string s = argText(arg);
            // The precision counts bytes, not characters.
            if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < s.size())
                s.resize(static_cast<std::size_t>(spec.precision));
            out += pad(s, spec, false);
            break;
        }
        default:
            // Unknown conversion: keep it as written.
            out.append(fmt, start, j - start + 1);
            // Gives the argument back for the next conversion: "%y %d" with 7 yields "%y 7".
            --next;
            break;
        }
    }
    return out;
}

} // namespace Spanwork

namespace Spanwork {

// Where the one-argument overload saturates, this one returns invalid. The negated test also
// catches NaN, which fails both comparisons.
int32_t truncToInt32(double x, int32_t invalid)
{
    // Both bounds are exact doubles: everything strictly inside truncates
    // into the range.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return invalid;
    return static_cast<int32_t>(x);
}

} // namespace Spanwork
