/*
 * Tests the parts that an earthquake case is put together from: general settings, point and line
 * masses, supports and stiffness rows. The builders in detail are called directly and their
 * results compared as short position or coefficient texts, while the records also go through JSON
 * and back. The support test draws from the ID counter that the builders use, so it depends on
 * nothing else drawing an ID between its own draw and the build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/EarthquakeAnalysisGeneral.h"
#include "analysis/EarthquakeCaseBuilders.h"
#include "analysis/EarthquakeMass.h"
#include "analysis/EarthquakeMassBuilders.h"
#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(EarthquakeAnalysisGeneral, JsonForm)
{
    // The defaults that look like numbers are texts: modNumber is "50" and not 50. Only the three
    // flags are JSON booleans.
    EXPECT_EQ(toJson(EarthquakeAnalysisGeneral()),
              json::parse(u8R"({"note":"","checkComponent":"","modNumber":"50","spectrumReduction":"0.8",)"
                          u8R"("internalForceReduction":"0.667","timeHistoryRule":"取最值",)"
                          u8R"("considerInternalForce":false,"dampingRatio":"0.05","checkMethod":"规范标准值",)"
                          u8R"("outputNormalSecStrengthByM":true,"foundationMFactor":"2",)"
                          u8R"("foundationCapacityFactor":"","loadToQuality":"","strength_using_stdvalue":false})"));

    EarthquakeAnalysisGeneral g;
    g.note = "备注";
    g.checkComponent = "墩1,墩2";
    g.modNumber = u8"１００"; // held: comes back byte for byte
    g.spectrumReduction = "0.70";
    g.internalForceReduction = "0.5";
    g.timeHistoryRule = "取平均";
    g.considerInternalForce = true;
    g.dampingRatio = "0.020";
    g.checkMethod = "实际值";
    g.outputNormalSecStrengthByM = false;
    g.foundationMFactor = "2.5";
    g.foundationCapacityFactor = "1.25";
    g.loadToQuality = "恒载";
    g.strength_using_stdvalue = true;
    const json j = toJson(g);
    const EarthquakeAnalysisGeneral back = expectStableText(g);
    EXPECT_EQ(back.modNumber, u8"１００");
    EXPECT_EQ(back.dampingRatio, "0.020");
    EXPECT_EQ(back.timeHistoryRule, "取平均");
    EXPECT_EQ(back.loadToQuality, "恒载");
    EXPECT_FALSE(back.outputNormalSecStrengthByM);
    EXPECT_TRUE(back.strength_using_stdvalue);
    expectEveryKeyRequired<EarthquakeAnalysisGeneral>(j);

    json wrong = j;
    // A flag has to be a JSON boolean; 0 does not pass for false.
    wrong["considerInternalForce"] = 0;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, g); }), 302);
    // Starts again from the good copy. With the first fault still in place, the 302 below could
    // come from the flag instead of modNumber.
    wrong = j;
    wrong["modNumber"] = 50;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, g); }), 302);
}

TEST(EarthquakeMass, BuildersAndJsonForm)
{
    // Two entries give component and node, and the three offsets left out become 0. The leading
    // figure of the text follows the node: 0 for a number such as "5", 1 for a name such as "跨中".
    const EarthquakePointMass point = detail::makePointMass({"主梁", "5"}, 12.5);
    EXPECT_EQ(point.pos.getStr(), "0|主梁|5|0|0|0");
    EXPECT_EQ(point.mass, 12.5);
    EXPECT_EQ(point.direction, "");

    // Entries from the third on are offsets. "abc" has no number and counts as 0, "-1.25m" is read
    // up to the m as -1.25, and the sixth entry is ignored, which gives 1|主梁|跨中|0.5|0|-1.25.
    const std::vector<std::string> begin{"主梁", "跨中", "0.5", "abc", "-1.25m", "extra"};
    const EarthquakeLinerMass line = detail::makeLinerMass(begin, {"主梁", "12", "1"}, 3.0);
    EXPECT_EQ(line.beginPos.getStr(), "1|主梁|跨中|0.5|0|-1.25");
    EXPECT_EQ(line.endPos.getStr(), "0|主梁|12|1|0|0");
    EXPECT_EQ(begin.size(), 6u);

    EXPECT_EQ(keysOf(toJson(EarthquakePointMass())), (Keys{"pos", "mass", "direction"}));
    EXPECT_EQ(toJson(EarthquakePointMass()).at("mass").dump(), "0.0");
    EarthquakePointMass p = point;
    p.direction = "Z向";
    const EarthquakePointMass pBack = expectStableText(p);
    EXPECT_EQ(pBack.direction, "Z向");
    EXPECT_EQ(pBack.pos.getStr(), point.pos.getStr());
    expectEveryKeyRequired<EarthquakePointMass>(toJson(p));

    EarthquakeLinerMass l = line;
    l.direction = "X";
    const EarthquakeLinerMass lBack = expectStableText(l);
    EXPECT_EQ(lBack.beginPos.getStr(), line.beginPos.getStr());
    EXPECT_EQ(lBack.mass, 3.0);
    expectEveryKeyRequired<EarthquakeLinerMass>(toJson(l));
}

namespace {

// "b0b1b2…" flags and the seven coefficient texts of a support.
std::string fixText(const BoundarySupport& s)
{
    std::string text;
    // Each item becomes flag, colon, coefficient and a space. The last one keeps its space too, so
    // the expected texts have to end in one.
    for (const GSupport& g : s.flx)
        text += std::string(g.bStiffness ? "1" : "0") + ":" + g.dCoefficient + " ";
    return text;
}

// Checks what has to be the same whichever builder was used. The values are fixed here, so each
// case in the table has to pass S1, 墩1, 3, 2 and 底.
void expectFrame(const BoundarySupport& s)
{
    EXPECT_EQ(s.name, "S1");
    EXPECT_EQ(s.seat, "底");
    EXPECT_EQ(s.supportType, "一般支座");
    EXPECT_EQ(s.node.component, "墩1");
    EXPECT_EQ(s.node.node, "3");
    EXPECT_EQ(s.node.m_select_method, 2);
    for (const GSupport& g : s.flx) {
        EXPECT_EQ(g.strDirection, "双向");
        EXPECT_FALSE(g.bPier);
    }
}

} // namespace

TEST(EarthquakeSupports, Patterns)
{
    // Only the third item is held stiff; the ZX pattern below holds the second as well.
    const std::string sx = "0:0 0:0 1:0 0:0 0:0 0:0 0:0 ";
    // quakeSXSupport2 gives the plain SX pattern unless the kind is 3 or 4 and k2 is above 1.0.
    // Then the third flag is cleared and k2 becomes its coefficient: 1.5 gives "1.5" and 1.2345678
    // gives "1.234568". Exactly 1.0, a negative value and NaN all stay with the plain pattern; NaN
    // does so because its comparisons are false.
    const struct {
        const char* what;
        std::function<BoundarySupport()> build;
        std::string fix;
    } cases[] = {
        {"SX", [] { return detail::quakeSXSupport("S1", "墩1", "3", 2, "底"); }, sx},
        {"ZX", [] { return detail::quakeZXSupport("S1", "墩1", "3", 2, "底"); }, "0:0 1:0 1:0 0:0 0:0 0:0 0:0 "},
        {"SX2 kind 2", [] { return detail::quakeSXSupport2(2, 5.0, 5.0, "S1", "墩1", "3", 2, "底"); }, sx},
        {"SX2 kind -1", [] { return detail::quakeSXSupport2(-1, 0, 2e4, "S1", "墩1", "3", 2, "底"); }, sx},
        {"SX2 k2 1.0", [] { return detail::quakeSXSupport2(3, 9.0, 1.0, "S1", "墩1", "3", 2, "底"); }, sx},
        {"SX2 k2 1.5", [] { return detail::quakeSXSupport2(3, 9.0, 1.5, "S1", "墩1", "3", 2, "底"); },
         "0:0 0:0 0:1.5 0:0 0:0 0:0 0:0 "},
        {"SX2 k2 big", [] { return detail::quakeSXSupport2(4, 0, 1.2345678, "S1", "墩1", "3", 2, "底"); },
         "0:0 0:0 0:1.234568 0:0 0:0 0:0 0:0 "},
        {"SX2 k2 NaN", [] { return detail::quakeSXSupport2(3, 9.0, NAN, "S1", "墩1", "3", 2, "底"); }, sx},
        {"SX2 k2 negative", [] { return detail::quakeSXSupport2(3, 9.0, -5, "S1", "墩1", "3", 2, "底"); }, sx},
    };
    for (const auto& c : cases) {
        // This draw has to come right before the build. The support must then hold the low part of
        // the very next ID, so a builder that drew twice or not at all would fail either here or
        // in the next round.
        const std::int64_t before = drawID();
        const BoundarySupport s = c.build();
        EXPECT_EQ(s.id, lowID(before + 1)) << c.what; // one ID per support
        EXPECT_EQ(fixText(s), c.fix) << c.what;
        expectFrame(s);
    }
}

TEST(EarthquakeStiffnessRows, NodeRowAndJson)
{
    // The row is the component followed by a position text, which repeats the component and ends
    // with the third argument. "5" gets the leading 0 of a number, "D2" the 1 of a name.
    EXPECT_EQ(detail::nodeStiffnessRow("C", "5", 1), (std::vector<std::string>{"C", "0|C|5|1"}));
    EXPECT_EQ(detail::nodeStiffnessRow("C", "D2", 0), (std::vector<std::string>{"C", "1|C|D2|0"}));

    json row;
    detail::writeStiffnessRow(row, {"主梁", "1", "2", "3", "0.8"});
    EXPECT_EQ(row.dump(), u8R"(["主梁","1","2","3","0.8"])");
    // The old entry shows that reading replaces the row; appending would leave six entries.
    std::vector<std::string> back{"old"};
    detail::readStiffnessRow(row, back);
    EXPECT_EQ(back, (std::vector<std::string>{"主梁", "1", "2", "3", "0.8"}));

    // A bare text in place of a row and a number inside a row are both refused with the same
    // error.
    EXPECT_EQ(jsonErrorId([&] { detail::readStiffnessRow(json("C"), back); }), 302);
    EXPECT_EQ(jsonErrorId([&] { detail::readStiffnessRow(json::array({"C", 5}), back); }), 302);
}
