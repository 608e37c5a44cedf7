/*
 * Pins down how the JSON helpers behave on good and bad values: the library error id and exact
 * text of a failed read, the numbers an integer accepts, the conversion of texts, and the
 * treatment of values that are not arrays. Failing calls mostly go in as lambdas to jsonError,
 * which checks the id and hands the text back for comparison. Counted stands in for a record type
 * in the list tests, and takes its id from the shared counter KQSW_IDManager::maxID.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/IDManager.h"
#include "core/Json.h"

using namespace Spanwork;

namespace {

// Expects a JSON library error of the given id; returns its text.
template <class F>
std::string jsonError(F f, int id)
{
    // Only the library's exceptions are caught; another type leaves the helper and GoogleTest
    // fails the test.
    try {
        f();
    } catch (const json::exception& e) {
        // A non-fatal check, so the text is still returned and compared when the id differs.
        EXPECT_EQ(e.id, id) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "no error " << id;
    return std::string();
}

// The id is drawn by a default member initializer, so default construction takes a number while
// copying or moving an element does not.
struct Counted {
    int64_t id = drawID();
    int value = 0;
};

// Must stay in the namespace of Counted: readList is a template that can find this overload only
// by argument-dependent lookup.
void from_json(const json& j, Counted& c) { readValue(j, "v", c.value); }

} // namespace

TEST(JsonLookup, PresenceRules)
{
    const json object = {{"a", 1}};
    const json text = "x";
    int v = 0;
    EXPECT_EQ(jsonError([&] { readValue(object, "b", v); }, 403),
              "[json.exception.out_of_range.403] key 'b' not found at b");
    // Unchecked still reports an absent key with the same 403 text. The two modes part only below,
    // on a value that is no object: 304 from at() against 305 from operator[].
    EXPECT_EQ(jsonError([&] { readValue(object, "b", v, Presence::Unchecked); }, 403),
              "[json.exception.out_of_range.403] key 'b' not found at b");
    jsonError([&] { readValue(text, "a", v); }, 304);
    EXPECT_EQ(jsonError([&] { readValue(text, "a", v, Presence::Unchecked); }, 305),
              "[json.exception.type_error.305] cannot use operator[] with a string argument with string");
    // Section-part fetch: a missing key reads as null, so a scalar is a type error.
    EXPECT_TRUE(jsonKey(object, "b", Presence::Fetch).is_null());
    // The fetched null then fails to convert to int, hence 302 and not 403.
    jsonError([&] { readValue(object, "b", v, Presence::Fetch); }, 302);
    readValue(object, "a", v, Presence::Fetch);
    EXPECT_EQ(v, 1);
}

TEST(JsonLookup, NumberKinds)
{
    const json j = {{"b", true}, {"f", 1.7}, {"i", 12}, {"s", "3"}};
    int32_t i = 0;
    double d = 0;
    bool b = false;
    // The library's own conversion to int32_t would take true as 1; the helper refuses it.
    EXPECT_EQ(jsonError([&] { readValue(j, "b", i); }, 302),
              "[json.exception.type_error.302] type must be number, but is boolean at b");
    jsonError([&] { readValue(j, "b", d); }, 302);
    jsonError([&] { readValue(j, "s", d); }, 302);
    jsonError([&] { readValue(j, "i", b); }, 302);
    // Widening is allowed: the integer 12 reads into a double as 12.0.
    readValue(j, "i", d);
    EXPECT_DOUBLE_EQ(d, 12.0);
    readValue(j, "b", b);
    EXPECT_TRUE(b);

    // Starts as null and becomes an object with the first write. The dump shows that each kind is
    // kept: 0.0 stays a float and true does not become 1.
    json out;
    writeValue(out, "d", 0.0);
    writeValue(out, "n", int32_t(3));
    writeValue(out, "t", true);
    EXPECT_EQ(out.dump(), R"({"d":0.0,"n":3,"t":true})");
}

// An integer member takes a number only where it holds it exactly: no
// fraction, and within its range. Anything else is refused rather than cut
// (10.7 read as 10), wrapped (4294967301 as 5) or saturated (2^64 as
// 2147483647).
TEST(JsonLookup, IntegersReadOnlyWhatTheyHold)
{
    const char* const int32Range = "integer from -2147483648 to 2147483647";
    // Floats are accepted when their value is whole and in range, so 1e2 reads as 100 and -0.0 as
    // 0.
    const struct {
        json value;
        int32_t read;
    } fitting[] = {{12, 12}, {10.0, 10}, {-0.0, 0}, {1e2, 100}, {-2147483648LL, INT32_MIN}, {2147483647, INT32_MAX},
                   {2147483647.0, INT32_MAX}};
    for (const auto& c : fitting) {
        // 7 is none of the expected results, so a read that leaves the target alone is noticed
        // here, and in the refusal loop a read that touches it.
        int32_t i = 7;
        readValue(json{{"v", c.value}}, "v", i);
        EXPECT_EQ(i, c.read) << c.value;
    }
    // Both neighbours of the int32_t range are tried, then values beyond 64 bits:
    // 18446744073709551616 is 2^64, one more than uint64_t holds, so the parser stores it as a
    // float.
    for (const json& value : {json(10.7), json(-0.5), json(4294967301LL), json(2147483648LL), json(-2147483649LL),
                              json(18446744073709551615ULL), json::parse("18446744073709551616"), json(1e300)}) {
        int32_t i = 7;
        EXPECT_EQ(jsonError([&] { readValue(json{{"v", value}}, "v", i); }, 302),
                  "[json.exception.type_error.302] type must be " + std::string(int32Range) + ", but is number " +
                      value.dump() + " at v");
        EXPECT_EQ(i, 7);
    }
    int64_t id = 0;
    readValue(json{{"id", 9223372036854775807LL}}, "id", id);
    EXPECT_EQ(id, INT64_MAX);
    readValue(json{{"id", -9223372036854775807LL - 1}}, "id", id);
    EXPECT_EQ(id, INT64_MIN);
    // Both values are 2^63, one past INT64_MAX. The float form matters because INT64_MAX converted
    // to double rounds up to this same value, so a plain <= against it would let 2^63 through.
    for (const json& value : {json(9223372036854775808ULL), json(9223372036854775808.0)})
        jsonError([&] { readValue(json{{"id", value}}, "id", id); }, 302);
    EXPECT_EQ(id, INT64_MIN);
    // An unsigned target refuses -1 instead of wrapping it to a huge count.
    std::size_t count = 0;
    jsonError([&] { readValue(json{{"n", -1}}, "n", count); }, 302);
}

// Every reading error names the path of the value as its last words, the
// library's class, id and text kept.
TEST(JsonLookup, ErrorsNameTheirPath)
{
    // An inner list such as {{"v", 1}} becomes an object because its pair starts with a string;
    // {1, 2} starts with a number and stays an array.
    const json j = {{"items", {{{"v", 1}}, {{"v", "x"}}, {{"w", 2}}}}, {"rows", {{1, 2}, {3, true}}}};
    std::vector<Counted> items;
    try {
        readList(j, "items", items);
        ADD_FAILURE();
    } catch (const json::type_error& e) {
        // The path is put together across levels: the list gives items[1] and the element's own
        // from_json gives v.
        EXPECT_STREQ(e.what(), "[json.exception.type_error.302] type must be number, but is string at items[1].v");
    }
    // With the second item mended, the read gets as far as the third, which has w but no v.
    json third = j;
    third["items"][1]["v"] = 2;
    try {
        readList(third, "items", items);
        ADD_FAILURE();
    } catch (const json::out_of_range& e) {
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.403] key 'v' not found at items[2].v");
    }
    std::vector<std::vector<int>> rows;
    EXPECT_EQ(jsonError([&] { readList(j, "rows", rows); }, 302),
              "[json.exception.type_error.302] type must be number, but is boolean at rows[1][1]");
    // A value of the wrong kind where an object is looked into: the path is
    // the value's own.
    EXPECT_EQ(jsonError([&] { readList(json{{"items", {5}}}, "items", items); }, 304),
              "[json.exception.type_error.304] cannot use at() with number at items[0]");
}

// Plain literals hold code page 936 and u8 literals UTF-8. writeText and readText convert between
// the two, while the raw pair passes the bytes through, so both keys end up with the same stored
// text.
TEST(JsonTexts, ConvertedAndRaw)
{
    json j;
    writeText(j, "c", "截面");
    writeRawText(j, "r", u8"截面");
    EXPECT_EQ(j["c"].get<std::string>(), u8"截面");
    EXPECT_EQ(j["r"].get<std::string>(), u8"截面");
    std::string c, r;
    readText(j, "c", c);
    readRawText(j, "r", r);
    EXPECT_EQ(c, "截面");
    EXPECT_EQ(r, u8"截面");
    jsonError([&] { readText(json{{"c", 5}}, "c", c); }, 302);
}

TEST(JsonLists, ModesForNonArraysAndAppend)
{
    const json j = {{"arr", {1, 2}}, {"num", 5}, {"obj", {{"x", 7}, {"y", 8}}}, {"nul", nullptr}};
    // Iterate walks a non-array as the library's iterators do: a number yields itself, an object
    // its values in key order, null nothing. Keep matters only for non-arrays, as an array still
    // replaces the list.
    struct Case {
        const char* key;
        NonArray mode;
        std::vector<int> expected;
    } cases[] = {
        {"arr", NonArray::Empty, {1, 2}},  {"num", NonArray::Empty, {}},     {"nul", NonArray::Empty, {}},
        {"num", NonArray::Keep, {9}},      {"arr", NonArray::Keep, {1, 2}},  {"num", NonArray::Iterate, {5}},
        {"obj", NonArray::Iterate, {7, 8}}, {"nul", NonArray::Iterate, {}},
    };
    for (const Case& c : cases) {
        // The 9 shows what happened to the old content: it survives under Keep and is gone in the
        // other modes.
        std::vector<int> list{9};
        readList(j, c.key, list, {Presence::Checked, c.mode, ListMode::Replace});
        EXPECT_EQ(list, c.expected) << c.key;
    }
    std::vector<int> list{9};
    readList(j, "arr", list, {Presence::Checked, NonArray::Empty, ListMode::Append});
    EXPECT_EQ(list, (std::vector<int>{9, 1, 2}));
    jsonError([&] { readList(j, "missing", list); }, 403);
    // A missing section-part list reads as empty even when non-arrays keep it.
    readList(j, "missing", list, {Presence::Fetch, NonArray::Keep, ListMode::Replace});
    EXPECT_TRUE(list.empty());
}

TEST(JsonLists, EachElementDrawsOneID)
{
    const json j = {{"items", {{{"v", 1}}, {{"v", 2}}, {{"v", 3}}}}};
    std::vector<Counted> items;
    // maxID is the next number to hand out, so the first element gets exactly this value. A
    // temporary default-constructed per element would draw extra numbers and break the +3.
    const int64_t before = KQSW_IDManager::maxID;
    readList(j, "items", items);
    EXPECT_EQ(KQSW_IDManager::maxID, before + 3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, before);
    EXPECT_EQ(items[2].id, before + 2);
    EXPECT_EQ(items[2].value, 3);
}

TEST(JsonLists, WritersAlwaysGiveArrays)
{
    json j;
    writeList(j, "d", std::vector<double>{});
    writeList(j, "nested", std::vector<std::vector<int>>{{1}, {}});
    writeTextList(j, "t", {"截面", u8"raw"});
    // With false the bytes are stored as given, so they must already be UTF-8; dump() throws on
    // anything else.
    writeTextList(j, "held", {u8"截面"}, false);
    // The Chinese text is spliced in as u8 because the plain raw literals around it would encode
    // it in code page 936. Keys come out sorted, not in the order written.
    EXPECT_EQ(j.dump(), std::string(R"({"d":[],"held":[")") + u8"截面" + R"("],"nested":[[1],[]],"t":[")" +
                            u8"截面" + R"(","raw"]})");
    std::vector<std::string> texts;
    readTextList(j, "t", texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"截面", "raw"}));
    std::vector<std::vector<int>> nested;
    readList(j, "nested", nested);
    EXPECT_EQ(nested, (std::vector<std::vector<int>>{{1}, {}}));
}
