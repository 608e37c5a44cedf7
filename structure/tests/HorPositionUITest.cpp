/*
 * Checks the three texts of a position entry, which are held in code page 936 and written as
 * UTF-8. After one round trip, each key is removed in turn to show that none is optional.
 */
#include <gtest/gtest.h>

#include "structure/HorPositionUI.h"
#include "core/Json.h"

using namespace Spanwork;

TEST(HorPositionUI, TextsAreConvertedBothWays)
{
    HorPositionUI p;
    // Empty texts are still written, and the keys come out in alphabetical order.
    EXPECT_EQ(json(p).dump(), R"({"strComponent":"","strLocateMode":"","strObject":""})");
    p.strLocateMode = "节点";
    // Text given in UTF-8 is written as it stands, but reading turns it into code page 936.
    p.strComponent = u8"主梁";
    p.strObject = "3";
    const json j = p;
    EXPECT_EQ(j.at("strLocateMode"), u8"节点");
    EXPECT_EQ(j.at("strComponent"), u8"主梁");

    HorPositionUI back;
    from_json(json::parse(j.dump()), back);
    EXPECT_EQ(back.strLocateMode, "节点");
    EXPECT_EQ(back.strComponent, "主梁"); // code page 936 in memory
    EXPECT_EQ(back.strObject, "3");

    for (const char* key : {"strLocateMode", "strComponent", "strObject"}) {
        json missing = j;
        // Works on a copy, so each pass lacks exactly one key.
        missing.erase(key);
        HorPositionUI target;
        try {
            from_json(missing, target);
            ADD_FAILURE() << "no error without " << key;
        } catch (const json::out_of_range& e) {
            EXPECT_EQ(e.what(), std::string("[json.exception.out_of_range.403] key '") + key + "' not found at " + key);
        }
    }
}
