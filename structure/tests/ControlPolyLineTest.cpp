/*
 * Checks how a ControlPolyLine numbers itself, measures itself and goes to and from JSON. The type
 * string steers both measuring and writing: "2D" selects pl2D, "3D" selects pl3D, and other text,
 * even "2d", falls to vertices. Arc points carry a factor text with radius and flag, which
 * GetLength parses while measuring, so bad text surfaces there as an exception or a non-finite
 * length. Construction draws on two process-wide counters, maxTypeID for the default name and
 * KQSW_IDManager::maxID for the ID. Tests therefore compare with sampled counter values, and the
 * one that overwrites maxTypeID puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/Format.h"
#include "core/IDManager.h"
#include "core/Json.h"
#include "core/JsonFile.h"
#include "structure/ControlPolyLine.h"
#include "structure/PierGroup.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// Read before any test runs: the counter as the library was loaded.
const int32_t typeCounterAtLoad = ControlPolyLine::maxTypeID;

// Sets the type along with the points, because without "2D" GetLength would measure the empty
// vertices and return 0. The length field is left at its default.
ControlPolyLine line2D(const std::vector<Point>& points)
{
    ControlPolyLine line;
    line.type = "2D";
    line.pl2D.Curve = points;
    return line;
}

// The factor reads "radius,flag": "5,0" is the minor arc of radius 5 and "5,1" the major one.
// Without a comma the whole text serves as both, so "10" means radius 10 and a nonzero flag.
Point typed(double x, double y, const std::string& type, const std::string& factor)
{
    Point p(x, y);
    p.type = type;
    p.factor = factor;
    return p;
}

} // namespace

TEST(ControlPolyLine, DefaultNamesFollowTheCounter)
{
    EXPECT_EQ(typeCounterAtLoad, 1);

    // Sampled instead of assuming 1, since other tests in the same process may already have
    // created lines.
    const int32_t n = ControlPolyLine::maxTypeID;
    const int64_t id = KQSW_IDManager::maxID;
    ControlPolyLine a, b, c;
    EXPECT_EQ(a.name, "轴线" + std::to_string(n));
    EXPECT_EQ(b.name, "轴线" + std::to_string(n + 1));
    EXPECT_EQ(c.name, "轴线" + std::to_string(n + 2));
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(c.id, id + 2);
    for (const ControlPolyLine* line : {&a, &b, &c}) {
        // The counter's number goes into the name only; typeID stays 0 until it is set.
        EXPECT_EQ(line->typeID, 0);
        EXPECT_EQ(line->length, 0.0);
        EXPECT_EQ(line->type, "");
    }
    EXPECT_EQ(a.pl2D.workPlane, "立面工作面");

    // Copies keep ID and name and take no number.
    const ControlPolyLine copy = b;
    EXPECT_EQ(copy.id, b.id);
    EXPECT_EQ(copy.name, b.name);
    EXPECT_EQ(ControlPolyLine::maxTypeID, n + 3);

    // A pier group holds a line: one ID, one number.
    const PierGroup group;
    EXPECT_EQ(group.AxisLine.name, "轴线" + std::to_string(n + 3));
    EXPECT_EQ(ControlPolyLine::maxTypeID, n + 4);
    // Three IDs went to a, b and c and one to the group's axis line; the copy and the group itself
    // took none.
    EXPECT_EQ(KQSW_IDManager::maxID, id + 4);

    // Reading a list of lines default-constructs each one.
    const json lines = json::array({toJson(a), toJson(b)});
    std::vector<ControlPolyLine> read;
    readList(json{{"lines", lines}}, "lines", read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, b.name);
    EXPECT_EQ(read[1].id, b.id);
    // Two more numbers are used up although the names read from the JSON replace the generated
    // ones. Reading files thus leaves gaps in the numbering, and the same holds for IDs.
    EXPECT_EQ(ControlPolyLine::maxTypeID, n + 6);
    EXPECT_EQ(KQSW_IDManager::maxID, id + 6);
}

TEST(ControlPolyLine, WherePointsGo)
{
    ControlPolyLine line;
    // The type does not direct where points go: addPoint and addSpecPoint fill pl2D and addVPoint
    // fills vertices, even on a "points" line.
    line.type = "points";
    line.addPoint(1, 2);
    line.addSpecPoint(3, 4, "圆弧", "5,0");
    line.addVPoint(1, 2, 3);
    ASSERT_EQ(line.pl2D.Curve.size(), 2u);
    EXPECT_EQ(line.pl2D.Curve[0].type, "直线");
    EXPECT_EQ(line.pl2D.Curve[1].type, "圆弧");
    EXPECT_EQ(line.pl2D.Curve[1].factor, "5,0");
    EXPECT_EQ(line.pl2D.Curve[1].Z, 0.0);
    ASSERT_EQ(line.vertices.size(), 1u);
    EXPECT_EQ(line.vertices[0].Z, 3.0);

    line.set3DControlLine({Point(0, 0), Point(1, 1)}, {Point(0, 5)});
    EXPECT_EQ(line.type, "3D");
    EXPECT_EQ(line.pl3D.planeCurve.size(), 2u);
    EXPECT_EQ(line.pl3D.vertCurve.size(), 1u);
    // A second call replaces both lists instead of appending, so an empty vertical list clears the
    // earlier one.
    line.set3DControlLine({Point(2, 2)}, {});
    EXPECT_EQ(line.pl3D.planeCurve.size(), 1u);
    EXPECT_TRUE(line.pl3D.vertCurve.empty());
}

TEST(ControlPolyLine, LengthOfEachType)
{
    // Arc length is 2 * r * asin(chord / (2 * r)). For chord 10 and radius 5 this is 10 * asin(1),
    // about 15.708.
    const double halfCircle = 5.0 * 2.0 * std::asin(1.0);
    // The major arc takes the rest of the circle, using the constant 3.1415926 and not a
    // full-precision pi; the expected value must use the same constant to match within 1e-12.
    const double majorHalf = 5.0 * 2.0 * (3.1415926 - std::asin(1.0));
    // In 2D the end point of a segment decides whether it is an arc. Factor parsing stops at the
    // first character that does not fit: "5,0x1" gives flag 0, so chord 8 yields 10 * asin(0.8),
    // about 9.273. "0x5p0,0" gives radius 0, and the division leads to NaN.
    const struct {
        const char* what;
        ControlPolyLine line;
        double length;
    } cases[] = {
        {"2D straight", line2D({Point(0, 0), Point(3, 4)}), 5.0},
        {"2D repeated point", line2D({Point(0, 0), Point(3, 4), Point(3, 4)}), 5.0},
        {"2D ignores Z", line2D({Point(0, 0, 100), Point(3, 4, -7)}), 5.0},
        {"2D minor arc", line2D({Point(0, 0), typed(10, 0, "圆弧", "5,0")}), halfCircle},
        {"2D major arc", line2D({Point(0, 0), typed(10, 0, "圆弧", "5,1")}), majorHalf},
        {"2D flag without comma", line2D({Point(0, 0), typed(10, 0, "圆弧", "10")}),
         10.0 * 2.0 * (3.1415926 - std::asin(0.5))},
        {"2D negative radius", line2D({Point(0, 0), typed(10, 0, "圆弧", "-5,0")}), halfCircle},
        {"2D lenient factor", line2D({Point(0, 0), typed(10, 0, "圆弧", "  5m, 0.0e0x")}), halfCircle},
        // Decimal numbers: of a hexadecimal one only the leading 0.
        {"2D hexadecimal flag", line2D({Point(0, 0), typed(8, 0, "圆弧", "5,0x1")}), 10.0 * std::asin(0.8)},
        {"2D hexadecimal radius", line2D({Point(0, 0), typed(10, 0, "圆弧", "0x5p0,0")}), std::nan("")},
        {"2D arc on the opening point is straight", line2D({typed(0, 0, "圆弧", "5,0"), Point(10, 0)}), 10.0},
        {"2D UTF-8 arc type", line2D({Point(0, 0), typed(10, 0, u8"圆弧", "5,0")}), halfCircle},
        {"2D catenary is straight", line2D({Point(0, 0), typed(10, 0, "悬链线", "10")}), 10.0},
        {"2D one point", line2D({Point(3, 4)}), 0.0},
        {"2D no points", line2D({}), 0.0},
    };
    for (const auto& c : cases) {
        // NaN is unequal to everything, itself included, so EXPECT_NEAR could not confirm it.
        if (std::isnan(c.length))
            EXPECT_TRUE(std::isnan(c.line.GetLength())) << c.what;
        else
            EXPECT_NEAR(c.line.GetLength(), c.length, 1e-12) << c.what;
    }

    // The short constant shows: the major half circle falls short of pi * r.
    EXPECT_NEAR(majorHalf, 15.7079627, 1e-7);
    // The two halves differ by 10 * (pi - 3.1415926), about 5.4e-7, which is more than the 1e-7
    // allowed here. Swapping the constant for an exact pi would therefore change stored lengths
    // and fail the check above.
    EXPECT_NEAR(halfCircle, 15.7079633, 1e-7);
}

TEST(ControlPolyLine, LengthOf3DAndPointLines)
{
    ControlPolyLine line;
    // 3D: the arc is typed by the opening point; vertCurve is not measured.
    line.set3DControlLine({typed(0, 0, "圆弧", "5,0"), Point(10, 0, 50)}, {Point(0, 0), Point(0, 1000)});
    // The Z of 50 is ignored. Were it counted, the chord of about 51 would exceed the diameter of
    // 10 and the result would be NaN.
    EXPECT_NEAR(line.GetLength(), 5.0 * 2.0 * std::asin(1.0), 1e-12);
    // The same arc typed on the end point is straight in 3D, the reverse of the 2D rule.
    line.set3DControlLine({Point(0, 0), typed(10, 0, "圆弧", "5,0")}, {});
    EXPECT_DOUBLE_EQ(line.GetLength(), 10.0);
    // The points of pl2D do not count for a 3D line.
    line.addPoint(100, 100);
    EXPECT_DOUBLE_EQ(line.GetLength(), 10.0);

    // Any other type measures the vertices in space, never as arcs.
    for (const char* type : {"points", "", "2d", "其他"}) {
        ControlPolyLine points;
        points.type = type;
        points.addVPoint(0, 0, 0);
        points.addVPoint(1, 2, 2);
        points.vertices.back().type = "圆弧";
        // As an arc, a chord of 3 with radius 0.1 would give NaN; the result 3, the root of 1 + 4
        // + 4, shows the arc type is ignored for vertices.
        points.vertices.back().factor = "0.1,0";
        points.addPoint(50, 50);
        points.addPoint(60, 60);
        EXPECT_DOUBLE_EQ(points.GetLength(), 3.0) << type;
        // GetLength only returns its result; a caller who wants it kept must assign length.
        EXPECT_EQ(points.length, 0.0);
    }
}

TEST(ControlPolyLine, BadArcFactorsRaiseTheParserErrors)
{
    // Radius and flag both have to start with a number, so an empty half on either side of the
    // comma is an error. Out of range covers overflow (1e999) as well as underflow (1e-999).
    const struct {
        const char* factor;
        const char* message;
        bool outOfRange;
    } cases[] = {
        {"", "invalid stod argument", false},
        {"5,", "invalid stod argument", false},
        {",0", "invalid stod argument", false},
        {"R5,0", "invalid stod argument", false},
        {"1e999,0", "stod argument out of range", true},
        {"5,1e-999", "stod argument out of range", true},
    };
    for (const auto& c : cases) {
        const ControlPolyLine line = line2D({Point(0, 0), typed(10, 0, "圆弧", c.factor)});
        // Caught by hand because the message is checked along with the exception type. Reaching
        // ADD_FAILURE means the bad factor was measured without complaint.
        try {
            line.GetLength();
            ADD_FAILURE() << c.factor;
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.outOfRange) << c.factor;
            EXPECT_STREQ(e.what(), c.message);
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.outOfRange) << c.factor;
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Kept in memory as the format has it: an arc that cannot close gives NaN.
// The JSON library would write it as null, which no reader accepts, so the
// file text is refused, naming the key.
TEST(ControlPolyLine, NonFiniteLengthIsKeptButNotWritten)
{
    // "4,0" asks for asin(10 / 8), which is NaN, and "0,0" divides by zero. "inf,1" gives infinity
    // instead: asin(0) is 0, leaving an infinite radius times 3.1415926.
    for (const char* factor : {"4,0", "0,0", "nan,0", "inf,1"}) {
        ControlPolyLine line = line2D({Point(0, 0), typed(10, 0, "圆弧", factor)});
        line.length = line.GetLength();
        EXPECT_FALSE(std::isfinite(line.length)) << factor;
        const json j = toJson(line);
        // Building the JSON value still succeeds; the refusal comes later, in jsonFileText.
        EXPECT_FALSE(std::isfinite(j["length"].get<double>())) << factor;
        try {
            (void)jsonFileText(json{{"lines", json::array({j})}});
            ADD_FAILURE() << "written: " << factor;
        } catch (const std::domain_error& e) {
            // The line was wrapped in an object and an array so that the message has to show a
            // full path, with key and index.
            EXPECT_STREQ(e.what(), "non-finite number at lines[0].length cannot be written");
        }
    }
}

TEST(ControlPolyLine, OneGeometryKeyByType)
{
    const Keys common{"id", "typeID", "name", "length", "type"};
    // Only the exact texts "2D" and "3D" pick a polyline; an empty type or lower-case "2d" ends up
    // with vertices.
    const struct {
        const char* type;
        const char* key;
    } cases[] = {{"2D", "pl2D"}, {"3D", "pl3D"}, {"points", "vertices"}, {"", "vertices"}, {"2d", "vertices"}};
    for (const auto& c : cases) {
        ControlPolyLine line;
        line.type = c.type;
        Keys expected = common;
        expected.insert(c.key);
        EXPECT_EQ(keysOf(toJson(line)), expected) << c.type;
    }

    EXPECT_EQ(keysOf(toJson(Polyline2D())), (Keys{"workPlane", "Curve", "origin", "XAxis", "YAxis"}));
    EXPECT_EQ(keysOf(toJson(Polyline3D())), (Keys{"planeCurve", "vertCurve"}));
    EXPECT_EQ(keysOf(toJson(userCoord())), (Keys{"origin", "xDir", "yDir", "name", "plantZ"}));
    // The default work plane is compared with a u8 literal because JSON strings hold UTF-8, while
    // the member itself matches the plain literal.
    EXPECT_EQ(toJson(Polyline2D())["workPlane"], u8"立面工作面");
}

TEST(ControlPolyLine, ReadingTakesOnlyTheSelectedGeometry)
{
    ControlPolyLine line;
    line.type = "2D";
    line.addPoint(0, 0);
    line.addSpecPoint(10, 0, "圆弧", "5,0");
    line.addVPoint(1, 1, 1);
    line.set3DControlLine({Point(1, 1)}, {Point(2, 2)});
    // Set again because set3DControlLine has just changed the type to "3D".
    line.type = "2D";
    json j = toJson(line);
    // A 3D or points geometry in the file is not read for a 2D line.
    j["pl3D"] = toJson(line.pl3D);
    j["vertices"] = json::array({toJson(Point(5, 5, 5))});

    ControlPolyLine back;
    from_json(j, back);
    EXPECT_EQ(back.pl2D.Curve.size(), 2u);
    EXPECT_EQ(back.pl2D.Curve[1].type, "圆弧");
    EXPECT_TRUE(back.vertices.empty());
    EXPECT_TRUE(back.pl3D.planeCurve.empty());
    EXPECT_NEAR(back.GetLength(), line.GetLength(), 1e-12);

    // pl2D is read into a fresh polyline: a failure leaves the old one.
    json broken = j;
    // With the key gone the lookup throws out_of_range, and the point (7, 7) already in keep must
    // survive.
    broken["pl2D"].erase("YAxis");
    ControlPolyLine keep;
    keep.addPoint(7, 7);
    EXPECT_THROW(from_json(broken, keep), json::out_of_range);
    EXPECT_EQ(keep.pl2D.Curve.size(), 1u);

    // A non-array point list reads as empty.
    json odd = j;
    // back still holds two points from the earlier read, so an empty result shows that the list
    // was replaced and not merely left alone.
    odd["pl2D"]["Curve"] = "none";
    from_json(odd, back);
    EXPECT_TRUE(back.pl2D.Curve.empty());

    ControlPolyLine points;
    points.type = "points";
    points.addVPoint(1, 2, 3);
    // This point lies outside the selected geometry, so it is not written and is lost on reading.
    points.addPoint(4, 4);
    ControlPolyLine readPoints;
    from_json(toJson(points), readPoints);
    EXPECT_EQ(readPoints.vertices.size(), 1u);
    EXPECT_TRUE(readPoints.pl2D.Curve.empty());
}

TEST(ControlPolyLine, FilledLinesRoundTrip)
{
    ControlPolyLine line2;
    line2.type = "2D";
    // Set apart from the name's number and from the default 0, so the copy can only have it from
    // the JSON.
    line2.typeID = 42;
    line2.length = 123.5;
    line2.name = u8"主梁轴线"; // from a script: comes back in code page 936
    line2.pl2D.workPlane = "T";
    line2.pl2D.origin = Point(1, 2, 3);
    line2.pl2D.XAxis = Direct(1, 0, 0);
    line2.pl2D.YAxis = Direct(0, 0, 1);
    line2.addPoint(0, 0);
    line2.addSpecPoint(10, 0, "圆弧", "5,1");
    const ControlPolyLine back2 = expectStableText(line2);
    EXPECT_EQ(back2.name, "主梁轴线");
    EXPECT_EQ(back2.id, line2.id);
    EXPECT_EQ(back2.typeID, 42);
    EXPECT_EQ(back2.pl2D.Curve[1].type, "圆弧");

    ControlPolyLine line3;
    line3.name = "轴线99";
    line3.set3DControlLine({Point(0, 0), Point(3, 4)}, {Point(0, 1), Point(5, 2)});
    // The explicit name must win over the one the constructor generates for the copy.
    EXPECT_EQ(expectStableText(line3).name, "轴线99");

    ControlPolyLine linePoints;
    linePoints.type = "points";
    linePoints.addVPoint(1, 2, 3);
    linePoints.addVPoint(-4, 5.5, 6);
    expectStableText(linePoints);

    userCoord coord;
    coord.name = "局部坐标";
    coord.setOrigin(1, 2, 3);
    coord.setXDir(0, 1, 0);
    coord.setYDir(-1, 0, 0);
    coord.plantZ = 4.5;
    const userCoord backCoord = expectStableText(coord);
    EXPECT_EQ(backCoord.name, "局部坐标");
    EXPECT_EQ(backCoord.yDir.X, -1.0);
    EXPECT_EQ(backCoord.origin.Z, 3.0);
}

TEST(ControlPolyLine, RequiredKeys)
{
    ControlPolyLine line;
    line.type = "2D";
    line.addPoint(0, 0);
    expectEveryKeyRequired<ControlPolyLine>(toJson(line));
    // The same line now writes pl3D in place of pl2D, so the second pass tests the key the first
    // could not.
    line.type = "3D";
    expectEveryKeyRequired<ControlPolyLine>(toJson(line));
    expectEveryKeyRequired<Polyline2D>(toJson(Polyline2D()));
    expectEveryKeyRequired<Polyline3D>(toJson(Polyline3D()));
    expectEveryKeyRequired<userCoord>(toJson(userCoord()));

    // "id" and "typeID" are looked up with a presence check: on a non-object
    // the first lookup is at()'s own type error.
    ControlPolyLine back;
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array(), back); }), 304);
    json wrong = toJson(line);
    // A boolean is refused with type error 302 and not converted to 1.
    wrong["typeID"] = true;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, back); }), 302);
}

TEST(ControlPolyLine, TypeCounterAtItsMaximumRaisesInsteadOfWrapping)
{
    const int32_t saved = ControlPolyLine::maxTypeID;
    // Leaves room for exactly one more line: it takes max - 1 and moves the counter to max. The
    // next construction throws before incrementing, so the counter stays at max.
    ControlPolyLine::maxTypeID = std::numeric_limits<int32_t>::max() - 1;
    ControlPolyLine last;
    EXPECT_EQ(last.name, format("轴线%d", std::numeric_limits<int32_t>::max() - 1));
    EXPECT_THROW(ControlPolyLine(), std::overflow_error);
    EXPECT_EQ(ControlPolyLine::maxTypeID, std::numeric_limits<int32_t>::max());
    // The counter is shared by the whole process; left at its maximum, it would make later default
    // constructions throw.
    ControlPolyLine::maxTypeID = saved;
}
