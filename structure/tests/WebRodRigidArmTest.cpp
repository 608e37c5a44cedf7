/*
 * Checks the defaults, JSON keys and text round trip of WebRodGroup and RigidArm, and how a
 * RigidArm gets its default name and builds its nodeGroup string. Ids come from KQSW_IDManager,
 * while the number in an arm's name comes from a separate running counter, so the tests compare
 * arm numbers with each other instead of with fixed values. Many strings are given both as plain
 * literals and as UTF-8, because the classes must cope with either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Format.h"
#include "core/IDManager.h"
#include "core/Json.h"
#include "core/Text.h"
#include "structure/ControlPolyLine.h"
#include "structure/RigidArm.h"
#include "structure/WebRodGroup.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// The rigid-arm number at the end of a default name.
int armNumber(const RigidArm& arm)
{
    // The prefix is measured and cut in bytes, so this works for whatever encoding the literal
    // has. A name with another prefix is reported, but the function still goes on and returns a
    // number.
    const std::string prefix = "钢臂";
    EXPECT_EQ(arm.name.compare(0, prefix.size(), prefix), 0) << arm.name;
    return leadingInt(arm.name.substr(prefix.size()));
}

} // namespace

TEST(WebRodGroup, KeysDefaultsAndRoundTrip)
{
    WebRodGroup group;
    EXPECT_EQ(group.leftNumberMode, "梁节序号式");
    EXPECT_EQ(group.checkType, "钢结构");
    EXPECT_EQ(group.GJTemplate, "常规空间钢梁");
    EXPECT_EQ(group.nSegment, 1);
    EXPECT_EQ(group.weightFactor, 1.0);
    EXPECT_EQ(keysOf(toJson(group)),
              (Keys{"id", "name", "number", "leftNumberMode", "leftNumber", "rightNumberMode", "rightNumber",
                    "sectionDefGroup", "checkType", "GJTemplate", "weightFactor", "stableFactorGroup", "nSegment",
                    "RigidArmlength"}));
    EXPECT_EQ(keysOf(toJson(SectionDef())), (Keys{"webRodNumber", "NodePos", "SectionName", "beta", "installStage"}));

    group.name = "腹杆组1";
    // Some strings are set as UTF-8 and others as plain literals; after the round trip both kinds
    // are expected in the encoding of the plain literals.
    group.number = u8"g1-3号";
    group.leftNumber = "1-10";
    group.rightNumberMode = "梁节名称法";
    group.rightNumber = "A1-A10";
    SectionDef def;
    def.webRodNumber = "W1";
    def.NodePos = 0.5;
    def.SectionName = u8"腹杆截面";
    def.beta = 90;
    def.installStage = "施工阶段2";
    group.sectionDefGroup = {def, SectionDef()};
    StableFactorSteel steel;
    steel.strName = "稳定";
    steel.MzBuck = 9;
    group.stableFactorGroup = {steel};
    group.weightFactor = 1.2;
    group.nSegment = 4;
    group.RigidArmlength = 0.35;

    const WebRodGroup back = expectStableText(group);
    EXPECT_EQ(back.id, group.id);
    EXPECT_EQ(back.number, "g1-3号"); // non-ASCII number survives (in code page 936)
    EXPECT_EQ(string_to_utf8(back.number), u8"g1-3号");
    ASSERT_EQ(back.sectionDefGroup.size(), 2u);
    EXPECT_EQ(back.sectionDefGroup[0].SectionName, "腹杆截面");
    EXPECT_EQ(back.sectionDefGroup[0].installStage, "施工阶段2");
    EXPECT_EQ(back.sectionDefGroup[0].beta, 90.0);
    ASSERT_EQ(back.stableFactorGroup.size(), 1u);
    EXPECT_EQ(back.stableFactorGroup[0].MzBuck, 9.0);
    EXPECT_EQ(back.RigidArmlength, 0.35);

    expectEveryKeyRequired<WebRodGroup>(toJson(group));
    expectEveryKeyRequired<SectionDef>(toJson(def));
    json odd = toJson(group);
    // A string or a null in place of a list is read as an empty list and not treated as an error.
    odd["sectionDefGroup"] = "none";
    odd["stableFactorGroup"] = nullptr;
    WebRodGroup read;
    from_json(odd, read);
    EXPECT_TRUE(read.sectionDefGroup.empty());
    EXPECT_TRUE(read.stableFactorGroup.empty());
}

TEST(RigidArm, NamesFollowTheirOwnCounter)
{
    const int64_t id = KQSW_IDManager::maxID;
    // Saved to show that building arms leaves the counter of ControlPolyLine where it was.
    const int32_t typeCounter = ControlPolyLine::maxTypeID;
    RigidArm a, b;
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(b.id, id + 1);
    EXPECT_EQ(armNumber(b), armNumber(a) + 1);
    EXPECT_EQ(ControlPolyLine::maxTypeID, typeCounter);

    // A copy takes no number; reading a list default-constructs each arm.
    const RigidArm copy = b;
    EXPECT_EQ(copy.name, b.name);
    std::vector<RigidArm> read;
    readList(json{{"arms", json::array({toJson(a)})}}, "arms", read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, a.name);
    RigidArm next;
    // If b has number n, the arm built by readList used up n + 1 before it was given the name of
    // a, so this one gets n + 2.
    EXPECT_EQ(armNumber(next), armNumber(b) + 2);
}

TEST(RigidArm, AddNodeBuildsTheNodeGroup)
{
    RigidArm arm;
    arm.addNode("G1", "5");
    EXPECT_EQ(arm.nodeGroup, "G1.5");
    // Entries have the form structure.node and are joined with "@". From the second entry on, a
    // structure name containing "P" is shortened by one character, so P3 is stored as P.
    arm.addNode("P3", "2");
    arm.addNode("G2", "7");
    EXPECT_EQ(arm.nodeGroup, "G1.5@P.2@G2.7");

    RigidArm first;
    // The first entry is exempt from the shortening, so P3 stays whole.
    first.addNode("P3", "2");
    EXPECT_EQ(first.nodeGroup, "P3.2");

    // Names with a "P" lose their last whole character, never half of one.
    const struct {
        // The "P" may stand anywhere in the name, but it is the last character that goes: XP12
        // becomes XP1. That character can take one byte, two in code page 936 or three in UTF-8,
        // so the cut has to follow character boundaries. The search for "P" has to follow them
        // too, or a trail byte of 50 would count as a match and a name without "P" would be cut.
        std::string structure;
        std::string kept;
    } cases[] = {
        {"AP", "A"},
        {"P", ""},
        {"XP12", "XP1"},
        {"G", "G"},
        {u8"P墩", "P"},
        {u8"P墩2号", u8"P墩2"},
        {"P墩", "P"},           // code page 936
        {"P1墩", "P1"},
        {"墩P", "墩"},
        {std::string("P\x81"), "P"}, // a lone lead byte at the end
        // code page 936 characters whose trail byte is 50, the byte of "P"
        {"蜳", "蜳"},
        {"1号墩蜳", "1号墩蜳"},
        {"盤梁", "盤梁"},
        {u8"蜳", u8"蜳"},
        {"蜳P", "蜳"},
        {"P盤", "P"},
    };
    for (const auto& c : cases) {
        RigidArm group;
        group.addNode("G0", "1");
        group.addNode(c.structure, "9");
        EXPECT_EQ(group.nodeGroup, "G0.1@" + c.kept + ".9") << c.structure;
    }

    // The written text stays well-formed.
    RigidArm mixed;
    // Both encodings of the same name meet in one string. Each loses its whole last character, so
    // only ASCII is left.
    mixed.addNode("G1", "1");
    mixed.addNode(u8"P墩", "2");
    mixed.addNode("P墩", "3");
    EXPECT_EQ(toJson(mixed)["nodeGroup"], u8"G1.1@P.2@P.3");
}

TEST(RigidArm, JsonForm)
{
    RigidArm arm;
    EXPECT_EQ(keysOf(toJson(arm)), (Keys{"id", "name", "nodeGroup"}));
    arm.name = u8"刚臂A";
    arm.addNode("G1", "L");
    arm.addNode("G2", "R");
    const RigidArm back = expectStableText(arm);
    EXPECT_EQ(back.id, arm.id);
    EXPECT_EQ(back.name, "刚臂A");
    EXPECT_EQ(back.nodeGroup, "G1.L@G2.R");
    expectEveryKeyRequired<RigidArm>(toJson(arm));
}
