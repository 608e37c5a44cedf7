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
using json = nlohmann::json;

namespace {

// Each of these drawings of make_drawings.py is committed in UTF-8
// (release 2013), in code page 936 declared so and in code page 936 under a
// header that declares code page 1252.
const char* const encodings[] = {"_utf8.dxf", "_gbk.dxf", "_gbk1252.dxf"};

// The drawings built with the form of a fresh window, each into a folder of
// the test's own.
class JoinedAndLoopDrawings : public DrawingBuilds {
protected:
    // The text of the project file built from the drawing.
    std::string build(const std::string& drawing)
    {
        buildProject(exampleForm(u8"T梁"), sample(drawing)).writeJsonAs(out);
        return written();
    }

    // Each drawing in every encoding is refused with the message's parts,
    // and nothing is written.
    struct Refusal {
        const char* drawing;
        std::vector<std::string> message;
    };
    void expectRefused(const std::vector<Refusal>& cases)
    {
        for (const Refusal& c : cases)
            for (const char* encoding : encodings) {
                const std::string drawing = c.drawing + std::string(encoding);
                const std::string message = failureOf([&] { build(drawing); });
                for (const std::string& part : c.message)
                    EXPECT_NE(message.find(part), std::string::npos) << drawing << ": " << message;
                EXPECT_FALSE(fs::exists(out)) << drawing;
            }
    }
};

} // namespace

// Lines that a writer joined onto an axis polyline because one starts where
// the other ends, even on another layer: a middle diaphragm carried on along
// the right girder (read as a diaphragm running on the girder before), the
// right girder joined onto the last end diaphragm (which blamed the first
// end diaphragm and took the middle girder for the right one) and a pier's
// mark joined onto the right girder's end (told by its span count). Each is
// refused by the polyline, the vertices of the joined stretch, what it is
// and the fix.
TEST_F(JoinedAndLoopDrawings, LinesJoinedOntoAnAxisAreToldByTheirVertices)
{
    const std::string joined = u8"（有的程序会把首尾相接的两条线连成一条多段线，即使它们不在同一图层上）";
    expectRefused({
        {"bridge_joined_middle_along",
         {u8"图层“中横梁”的第1条多段线的第3至第4个顶点(15.0, 0.0)、(20.0, 0.0)沿右边梁（图层“主梁”第3条多段线）的轴线延伸"
          u8"5.0 m（与它相距不到1 mm）：横梁应横穿各片主梁，这一段却与主梁重合，是接在横梁上的另一条线"
              + joined,
          u8"请将这一段从该多段线中分离出来，移到它自己的图层上（主梁已画在图层“主梁”上），"
          u8"中横梁的多段线只从一侧边梁的轴线画到另一侧边梁的轴线"}},
        {"bridge_joined_end_girder",
         {u8"图层“端横梁”的第3条多段线在第3个顶点(60.0, 0.0)处折向主梁的方向：第3至第5个顶点(60.0, 0.0)、(30.0, 0.0)、"
          u8"(0.0, 0.0)沿主梁延伸60.0 m，与各片主梁的轴线都不相交，是画在横梁多段线上的一片主梁，不是横梁"
              + joined + u8"，图层“主梁”中因而少了这片主梁",
          u8"请将这一段从该多段线中分离出来，画到图层“主梁”上（各片主梁按从左到右的顺序排列，每片一条多段线，"
          u8"从梁起点画到梁终点），端横梁的多段线只从一侧边梁的轴线画到另一侧边梁的轴线"}},
        {"bridge_joined_pier_mark",
         {u8"图层“主梁”的第3条多段线（右边梁）在第3个顶点(60.0, 0.0)处折离梁的方向：第3至第4个顶点(60.0, 0.0)、"
          u8"(60.0, -1.5)不经过其他主梁的轴线，不是右边梁的跨，而是接在梁端的另一条线"
              + joined + u8"，右边梁因此有3跨，而其他主梁都有2跨",
          u8"请将这一段从该多段线中分离出来，画到它自己的图层上，右边梁的多段线只从梁起点画到梁终点"}},
    });
}

// A loop ramp turning 270 degrees to the left (refused as out of order
// before) is read as drawn: the left girder is the first polyline, the inner
// one, and every lane section takes the radial deck width, 7.5 m between the
// edge girders and 1.4 m of the form's cantilevers less its guardrails, as a
// straight deck of four girders 2.5 m apart does. Every encoding gives the
// same file. A loop of 200 degrees with its right girder drawn first (read
// mirrored before) and a girder drawn in two pieces on a curve turning 40
// degrees at each pier (told before that a span was a diaphragm) are
// refused by what to do.
TEST_F(JoinedAndLoopDrawings, LoopRampsAreReadAlongTheBridge)
{
    std::string first;
    for (const char* encoding : encodings) {
        const std::string drawing = "bridge_loop_270" + std::string(encoding);
        std::string text;
        const std::string message = failureOf([&] { text = build(drawing); });
        ASSERT_EQ(message, "") << drawing;
        if (first.empty())
            first = text;
        EXPECT_TRUE(text == first) << drawing << " differs from the UTF-8 drawing's file";
    }
    const json model = json::parse(first).at("modelList").at(0);
    const json& left = model.at("bridgeModel").at("controlLines").at(0);
    EXPECT_EQ(left.at("name"), u8"左边梁轴线");
    EXPECT_NEAR(left.at("pl2D").at("Curve").at(0).at("Y").get<double>(), 3.75, 1e-9);
    const json& arrangements = model.at("operation").at("m_vecInfluenceSurface").at(0).at("mulArrange");
    ASSERT_EQ(arrangements.size(), 10u);
    for (std::size_t k = 0; k < arrangements.size(); ++k) {
        const json& lane = arrangements[k].at("horArrange")[1];
        EXPECT_NEAR(lane.at("width").get<double>(), 8.9, 0.01) << k;
        EXPECT_EQ(lane.at("laneNum"), 2) << k;
    }

    const std::string order = u8"：图层“主梁”中的多段线应从左到右依次排列，第1条为左边梁，最后一条为右边梁";
    expectRefused({
        {"bridge_loop_200_right_girder_first",
         {u8"图层“主梁”的第2条多段线（中梁1）不在第1条多段线（左边梁）的右侧（沿第1条多段线从第一个顶点到最后一个顶点的方向看）"
              + order}},
        {"bridge_tight_pieces",
         {u8"图层“主梁”的第3条多段线（中梁1的第2段）的第一个顶点(39.392, -33.054)与第2条多段线（中梁1的第1段）的最后一个顶点"
          u8"(39.392, -33.054)重合（相距不到1 mm），并与旁边的左边梁一样在该处转折：这是一片主梁分成几段画出的，"
          u8"请将这几段合并为一条多段线，从梁起点画到梁终点（包括它的所有跨）"}},
    });
}
