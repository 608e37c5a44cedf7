#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Utf8.h"

using namespace Spanwork;

namespace {

// The text as a file holds it after one read and one write.
std::string readAndWritten(const std::string& text)
{
    json out;
    writeText(out, "t", textFrom(json(text)));
    return out["t"].get<std::string>();
}

} // namespace

// Every character, alone and beside others, comes back byte for byte from
// reading a text and writing it again: some code page 936 bytes are the
// UTF-8 of other characters ("小1" would come back as "С1"), and characters
// code page 936 lacks would come back empty.
TEST(JsonFileTexts, EveryCharacterWritesBackAsRead)
{
    std::vector<std::string> changed;
    const auto check = [&](const std::string& text) {
        if (readAndWritten(text) != text && changed.size() < 10)
            changed.push_back(text);
    };
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // Beyond the first plane every character behaves alike, but for the
        // tag characters, which glibc's iconv drops.
        if (c > 0xFFFF && c % 257 != 0 && (c < 0xE0000 || c > 0xE007F))
            continue;
        std::string s;
        appendUtf8(s, c);
        check(s);
        check(s + "1");
        check("A" + s);
        check(s + u8"中");
    }
    for (const char* text : {u8"小1", u8"位A", u8"斜", u8"鏂囦腑", u8"😀梁", u8"한국", u8"A™", u8"细砂层 2"})
        check(text);
    EXPECT_TRUE(changed.empty()) << testing::PrintToString(changed);
}

// A NUL would end the text the library holds, so the file would not get it
// back: the read fails naming the path and the character. Raw texts, held as
// stored, keep it.
TEST(JsonFileTexts, NulEndsNoTextSilently)
{
    const std::string nulFirst("\0abc", 4);
    const json j = {{"name", nulFirst}, {"names", {"a", std::string("b\0", 2)}}, {"map", {{"k", nulFirst}}}};
    std::string text;
    std::vector<std::string> list;
    std::map<std::string, std::string> map;
    const struct {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[&] { readText(j, "name", text); },
         "[json.exception.out_of_range.409] text cannot contain code point U+0000 (at byte 0) at name"},
        {[&] { readTextList(j, "names", list); },
         "[json.exception.out_of_range.409] text cannot contain code point U+0000 (at byte 1) at names[1]"},
        {[&] { readTextMap(j, "map", map); },
         "[json.exception.out_of_range.409] text cannot contain code point U+0000 (at byte 0) at map.k"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "read " << c.message;
        } catch (const json::out_of_range& e) {
            EXPECT_EQ(e.id, 409);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(map.empty());
    readRawText(j, "name", text);
    EXPECT_EQ(text, nulFirst);
}
