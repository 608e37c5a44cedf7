/*
 * Pins the text notation for value lists in both directions: how texts are quoted, how number and
 * row lists are written, and what the readers accept or refuse. The round trip feeds the output of
 * rowList to parseRowList, so a change to one side alone shows up there. The readers are handed a
 * file line number with the text, and the refusal tests look for it in the BuildError message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/form/ListNotation.h"
#include "girderdesk/commands/QtText.h"

using namespace Girderdesk;

namespace {

std::string failureOf(const std::string& line)
{
    try {
        parseRowList(line, 14);
    } catch (const BuildError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(ListNotation, QuotesTextsLikeRepr)
{
    struct Case {
        const char* text;
        const char* quoted;
    };
    const Case cases[] = {
        {"12", "'12'"},
        {"-0.117,0.117", "'-0.117,0.117'"},
        {"it's", "\"it's\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's \"x\"", "'it\\'s \"x\"'"},
        {"a\\b", "'a\\\\b'"},
        {"t\tn\nr\r", "'t\\tn\\nr\\r'"},
        {"\x01\x7f", "'\\x01\\x7f'"},
        {u8"\u00a0\u3000", "'\\xa0\\u3000'"},
        {u8"\u200b\u2028\ue000", "'\\u200b\\u2028\\ue000'"},
        {u8"\U000F0000", "'\\U000f0000'"},
        {u8"示例项目 test", u8"'示例项目 test'"},
        {u8"\u00e9\U0001F600", u8"'\u00e9\U0001F600'"},
        {"", "''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoteText(c.text, printable), c.quoted) << c.text;
}

TEST(ListNotation, WritesNumberAndRowLists)
{
    EXPECT_EQ(numberList({2.5, 1.56, 0LL, 1e-5}), "[2.5, 1.56, 0, 1e-05]");
    EXPECT_EQ(numberList({}), "[]");
    // The reader refuses inf and nan, so the writer does not write them.
    for (double x : {HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_THROW(numberList({1.0, x}), BuildError) << x;
    EXPECT_EQ(rowList({{"12", "2", "0.15"}, {}, {"a'b"}}, printable), "[['12', '2', '0.15'], [], [\"a'b\"]]");
    EXPECT_EQ(rowList({}, printable), "[]");
}

TEST(ListNotation, ReadsWhatItWrites)
{
    const std::string texts[] = {"it's \"x\"", "a\\b\t\n\r", u8"\u3000中\U000F0000\x01", "-0.117,0.117", ""};
    for (const std::string& text : texts) {
        const ValueRows rows = parseRowList(rowList({{text}}, printable), 10);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<std::string>(rows[0].at(0)), text);
    }
    // A count of -1 accepts a list of nine values here and an empty one below. A point or an
    // exponent makes a double, bare digits a long long, and one trailing comma is allowed.
    const std::vector<Value> values = parseValueList("[ 2.5,1e-05 ,\t0, -3, 'x', \"y\", 1., .5, 7,]", 9, -1);
    ASSERT_EQ(values.size(), 9u);
    EXPECT_EQ(std::get<double>(values[0]), 2.5);
    EXPECT_EQ(std::get<double>(values[1]), 1e-5);
    EXPECT_EQ(std::get<long long>(values[2]), 0);
    EXPECT_EQ(std::get<long long>(values[3]), -3);
    EXPECT_EQ(std::get<std::string>(values[4]), "x");
    EXPECT_EQ(std::get<std::string>(values[5]), "y");
    EXPECT_EQ(std::get<double>(values[6]), 1.0);
    EXPECT_EQ(std::get<double>(values[7]), 0.5);
    EXPECT_EQ(std::get<long long>(values[8]), 7);
    EXPECT_EQ(parseValueList("[]", 8, -1).size(), 0u);
    EXPECT_EQ(parseRowList("[[], ['\\x41\\u4e2d\\U0001f600']]", 19).at(1).at(0), Value(std::string(u8"A中\U0001F600")));
}

TEST(ListNotation, RefusesAnythingButLiterals)
{
    const char* refused[] = {
        "",
        "[",
        "[[]",
        "[[]]]",
        "[[1, 2]] x",
        "[foo]",
        "[['a'], print('x')]",
        "[('a',)]",
        "[{'a': 1}]",
        "[['a' 'b']]",
        "[['a'] ['b']]",
        "[['\\q']]",
        "[['\\a']]",
        "[['\\0']]",
        "[['\\x4']]",
        "[['\\ud800']]",
        "[['\\U00110000']]",
        "[['abc]]",
        "[[1, [2]]]",
        "[1, 2]",
        "[[1e999]]",
        "[[99999999999999999999]]",
        "[[0x10]]",
        "[[1_0]]",
        "[[1j]]",
        "[[True]]",
        "[[None]]",
        "[[-]]",
        "[[,]]",
        "[[1,,2]]",
        "[[1 2]]",
        "[[inf]]",
        "[[- 1]]",
        "\x0c[]",
        "[[b'x']]",
    };
    for (const char* line : refused)
        EXPECT_NE(failureOf(line), "") << line;
    EXPECT_NE(failureOf("[foo]").find(u8"参数文件第14行"), std::string::npos);
}

TEST(ListNotation, RefusesNestingDeeperThanRows)
{
    // Deep enough to overflow the stack of a reader without a limit.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // Bytes 1 and 2 open the list and a row, so byte 3 is the first bracket too deep, and the
    // message must name it.
    const std::string message = failureOf(deep);
    EXPECT_NE(message.find(u8"参数文件第14行第3个字节：列表嵌套超过两层"), std::string::npos) << message;
    EXPECT_THROW(parseValueList(deep, 8, -1), BuildError);
    EXPECT_NE(failureOf("[[[]]]"), "");
    EXPECT_EQ(parseRowList("[[], ['a', 1]]", 14).size(), 2u);
}

TEST(ListNotation, ChecksShapeAndCount)
{
    EXPECT_EQ(parseValueList("[1, 2, 3, 4, 5, 6]", 5, 6).size(), 6u);
    for (const char* line : {"[1, 2, 3, 4, 5]", "[1, 2, 3, 4, 5, 6, 7]", "[1, 2, 3, 4, 5, [6]]", "[[1, 2, 3, 4, 5, 6]]"}) {
        try {
            parseValueList(line, 5, 6);
            // Reached only when the reader accepts the line; without it a missing exception would
            // go unnoticed.
            ADD_FAILURE() << line;
        } catch (const BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(u8"参数文件第5行"), std::string::npos) << e.what();
        }
    }
}
