#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Text.h"
#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/Drawing.h"
#include "girderdesk/drawing/ReadDXF.h"
#include "girderdesk/common/TextLines.h"
#include "girderdesk/common/tests/Fixtures.h"

using namespace Girderdesk;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;
using Spans = std::vector<std::vector<double>>;

// A folder of its own for the files a test writes.
class DxfFiles : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("readdxf-" + std::to_string(::getpid()) + "-"
                                                + testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Writes the drawing and reads the layer from it: without a message it
    // reads, with one it is refused by a message holding it and the path.
    // Returns the path.
    std::string expectReadOrRefused(const char* what, const std::string& bytes, const std::string& layer,
                                    const std::string& expected)
    {
        const std::string path = write("case.dxf", bytes);
        const std::string message = failureOf([&] { Getbasedata(path, layer); });
        if (expected.empty()) {
            EXPECT_EQ(message, "") << what;
        } else {
            EXPECT_NE(message.find(expected), std::string::npos) << what << ": " << message;
            EXPECT_NE(message.find(path), std::string::npos) << what << ": " << message;
        }
        return path;
    }
};

// GBK bytes of the layer names.
const std::string gbkGirder = "\xD6\xF7\xC1\xBA"; // 主梁
const std::string gbkEnd = "\xB6\xCB\xBA\xE1\xC1\xBA"; // 端横梁

struct VertexText {
    std::string x, y;
};

// One LWPOLYLINE exactly in the layout the drawings of the tool have always
// had: the layer right before the subclass marker, then 90, 70, 43 and the
// vertices.
std::string scannerPolyline(const std::string& layer, const std::vector<VertexText>& vertices)
{
    std::string s = "  0\nLWPOLYLINE\n  5\n2F\n330\n1F\n100\nAcDbEntity\n  8\n" + layer + "\n100\nAcDbPolyline\n 90\n"
                    + std::to_string(vertices.size()) + "\n 70\n0\n 43\n0.0\n";
    for (const VertexText& v : vertices)
        s += " 10\n" + v.x + "\n 20\n" + v.y + "\n";
    return s;
}

std::string entities(const std::string& body) { return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n"; }

std::string header(const std::string& version)
{
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + version + "\n  0\nENDSEC\n";
}

// A header of release 2000 declaring a code page.
std::string declaring(const std::string& codePage)
{
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n" + codePage
           + "\n  0\nENDSEC\n";
}

// The line scanner that the tool's drawings were always read with: the layer
// two lines before "AcDbPolyline", the vertices at fixed offsets up to the
// first line that is no number.
AxisLists positionalScan(const std::string& gbkBytes, const std::string& layer)
{
    std::vector<std::string> lines = splitLines(Spanwork::convertStrict(gbkBytes, "CP936", "UTF-8").text);
    const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    for (std::string& line : lines) {
        const std::size_t begin = line.find_first_not_of(" \t");
        line = begin == std::string::npos ? "" : line.substr(begin, line.find_last_not_of(" \t") - begin + 1);
    }
    AxisLists axes;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] != "AcDbPolyline" || lines[i - 2] != layer)
            continue;
        std::size_t j = i + 6;
        while (j < lines.size() && std::regex_match(lines[j], number))
            ++j;
        if (j == lines.size())
            continue;
        axes.X.emplace_back();
        axes.Y.emplace_back();
        for (std::size_t k = i + 8; k < j - 1; k += 4)
            axes.X.back().push_back(lines[k]);
        for (std::size_t k = i + 10; k < j - 1; k += 4)
            axes.Y.back().push_back(lines[k]);
    }
    return axes;
}

std::string withLineEnds(std::string text, const std::string& end)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? end : std::string(1, c);
    return out;
}

} // namespace

TEST(ReadDXF, DrawingsOfACadLibrary)
{
    struct Layer {
        std::string name;
        AxisTexts X, Y;
    };
    const Layer layers[] = {
        {u8"端横梁", {{"0.0", "0.0", "0.0"}, {"60.0", "60.0"}}, {{"0.0", "5.0", "10.0"}, {"0.0", "10.0"}}},
        {u8"中横梁", {{"30.0", "30.0"}}, {{"0.0", "10.0"}}},
        {u8"主梁1", {{"1.0", "2.0"}}, {{"1.0", "2.0"}}},
        {u8"主梁A", {{"3.0", "4.0"}}, {{"3.0", "4.0"}}},
        {"Girder", {{"5.0", "6.0"}}, {{"5.0", "6.0"}}},
        // DXF layer names do not tell ASCII case apart.
        {"GIRDER", {{"5.0", "6.0"}}, {{"5.0", "6.0"}}},
        {u8"주梁", {{"7.0", "8.0"}}, {{"7.0", "8.0"}}},
        {u8"虚拟横梁A", {}, {}},
    };
    for (const char* file : {"axes_r2000_gbk.dxf", "axes_r2013_utf8.dxf"}) {
        for (const Layer& layer : layers) {
            const AxisLists axes = Getbasedata(sample(file), layer.name);
            EXPECT_EQ(axes.X, layer.X) << file << " " << layer.name;
            EXPECT_EQ(axes.Y, layer.Y) << file << " " << layer.name;
        }
        // A line and a heavy polyline stand among the girders.
        const std::string refused = failureOf([&] { Getbasedata(sample(file), u8"主梁"); });
        EXPECT_NE(refused.find(u8"行的直线（LINE）在图层“主梁”上"), std::string::npos) << file << ": " << refused;
        const AxisLists ends = Getbasedata(sample(file), u8"端横梁");
        ASSERT_EQ(ends.X.size(), 2u) << file;
        EXPECT_EQ(CalculateLength(ends.X[0], ends.Y[0]), 10.0);
        // A closed polyline gets no closing segment.
        const AxisLists middle = Getbasedata(sample(file), u8"中横梁");
        ASSERT_EQ(middle.X.size(), 1u) << file;
        EXPECT_EQ(CalculateLength(middle.X[0], middle.Y[0]), 10.0);
    }
}

TEST(ReadDXF, SampleBridges)
{
    struct Case {
        const char* file;
        std::size_t girders;
    } cases[] = {{"bridge_3girder_2span.dxf", 3}, {"bridge_2girder_2span.dxf", 2}, {"bridge_gdal_gbk.dxf", 3}};
    for (const Case& c : cases) {
        const std::string path = sample(c.file);
        const AxisLists girders = Getbasedata(path, u8"主梁");
        EXPECT_EQ(CalculateSpans(girders.X, girders.Y), Spans(c.girders, {30.0, 30.0})) << c.file;
        // The left edge girder comes first.
        ASSERT_EQ(girders.Y.size(), c.girders) << c.file;
        EXPECT_EQ(girders.Y.front().front(), c.girders == 3 ? "4.8" : "2.4") << c.file;
        const double width = 2.4 * static_cast<double>(c.girders - 1);
        const struct {
            const char* layer;
            std::size_t count;
        } diaphragms[] = {{u8"端横梁", 3}, {u8"中横梁", 2}, {u8"虚拟横梁A", 4}};
        for (const auto& d : diaphragms) {
            const AxisLists axes = Getbasedata(path, d.layer);
            ASSERT_EQ(axes.X.size(), d.count) << c.file << " " << d.layer;
            for (std::size_t k = 0; k < d.count; ++k) {
                EXPECT_EQ(axes.X[k].size(), c.girders);
                EXPECT_DOUBLE_EQ(CalculateLength(axes.X[k], axes.Y[k]), width) << c.file << " " << d.layer;
            }
        }
    }
}

TEST_F(DxfFiles, ScannerLayoutInGbk)
{
    const std::string body =
        // drawn right, middle, left: file order alone counts
        scannerPolyline(gbkGirder, {{"0.0", "0.0"}, {"39.99951", "0.0"}, {"79.99951", "0.0"}, {"100.0", "0.0"}})
        + scannerPolyline(gbkGirder + "  ", {{" 0.0 ", "2.5"}, {"39.99949", "2.5"}})
        // longer names that begin with the girder layer's: other layers
        + scannerPolyline(gbkGirder + "DIM", {{"1", "1"}, {"2", "2"}})
        + scannerPolyline(gbkGirder + "\xC2\xD6\xC0\xAA", {{"3", "3"}, {"4", "4"}}) // 主梁轮廓
        + scannerPolyline("zhuliang", {{"5", "5"}, {"6", "6"}})
        + scannerPolyline(gbkEnd, {{"7", "7"}})
        // the last polyline of the section ends at ENDSEC
        + scannerPolyline(gbkGirder, {{"0.0", "5.0"}, {"40.0", "5.0"}});
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string path = write("layout.dxf", withLineEnds(entities(body), end));
        const AxisLists girders = Getbasedata(path, u8"主梁");
        EXPECT_EQ(girders.X, (AxisTexts{{"0.0", "39.99951", "79.99951", "100.0"}, {"0.0", "39.99949"}, {"0.0", "40.0"}}));
        EXPECT_EQ(girders.Y, (AxisTexts{{"0.0", "0.0", "0.0", "0.0"}, {"2.5", "2.5"}, {"5.0", "5.0"}}));
        EXPECT_EQ(CalculateSpans(girders.X, girders.Y), (Spans{{40.0, 40.0, 20.0}, {39.999}, {40.0}}));
        ASSERT_EQ(girders.X.size(), 3u);
        EXPECT_EQ(CalculateLength(girders.X[0], girders.Y[0]), 100.0);

        // DXF layer names do not tell ASCII case apart.
        EXPECT_EQ(Getbasedata(path, "ZHULIANG").X, (AxisTexts{{"5", "6"}}));
        // The same as the line scanner for every layer of this layout.
        for (const char* layer : {u8"主梁", u8"主梁DIM", u8"主梁轮廓", "zhuliang", u8"端横梁", u8"中横梁"}) {
            const AxisLists scanned = positionalScan(withLineEnds(entities(body), end), layer);
            const AxisLists read = Getbasedata(path, layer);
            EXPECT_EQ(read.X, scanned.X) << layer;
            EXPECT_EQ(read.Y, scanned.Y) << layer;
        }
        const AxisLists single = Getbasedata(path, u8"端横梁");
        ASSERT_EQ(single.X, AxisTexts{{"7"}});
        EXPECT_EQ(CalculateSpans(single.X, single.Y), Spans(1));
        EXPECT_EQ(CalculateLength(single.X[0], single.Y[0]), 0.0);
    }

    // Every call reads the file anew.
    const std::string path = write("layout.dxf", entities(scannerPolyline(gbkGirder, {{"9", "9"}})));
    EXPECT_EQ(Getbasedata(path, u8"主梁").X, AxisTexts{{"9"}});
}

TEST_F(DxfFiles, EncodingFollowsTheRelease)
{
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"R2013 in UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + header("AC1027") + entities(scannerPolyline(u8"主梁", {{"1", "2"}}))},
        {"R2007 in UTF-8", header("AC1021") + entities(scannerPolyline(u8" 主梁 ", {{"1", "2"}}))},
        {"R2004 in GBK", header("AC1018") + entities(scannerPolyline(gbkGirder, {{"1", "2"}}))},
        {"R2000 with escaped characters",
         header("AC1015") + entities(scannerPolyline("\\U+4E3B\\U+6881", {{"1", "2"}}))},
    };
    for (const Case& c : cases) {
        const AxisLists axes = Getbasedata(write("encoding.dxf", c.bytes), u8"主梁");
        EXPECT_EQ(axes.X, AxisTexts{{"1"}}) << c.what;
        EXPECT_EQ(axes.Y, AxisTexts{{"2"}}) << c.what;
    }
    // A file of release 2000 whose texts are all UTF-8 is read as UTF-8, as
    // the writers of such files mean it.
    const std::string utf8InR2000 = header("AC1015") + entities(scannerPolyline(u8"主梁", {{"1", "2"}}));
    EXPECT_EQ(Getbasedata(write("mixed.dxf", utf8InR2000), u8"主梁").X, AxisTexts{{"1"}});
}

TEST_F(DxfFiles, VerticesAmongOtherGroups)
{
    // Colour and line type after the layer, elevation and thickness before the
    // vertices, widths, a zero bulge, vertex identifiers and the extrusion
    // direction of the drawing's plane.
    const std::string polyline = "  0\nLWPOLYLINE\n  5\n2F\n100\nAcDbEntity\n  8\n" + gbkGirder
                                 + "\n 62\n1\n  6\nDASHED\n370\n30\n100\nAcDbPolyline\n 90\n3\n 70\n1\n 38\n0.5\n 39\n"
                                   "2.0\n 10\n0.0\n 20\n1.0\n 91\n7\n 40\n0.1\n 41\n0.2\n 42\n0.0\n 10\n3.0\n 20\n"
                                   "5.0\n 10\n6.0\n 20\n9.0\n210\n0.0\n220\n0.0\n230\n1.0\n";
    const std::string path = write("groups.dxf", entities(polyline + polyline));
    const AxisLists axes = Getbasedata(path, u8"主梁");
    EXPECT_EQ(axes.X, (AxisTexts(2, {"0.0", "3.0", "6.0"})));
    EXPECT_EQ(axes.Y, (AxisTexts(2, {"1.0", "5.0", "9.0"})));
    EXPECT_EQ(CalculateSpans(axes.X, axes.Y), Spans(2, {5.0, 5.0}));
}

TEST_F(DxfFiles, FaultyFilesFailClearly)
{
    const std::string truncated = "  0\nSECTION\n  2\nENTITIES\n" + scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}});
    std::string binary = "AutoCAD Binary DXF\r\n\x1A";
    binary += '\0';
    const struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"invalid GBK", header("AC1015") + entities(scannerPolyline("\x81\x7F", {{"0", "0"}})),
         u8"第24行含有GBK（代码页936）中无效的字节序列"},
        // GBK saved into a template of release 2007 or later: its bytes, and
        // what to save instead.
        {"invalid UTF-8", header("AC1024") + entities(scannerPolyline(gbkGirder, {{"0", "0"}})),
         u8"第24行不是有效的UTF-8文本：图层名的字节为D6 F7 C1 BA，按GBK（代码页936）读是“主梁”，而2007及以后版本的DXF文件为"
         u8"UTF-8编码。请将图形另存为DXF 2007或更高版本（UTF-8编码），或另存为更早的版本并以代码页936（简体中文）保存"},
        {"invalid UTF-8 and GBK", header("AC1027") + entities(scannerPolyline("\x81\x7F", {{"0", "0"}})),
         u8"第24行不是有效的UTF-8文本：图层名的字节为81 7F，而2007及以后版本的DXF文件为UTF-8编码。请将图形另存为"},
        {"not DXF", "Girder axes\nsee the drawing\n", u8"不是有效的ASCII DXF文件"},
        {"odd line at the end", "  0\nSECTION\n  2\n", u8"第3行的组码之后缺少值"},
        {"empty", "", u8"不是有效的ASCII DXF文件"},
        {"binary", binary, u8"二进制DXF文件"},
        {"truncated", truncated, u8"dxf文件不完整"},
        {"truncated in a pair", truncated + " 10\n", u8"不是有效的ASCII DXF文件"},
        // Cut inside any other entity, or ENTITIES closed by nothing.
        {"truncated in a label", truncated + "  0\nTEXT\n  8\n" + gbkGirder + "\n",
         u8"的ENTITIES段没有以ENDSEC结束，文件读到第34行“主梁”就结束了，可能被截断"},
        {"end of file in ENTITIES", truncated + "  0\nEOF\n", u8"的ENTITIES段没有以ENDSEC结束，文件读到第32行“EOF”就结束了"},
        {"vertex without Y",
         entities("  0\nLWPOLYLINE\n  8\n" + gbkGirder + "\n 10\n0\n 10\n1\n 20\n1\n 10\n2\n 20\n2\n"),
         u8"第1个顶点缺少Y坐标"},
    };
    for (const Case& c : cases) {
        const std::string path = write("faulty.dxf", c.bytes);
        const std::string message = failureOf([&] { Getbasedata(path, u8"主梁"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_NE(failureOf([&] { Getbasedata((dir / "missing.dxf").string(), u8"主梁"); }).find(u8"无法打开dxf文件"),
              std::string::npos);
    EXPECT_NE(failureOf([&] { Getbasedata(dir.string(), u8"主梁"); }).find(u8"无法读取dxf文件"), std::string::npos);
    // Text after the end of file is not read.
    const std::string trailing = entities(scannerPolyline(gbkGirder, {{"0", "0"}})) + "\x1A\n";
    EXPECT_EQ(Getbasedata(write("trailing.dxf", trailing), u8"主梁").X, AxisTexts{{"0"}});
}

// Only lightweight polylines that model space draws are axes: paper space is
// not read, annotations are no axes, and any other entity that draws a line
// on the layer refuses the layer by its type, layer and line.
TEST_F(DxfFiles, ModelSpaceAndLightweightPolylinesOnly)
{
    const std::string girder = scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}});
    auto on = [](const std::string& layer, const std::string& type, const std::string& groups) {
        return "  0\n" + type + "\n  8\n" + layer + "\n" + groups;
    };
    auto space = [](const char* flag) {
        return std::string(" 67\n") + flag + "\n 90\n2\n 10\n0\n 20\n5\n 10\n30\n 20\n5\n";
    };
    const std::string annotations = on(gbkGirder, "TEXT", " 10\n1\n 20\n1\n  1\nA1\n")
                                    + on(gbkGirder, "MTEXT", " 10\n1\n 20\n2\n  1\nNOTE\n")
                                    + on(gbkGirder, "DIMENSION", "  2\n*D1\n 10\n0\n 20\n-2\n 13\n0\n 23\n0\n")
                                    + on(gbkGirder, "HATCH", " 10\n0\n 20\n0\n 91\n1\n 10\n1\n 20\n1\n")
                                    + on(gbkGirder, "POINT", " 10\n2\n 20\n2\n")
                                    + on(gbkGirder, "CIRCLE", " 10\n3\n 20\n3\n 40\n0.5\n")
                                    // A line in paper space, and lines of other layers.
                                    + on(gbkGirder, "LINE", " 67\n1\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n")
                                    + on("0", "LINE", " 10\n0\n 20\n0\n 11\n1\n 21\n1\n")
                                    + on(gbkEnd, "POLYLINE", " 70\n0\n");
    const std::string drawing = entities(girder + on(gbkGirder, "LWPOLYLINE", space("1"))
                                         + on(gbkGirder, "LWPOLYLINE", space("0")) + annotations);
    const AxisLists axes = Getbasedata(write("model.dxf", drawing), u8"主梁");
    EXPECT_EQ(axes.X, (AxisTexts{{"0", "30"}, {"0", "30"}}));
    EXPECT_EQ(axes.Y, (AxisTexts{{"0", "0"}, {"5", "5"}}));

    const struct Case {
        std::string entity;
        const char* message;
    } cases[] = {
        {on(gbkGirder, "LINE", " 10\n0\n 20\n0\n 11\n30\n 21\n0\n"), u8"第31行的直线（LINE）在图层“主梁”上"},
        {on(gbkGirder, "ARC", " 10\n15\n 20\n-5\n 40\n10\n 50\n30\n 51\n150\n"), u8"第31行的圆弧（ARC）"},
        {on(gbkGirder, "SPLINE", " 70\n8\n 10\n0\n 20\n0\n"), u8"第31行的样条曲线（SPLINE）"},
        {on(gbkGirder, "ELLIPSE", " 10\n0\n 20\n0\n 11\n5\n 21\n0\n 40\n0.5\n"), u8"第31行的椭圆（ELLIPSE）"},
        {on(gbkGirder, "POLYLINE", " 66\n1\n 70\n0\n"), u8"第31行的二维多段线（POLYLINE）在图层“主梁”上"},
        {on(gbkGirder, "POLYLINE", " 70\n8\n"), u8"第31行的三维多段线（POLYLINE）"},
        {on(gbkGirder, "POLYLINE", " 70\n64\n"), u8"第31行的网格（POLYLINE）"},
    };
    for (const Case& c : cases) {
        const std::string path = write("refused.dxf", entities(girder + c.entity + girder));
        const std::string message = failureOf([&] { Getbasedata(path, u8"主梁"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find(u8"主梁和横梁的轴线只能读取轻量多段线（LWPOLYLINE），请将它"), std::string::npos) << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(failureOf([&] { Getbasedata(path, u8"端横梁"); }), "");
    }
}

// One read gives every layer asked for the lists a read of that layer alone
// gives, or its refusal; a refused layer refuses only itself.
TEST(ReadDXF, OneReadForEveryLayer)
{
    const std::vector<std::string> layers = {u8"主梁", u8"端横梁", u8"中横梁", u8"虚拟横梁A", u8"虚拟横梁B", u8"主梁1"};
    for (const char* file : {"bridge_3girder_2span.dxf", "axes_r2000_gbk.dxf", "bridge_inserted_diaphragm.dxf"}) {
        const Drawing drawing = Drawing::read(sample(file), layers);
        for (const std::string& layer : layers) {
            const std::string alone = failureOf([&] { Getbasedata(sample(file), layer); });
            EXPECT_EQ(failureOf([&] { drawing.axes(layer); }), alone) << file << " " << layer;
            if (alone.empty()) {
                EXPECT_EQ(drawing.axes(layer).X, Getbasedata(sample(file), layer).X) << file << " " << layer;
                EXPECT_EQ(drawing.axes(layer).Y, Getbasedata(sample(file), layer).Y) << file << " " << layer;
            }
        }
        EXPECT_THROW(drawing.axes("Girder"), std::logic_error);
    }
}

TEST(ReadDXF, SpansAndLengthsRoundEachSegment)
{
    struct Case {
        Texts X, Y;
        std::vector<double> spans;
        double length;
    } cases[] = {
        {{"0", "0.1", "0.3"}, {"0", "0", "0"}, {0.1, 0.2}, 0.1 + 0.2}, // 0.30000000000000004, not rounded again
        {{"0", "39.9995"}, {"0", "0"}, {39.999}, 39.999},               // just below the tie
        {{"0", "39.99951"}, {"0", "0"}, {40.0}, 40.0},
        {{"0", "0"}, {"0", "39.99949"}, {39.999}, 39.999},
        {{"0", "3", "3"}, {"0", "4", "4"}, {5.0, 0.0}, 5.0},
        {{"1.5"}, {"2.5"}, {}, 0.0},
        {{}, {}, {}, 0.0},
        {{"0", "1"}, {"0", "0", "7"}, {1.0}, 1.0}, // a longer Y list is not read further
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalculateSpans({c.X}, {c.Y}), Spans{c.spans}) << testing::PrintToString(c.X);
        EXPECT_EQ(CalculateLength(c.X, c.Y), c.length) << testing::PrintToString(c.X);
    }
    EXPECT_EQ(CalculateSpans({}, {}), Spans{});
}

TEST(ReadDXF, BadCoordinatesNameTheirPlace)
{
    const struct Case {
        AxisTexts X, Y;
        std::string message;
    } cases[] = {
        {{{"0", "1"}, {"0", "abc"}}, {{"0", "0"}, {"0", "0"}}, u8"图层“主梁”的第2条多段线第2个顶点的X坐标的内容“abc”不是数字"},
        {{{"0", "1"}}, {{"0", "inf"}}, u8"图层“主梁”的第1条多段线第2个顶点的Y坐标的内容“inf”不是数字"},
        {{{"0", "1", "2"}}, {{"0", "0"}}, u8"图层“主梁”的第1条多段线只有2个Y坐标，少于3个X坐标"},
        {{{"0", "1"}, {"0", "1"}}, {{"0", "0"}}, u8"图层“主梁”的第2条多段线缺少Y坐标"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { CalculateSpans(c.X, c.Y, u8"主梁"); }), c.message);
    EXPECT_EQ(failureOf([] { CalculateLength({"0", "x"}, {"0", "0"}, polylinePlace(u8"端横梁", 3)); }),
              u8"图层“端横梁”的第3条多段线第2个顶点的X坐标的内容“x”不是数字");
    EXPECT_EQ(failureOf([] { CalculateLength({"0", "1"}, {"0"}); }), u8"多段线只有1个Y坐标，少于2个X坐标");
}

// Only the polylines the drawing shows are axes, and only straight ones in the
// drawing's plane: a block definition adds none, an insert that places one, a
// bulge and a mirrored plane refuse the drawing by layer, polyline and line.
TEST_F(DxfFiles, BlocksArcsAndMirroredPlanes)
{
    const std::string girder = scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}});
    auto block = [](const std::string& name, const std::string& body) {
        return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n" + body + "  0\nENDBLK\n  8\n0\n";
    };
    auto blocks = [](const std::string& body) { return "  0\nSECTION\n  2\nBLOCKS\n" + body + "  0\nENDSEC\n"; };
    auto insert = [](const std::string& name, const std::string& layer) {
        return "  0\nINSERT\n  8\n" + layer + "\n  2\n" + name + "\n 10\n0\n 20\n0\n";
    };
    auto withGroups = [&](const std::string& groups) {
        return "  0\nLWPOLYLINE\n  8\n" + gbkGirder + "\n 90\n2\n 10\n0\n 20\n0\n" + groups + " 10\n30\n 20\n0\n";
    };
    // Two girders in ENTITIES, one more in a block nobody inserts, one in a
    // block inserted on another layer that draws on its own layers only.
    const std::string unused = blocks(block("SPARE", girder) + block("NOTE", scannerPolyline("notes", {{"1", "1"}})))
                               + entities(girder + girder + insert("NOTE", gbkEnd));
    EXPECT_EQ(Getbasedata(write("unused.dxf", unused), u8"主梁").X.size(), 2u);
    EXPECT_EQ(Getbasedata(write("unused.dxf", unused), u8"端横梁").X.size(), 0u);

    const struct Case {
        const char* what;
        std::string bytes;
        const char* layer;
        std::string message;
    } cases[] = {
        {"girder on layer 0 inserted on the girder layer",
         blocks(block("G", scannerPolyline("0", {{"0", "0"}, {"30", "0"}}))) + entities(girder + insert("G", gbkGirder)),
         u8"主梁", u8"第75行的块参照（INSERT）插入了块“G”，其中有图层“主梁”的多段线"},
        {"girder layer inside a block inserted on layer 0", blocks(block("G", girder)) + entities(insert("G", "0")),
         u8"主梁", u8"插入了块“G”，其中有图层“主梁”的多段线"},
        {"nested blocks", blocks(block("IN", scannerPolyline(gbkEnd, {{"0", "0"}, {"0", "5"}})) + block("OUT", insert("IN", "0")))
                              + entities(insert("OUT", "0")),
         u8"端横梁", u8"插入了块“OUT”，其中有图层“端横梁”的多段线"},
        {"bulge", entities(girder + withGroups(" 42\n0.25\n")), u8"主梁",
         u8"第31行起的图层“主梁”的第2条多段线第42行含有圆弧段（凸度，组码42）"},
        {"bulge that is no number", entities(withGroups(" 42\nx\n")), u8"主梁", u8"第16行的组码42的内容“x”不是数字"},
        {"mirrored plane", entities(withGroups("210\n0.0\n220\n0.0\n230\n-1.0\n")), u8"主梁",
         u8"第1条多段线第16行的拉伸方向（组码210、220、230）为（0.0, 0.0, -1.0），不是（0, 0, 1）"},
        {"tilted plane", entities(withGroups("210\n0.6\n230\n0.8\n")), u8"主梁", u8"为（0.6, 0.0, 0.8）"},
    };
    for (const Case& c : cases) {
        const std::string path = write("refused.dxf", c.bytes);
        const std::string message = failureOf([&] { Getbasedata(path, c.layer); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
        // Other layers of the same drawing still read.
        EXPECT_EQ(failureOf([&] { Getbasedata(path, u8"中横梁"); }), "") << c.what;
    }
    // A block that inserts itself is followed once.
    const std::string loop = blocks(block("A", insert("A", "0"))) + entities(insert("A", gbkGirder) + girder);
    EXPECT_EQ(Getbasedata(write("loop.dxf", loop), u8"主梁").X.size(), 1u);
    // Blocks that insert each other: C draws on layer 0 and places D on
    // 端横梁, D places C on layer 0, so an insert of D on 端横梁 draws C's
    // polyline there, whether or not a walk through C met D before.
    const std::string cycle = blocks(block("C", scannerPolyline("0", {{"0", "0"}, {"0", "5"}}) + insert("D", gbkEnd))
                                     + block("D", insert("C", "0")));
    for (const std::string& placed : {insert("D", gbkEnd), insert("C", "notes") + insert("D", gbkEnd)}) {
        const std::string message = failureOf([&] { Getbasedata(write("cycle.dxf", cycle + entities(girder + placed)), u8"端横梁"); });
        EXPECT_NE(message.find(u8"其中有图层“端横梁”的多段线"), std::string::npos) << message;
    }
}

TEST(ReadDXF, SegmentsTooLongForAnAxis)
{
    const struct Case {
        Texts X;
        std::string message;
    } cases[] = {
        {{"-1e308", "1e308"}, u8"图层“主梁”的第1条多段线第1段（第1至第2个顶点）的长度超出数值范围"},
        {{"0", "1e200", "-1e200"}, u8"第1段（第1至第2个顶点）长1e+200 m，超过10000 m：轴线的单位应为米"},
        {{"0", "40", "40040"}, u8"第2段（第2至第3个顶点）长40000.0 m，超过10000 m"},
    };
    for (const Case& c : cases) {
        const Texts Y(c.X.size(), "0");
        EXPECT_NE(failureOf([&] { CalculateSpans({c.X}, {Y}, u8"主梁"); }).find(c.message), std::string::npos)
            << failureOf([&] { CalculateSpans({c.X}, {Y}, u8"主梁"); });
        EXPECT_NE(failureOf([&] { CalculateLength(c.X, Y, polylinePlace(u8"主梁", 1)); }).find(c.message),
                  std::string::npos);
    }
    // Far from the origin is no fault: only the differences count.
    EXPECT_EQ(CalculateSpans({{"3500000.25", "3500040.25"}}, {{"1e7", "1e7"}}), (Spans{{40.0}}));
    EXPECT_EQ(CalculateSpans({{"0", "10000"}}, {{"0", "0"}}), (Spans{{10000.0}}));
}

namespace {

auto block = [](const std::string& name, const std::string& body) {
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n" + body + "  0\nENDBLK\n  8\n0\n";
};
auto blocks = [](const std::string& body) { return "  0\nSECTION\n  2\nBLOCKS\n" + body + "  0\nENDSEC\n"; };
auto insert = [](const std::string& name, const std::string& layer) {
    return "  0\nINSERT\n  8\n" + layer + "\n  2\n" + name + "\n 10\n0\n 20\n0\n";
};
// An entity of a type with its layer group and further groups.
std::string entity(const std::string& type, const std::string& layer, const std::string& groups)
{
    return "  0\n" + type + "\n  8\n" + layer + "\n" + groups;
}
const std::string lineGroups = " 10\n0\n 20\n0\n 11\n30\n 21\n0\n";

// A drawing, the layer read from it and the message that refuses it (empty:
// it reads).
struct LayerCase {
    const char* what;
    std::string bytes;
    const char* layer;
    std::string message;
};

} // namespace

// Every entity that draws a line on an axis layer, in model space or through
// inserts at any depth, is read as an axis or refused by its type, layer and
// line; entities on layer 0 or BYBLOCK (or with no layer group, which is
// layer 0) take the insert's layer, and layer names match whatever their ASCII
// case.
TEST_F(DxfFiles, EveryLineOnAnAxisLayerIsReadOrRefused)
{
    const std::string girder = scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}});
    const std::string line = entity("LINE", "0", lineGroups);
    // What reads is the drawing's one girder.
    const LayerCase cases[] = {
        {"LINE on layer 0 inserted on the girder layer", blocks(block("G", line)) + entities(girder + insert("G", gbkGirder)),
         u8"主梁", u8"第61行的块参照（INSERT）插入了块“G”，其中有图层“主梁”的直线（LINE，第13行）：块中的轴线无法读取"},
        {"BYBLOCK", blocks(block("G", entity("ARC", "ByBlock", " 10\n0\n 20\n0\n 40\n5\n"))) + entities(girder + insert("G", gbkGirder)),
         u8"主梁", u8"其中有图层“主梁”的圆弧（ARC，第13行）"},
        {"no layer group", blocks(block("G", "  0\nSPLINE\n 70\n8\n")) + entities(girder + insert("G", gbkGirder)),
         u8"主梁", u8"其中有图层“主梁”的样条曲线（SPLINE，第13行）"},
        {"2D POLYLINE three blocks deep",
         blocks(block("A", entity("POLYLINE", gbkEnd, " 66\n1\n 70\n0\n") + entity("VERTEX", gbkEnd, " 10\n0\n 20\n0\n")
                               + entity("SEQEND", gbkEnd, ""))
                + block("B", insert("A", "0")) + block("C", insert("B", "0")))
             + entities(insert("C", "notes")),
         u8"端横梁", u8"插入了块“C”，其中有图层“端横梁”的二维多段线（POLYLINE，第13行）"},
        {"MLINE on layer 0 two blocks deep on a Latin layer in another case",
         blocks(block("IN", entity("MLINE", "0", " 10\n0\n 20\n0\n")) + block("OUT", insert("IN", "0")))
             + entities(insert("OUT", "AXES")),
         "axes", u8"插入了块“OUT”，其中有图层“axes”的多线（MLINE，第13行）"},
        {"XLINE in a block", blocks(block("G", entity("XLINE", gbkGirder, " 10\n0\n 20\n0\n 11\n1\n 21\n0\n")))
                                 + entities(girder + insert("G", "0")),
         u8"主梁", u8"其中有图层“主梁”的构造线（XLINE，第13行）"},
        // A polyline still names its block as it always has, before a line
        // in the same block.
        {"polyline and line", blocks(block("G", entity("LINE", gbkGirder, lineGroups) + girder)) + entities(insert("G", "0")),
         u8"主梁", u8"插入了块“G”，其中有图层“主梁”的多段线：块中的轴线无法读取，请将该块分解后再保存为dxf文件"},
        {"RAY in model space", entities(girder + entity("RAY", gbkGirder, " 10\n0\n 20\n0\n 11\n1\n 21\n0\n")), u8"主梁",
         u8"第31行的射线（RAY）在图层“主梁”上：构造线和射线是无限长的辅助线，不能作为轴线，请删除它或将它移到其他图层"},
        {"MLINE in model space", entities(girder + entity("MLINE", gbkGirder, " 10\n0\n 20\n0\n")), u8"主梁",
         u8"第31行的多线（MLINE）在图层“主梁”上"},
        {"LINE on a layer in another case", entities(entity("LINE", "Axes", lineGroups)), "AXES",
         u8"第5行的直线（LINE）在图层“AXES”上"},
        // What draws no line, or draws on other layers, is no axis.
        {"annotations in a block on layer 0",
         blocks(block("G", entity("TEXT", "0", " 10\n0\n 20\n0\n  1\nA\n") + entity("CIRCLE", "0", " 10\n0\n 20\n0\n 40\n1\n")
                               + entity("LINE", "notes", lineGroups)))
             + entities(girder + insert("G", gbkGirder)),
         u8"主梁", ""},
        {"a line on layer 0 inserted on layer 0", blocks(block("G", line)) + entities(girder + insert("G", "0")), u8"主梁", ""},
    };
    for (const LayerCase& c : cases) {
        const std::string path = expectReadOrRefused(c.what, c.bytes, c.layer, c.message);
        if (c.message.empty()) {
            EXPECT_EQ(Getbasedata(path, c.layer).X, (AxisTexts{{"0", "30"}})) << c.what;
        }
    }
    // Lightweight polylines of a layer in another ASCII case are its axes.
    const std::string path = write("case.dxf", entities(scannerPolyline(u8"虚拟横梁a", {{"1", "2"}})
                                                        + scannerPolyline("girder", {{"3", "4"}})));
    EXPECT_EQ(Getbasedata(path, u8"虚拟横梁A").X, AxisTexts{{"1"}});
    EXPECT_EQ(Getbasedata(path, "GIRDER").X, AxisTexts{{"3"}});
    EXPECT_EQ(Getbasedata(path, u8"虚拟横梁B").X, AxisTexts{});
}

// Groups inside an application-defined group (102 "{NAME" … 102 "}") and
// extended data (1000 to 1071) are never vertices, layers, paper space,
// flags, bulges, planes or block names.
TEST_F(DxfFiles, ApplicationDataIsNoGeometry)
{
    const std::string appGroup = "102\n{APPNAME\n 10\n999\n 20\n888\n  8\nnotes\n 67\n1\n 70\n1\n 42\n0.5\n210\n0\n220\n0\n230\n-1\n"
                                 "  2\nG\n102\n}\n";
    const std::string xdata = "1001\nAPPNAME\n1000\n" + gbkGirder + "\n1003\nnotes\n1010\n999\n1020\n888\n1030\n0\n1040\n0.5\n"
                              "1070\n1\n1071\n7\n1002\n{\n1010\n5\n1020\n6\n1002\n}\n";
    const std::string polyline = "  0\nLWPOLYLINE\n  5\n2F\n" + appGroup + "100\nAcDbEntity\n  8\n" + gbkGirder
                                 + "\n100\nAcDbPolyline\n 90\n2\n 70\n0\n 10\n0\n 20\n1\n 10\n30\n 20\n1\n" + xdata;
    // A block G that would place a girder, named only in application data.
    const std::string drawing = blocks(block("G", scannerPolyline(gbkGirder, {{"0", "5"}, {"30", "5"}})))
                                + entities(polyline + "  0\nINSERT\n" + appGroup + "  8\n0\n  2\nOTHER\n 10\n0\n 20\n0\n"
                                           // a line whose application data names the girder layer
                                           + "  0\nLINE\n102\n{APPNAME\n  8\n" + gbkGirder + "\n102\n}\n  8\nnotes\n"
                                           + lineGroups + xdata);
    const AxisLists axes = Getbasedata(write("appdata.dxf", drawing), u8"主梁");
    EXPECT_EQ(axes.X, (AxisTexts{{"0", "30"}}));
    EXPECT_EQ(axes.Y, (AxisTexts{{"1", "1"}}));
}

// Before release 2007 a file whose non-ASCII texts are all UTF-8 is read as
// UTF-8, any other as code page 936 where it declares that or none; in any
// other code page it declares, a name is the tool's layer where its bytes are
// that layer's in code page 936, whatever the declared code page makes of
// them. A name that does not decode is no layer the tool reads and refuses
// nothing while the girder layer is found; where it is not, the first such
// name the reader uses (the layers of the entities it reads, the blocks it
// follows) is named by its bytes, its line, the declared code page and the
// fix.
TEST_F(DxfFiles, EncodingOfEarlierReleases)
{
    const std::string utf8Girder = u8"主梁";
    const std::string gbkNote = "\xB1\xEA\xD7\xA2"; // 标注
    const std::string badBytes = "Achse\xB0" "1"; // code page 1252, neither UTF-8 nor 936
    auto text = [](const std::string& layer, const std::string& value) {
        return "  0\nTEXT\n  8\n" + layer + "\n 10\n0\n 20\n0\n  1\n" + value + "\n";
    };
    const struct Case {
        const char* what;
        std::string bytes;
        std::string message; // empty: the girder (1, 2) is read
    } cases[] = {
        {"R2000 in UTF-8", header("AC1015") + entities(scannerPolyline(utf8Girder, {{"1", "2"}}) + text(u8"标注", u8"i=2° Ø1.5")), ""},
        {"no release in UTF-8", entities(scannerPolyline(utf8Girder, {{"1", "2"}})), ""},
        {"R2004 in GBK beside a text that is UTF-8",
         header("AC1018") + entities(text("notes", u8"Ø1.5") + scannerPolyline(gbkGirder, {{"1", "2"}})), ""},
        {"an unread text of neither encoding",
         header("AC1015") + entities(scannerPolyline(gbkGirder, {{"1", "2"}}) + text(badBytes, badBytes)), ""},
        {"release 2007 with an unread text that is no UTF-8",
         header("AC1021") + entities(scannerPolyline(utf8Girder, {{"1", "2"}}) + text(gbkEnd, gbkEnd)), ""},
        {"an unread polyline of paper space",
         header("AC1015") + entities(scannerPolyline(gbkGirder, {{"1", "2"}}) + "  0\nLWPOLYLINE\n 67\n1\n  8\n" + badBytes
                                     + "\n 10\n0\n 20\n0\n"),
         ""},
        {"extended data", header("AC1015") + entities("  0\nLWPOLYLINE\n  8\n" + gbkGirder + "\n 10\n1\n 20\n2\n1001\nAPP\n1000\n"
                                                      + badBytes + "\n"),
         ""},
        {"a block nothing inserts", header("AC1015") + blocks(block(badBytes, scannerPolyline(badBytes, {{"0", "0"}})))
                                        + entities(scannerPolyline(gbkGirder, {{"1", "2"}})),
         ""},
        {"a polyline on a layer of neither encoding beside the girder",
         header("AC1015") + entities(scannerPolyline(gbkGirder, {{"1", "2"}}) + scannerPolyline(badBytes, {{"0", "0"}})), ""},
        {"a polyline's layer of neither encoding, and no girder",
         header("AC1015") + entities(scannerPolyline(badBytes, {{"0", "0"}}) + text(gbkGirder, "1")),
         u8"第24行含有GBK（代码页936）中无效的字节序列：图层名的字节为41 63 68 73 65 B0 31，不是有效的UTF-8，也不是有效的GBK"
         u8"（代码页936）文本：请将图形另存为DXF 2007或更高版本，或以代码页936（简体中文）保存"},
        {"a UTF-8 layer in a file with other texts", header("AC1015") + entities(text("notes", badBytes) + scannerPolyline(utf8Girder, {{"1", "2"}})),
         u8"第34行含有GBK（代码页936）中无效的字节序列：图层名的字节为E4 B8 BB E6 A2 81，是UTF-8文本，但文件第24行的文字不是UTF-8，"
         u8"所以整个文件按GBK（代码页936）读取"},
        {"GBK declaring code page 936", declaring("ansi_936") + entities(scannerPolyline(gbkGirder, {{"1", "2"}})), ""},
        {"ASCII names and a note in the code page declared",
         declaring("ANSI_932") + entities(text("notes", "\x8E\xE5") + "  0\nLWPOLYLINE\n  8\n\\U+4E3B\\U+6881\n 10\n1\n 20\n2\n"),
         ""},
        // As GDAL/OGR and ezdxf write code page 936 names from their
        // templates.
        {"GBK declaring code page 1252", declaring("ANSI_1252") + entities(scannerPolyline(gbkGirder, {{"1", "2"}})), ""},
        {"GBK declaring code page 949, beside other layers",
         declaring("ANSI_949")
             + entities(scannerPolyline(gbkNote, {{"0", "0"}}) + scannerPolyline(badBytes, {{"0", "0"}})
                        + scannerPolyline(gbkGirder, {{"1", "2"}}) + insert(gbkNote, gbkNote)),
         ""},
        {"names of code page 936 that are none of the tool's layers, declaring code page 949",
         declaring("ANSI_949") + entities(scannerPolyline(gbkNote, {{"1", "2"}})),
         u8"第28行的图层名不是ASCII文本（字节为B1 EA D7 A2），而文件声明的代码页（$DWGCODEPAGE）为ANSI_949："
         u8"只能读取代码页936（简体中文，ANSI_936）的文字，以及DXF 2007及以后版本的UTF-8文字："
         u8"请将图形另存为DXF 2007或更高版本，或以代码页936（简体中文）保存"},
        {"a UTF-8 layer beside a note, declaring code page 1252",
         declaring("ANSI_1252") + entities(text("notes", badBytes) + scannerPolyline(utf8Girder, {{"1", "2"}})),
         u8"第38行的图层名不是ASCII文本（字节为E4 B8 BB E6 A2 81），而文件声明的代码页（$DWGCODEPAGE）为ANSI_1252：只能读取"
         u8"代码页936（简体中文，ANSI_936）的文字，以及DXF 2007及以后版本的UTF-8文字；它是UTF-8文本，但文件第28行的文字不是UTF-8，"
         u8"所以整个文件不能按UTF-8读取"},
        {"a followed block's name",
         header("AC1015") + blocks(block(badBytes, entity("LINE", "notes", lineGroups))) + entities(insert(badBytes, gbkGirder)),
         u8"第50行含有GBK（代码页936）中无效的字节序列：块名的字节为41 63 68 73 65 B0 31"},
        {"a followed block of a code page 936 name that draws a girder, declaring code page 1252",
         declaring("ANSI_1252") + blocks(block(gbkNote, scannerPolyline(gbkGirder, {{"0", "0"}})))
             + entities(insert(gbkNote, "0")),
         u8"的块参照（INSERT）插入了块（字节为B1 EA D7 A2），其中有图层“主梁”的多段线：块中的轴线无法读取"},
        {"a layer in a followed block",
         header("AC1015") + blocks(block("G", entity("LINE", badBytes, lineGroups))) + entities(insert("G", "0")),
         u8"第26行含有GBK（代码页936）中无效的字节序列：图层名的字节为41 63 68 73 65 B0 31"},
    };
    for (const Case& c : cases) {
        const std::string path = expectReadOrRefused(c.what, c.bytes, u8"主梁", c.message);
        if (c.message.empty()) {
            EXPECT_EQ(Getbasedata(path, u8"主梁").Y, AxisTexts{{"2"}}) << c.what;
        }
    }
    // A character of code page 936's user-defined area reads as the
    // private-use character Windows gives it.
    const std::string path =
        write("user.dxf", header("AC1015") + entities(scannerPolyline(gbkGirder + "\xAA\xE9", {{"1", "2"}})));
    EXPECT_EQ(Getbasedata(path, u8"主梁\uE048").Y, AxisTexts{{"2"}});
}

// A file that ends, without "0 / EOF", before the ENDSEC of an ENTITIES
// section is refused as cut off wherever it ends; one whose entities are
// complete is read.
TEST_F(DxfFiles, FilesCutBeforeTheirEntities)
{
    const std::string tables = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\n" + gbkGirder + "\n";
    const std::string girder = scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}});
    const struct Case {
        const char* what;
        std::string bytes;
        std::string message; // empty: read
    } cases[] = {
        {"in the header", "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n",
         u8"在ENTITIES段之前就结束了（文件读到第8行“AC1015”，没有文件结束标记EOF），可能被截断"},
        {"in the layer table", header("AC1015") + tables, u8"在ENTITIES段之前就结束了（文件读到第22行“主梁”，没有文件结束标记EOF）"},
        {"in the blocks", "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nG\n", u8"在ENTITIES段之前就结束了（文件读到第10行“G”"},
        {"after the blocks", blocks(block("G", "")), u8"在ENTITIES段之前就结束了（文件读到第18行“ENDSEC”"},
        {"entities without the end of file", "  0\nSECTION\n  2\nENTITIES\n" + girder + "  0\nENDSEC\n", ""},
    };
    for (const Case& c : cases)
        expectReadOrRefused(c.what, c.bytes, u8"主梁", c.message.empty() ? "" : u8"dxf文件不完整：“" + (dir / "case.dxf").string() + "”" + c.message);
    // Complete, but with no entity at all: no girder layer to look for.
    const std::string empty = write("empty.dxf", header("AC1015") + "  0\nEOF\n");
    const std::string noEntity = u8"dxf文件“" + empty + u8"”中没有任何实体（没有ENTITIES段）：没有主梁，无法生成模型";
    EXPECT_EQ(failureStart(failureOf([&] { Getbasedata(empty, u8"主梁"); }), noEntity), noEntity);
    EXPECT_EQ(failureOf([&] { Getbasedata(empty, u8"端横梁"); }), "");
}

// A girder span over 100 m is a drawing in other units than metres, named
// where the header declares one; the header alone refuses nothing.
TEST_F(DxfFiles, SpansOfADrawingInOtherUnits)
{
    auto units = [](const char* insunits) {
        return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$INSUNITS\n 70\n" + std::string(insunits)
               + "\n  0\nENDSEC\n";
    };
    auto girders = [](const std::string& far) {
        return entities(scannerPolyline(gbkGirder, {{"0", "2.4"}, {"30", "2.4"}, {far, "2.4"}})
                        + scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}, {far, "0"}}));
    };
    const std::string rule = u8"超过100 m：预制梁的跨径不超过100 m，轴线应以米为单位绘制";
    const struct Case {
        const char* what;
        std::string bytes;
        std::string message; // empty: read
    } cases[] = {
        {"centimetres", units("5") + girders("3030"), u8"第19行起的左边梁（图层“主梁”第1条多段线）的第2跨长3000.0 m，" + rule
                                                          + u8"（dxf文件的$INSUNITS声明图形单位为厘米），请将图形换算为米后再保存为dxf文件"},
        {"decimetres", units("14") + girders("330"), u8"的第2跨长300.0 m，" + rule + u8"（dxf文件的$INSUNITS声明图形单位为分米）"},
        {"inches", units("1") + girders("330"), u8"（dxf文件的$INSUNITS声明图形单位为英寸）"},
        {"no units declared", units("0") + girders("330"), u8"的第2跨长300.0 m，" + rule + u8"，请将图形换算为米后再保存为dxf文件"},
        {"no header", girders("130.001"), u8"的第2跨长100.001 m，" + rule + u8"，请将图形换算为米"},
        {"an undefined unit", units("99") + girders("330"), u8"（dxf文件的$INSUNITS为99）"},
        {"metres declared", units("6") + girders("230"), u8"的第2跨长200.0 m，" + rule + u8"（dxf文件的$INSUNITS声明图形单位为米）"},
        {"millimetres declared over metres", units("4") + girders("60"), ""},
        {"millimetres, beyond any axis", units("4") + girders("30030"),
         u8"第19行起的左边梁（图层“主梁”第1条多段线）的第2跨长30000.0 m，" + rule + u8"（dxf文件的$INSUNITS声明图形单位为毫米）"},
        {"100 m", units("5") + girders("130.0004"), ""},
    };
    for (const Case& c : cases)
        expectReadOrRefused(c.what, c.bytes, u8"主梁", c.message);
    // Only girder spans: a diaphragm 120 m long is no span.
    EXPECT_EQ(failureOf([&] {
                  Getbasedata(write("units.dxf", units("5") + entities(scannerPolyline(gbkEnd, {{"0", "0"}, {"0", "120"}}))),
                              u8"端横梁");
              }),
              "");
}

// Two consecutive vertices of a girder within 1 mm of each other are one
// vertex drawn twice, named by its place and line.
TEST_F(DxfFiles, RepeatedGirderVertices)
{
    const struct Case {
        const char* what;
        std::vector<VertexText> second;
        std::string message; // empty: read
    } cases[] = {
        {"the same point", {{"0", "0"}, {"30", "0"}, {"30", "0"}, {"60", "0"}},
         u8"第35行起的右边梁（图层“主梁”第2条多段线）的第3个顶点(30.0, 0.0)（第62行）与第2个顶点重合（相距不到1 mm）："
         u8"主梁的每个顶点应是梁端或墩的位置，每处只画一个顶点，请删除重复的顶点"},
        {"0.9 mm apart", {{"0", "0"}, {"0.0009", "0"}, {"30", "0"}, {"60", "0"}},
         u8"的第2个顶点(0.001, 0.0)（第58行）与第1个顶点重合（相距不到1 mm）"},
        {"1.5 mm apart", {{"0", "0"}, {"0.0015", "0"}, {"30", "0"}, {"60", "0"}}, ""},
    };
    for (const Case& c : cases)
        expectReadOrRefused(c.what,
                            entities(scannerPolyline(gbkGirder, {{"0", "2.4"}, {"30", "2.4"}, {"60", "2.4"}})
                                     + scannerPolyline(gbkGirder, c.second)),
                            u8"主梁", c.message);
    // A diaphragm's vertices are not spans.
    const std::string path = write("vertices.dxf", entities(scannerPolyline(gbkEnd, {{"0", "0"}, {"0", "0"}, {"0", "5"}})));
    EXPECT_EQ(Getbasedata(path, u8"端横梁").X, (AxisTexts{{"0", "0", "0"}}));
}

// No polyline on the girder layer: the layers of model space that do hold
// lines are named; with none, the girder layer is empty as before.
TEST_F(DxfFiles, LayersThatHoldTheLinesWhenTheGirderLayerIsEmpty)
{
    std::string wires;
    for (const char* layer : {"Wire", "Wire001", "Wire001", "Wire002", "Wire003", "Wire004", "Wire005"})
        wires += scannerPolyline(layer, {{"0", "0"}, {"30", "0"}});
    const std::string paper = "  0\nLINE\n 67\n1\n  8\nSheet\n" + lineGroups;
    const struct Case {
        const char* what;
        std::string bytes;
        std::string message; // empty: no girders
    } cases[] = {
        {"eight lines on seven layers", entities(entity("LINE", "Dim", lineGroups) + wires + paper),
         u8"dxf文件的图层“主梁”中没有多段线：没有主梁，无法生成模型。图中的线在图层“Dim”、“Wire”、“Wire001”、“Wire002”、"
         u8"“Wire003”等7个图层上：主梁的轴线应画在图层“主梁”上，每片主梁一条轻量多段线"},
        {"two layers", entities(scannerPolyline("Wire", {{"0", "0"}}) + entity("ARC", "Wire001", " 40\n1\n")),
         u8"无法生成模型。图中的线在图层“Wire”、“Wire001”上："},
        {"lines on the axis layers, texts elsewhere",
         entities(scannerPolyline(gbkEnd, {{"0", "0"}, {"0", "5"}}) + entity("TEXT", "notes", " 1\nA\n") + paper), ""},
    };
    for (const Case& c : cases) {
        const std::string path = write("empty.dxf", c.bytes);
        const std::string message = failureOf([&] { Drawing::read(path, {u8"主梁", u8"端横梁"}).axes(u8"主梁"); });
        if (c.message.empty()) {
            EXPECT_EQ(message, "") << c.what;
            EXPECT_EQ(Getbasedata(path, u8"主梁").X, AxisTexts{}) << c.what;
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
}

// R12 has no lightweight polyline: its axes must be saved in a later release
// first. A LINE on the girder layer is a girder to join into one polyline.
TEST_F(DxfFiles, WhatToChangeForOtherLineEntities)
{
    const std::string lwOnly = u8"：主梁和横梁的轴线只能读取轻量多段线（LWPOLYLINE），";
    const std::string join = u8"请将它与同一片主梁的其余直线合并为一条轻量多段线（每片主梁一条，从梁起点画到梁终点；"
                             u8"逐条转换只会得到每跨一条多段线，同样无法读取）";
    const std::string r12 = u8"而R12格式（AC1009）的dxf文件中没有轻量多段线：请先将图形另存为DXF R2000或更高版本，再将它";
    const std::string polyline = entity("POLYLINE", gbkGirder, " 66\n1\n 70\n0\n");
    const LayerCase cases[] = {
        {"R12 POLYLINE", header("AC1009") + entities(polyline), u8"主梁",
         u8"第15行的二维多段线（POLYLINE）在图层“主梁”上" + lwOnly + r12 + u8"转换为轻量多段线（多段线）后保存为dxf文件"},
        {"R12 LINE on the girders", header("AC1009") + entities(entity("LINE", gbkGirder, lineGroups)), u8"主梁",
         lwOnly + r12 + join.substr(std::string(u8"请将它").size()) + u8"后保存为dxf文件"},
        {"LINE on the girders", entities(entity("LINE", gbkGirder, lineGroups)), u8"主梁",
         lwOnly + join + u8"后再保存为dxf文件"},
        {"LINE on a diaphragm layer", entities(entity("LINE", gbkEnd, lineGroups)), u8"端横梁",
         lwOnly + u8"请将它转换为轻量多段线（多段线）后再保存为dxf文件"},
        {"R2000 POLYLINE", header("AC1015") + entities(polyline), u8"主梁", lwOnly + u8"请将它转换为轻量多段线（多段线）后再保存为dxf文件"},
    };
    for (const LayerCase& c : cases)
        expectReadOrRefused(c.what, c.bytes, c.layer, c.message);
}

// Polylines on a layer whose name only resembles one of the tool's refuse
// that layer where it is read, from the first of them; the other layers, and
// the resembling layer itself, read as before, and other lines on such a
// layer refuse nothing.
TEST_F(DxfFiles, ANameThatResemblesALayerRefusesThatLayer)
{
    const std::string girder = scannerPolyline(gbkGirder, {{"0", "0"}, {"30", "0"}});
    const std::string near = scannerPolyline(gbkGirder + "1", {{"0", "2"}, {"30", "2"}});
    const std::string path = write("near.dxf", entities(girder + near + near + scannerPolyline(gbkEnd, {{"0", "0"}, {"0", "2"}})));
    EXPECT_NE(failureOf([&] { Getbasedata(path, u8"主梁"); })
                  .find(u8"第31行起的多段线在图层“主梁1”上（该图层共有2条多段线），这个图层名与工具读取的图层“主梁”相近但不相同：多了“1”"),
              std::string::npos);
    EXPECT_EQ(Getbasedata(path, u8"端横梁").X, (AxisTexts{{"0", "0"}}));
    EXPECT_EQ(Getbasedata(path, u8"主梁1").X, (AxisTexts{{"0", "30"}, {"0", "30"}}));
    const std::string line = write("line.dxf", entities(girder + entity("LINE", gbkGirder + "1", lineGroups)));
    EXPECT_EQ(Getbasedata(line, u8"主梁").X, (AxisTexts{{"0", "30"}}));
}
