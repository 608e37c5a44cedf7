#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Export.h"

// Number texts that never depend on the process locale. A Qt program calls
// setlocale(LC_ALL, ""), after which printf, strtod and std::stod would follow
// the user's decimal comma; every number text of the system goes through here.
namespace Spanwork {

// "%.*f": fixed point, rounded, '.' as the decimal point.
std::string formatFixed(double x, int decimals);
// "%.*g": general notation with the given significant digits.
std::string formatGeneral(double x, int precision);
// "%.*e".
std::string formatScientific(double x, int decimals);

// std::stod semantics in the C locale: leading blanks skipped, the longest
// numeric prefix taken (inf and nan included). Raises std::invalid_argument
// "invalid stod argument" or std::out_of_range "stod argument out of range".
double stodC(const std::string& text, std::size_t* consumed = nullptr);
// std::stoi semantics: "invalid stoi argument" / "stoi argument out of range".
int stoiC(const std::string& text, std::size_t* consumed = nullptr, int base = 10);

// atof semantics: the leading number of the text, 0 when there is none.
double leadingNumber(const std::string& text);

// The same for texts read as decimal numbers (factors, positions and offsets,
// section parameters): the longest decimal number at the start, the forms of
// infinity and NaN included, never a hexadecimal one, of which only the
// leading 0 is decimal ("0x1p3" reads as 0).
double stodDecimal(const std::string& text, std::size_t* consumed = nullptr);
double leadingDecimal(const std::string& text);
// atoi semantics: the leading decimal integer, 0 when there is none; values
// beyond the int range saturate instead of being undefined.
int leadingInt(const std::string& text);

// Truncation toward zero into the 32-bit range: NaN gives 0, values beyond
// the range saturate (a plain cast would be undefined behaviour).
int32_t truncToInt32(double x);
// The same into the 64-bit range.
int64_t truncToInt64(double x);

struct FormatArg {
    enum Kind { Signed, Unsigned, Floating, Text } kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0.0;
    std::string s;

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : kind(Signed), i(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    FormatArg(T v) : kind(Unsigned), u(v) {}
    FormatArg(double v) : kind(Floating), d(v) {}
    FormatArg(float v) : kind(Floating), d(v) {}
    FormatArg(const std::string& v) : kind(Text), s(v) {}
    FormatArg(const char* v) : kind(Text), s(v ? v : "") {}
};

std::string vformat(const std::string& fmt, const std::vector<FormatArg>& args);

// printf-style text assembly ("%d", "%s", "%f", "%g", "%e", "%x", "%c",
// flags, width and precision) with '.' as the decimal point always.
// Missing arguments format as nothing; surplus ones are ignored.
template <class... A>
std::string format(const std::string& fmt, const A&... args)
{
    return vformat(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

} // namespace Spanwork

// Truncation toward zero into the 32-bit range, with invalid for NaN and for
// values beyond the range (the result x86 gives for such a conversion).
namespace Spanwork {
int32_t truncToInt32(double x, int32_t invalid);
} // namespace Spanwork
