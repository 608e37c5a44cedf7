/*
 * Pins down how numbers are read from text, written back and rounded, including the exact Chinese
 * messages of refused input. Tables of cases run through parseDecimal for the bare result, and
 * through readNumber, readScaled and readWhole for the BuildError raised. The writing and rounding
 * tests compare exact texts and doubles, since both are meant to be correct to the last digit. One
 * test changes the process locale and must put it back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/common/tests/Fixtures.h"

using namespace Girderdesk;

TEST(NumberRead, AcceptsDecimalTextsOnly)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case accepted[] = {
        {"2.5", 2.5},
        {"  -0.117\t", -0.117},
        {"+3", 3.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {u8"\u3000\u00a01.25\u2029", 1.25},
        {u8"\uff11\uff12.\uff15", 12.5},
        {u8"1e\uff13", 1000.0},
        {"1e-400", 0.0},
        {"4.9e-324", 4.9e-324},
    };
    for (const Case& c : accepted) {
        // No accepted case equals -1, so a parse that reports Ok without storing a value fails the
        // comparison below.
        double v = -1;
        EXPECT_EQ(parseDecimal(c.text, v), NumberRead::Ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Zero compares equal to negative zero, so only the sign bit shows that an underflow keeps its
    // minus.
    double negativeZero = 1;
    ASSERT_EQ(parseDecimal("-1e-400", negativeZero), NumberRead::Ok);
    EXPECT_TRUE(std::signbit(negativeZero));

    // Full-width forms count for digits only: the full-width point and plus are refused, and so is
    // U+0661, a digit of another script.
    const char* refused[] = {"", "   ", "abc", "inf", "nan", "-inf", "0x10", "1_000", "1,000", "1 000", "1e", "1e+",
                             ".", "+", "--1", "1.2.3", u8"1\uff0e5", u8"\uff0b1", "2.2,", u8"\u0661"};
    for (const char* text : refused) {
        double v = 0;
        EXPECT_EQ(parseDecimal(text, v), NumberRead::NotANumber) << text;
    }
    // The long literal has no exponent, so its digits alone must carry it past the largest double,
    // about 1.8e308.
    for (const char* text : {"1e999", "-1e309", "1" "000000000000000000000000000000000000000000000000000000000000000000000"
                                              "000000000000000000000000000000000000000000000000000000000000000000000"
                                              "000000000000000000000000000000000000000000000000000000000000000000000"
                                              "000000000000000000000000000000000000000000000000000000000000000000000"
                                              "000000000000000000000000000000000000000000000000000000000000000000000"}) {
        double v = 0;
        EXPECT_EQ(parseDecimal(text, v), NumberRead::Overflow) << text;
    }
}

TEST(NumberRead, FailureNamesThePlace)
{
    try {
        readNumber("abc", u8"“H”（input_H）");
        // Reached only when nothing was thrown; FAIL leaves the test at once, while ADD_FAILURE in
        // the loop further down lets the remaining texts run.
        FAIL();
    } catch (const BuildError& e) {
        EXPECT_EQ(std::string(e.what()), u8"“H”（input_H）的内容“abc”不是数字");
    }
    try {
        readNumber("1e999", "x");
        FAIL();
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find(u8"超出范围"), std::string::npos);
    }
    // A value that scaling carries past the largest double fails alike.
    EXPECT_EQ(readScaled("1.5", "x", 1000), 1500.0);
    // The product -1e308 is still finite; 1e306 times 1000 would be 1e309, which is not, although
    // 1e306 itself reads well.
    EXPECT_EQ(readScaled("-1e305", "x", 1000), -1e308);
    for (const char* text : {"1e306", "-1e306"}) {
        try {
            readScaled(text, u8"“H”（input_H）", 1000);
            ADD_FAILURE() << text;
        } catch (const BuildError& e) {
            // The message quotes the text as it was written, not the scaled product.
            EXPECT_EQ(std::string(e.what()), u8"“H”（input_H）的数值“" + std::string(text) + u8"”超出范围");
        }
    }
}

TEST(NumberText, WritesLikeTheShortestRepr)
{
    struct Case {
        double value;
        const char* text;
    };
    // The cases sit on both sides of each switch of notation: 1e-4 stays positional and 1e-5 does
    // not, 9999999999999998.0 has exponent 15 and stays positional, 1e16 does not.
    const Case cases[] = {
        {1000000.0, "1000000.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.1781 * 1000 / 1000, "0.17809999999999998"},
        {2500.0, "2500.0"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {1.5e16, "1.5e+16"},
        {1e16, "1e+16"},
        {9999999999999998.0, "9999999999999998.0"},
        {123456789012345680.0, "1.2345678901234568e+17"},
        {-2.5e-7, "-2.5e-07"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.001, "0.001"},
        {3.0, "3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), c.text) << c.text;
    EXPECT_EQ(numberText(0LL), "0");
    EXPECT_EQ(numberText(1000000LL), "1000000");
    EXPECT_EQ(numberText(-12LL), "-12");
    // The alternative held by the variant decides the text, so equal values write differently.
    EXPECT_EQ(numberText(Number(0LL)), "0");
    EXPECT_EQ(numberText(Number(0.0)), "0.0");
}

TEST(NumberText, RoundsTheExactValueTiesToEven)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Rounding must look at the exact binary value, not the shortest text: 39.9995 is stored
    // slightly below the tie and goes down, while 0.375 is a true tie and goes to the even 0.38.
    const Case cases[] = {
        {1.0005, 3, 1.0},         // 1.000499999... exactly
        {39.9995, 3, 39.999},     // 39.99949999...
        {0.125, 2, 0.12},         // an exact tie goes to even
        {0.375, 2, 0.38},
        {2.5, 0, 2.0},
        {1326739.8765, 1, 1326739.9},
        {-0.04, 1, -0.0},
        {2877.86424999, 4, 2877.8642},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundDecimals(c.value, c.decimals), c.expected) << c.value;
    // The table's comparison would accept plain 0.0 for this case, so the sign is checked
    // separately.
    EXPECT_TRUE(std::signbit(roundDecimals(-0.04, 1)));
}

// Qt sets the user's locale; a decimal comma must change nothing.
TEST(NumberText, IgnoresTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    double v = 0;
    const NumberRead read = parseDecimal("2.5", v);
    const std::string text = numberText(1234.5);
    const double rounded = roundDecimals(2.25, 1);
    // Results are gathered first and checked after the old locale is back, so the checks and later
    // tests do not run under the comma locale.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(read, NumberRead::Ok);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(text, "1234.5");
    // 2.25 is an exact tie in binary and goes to the even digit, 2.2.
    EXPECT_EQ(rounded, 2.2);
}

// A text that is empty once trimmed is named empty, not quoted as "" that is
// no number.
TEST(NumberRead, AnEmptyTextIsNamedEmpty)
{
    for (const char* text : {"", " ", u8"\u3000\t"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(failureOf([&] { readNumber(text, u8"“H”（input_H）"); }), u8"“H”（input_H）为空，应为数字");
        EXPECT_EQ(failureOf([&] { readScaled(text, u8"“H”（input_H）", 1000); }), u8"“H”（input_H）为空，应为数字");
        // readWhole asks for a whole number (整数) where the other two ask for a number (数字).
        EXPECT_EQ(failureOf([&] { readWhole(text, u8"直径"); }), u8"直径为空，应为整数");
    }
}

TEST(NumberRead, WholeNumbersAreSignAndDigitsOnly)
{
    const std::pair<const char*, long long> accepted[] = {
        {"12", 12}, {" -5\t", -5}, {"+7", 7}, {"007", 7}, {u8"\uff11\uff10", 10}, {"9223372036854775807", 9223372036854775807LL}};
    for (const auto& [text, value] : accepted)
        EXPECT_EQ(readWhole(text, "x"), value) << text;
    // "12.0", "1e2" and "1." are valid decimals with whole values, yet the form of the text
    // decides and they are refused.
    for (const char* text : {"12.0", "1e2", "1.", "abc", "+", "-", "1 2", "0x10", "--1", u8"\uff0b1"}) {
        try {
            readWhole(text, u8"直径");
            ADD_FAILURE() << text;
        } catch (const BuildError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(u8"直径的内容“") + text + u8"”不是整数");
        }
    }
    try {
        // Twenty digits are well formed but exceed long long, so the message is out of range, not
        // "no whole number".
        readWhole("99999999999999999999", u8"根数");
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_EQ(std::string(e.what()), u8"根数的数值“99999999999999999999”超出范围");
    }
}
