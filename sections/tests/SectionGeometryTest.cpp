#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <muParser.h>

#include "sections/Kq4Section.h"

namespace {

// A part whose regions are lists of coordinate texts, evaluated through the
// section like a real part's; it also fills the parts of the shape that the
// section must drop.
struct TextRegionPart : BaseSectionData {
    struct Region {
        std::string title;
        std::vector<std::pair<std::string, std::string>> points;
    };
    std::vector<Region> regions;
    int calls = 0;

    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override
    {
        ++calls;
        shape.shapeName = "part";
        shape.anchorPoints["junk"] = Vec3d(1, 1, 1);
        shape.supportPoints["junk"] = Vec3d(1, 1, 1);
        for (const Region& r : regions) {
            ShapeRegion out;
            out.regionTitle = r.title;
            for (const auto& p : r.points) {
                double px = 0, py = 0;
                section->DoEval3(x, p.first, px);
                section->DoEval3(x, p.second, py);
                out.pointList.emplace_back(px, py, 0.0);
            }
            shape.regionList.push_back(out);
        }
        return true;
    }
};

std::shared_ptr<TextRegionPart> part(std::vector<TextRegionPart::Region> regions)
{
    auto p = std::make_shared<TextRegionPart>();
    p->regions = std::move(regions);
    return p;
}

ParamData constant(const std::string& title, double value)
{
    ParamData p;
    p.strTitle = title;
    p.defaultValue = value;
    return p;
}

CableAnchor anchor(const std::string& title, const std::string& posX, const std::string& posY, double dx,
                   double dy)
{
    CableAnchor a;
    a.strTitle = title;
    a.posX = posX;
    a.posY = posY;
    a.dx = dx;
    a.dy = dy;
    return a;
}

SupportPosition support(const std::string& title, const std::string& posX, const std::string& posY)
{
    SupportPosition p;
    p.strTitle = title;
    p.posX = posX;
    p.posY = posY;
    return p;
}

std::vector<std::string> titles(const Kq4SectionShape& shape)
{
    std::vector<std::string> out;
    for (const ShapeRegion& r : shape.regionList)
        out.push_back(r.regionTitle);
    return out;
}

} // namespace

TEST(SectionGeometry, RegionsOfThePartsWithPoints)
{
    Kq4Section s("主梁");
    s.paramDataTable.push_back(constant("H", 1000));
    s.regionsTable.push_back(part({{"box", {{"0", "0"}, {"H", "0"}, {"H", "H/2"}, {"0", "H/2"}}}}));
    s.regionsTable.push_back(part({{"empty", {}}}));
    s.regionsTable.push_back(nullptr);
    s.regionsTable.push_back(part({}));
    s.regionsTable.push_back(part({{"hollow outer", {}}, {"hole a", {{"1", "1"}}}, {"hole b", {}}}));
    s.regionsTable.push_back(part({{"outer", {{"0", "0"}, {"H", "H"}}}, {"hole", {{"H/4", "H/4"}}}}));
    auto line = part({{"line", {{"0", "0"}}}});
    s.pLineTable.push_back(line);

    const Kq4SectionShape shape = s.calcSectionGeomery(5000);
    EXPECT_EQ(shape.shapeName, "主梁");
    EXPECT_EQ(titles(shape), (std::vector<std::string>{"box", "hole a", "outer", "hole"}));
    ASSERT_EQ(shape.regionList[0].pointList.size(), 4u);
    EXPECT_EQ(shape.regionList[0].pointList[2].x, 1000);
    EXPECT_EQ(shape.regionList[0].pointList[2].y, 500);
    EXPECT_EQ(shape.regionList[3].pointList[0].x, 250);
    EXPECT_TRUE(shape.anchorPoints.empty());
    EXPECT_TRUE(shape.supportPoints.empty());
    EXPECT_EQ(line->calls, 0);
}

TEST(SectionGeometry, AnchorAndSupportPoints)
{
    Kq4Section s;
    s.paramDataTable.push_back(constant("H", 1000));
    s.cableAnchorTable = {
        anchor("A1", "", "", 1, 2),        anchor("A1", "", "H", 150, 7), anchor("A2", "H/2", "H*", 3, 4),
        anchor("", "1", "2", 0, 0),        anchor("", "5", "6", 0, 0),
    };
    s.supportPositionTable = {support("S1", "", "H"), support("S2", "H+", "-25.5"), support("S2", "H", "")};

    const Kq4SectionShape shape = s.calcSectionGeomery(0);
    ASSERT_EQ(shape.anchorPoints.size(), 3u);
    const auto check = [](const Vec3d& p, double x, double y) {
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(p.z, 0);
    };
    check(shape.anchorPoints.at("A1"), 150, 1000);
    check(shape.anchorPoints.at("A2"), 500, 0);
    check(shape.anchorPoints.at(""), 5, 6);
    ASSERT_EQ(shape.supportPoints.size(), 2u);
    check(shape.supportPoints.at("S1"), 0, 1000);
    check(shape.supportPoints.at("S2"), 1000, 0);
}

TEST(SectionGeometry, FunctionErrorLeavesAndReleasesTheLock)
{
    Kq4Section s;
    ParamData bad = constant("H", 0);
    bad.controlPointTable.resize(2);
    bad.controlPointTable[1].x = 10;
    bad.controlPointTable[1].strType = "函数";
    bad.controlPointTable[1].strFunction = "q*";
    s.paramDataTable.push_back(bad);
    s.regionsTable.push_back(part({{"r", {{"H", "0"}}}}));
    EXPECT_THROW(s.calcSectionGeomery(100), mu::ParserError);

    // Another thread can take the lock again (a held lock would block it).
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done] {
        Kq4Section other;
        std::vector<std::pair<std::string, double>> keys{{"L1", 1}};
        other.setKeyPos(keys);
        other.calcSectionGeomery(0);
        done->set_value();
    }).detach();
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}
