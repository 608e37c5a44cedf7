/*
 * Checks how a section is assembled by its builder methods and which of them keep what they
 * create. Some append records to the section's tables, some hand back parts that the caller owns
 * until they are passed in again, and a few overwrite a single record. Automatic titles carry
 * running numbers, so the order of calls within a test fixes the expected titles. The temperature
 * map and the name registry are static, and the first test depends on no section having been
 * constructed before it.
 */
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sections/Kq4Section.h"

TEST(Kq4SectionStatics, TemperatureMapAndPartNames)
{
    // Constructing the first section fills the static map, so this holds only while no Kq4Section
    // has been constructed in the process. A test that builds one earlier in the same run would
    // break it.
    EXPECT_TRUE(Kq4Section::temperatureParamMap.empty());
    const Kq4Section titled("主梁");
    EXPECT_EQ(Kq4Section::counter, 0);
    ASSERT_EQ(Kq4Section::temperatureParamMap.size(), 21u);
    EXPECT_EQ(Kq4Section::temperatureParamMap.at("沥青铺装厚"), "d");
    EXPECT_EQ(Kq4Section::temperatureParamMap.at("降温温差曲线最值T01a"), "T01a");
    // InitMap leaves entries already present alone. The altered text is not put back, so it stays
    // in the static map for later tests.
    Kq4Section::temperatureParamMap["沥青铺装厚"] = "changed";
    Kq4Section::InitMap();
    EXPECT_EQ(Kq4Section::temperatureParamMap.at("沥青铺装厚"), "changed");

    Kq4Section::add_id_name("b", 7);
    Kq4Section::add_id_name("a", 7);
    Kq4Section::add_id_name("b", 8);
    // The first id given to a name wins, so b stays 7 and id 8 was never registered, which gives
    // error. Unknown names give 0. Id 7 has two names and the lookup answers a, although b was
    // added first.
    EXPECT_EQ(Kq4Section::get_id_by_name("b"), 7);
    EXPECT_EQ(Kq4Section::get_id_by_name("c"), 0);
    EXPECT_EQ(Kq4Section::get_name_by_id(7), "a");
    EXPECT_EQ(Kq4Section::get_name_by_id(8), "error");
}

TEST(Kq4SectionStatics, NamedValuesAndGradientText)
{
    Kq4Section section("S");
    section.set("H", 1.0);
    section.set("H", 2.0);
    EXPECT_EQ(section.namedValues.at("H"), 1.0);

    // Labels come from scripts as UTF-8 or from the library in code page 936.
    const struct {
        const char* label;
        const char* value;
        const char* appended;
    } cases[] = {
        {u8"沥青铺装厚", "100", "d:100;"},   {u8"右侧温度1", "5", "RightT1:5;"},
        {u8"右侧温度T1", "6", "RightT1:6;"}, {"左侧温度T2", "-3", "LeftT2:-3;"},
        {u8"左侧温度2", "4.5", "LeftT2:4.5;"}, {u8"不存在", "1", ""},
        {"右侧温度2", "7", "RightT2:7;"},
    };
    // The u8 rows and the plain rows hold different bytes only when the compiler's execution
    // character set is not UTF-8. Several labels can lead to one key, such as the two spellings
    // for RightT1, and an unknown label appends nothing. The text grows from row to row, hence the
    // copy saved before each call.
    for (const auto& c : cases) {
        const std::string before = section.baseData.strGradientCInfo;
        section.setGradientCInfo(c.label, c.value);
        EXPECT_EQ(section.baseData.strGradientCInfo, before + c.appended) << c.label;
    }
}

TEST(Kq4SectionBuilders, SettersOfBaseDataSubSectionsAndParameters)
{
    Kq4Section section("S");
    section.setSectionBaseData("0", "顶缘", 4, "箱梁", 0, 2);
    EXPECT_EQ(section.baseData.beamLineX, "0");
    EXPECT_EQ(section.baseData.splitNumber, 4);
    EXPECT_EQ(section.baseData.strSecType, "箱梁");
    EXPECT_EQ(section.baseData.bAutoSortPoint, 0);
    EXPECT_EQ(section.baseData.neutralAxisType, 2);

    section.setSubSectionInfo("主截面", "C50", "1", "规范", "自动", 7, 2.5, "不加固");
    ASSERT_EQ(section.subSectionDefine.size(), 1u);
    const TranSubSectionInfo& info = section.subSectionDefine[0];
    EXPECT_EQ(info.strSectionFlag, "主截面");
    EXPECT_EQ(info.strMat, "C50");
    EXPECT_EQ(info.structureOrder, "1");
    EXPECT_EQ(info.effectiveWidthMode, "规范");
    EXPECT_EQ(info.effectiveWidthType, "自动");
    EXPECT_EQ(info.nDefaultNumber, 7);
    EXPECT_EQ(info.atmoLength, 2.5);
    EXPECT_EQ(info.reinforceSection, "不加固");
    EXPECT_EQ(info.matAge, 0.0);

    ParamData* h = section.createAndAddParam("H", 1800.0, "梁高");
    // The returned pointer is the stored element, so the control point added through it ends up in
    // the table, as checked below. It is used only before further parameters are added, since
    // growing a container such as a vector can move its elements.
    ASSERT_EQ(h, &section.paramDataTable.back());
    EXPECT_EQ(h->dScale, 1.0);
    h->addControlPoint(0.0, 1800.0);
    section.addConstParam("B", 12.0, "宽");
    section.addParamData(ParamData("T", 0.3, ""));
    ASSERT_EQ(section.paramDataTable.size(), 3u);
    EXPECT_EQ(section.paramDataTable[0].controlPointTable.size(), 1u);
    EXPECT_EQ(section.paramDataTable[1].strRemark, "宽");
    EXPECT_EQ(section.paramDataTable[1].dScale, 1.0);
    EXPECT_EQ(section.paramDataTable[2].defaultValue, 0.3);
}

TEST(Kq4SectionBuilders, PartsKeptAndPartsHandedOut)
{
    Kq4Section section("梁");
    // The isotherm is kept and returned; the part counter starts at 1.
    RegionSection* isotherm = section.addIsotherm("a", "1", "b", "2");
    ASSERT_EQ(section.pLineTable.size(), 1u);
    EXPECT_EQ(section.pLineTable[0].get(), isotherm);
    // Lines, isotherms, polyline regions and standard sections draw on one counter: 1 here, 2 for
    // the titled line, then 3, 4 and, further down, 5. The shape titled with 2 and the steel plate
    // do not advance it, or the standard section would not get 5.
    EXPECT_EQ(isotherm->strTitle, "辅助线1");
    EXPECT_EQ(isotherm->regionType, "辅助线");
    EXPECT_FALSE(isotherm->bClose);
    EXPECT_EQ(isotherm->isIsotherm, 1);
    EXPECT_EQ(isotherm->m_downT, "2");

    // Factories: not kept, numbered even when a title replaces the number.
    std::unique_ptr<RegionSection> named(section.addLine(false, "轴线"));
    EXPECT_EQ(named->strTitle, "轴线");
    std::unique_ptr<RegionSection> line(section.addLine(true, ""));
    EXPECT_EQ(line->strTitle, "辅助线3");
    EXPECT_TRUE(line->bClose);
    std::unique_ptr<RegionSection> region(section.addRegionSection("顶板", true));
    EXPECT_EQ(region->strTitle, "折线截面4");
    EXPECT_EQ(region->regionType, "折线截面");
    EXPECT_EQ(region->className, "RegionSection");
    EXPECT_EQ(region->sectionFlag, "顶板");
    EXPECT_TRUE(region->bClose);
    EXPECT_TRUE(region->bEmpty);

    std::unique_ptr<ShapeSection> shape(section.addShapeSection("圆", 1.5, 2.0, "孔", true));
    EXPECT_EQ(shape->strTitle, "参数截面2");
    EXPECT_EQ(shape->strType, "圆");
    EXPECT_EQ(shape->strCX, "1.5");
    EXPECT_EQ(shape->strCY, "2");
    EXPECT_EQ(shape->basePtX, 1.5);
    EXPECT_EQ(shape->strDJType, "");
    EXPECT_TRUE(shape->bEmpty);

    std::unique_ptr<SteelPlateSection> plate(
        section.addSteelBoxSection("顶板", "钢", 1, "t1", "顶板", 1, 0, 3, 2));
    EXPECT_EQ(plate->id, section.getID());
    EXPECT_EQ(plate->strTitle, "顶板");
    EXPECT_EQ(plate->regionType, "多折板截面");
    EXPECT_EQ(plate->sectionFlag, "钢");
    EXPECT_EQ(plate->layoutType, 1);
    EXPECT_EQ(plate->m_strThick.m_strExp, "t1");
    EXPECT_EQ(plate->plateType, "顶板");
    EXPECT_EQ(plate->startFixed, 1);
    EXPECT_EQ(plate->endFixed, 0);
    EXPECT_EQ(plate->numberOfLongRib, 3);
    EXPECT_EQ(plate->stableReductionFactor, 2);
    EXPECT_EQ(section.pLineTable.size(), 1u);
    EXPECT_TRUE(section.regionsTable.empty());

    // Handing parts over: addLine/addIsotherm take them, addSection copies.
    section.addLine(named.release());
    // release() is needed because the section now owns the line; a unique_ptr that still held it
    // would free it a second time. The region and shape below keep their unique_ptrs, which free
    // the originals.
    section.addIsotherm(line.release());
    section.addSection(region.get());
    section.addSection(shape.get());
    section.addLine(static_cast<RegionSection*>(nullptr));
    section.addIsotherm(static_cast<RegionSection*>(nullptr));
    // The casts choose the overload, since a bare nullptr would fit several pointer types. Null
    // adds nothing: the line table ends with the isotherm and the two lines handed over.
    section.addSection(static_cast<RegionSection*>(nullptr));
    section.addSection(static_cast<ShapeSection*>(nullptr));
    section.addSection(static_cast<SteelBarSection*>(nullptr));
    section.addSection(static_cast<SteelPlateSection*>(nullptr));
    section.addSec(static_cast<BaseSectionData*>(nullptr));
    EXPECT_EQ(section.pLineTable.size(), 3u);
    EXPECT_EQ(section.pLineTable[1]->strTitle, "轴线");
    ASSERT_EQ(section.regionsTable.size(), 2u);
    EXPECT_NE(section.regionsTable[0].get(), region.get());
    EXPECT_EQ(section.regionsTable[1]->strTitle, "参数截面2");

    section.addScriptSection("a=1\nb=2");
    section.addScriptSection("c=3", {"x", "y"});
    const auto& script = dynamic_cast<const ScriptSection&>(*section.regionsTable[2]);
    // The stored script ends with a line break even though the text passed in has none. Indexes 2
    // and 3 follow the two copies added above.
    EXPECT_EQ(script.strScript, "a=1\nb=2\n");
    EXPECT_EQ(dynamic_cast<const ScriptSection&>(*section.regionsTable[3]).names,
              (std::vector<std::string>{"x", "y"}));

    section.addStandardSection("工字钢", "I20a", 100.0, 200.0, "钢梁", 180.0);
    const auto& standard = dynamic_cast<const StandardSection&>(*section.regionsTable.back());
    EXPECT_EQ(standard.strTitle, "标准截面5");
    EXPECT_EQ(standard.strKind, "工字钢");
    EXPECT_EQ(standard.strType, "I20a");
    EXPECT_EQ(standard.sectionFlag, "钢梁");
    // The text here has six decimals, as std::to_string writes a double, whereas the shape's
    // coordinates above were written short, as 1.5 and 2.
    EXPECT_EQ(standard.strCX, "100.000000");
    EXPECT_EQ(standard.strCY, "200.000000");
    EXPECT_EQ(standard.basePtY, 200.0);
    // Compared exactly, so the angle must be converted with the short constant 3.14159265; a
    // full-precision pi differs from the ninth decimal on.
    EXPECT_EQ(standard.alfa, 180.0 / 180 * 3.14159265);
    // The registry key is the section title twice, followed by the part title. With the title only
    // once the lookup finds nothing and returns 0.
    EXPECT_EQ(Kq4Section::get_id_by_name("梁梁标准截面5"), standard.id);
    EXPECT_EQ(Kq4Section::get_id_by_name("梁标准截面5"), 0);
}

TEST(Kq4SectionBuilders, PointRecords)
{
    Kq4Section section("S");
    section.addCableAnchor("", "12.5", "-3", "偏位");
    section.addCableAnchor("锚1", "1", "2", "");
    ASSERT_EQ(section.cableAnchorTable.size(), 2u);
    const CableAnchor& anchor = section.cableAnchorTable[0];
    // An empty title keeps the record's own default for a cable anchor, but stays empty for a
    // stress point below.
    EXPECT_EQ(anchor.strTitle, CableAnchor().strTitle);
    EXPECT_EQ(anchor.dx, 12.5);
    EXPECT_EQ(anchor.dy, -3.0);
    EXPECT_EQ(anchor.posX, "12.5");
    EXPECT_EQ(anchor.vertCalMethod, "偏位");
    EXPECT_EQ(section.cableAnchorTable[1].strTitle, "锚1");

    section.addStressCalPoint("", "0", "0", "主截面", true, true);
    section.addStressCalPoint("点", "1.5", "-2", "", false, false);
    ASSERT_EQ(section.stressCalPointTable.size(), 2u);
    EXPECT_EQ(section.stressCalPointTable[0].strTitle, "");
    EXPECT_EQ(section.stressCalPointTable[0].applySection, "主截面");
    EXPECT_TRUE(section.stressCalPointTable[0].bAutoCalcShear);
    EXPECT_FALSE(section.stressCalPointTable[1].bCalMain);
    EXPECT_EQ(section.stressCalPointTable[1].dy, -2.0);

    // Decimal numbers only: a hexadecimal text is its leading 0, never out of range.
    section.addCableAnchor("", "0x10", "-0x1p99999", "");
    section.addStressCalPoint("", "0x10", "-0x1p99999", "", false, false);
    // The number ends at the x, giving 0 and, for the negative text, -0.0. A parser such as
    // std::stod would read 0x10 as 16 and reject the huge exponent as out of range.
    for (const double d : {section.cableAnchorTable.back().dx, section.stressCalPointTable.back().dx})
        EXPECT_EQ(d, 0.0);
    for (const double d : {section.cableAnchorTable.back().dy, section.stressCalPointTable.back().dy})
        EXPECT_TRUE(d == 0.0 && std::signbit(d)) << d;
    section.cableAnchorTable.pop_back();
    section.stressCalPointTable.pop_back();

    // Expressions, empty texts and huge numbers are refused; nothing is appended.
    const struct {
        const char* x;
        const char* y;
        bool outOfRange;
    } refused[] = {{"-H/2", "0", false}, {"0", "", false}, {"", "0", false}, {"1e999", "0", true}};
    // Both coordinates must be converted before a record is stored: with a good x and an empty y,
    // appending first would leave an extra record. The text -H/2 has no digit after its sign and
    // so fails outright.
    for (const auto& r : refused) {
        if (r.outOfRange) {
            EXPECT_THROW(section.addCableAnchor("", r.x, r.y, ""), std::out_of_range) << r.x;
            EXPECT_THROW(section.addStressCalPoint("", r.x, r.y, "", false, false), std::out_of_range) << r.x;
        } else {
            EXPECT_THROW(section.addCableAnchor("", r.x, r.y, ""), std::invalid_argument) << r.x;
            EXPECT_THROW(section.addStressCalPoint("", r.x, r.y, "", false, false), std::invalid_argument) << r.x;
        }
    }
    EXPECT_EQ(section.cableAnchorTable.size(), 2u);
    EXPECT_EQ(section.stressCalPointTable.size(), 2u);

    // Supports and tendon lines keep expressions unparsed.
    section.addSupportPosition("", "-B/2", "0");
    section.addSupportPosition("左支座", "B/2", "0");
    EXPECT_EQ(section.supportPositionTable[0].strTitle, "支座位1");
    EXPECT_EQ(section.supportPositionTable[0].posX, "-B/2");
    EXPECT_EQ(section.supportPositionTable[1].strTitle, "左支座");

    section.addTendonRelLine("x1", "y1", "直线", 30.0);
    section.addTendonRelLineWithTitle("x2", "y2", "", "折线", 45.0);
    section.addTendonRelLineWithTitle("x3", "y3", "顶束", "折线", 0.0);
    ASSERT_EQ(section.tendonRelLineTable.size(), 3u);
    const TendonRelLine& tendon = section.tendonRelLineTable[0];
    // Without a title argument the tendon line is numbered, whereas the titled form stores an
    // empty title as given.
    EXPECT_EQ(tendon.strTitle, "钢束位1");
    EXPECT_EQ(tendon.posX, "x1");
    EXPECT_EQ(tendon.posY, "y1");
    EXPECT_EQ(tendon.strType, "直线");
    EXPECT_EQ(tendon.strAngle, 30.0);
    EXPECT_EQ(section.tendonRelLineTable[1].strTitle, "");
    EXPECT_EQ(section.tendonRelLineTable[1].strType, "折线");
    EXPECT_EQ(section.tendonRelLineTable[2].strTitle, "顶束");
}

TEST(Kq4SectionBuilders, ControlLines)
{
    Kq4Section section("S");
    section.addCantileverLine("a", "b");
    section.addTBeamCantileverLine("c", "d", "1", "2", "3", false);
    section.addSplitLine("e", "f");
    ValidCalWidth* web = section.addWebLine("g", "300", "h", "400");
    ASSERT_EQ(section.validCalWidthTable.size(), 4u);
    EXPECT_EQ(web, &section.validCalWidthTable.back());
    const struct {
        const char* title;
        const char* type;
        const char* x;
        const char* bx;
    } expected[] = {{"悬臂线1", "悬臂线", "a", "b"},
                    {"悬臂线2", "悬臂线", "c", "d"},
                    {"分梁线1", "分梁线", "e", "f"},
                    {"腹板线1", "腹板线", "g", "h"}};
    // Numbers run separately for each line type: both cantilever forms share one sequence, while
    // the split and web lines start at 1 again.
    for (std::size_t i = 0; i < 4; ++i) {
        const ValidCalWidth& line = section.validCalWidthTable[i];
        EXPECT_EQ(line.strTitle, expected[i].title);
        EXPECT_EQ(line.controlLineType, expected[i].type);
        EXPECT_EQ(line.strX, expected[i].x);
        EXPECT_EQ(line.strBX, expected[i].bx);
    }
    const ValidCalWidth& tBeam = section.validCalWidthTable[1];
    EXPECT_EQ(tBeam.strBH, "1");
    EXPECT_EQ(tBeam.strHH, "2");
    EXPECT_EQ(tBeam.strHF, "3");
    EXPECT_FALSE(tBeam.bIn);
    EXPECT_EQ(section.validCalWidthTable[0].strBH, "100");
    // addWebLine takes each position followed by its width, so 300 goes with g and 400 with h.
    EXPECT_EQ(web->boxW, "300");
    EXPECT_EQ(web->boxBW, "400");
    EXPECT_EQ(section.validCalWidthTable[0].boxW, "0");
}

TEST(Kq4SectionBuilders, FixedDimensions)
{
    Kq4Section section("S");
    // Three forms are covered: points only, region links only, and both. Points are given in two
    // coordinates and stored with a third of 0; the form without them leaves startPt empty. The
    // records are ParamData but go into their own table, so paramDataTable stays empty.
    section.addFixDimInfo("D1", "备注", 1.0, "水平", 1.0, 2.0, 3.0, 4.0);
    section.addFixDimInfo("D2", "", 2.0, "竖向", true, "顶板", 1, false, "底板", 2, 30.0);
    section.addFixDimInfo("D3", "", 3.0, "竖向", false, "L", 3, true, "R", 4, 40.0, 5.0, 6.0, 7.0, 8.0);
    ASSERT_EQ(section.fixDimInfoTable.size(), 3u);
    const ParamData& first = section.fixDimInfoTable[0];
    EXPECT_EQ(first.strTitle, "D1");
    EXPECT_EQ(first.strRemark, "备注");
    EXPECT_EQ(first.strDimType, "水平");
    EXPECT_EQ(first.startPt, (std::vector<double>{1.0, 2.0, 0.0}));
    EXPECT_EQ(first.endPt, (std::vector<double>{3.0, 4.0, 0.0}));
    const ParamData& second = section.fixDimInfoTable[1];
    EXPECT_TRUE(second.leftLinkage);
    EXPECT_EQ(second.strLeftRegion, "顶板");
    EXPECT_EQ(second.rightPtIndex, 2);
    EXPECT_EQ(second.dOffset, 30.0);
    EXPECT_TRUE(second.startPt.empty());
    EXPECT_EQ(second.strLeftSection, "");
    const ParamData& third = section.fixDimInfoTable[2];
    EXPECT_TRUE(third.rightLinkage);
    EXPECT_EQ(third.strRightRegion, "R");
    EXPECT_EQ(third.startPt, (std::vector<double>{5.0, 6.0, 0.0}));
    EXPECT_EQ(third.endPt, (std::vector<double>{7.0, 8.0, 0.0}));
    EXPECT_TRUE(section.paramDataTable.empty());
}

TEST(Kq4SectionBuilders, StrengtheningPropertiesAndSingleRecords)
{
    Kq4Section section("S");
    section.addSGF(false, "湿接缝", "x", "主截面");
    ASSERT_EQ(section.constructionJointTable.size(), 1u);
    EXPECT_FALSE(section.constructionJointTable[0].bToLeft);
    EXPECT_EQ(section.constructionJointTable[0].subSectionName, "湿接缝");
    EXPECT_EQ(section.constructionJointTable[0].applySection, "主截面");

    section.addGBJiaGu("底板", "10", "300", "0", "2", "100", "0", "L");
    ASSERT_EQ(section.steelPlateTable.size(), 1u);
    EXPECT_EQ(section.steelPlateTable[0].strType, "底板");
    EXPECT_EQ(section.steelPlateTable[0].endPos, "L");
    // Numbered texts show which argument lands in which member: topToEdgeDist is the seventh after
    // the type and endPos the eleventh.
    section.addXWBJiaGu("腹板", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11");
    EXPECT_EQ(section.fiberboardReinforceTable.at(0).topToEdgeDist, "7");
    EXPECT_EQ(section.fiberboardReinforceTable.at(0).endPos, "11");
    section.addKWGB("顶", "1", "2", "3", "4", "5");
    EXPECT_EQ(section.bendingSectionTable.at(0).id, section.getID());
    EXPECT_EQ(section.bendingSectionTable.at(0).verticalPos, "3");

    section.addSectionFactor("A", {"1", "2"});
    section.addSectionValue("B", {"3"});
    EXPECT_EQ(section.sectionFactorTable.at(0).propertyValues, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(section.sectionValueTable.at(0).strSectionTitle, "B");
    section.mainSectionFactor.strSectionTitle = "主";
    // The main records are single, so a second call replaces the values instead of adding to them,
    // and the title set beforehand is kept.
    section.addMainSectionFactor({"1"});
    section.addMainSectionFactor({"2", "3"});
    section.addMainSectionValue({"4"});
    EXPECT_EQ(section.mainSectionFactor.propertyValues, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(section.mainSectionFactor.strSectionTitle, "主");
    EXPECT_EQ(section.mainSectionValue.propertyValues, (std::vector<std::string>{"4"}));

    Trans_Rib rib;
    rib.m_strTitle = "U肋";
    section.addRib(rib);
    EXPECT_EQ(section.stiffeningRibTable.at(0).m_strTitle, "U肋");

    // The call below has no argument for m_b0 or m_tw, so the value set here and the default of
    // 200 both survive it.
    section.waveWebInfo.m_b0 = "b0";
    section.addWaveWebInfo(true, "1", "2", "3", "4", "5", "6", "7");
    EXPECT_TRUE(section.waveWebInfo.bValid);
    EXPECT_EQ(section.waveWebInfo.m_h0, "1");
    EXPECT_EQ(section.waveWebInfo.m_dw, "7");
    EXPECT_EQ(section.waveWebInfo.m_b0, "b0");
    EXPECT_EQ(section.waveWebInfo.m_tw, "200");

    section.addTorsionResistance("矩形", "1", "2", "3", "4", "5", "6", "HRB400", "HRB500", "7", "8", "9", "10");
    const TorsionResistance& torsion = section.torsionResistanceCheck;
    EXPECT_EQ(torsion.strType, "矩形");
    // The third number fills both top and bot, so this call cannot give them different values.
    EXPECT_EQ(torsion.top, "3");
    EXPECT_EQ(torsion.bot, "3");
    EXPECT_EQ(torsion.zjMat, "HRB500");
    EXPECT_EQ(torsion.zjcount, "10");

    section.addTemMode("升温");
    section.addTemMode("降温");
    // Each mode is appended with its own comma, so the list ends in one.
    EXPECT_EQ(section.strTemMode, "升温,降温,");
}
