#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "girderdesk/Model.h"
#include "girderdesk/tests/Fixtures.h"

using namespace Girderdesk;
namespace fs = std::filesystem;

namespace {

// The committed drawings of make_drawings.py built with the form of a fresh
// window, each into a folder of the test's own.
class DrawingRules : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("drawing-" + std::to_string(::getpid()) + "-"
                                                + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out = (dir / "out.json").string();
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The text of the project file built from the drawing.
    std::string build(const std::string& drawing)
    {
        buildProject(exampleForm(u8"T梁"), sample(drawing)).writeJsonAs(out);
        std::ifstream in(out, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(out);
        return text;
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
        {"bridge_girder_per_span.dxf", {u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（中梁1）在(30.0, 4.8)处"}},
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
