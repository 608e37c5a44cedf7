#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "girderdesk/drawing/LayerNames.h"

using namespace Girderdesk;

// A layer name one keystroke, one input-method mode or one paste away from
// the tool's own resembles it, and the difference that cannot be seen is
// told by its code point; the ordinary layers of a bridge plan resemble
// none of them, nor do the tool's own layers in any case or width.
TEST(LayerNames, NamesThatOnlyResembleTheToolsLayers)
{
    const struct Case {
        const char* name;
        const char* layer; // resembled; nullptr for none
        std::vector<std::string> difference;
    } cases[] = {
        // The tool's own layers, in another case or full-width.
        {u8"主梁", nullptr, {}},
        {u8"虚拟横梁a", nullptr, {}},
        {u8"虚拟横梁Ａ", nullptr, {}},
        {u8"虚拟横梁ｚ", nullptr, {}},
        // Ordinary layers of a bridge plan.
        {"0", nullptr, {}},
        {"DEFPOINTS", nullptr, {}},
        {u8"标注", nullptr, {}},
        {u8"文字", nullptr, {}},
        {u8"桥墩", nullptr, {}},
        {u8"轴线", nullptr, {}},
        {u8"中心线", nullptr, {}},
        {u8"尺寸标注", nullptr, {}},
        {"DIM", nullptr, {}},
        {u8"主梁轮廓", nullptr, {}},
        {u8"主梁标注", nullptr, {}},
        {u8"主梁DIM", nullptr, {}},
        {u8"主梁-TEXT", nullptr, {}},
        {u8"横梁", nullptr, {}},
        {u8"横隔板", nullptr, {}},
        {u8"盖梁", nullptr, {}},
        {u8"左幅主梁", nullptr, {}},
        {u8"虚拟横梁AB", nullptr, {}},
        {u8"Wire001", nullptr, {}},
        // Another form of a character.
        {u8"主樑", u8"主梁", {u8"“樑”（U+6A11，繁体字）不是“梁”（U+6881）"}},
        {u8"端橫樑", u8"端横梁", {u8"“橫”（U+6A6B，繁体字）不是“横”（U+6A2A）", u8"“樑”（U+6A11"}},
        {u8"虛擬橫樑A", u8"虚拟横梁A", {u8"“虛”（U+865B", u8"“擬”（U+64EC"}},
        {"\xE4\xB8\xBB\xEF\xA5\xBA", u8"主梁", {u8"（U+F97A，CJK兼容汉字）不是“梁”（U+6881）"}},
        {u8"中横粱", u8"中横梁", {u8"“粱”（U+7CB1）不是“梁”（U+6881）"}},
        // What cannot be seen, and what stands beside the name.
        {"\xE4\xB8\xAD\xE6\xA8\xAA\xE6\xA2\x81\xE2\x80\x8B", u8"中横梁", {u8"多了看不见的字符U+200B"}},
        {"\xEF\xBB\xBF\xE4\xB8\xBB\xE6\xA2\x81", u8"主梁", {u8"看不见的字符U+FEFF"}},
        {u8"虚拟横梁 A", u8"虚拟横梁A", {u8"多了空格"}},
        {u8"虚拟横梁\u3000A", u8"虚拟横梁A", {u8"多了全角空格（U+3000）"}},
        {u8"虚拟横梁_A", u8"虚拟横梁A", {u8"多了“_”"}},
        {u8"虚拟横梁＿Ｂ", u8"虚拟横梁B", {u8"多了“＿”"}},
        {u8"端横梁轴线", u8"端横梁", {u8"多了“轴线”"}},
        {u8"主梁中心线", u8"主梁", {u8"多了“中心线”"}},
        {u8"主梁1", u8"主梁", {u8"多了“1”"}},
        {u8"L主梁", u8"主梁", {u8"多了“L”"}},
        {u8"端横隔梁", u8"端横梁", {u8"“端横隔梁”中的“横隔梁”应为“横梁”"}},
        {u8"虚拟横隔梁A", u8"虚拟横梁A", {u8"“横隔梁”应为“横梁”"}},
        {u8"桥$0$端横梁", u8"端横梁", {u8"“桥$0$”是绑定外部参照后加上的前缀"}},
        {u8"桥|中横梁", u8"中横梁", {u8"“桥|”是绑定外部参照后加上的前缀"}},
        {u8"桥$0$主梁1", u8"主梁", {u8"“桥$0$”是绑定", u8"多了“1”"}},
        // A virtual layer numbered, or without its letter.
        {u8"虚拟横梁1", u8"虚拟横梁A", {u8"第1个宽度的图层是“虚拟横梁A”，不是“虚拟横梁1”"}},
        {u8"虚拟横梁１", u8"虚拟横梁A", {u8"不是“虚拟横梁１”"}},
        {u8"虚拟横梁2", u8"虚拟横梁B", {u8"第2个宽度的图层是“虚拟横梁B”"}},
        {u8"虚拟横梁", u8"虚拟横梁A", {u8"少了区分宽度的字母"}},
    };
    for (const Case& c : cases) {
        const std::optional<NearLayerName> near = nearAxisLayer(c.name);
        if (!c.layer) {
            EXPECT_FALSE(near) << c.name << " resembles " << near->layer;
            continue;
        }
        ASSERT_TRUE(near) << c.name;
        EXPECT_EQ(near->layer, c.layer) << c.name;
        for (const std::string& part : c.difference)
            EXPECT_NE(near->difference.find(part), std::string::npos) << c.name << ": " << near->difference;
    }
}

// Full-width Latin letters and digits are the same letters, as case is; a
// blank or another character inside is not.
TEST(LayerNames, FullWidthLettersAndDigitsFoldLikeCase)
{
    EXPECT_TRUE(sameLayerName(u8"虚拟横梁Ａ", u8"虚拟横梁A"));
    EXPECT_TRUE(sameLayerName(u8"虚拟横梁ａ", u8"虚拟横梁A"));
    EXPECT_TRUE(sameLayerName(u8"Ｌａｙｅｒ１", "LAYER1"));
    EXPECT_FALSE(sameLayerName(u8"虚拟横梁 A", u8"虚拟横梁A"));
    EXPECT_TRUE(isAxisLayer(u8"虚拟横梁ｚ"));
    EXPECT_FALSE(isAxisLayer(u8"虚拟横梁1"));
}
