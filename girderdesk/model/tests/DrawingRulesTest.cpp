#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "girderdesk/model/Model.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"
#include "girderdesk/model/tests/DrawingBuilds.h"

using namespace Girderdesk;
namespace fs = std::filesystem;

namespace {

// The committed drawings of make_drawings.py built with the form of a fresh
// window, each into a folder of the test's own.
class DrawingRules : public DrawingBuilds {
protected:
    // The text of the project file built from the drawing.
    std::string build(const std::string& drawing)
    {
        buildProject(exampleForm(u8"T梁"), sample(drawing)).writeJsonAs(out);
        return written();
    }
};

} // namespace

// The sample bridge saved in other ways: annotations on the axis layers, a
// sheet in paper space, a deep nest of blocks that draws no axis. Each gives
// the sample's own file.
TEST_F(DrawingRules, OtherFormsOfTheSampleGiveItsFile)
{
    const std::string sampleFile = build("bridge_3girder_2span.dxf");
    ASSERT_FALSE(sampleFile.empty());
    for (const char* drawing : {"bridge_annotated_axes.dxf", "bridge_paper_space.dxf", "bridge_nested_blocks.dxf"})
        EXPECT_TRUE(build(drawing) == sampleFile) << drawing << " differs from the sample's file";

    // Every girder drawn from x = 60 m back to 0 is a bridge of its own
    // direction: each girder starts at its first vertex.
    const nlohmann::json model = nlohmann::json::parse(build("bridge_right_to_left.dxf")).at("modelList").at(0);
    const nlohmann::json& lines = model.at("bridgeModel").at("controlLines");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines.at(i).at("pl2D").at("Curve").at(0).at("X"), 60.0) << i;
}

// Drawings of the slips people make in CAD: each is refused by what is wrong
// and where, and no file is written.
TEST_F(DrawingRules, DrawingsThatAreNotTheBridgeDrawnAreRefused)
{
    const std::string girder = u8"（图层“主梁”第";
    const struct Case {
        const char* drawing;
        std::vector<std::string> message;
    } cases[] = {
        // Cut inside the label after the second girder.
        {"bridge_cut_in_label.dxf", {u8"dxf文件不完整：", u8"的ENTITIES段没有以ENDSEC结束，文件读到第2244行“标注”就结束了"}},
        {"bridge_polyline_girder.dxf",
         {u8"第2153行的二维多段线（POLYLINE）在图层“主梁”上：主梁和横梁的轴线只能读取轻量多段线（LWPOLYLINE）",
          u8"请将它转换为轻量多段线（多段线）后再保存为dxf文件"}},
        {"bridge_polyline3d_girder.dxf", {u8"第2125行的三维多段线（POLYLINE）在图层“主梁”上"}},
        // Release 12 knows no other polyline.
        {"bridge_r12.dxf", {u8"第1047行的二维多段线（POLYLINE）在图层“主梁”上"}},
        {"bridge_line_diaphragm.dxf", {u8"第2461行的直线（LINE）在图层“中横梁”上"}},
        {"bridge_arc_girder.dxf", {u8"第2461行的圆弧（ARC）在图层“主梁”上", u8"请将它改画为由直线段组成的轻量多段线"}},
        {"bridge_spline_diaphragm.dxf", {u8"第2461行的样条曲线（SPLINE）在图层“端横梁”上"}},
        {"bridge_ellipse_diaphragm.dxf", {u8"第2461行的椭圆（ELLIPSE）在图层“虚拟横梁A”上"}},
        {"bridge_girder_twice.dxf",
         {u8"图层“主梁”的第2条多段线（中梁1）与第3条多段线（中梁2）在(0.0, 2.4)处接触、重叠或相交（相距不到1 mm）",
          u8"每片主梁应由一条多段线从梁起点画到梁终点（包括它的所有跨）"}},
        {"bridge_left_girder_copy_last.dxf", {u8"图层“主梁”的第1条多段线（左边梁）与第4条多段线（右边梁）在(0.0, 4.8)处"}},
        {"bridge_girder_per_span.dxf",
         {u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.0, 4.8)与第1条多段线（左边梁的第1段）的最后一个顶点"
          u8"(30.0, 4.8)重合",
          u8"这是一片主梁分成几段画出的，请将这几段合并为一条多段线"}},
        {"bridge_reversed_middle_girder.dxf",
         {u8"图层“主梁”的第2条多段线（中梁1）从(60.0, 2.4)画向(0.0, 2.4)，与第1条多段线（左边梁）的方向相反",
          u8"各片主梁应从桥的同一端画起"}},
        {"bridge_diaphragm_off_deck.dxf",
         {u8"图层“中横梁”的第2条多段线与左边梁" + girder + u8"1条多段线）不相交，相距40.0 m",
          u8"横梁的轴线应与每片主梁的轴线相交或止于其上（误差不超过1 mm）"}},
        {"bridge_end_diaphragm_two_girders.dxf",
         {u8"图层“端横梁”的第1条多段线与右边梁" + girder + u8"3条多段线）不相交，相距2.4 m"}},
        {"bridge_end_diaphragm_overhang.dxf",
         {u8"图层“端横梁”的第2条多段线的第一个顶点(30.0, 7.3)不在左边梁" + girder + u8"1条多段线）或右边梁" + girder
              + u8"3条多段线）的轴线上",
          u8"端横梁应从一侧边梁的轴线画到另一侧边梁的轴线（误差不超过1 mm）"}},
        // A bearing's triangle exploded onto the end diaphragms.
        {"bridge_bearing_symbol.dxf", {u8"图层“端横梁”的第4条多段线与中梁1" + girder + u8"2条多段线）不相交"}},
        {"bridge_virtual_diaphragm_short.dxf",
         {u8"图层“虚拟横梁A”的第3条多段线与右边梁" + girder + u8"3条多段线）不相交，相距1.0 m"}},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] { build(c.drawing); });
        for (const std::string& part : c.message)
            EXPECT_NE(message.find(part), std::string::npos) << c.drawing << ": " << message;
        EXPECT_FALSE(fs::exists(out)) << c.drawing;
    }
}

// The sample bridge as real writers save it (GDAL/OGR and dxflib: releases
// before 2007 with UTF-8 texts declaring code page 1252; GDAL/OGR and ezdxf
// writing code page 936 names under a header that declares code page 1252;
// UTF-8 declaring no code page; a code page 1252 note on a layer that is
// never read, and a polyline on a layer whose name no code page the tool
// reads holds), with application data and extended data on every axis, a
// template's $INSUNITS of millimetres over metres, and a layer name in
// another ASCII case: each gives the sample's own file.
TEST_F(DrawingRules, TheSampleAsOtherWritersSaveItGivesItsFile)
{
    const std::string sampleFile = build("bridge_3girder_2span.dxf");
    ASSERT_FALSE(sampleFile.empty());
    for (const char* drawing :
         {"bridge_gdal_utf8.dxf", "bridge_dxflib_utf8.dxf", "bridge_r2000_utf8.dxf", "bridge_cp1252_note.dxf",
          "bridge_gdal_gbk.dxf", "bridge_gbk_declared_1252.dxf", "bridge_cp1252_layer.dxf",
          "bridge_application_data.dxf", "bridge_insunits_mm.dxf", "bridge_lowercase_virtual_layer.dxf"}) {
        std::string file;
        const std::string message = failureOf([&] { file = build(drawing); });
        EXPECT_EQ(message, "") << drawing;
        EXPECT_TRUE(file == sampleFile) << drawing << " differs from the sample's file";
    }
}

// Drawings whose axes the reader would otherwise drop, misplace or misread,
// and drawings it cannot read as they were meant: each is refused by what to
// change, and an older output stays as it was.
TEST_F(DrawingRules, DrawingsTheReaderCannotTakeAsDrawnAreRefused)
{
    const std::string insert = u8"的块参照（INSERT）插入了块“";
    const std::string inBlock = u8"：块中的轴线无法读取，请将该块分解后再保存为dxf文件";
    const std::string lwpolylineOnly = u8"在图层“主梁”上：主梁和横梁的轴线只能读取轻量多段线（LWPOLYLINE），";
    const struct Case {
        const char* drawing;
        std::vector<std::string> message;
    } cases[] = {
        // Blocks that draw an axis with entities other than a lightweight
        // polyline: on layer 0 taking the insert's layer, or on the axis layer
        // in a block inserted on layer 0.
        {"bridge_block_lines_girder.dxf", {u8"第2259行" + insert + u8"GIRDER”，其中有图层“主梁”的直线（LINE，第2165行）" + inBlock}},
        {"bridge_block_polyline_girder.dxf", {u8"第2309行" + insert + u8"GIRDER”，其中有图层“主梁”的二维多段线（POLYLINE，第2165行）"}},
        {"bridge_block_lines_diaphragm.dxf", {u8"第2427行" + insert + u8"DIAPHRAGM”，其中有图层“中横梁”的直线（LINE，第2165行）"}},
        {"bridge_mline_girder.dxf",
         {u8"第2153行的多线（MLINE）" + lwpolylineOnly + u8"请沿它的轴线改画为一条轻量多段线（多段线）后再保存为dxf文件"}},
        {"bridge_xline_diaphragm.dxf",
         {u8"第2321行的构造线（XLINE）在图层“中横梁”上：构造线和射线是无限长的辅助线，不能作为轴线，"
          u8"请删除它或将它移到其他图层后再保存为dxf文件"}},
        {"bridge_line_girders.dxf",
         {u8"第2125行的直线（LINE）" + lwpolylineOnly
          + u8"请将它与同一片主梁的其余直线合并为一条轻量多段线（每片主梁一条，从梁起点画到梁终点；"
            u8"逐条转换只会得到每跨一条多段线，同样无法读取）后再保存为dxf文件"}},
        {"bridge_r12_utf8.dxf",
         {u8"第1047行的二维多段线（POLYLINE）" + lwpolylineOnly
          + u8"而R12格式（AC1009）的dxf文件中没有轻量多段线：请先将图形另存为DXF R2000或更高版本，"
            u8"再将它转换为轻量多段线（多段线）后保存为dxf文件"}},
        {"bridge_r12.dxf", {u8"第1047行的二维多段线（POLYLINE）" + lwpolylineOnly + u8"而R12格式（AC1009）的dxf文件中没有轻量多段线"}},
        // Spans 100 times too long: drawn in centimetres.
        {"bridge_centimetres.dxf",
         {u8"第2125行起的左边梁（图层“主梁”第1条多段线）的第1跨长3000.0 m，超过100 m：预制梁的跨径不超过100 m，"
          u8"轴线应以米为单位绘制（dxf文件的$INSUNITS声明图形单位为厘米），请将图形换算为米后再保存为dxf文件"}},
        // 1000 times too long, beyond any axis.
        {"bridge_millimetres.dxf",
         {u8"第2125行起的左边梁（图层“主梁”第1条多段线）的第1跨长30000.0 m，超过100 m：预制梁的跨径不超过100 m，"
          u8"轴线应以米为单位绘制（dxf文件的$INSUNITS声明图形单位为毫米），请将图形换算为米后再保存为dxf文件"}},
        {"bridge_repeated_vertex.dxf",
         {u8"第2125行起的左边梁（图层“主梁”第1条多段线）的第3个顶点(30.0, 4.8)（第2150行）与第2个顶点重合（相距不到1 mm）：",
          u8"主梁的每个顶点应是梁端或墩的位置，每处只画一个顶点，请删除重复的顶点"}},
        // Every layer name in the code page 932 it declares, whose bytes are
        // valid GBK too but none of the tool's layers there.
        {"bridge_cp932.dxf",
         {u8"第1868行的图层名不是ASCII文本（字节为8E E5 97 C0），而文件声明的代码页（$DWGCODEPAGE）为ANSI_932："
          u8"只能读取代码页936（简体中文，ANSI_936）的文字，以及DXF 2007及以后版本的UTF-8文字",
          u8"请将图形另存为DXF 2007或更高版本，或以代码页936（简体中文）保存"}},
        // Complete drawings with no entity at all: an export that dropped
        // every polyline.
        {"bridge_r12_no_entities.dxf",
         {u8"中没有任何实体（ENTITIES段是空的）：没有主梁，无法生成模型。导出该文件的程序可能没有写出图形中的线"
          u8"（有的程序另存为R12格式时会丢掉所有轻量多段线）"}},
        {"bridge_bare_entities.dxf", {u8"中没有任何实体（ENTITIES段是空的）"}},
        // Cut in the layer table: the file ends before it has any entity.
        {"bridge_cut_in_tables.dxf",
         {u8"dxf文件不完整：", u8"在ENTITIES段之前就结束了（文件读到第1618行“主梁”，没有文件结束标记EOF），可能被截断"}},
        {"bridge_wire_layers.dxf",
         {u8"dxf文件的图层“主梁”中没有多段线：没有主梁，无法生成模型。图中的线在图层“Wire”、“Wire001”、“Wire002”、"
          u8"“Wire003”、“Wire004”等12个图层上：主梁的轴线应画在图层“主梁”上，每片主梁一条轻量多段线"}},
    };
    for (const Case& c : cases) {
        { std::ofstream(out, std::ios::binary) << "old"; }
        const std::string message = failureOf([&] { build(c.drawing); });
        for (const std::string& part : c.message)
            EXPECT_NE(message.find(part), std::string::npos) << c.drawing << ": " << message;
        std::ifstream in(out, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old")
            << c.drawing;
    }
}
