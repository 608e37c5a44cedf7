/*
 * Compares the sections that createSection, createHLSection and createXNHLSection add to a model
 * with tables written out by hand. The girder cases cover the T girder and the small box at the
 * left, middle and right places, all fed from sampleInput. Dimensions appear twice over: as named
 * parameters, with control points along the bridge where support and mid-span differ, and as
 * formula texts over those names in the outlines and width lines. A renamed parameter therefore
 * has to change in both. Tables are compared by index, so the order in which the section is filled
 * is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Text.h"
#include "girderdesk/model/Section.h"
#include "project/KQ4Model.h"

using namespace Girderdesk;

namespace {

// L1 to L4 are lengths along the girder in metres, the section's dimensions are in millimetres,
// and K is the slope of the box webs. Several fields hold a pair for one parameter: Bf1 = 180 is
// the web at mid-span and Bf2 = 250 the web at the support.
SectionInput sampleInput(const char* type)
{
    SectionInput in;
    SectionData& d = in.values;
    d.sectiontype = type;
    d.L1 = 1.56;
    d.L2 = 8.66;
    d.L3 = 8.6;
    d.L4 = 1.7;
    d.H = 1800;
    d.H1 = 200;
    d.H2 = 250;
    d.H3 = 70;
    d.H4 = 50;
    d.T1 = 180;
    d.T2 = 220;
    d.B0 = 500;
    d.B1 = 850;
    d.B2 = 1000;
    d.BxL = 1250;
    d.BxR = 1300;
    d.Bs = 250;
    d.Bf1 = 180;
    d.Bf2 = 250;
    d.K = 4.0;
    // For the box this is the bottom slab at the support, where T2 = 220 applies at mid-span; the
    // T girder's expected parameters do not contain it.
    d.T3 = 300.0;
    // None of the expected parameters carries the values of these four fields.
    d.wideD = 7;
    d.e1 = 8;
    d.e2 = 9;
    d.s1 = 10;
    in.cunliang = {"90", "3"};
    return in;
}

// At the first pier, x = 30, the positions are 30 - 8.6 - 1.7 = 19.7, 30 - 8.6 = 21.4, 30 + 8.6 =
// 38.6 and 38.6 + 1.7 = 40.3; the pier itself gets no point. Each girder end gives three points,
// so three spans have 3 + 2 × 4 + 3 = 14.
const std::vector<double> threeSpans = {30, 30, 30};
// Three spans of 30 m with L1 1.56, L2 8.66, L3 8.6, L4 1.7.
const std::vector<double> threeSpanPositions = {0,    1.56, 10.22, 19.7,  21.4,  38.6,  40.3,
                                                49.7, 51.4, 68.6,  70.3,  79.78, 88.44, 90};

// value is expected both as the parameter's default and as its mid-span value. Setting support
// equal to value means the parameter is constant and must have no control points at all.
struct Param {
    std::string name;
    double value;
    std::string remark;
    double support; // control points only when support and value differ
};

// One expected row of the effective width table. The defaults are the texts expected for the box's
// cantilever lines and its split line; tCantilever and web override what differs.
struct Line {
    std::string type;
    std::string x, bx;
    bool in;
    std::string bh = "100", hh = "100", hf = "100", boxW = "0", boxBW = "";
};

using Points = std::vector<std::pair<std::string, std::string>>;

// params, regions and lines are in the order the section must hold them. A second region, where
// there is one, is the cavity.
struct Case {
    const char* type;
    const char* site;
    std::vector<Param> params;
    std::vector<std::pair<std::string, Points>> regions;
    std::vector<Line> lines;
    std::string mainStructure; // effectiveWidthMode, effectiveWidthType of the main sub-section
    std::string mainType;
};

// x runs from the girder's centre line and y downwards from the top edge as negative values; the
// corners go down the left side and up the right. At mid-span the bulb's chamfer starts at
// -H+H2+Dy = -1800 + 250 + 200 = -1350, at the support at -1800 + 50 + 70 = -1680. The edge
// girders replace corners by index, 1 and 2 on the left and 15 and 16 on the right, so a corner
// inserted here shifts those places.
const Points tMiddle = {{"-B1", "0"},        {"-B1-Bs", "0"},      {"-B1-Bs", "-T1"},     {"-B1", "-T1"},
                        {"-B1+B0", "-T1"},   {"-Bf/2", "-T2"},     {"-Bf/2", "-H+H2+Dy"}, {"-B2/2", "-H+H2"},
                        {"-B2/2", "-H"},     {"B2/2", "-H"},       {"B2/2", "-H+H2"},     {"Bf/2", "-H+H2+Dy"},
                        {"Bf/2", "-T2"},     {"B1-B0", "-T1"},     {"B1", "-T1"},         {"B1+Bs", "-T1"},
                        {"B1+Bs", "0"},      {"B1", "0"}};

// Works on its own copy, so tMiddle stays as it is for the other cases. first plus the size of
// with must not exceed the number of points, as nothing checks the index.
Points replaced(Points points, std::size_t first, const Points& with)
{
    for (std::size_t i = 0; i < with.size(); ++i)
        points[first + i] = with[i];
    return points;
}

// B2 is half the bottom width here, and the web leans outwards by (H-T0)/K up to the depth T0.
// With the sample values that is (1800 - 250) / 4 = 387.5, so the web's outer face goes from 500
// at the bottom to 887.5, and the outer chamfer ends at 887.5 + 200 = 1087.5, inside the joint's
// edge at 1100.
const Points boxMiddle = {{"-B1", "0"},
                          {"-B1-Bs", "0"},
                          {"-B1-Bs", "-T1"},
                          {"-B2-(H-T0)/K-Dwx", "-T1"},
                          {"-B2-(H-T0)/K", "-T0"},
                          {"-B2", "-H"},
                          {"B2", "-H"},
                          {"B2+(H-T0)/K", "-T0"},
                          {"B2+(H-T0)/K+Dwx", "-T1"},
                          {"B1+Bs", "-T1"},
                          {"B1+Bs", "0"},
                          {"B1", "0"}};
// The left girder has its free cantilever on the +x side: the underside goes from the web's top
// straight to BxL-B0 and keeps the thickness T1 over the last B0. That side has neither Dwx nor a
// wet joint.
const Points boxLeft = {{"-B1", "0"},   {"-B1-Bs", "0"},           {"-B1-Bs", "-T1"},    {"-B2-(H-T0)/K-Dwx", "-T1"},
                        {"-B2-(H-T0)/K", "-T0"}, {"-B2", "-H"},    {"B2", "-H"},         {"B2+(H-T0)/K", "-T0"},
                        {"BxL-B0", "-T1"}, {"BxL", "-T1"},         {"BxL", "0"}};
// The mirrored case, with the free cantilever on the -x side. The list starts at the cantilever's
// tip, not at -B1.
const Points boxRight = {{"-BxR", "0"},     {"-BxR", "-T1"},          {"-BxR+B0", "-T1"}, {"-B2-(H-T0)/K", "-T0"},
                         {"-B2", "-H"},     {"B2", "-H"},             {"B2+(H-T0)/K", "-T0"},
                         {"B2+(H-T0)/K+Dwx", "-T1"}, {"B1+Bs", "-T1"}, {"B1+Bs", "0"}, {"B1", "0"}};
// The inner web face is the outer one moved inwards by Bf, so both have the slope K. At mid-span
// its lower end is at -500 - (220 + 50) / 4 + 180 = -387.5 and its upper end at -887.5 + 180 =
// -707.5, before the chamfers Dnx1 and Dnx.
const Points boxCavity = {{"-B2-(H-T0)/K+Bf+Dnx", "-T1"},        {"-B2-(H-T0)/K+Bf", "-T1-Dny"},
                          {"-B2-(T2+Dny1)/K+Bf", "-H+T2+Dny1"}, {"-B2-(T2+Dny1)/K+Bf+Dnx1", "-H+T2"},
                          {"B2+(T2+Dny1)/K-Bf-Dnx1", "-H+T2"},  {"B2+(T2+Dny1)/K-Bf", "-H+T2+Dny1"},
                          {"B2+(H-T0)/K-Bf", "-T1-Dny"},        {"B2+(H-T0)/K-Bf-Dnx", "-T1"}};

// The last column is the support value. Three parameters differ from mid-span: Bf, Dy and H2,
// whose support values come from Bf2, H3 and H4. An edge girder has its cantilever width appended
// at the end.
std::vector<Param> tParams(const char* site)
{
    std::vector<Param> p = {{"Bf", 180, u8"梁肋宽度", 250},
                            {"Dy", 200, u8"马蹄倒角高度", 70},
                            {"H2", 250, u8"马蹄底部高度", 50},
                            {"H", 1800, u8"梁高", 1800},
                            {"B0", 500, u8"顶板加腋等高端宽度", 500},
                            {"B1", 850, u8"T梁预制半宽", 850},
                            {"B2", 1000, u8"梁底 或 马蹄底宽度", 1000},
                            {"Bs", 250, u8"湿接缝半宽", 250},
                            {"T1", 180, u8"顶板厚度", 180},
                            {"T2", 220, u8"顶板加腋根部厚度", 220}};
    if (std::string(site) == u8"左边梁")
        p.push_back({"BxL", 1250, u8"左边梁悬臂宽度", 1250});
    if (std::string(site) == u8"右边梁")
        p.push_back({"BxR", 1300, u8"右边梁悬臂宽度", 1300});
    return p;
}

// B2 is expected as 500 although the input holds 1000, because the box outline uses it as a half
// width where the T outline writes B2/2. Unlike in the T girder, the cantilever parameters stand
// before B1, and B0 exists only for the edge girders.
std::vector<Param> boxParams(const char* site)
{
    std::vector<Param> p = {{"Bf", 180, u8"腹板厚度", 250}, {"T2", 220, u8"底板厚度", 300}, {"H", 1800, u8"梁高", 1800}};
    if (std::string(site) == u8"左边梁")
        p.push_back({"BxL", 1250, u8"左边梁悬臂长度", 1250});
    if (std::string(site) == u8"右边梁")
        p.push_back({"BxR", 1300, u8"右边梁悬臂长度", 1300});
    if (std::string(site) != u8"中梁")
        p.push_back({"B0", 500, u8"悬臂端等厚长度", 500});
    const std::vector<Param> rest = {{"B1", 850, u8"主梁预制半宽", 850},     {"B2", 500, u8"底板宽度", 500},
                                     {"Bs", 250, u8"湿接缝半宽", 250},       {"K", 4, u8"腹板斜率", 4},
                                     {"T0", 250, u8"顶板加腋后厚度", 250},   {"T1", 180, u8"顶板厚度", 180},
                                     {"Dwx", 200, u8"顶板外倒角宽度", 200},  {"Dnx1", 50, u8"底板内倒角宽度", 50},
                                     {"Dny1", 50, u8"底板内倒角高度", 50},   {"Dnx", 250, u8"顶板内倒角宽度", 250},
                                     {"Dny", 70, u8"顶板内倒角高度", 70}};
    p.insert(p.end(), rest.begin(), rest.end());
    return p;
}

// The haunch beside the web, as width, height and flange thickness. At mid-span these are 850 -
// 500 - 180/2 = 260, 220 - 180 = 40 and 180, which agrees with the corners -B1+B0 and -Bf/2 of the
// outline. in is false for the T girder's free cantilever, while the box expects true on both
// sides.
Line tCantilever(const char* x, const char* bx, bool in)
{
    return {u8"悬臂线", x, bx, in, "B1-B0-Bf/2", "T2-T1", "T1"};
}

// A web line differs from the defaults in its two box widths, which both follow the parameter Bf.
Line web(const char* x, const char* bx) { return {u8"腹板线", x, bx, true, "100", "100", "100", "Bf", "Bf"}; }

std::vector<Case> cases()
{
    const Line tWeb = web("0", "0");
    const Line split = {u8"分梁线", "0", "0", true};
    // x is taken at the top of the web's outer face and bx at its foot; the T girder's web is
    // upright, so both are 0 there.
    const Line boxWebL = web("-B2-(H-T0)/K", "-B2");
    const Line boxWebR = web("B2+(H-T0)/K", "B2");
    return {
        {u8"T梁", u8"中梁", tParams(u8"中梁"), {{u8"T梁轮廓", tMiddle}},
         {tCantilever("-B1-Bs", "-B2/2", true), tCantilever("B1+Bs", "B2/2", true), tWeb}, u8"公路T梁", u8"上缘"},
        {u8"T梁", u8"左边梁", tParams(u8"左边梁"), {{u8"T梁轮廓", replaced(tMiddle, 15, {{"BxL", "-T1"}, {"BxL", "0"}})}},
         {tCantilever("-B1-Bs", "-B2/2", true), tCantilever("BxL", "B2/2", false), tWeb}, u8"公路T梁", u8"上缘"},
        {u8"T梁", u8"右边梁", tParams(u8"右边梁"), {{u8"T梁轮廓", replaced(tMiddle, 1, {{"-BxR", "0"}, {"-BxR", "-T1"}})}},
         {tCantilever("-BxR", "-B2/2", false), tCantilever("B1+Bs", "B2/2", true), tWeb}, u8"公路T梁", u8"上缘"},
        {u8"小箱梁", u8"中梁", boxParams(u8"中梁"), {{u8"小箱梁外轮廓", boxMiddle}, {u8"小箱梁内腔", boxCavity}},
         {{u8"悬臂线", "-B1-Bs", "-B2", true}, {u8"悬臂线", "B1+Bs", "B2", true}, split, boxWebL, boxWebR},
         u8"公路箱梁", u8"上下缘"},
        {u8"小箱梁", u8"左边梁", boxParams(u8"左边梁"), {{u8"小箱梁外轮廓", boxLeft}, {u8"小箱梁内腔", boxCavity}},
         {{u8"悬臂线", "-B1-Bs", "-B2", true}, {u8"悬臂线", "BxL", "B2", true}, split, boxWebL, boxWebR},
         u8"公路箱梁", u8"上下缘"},
        {u8"小箱梁", u8"右边梁", boxParams(u8"右边梁"), {{u8"小箱梁外轮廓", boxRight}, {u8"小箱梁内腔", boxCavity}},
         {{u8"悬臂线", "-BxR", "-B2", true}, {u8"悬臂线", "B1+Bs", "B2", true}, split, boxWebL, boxWebR},
         u8"公路箱梁", u8"上下缘"},
    };
}

// Line types and width line titles are held in the local encoding and must be converted before
// they can be compared with the u8 literals. The other texts are compared as they are.
std::string utf8(const std::string& local) { return Spanwork::string_to_utf8(local); }

} // namespace

TEST(GirderSection, ChangeParamPointsFollowTheZones)
{
    struct ZoneCase {
        std::vector<double> spans;
        std::vector<double> positions;
        std::vector<int> atSupport; // 1 for maxV
    };
    // In the overlapping case the pier is at 5, so its zone starts at 5 - 8.6 - 1.7 = -5.3, before
    // the girder begins. Positions are neither clamped nor sorted. No spans give no points, but
    // the parameter is still added.
    const std::vector<ZoneCase> zoneCases = {
        {{}, {}, {}},
        {{40}, {0, 1.56, 10.22, 29.78, 38.44, 40}, {1, 1, 0, 0, 1, 1}},
        {threeSpans, threeSpanPositions, {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}},
        // Zones that overlap stay in the order computed.
        {{5, 5}, {0, 1.56, 10.22, -5.3, -3.6, 13.6, 15.3, -0.22, 8.44, 10}, {1, 1, 0, 0, 1, 1, 0, 0, 1, 1}},
    };
    for (const ZoneCase& c : zoneCases) {
        Kq4Section section("s");
        // A parameter that is already there shows that create_changeparam appends and leaves
        // earlier rows alone.
        section.createAndAddParam("before", 1, "");
        // The default 3.5 differs from both 7.5 and 2.5, so taking it from either of them would
        // show.
        create_changeparam(section, 7.5, 2.5, c.spans, 1.56, 8.66, 8.6, 1.7, "P", 3.5, u8"备注");
        ASSERT_EQ(section.paramDataTable.size(), 2u);
        const ParamData& p = section.paramDataTable[1];
        EXPECT_EQ(p.strTitle, "P");
        EXPECT_EQ(p.defaultValue, 3.5);
        EXPECT_EQ(p.strRemark, u8"备注");
        ASSERT_EQ(p.controlPointTable.size(), c.positions.size());
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(p.controlPointTable[i].x, c.positions[i], 1e-9);
            EXPECT_EQ(p.controlPointTable[i].y, c.atSupport[i] ? 7.5 : 2.5);
            EXPECT_EQ(utf8(p.controlPointTable[i].strType), u8"直线");
        }
    }
    // The end points are E - L2 - L1, then E - L1, computed in that order.
    Kq4Section section("s");
    create_changeparam(section, 1, 0, {0.3}, 0.1, 0.2, 0, 0, "P", 0, "");
    // The comparison is exact on purpose: 0.3 - 0.2 - 0.1 and 0.3 - (0.1 + 0.2) round to different
    // doubles, so another order of subtraction fails here.
    EXPECT_EQ(section.paramDataTable[0].controlPointTable[3].x, 0.3 - 0.2 - 0.1);
    EXPECT_EQ(section.paramDataTable[0].controlPointTable[4].x, 0.3 - 0.1);
    // L1 = 0: two points at the girder start, both with the support value.
    Kq4Section start("s");
    create_changeparam(start, 9, 1, {20}, 0, 5, 0, 0, "P", 1, "");
    EXPECT_EQ(start.paramDataTable[0].controlPointTable[0].x, 0.0);
    // The repeated position is kept and not merged, so later points keep their index.
    EXPECT_EQ(start.paramDataTable[0].controlPointTable[1].x, 0.0);
    EXPECT_EQ(start.paramDataTable[0].controlPointTable[1].y, 9.0);
}

TEST(GirderSection, EachSiteAndTypeGetsItsFrame)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.type) + c.site);
        Spanwork::KQ4Model model;
        // With a section already in the model, the new one must be appended behind it.
        model.addSection(Kq4Section("earlier"));
        const Kq4Section returned =
            createSection(model, c.type, u8"中梁截面1", sampleInput(c.type), threeSpans, c.site);
        ASSERT_EQ(model.sectionList.size(), 2u);
        const Kq4Section& s = model.sectionList.back();
        EXPECT_EQ(s.strTitle, u8"中梁截面1");
        EXPECT_EQ(returned.strTitle, s.strTitle);

        ASSERT_EQ(s.paramDataTable.size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            const Param& e = c.params[i];
            const ParamData& p = s.paramDataTable[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(p.strTitle, e.name);
            EXPECT_EQ(p.defaultValue, e.value);
            EXPECT_EQ(p.strRemark, e.remark);
            // Equal values at support and mid-span must leave the table empty, not filled with
            // equal points.
            if (e.support == e.value) {
                EXPECT_TRUE(p.controlPointTable.empty());
                continue;
            }
            ASSERT_EQ(p.controlPointTable.size(), threeSpanPositions.size());
            for (std::size_t k = 0; k < threeSpanPositions.size(); ++k) {
                EXPECT_NEAR(p.controlPointTable[k].x, threeSpanPositions[k], 1e-9);
                // Positions alternate in pairs, two with the support value and then two with the
                // mid-span value: 0 and 1.56 are support, 10.22 and 19.7 mid-span, 21.4 and 38.6
                // support again around the pier.
                const bool support = k % 4 < 2;
                EXPECT_EQ(p.controlPointTable[k].y, support ? e.support : e.value) << k;
            }
        }

        ASSERT_EQ(s.regionsTable.size(), c.regions.size());
        for (std::size_t r = 0; r < c.regions.size(); ++r) {
            const auto* region = dynamic_cast<const RegionSection*>(s.regionsTable[r].get());
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(region->strTitle, c.regions[r].first);
            // The cavity is the second region and the only one marked empty; a T girder has just
            // its solid outline.
            EXPECT_EQ(region->bEmpty, r == 1);
            const Points& points = c.regions[r].second;
            ASSERT_EQ(region->coordValuetable.size(), points.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                // Columns 3 and 4 hold the formulas for x and y; the other four must stay blank.
                const auto& row = region->coordValuetable[k];
                EXPECT_EQ(row[3], points[k].first) << k;
                EXPECT_EQ(row[4], points[k].second) << k;
                EXPECT_EQ(row[0] + row[1] + row[2] + row[5], "") << k;
            }
        }

        // A wet joint exists on each side that has a neighbour. The left girder's cantilever is on
        // +x, so it keeps only SL at -B1, and the right girder keeps only SR at B1.
        const bool left = std::string(c.site) != u8"右边梁";
        const bool right = std::string(c.site) != u8"左边梁";
        std::vector<std::string> joints, strips;
        for (const ConstructionJoint& j : s.constructionJointTable)
            joints.push_back((j.bToLeft ? "L " : "R ") + j.subSectionName + " " + j.strPos + " " + j.applySection);
        std::vector<std::string> expectedJoints;
        if (left)
            expectedJoints.push_back(u8"L SL -B1 主截面");
        if (right)
            expectedJoints.push_back(u8"R SR B1 主截面");
        EXPECT_EQ(joints, expectedJoints);

        ASSERT_EQ(s.supportPositionTable.size(), 1u);
        EXPECT_EQ(s.supportPositionTable[0].strTitle, u8"支座位");
        EXPECT_EQ(s.supportPositionTable[0].posX, "0");
        EXPECT_EQ(s.supportPositionTable[0].posY, "-H");
        ASSERT_EQ(s.tendonRelLineTable.size(), 1u);
        const TendonRelLine& t = s.tendonRelLineTable[0];
        EXPECT_EQ(t.strTitle + "|" + t.strType + "|" + t.posX + "|" + t.posY, u8"梁体中心|横向布置|0|-H/2");
        EXPECT_EQ(t.strAngle, 0.0);

        ASSERT_EQ(s.validCalWidthTable.size(), c.lines.size());
        // The first number is read and not fixed, so the test does not depend on how many lines
        // were titled before; only the step from the first cantilever line to the second is
        // checked.
        int firstCantilever = 0;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const Line& e = c.lines[i];
            const ValidCalWidth& v = s.validCalWidthTable[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(utf8(v.controlLineType), e.type);
            EXPECT_EQ(v.strX, e.x);
            EXPECT_EQ(v.strBX, e.bx);
            EXPECT_EQ(v.strBH, e.bh);
            EXPECT_EQ(v.strHH, e.hh);
            EXPECT_EQ(v.strHF, e.hf);
            EXPECT_EQ(v.bIn, e.in);
            EXPECT_EQ(v.boxW, e.boxW);
            EXPECT_EQ(v.boxBW, e.boxBW);
            // Titles run on per line type: the two cantilever lines follow each other.
            const std::string title = utf8(v.strTitle);
            // Must stop the test on a mismatch, since the text behind the prefix is read as a
            // number next.
            ASSERT_EQ(title.rfind(e.type, 0), 0u) << title;
            const int number = std::stoi(title.substr(e.type.size()));
            if (i == 0) {
                firstCantilever = number;
            } else if (i == 1) {
                EXPECT_EQ(number, firstCantilever + 1);
            }
        }

        // Each sub-section is joined into one text so that a failure shows the whole row;
        // std::to_string writes a zero double as 0.000000. The main section has structure order 1,
        // the joint strips 2,3.
        for (const TranSubSectionInfo& sub : s.subSectionDefine)
            strips.push_back(sub.strSectionFlag + "|" + sub.strMat + "|" + sub.structureOrder + "|" +
                             sub.effectiveWidthMode + "|" + sub.effectiveWidthType + "|" +
                             std::to_string(sub.nDefaultNumber) + "|" + std::to_string(sub.atmoLength) + "|" +
                             sub.reinforceSection + "|" + std::to_string(sub.matAge));
        std::vector<std::string> expectedStrips = {std::string(u8"主截面|C50|1|") + c.mainStructure + "|" + c.mainType +
                                                   u8"|5|0.000000|不加固|0.000000"};
        if (left)
            expectedStrips.push_back(u8"SL|C50|2,3|全部有效|上下缘|5|0.000000|不加固|0.000000");
        if (right)
            expectedStrips.push_back(u8"SR|C50|2,3|全部有效|上下缘|5|0.000000|不加固|0.000000");
        EXPECT_EQ(strips, expectedStrips);

        EXPECT_EQ(s.baseData.beamLineX, "0");
        EXPECT_EQ(s.baseData.beamLineY, u8"顶缘");
        EXPECT_EQ(s.baseData.splitNumber, 0);
        EXPECT_EQ(s.baseData.strSecType, u8"自动判断");
        EXPECT_EQ(s.baseData.bAutoSortPoint, 0);
        EXPECT_EQ(s.baseData.neutralAxisType, 0);
        // In memory both lists end with their separator; the file form drops it, as
        // FileFormShowsModesAndAsphalt expects.
        EXPECT_EQ(s.baseData.strGradientCInfo, "d:100;");
        EXPECT_EQ(s.strTemMode, u8"公路15混凝土桥升温模式,公路15混凝土桥降温模式,");
    }
}

TEST(GirderSection, FileFormShowsModesAndAsphalt)
{
    Spanwork::KQ4Model model;
    createSection(model, u8"T梁", u8"左边梁截面", sampleInput(u8"T梁"), {40}, u8"左边梁");
    nlohmann::json j;
    model.sectionList.back().toJson2(j);
    EXPECT_EQ(j.at("strTemMode"), u8"公路15混凝土桥升温模式,公路15混凝土桥降温模式");
    EXPECT_EQ(j.at("baseData").at("strGradientCInfo"), "d:100");
    // The first parameter is Bf, which varies, and a single span has three points at each end.
    EXPECT_EQ(j.at("paramDataTable").at(0).at("controlPointTable").size(), 6u);
}

// A type that is neither of the two known ones is not refused: it gets the joints, two
// sub-sections and the support, but no parameters, outline or width lines. A middle girder of a
// known type has three sub-sections, the main one included.
TEST(GirderSection, OtherTypeGetsOnlyTheCommonFrame)
{
    Spanwork::KQ4Model model;
    createSection(model, u8"箱梁", u8"中梁截面2", sampleInput(u8"箱梁"), threeSpans, u8"中梁");
    const Kq4Section& s = model.sectionList.back();
    EXPECT_TRUE(s.paramDataTable.empty());
    EXPECT_TRUE(s.regionsTable.empty());
    EXPECT_TRUE(s.validCalWidthTable.empty());
    EXPECT_EQ(s.constructionJointTable.size(), 2u);
    EXPECT_EQ(s.subSectionDefine.size(), 2u);
    EXPECT_EQ(s.supportPositionTable.size(), 1u);
}

TEST(DiaphragmSection, RectangleWithItsSettings)
{
    Spanwork::KQ4Model model;
    // The input gives the width D first and the height H second, while the parameter table has H
    // first.
    createHLSection(model, u8"端横梁", {500, 2200});
    createXNHLSection(model, u8"虚拟横梁A", {600, 200});
    ASSERT_EQ(model.sectionList.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Kq4Section& s = model.sectionList[i];
        SCOPED_TRACE(s.strTitle);
        const double D = i == 0 ? 500 : 600;
        const double H = i == 0 ? 2200 : 200;
        ASSERT_EQ(s.paramDataTable.size(), 2u);
        EXPECT_EQ(s.paramDataTable[0].strTitle + s.paramDataTable[0].strRemark, u8"H横梁高");
        EXPECT_EQ(s.paramDataTable[0].defaultValue, H);
        EXPECT_EQ(s.paramDataTable[1].strTitle + s.paramDataTable[1].strRemark, u8"D横梁宽");
        EXPECT_EQ(s.paramDataTable[1].defaultValue, D);
        EXPECT_TRUE(s.paramDataTable[0].controlPointTable.empty());
        ASSERT_EQ(s.regionsTable.size(), 1u);
        const auto* region = dynamic_cast<const RegionSection*>(s.regionsTable[0].get());
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->strTitle, u8"横梁轮廓");
        EXPECT_FALSE(region->bEmpty);
        std::string points;
        for (const auto& row : region->coordValuetable)
            points += row[3] + "," + row[4] + ";";
        // The rectangle hangs below the top edge, from -H to 0, and is centred on x = 0.
        EXPECT_EQ(points, "-D/2,-H;D/2,-H;D/2,0;-D/2,0;");
        ASSERT_EQ(s.subSectionDefine.size(), 1u);
        const TranSubSectionInfo& sub = s.subSectionDefine[0];
        // The two kinds differ in material: the virtual diaphragm uses the C50 that leaves out
        // shrinkage and creep.
        EXPECT_EQ(sub.strSectionFlag + "|" + sub.strMat + "|" + sub.structureOrder + "|" + sub.effectiveWidthMode +
                      "|" + sub.effectiveWidthType + "|" + sub.reinforceSection,
                  std::string(u8"主截面|") + (i == 0 ? u8"C50" : u8"C50不计收缩徐变") + u8"|1|全部有效|上下缘|不加固");
        EXPECT_EQ(sub.nDefaultNumber, 5);
        EXPECT_EQ(s.baseData.bAutoSortPoint, 0);
        EXPECT_EQ(s.baseData.neutralAxisType, 0);
        EXPECT_EQ(s.baseData.beamLineY, u8"顶缘");
        EXPECT_TRUE(s.constructionJointTable.empty());
        EXPECT_TRUE(s.supportPositionTable.empty());
        EXPECT_TRUE(s.tendonRelLineTable.empty());
        EXPECT_TRUE(s.validCalWidthTable.empty());
    }
    EXPECT_EQ(model.sectionList[0].strTemMode, u8"公路15混凝土桥升温模式,公路15混凝土桥降温模式,");
    EXPECT_EQ(model.sectionList[0].baseData.strGradientCInfo, "d:100;");
    // The virtual diaphragm also gets no temperature modes and no gradient setting, unlike the
    // real one.
    EXPECT_EQ(model.sectionList[1].strTemMode, "");
    EXPECT_EQ(model.sectionList[1].baseData.strGradientCInfo, "");
}
