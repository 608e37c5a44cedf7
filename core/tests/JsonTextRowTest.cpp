/*
 * Checks the helpers that move a fixed-size array of strings to and from a JSON array, the last
 * argument choosing between converting cells and holding their bytes unchanged. Reading needs at
 * least as many cells as the array has: a short row gives 401, a row that is no array 305 and a
 * cell that is no text 302.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/Json.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using jsontest::jsonErrorId;

TEST(JsonTextRow, ReadsConvertedOrHeldCells)
{
    std::array<std::string, 3> cells;
    readTextRow(json::array({u8"主梁", "S0", u8"边"}), cells, true);
    EXPECT_EQ(cells, (std::array<std::string, 3>{"主梁", "S0", "边"}));
    readTextRow(json::array({u8"主梁", "S0", u8"边"}), cells, false);
    EXPECT_EQ(cells, (std::array<std::string, 3>{u8"主梁", "S0", u8"边"}));

    // Extra cells are ignored.
    std::array<std::string, 2> pair;
    readTextRow(json::array({"a", "b", "c"}), pair, true);
    EXPECT_EQ(pair, (std::array<std::string, 2>{"a", "b"}));

    EXPECT_EQ(jsonErrorId([&] { readTextRow(json::array({"a"}), pair, true); }), 401);
    // The object has the keys "0" and "1", so it shows that cells are taken by position and never
    // by name.
    for (const json& row : {json(), json("ab"), json::object({{"0", "a"}, {"1", "b"}}), json(2)})
        EXPECT_EQ(jsonErrorId([&] { readTextRow(row, pair, true); }), 305) << row.dump();
    EXPECT_EQ(jsonErrorId([&] { readTextRow(json::array({"a", 1}), pair, true); }), 302);
}

TEST(JsonTextRow, WritesAnArray)
{
    // Starts as a text to show that writing replaces the old value; appending to a string would
    // throw.
    json row = "old";
    writeTextRow(row, std::array<std::string, 2>{"主梁", u8"边"}, true);
    EXPECT_EQ(row, json::array({u8"主梁", u8"边"}));
    writeTextRow(row, std::array<std::string, 3>{u8"主梁", "", "x"}, false);
    EXPECT_EQ(row, json::array({u8"主梁", "", "x"}));

    std::array<std::string, 3> back;
    readTextRow(row, back, false);
    EXPECT_EQ(back, (std::array<std::string, 3>{u8"主梁", "", "x"}));
}
