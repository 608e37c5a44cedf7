/*
 * Pins down how numbers become text and text becomes numbers, together with the small string
 * helpers around them. Most cases compare a result with an exact expected text, so a change in
 * rounding, trailing zeros or exponent form shows up at once. The expression tests tell a real
 * result from a failure by passing a fallback value that the formula could not give. The last test
 * repeats some conversions after switching the process-wide locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/Format.h"
#include "core/NumberText.h"

using namespace Spanwork;

TEST(TrimDecimalText, Table)
{
    // Values are rounded to six decimals and then lose their trailing zeros, so 1.2345678 gives
    // 1.234568 while -0.0000004 rounds to zero but keeps its sign.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},       {2.0, "2"},           {100.0, "100"},     {0.1234567, "0.123457"},
        {-3.25, "-3.25"},   {12.125, "12.125"},   {0.0000004, "0"},   {-0.0000004, "-0"},
        {0.0, "0"},         {-2.0, "-2"},         {1000000.0, "1000000"}, {1.2345678, "1.234568"},
        {inf, "inf"},       {-inf, "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimDecimalText(c.x), c.text) << c.x;
        // The second argument does not limit the decimals: 3 still yields 0.123457, and 0 below
        // still yields 2.5005.
        EXPECT_EQ(num_to_std_string(c.x, 3), c.text) << c.x;
    }
    EXPECT_EQ(num_to_std_string(2.5005, 0), "2.5005");
}

TEST(DoubleToString, CutsNeverRounds)
{
    // The count limits the digits after the point and leaves an exponent whole: 1.2345678e-5 cut
    // to 6 becomes 1.234567e-05. A count of 0 still keeps the point, as in "3.".
    struct Case {
        double x;
        int n;
        const char* text;
    } cases[] = {
        {3.14159265, 2, "3.14"},   {2.9999, 2, "2.99"},       {1.0 / 3.0, 6, "0.333333"},
        {2.5, 6, "2.5"},           {10.0, 3, "10"},           {0.1 + 0.2, 3, "0.3"},
        {0.0, 6, "0"},             {0.00001, 6, "1e-05"},     {3.14159, 0, "3."},
        {12.0, 6, "12"},           {-12.3456789, 3, "-12.345"}, {1.2345678e-5, 6, "1.234567e-05"},
        {1e15, 2, "1e+15"},        {123456.789, 1, "123456.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToString(c.x, c.n), c.text) << c.x << " " << c.n;
}

TEST(TextHelpers, BNumber)
{
    // Only the characters and a leading minus matter, so texts that are no complete number, such
    // as "" or "1.2.3", pass.
    for (const char* yes : {"", "-", ".", "1.2.3", "12", "-2.5", "0"})
        EXPECT_TRUE(bNumber(yes)) << yes;
    for (const char* no : {"+1", "1e5", " 1", "3-", "D3", "2-5", "截面"})
        EXPECT_FALSE(bNumber(no)) << no;
}

TEST(TextHelpers, MergeSplitReplace)
{
    EXPECT_EQ(mergestring({"a", "b", "c"}, ","), "a,b,c");
    // An empty first item adds no separator, whereas an empty item in the middle does.
    EXPECT_EQ(mergestring({"", "a"}, ","), "a");
    EXPECT_EQ(mergestring({"a", "", "b"}, ","), "a,,b");
    EXPECT_EQ(mergestring({}, ","), "");

    using V = std::vector<std::string>;
    // The empty piece after a final separator is dropped, but inner and leading ones stay.
    EXPECT_EQ(stringSplit("a,b,,c,", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(stringSplit(",a", ","), (V{"", "a"}));
    EXPECT_EQ(stringSplit("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(stringSplit("abc", ","), (V{"abc"}));
    EXPECT_EQ(stringSplit("ab", "long separator"), (V{"ab"}));
    EXPECT_EQ(stringSplit("", ","), V{});
    EXPECT_EQ(stringSplit("abc", ""), V{});

    // Inserted text must not be searched again, or replacing "a" by "aa" would never finish.
    std::string s = "aa";
    replace_str(s, "a", "aa");
    EXPECT_EQ(s, "aaaa");
    s = "x+y+x";
    replace_str(s, "x", "12");
    EXPECT_EQ(s, "12+y+12");
    s = "keep";
    replace_str(s, "", "zz"); // ends, changes nothing
    EXPECT_EQ(s, "keep");
}

TEST(TextHelpers, BoolAndCString)
{
    EXPECT_EQ(bool_to_str(true), "\xA1\xCC");
    EXPECT_EQ(bool_to_str(false), "\xA1\xC1");
    EXPECT_EQ(toCString(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(toCString("abc"), "abc"); // not the bool overload
    EXPECT_EQ(toCString(-42), "-42");
    EXPECT_EQ(toCString(1.5), "1.5");
    EXPECT_EQ(toCString(1234567.0), "1.23457e+06");
    EXPECT_EQ(toCString(0.00001), "1e-05");
    EXPECT_EQ(toCString(true), "1");
    EXPECT_EQ(toCString(false), "0");
}

TEST(EvaluateExpression, NamesAndFallback)
{
    // An empty expression yields 0, not the fallback.
    EXPECT_DOUBLE_EQ(evaluateExpression("", false, {}, 7.0), 0.0);
    EXPECT_DOUBLE_EQ(evaluateExpression("A+1", false, {{"a", 2.0}}, -1.0), 3.0);
    EXPECT_DOUBLE_EQ(evaluateExpression("a+1", false, {{"A", 2.0}}, -1.0), 3.0);
    EXPECT_DOUBLE_EQ(evaluateExpression("Ab+1", false, {{"Ab", 2.0}}, -1.0), -1.0);
    EXPECT_DOUBLE_EQ(evaluateExpression("Ab+1", true, {{"Ab", 2.0}}, -1.0), 3.0);
    EXPECT_DOUBLE_EQ(evaluateExpression("2*(3", false, {}, -1.0), -1.0);
    // One malformed name spoils the whole evaluation, even though x+1 alone would give 2.
    EXPECT_DOUBLE_EQ(evaluateExpression("x+1", true, {{"x", 1.0}, {"1bad", 2.0}}, -5.0), -5.0);
    EXPECT_DOUBLE_EQ(evaluateExpression("1.5*2", true, {{"", 9.0}}, -1.0), 3.0);
}

// Number texts and parsing use '.' whatever the process locale says.
TEST(NumberTexts, IndependentOfDecimalCommaLocale)
{
    // Copied into a string because later setlocale calls may overwrite the returned buffer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen)
        GTEST_SKIP() << "no decimal-comma locale installed (tools/setup generates de_DE.UTF-8)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale should use a decimal comma";

    EXPECT_EQ(trimDecimalText(1.5), "1.5");
    EXPECT_EQ(DoubleToString(3.14159265, 2), "3.14");
    EXPECT_EQ(toCString(1.5), "1.5");
    EXPECT_EQ(formatFixed(12.5, 6), "12.500000");
    EXPECT_EQ(format("%f|%g|%.2e", 12.5, 0.25, 1500.0), "12.500000|0.25|1.50e+03");
    // Reading stops at the comma; a parser following the locale would stop at the point and return
    // 2.
    EXPECT_DOUBLE_EQ(stodC("2.5,1"), 2.5);
    EXPECT_DOUBLE_EQ(leadingNumber("1.75x"), 1.75);
    EXPECT_DOUBLE_EQ(evaluateExpression("1.5*2", true, {}, -1.0), 3.0);
    std::setlocale(LC_ALL, before.c_str());
}
