#include <gtest/gtest.h>

#include <string>

#include "girderdesk/form/FormTexts.h"
#include "girderdesk/model/Model.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"

using namespace Girderdesk;

namespace {

std::string refusal(const std::string& text)
{
    return failureOf([&] { checkFileText(text, "“项目名称”（input_name）", {"input_name"}); });
}

} // namespace

// Code page 936 decides, through Spancore's own conversion: what it holds
// passes, and the first character it lacks (or a NUL, which would end the
// text) is named with its place and U+ code.
TEST(FileTexts, TextsTheFileCannotHoldAreRefusedByTheirCharacter)
{
    for (const char* text : {"", "plain ASCII", u8"示例项目", u8"€", u8"Ⅰ类 ü", u8"简支T梁 20m", u8"\u3000桥", u8"°×—…·"})
        EXPECT_EQ(refusal(text), "") << text;

    const struct {
        std::string text;
        const char* message;
    } refused[] = {
        {u8"示例😀", u8"“项目名称”（input_name）的文字“示例😀”中的第3个字符“😀”（U+1F600）不在代码页936（GBK）中"},
        {u8"츤梁示例", u8"的文字“츤梁示例”中的第1个字符“츤”（U+CE24）不在代码页936（GBK）中"},
        {u8"桥¥", u8"第2个字符“¥”（U+00A5）"},
        {std::string("a\0b", 3), u8"的文字“ab”中的第2个字符（U+0000）会截断文字"},
        {std::string(50, 'x') + u8"😀", u8"的文字“xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…”中的第51个字符“😀”（U+1F600）"},
    };
    for (const auto& r : refused) {
        const std::string message = refusal(r.text);
        EXPECT_NE(message.find(r.message), std::string::npos) << message;
        EXPECT_NE(message.find(u8"项目文件无法原样保存"), std::string::npos) << message;
    }
}

// Every text of the form that reaches the file is checked with the form,
// before the drawing is read: the project name, the check type and the
// strand counts of both tendon tables, each named as the form labels it.
TEST(FileTexts, TheFormsFileTextsAreCheckedWithTheForm)
{
    const struct {
        const char* what;
        void (*change)(UIdata&);
        const char* message;
        FormPlace place;
    } cases[] = {
        {"project name", [](UIdata& v) { v.data.projectname = u8"示例😀"; }, u8"“项目名称”（input_name）的文字“示例😀”",
         {"input_name"}},
        {"check type", [](UIdata& v) { v.data.yansuan = u8"预制A类😀"; }, u8"“验算类型”（select_yansuan）",
         {"select_yansuan"}},
        {"span tendon strands", [](UIdata& v) { v.tendon_crosswisedata[2][3] = u8"6츤"; },
         u8"钢束竖弯表 tenden_sw 第3行（N3）第4个值（中跨中梁）的文字“6츤”", {"tenden_sw", 2, 3}},
        {"pier tendon strands", [](UIdata& v) { v.tendon_negativedata[1][0] = u8"5😀"; },
         u8"中墩墩顶负弯矩钢束表 tenden_t 第2行（T2）第1个值（钢束股数）的文字“5😀”", {"tenden_t", 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIdata values = exampleForm(u8"T梁");
        EXPECT_EQ(failureOf([&] { checkForm(values); }), "");
        c.change(values);
        try {
            checkForm(values);
            ADD_FAILURE() << "accepted";
        } catch (const BuildError& e) {
            EXPECT_EQ(std::string(e.what()).find(c.message), 0u) << e.what();
            EXPECT_EQ(e.place().widget, c.place.widget);
            EXPECT_EQ(e.place().row, c.place.row);
            EXPECT_EQ(e.place().column, c.place.column);
        }
    }
}
