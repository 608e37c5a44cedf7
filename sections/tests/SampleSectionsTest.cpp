/*
 * Runs the sample methods of Kq4Section and compares what they put into the section's lists, from
 * list sizes down to single titles, expressions and numbers. The samples table pairs a method with
 * the list sizes one call must leave on a new section, and both the size test and the round-trip
 * test walk through it. Running numbers in titles come from counters that outlive a single
 * section, so the tests compare differences between numbers, not fixed values. The last test ties
 * two samples together by evaluating the outline of one with the parameters of the other.
 */
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sections/Kq4Section.h"

namespace {

using Sample = void (Kq4Section::*)();
using Sizes = std::map<std::string, std::size_t>;

// The size of every list of the section, empty ones left out.
Sizes tableSizes(const Kq4Section& s)
{
    // A list that is not entered here is not watched: a sample could fill it without any size test
    // noticing. The two main entries count the property values of single members, not records in a
    // table.
    const Sizes all = {
        {"pLineTable", s.pLineTable.size()},
        {"regionsTable", s.regionsTable.size()},
        {"regionValueTable", s.regionValueTable.size()},
        {"steelPlateValueTable", s.steelPlateValueTable.size()},
        {"cableAnchorTable", s.cableAnchorTable.size()},
        {"supportPositionTable", s.supportPositionTable.size()},
        {"stressCalPointTable", s.stressCalPointTable.size()},
        {"tendonRelLineTable", s.tendonRelLineTable.size()},
        {"validCalWidthTable", s.validCalWidthTable.size()},
        {"paramDataTable", s.paramDataTable.size()},
        {"constructionJointTable", s.constructionJointTable.size()},
        {"InstallInfoArr", s.InstallInfoArr.size()},
        {"DimInfoArr", s.DimInfoArr.size()},
        {"fixDimInfoTable", s.fixDimInfoTable.size()},
        {"sectionFactorTable", s.sectionFactorTable.size()},
        {"sectionValueTable", s.sectionValueTable.size()},
        {"steelPlateTable", s.steelPlateTable.size()},
        {"fiberboardReinforceTable", s.fiberboardReinforceTable.size()},
        {"bendingSectionTable", s.bendingSectionTable.size()},
        {"stiffeningRibTable", s.stiffeningRibTable.size()},
        {"subSectionDefine", s.subSectionDefine.size()},
        {"mainSectionFactor", s.mainSectionFactor.propertyValues.size()},
        {"mainSectionValue", s.mainSectionValue.propertyValues.size()},
        {"namedValues", s.namedValues.size()},
        {"keyPosList", s.keyPosList.size()},
    };
    // Dropping the zero sizes lets a sample's row name just the lists it fills, and an unexpected
    // list then shows up as an extra entry.
    Sizes filled;
    for (const auto& entry : all)
        if (entry.second)
            filled.insert(entry);
    return filled;
}

// The sizes hold for one call on a new section. An empty map, as for initStrTitle, means that no
// list is touched. The round-trip test runs the rows in this order on one section, and its
// expected region count is the sum of the regionsTable entries.
const struct SampleCase {
    const char* name;
    Sample fill;
    Sizes sizes;
} samples[] = {
    {"initStrTitle", &Kq4Section::initStrTitle, {}},
    {"initGBJiaGu",
     &Kq4Section::initGBJiaGu,
     {{"steelPlateTable", 1}, {"fiberboardReinforceTable", 1}, {"bendingSectionTable", 1}}},
    {"initPLineTable", &Kq4Section::initPLineTable, {{"pLineTable", 2}}},
    {"initSGF", &Kq4Section::initSGF, {{"constructionJointTable", 2}}},
    {"initSectinPropertyValue",
     &Kq4Section::initSectinPropertyValue,
     {{"sectionFactorTable", 1}, {"sectionValueTable", 1}, {"mainSectionFactor", 8}, {"mainSectionValue", 13}}},
    {"initTendonRelLine", &Kq4Section::initTendonRelLine, {{"tendonRelLineTable", 2}}},
    {"initcableAnchorTable", &Kq4Section::initcableAnchorTable, {{"cableAnchorTable", 2}}},
    {"initsubSectionDefine", &Kq4Section::initsubSectionDefine, {{"subSectionDefine", 1}}},
    {"testRegionSection",
     &Kq4Section::testRegionSection,
     {{"regionsTable", 2}, {"fixDimInfoTable", 14}, {"paramDataTable", 1}}},
    {"testRib", &Kq4Section::testRib, {{"stiffeningRibTable", 5}}},
    {"testSmallBox",
     &Kq4Section::testSmallBox,
     {{"paramDataTable", 13}, {"regionsTable", 2}, {"constructionJointTable", 2}}},
    {"testStandarSection", &Kq4Section::testStandarSection, {{"regionsTable", 3}}},
    {"testSteelBox", &Kq4Section::testSteelBox, {{"regionsTable", 8}, {"paramDataTable", 2}}},
    {"testStressCalPoint", &Kq4Section::testStressCalPoint, {{"stressCalPointTable", 5}}},
    {"testSupportPos", &Kq4Section::testSupportPos, {{"supportPositionTable", 2}}},
    {"testValidCalWidth", &Kq4Section::testValidCalWidth, {{"validCalWidthTable", 5}}},
};

template <class P>
const P& partAt(const std::vector<Kq4Section::Part>& parts, std::size_t i)
{
    // A bad index throws std::out_of_range and a part of another type throws std::bad_cast, and
    // both fail the test. The tests can therefore use the result without checking the type. The
    // reference is valid as long as the part itself lives.
    return dynamic_cast<const P&>(*parts.at(i));
}

using Row = std::array<std::string, 6>;

// A row with expressions alone. Comparing whole rows with it also shows that the number columns
// are empty.
Row exprRow(const std::string& x, const std::string& y) { return {"", "", "", x, y, ""}; }

// The running number after a title's prefix.
int titleNumber(const std::string& title, const std::string& prefix)
{
    EXPECT_EQ(title.substr(0, prefix.size()), prefix) << title;
    // stoi throws when no number follows the prefix, so a title without a running number fails the
    // test here.
    return std::stoi(title.substr(prefix.size()));
}

} // namespace

// Each sample on a new section fills exactly its own tables; a second call
// appends again (single members keep their size).
TEST(SampleSections, EachFillsOnlyItsTables)
{
    for (const SampleCase& c : samples) {
        // A new section for each case keeps the lists of one sample from showing up in the sizes
        // of the next.
        Kq4Section section("S");
        (section.*c.fill)();
        EXPECT_EQ(tableSizes(section), c.sizes) << c.name;
        (section.*c.fill)();
        // The second call doubles the tables, for example 5 ribs to 10, while mainSectionFactor
        // stays at 8 and mainSectionValue at 13 because their contents are replaced.
        Sizes twice = c.sizes;
        for (auto& entry : twice)
            if (entry.first != "mainSectionFactor" && entry.first != "mainSectionValue")
                entry.second *= 2;
        EXPECT_EQ(tableSizes(section), twice) << c.name;
    }
}

TEST(SampleSections, TitlesPropertiesAndStrengthening)
{
    Kq4Section section("S");
    // The old text ends in a comma, as a list to be extended would; the check below shows that the
    // sample replaces it.
    section.strTemMode = "old,";
    section.initStrTitle();
    EXPECT_EQ(section.strTemMode, "英国BS5400钢箱梁升温,英国BS5400钢箱梁降温");
    EXPECT_EQ(section.strTitle, "主梁截面Test");

    // The old title must be gone after the calls, which shows that the main member is set anew as
    // a whole.
    section.mainSectionFactor.strSectionTitle = "old";
    section.initSectinPropertyValue();
    // The second call makes entry 1 of both tables available to the checks below, and it shows
    // that the main members still hold 8 and 13 values.
    section.initSectinPropertyValue();
    EXPECT_EQ(section.sectionFactorTable.at(1).strSectionTitle, "测试");
    EXPECT_EQ(section.sectionFactorTable.at(1).propertyValues, std::vector<std::string>(8, "1000"));
    EXPECT_EQ(section.sectionValueTable.at(1).strSectionTitle, "测试");
    EXPECT_EQ(section.sectionValueTable.at(1).propertyValues, std::vector<std::string>(13, "2000"));
    EXPECT_EQ(section.mainSectionFactor.strSectionTitle, "");
    EXPECT_EQ(section.mainSectionFactor.propertyValues, std::vector<std::string>(8, "90"));
    EXPECT_EQ(section.mainSectionValue.strSectionTitle, "");
    EXPECT_EQ(section.mainSectionValue.propertyValues, std::vector<std::string>(13, "50"));

    section.initGBJiaGu();
    const SteelPlateReinforce& plate = section.steelPlateTable.at(0);
    // The fields are gathered into one list so that a failure prints them side by side. Their
    // order here must match the expected list; mat comes last and is empty.
    EXPECT_EQ((std::vector<std::string>{plate.strType, plate.thickness, plate.width, plate.angle, plate.count,
                                        plate.dist, plate.beginPos, plate.endPos, plate.mat}),
              (std::vector<std::string>{"测试", "20", "20", "0", "20", "20", "20", "40", ""}));
    const FiberboardReinforce& sheet = section.fiberboardReinforceTable.at(0);
    EXPECT_EQ((std::vector<std::string>{sheet.strFlag, sheet.thickness, sheet.width, sheet.angle, sheet.layer,
                                        sheet.topLayeringWidth, sheet.botLayeringWidth, sheet.topToEdgeDist,
                                        sheet.count, sheet.dist, sheet.beginPos, sheet.endPos, sheet.mat}),
              (std::vector<std::string>{"测试", "20", "20", "0", "20", "20", "20", "20", "20", "20", "20", "40", ""}));
    const PasteBendingSection& bending = section.bendingSectionTable.at(0);
    EXPECT_EQ((std::vector<std::string>{bending.strFlag, bending.thickness, bending.width, bending.verticalPos,
                                        bending.beginPos, bending.endPos}),
              (std::vector<std::string>{"测试", "20", "20", "20", "20", "20"}));
    // The record takes over the id of its section, and the JSON checked below must carry the same
    // one.
    EXPECT_EQ(bending.id, section.getID());
    nlohmann::json j;
    section.toJson2(j);
    EXPECT_EQ(j.at("bendingSectionTable").at(0).at("id"), section.getID());
}

TEST(SampleSections, AuxiliaryLines)
{
    Kq4Section section("S");
    section.initPLineTable();
    const auto& first = partAt<RegionSection>(section.pLineTable, 0);
    const auto& second = partAt<RegionSection>(section.pLineTable, 1);
    // The counter's start depends on what ran before in the process, so only the step of 1 between
    // the two lines is fixed.
    EXPECT_EQ(titleNumber(second.strTitle, "辅助线"), titleNumber(first.strTitle, "辅助线") + 1);
    EXPECT_EQ(first.regionType, "辅助线");
    EXPECT_FALSE(first.bClose || second.bClose);
    EXPECT_EQ(first.isIsotherm, 1);
    // The first line has a mode text but no temperature texts, and the second has no mode text at
    // all.
    EXPECT_EQ((std::vector<std::string>{first.addTMode, first.m_addT, first.m_downTMode, first.m_downT}),
              (std::vector<std::string>{"升温模式", "", "", ""}));
    EXPECT_EQ(second.isIsotherm, 0);
    EXPECT_EQ(second.addTMode, "");
    // These points use the number columns and leave the expression columns empty, the reverse of
    // exprRow. The second line mirrors the first in x.
    EXPECT_EQ(first.coordValuetable, (std::vector<Row>{{"-6900", "-1459.02795", "", "", "", ""},
                                                        {"-6500", "-1459.02795", "", "", "", ""}}));
    EXPECT_EQ(second.coordValuetable, (std::vector<Row>{{"6900", "-1459.02795", "", "", "", ""},
                                                         {"6500", "-1459.02795", "", "", "", ""}}));
}

TEST(SampleSections, JointsTendonLinesAnchorsSubSectionsSupports)
{
    Kq4Section section("S");
    section.initSGF();
    // testSmallBox appends the same pair of joints as initSGF, which makes four: entries 0 and 1
    // from the first call, 2 and 3 from the second.
    section.testSmallBox();
    ASSERT_EQ(section.constructionJointTable.size(), 4u);
    // The step of 2 walks over the pairs, left joint first.
    for (std::size_t i = 0; i < 4; i += 2) {
        const ConstructionJoint& left = section.constructionJointTable[i];
        const ConstructionJoint& right = section.constructionJointTable[i + 1];
        EXPECT_TRUE(left.bToLeft);
        EXPECT_FALSE(right.bToLeft);
        // The texts are compared joined, in the order sub-section, position, applied section.
        EXPECT_EQ(left.subSectionName + left.strPos + left.applySection, "s1-625主截面");
        EXPECT_EQ(right.subSectionName + right.strPos + right.applySection, "s2625主截面");
        EXPECT_EQ(left.strTitle, "");
    }

    section.initTendonRelLine();
    const TendonRelLine& line = section.tendonRelLineTable.at(1);
    EXPECT_EQ(line.posX + " " + line.posY, "9300.89045 -2007.7088");
    EXPECT_EQ(line.strType, "横竖向布置");
    EXPECT_EQ(line.strAngle, 0.0);
    // Both records come from one call, so their numbers follow each other directly.
    EXPECT_EQ(titleNumber(line.strTitle, "钢束位"), titleNumber(section.tendonRelLineTable[0].strTitle, "钢束位") + 1);

    section.initcableAnchorTable();
    const CableAnchor& anchor = section.cableAnchorTable.at(1);
    EXPECT_EQ(anchor.posX + " " + anchor.posY, "-15298.94727 -1431.82434");
    // The position is held twice, as text in posX and posY and as a number in dx and dy. The two
    // forms must agree.
    EXPECT_EQ(anchor.dx, -15298.94727);
    EXPECT_EQ(anchor.dy, -1431.82434);
    EXPECT_EQ(anchor.vertCalMethod, "偏位法");

    section.initsubSectionDefine();
    const TranSubSectionInfo& info = section.subSectionDefine.at(0);
    EXPECT_EQ(info.strSectionFlag + info.strMat + info.effectiveWidthMode, "主截面Q345公路钢梁");
    EXPECT_EQ(info.structureOrder, "1");
    EXPECT_EQ(info.effectiveWidthType, "上下缘");
    EXPECT_EQ(info.reinforceSection, "不加固");

    section.testSupportPos();
    const SupportPosition& support = section.supportPositionTable.at(0);
    EXPECT_EQ(support.posX + " " + support.posY, "-1700 -2000");
    // The two supports get consecutive numbers and lie on either side of the middle, at -1700 and
    // 1700.
    EXPECT_EQ(titleNumber(section.supportPositionTable.at(1).strTitle, "支座位"),
              titleNumber(support.strTitle, "支座位") + 1);
    EXPECT_EQ(section.supportPositionTable.at(1).posX, "1700");
}

TEST(SampleSections, RegionSectionOutlinesDimensionsAndParameter)
{
    Kq4Section section("S");
    section.testRegionSection();
    const auto& outer = partAt<RegionSection>(section.regionsTable, 0);
    const auto& inner = partAt<RegionSection>(section.regionsTable, 1);
    EXPECT_FALSE(outer.bClose);
    EXPECT_TRUE(inner.bClose);
    EXPECT_FALSE(outer.bEmpty || inner.bEmpty);
    // The joined text is empty only if both titles are.
    EXPECT_EQ(outer.strTitle + inner.strTitle, "");
    EXPECT_EQ(outer.regionType, "坐标截面");
    ASSERT_EQ(outer.coordValuetable.size(), 11u);
    // The corners are stored as expressions of the section's dimensions and are not evaluated
    // here. The last test of this file evaluates the inner outline.
    EXPECT_EQ(outer.coordValuetable[3], exprRow("-B2-(H-T0)/K-Dwx", "-T1"));
    EXPECT_EQ(outer.coordValuetable[10], exprRow("B1", "0"));
    ASSERT_EQ(inner.coordValuetable.size(), 8u);
    EXPECT_EQ(inner.coordValuetable[0], exprRow("-B2-(H-T0)/K+Bf+Dnx", "-T1"));
    EXPECT_EQ(inner.coordValuetable[5], exprRow("B2+(T2+Dny1)/K-Bf", "-H+T2+Dny1"));

    ASSERT_EQ(section.fixDimInfoTable.size(), 14u);
    // Collecting the titles in one text checks their order and their number together, and the
    // indices used further down rely on that order.
    std::string titles;
    for (const ParamData& dim : section.fixDimInfoTable) {
        titles += dim.strTitle + " ";
        EXPECT_TRUE(dim.leftLinkage) << dim.strTitle;
        // B1 and B2 are linked on the left side only, and they are the two left out of the check
        // for empty point lists below. The other twelve are linked on both sides and carry no
        // points of their own.
        EXPECT_EQ(dim.rightLinkage, dim.strTitle != "B1" && dim.strTitle != "B2") << dim.strTitle;
        EXPECT_EQ(dim.strLeftRegion + dim.strRightRegion + dim.strLeftSection + dim.strRightSection, "");
        EXPECT_EQ(dim.dScale, 1.0);
        if (dim.strTitle != "B1" && dim.strTitle != "B2") {
            EXPECT_TRUE(dim.startPt.empty() && dim.endPt.empty()) << dim.strTitle;
        }
    }
    EXPECT_EQ(titles, "Dny Dnx Dnx1 Dny1 K Bf B1 Bs B2 T1 T0 T2 Dwx H ");
    // Positions in the title list above: 5 is Bf, 6 is B1, 7 is Bs, 8 is B2, 10 is T0 and 13 is H.
    const ParamData& bf = section.fixDimInfoTable[5];
    EXPECT_EQ(bf.strRemark, "腹板水平宽度");
    EXPECT_EQ(bf.defaultValue, 180);
    EXPECT_EQ(bf.strDimType, "DX");
    EXPECT_EQ(bf.leftPtIndex, 4);
    EXPECT_EQ(bf.rightPtIndex, 1);
    EXPECT_EQ(bf.dOffset, 100);
    const ParamData& b2 = section.fixDimInfoTable[8];
    EXPECT_EQ(b2.dOffset, -125.64501953125);
    // The y of both points is -1200 plus the offset, 1200 being the default of H: -1200 -
    // 125.64501953125 = -1325.64501953125.
    EXPECT_EQ(b2.startPt, (std::vector<double>{0, -1325.64501953125, 0}));
    EXPECT_EQ(b2.endPt, (std::vector<double>{-500, -1325.64501953125, 0}));
    EXPECT_EQ(section.fixDimInfoTable[6].startPt, (std::vector<double>{0, 100, 0}));
    EXPECT_EQ(section.fixDimInfoTable[6].endPt, (std::vector<double>{-1200, 100, 0}));
    EXPECT_EQ(section.fixDimInfoTable[7].dOffset, 77.7883071899414);
    EXPECT_EQ(section.fixDimInfoTable[10].dOffset, -1052.5701293945312);
    EXPECT_EQ(section.fixDimInfoTable[13].strDimType, "DY");
    EXPECT_EQ(section.fixDimInfoTable[13].leftPtIndex, 9);

    const ParamData& h = section.paramDataTable.at(0);
    EXPECT_EQ(h.strTitle, "H");
    EXPECT_EQ(h.defaultValue, 1200);
    ASSERT_EQ(h.controlPointTable.size(), 4u);
    const ParamPoint& l1 = h.controlPointTable[1];
    EXPECT_EQ(l1.x, 10);
    EXPECT_EQ(l1.y, 1200);
    // Joined from the position name L1, the curve type 抛物线 and the function text 1,2. Entry 2 has
    // the type 直线 instead.
    EXPECT_EQ(l1.strX + l1.strType + l1.strFunction, "L1抛物线1,2");
    const ParamPoint& r = h.controlPointTable[3];
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.strX + r.strType + r.strFunction, "R抛物线0,2");
    EXPECT_EQ(h.controlPointTable[2].strType, "直线");
}

TEST(SampleSections, Ribs)
{
    Kq4Section section("S");
    section.testRib();
    const struct {
        const char* title;
        const char* className;
        std::size_t parameters;
    } expected[] = {{"板肋JA", "PlateRib", 2},
                    {"L肋", "LShapeRib", 5},
                    {"T肋", "TShapeRib", 6},
                    {"闭口加劲肋", "UShapeRib", 5},
                    {"板肋Jb", "PlateRib", 2}};
    ASSERT_EQ(section.stiffeningRibTable.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Trans_Rib& rib = section.stiffeningRibTable[i];
        EXPECT_EQ(rib.m_strTitle, expected[i].title);
        EXPECT_EQ(rib.className, expected[i].className);
        // The five ribs run through types 0 to 3 and start again at 0, so the first and the last
        // are both plate ribs. className follows from the type.
        EXPECT_EQ(rib.m_nType, static_cast<int>(i % 4));
        EXPECT_EQ(rib.m_Parameters.size(), expected[i].parameters);
        // Every parameter carries its content in the expression text; the value text stays empty
        // even where a plain number was given.
        for (const Trans_CSectionCoorValue_UI& p : rib.m_Parameters)
            EXPECT_EQ(p.m_strValue, "");
    }
    const Trans_Rib& u = section.stiffeningRibTable[3];
    EXPECT_EQ(u.m_hs, 280);
    EXPECT_EQ(u.m_ts, 8);
    EXPECT_EQ(u.m_bs0, 170);
    EXPECT_EQ(u.m_ts0, 300);
    EXPECT_EQ(u.m_bBDWY, 0);
    // The sizes 280, 300 and 170 checked above are written into the text as digits. The expression
    // is stored, not evaluated.
    EXPECT_EQ(u.m_Parameters[0].m_strExp, "sqrt( (280)*(280) +  0.25*( (300)*(170)- (300)*(170) ) )");
    EXPECT_EQ(u.m_Parameters[1].m_strExp, "Uf");
    EXPECT_EQ(section.stiffeningRibTable[1].m_Parameters[2].m_strExp, "(120) - (20)");
    // A plain number is stored as text too, without decimals.
    EXPECT_EQ(section.stiffeningRibTable[4].m_Parameters[0].m_strExp, "240");
}

TEST(SampleSections, SmallBox)
{
    Kq4Section section("S");
    section.testSmallBox();
    std::string params;
    for (const ParamData& p : section.paramDataTable) {
        // The cast makes to_string print 1800 instead of 1800.000000, which suits these whole
        // numbers.
        params += p.strTitle + "=" + std::to_string(static_cast<int>(p.defaultValue)) + " ";
        EXPECT_EQ(p.strRemark, "");
        // H is the one parameter that changes along the girder; the others keep their default at
        // any position.
        if (p.strTitle != "H") {
            EXPECT_TRUE(p.controlPointTable.empty()) << p.strTitle;
        }
    }
    EXPECT_EQ(params, "H=1800 B1=3000 B2=1500 K=2 T0=300 T1=200 T2=200 Bf=180 Dwx=200 Dnx1=150 Dny1=150 "
                      "Dnx=100 Dny=100 ");
    const std::vector<ParamPoint>& points = section.paramDataTable[0].controlPointTable;
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[2].x, 12);
    // H has come down from its default of 1800 to 1500 at 12 m. The last test relies on 1500 at 15
    // m as well.
    EXPECT_EQ(points[2].y, 1500);
    EXPECT_EQ(points[5].x, 30);
    EXPECT_EQ(points[5].strType, "直线");

    const auto& outer = partAt<RegionSection>(section.regionsTable, 0);
    EXPECT_EQ(outer.strTitle, "小箱梁外轮廓");
    EXPECT_EQ(outer.regionType, "坐标截面");
    EXPECT_FALSE(outer.bClose || outer.bEmpty);
    ASSERT_EQ(outer.coordValuetable.size(), 10u);
    // The outer outline stays in terms of the parameters and so follows H, whereas the cell below
    // is given in plain numbers.
    EXPECT_EQ(outer.coordValuetable[6], exprRow("B2+(H-T0)/K", "-H"));
    EXPECT_EQ(outer.coordValuetable[7], exprRow("B2+(H-T0)/K+Dwx", "-T1"));
    const auto& cell = partAt<RegionSection>(section.regionsTable, 1);
    EXPECT_EQ(cell.strTitle, "小箱梁内腔");
    // The cell is marked empty, which makes it an opening in the outer outline. bClose is false
    // for both parts.
    EXPECT_TRUE(cell.bEmpty);
    EXPECT_FALSE(cell.bClose);
    ASSERT_EQ(cell.coordValuetable.size(), 8u);
    // The numbers stand in the expression columns, where a constant is a valid expression, so the
    // cell does not change along the girder.
    EXPECT_EQ(cell.coordValuetable[1], exprRow("-1920", "-300"));
    EXPECT_EQ(cell.coordValuetable[4], exprRow("1345", "-1300"));
}

TEST(SampleSections, StandardShapeAndPolyline)
{
    Kq4Section section("S");
    // The shape counter: the sample's circle draws two numbers.
    const ShapeSection before;
    // This call must stay between the two probe shapes, because the numbers they draw enclose
    // those drawn by the sample.
    section.testStandarSection();
    const ShapeSection after;
    ASSERT_EQ(section.regionsTable.size(), 3u);
    const auto& profile = partAt<StandardSection>(section.regionsTable, 0);
    EXPECT_EQ(profile.regionType, "标准截面");
    EXPECT_EQ(profile.className, "StandardSection");
    EXPECT_EQ(profile.strKind, "热轧H形钢");
    EXPECT_EQ(profile.strType, "HW100×100×6×8");
    EXPECT_EQ(profile.strCX + " " + profile.strCY, "-742.76 -202.71");
    // As with the cable anchors, the centre is held both as text and as a number.
    EXPECT_EQ(profile.basePtX, -742.76);
    EXPECT_EQ(profile.basePtY, -202.71);
    EXPECT_EQ(profile.alfa, 0.0);

    const auto& circle = partAt<ShapeSection>(section.regionsTable, 1);
    EXPECT_EQ(circle.strType, "圆");
    EXPECT_EQ(circle.regionType, "参数截面");
    // If the first probe drew n, the circle draws n + 1 and n + 2 and keeps the latter, so the
    // second probe gets n + 3. Creating another ShapeSection in between would break this.
    EXPECT_EQ(titleNumber(circle.strTitle, "参数截面"), titleNumber(before.strTitle, "参数截面") + 2);
    EXPECT_EQ(titleNumber(after.strTitle, "参数截面"), titleNumber(circle.strTitle, "参数截面") + 1);
    EXPECT_EQ(circle.strDJType, "矩形");
    EXPECT_EQ(circle.basePtX, -929.6);
    EXPECT_EQ(circle.basePtY, 19.0);
    EXPECT_EQ(circle.strCX + " " + circle.strCY, "-929.6 19.0");
    // The radius is given both as a number and as an expression, with no driving parameter.
    EXPECT_EQ(circle.paramValuetable, (std::vector<std::array<std::string, 4>>{{"radius", "500", "500", ""}}));

    const auto& polyline = partAt<RegionSection>(section.regionsTable, 2);
    // This title is fixed text: its 14 does not come from a counter.
    EXPECT_EQ(polyline.strTitle, "折线截面14");
    EXPECT_EQ(polyline.regionType, "坐标截面");
    EXPECT_FALSE(polyline.bClose);
    ASSERT_EQ(polyline.coordValuetable.size(), 3u);
    EXPECT_EQ(polyline.coordValuetable[2], exprRow("-958.14483643", "-199.54751587"));

    // The moving title counter of the typed parts: only the profile drew from it.
    RegionSection probe;
    // setType builds the title from the given text and the next number. A difference of 1 from the
    // profile shows that neither the circle nor the polyline took a number from this counter.
    probe.setType("x");
    EXPECT_EQ(titleNumber(probe.strTitle, "x"), titleNumber(profile.strTitle, "标准截面") + 1);
}

TEST(SampleSections, SteelBox)
{
    Kq4Section section("S");
    section.testSteelBox();
    ASSERT_EQ(section.regionsTable.size(), 8u);
    // The rows follow the order in which the sample adds the plates. A null distArray marks a
    // plate without a rib group, and its start is then not read.
    const struct {
        const char* title;
        int layoutType, startFixed, endFixed;
        const char* first;
        const char* thick;
        const char* distArray;
        const char* start;
    } expected[] = {
        {"腹板a", 0, 0, 0, "-3177.000000", "12", "450", "400"},
        {"腹板b", 0, 0, 0, "3177.000000", "12", "450", "400"},
        {"右悬臂", -1, 0, 0, "3177.000000", "16", "4*300", "6"},
        {"左悬臂", -1, 0, 0, "-4650.000000", "16", "4*300", "6"},
        {"顶板中", -1, 0, 0, "-3177.000000", "16", "2*250+16*300+2*250", "287"},
        {"底板a", 1, 1, 0, "-2939.000000", "16", nullptr, nullptr},
        {"底板c", 1, 0, 1, "2889.000000", "16", nullptr, nullptr},
        {"底板b", 1, 0, 0, "-2889.000000", "16", "15*350", "264"},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& plate = partAt<SteelPlateSection>(section.regionsTable, i);
        const auto& e = expected[i];
        EXPECT_EQ(plate.strTitle, e.title);
        EXPECT_EQ(plate.layoutType, e.layoutType) << e.title;
        EXPECT_EQ(plate.startFixed, e.startFixed) << e.title;
        EXPECT_EQ(plate.endFixed, e.endFixed) << e.title;
        ASSERT_EQ(plate.m_Points.size(), 2u);
        EXPECT_EQ(plate.m_Points[0].strX, e.first) << e.title;
        EXPECT_EQ(plate.m_strThick.m_strValue, "");
        // The thickness is held as an expression with an empty value text, while the start
        // position of a rib group, checked below, is held the other way round.
        EXPECT_EQ(plate.m_strThick.m_strExp, e.thick);
        if (!e.distArray) {
            EXPECT_TRUE(plate.m_veCRibGroupData.empty()) << e.title;
            // There is no group to look at, so the loop must move on before taking entry 0.
            continue;
        }
        ASSERT_EQ(plate.m_veCRibGroupData.size(), 1u) << e.title;
        const Trans_CRibGroupData& group = plate.m_veCRibGroupData[0];
        EXPECT_EQ(group.m_strName, "");
        // The array text is kept as written; a form such as 2*250+16*300+2*250 is not expanded
        // here.
        EXPECT_EQ(group.m_DistArray, e.distArray);
        EXPECT_EQ(group.m_strTitle, "板肋JA");
        EXPECT_EQ(group.m_RibLayoutDir, "L");
        EXPECT_EQ(group.m_StartPos.m_strValue, e.start);
        EXPECT_EQ(group.m_StartPos.m_strExp, "");
    }
    const auto& web = partAt<SteelPlateSection>(section.regionsTable, 1);
    EXPECT_EQ(web.m_Points[1].strX + " " + web.m_Points[1].strY, "2889.000000 -1984.000000");
    const Trans_CRibGroupData& g3 = partAt<SteelPlateSection>(section.regionsTable, 2).m_veCRibGroupData[0];
    // Position, direction and layout style are compared joined. Plate 2, 右悬臂, has RLR, and plate
    // 7, 底板b, has the opposite, LRL.
    EXPECT_EQ(g3.m_strPos + g3.m_strDirect + g3.m_RibLayoutStyle, "RLR");
    const Trans_CRibGroupData& g6 = partAt<SteelPlateSection>(section.regionsTable, 7).m_veCRibGroupData[0];
    EXPECT_EQ(g6.m_strPos + g6.m_strDirect + g6.m_RibLayoutStyle, "LRL");

    ASSERT_EQ(section.paramDataTable.size(), 2u);
    const ParamData& jat = section.paramDataTable[1];
    EXPECT_EQ(jat.strTitle + jat.strRemark, "JAt加劲肋厚");
    EXPECT_EQ(jat.defaultValue, 12);
    ASSERT_EQ(jat.controlPointTable.size(), 2u);
    EXPECT_EQ(jat.controlPointTable[1].x, 170);
    EXPECT_EQ(jat.controlPointTable[1].y, 12);
    // The type is empty here, not the 直线 that addControlPoint fills in when no type is passed.
    EXPECT_EQ(jat.controlPointTable[1].strType, "");
    EXPECT_EQ(section.paramDataTable[0].controlPointTable[1].x, 120);
    EXPECT_EQ(section.paramDataTable[0].strRemark, "JA板高");
}

TEST(SampleSections, StressPointsAndControlLines)
{
    Kq4Section section("S");
    section.testStressCalPoint();
    const std::vector<StressCalPoint>& points = section.stressCalPointTable;
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].strTitle, "Y3");
    EXPECT_EQ(points[1].strTitle, "Y2");
    EXPECT_EQ(points[3].strTitle, "Y2");
    // The point between these two takes a number as well, although its title is Y2, so the
    // difference is 2 and not 1.
    EXPECT_EQ(titleNumber(points[4].strTitle, "应力点"), titleNumber(points[2].strTitle, "应力点") + 2);
    EXPECT_EQ(points[2].applySection, "主截面");
    EXPECT_FALSE(points[2].bCalMain);
    EXPECT_TRUE(points[4].bCalMain);
    EXPECT_EQ(points[3].posX + " " + points[3].posY, "-3175.44385 -15.60496");
    // Text and number forms of the position must agree here too.
    EXPECT_EQ(points[3].dx, -3175.44385);
    EXPECT_EQ(points[3].dy, -15.60496);
    EXPECT_EQ(points[4].posY, "0");

    section.testValidCalWidth();
    const std::vector<ValidCalWidth>& lines = section.validCalWidthTable;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(titleNumber(lines[1].strTitle, "悬臂线"), titleNumber(lines[0].strTitle, "悬臂线") + 1);
    EXPECT_EQ(titleNumber(lines[4].strTitle, "腹板线"), titleNumber(lines[3].strTitle, "腹板线") + 1);
    EXPECT_EQ(lines[2].controlLineType, "分梁线");
    EXPECT_EQ(lines[2].dx, 0.0);
    EXPECT_EQ(lines[2].strX, "0");
    // The 分梁线 has a single x and leaves strBX empty, while the lines checked below have a second
    // one, such as -4650 with -2939.
    EXPECT_EQ(lines[2].strBX, "");
    EXPECT_EQ(lines[1].dx, -4650);
    EXPECT_EQ(lines[1].strX + " " + lines[1].strBX, "-4650 -2939");
    EXPECT_EQ(lines[3].controlLineType, "腹板线");
    EXPECT_EQ(lines[3].strX + " " + lines[3].strBX, "3177 2889");
}

// All samples together are written and read back with the same contents.
TEST(SampleSections, AllSamplesRoundTrip)
{
    Kq4Section section("S");
    for (const SampleCase& c : samples)
        (section.*c.fill)();
    nlohmann::json written;
    section.toJson2(written);
    // 2 from testRegionSection, 2 from testSmallBox, 3 from testStandarSection and 8 from
    // testSteelBox make 15.
    EXPECT_EQ(written.at("regionsTable").size(), 15u);
    EXPECT_EQ(written.at("strTemMode"), u8"英国BS5400钢箱梁升温,英国BS5400钢箱梁降温");

    Kq4Section back;
    // Going through dumped text, not just the JSON object, also proves that the strings are valid
    // UTF-8, since dump throws on others.
    back.fromJson2(nlohmann::json::parse(written.dump()));
    // Comparing the sizes first names the list that lost or gained entries, which the long text
    // comparison below would show less clearly.
    EXPECT_EQ(tableSizes(back), tableSizes(section));
    nlohmann::json again;
    back.toJson2(again);
    // Comparing text is stricter than comparing JSON values, where nlohmann treats 1 and 1.0 as
    // equal. A number that changed its type on the way would show here.
    EXPECT_EQ(again.dump(2), written.dump(2));
}

// The small box's cell is the region sample's inner outline evaluated with the
// small box's parameters where H is 1500 (15 m along the girder).
TEST(SampleSections, SmallBoxCellIsTheInnerOutlineAtH1500)
{
    // Two sections keep the samples apart: testRegionSection adds its own H with a default of 1200
    // and dimensions with names such as B2 and T0, which would mix with the small box's
    // parameters.
    Kq4Section parameters("P");
    parameters.testSmallBox();
    Kq4Section outlines("O");
    outlines.testRegionSection();
    const auto& inner = partAt<RegionSection>(outlines.regionsTable, 1);
    const auto& cell = partAt<RegionSection>(parameters.regionsTable, 1);
    // The loop indexes both tables with the same i, so it may start only if they are equally long.
    ASSERT_EQ(inner.coordValuetable.size(), cell.coordValuetable.size());
    for (std::size_t i = 0; i < inner.coordValuetable.size(); ++i) {
        // Columns 3 and 4 hold the x and the y expression.
        for (const int column : {3, 4}) {
            double value = 0.0;
            // The position is in mm, so 15000 is 15 m. For row 0, x is -B2-(H-T0)/K+Bf+Dnx = -1500
            // - (1500 - 300) / 2 + 180 + 100 = -1820. For row 5, x is 1500 + (200 + 150) / 2 - 180
            // = 1495 and y is -1500 + 200 + 150 = -1150.
            ASSERT_TRUE(parameters.DoEval3(15000, inner.coordValuetable[i][column], value));
            // Exact equality works because these parameters are whole numbers and the division by
            // K = 2 is exact in a double.
            EXPECT_EQ(value, std::stod(cell.coordValuetable[i][column])) << i << " " << column;
        }
    }
}
