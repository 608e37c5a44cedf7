/*
 * Pins the number readers and the printf-style formatter to exact results. The strict readers
 * throw when a text starts with no number or its value does not fit; the lenient ones give 0 for a
 * text without a number, and leadingInt stops at the int limits. Both kinds accept trailing text
 * after the number. In the last test stodC serves as the reference that the decimal readers must
 * match, except on hexadecimal texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/Format.h"

using namespace Spanwork;

TEST(Stod, PrefixSemantics)
{
    // The count in consumed runs from the start of the text and includes skipped blanks: two
    // spaces and the 5 make 3. A comma is no decimal point, and an exponent without digits is left
    // unread, so 1e gives 1.0 from one character.
    struct Case {
        const char* text;
        double value;
        std::size_t consumed;
    } cases[] = {
        {"5", 5.0, 1},          {"  5,0", 5.0, 3},     {"-2.5e1x", -25.0, 6},
        {"\t.5", 0.5, 3},       {"10", 10.0, 2},       {"3.", 3.0, 2},
        {"1e", 1.0, 1},
    };
    for (const Case& c : cases) {
        std::size_t consumed = 0;
        EXPECT_DOUBLE_EQ(stodC(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_TRUE(std::isinf(stodC("inf")));
    EXPECT_TRUE(std::isinf(stodC(" -Infinity")));
    EXPECT_TRUE(std::isnan(stodC("nan")));
}

TEST(Stod, ErrorTexts)
{
    for (const char* bad : {"", ",1", "x", " ", "+", "-."}) {
        try {
            stodC(bad);
            ADD_FAILURE() << "no error for '" << bad << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "invalid stod argument");
        }
    }
    // Too small is out of range as well: 1e-400 lies below the smallest double and throws instead
    // of becoming 0.
    for (const char* big : {"1e999", "-1e400", "1e-400"}) {
        try {
            stodC(big);
            ADD_FAILURE() << "no error for '" << big << "'";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "stod argument out of range");
        }
    }
    EXPECT_THROW(stoiC("abc"), std::invalid_argument);
    EXPECT_THROW(stoiC("99999999999"), std::out_of_range);
    EXPECT_EQ(stoiC(" 42x"), 42);
}

TEST(LenientNumbers, LeadingNumberAndInt)
{
    EXPECT_DOUBLE_EQ(leadingNumber("1.50"), 1.5);
    EXPECT_DOUBLE_EQ(leadingNumber("x"), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber(""), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("0.5*l"), 0.5);
    EXPECT_EQ(leadingInt("12abc"), 12);
    EXPECT_EQ(leadingInt("abc"), 0);
    EXPECT_EQ(leadingInt("99999999999"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(leadingInt("-99999999999"), -2147483647 - 1);
    EXPECT_EQ(truncToInt32(3.9), 3);
    EXPECT_EQ(truncToInt32(-3.9), -3);
    EXPECT_EQ(truncToInt32(NAN), 0);
    EXPECT_EQ(truncToInt32(1e300), 2147483647);
    EXPECT_EQ(truncToInt32(-1e300), -2147483647 - 1);
}

TEST(Format, TruncationWithAnInvalidMarker)
{
    // The range applies to the truncated value: 2147483647.9 still fits, 2147483648.0 does not and
    // returns the marker. With INT32_MIN as the marker, a valid minimum and a rejected value look
    // the same to the caller; the checks with 7 show the marker itself coming back.
    const int32_t invalid = INT32_MIN;
    EXPECT_EQ(truncToInt32(150.9, invalid), 150);
    EXPECT_EQ(truncToInt32(-0.9, invalid), 0);
    EXPECT_EQ(truncToInt32(2147483647.9, invalid), 2147483647);
    EXPECT_EQ(truncToInt32(-2147483648.9, invalid), INT32_MIN);
    EXPECT_EQ(truncToInt32(2147483648.0, invalid), invalid);
    EXPECT_EQ(truncToInt32(NAN, 7), 7);
    EXPECT_EQ(truncToInt32(-1e300, 7), 7);
    EXPECT_EQ(truncToInt32(INFINITY, 7), 7);
}

TEST(Format, PrintfStyle)
{
    // A conversion without an argument prints nothing, and an unknown one such as %y is copied as
    // it stands. The minus counts towards the width, so %05d turns -7 into -0007.
    struct Case {
        std::string got, expected;
    } cases[] = {
        {format("轴线%d", 3), "轴线3"},
        {format("%s-%s", std::string("a"), "b"), "a-b"},
        {format("%f", 12.5), "12.500000"},
        {format("%.3f", 2.0005), "2.001"},
        {format("%g", 1234567.0), "1.23457e+06"},
        {format("%e", 0.5), "5.000000e-01"},
        {format("%5.1f|%-5d|%05d", 3.14159, 42, -7), "  3.1|42   |-0007"},
        {format("%+.1f", 2.0), "+2.0"},
        {format("100%%"), "100%"},
        {format("%x", 255u), "ff"},
        {format("%c", 'A'), "A"},
        {format("%d and %d", 1), "1 and "},
        {format("%.2s", "abcdef"), "ab"},
        {format("%lld", static_cast<long long>(1) << 40), "1099511627776"},
        {format("%y", 1), "%y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// Doubles in integer conversions saturate instead of being cast undefined;
// widths are never cut by a buffer and long width digits cannot overflow.
TEST(Format, IntegerConversionsOfDoublesAndLargeWidths)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The limits are those of 64-bit integers. 1e19 lies above the signed maximum but fits
    // unsigned, so it prints in full, while -1.0 under %u wraps to 2^64 - 1.
    const struct {
        std::string text, expected;
    } cases[] = {
        {format("%d", 1e300), "9223372036854775807"},
        {format("%d", -1e300), "-9223372036854775808"},
        {format("%d", -inf), "-9223372036854775808"},
        {format("%d", std::nan("")), "0"},
        {format("%d", 2.9), "2"},
        {format("%d", -2.9), "-2"},
        {format("%u", 1e300), "18446744073709551615"},
        {format("%u", 1e19), "10000000000000000000"},
        {format("%u", -1.0), "18446744073709551615"},
        {format("%x", 255.5), "ff"},
        {format("%X", inf), "FFFFFFFFFFFFFFFF"},
        {format("%u", std::nan("")), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);

    EXPECT_EQ(format("%200d|", 7), std::string(199, ' ') + "7|");
    EXPECT_EQ(format("%-300d|", -7), "-7" + std::string(298, ' ') + "|");
    EXPECT_EQ(format("%.150d", 1), std::string(149, '0') + "1");
    EXPECT_EQ(format("%0130x", 255u), std::string(128, '0') + "ff");
    // Width digits beyond any sensible field are bounded, not overflowed.
    EXPECT_EQ(format("%99999999999999999999999d", 1).size(), 1000000u);
    // 4294967297 is 2^32 + 1, which would shrink to a width of 1 if cut to 32 bits.
    EXPECT_EQ(format("%4294967297s", "a").size(), 1000000u);
    // A negative * width means left alignment by its absolute value, but the lowest long long has
    // no positive counterpart, so plainly negating it would overflow.
    EXPECT_EQ(format("%*d", std::numeric_limits<long long>::min(), 3).size(), 1000000u);
    EXPECT_EQ(format("%*d", std::numeric_limits<unsigned long long>::max(), 3).size(), 1000000u);
    EXPECT_EQ(format("%*d|", std::numeric_limits<int>::min(), 3), "3" + std::string(999999, ' ') + "|");
}

// Decimal number texts: what stodC and leadingNumber read, but never a
// hexadecimal number, of which only the leading 0 is decimal.
TEST(DecimalNumbers, TheLongestDecimalPrefixOnly)
{
    // Reading stops at the x, so consumed ends just after the 0: space, tab, plus and 0 make 4.
    // 0x1p99999 raises no range error because its exponent is never read.
    struct Case {
        const char* text;
        double value;
        std::size_t consumed;
    } hexadecimal[] = {
        {"0x1", 0.0, 1},        {"-0x1p3", -0.0, 2},   {" \t+0X1A", 0.0, 4}, {"0x", 0.0, 1},
        {"0x1p99999", 0.0, 1}, {"0x.8,1", 0.0, 1},    {"-0X", -0.0, 2},
    };
    for (const Case& c : hexadecimal) {
        std::size_t consumed = 0;
        const double value = stodDecimal(c.text, &consumed);
        EXPECT_EQ(value, c.value) << c.text;
        // The comparison above treats -0.0 and 0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
        EXPECT_EQ(leadingDecimal(c.text), c.value) << c.text;
    }
    // Everything else reads as before, bit for bit, the forms of infinity and
    // NaN included.
    for (const char* text : {"5", "  5,0", "-2.5e1x", "\t.5", "3.", "1e", "00x1", "1x0", "-0", "inf", " -Infinity",
                             "nan", "NAN(12)x", "1.7976931348623157e308", "0.1e-5", "+7"}) {
        std::size_t was = 0;
        std::size_t is = 0;
        const double before = stodC(text, &was);
        const double now = stodDecimal(text, &is);
        // Comparing the bytes lets a NaN match itself and tells -0 from 0, neither of which ==
        // would do.
        EXPECT_EQ(std::memcmp(&before, &now, sizeof now), 0) << text;
        EXPECT_EQ(is, was) << text;
        const double lenient = leadingDecimal(text);
        EXPECT_EQ(std::memcmp(&before, &lenient, sizeof now), 0) << text;
    }
    // A text with no digit at its start makes the strict reader throw where the lenient one
    // returns 0; in x0x1 the later digits do not help.
    for (const char* bad : {"", "x", "+", "-.", "x0x1"}) {
        EXPECT_THROW(stodDecimal(bad), std::invalid_argument) << bad;
        EXPECT_EQ(leadingDecimal(bad), 0.0) << bad;
    }
    EXPECT_THROW(stodDecimal("1e999"), std::out_of_range);
}
