/*
 * Checks the parts a section is built from, and the cable anchor: their defaults, the helpers that
 * fill them, and how they are written to JSON and read back. The round trips compare the JSON of
 * the part read back with the JSON it was read from, so a key lost or changed on either side shows
 * up. Plain literals stand for the text form held in memory and u8 literals for the UTF-8 of the
 * JSON. Titles and IDs come from counters shared by the whole process, so the expected title
 * numbers need counters that no earlier part has advanced. Bad input is checked by the number of
 * the JSON library's exception.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"
#include "core/tests/Utf8Switch.h"
#include "sections/CableAnchor.h"
#include "sections/RegionSection.h"
#include "sections/ScriptSection.h"
#include "sections/ShapeSection.h"
#include "sections/StandardSection.h"
#include "sections/SteelBarSection.h"
#include "sections/SteelPipe.h"
#include "sections/tests/PartTestSupport.h"

using namespace parttest;
using jsontest::jsonErrorId;

TEST(SectionParts, TitleCountersAndCopies)
{
    StandardSection a;
    StandardSection b;
    ShapeSection shape;
    EXPECT_EQ(a.strTitle, "标准截面1");
    EXPECT_EQ(b.strTitle, "标准截面2");
    EXPECT_EQ(shape.strTitle, "参数截面1");
    EXPECT_EQ(b.id, a.id + 1);

    // One title counter for every type; the shape counter is separate.
    BaseSectionData line;
    line.setType("辅助线");
    // The sections a and b took 1 and 2 of this counter; the shape's 1 came from its own.
    EXPECT_EQ(line.strTitle, "辅助线3");
    EXPECT_EQ(line.regionType, "辅助线");

    // Copies and moves draw no ID and advance no counter.
    const int64_t nextID = KQSW_IDManager::maxID;
    ShapeSection copy(shape);
    ShapeSection moved(std::move(copy));
    // Draws title 4 and an ID on construction, before the assignment overwrites both. That is why
    // the next standard section below is number 5.
    StandardSection assigned;
    assigned = a;
    EXPECT_EQ(moved.id, shape.id);
    EXPECT_EQ(moved.strTitle, "参数截面1");
    EXPECT_EQ(assigned.id, a.id);
    EXPECT_EQ(assigned.strTitle, "标准截面1");
    EXPECT_EQ(KQSW_IDManager::maxID, nextID + 1); // only `assigned` drew one
    // Number 2, because neither the copy nor the move of the first shape counted.
    EXPECT_EQ(ShapeSection("圆", 0, 0).strTitle, "参数截面2");
    EXPECT_EQ(StandardSection().strTitle, "标准截面5");

    // The other parts have an empty title and advance nothing.
    RegionSection region;
    ScriptSection script;
    SteelBarSection bar;
    SteelPipe pipe;
    for (const BaseSectionData* p : std::vector<const BaseSectionData*>{&region, &script, &bar, &pipe})
        EXPECT_EQ(p->strTitle, "") << p->className;
    // Follows directly on 5, so the four parts above left the counter alone.
    EXPECT_EQ(StandardSection().strTitle, "标准截面6");
}

TEST(SectionParts, DefaultsOfEachClass)
{
    const BaseSectionData base;
    EXPECT_EQ(base.className, "");
    EXPECT_FALSE(base.bEmpty);

    const StandardSection standard;
    EXPECT_EQ(standard.className, "StandardSection");
    EXPECT_EQ(standard.regionType, "标准截面");
    EXPECT_EQ(standard.basePtX, 0.0);

    const ShapeSection shape;
    EXPECT_EQ(shape.className, "ShapeSection");
    EXPECT_EQ(shape.regionType, "参数截面");
    EXPECT_EQ(shape.strType, "矩形");
    EXPECT_EQ(shape.strDJType, "");
    EXPECT_EQ(shape.basePtY, 0.0);

    const RegionSection region;
    EXPECT_EQ(region.className, "RegionSection");
    EXPECT_EQ(region.regionType, "坐标截面");
    EXPECT_FALSE(region.bClose);
    // An integer, not a bool, and written to JSON as one. setIsothermData raises it to 1.
    EXPECT_EQ(region.isIsotherm, 0);

    const ScriptSection script;
    EXPECT_EQ(script.className, "ScriptSection");
    EXPECT_EQ(script.regionType, "脚本截面");

    const SteelBarSection bar;
    EXPECT_EQ(bar.className, "SteelBarSection");
    EXPECT_EQ(bar.regionType, "");
    // Joining the texts checks six fields in one comparison.
    EXPECT_EQ(bar.sX + bar.sY + bar.eX + bar.eY + bar.thickNess + bar.mat, "1.11.21.31.421HPB400");
    EXPECT_EQ(bar.sDX, 3.1);
    EXPECT_EQ(bar.sDY, 3.21);
    EXPECT_EQ(bar.eDX, 3.3);
    EXPECT_EQ(bar.eDY, 3.4);

    const SteelPipe pipe;
    EXPECT_EQ(pipe.className, "SteelPipe");
    EXPECT_EQ(pipe.m_strConcreteMat + pipe.m_strSteelMat + pipe.strCX + pipe.strCY, "g1a1a1f1");
    EXPECT_FALSE(pipe.m_bHoleCenter);
    // The seven dimensions start out alike, so one loop over their addresses covers them.
    for (const Trans_CParamValueDefine* d :
         {&pipe.m_RT, &pipe.m_TT, &pipe.m_RB, &pipe.m_TB, &pipe.m_GH, &pipe.m_ZB, &pipe.m_ZT}) {
        EXPECT_EQ(d->GetValue(), 8.5);
        EXPECT_EQ(d->GetExp(), "r1");
        EXPECT_EQ(d->GetValueName(), "r2");
    }
}

TEST(SectionParts, ShapeBuilders)
{
    // This constructor writes the position in short form, "1.5" and "2", and sets strDJType to the
    // rectangle, while the default constructor leaves that field empty.
    const ShapeSection placed("圆", 1.5, 2);
    EXPECT_EQ(placed.strType, "圆");
    EXPECT_EQ(placed.strCX, "1.5");
    EXPECT_EQ(placed.strCY, "2");
    EXPECT_EQ(placed.strDJType, "矩形");
    EXPECT_EQ(placed.basePtX, 1.5);
    EXPECT_EQ(placed.basePtY, 2.0);
    EXPECT_EQ(placed.sectionFlag, "");

    ShapeSection shape;
    const std::string title = shape.strTitle;
    shape.setData("圆", 100, 200, "", true);
    EXPECT_EQ(shape.strType, "圆");
    // setData writes six decimals where the constructor writes "100", so the two ways of placing a
    // shape give different texts for the same position. The numbers in basePtX and basePtY agree.
    EXPECT_EQ(shape.strCX, "100.000000");
    EXPECT_EQ(shape.strCY, "200.000000");
    EXPECT_EQ(shape.basePtX, 100.0);
    EXPECT_EQ(shape.basePtY, 200.0);
    EXPECT_TRUE(shape.bEmpty);
    // Filling a shape keeps the title it drew on construction.
    EXPECT_EQ(shape.strTitle, title);

    shape.addParam("radius", 500, "R");
    shape.addParam("thickness", 12.25, "");
    ASSERT_EQ(shape.paramValuetable.size(), 2u);
    // The number goes into both cell 1 and cell 2 as text; cell 0 holds the name and cell 3 the
    // last argument.
    EXPECT_EQ(shape.paramValuetable[0], (std::array<std::string, 4>{"radius", "500", "500", "R"}));
    EXPECT_EQ(shape.paramValuetable[1], (std::array<std::string, 4>{"thickness", "12.25", "12.25", ""}));
}

TEST(SectionParts, RegionRows)
{
    using Row = std::array<std::string, 6>;
    RegionSection region;
    // Numbers given to addPoint are rounded to two decimals and lose trailing zeros: -1.006
    // becomes "-1.01", 2.5 stays "2.5" and 0.004 becomes "0".
    const struct {
        double v;
        const char* text;
    } rounded[] = {{1.234, "1.23"}, {2.5, "2.5"}, {3, "3"}, {-1.006, "-1.01"}, {0.004, "0"}};
    for (const auto& r : rounded) {
        region.addPoint(r.v, r.v);
        EXPECT_EQ(region.coordValuetable.back(), (Row{"", "", "", r.text, r.text, ""})) << r.v;
    }
    region.coordValuetable.clear();

    // Fills cells 0 and 1, where addPoint fills 3 and 4, and does not round: 1.234 keeps its third
    // decimal.
    region.addLinePoint(1.234, -2);
    region.addPoint(std::string("B/2"), std::string("H"));
    // A list of cells is fitted to the row's six: the eight here lose "7" and "8", and the two in
    // the next call are padded with empty cells.
    region.addPoint(std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"});
    region.addPoint(std::vector<std::string>{"a", "b"});
    // Goes to coordList and not to the table, so five calls leave four rows.
    region.addCoord(1, 2);
    EXPECT_EQ(region.coordValuetable, (std::vector<Row>{{"1.234", "-2", "", "", "", ""},
                                                        {"", "", "", "B/2", "H", ""},
                                                        {"1", "2", "3", "4", "5", "6"},
                                                        {"a", "b", "", "", "", ""}}));
    ASSERT_EQ(region.coordList.size(), 1u);
    EXPECT_EQ(region.coordList[0].y, 2.0);

    region.setData("SL", true);
    EXPECT_EQ(region.sectionFlag, "SL");
    EXPECT_TRUE(region.bClose);
    EXPECT_TRUE(region.bEmpty);
    // Also switches isIsotherm to 1, which has no argument of its own.
    region.setIsothermData("线性", "10", "折线", "-5");
    EXPECT_EQ(region.isIsotherm, 1);
    EXPECT_EQ(region.addTMode + region.m_addT + region.m_downTMode + region.m_downT, "线性10折线-5");

    // The unwritten coordinate list travels with copies.
    const RegionSection copy(region);
    EXPECT_EQ(copy.coordList.size(), 1u);
}

TEST(SectionParts, ScriptLines)
{
    const struct {
        const char* script;
        const char* appended;
    } cases[] = {{"a=1\r\nb=2", "a=1\r\nb=2\n"}, {"x\n", "x\n"}, {"", ""}, {"\n\n", "\n\n"}, {"one", "one\n"}};
    // A line end is added only when the text lacks one, so scripts appended one after the other
    // never share a line. An empty script adds nothing, and "\r\n" inside a text stays as it is.
    for (const auto& c : cases) {
        ScriptSection script;
        script.addScriptSection(c.script);
        EXPECT_EQ(script.strScript, c.appended) << c.script;
    }

    ScriptSection script;
    script.addScriptSection("a=1", {"甲", "乙"});
    script.addScriptSection("b=2", {"丙"});
    EXPECT_EQ(script.strScript, "a=1\nb=2\n");
    // The script text grows with each call, but the names are replaced by those of the last one.
    EXPECT_EQ(script.names, (std::vector<std::string>{"丙"}));
}

namespace {

// Mixes Chinese and ASCII texts, an expression and negative numbers, so that a round trip has
// something to lose in each kind of field.
StandardSection filledStandard()
{
    StandardSection s;
    s.strName = "HW400x400";
    s.alfa = 0.5;
    s.strKind = "H型钢";
    s.strType = "热轧";
    s.strCX = "B/2";
    s.strCY = "-100";
    s.basePtX = 12.5;
    s.basePtY = -100;
    s.sectionFlag = "主截面";
    return s;
}

ShapeSection filledShape()
{
    ShapeSection s("圆环", 10, -20);
    s.alfa = 0.25;
    s.dDJRadius = 3;
    s.addParam("radius", 500, "R");
    s.addParam("thickness", 20, "");
    s.addParam("height", 1.5, "H");
    // Cell 2 now holds an expression while cell 1 keeps "20". With R = 500 both mean the same
    // value.
    s.paramValuetable[1][2] = "R/25";
    return s;
}

RegionSection filledRegion()
{
    RegionSection r;
    r.setTitle("顶板");
    r.setData("主截面", true);
    // One full row, one with empty cells and one made from numbers, so the round trip covers the
    // ways a row gets filled.
    r.addPoint(std::vector<std::string>{"0", "0", "c2", "B/2", "-H", "c5"});
    r.addPoint(std::vector<std::string>{"100", "0", "", "", "", ""});
    // Stored as "3.46" and "7", which the round trip looks for in the third row.
    r.addPoint(3.456, 7.0);
    r.setIsothermData("线性", "25", "折线", "-10");
    return r;
}

ScriptSection filledScript()
{
    ScriptSection s;
    // Ends in a line end already, so nothing is added. The "\r\n" and the Chinese comment must
    // come back unchanged.
    s.addScriptSection("-- 顶板轮廓\r\nSection0[1].vecPoint[1].x = B\n", {"B", "高度"});
    return s;
}

} // namespace

// Each part goes through the same steps: the kinds of its keys, a few values, then reading back
// and writing again, which must give equal JSON.
TEST(SectionPartsJson, RealisticSetRoundTrips)
{
    const StandardSection standard = filledStandard();
    const json js = writePart(standard);
    // Compares the whole set of keys, so an added or renamed one fails as well. withBase supplies
    // the keys that the parts have in common.
    EXPECT_EQ(kindsOf(js), withBase({{"strName", 's'},
                                     {"alfa", 'n'},
                                     {"strKind", 's'},
                                     {"strType", 's'},
                                     {"strCX", 's'},
                                     {"strCY", 's'},
                                     {"basePtX", 'n'},
                                     {"basePtY", 'n'}}));
    EXPECT_EQ(js["strTitle"], u8"标准截面1");
    EXPECT_EQ(js["strKind"], u8"H型钢");
    const StandardSection standardBack = readPart<StandardSection>(js);
    EXPECT_EQ(writePart(standardBack), js);
    // The part read back takes the ID from the JSON in place of the one it drew on construction.
    EXPECT_EQ(standardBack.id, standard.id);
    EXPECT_EQ(standardBack.strKind, "H型钢");
    EXPECT_EQ(standardBack.strTitle, "标准截面1");

    const ShapeSection shape = filledShape();
    const json jsh = writePart(shape);
    EXPECT_EQ(kindsOf(jsh), withBase({{"strType", 's'},
                                      {"alfa", 'n'},
                                      {"strDJType", 's'},
                                      {"dDJRadius", 'n'},
                                      {"basePtX", 'n'},
                                      {"basePtY", 'n'},
                                      {"strCX", 's'},
                                      {"strCY", 's'},
                                      {"paramValuetable", 'a'}}));
    EXPECT_EQ(jsh["paramValuetable"], json::parse(R"([["radius","500","500","R"],["thickness","20","R/25",""],
                                                       ["height","1.5","1.5","H"]])"));
    const ShapeSection shapeBack = readPart<ShapeSection>(jsh);
    EXPECT_EQ(writePart(shapeBack), jsh);
    EXPECT_EQ(shapeBack.paramValuetable, shape.paramValuetable);
    EXPECT_EQ(shapeBack.strType, "圆环");

    const RegionSection region = filledRegion();
    const json jr = writePart(region);
    EXPECT_EQ(kindsOf(jr), withBase({{"bClose", 'b'},
                                     {"isIsotherm", 'i'},
                                     {"addTMode", 's'},
                                     {"m_addT", 's'},
                                     {"m_downTMode", 's'},
                                     {"m_downT", 's'},
                                     {"coordValuetable", 'a'}}));
    EXPECT_EQ(jr["coordValuetable"][2], json::parse(R"(["","","","3.46","7",""])"));
    const RegionSection regionBack = readPart<RegionSection>(jr);
    EXPECT_EQ(writePart(regionBack), jr);
    EXPECT_EQ(regionBack.coordValuetable, region.coordValuetable);
    EXPECT_EQ(regionBack.addTMode, "线性");

    const ScriptSection script = filledScript();
    const json jsc = writePart(script);
    EXPECT_EQ(kindsOf(jsc), withBase({{"strScript", 's'}, {"names", 'a'}}));
    EXPECT_EQ(jsc["names"], json::parse(u8R"(["B","高度"])"));
    const ScriptSection scriptBack = readPart<ScriptSection>(jsc);
    EXPECT_EQ(scriptBack.strScript, script.strScript);
    EXPECT_EQ(scriptBack.names, script.names);
    EXPECT_EQ(writePart(scriptBack), jsc);

    const SteelBarSection bar;
    const json jb = writePart(bar);
    EXPECT_EQ(kindsOf(jb), withBase({{"sX", 's'},
                                     {"sY", 's'},
                                     {"eX", 's'},
                                     {"eY", 's'},
                                     {"thickNess", 's'},
                                     {"mat", 's'},
                                     {"sDX", 'n'},
                                     {"sDY", 'n'},
                                     {"eDX", 'n'},
                                     {"eDY", 'n'}}));
    EXPECT_EQ(writePart(readPart<SteelBarSection>(jb)), jb);

    SteelPipe pipe;
    // Makes two of the otherwise equal dimensions differ, so a reader that mixed up their keys
    // would be caught.
    pipe.m_TT.m_dValue = 12;
    pipe.m_TB.m_strExp = "t/2";
    const json jp = writePart(pipe);
    EXPECT_EQ(kindsOf(jp), withBase({{"m_bHoleCenter", 'b'},
                                     {"m_strConcreteMat", 's'},
                                     {"m_strSteelMat", 's'},
                                     {"strCX", 's'},
                                     {"strCY", 's'},
                                     {"m_RT", 'a'},
                                     {"m_TT", 'a'},
                                     {"m_RB", 'a'},
                                     {"m_TB", 'a'},
                                     {"m_GH", 'a'},
                                     {"m_ZB", 'a'},
                                     {"m_ZT", 'a'}}));
    // A dimension is written as an array holding one object, not as the object itself.
    EXPECT_EQ(jp["m_RT"], json::parse(R"([{"m_dValue":8.5,"m_strExp":"r1","m_strValueName":"r2"}])"));
    const SteelPipe pipeBack = readPart<SteelPipe>(jp);
    EXPECT_EQ(pipeBack.m_TT.m_dValue, 12.0);
    EXPECT_EQ(pipeBack.m_TB.m_strExp, "t/2");
    EXPECT_EQ(writePart(pipeBack), jp);
}

// A missing list key is normal output and must read as an empty list, unlike a missing scalar,
// which is an error.
TEST(SectionPartsJson, EmptyListsLeaveTheirKeysOut)
{
    EXPECT_FALSE(writePart(ShapeSection()).contains("paramValuetable"));
    EXPECT_FALSE(writePart(RegionSection()).contains("coordValuetable"));
    EXPECT_FALSE(writePart(ScriptSection()).contains("names"));
    RegionSection region = filledRegion();
    region.coordValuetable.clear();
    const RegionSection back = readPart<RegionSection>(writePart(region));
    EXPECT_TRUE(back.coordValuetable.empty());
}

TEST(SectionPartsJson, TextConversions)
{
    // A circle name held in code page 936 is also valid UTF-8: it must still
    // be written as the UTF-8 circle, and it comes back in UTF-8, the form
    // that writes back unchanged (the other names in code page 936).
    const struct {
        const char* local;
        const char* utf8;
    } names[] = {{"圆", u8"圆"}, {"矩形", u8"矩形"}, {"椭圆", u8"椭圆"}, {"圆环", u8"圆环"}, {"多边形", u8"多边形"}};
    for (const auto& name : names) {
        ShapeSection shape(name.local, 0, 0);
        // Replaces the rectangle set by the constructor, so both type fields go through the
        // conversion with the same name.
        shape.strDJType = name.local;
        const json j = writePart(shape);
        EXPECT_EQ(j["strType"], name.utf8) << name.utf8;
        EXPECT_EQ(j["strDJType"], name.utf8) << name.utf8;
        const ShapeSection back = readPart<ShapeSection>(j);
        const std::string held = std::string(name.local) == "圆" ? name.utf8 : name.local;
        EXPECT_EQ(back.strType, held);
        EXPECT_EQ(back.strDJType, held);
        EXPECT_EQ(writePart(back), j);
    }

    // Raw texts keep their bytes both ways.
    StandardSection s;
    // Set in UTF-8 on purpose: these two fields are not converted, while strKind and strTitle are.
    s.strName = u8"工字钢";
    s.strCX = u8"宽/2";
    const json j = writePart(s);
    EXPECT_EQ(j["strName"], u8"工字钢");
    EXPECT_EQ(j["strCX"], u8"宽/2");
    EXPECT_EQ(j["className"], "StandardSection");
    const StandardSection back = readPart<StandardSection>(j);
    EXPECT_EQ(back.strName, u8"工字钢");
    EXPECT_EQ(back.strCX, u8"宽/2");
}

// A file may hold "圆" as its code page 936 bytes D4 B2, which are the UTF-8
// of U+0532: a shape of that type is the circle, held as those bytes and
// written as "圆", under either setting of the UTF-8 switch.
TEST(SectionPartsJson, ACircleWrittenInCodePage936IsReadAsTheCircle)
{
    // The loop sets the UTF-8 switch both ways; the guard keeps that from reaching other tests.
    spanworktest::Utf8SwitchGuard guard;
    for (const bool utf8Input : {true, false}) {
        Spanwork::checkTUF8(utf8Input);
        json j = writePart(ShapeSection("圆", 0, 0));
        j["strType"] = "\xD4\xB2";
        j["strDJType"] = "\xD4\xB2";
        const ShapeSection back = readPart<ShapeSection>(j);
        EXPECT_EQ(back.strType, "圆");
        EXPECT_EQ(back.strDJType, "圆");
        EXPECT_EQ(writePart(back)["strType"], u8"圆");
    }
}

// Writing adds to arrays already present, so writing twice into one object doubles them. Callers
// that want a clean result must start from an empty object.
TEST(SectionPartsJson, ListWritingAppends)
{
    const RegionSection region = filledRegion();
    json j = writePart(region);
    region.toJson(j);
    EXPECT_EQ(j["coordValuetable"].size(), 2 * region.coordValuetable.size());

    ScriptSection script = filledScript();
    json js = writePart(script);
    script.fromJson(js);
    // Reading names appends too, so reading into a filled script gives each name twice. The rows
    // of a region, by contrast, are replaced.
    EXPECT_EQ(script.names, (std::vector<std::string>{"B", "高度", "B", "高度"}));

    SteelPipe pipe;
    json jp = writePart(pipe);
    pipe.toJson(jp);
    // The second element has no effect on reading, which takes the first.
    EXPECT_EQ(jp["m_ZT"].size(), 2u);
}

TEST(SectionPartsJson, RowReading)
{
    json base = writePart(filledRegion());
    const json keep = base;

    // Not an array: the list reads as empty, also when the key is missing.
    for (const json& value : {json(3), json("x"), json::object(), json(nullptr)}) {
        json j = base;
        j["coordValuetable"] = value;
        EXPECT_TRUE(readPart<RegionSection>(j).coordValuetable.empty()) << value.dump();
    }
    json missing = base;
    missing.erase("coordValuetable");
    // Starts from a filled part to show that its old rows are cleared, not kept, when the key is
    // missing.
    RegionSection filled = filledRegion();
    filled.fromJson(missing);
    EXPECT_TRUE(filled.coordValuetable.empty());

    // Extra cells are ignored; a row that is no array or is short fails.
    json extra = base;
    extra["coordValuetable"] = json::parse(R"([["1","2","3","4","5","6","7"]])");
    EXPECT_EQ(readPart<RegionSection>(extra).coordValuetable.at(0)[5], "6");
    const struct {
        const char* rows;
        // 305 comes from indexing a number as if it were an array, 401 from a cell index past the
        // end, and 302 from a cell that is not a string. Short rows are padded by addPoint but not
        // by the reader.
        int error;
    } bad[] = {{R"([5])", 305}, {R"([["1","2","3","4","5"]])", 401}, {R"([[1,2,3,4,5,6]])", 302}};
    for (const auto& b : bad) {
        json j = base;
        j["coordValuetable"] = json::parse(b.rows);
        EXPECT_EQ(jsonErrorId([&] { readPart<RegionSection>(j); }), b.error) << b.rows;
    }
    json shape = writePart(filledShape());
    // Shape rows have four cells, so three are too few.
    shape["paramValuetable"] = json::parse(R"([["a","b","c"]])");
    EXPECT_EQ(jsonErrorId([&] { readPart<ShapeSection>(shape); }), 401);
    EXPECT_EQ(base, keep);
}

TEST(SectionPartsJson, MissingKeys)
{
    // A missing scalar reads as null: type error 302, and nothing is inserted.
    json j = writePart(filledStandard());
    j.erase("sectionFlag");
    const json before = j;
    StandardSection s;
    // Calls the base reader alone, so that only the common keys can fail.
    EXPECT_EQ(jsonErrorId([&] { s.BaseSectionData::fromJson(j); }), 302);
    EXPECT_EQ(j, before);
    // The filled section drew title 1 and s drew 2, so the 1 here came from the JSON. A failed
    // read therefore leaves the part partly changed.
    EXPECT_EQ(s.strTitle, "标准截面1"); // read before the failing key

    // One integer, one text and one bool: the error is the same for each kind.
    for (const char* key : {"isIsotherm", "m_downT", "bClose"}) {
        json r = writePart(filledRegion());
        r.erase(key);
        EXPECT_EQ(jsonErrorId([&] { readPart<RegionSection>(r); }), 302) << key;
    }

    // A steel pipe dimension: missing, null or empty fails with 214; further
    // elements are ignored.
    const json pipe = writePart(SteelPipe());
    for (const json& value : {json(nullptr), json::array()}) {
        json p = pipe;
        p["m_TB"] = value;
        EXPECT_EQ(jsonErrorId([&] { readPart<SteelPipe>(p); }), 214) << value.dump();
    }
    json gone = pipe;
    gone.erase("m_ZT");
    // Caught by hand because the message is checked as well: it names the key that could not be
    // read.
    try {
        readPart<SteelPipe>(gone);
        ADD_FAILURE() << "missing m_ZT read";
    } catch (const json::invalid_iterator& e) {
        EXPECT_EQ(std::string(e.what()), "[json.exception.invalid_iterator.214] cannot get value at m_ZT");
    }
    json more = pipe;
    // This element lacks two of the three keys and would fail with 302 if it were read. The value
    // must come from the first element, 2.5.
    more["m_GH"].push_back(json::parse(R"({"m_dValue":1})"));
    more["m_GH"][0]["m_dValue"] = 2.5;
    EXPECT_EQ(readPart<SteelPipe>(more).m_GH.m_dValue, 2.5);
    json missingValue = pipe;
    // Inside a dimension a missing key fails like any other scalar, with 302 and not 214.
    missingValue["m_RB"][0].erase("m_strValueName");
    EXPECT_EQ(jsonErrorId([&] { readPart<SteelPipe>(missingValue); }), 302);
}

// Called directly, the region's fromJson reads the region's own keys but neither the ID nor the
// title, so the part keeps what it got on construction. Restoring these as well takes the base
// class reader.
TEST(SectionPartsJson, RegionReaderKeepsItsOwnIdentity)
{
    json j = writePart(filledRegion());
    RegionSection fresh;
    fresh.fromJson(j);
    EXPECT_NE(fresh.id, j["id"].get<int64_t>());
    EXPECT_EQ(fresh.strTitle, "");
    EXPECT_EQ(fresh.coordValuetable.size(), 3u);
}

TEST(CableAnchor, DefaultsAndJson)
{
    const CableAnchor first;
    CableAnchor anchor;
    // Anchors draw consecutive IDs, also when they are never filled.
    EXPECT_EQ(anchor.id, first.id + 1);
    EXPECT_EQ(anchor.strTitle, "");
    EXPECT_EQ(anchor.vertCalMethod, "偏位法");
    EXPECT_EQ(anchor.dx, 0.0);

    anchor.strTitle = "锚点1";
    // Sets the texts posX and posY and, parsed from them, the numbers dx and dy.
    anchor.setData("12.5", "-300");
    const json j = writeRecord(anchor);
    EXPECT_EQ(kindsOf(j), (Kinds{{"id", 'i'},
                                 {"strTitle", 's'},
                                 {"posX", 's'},
                                 {"posY", 's'},
                                 {"dx", 'n'},
                                 {"dy", 'n'},
                                 {"vertCalMethod", 's'}}));
    EXPECT_EQ(j["vertCalMethod"], u8"偏位法");
    const CableAnchor back = readRecord<CableAnchor>(j);
    EXPECT_EQ(back.id, anchor.id);
    EXPECT_EQ(back.strTitle, "锚点1");
    EXPECT_EQ(writeRecord(back), j);

    json missing = j;
    missing.erase("dy");
    // Anchors follow the rule of the parts: a missing scalar is a type error.
    EXPECT_EQ(jsonErrorId([&] { readRecord<CableAnchor>(missing); }), 302);
}

TEST(CableAnchor, SetDataParsesBothBeforeChangingAnything)
{
    CableAnchor anchor;
    // Parsing skips the leading space and stops at the first character that does not belong to the
    // number, so " 7.5abc" gives 7.5. The text itself is stored whole.
    anchor.setData(" 7.5abc", "1e3");
    EXPECT_EQ(anchor.dx, 7.5);
    EXPECT_EQ(anchor.dy, 1000.0);
    EXPECT_EQ(anchor.posX, " 7.5abc");

    // "H/2" would do as a position text in a section's table, but setData needs a number. In the
    // second and last cases x is valid and only y fails, which would show an x stored too early.
    const struct {
        const char* x;
        const char* y;
        const char* message;
    } failures[] = {{"H/2", "0", "invalid stod argument"},
                    {"1", "H", "invalid stod argument"},
                    {"", "1", "invalid stod argument"},
                    {"1", "1e999", "stod argument out of range"}};
    for (const auto& f : failures) {
        try {
            anchor.setData(f.x, f.y);
            ADD_FAILURE() << f.x << " " << f.y;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), f.message);
            // Exactly one of the two must be true: the exception is an invalid_argument, or its
            // message speaks of the range.
            EXPECT_NE(dynamic_cast<const std::invalid_argument*>(&e) != nullptr,
                      std::string(f.message).find("range") != std::string::npos);
        }
        // Numbers and texts are still those of the first, successful call.
        EXPECT_EQ(anchor.dx, 7.5);
        EXPECT_EQ(anchor.dy, 1000.0);
        EXPECT_EQ(anchor.posX, " 7.5abc");
        EXPECT_EQ(anchor.posY, "1e3");
    }
}
