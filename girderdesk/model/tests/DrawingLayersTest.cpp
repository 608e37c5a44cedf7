#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>


#include "core/Text.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/model/Model.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"
#include "girderdesk/model/tests/DrawingBuilds.h"

using namespace Girderdesk;
namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sample bridge in the encodings its writers use: UTF-8 (release 2013),
// code page 936 declared (ANSI_936) and code page 936 under a header that
// declares code page 1252, as GDAL/OGR and ezdxf write it.
struct Encoding {
    const char* what;
    std::string drawing;
    bool gbk;
};

std::vector<Encoding> encodings()
{
    std::string declared1252 = readFile(sample("bridge_gbk_declared_1252.dxf"));
    std::string declared936 = declared1252;
    declared936.replace(declared936.find("ANSI_1252"), 9, "ANSI_936");
    return {{"UTF-8", readFile(sample("bridge_3girder_2span.dxf")), false},
            {"GBK", declared936, true},
            {"GBK declared 1252", declared1252, true}};
}

// A name as a writer of code page 936 writes it: "\U+XXXX" for a character
// the code page lacks.
std::string gbkName(const std::string& utf8)
{
    std::string out;
    for (char32_t c : decodeUtf8(utf8)) {
        std::string character;
        appendUtf8(character, c);
        const Spanwork::StrictConversion converted = Spanwork::convertStrict(character, "UTF-8", "CP936");
        if (converted.error == 0) {
            out += converted.text;
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

// The drawing with the polylines number indexes (from 0) of layer moved onto
// the layer name, both UTF-8.
std::string renamed(const Encoding& encoding, const std::string& layer, const std::set<int>& indexes,
                    const std::string& name)
{
    const std::string from = encoding.gbk ? gbkName(layer) : layer;
    const std::string to = encoding.gbk ? gbkName(name) : name;
    const std::string marker = "\n  8\n" + from + "\n100\nAcDbPolyline\n";
    std::string text = encoding.drawing;
    int k = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1), ++k)
        if (indexes.count(k))
            text.replace(at + 5, from.size(), to);
    EXPECT_GT(k, *indexes.rbegin()) << layer;
    return text;
}

class DrawingLayers : public DrawingBuilds {
protected:

    std::string write(const std::string& bytes)
    {
        const std::string path = (dir / "drawing.dxf").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The text of the project file built from the drawing with the form of a
    // fresh window, and the warnings of the build.
    std::string build(const std::string& drawing, std::vector<std::string>& warnings)
    {
        buildProject(exampleForm(u8"T梁"), drawing, warnings).writeJsonAs(out);
        return written();
    }
};

} // namespace

// A layer one keystroke, one input-method mode or one paste away from one the
// tool reads, in UTF-8, code page 936 and code page 936 declared 1252: the
// sample's own file where the name is the layer's with full-width letters;
// refused otherwise, naming the layer, the tool's layer it resembles, how it
// differs (by the code point where that cannot be seen) and the fix, and no
// file is written. A virtual layer the form has no width for is refused by
// that field.
TEST_F(DrawingLayers, NamesThatResembleTheToolsLayers)
{
    std::vector<std::string> warnings;
    const std::string sampleFile = build(sample("bridge_3girder_2span.dxf"), warnings);
    ASSERT_FALSE(sampleFile.empty());
    const std::string fix = u8"这些线不会被读取，请将它们移到图层“";
    const struct Case {
        const char* layer;
        std::set<int> polylines;
        const char* name;
        std::vector<std::string> message; // empty: the sample's file
        std::string widget = "";          // the field refused
    } cases[] = {
        {u8"虚拟横梁A", {0, 2}, u8"虚拟横梁Ａ", {}},
        {u8"虚拟横梁A", {0, 1, 2, 3}, u8"虚拟横梁ａ", {}},
        // Blanks at the ends, written or escaped, as before.
        {u8"主梁", {1}, u8"主梁\u00A0", {}},
        {u8"端横梁", {0, 1, 2}, u8"端横梁\u3000", {}},
        {u8"虚拟横梁A", {0, 1, 2, 3}, u8"虚拟横梁１",
         {u8"行起的多段线在图层“虚拟横梁１”上（该图层共有4条多段线），这个图层名与工具读取的图层“虚拟横梁A”相近但不相同：",
          fix + u8"虚拟横梁A”上（或将该图层改名为“虚拟横梁A”）后再保存为dxf文件"}},
        {u8"主梁", {1}, u8"主樑", {u8"在图层“主樑”上，", u8"“樑”（U+6A11，繁体字）不是“梁”（U+6881）", fix + u8"主梁”上"}},
        {u8"端横梁", {0, 1, 2}, u8"端橫樑", {u8"与工具读取的图层“端横梁”相近", u8"“橫”（U+6A6B，繁体字）不是“横”"}},
        {u8"中横梁", {0, 1}, u8"中橫樑", {u8"与工具读取的图层“中横梁”相近"}},
        {u8"虚拟横梁A", {1}, u8"虛擬橫樑A", {u8"与工具读取的图层“虚拟横梁A”相近", u8"“虛”（U+865B，繁体字）"}},
        {u8"主梁", {0, 1, 2}, "\xE4\xB8\xBB\xEF\xA5\xBA", {u8"（U+F97A，CJK兼容汉字）不是“梁”（U+6881）", fix + u8"主梁”上"}},
        {u8"中横梁", {1}, u8"中横梁\u200B", {u8"相近但不相同：多了看不见的字符U+200B。"}},
        {u8"中横梁", {0, 1}, u8"中横隔梁", {u8"“中横隔梁”中的“横隔梁”应为“横梁”"}},
        {u8"虚拟横梁A", {0}, u8"虚拟横梁1", {u8"第1个宽度的图层是“虚拟横梁A”，不是“虚拟横梁1”"}},
        {u8"虚拟横梁A", {3}, u8"虚拟横梁_A", {u8"多了“_”"}},
        {u8"虚拟横梁A", {1}, u8"虚拟横梁 A", {u8"多了空格"}},
        {u8"端横梁", {2}, u8"端横梁轴线", {u8"多了“轴线”"}},
        {u8"端横梁", {1}, u8"桥$0$端横梁", {u8"“桥$0$”是绑定外部参照后加上的前缀", fix + u8"端横梁”上"}},
        {u8"虚拟横梁A", {3}, u8"虚拟横梁B",
         {u8"行起的多段线在图层“虚拟横梁B”上，而“虚拟横梁宽”（input_XNHLD）只填了1个宽度：图层“虚拟横梁B”是第2个宽度的虚拟横梁，"
          u8"这些线不会被读取。请在“虚拟横梁宽”中填写第2个宽度（各宽度以英文逗号分隔），或将这些线移到有宽度的虚拟横梁图层“虚拟横梁A”上"},
         "input_XNHLD"},
        {u8"虚拟横梁A", {2, 3}, u8"虚拟横梁_C",
         {u8"与工具读取的图层“虚拟横梁C”相近但不相同：多了“_”", u8"“虚拟横梁宽”（input_XNHLD）只填了1个宽度：图层“虚拟横梁C”还需要在"
                                                           u8"“虚拟横梁宽”中填写第3个宽度"},
         "input_XNHLD"},
    };
    // Some of them as ezdxf writes them, in each encoding.
    const struct Saved {
        const char* drawing;
        std::vector<std::string> message;
        std::string widget = "";
    } saved[] = {
        {"bridge_layer_fullwidth.dxf", {}},
        {"bridge_layer_fullwidth_gbk.dxf", {}},
        {"bridge_layer_fullwidth_1252.dxf", {}},
        {"bridge_layer_traditional_gbk.dxf", {u8"第1909行起的多段线在图层“主樑”上", u8"（U+6A11，繁体字）"}},
        {"bridge_layer_compat_1252.dxf",
         {u8"第1965行起的多段线在图层“端横梁”上（该图层共有3条多段线），这个图层名与工具读取的图层“端横梁”相近但不相同："
          u8"“梁”（U+F97A，CJK兼容汉字）不是“梁”（U+6881）。"}},
        {"bridge_layer_invisible_gbk.dxf", {u8"图层“中横梁​”上（该图层共有2条多段线）", u8"多了看不见的字符U+200B"}},
        {"bridge_layer_xref.dxf", {u8"图层“桥$0$端横梁”上"}},
        {"bridge_layer_virtual_b.dxf", {u8"第2457行起的多段线在图层“虚拟横梁B”上，而“虚拟横梁宽”（input_XNHLD）只填了1个宽度"},
         "input_XNHLD"},
    };
    for (const Saved& c : saved) {
        std::string file;
        FormPlace place;
        std::string message;
        try {
            file = build(sample(c.drawing), warnings);
        } catch (const BuildError& error) {
            message = error.what();
            place = error.place();
        }
        if (c.message.empty()) {
            EXPECT_TRUE(file == sampleFile) << c.drawing << " differs from the sample's file: " << message;
        }
        for (const std::string& part : c.message)
            EXPECT_NE(message.find(part), std::string::npos) << c.drawing << ": " << message;
        EXPECT_EQ(place.widget, c.widget) << c.drawing;
    }

    for (const Encoding& encoding : encodings()) {
        const std::string base = build(write(encoding.drawing), warnings);
        EXPECT_TRUE(base == sampleFile) << encoding.what;
        for (const Case& c : cases) {
            const std::string path = write(renamed(encoding, c.layer, c.polylines, c.name));
            std::string file;
            FormPlace place;
            std::string message;
            try {
                file = build(path, warnings);
            } catch (const BuildError& error) {
                message = error.what();
                place = error.place();
            }
            const std::string what = std::string(encoding.what) + ": " + c.name;
            if (c.message.empty()) {
                EXPECT_EQ(message, "") << what;
                EXPECT_TRUE(file == sampleFile) << what << " differs from the sample's file";
                continue;
            }
            EXPECT_EQ(message.find(u8"dxf文件“" + path + u8"”第"), 0u) << what << ": " << message;
            for (const std::string& part : c.message)
                EXPECT_NE(message.find(part), std::string::npos) << what << ": " << message;
            EXPECT_EQ(place.widget, c.widget) << what;
            EXPECT_FALSE(fs::exists(out)) << what;
        }
    }
}

// Lines on layers the tool does not read that stand where a girder or a
// diaphragm would (a girder joined onto a dimension line, a girder on layer
// 0, a virtual diaphragm joined onto a note's leader, as Inkscape joins
// paths across layers), in UTF-8, code page 936 and code page 936 declared
// 1252: each is named by its drawing line, layer, vertices and what to do,
// and the file is written all the same. The lines of an ordinary plan on
// other layers (a road centreline, deck edges, pier and section lines, an
// outline, wet joints, bearing lines on the diaphragms, the axes copied onto
// an axis layer) warn of nothing.
TEST_F(DrawingLayers, LinesWhereAnAxisStandsOnOtherLayersAreNamed)
{
    std::vector<std::string> warnings;
    const std::string sampleFile = build(sample("bridge_3girder_2span.dxf"), warnings);
    const std::string girder = u8"像主梁一样从桥的一端画到另一端，位于两侧边梁之间，每个顶点都在梁端或墩的位置，但";
    const std::string diaphragm = u8"像横梁一样从一侧边梁的轴线画到另一侧边梁的轴线，横跨每片主梁，但图层“说明”不是工具读取的图层，"
                                  u8"模型中没有这道横梁。若它是横梁的轴线，请将它从这条多段线中分出，移到它的横梁图层";
    const struct Case {
        const char* drawing;
        std::string warning; // empty: none, and the sample's file
    } cases[] = {
        {"bridge_stray_dimension.dxf",
         u8"第2457行起的多段线（图层“标注”的第1条）的第1至第3个顶点，(0.0, 2.4)至(60.0, 2.4)，" + girder
             + u8"图层“标注”不是工具读取的图层，模型中没有这片主梁。若它是主梁的轴线，请将它从这条多段线中分出，移到图层“主梁”上后重新生成；"
               u8"若不是，可不理会本提示"},
        {"bridge_stray_dimension_gbk.dxf", u8"第2189行起的多段线（图层“标注”的第1条）的第1至第3个顶点，(0.0, 2.4)至(60.0, 2.4)，" + girder},
        {"bridge_stray_layer0.dxf",
         u8"第2153行起的多段线（图层“0”的第1条），(0.0, 2.4)至(60.0, 2.4)，" + girder + u8"图层“0”不是工具读取的图层，"
             + u8"模型中没有这片主梁。若它是主梁的轴线，请将它移到图层“主梁”上后重新生成"},
        {"bridge_stray_note_1252.dxf",
         u8"第2189行起的多段线（图层“说明”的第1条）的第1至第3个顶点，(22.5, 4.8)至(22.5, 0.0)，" + diaphragm},
        {"bridge_stray_ordinary.dxf", ""},
    };
    for (const Case& c : cases) {
        std::string file;
        const std::string message = failureOf([&] { file = build(sample(c.drawing), warnings); });
        EXPECT_EQ(message, "") << c.drawing;
        if (c.warning.empty()) {
            EXPECT_EQ(warnings, std::vector<std::string>()) << c.drawing;
            EXPECT_TRUE(file == sampleFile) << c.drawing << " differs from the sample's file";
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.drawing;
        EXPECT_EQ(warnings[0].find(u8"dxf文件“" + sample(c.drawing) + u8"”"), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.drawing << ": " << warnings[0];
        EXPECT_FALSE(file.empty()) << c.drawing;
    }

    // More than one: one warning, the others named by line and layer.
    const Encoding utf8 = encodings().front();
    const Encoding moved{"", renamed(utf8, u8"主梁", {1}, "0"), false};
    const std::string path = write(renamed(moved, u8"虚拟横梁A", {1, 2}, u8"标注"));
    EXPECT_EQ(failureOf([&] { build(path, warnings); }), "");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(u8"第2153行起的多段线（图层“0”的第1条），(0.0, 2.4)至(60.0, 2.4)，" + girder), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find(u8"若不是，可不理会本提示。图中另有2条这样的线：第2377行起的多段线（图层“标注”的第1条）、"
                               u8"第2405行起的多段线（图层“标注”的第2条）"),
              std::string::npos)
        << warnings[0];
}

// Every committed drawing that is read today is read without a warning,
// but those made to show one.
TEST_F(DrawingLayers, NoOtherDrawingWarns)
{
    std::size_t built = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(sample(""))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".dxf" || name.rfind("bridge_stray_", 0) == 0)
            continue;
        std::vector<std::string> warnings = {"not built"};
        if (!failureOf([&] { buildProject(exampleForm(u8"T梁"), entry.path().string(), warnings); }).empty())
            continue;
        ++built;
        EXPECT_EQ(warnings, std::vector<std::string>()) << name;
    }
    EXPECT_GT(built, 20u);
}
