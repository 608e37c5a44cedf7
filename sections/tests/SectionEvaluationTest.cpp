/*
 * Checks how a section turns its parameter tables into numbers, from single curves up to whole
 * expressions. The helpers build small tables in memory, and each test compares the results with
 * values that can be worked out by hand. Curve evaluation and calcParam take positions in metres,
 * while DoEval3 takes millimetres, so 150 there is 0.15 m on a curve. Tests that alter a parameter
 * already evaluated call discardParamValues before they expect the new value. Key positions go in
 * through setKeyPos, and DoEval_Pos2 sees them only after initVarList.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <muParser.h>

#include "sections/Kq4Section.h"
#include "sections/SteelPlateSection.h"

namespace {

// The kind and its text belong to the segment that ends at this point, so they have no effect on a
// first point. The strX text can replace x once the section has key positions.
ParamPoint point(double x, double y, const std::string& type = "直线", const std::string& function = "",
                 const std::string& strX = "")
{
    ParamPoint p;
    p.x = x;
    p.y = y;
    p.strType = type;
    p.strFunction = function;
    p.strX = strX;
    return p;
}

// The default value is the result at every position as long as the point table is empty.
ParamData param(const std::string& title, double defaultValue, std::vector<ParamPoint> points = {})
{
    ParamData p;
    p.strTitle = title;
    p.defaultValue = defaultValue;
    p.controlPointTable = std::move(points);
    return p;
}

// Takes x in metres and uses a fresh section, so no key positions take part. The list starts
// empty, so a position that no segment covers comes back as 0.
double valueAt(const ParamData& p, double x)
{
    std::vector<double> ys;
    Kq4Section().EvaluateY(p, {x}, ys);
    return ys.at(0);
}

// A section with H = 300 everywhere and L rising from 0 at 0 m to 1000 at 1 m.
Kq4Section twoParams()
{
    Kq4Section s("S");
    s.paramDataTable.push_back(param("H", 300.0));
    // Up to 1 m, L equals the position in millimetres, which lets later tests read the evaluated
    // position straight from the result.
    s.paramDataTable.push_back(param("L", 0.0, {point(0, 0), point(1, 1000)}));
    return s;
}

using KeyList = std::vector<std::pair<std::string, double>>;

} // namespace

// The arc has a chord of 8 m and a radius of 5 m, so its centre lies 3 m from the chord and the
// middle rises 5 - 3 = 2 m, given as 2000 mm; a negative radius mirrors it. A parabola's text
// holds the vertex end and the exponent: "0 2" gives 100 + 100 * 0.5^2 = 125 halfway, "1 2" gives
// 200 - 100 * 0.5^2 = 175. A "随后" point takes its kind from a later point but keeps its own text.
TEST(SectionCurves, KindsAndPositions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<ParamPoint> points;
        double x, expected;
    } cases[] = {
        {"no point", {}, 3, 7},
        {"one point", {point(2, 42)}, -5, 42},
        {"line inside", {point(0, 100), point(10, 200)}, 5, 150},
        {"before the first", {point(0, 100), point(10, 200)}, -1, 100},
        {"after the last", {point(0, 100), point(10, 200)}, 11, 200},
        {"NaN counts as beyond the last", {point(0, 100), point(10, 200)}, nan, 200},
        {"before: first in table order", {point(10, 200), point(0, 100)}, -1, 200},
        {"after: last in table order", {point(10, 200), point(0, 100)}, 11, 100},
        {"following point, first leg", {point(0, 100), point(4, 300, "随后"), point(10, 200)}, 2, 200},
        {"following point, second leg", {point(0, 100), point(4, 300, "随后"), point(10, 200)}, 7, 250},
        {"last point following", {point(0, 100), point(10, 200, "随后")}, 5, 150},
        {"equal x gives the mean", {point(5, 100), point(5, 300), point(10, 300)}, 5, 200},
        {"arc up", {point(0, 0), point(8, 0, "圆弧", "5000")}, 4, 2000},
        {"arc down", {point(0, 0), point(8, 0, "圆弧", "-5000")}, 4, -2000},
        {"arc ignores intermediate points", {point(0, 0), point(2, 77, "随后"), point(8, 0, "圆弧", "5000")}, 4,
         2000},
        {"arc kind in UTF-8", {point(0, 0), point(8, 0, u8"圆弧", "5000")}, 4, 2000},
        {"parabola, vertex at the start", {point(0, 100), point(10, 200, "抛物线", "0 2")}, 5, 125},
        {"parabola, vertex at the end", {point(0, 100), point(10, 200, "抛物线", "1 2")}, 5, 175},
        {"parabola, dir above 1 is 1", {point(0, 100), point(10, 200, "抛物线", "7;2")}, 5, 175},
        {"parabola, blank after comma cuts", {point(0, 100), point(10, 200, "抛物线", "0, 2")}, 5, 200},
        {"parabola uses its own end's text",
         {point(0, 100), point(10, 200, "随后", "1 2"), point(20, 300, "抛物线", "0 2")}, 5, 175},
        {"function of x in mm", {point(0, 0), point(10, 0, "函数", "x/1000")}, 5, 5},
        {"unknown kind is a line", {point(0, 100), point(10, 200, "折线")}, 5, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(valueAt(param("P", 7, c.points), c.x), c.expected, 1e-9);
    }
}

// Position 5 lies between the smallest and the largest x, so neither end value applies, yet no
// segment gives a value there. The call still returns true.
TEST(SectionCurves, UncoveredPositionsKeepTheirValue)
{
    const Kq4Section s;
    struct Case {
        const char* what;
        std::vector<ParamPoint> points;
    } cases[] = {
        {"spline", {point(0, 100), point(10, 200, "样条")}},
        {"segment running backwards", {point(10, 1), point(0, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One old entry meets two positions: the first keeps its 9 because nothing is written to
        // it, the second is added as 0.
        std::vector<double> ys{9.0};
        EXPECT_TRUE(s.EvaluateY(param("P", 0, c.points), {5, 5}, ys));
        EXPECT_EQ(ys, (std::vector<double>{9.0, 0.0}));
    }
    // Fewer positions than entries: the list shrinks to the positions.
    std::vector<double> ys{1, 2, 3};
    s.EvaluateY(param("P", 4), {0}, ys);
    EXPECT_EQ(ys, std::vector<double>{4});
}

// An arc that no circle of its radius can draw fails like a bad function
// curve, at every point of it, instead of giving NaN.
TEST(SectionCurves, ImpossibleArcsFail)
{
    // The chord is 8 m, so a circle through both ends needs a radius of at least 4000 mm; 3999.99
    // falls just short. Texts without a number fail in the same way.
    for (const char* radius : {"100", "-100", "", "abc", "3999.99"}) {
        SCOPED_TRACE(radius);
        const ParamData arc = param("P", 0, {point(0, 0), point(8, 0, "圆弧", radius)});
        for (const double x : {0.0, 4.0, 8.0})
            EXPECT_THROW(valueAt(arc, x), mu::ParserError);
        Kq4Section s;
        s.paramDataTable.push_back(arc);
        double out = 3;
        // The exception passes through DoEval3 instead of becoming a false result, and the output
        // keeps its earlier value.
        EXPECT_THROW(s.DoEval3(4000, "P", out), mu::ParserError);
        EXPECT_EQ(out, 3);
        // Outside the arc's segment nothing is evaluated on it.
        EXPECT_EQ(valueAt(arc, 9), 0.0);
    }
    // Half the chord exactly: a half circle, also at its ends within the tolerance.
    const ParamData half = param("P", 0, {point(0, 0), point(8, 0, "圆弧", "4000")});
    // The centre lies on the chord, so the middle is exactly one radius high.
    EXPECT_NEAR(valueAt(half, 4), 4000.0, 1e-9);
    // A position 5e-12 m past the end must give exactly 0, not the NaN that the root of a slightly
    // negative number would give.
    EXPECT_EQ(valueAt(half, 8.000000000005), 0.0);
    EXPECT_EQ(valueAt(half, -0.000000000005), 0.0);
    // Both arc points at one place: the centre is that point.
    EXPECT_NEAR(valueAt(param("P", 0, {point(4, 0), point(4, 0, "圆弧", "5")}), 4), 5.0, 1e-12);
}

// The function text may refer to x but not to y, so the parser throws. An error inside a
// parameter's curve escapes from calcParam and DoEval3 alike, whereas an error in the text handed
// to DoEval3 only makes it return false.
TEST(SectionCurves, FunctionErrorsPropagate)
{
    Kq4Section s;
    s.paramDataTable.push_back(param("H", 0, {point(0, 0), point(10, 0, "函数", "y+1")}));
    std::vector<std::string> names;
    std::vector<double> values;
    EXPECT_THROW(s.calcParam(names, values, 5), mu::ParserError);
    double out = 3;
    EXPECT_THROW(s.DoEval3(5000, "H", out), mu::ParserError);
    EXPECT_EQ(out, 3);
}

TEST(SectionParams, CalcParamAppendsParametersThenNewFixedDimensions)
{
    Kq4Section s = twoParams();
    s.paramDataTable.push_back(param("S", 0, {point(0, 1), point(10, 2, "样条")}));
    // Of these only the first F is added: the empty title is skipped, H is already there as a
    // parameter, the second F repeats the first, and Z was in the caller's list, whose value -1
    // stays.
    s.fixDimInfoTable = {param("F", 12), param("", 1), param("H", 99), param("F", 13), param("Z", 5)};
    std::vector<std::string> names{"Z"};
    std::vector<double> values{-1};
    s.calcParam(names, values, 0.25);
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "H", "L", "S", "F"}));
    EXPECT_EQ(values, (std::vector<double>{-1, 300, 250, 0, 12}));
}

// With L1 = 10 the end of A moves from 99 to 10, so 5 m is halfway and gives 150. L9 is unknown,
// so B keeps its end at 99. In C, x is 5000 mm and L2 is 1000, which gives 5.
TEST(SectionParams, CalcParamUsesKeyPositions)
{
    Kq4Section s;
    // The end point sits at L1 when that evaluates; the function refers to L2.
    s.paramDataTable.push_back(param("A", 0, {point(0, 100), point(99, 200, "直线", "", "L1")}));
    s.paramDataTable.push_back(param("B", 0, {point(0, 100), point(99, 200, "直线", "", "L9")}));
    s.paramDataTable.push_back(param("C", 0, {point(0, 0), point(99, 0, "函数", "x/L2")}));
    s.keyPosValues["old"] = 1;
    KeyList keys{{"L1", 10}, {"L2", 1000}};
    s.setKeyPos(keys);
    std::vector<std::string> names;
    std::vector<double> values;
    s.calcParam(names, values, 5);
    EXPECT_EQ(values, (std::vector<double>{150, 100 + 100 * 5.0 / 99, 5}));
    // Setting key positions adds to this map and leaves entries of other names in place.
    EXPECT_EQ(s.keyPosValues, (std::map<std::string, double>{{"L1", 10}, {"L2", 1000}, {"old", 1}}));

    // Without key positions a position text is not looked at, even a number.
    Kq4Section plain;
    plain.paramDataTable.push_back(param("A", 0, {point(0, 100), point(99, 200, "直线", "", "10")}));
    names.clear();
    values.clear();
    plain.calcParam(names, values, 5);
    EXPECT_EQ(values, (std::vector<double>{100 + 100 * 5.0 / 99}));
}

// Malformed number texts still succeed, with the part that could be read or 0, while a failed
// expression returns false and leaves the output at -7. The parser takes a comma as a separator
// and returns the last value, so "1,5" is 5. The last text is well formed but fails for its
// length.
TEST(SectionParams, DoEval3Texts)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        bool ok;
        double expected;
    } cases[] = {
        {"", true, 0},
        {"12.5", true, 12.5},
        {"-", true, 0},
        {"1.2.3", true, 1.2},
        {"-1.#IND", true, 0},
        {"1e3", true, 1000},
        {"1,5", true, 5},
        {"H*2", true, 600},
        {"H+L", true, 300 + 150},
        {"1/0", true, inf},
        {"x+1", false, -7},
        {"H*", false, -7},
        {std::string(20000, '1') + "+H", false, -7},
    };
    Kq4Section s = twoParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        double out = -7;
        EXPECT_EQ(s.DoEval3(150, c.text, out), c.ok);
        EXPECT_EQ(out, c.expected);
    }
    double out = 0;
    // A NaN result counts as success. It stands outside the table because NaN never compares equal
    // to an expected value.
    EXPECT_TRUE(s.DoEval3(150, "sqrt(-1)", out));
    EXPECT_TRUE(std::isnan(out));
}

TEST(SectionParams, DoEval3CachesValuesPerWholeMillimetre)
{
    Kq4Section s = twoParams();
    double out = 0;
    // The order of the steps matters, since the first position within a millimetre fixes the value
    // for the later ones: 150.9 gets the value of 150.2. Fractions are cut toward zero, so -0.5
    // and 0.7 share entry 0. NaN comes first and yields the end value 1000, which -1e12 then
    // receives too.
    struct Step {
        double x, expected;
    } steps[] = {
        {150.2, 150.2}, {150.9, 150.2}, {-0.5, 0}, {0.7, 0}, {151, 151},
        // NaN and out-of-range positions share one entry.
        {std::numeric_limits<double>::quiet_NaN(), 1000}, {-1e12, 1000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        ASSERT_TRUE(s.DoEval3(step.x, "L", out));
        EXPECT_NEAR(out, step.expected, 1e-9);
    }

    // Changing the parameters reaches the cached positions once the cache is discarded.
    s.paramDataTable[0].defaultValue = 1;
    // Only L was asked for at this millimetre before, yet H is the old 300: an entry holds the
    // values of all parameters, not just those the text used.
    s.DoEval3(150.5, "H", out);
    EXPECT_EQ(out, 300);
    s.discardParamValues();
    s.DoEval3(150.5, "H", out);
    EXPECT_EQ(out, 1);
}

// However many positions are evaluated, the cache stays within its bound,
// and every value is the one a fresh section gives at that position.
TEST(SectionParams, ParameterValueCacheIsBounded)
{
    Kq4Section s("S");
    s.paramDataTable.push_back(param("L", 0.0, {point(0, 0), point(100, 100000)}));
    s.paramDataTable.push_back(param("H", 300.0));
    std::size_t largest = 0;
    for (int mm = 0; mm < 100000; ++mm) {
        double out = -1;
        ASSERT_TRUE(s.DoEval3(mm + 0.25, "L+H", out));
        ASSERT_NEAR(out, mm + 0.25 + 300, 1e-6) << mm;
        largest = std::max(largest, s.paramValueCache.size());
    }
    // Every step falls in a new millimetre, so the cache must fill up; equality shows that the
    // bound is reached and never passed.
    EXPECT_EQ(largest, Kq4Section::maxCachedPositions);
    // An early position evaluated again gives its value again.
    double again = -1;
    ASSERT_TRUE(s.DoEval3(7.25, "L", again));
    EXPECT_NEAR(again, 7.25, 1e-9);
}

// One bad name is enough to stop the parser for the whole section, even for "2*3", which uses no
// name. A plain number such as "2.5" still works because it is read without the parser.
TEST(SectionParams, UnacceptableNamesFailEveryParserEvaluation)
{
    for (const std::string name : {"", "高度", "1a", "_pi"}) {
        SCOPED_TRACE(name);
        Kq4Section s = twoParams();
        s.paramDataTable.push_back(param(name, 1));
        double out = -7;
        EXPECT_FALSE(s.DoEval3(10, "H", out));
        EXPECT_FALSE(s.DoEval3(10, "2*3", out));
        EXPECT_EQ(out, -7);
        EXPECT_TRUE(s.DoEval3(10, "2.5", out));
        EXPECT_EQ(out, 2.5);
    }
}

TEST(SectionParams, CachedParsersFollowTheCurrentNames)
{
    Kq4Section a = twoParams();
    double out = 0;
    ASSERT_TRUE(a.DoEval3(10, "H*2", out));
    Kq4Section b = a;
    // Copying a section shares its parsers instead of cloning them, so each evaluation has to bind
    // the names and values of the section that asks.
    EXPECT_EQ(a.paramParserMap.at("H*2"), b.paramParserMap.at("H*2"));
    b.paramDataTable[0].defaultValue = 500;
    b.paramDataTable.push_back(param("G", 1));
    b.discardParamValues();
    // The shared parser is bound alternately to each section's names.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(a.DoEval3(10, "H*2", out));
        EXPECT_EQ(out, 600);
        ASSERT_TRUE(b.DoEval3(10, "H*2", out));
        EXPECT_EQ(out, 1000);
    }
    // A name that is gone fails, and the parser reads no freed values.
    a.clear();
    out = -7;
    EXPECT_FALSE(a.DoEval3(10, "H*2", out));
    EXPECT_EQ(out, -7);
    // Clearing one section must not disturb the other, although both use the same parser.
    ASSERT_TRUE(b.DoEval3(10, "H*2", out));
    EXPECT_EQ(out, 1000);
}

// A failed expression sets the output to 0 here, unlike in DoEval3; only the empty text leaves it
// untouched. New key names are unknown until initVarList has run, so the same text fails before
// that call and gives 4 * 2 = 8 after it.
TEST(SectionKeys, DoEvalPos2ReadsTheRefreshedValues)
{
    Kq4Section s;
    double out = -7;
    EXPECT_FALSE(s.DoEval_Pos2("", out));
    EXPECT_EQ(out, -7);
    EXPECT_TRUE(s.DoEval_Pos2("12.5", out));
    EXPECT_EQ(out, 12.5);

    KeyList keys{{"L1", 4}};
    s.setKeyPos(keys);
    out = -7;
    EXPECT_FALSE(s.DoEval_Pos2("L1*2", out));
    EXPECT_EQ(out, 0);
    s.initVarList(0);
    EXPECT_TRUE(s.DoEval_Pos2("L1*2", out));
    EXPECT_EQ(out, 8);
    out = -7;
    EXPECT_FALSE(s.DoEval_Pos2(std::string(20000, '1') + "+L1", out));
    EXPECT_EQ(out, 0);
}

// Replacement works on the plain text, not on whole names, so the L1 inside L1x is replaced as
// well. Values are cut to three decimals, not rounded: 12.3456 becomes 12.345. Of two entries with
// one name the first counts, and unknown names such as L2 stay.
TEST(SectionKeys, RealFunctionReplacesKeyNames)
{
    Kq4Section s;
    KeyList keys{{"L1", 12.3456}, {"L1", 2}, {"B", 1}};
    s.setKeyPos(keys);
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"x/L1", "x/12.345"},
        {"L1+L1x", "12.345+12.345x"},
        {"sin(B)*L2", "sin(1)*L2"},
        {"x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.getParamRealFunction(c.text), c.expected) << c.text;
}

TEST(SectionKeys, SameAndSet)
{
    Kq4Section s;
    KeyList keys{{"", 1}, {"12", 2}, {"-1.5", 3}, {"L1", 10}, {"L2", 20}};
    // Entries whose name is empty or reads as a number are dropped, which leaves L1 and L2.
    EXPECT_TRUE(s.setKeyPos(keys));
    EXPECT_EQ(s.keyPosList, (KeyList{{"L1", 10}, {"L2", 20}}));

    // An empty list counts as unchanged. Otherwise the number of entries and the names must agree,
    // and each value must lie within the tolerance: 10.001 passes against 10, 10.003 does not.
    struct Case {
        KeyList list;
        bool same;
    } cases[] = {
        {{}, true},
        {{{"L1", 10}}, false},
        {{{"L1", 10}, {"L3", 20}}, false},
        {{{"L1", 10.001}, {"L2", 19.999}}, true},
        {{{"L1", 10.003}, {"L2", 20}}, false},
    };
    for (Case& c : cases)
        EXPECT_EQ(s.isSameKeyPos(c.list), c.same);

    // Only names that are numbers: nothing changes. Within 0.002: the old values stay.
    KeyList numbers{{"12", 5}, {"", 6}};
    s.setKeyPos(numbers);
    KeyList close{{"L1", 10.001}, {"L2", 20}};
    s.setKeyPos(close);
    EXPECT_EQ(s.keyPosList, (KeyList{{"L1", 10}, {"L2", 20}}));
}

TEST(SectionKeys, NewKeyPositionsReachCachedPositions)
{
    Kq4Section s;
    s.paramDataTable.push_back(param("A", 0, {point(0, 0), point(99, 1000, "直线", "", "L1")}));
    KeyList keys{{"L1", 1}};
    s.setKeyPos(keys);
    double out = 0;
    ASSERT_TRUE(s.DoEval3(500, "A+0", out));
    EXPECT_EQ(out, 500);
    keys = {{"L1", 2}};
    // No discardParamValues call follows, so setKeyPos itself has to drop the cached values. The
    // end of the line moves from 1 m to 2 m, and the value at 0.5 m falls from 500 to 250.
    s.setKeyPos(keys);
    ASSERT_TRUE(s.DoEval3(500, "A+0", out));
    EXPECT_EQ(out, 250);
}

// The expression wins whenever it is not empty, and the value text is then ignored, even if the
// expression fails. Without one, the leading decimal number of the value text is used, or 0 if
// there is none.
TEST(SectionValues, InializeCString)
{
    Kq4Section s = twoParams();
    struct Case {
        const char* value;
        const char* exp;
        double expected;
    } cases[] = {
        {"12", "", 12},
        {"  3.5mm", "", 3.5},
        {"abc", "", 0},
        {" 0x1p3", "", 0}, // decimal only
        {"12", "H*2", 600},
        {"12", "L", 150},
        {"12", "H*", -7},
    };
    for (const Case& c : cases) {
        Trans_CSectionCoorValue_UI v;
        v.m_strValue = c.value;
        v.m_strExp = c.exp;
        v.m_dValue = -7;
        // The return value is 1 even for the failing "H*", so it does not reveal the failure; only
        // the unchanged -7 does.
        EXPECT_EQ(v.InializeCString(150, &s), 1);
        EXPECT_EQ(v.m_dValue, c.expected) << c.value << " / " << c.exp;
    }
}
