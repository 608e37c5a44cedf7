/*
 * Checks computeStiffness against worked bearing tables and its error messages, and
 * defaultStiffness against its fixed set. Most cases start from defaultRows and change single
 * cells through withCell, so a difference in the result comes from that cell. Warnings are counted
 * through the callback, while failures are read as message text through failureOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/form/Stiffness.h"

using namespace Girderdesk;

namespace {

// Each row holds flag, G, la, lb, t, te, t1. For the second row the effective side is 600 - 10 =
// 590, so S = 590*590 / (2*15*1180) = 9.83, inside the range, and the expected 3664.2 is 1*590*590
// / 95.
const Rows defaultRows = {{"0", "1", "400", "500", "86", "60", "11"}, {"0", "1", "600", "600", "130", "95", "15"}};

// Takes the table by value, so defaultRows stays unchanged. Row and column count from zero, while
// the messages count from one.
Rows withCell(Rows rows, std::size_t row, std::size_t column, const std::string& text)
{
    rows[row][column] = text;
    return rows;
}

// The empty text means that no BuildError was raised, so a comparison with "" tells whether the
// rows were refused.
std::string failureOf(const Rows& rows)
{
    try {
        computeStiffness(rows, [] {});
    } catch (const BuildError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Stiffness, ComputesRectangularAndCircularBearings)
{
    struct Case {
        const char* name;
        Rows rows;
        StiffnessSet expected;
        int warnings;
    };
    // The flag is written once as "1" and once as "1.0": both must count as circular.
    Rows circular = withCell(withCell(defaultRows, 0, 0, "1"), 1, 0, "1.0");
    // The first row gives S = 390*490 / (2*30*880) = 3.62, too low; the circular second row gives
    // 590 / (4*5) = 29.5, too high. Hence two warnings, with results still computed.
    Rows outOfRange = {{"0", "1", "400", "500", "86", "60", "30"}, {"1", "1", "600", "600", "130", "95", "5"}};
    const Case cases[] = {
        {"rectangular",
         defaultRows,
         {{{0LL, 0LL, 1326739.9, 0LL, 0LL, 0LL}, {3664.2, 3664.2, 1517171.9, 32161.6, 32161.6, 2051.7}}},
         0},
        {"circular",
         circular,
         {{{0LL, 0LL, 696849.1868, 0LL, 0LL, 0LL}, {2877.8642, 2877.8642, 1191584.0067, 18944.8, 18944.8, 91.5}}},
         0},
        {"out of range",
         outOfRange,
         {{{0LL, 0LL, 217601.4, 0LL, 0LL, 0LL}, {2877.8642, 2877.8642, 4037433.844, 64190.3, 64190.3, 91.5}}},
         2},
    };
    for (const Case& c : cases) {
        int warnings = 0;
        const StiffnessSet set = computeStiffness(c.rows, [&] { ++warnings; });
        EXPECT_EQ(set, c.expected) << c.name;
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
}

TEST(Stiffness, ShapeFlagOtherThanOneIsRectangular)
{
    const StiffnessSet rectangular = computeStiffness(defaultRows, [] {});
    for (const char* flag : {"2", "-1", "0.0"})
        EXPECT_EQ(computeStiffness(withCell(withCell(defaultRows, 0, 0, flag), 1, 0, flag), [] {}), rectangular) << flag;
}

TEST(Stiffness, ShapeFactorBoundsPass)
{
    // Square 110 x 110 bearings: S = 100*100 / (2*t1*200) = 25/t1.
    for (const char* t1 : {"5", "2.0833333333333335"}) { // S = 5 and S = 12
        int warnings = 0;
        const Rows rows = {{"0", "1", "110", "110", "20", "20", t1}, {"0", "1", "110", "110", "20", "20", t1}};
        computeStiffness(rows, [&] { ++warnings; });
        EXPECT_EQ(warnings, 0) << t1;
    }
}

TEST(Stiffness, BadRowsFail)
{
    // An empty lb moves t, te and t1 left: the row is one value short.
    Rows shortRow = defaultRows;
    // Six values remain, so the message names value 7 (t1) as missing although lb was the cell
    // left empty.
    shortRow[1].erase(shortRow[1].begin() + 3);
    EXPECT_NE(failureOf(shortRow).find(u8"第2行（中支点）第7个值（t1）缺少数值"), std::string::npos) << failureOf(shortRow);
    // Where the table tells which cells were left empty, the message names them.
    try {
        // The callback gets the row index counted from zero, so 1 is the inner bearing.
        computeStiffness(shortRow, [] {}, [](std::size_t row) { return row == 1 ? u8"“中支点”行的“lb”列" : ""; });
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_EQ(std::string(e.what()), u8"支座尺寸表 support “中支点”行的“lb”列为空：该行的7个值都要填写");
    }
    // Circular bearings need the full row as well.
    Rows circularShort = withCell(shortRow, 1, 0, "1");
    EXPECT_NE(failureOf(circularShort), "");
    EXPECT_NE(failureOf(withCell(defaultRows, 0, 1, "abc")).find(u8"第1行（边支点）第2个值（G）的内容“abc”不是数字"),
              std::string::npos);
    // 1e999 is beyond the range of a double.
    EXPECT_NE(failureOf(withCell(defaultRows, 0, 2, "1e999")).find(u8"超出范围"), std::string::npos);
    // A table with just the end bearing lacks the second row.
    EXPECT_NE(failureOf({defaultRows[0]}), "");

    struct ZeroCase {
        std::size_t column;
        const char* value;
        const char* named;
    };
    // Each value makes one divisor zero. The effective side is 10 less than the typed one, so lb =
    // 10 gives l0b = 0; in the sum case below, la = 0 and lb = 20 give -10 + 10.
    const ZeroCase zeros[] = {
        {6, "0", "t1"},
        {5, "0", "te"},
        {4, "0", "t"},
        {3, "10", "l0b"},
    };
    for (const ZeroCase& z : zeros) {
        const std::string message = failureOf(withCell(defaultRows, 1, z.column, z.value));
        EXPECT_NE(message.find(std::string(z.named) + u8"为0"), std::string::npos) << message;
    }
    // l0a + l0b = 0.
    EXPECT_NE(failureOf(withCell(withCell(defaultRows, 0, 2, "0"), 0, 3, "20")).find("l0a + l0b"), std::string::npos);
    // Ee + 2000 = 0 with a negative modulus.
    const Rows negative = {{"0", "-14.814814814814815", "110", "110", "20", "20", "5"}, defaultRows[1]};
    // S is 5 here, so Ee = 5.4 * G * S * S = 135 * -14.8148 = -2000, which cancels the 2000.
    EXPECT_NE(failureOf(negative).find("Ee + 2000"), std::string::npos);
}

TEST(Stiffness, DefaultSetIsWholeNumbers)
{
    const StiffnessSet expected = {{{0LL, 0LL, 1000000LL, 0LL, 0LL, 0LL}, {1000LL, 1000LL, 1000000LL, 10000LL, 10000LL, 100LL}}};
    EXPECT_EQ(defaultStiffness(), expected);
}
