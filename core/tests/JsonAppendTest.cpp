/*
 * Checks the helpers that append lists under a key, take a first element, and read or write rows
 * of text, on values held in memory; faults are told apart by the JSON library's own error
 * numbers.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Json.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using jsontest::jsonErrorId;

TEST(JsonAppend, AppendedListsExtendOrLeaveTheKey)
{
    json j = json::object();
    const auto asNumber = [](json& e, int v) { e = v * 10; };
    // An empty list must not even create its key: j stays {} after both calls.
    appendListWith(j, "a", std::vector<int>{}, asNumber);
    appendTextList(j, "t", {});
    EXPECT_EQ(j, json::object());

    appendListWith(j, "a", std::vector<int>{1, 2}, asNumber);
    // The second call adds to the array already there: 1 and 2 gave [10,20], 3 makes it
    // [10,20,30].
    appendListWith(j, "a", std::vector<int>{3}, asNumber);
    EXPECT_EQ(j["a"], json::parse("[10,20,30]"));

    appendTextList(j, "t", {"截面", "x"});
    appendTextList(j, "raw", {"截面"}, false);
    EXPECT_EQ(j["t"], json::parse(u8R"(["截面","x"])"));
    EXPECT_EQ(j["raw"][0], "截面");

    // A key that holds a number is not turned into a list; the append raises 308.
    json notArray = json::parse(R"({"a":1})");
    EXPECT_EQ(jsonErrorId([&] { appendTextList(notArray, "a", {"x"}); }), 308);
}

TEST(JsonAppend, FirstElement)
{
    EXPECT_EQ(firstElement(json::parse("[4,5]")), 4);
    EXPECT_EQ(firstElement(json::parse(R"({"k":7})")), 7);
    EXPECT_EQ(firstElement(json(3)), 3);
    // Null counts as empty here, though the number 3 above is its own first element.
    for (const json& v : {json(), json::array(), json::object()}) {
        try {
            firstElement(v);
            ADD_FAILURE() << v.dump();
        } catch (const json::invalid_iterator& e) {
            EXPECT_EQ(std::string(e.what()), "[json.exception.invalid_iterator.214] cannot get value");
        }
    }
}

TEST(JsonAppend, TextRows)
{
    std::array<std::string, 3> row;
    // The array's length sets how many texts are read, so the fourth is ignored; too few raise 401
    // below.
    readTextRow(json::parse(u8R"(["a","截面","c","extra"])"), row, true);
    EXPECT_EQ(row, (std::array<std::string, 3>{"a", "截面", "c"}));
    readTextRow(json::parse(u8R"(["a","截面","c"])"), row, false);
    EXPECT_EQ(row[1], u8"截面");

    const struct {
        const char* row;
        int error;
    } bad[] = {{"5", 305}, {"null", 305}, {R"({"a":"b"})", 305}, {R"(["a","b"])", 401}, {R"(["a",1,"c"])", 302}};
    for (const auto& b : bad)
        EXPECT_EQ(jsonErrorId([&] { readTextRow(json::parse(b.row), row, true); }), b.error) << b.row;

    json written;
    writeTextRow(written, std::array<std::string, 2>{"截面", "B/2"}, true);
    EXPECT_EQ(written, json::parse(u8R"(["截面","B/2"])"));
    // The same value is written again: the new row replaces the old, and the empty text keeps its
    // place, so the size is 2.
    writeTextRow(written, std::array<std::string, 2>{"截面", ""}, false);
    EXPECT_EQ(written[0], "截面");
    EXPECT_EQ(written.size(), 2u);
}
