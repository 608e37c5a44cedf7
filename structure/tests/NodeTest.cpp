/*
 * Checks a node's defaults, its naming setters and its JSON form. Two flags, bSpeNode and
 * bStructBlock, decide which optional name keys are written and which are read, and the two
 * directions do not follow quite the same rule. The tests therefore compare whole key sets first,
 * then read JSON with keys missing, superfluous or of the wrong kind. A filled node built by one
 * helper serves the round trip, the error cases and the copy test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/IDManager.h"
#include "structure/Node.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// The keys present whatever the flags say. A key added to the written form belongs here, or in the
// conditional cases below if it depends on a flag. The member number is absent because it is not
// stored.
const Keys alwaysWritten{"id", "bSpeNode", "bStructBlock", "bSpanLine", "bXuanBiLine", "beginDist",
                         "strBeginDist", "isOutLable", "isReduceMoment", "constraintWidth", "constraintPos",
                         "Section", "subWeb", "suddenChangeSection", "suddenChangeSubWeb", "fitType",
                         "addWeight", "refAxis", "originPt", "XAxis", "YAxis", "GJName"};

// Takes the set by value, so extending it for one case leaves alwaysWritten as it was.
Keys with(Keys keys, std::initializer_list<const char*> more)
{
    for (const char* k : more)
        keys.insert(k);
    return keys;
}

// Gives a node with both name flags set, so that its JSON holds every optional key, and with
// values away from the defaults. Each call constructs a new node and so draws one ID.
Node filledNode()
{
    Node node;
    // Set so that the round trip can show it is lost: the copy has 0 here.
    node.number = 9;
    node.strBeginDist = "12.500000";
    node.beginDist = 12.5;
    node.setSpanAndStructNode("D1");
    node.StructNameLeft = "S1";
    // Given in UTF-8 while the other texts use code page 936; writing has to accept both.
    node.StructNameRight = u8"合龙段";
    node.isOutLable = true;
    node.bXuanBiLine = true;
    node.isReduceMoment = true;
    node.Section = "截面1";
    node.suddenChangeSection = "截面2";
    node.fitType = "圆弧";
    node.constraintWidth = 0.75;
    node.constraintPos = "梁顶";
    node.subWeb = "腹板1";
    node.suddenChangeSubWeb = "腹板2";
    node.addWeight = 3.5;
    node.refAxis = "局部";
    node.originPt = Point(1, 2, 3);
    node.XAxis = Direct(0, 1, 0);
    node.YAxis = Direct(-1, 0, 0);
    node.GJName = "主梁";
    return node;
}

} // namespace

TEST(Node, Defaults)
{
    const int64_t id = KQSW_IDManager::maxID;
    const Node node;
    EXPECT_EQ(node.id, id);
    EXPECT_EQ(KQSW_IDManager::maxID, id + 1);
    EXPECT_EQ(node.number, 0);
    // A new node starts at -1, not at 0, which would be a valid place at the start of a line.
    EXPECT_EQ(node.beginDist, -1.0);
    EXPECT_EQ(node.fitType, "直线");
    EXPECT_EQ(node.constraintPos, "梁底");
    EXPECT_EQ(node.refAxis, "随全局");
    EXPECT_EQ(node.originPt.type, "直线");
    EXPECT_EQ(node.XAxis.X, 1.0);
    EXPECT_EQ(node.YAxis.Y, 1.0);
    EXPECT_EQ(node.XAxis.Y + node.XAxis.Z + node.YAxis.X + node.YAxis.Z, 0.0);

    const json j = toJson(node);
    EXPECT_EQ(keysOf(j), alwaysWritten);
    EXPECT_EQ(j["beginDist"], -1.0);
    EXPECT_EQ(j["fitType"], u8"直线");
    EXPECT_EQ(j["constraintPos"], u8"梁底");
    EXPECT_EQ(j["refAxis"], u8"随全局");
    EXPECT_EQ(j["XAxis"], (json{{"X", 1.0}, {"Y", 0.0}, {"Z", 0.0}}));
    EXPECT_TRUE(j["bSpeNode"].is_boolean());
}

TEST(Node, SettersMarkTheNode)
{
    // Each setter stores the name and turns on bSpeNode; they differ in whether the node also
    // becomes a block boundary, a span line or both.
    const struct {
        const char* what;
        void (Node::*set)(std::string);
        bool spe, block, span;
    } cases[] = {
        {"setSpecialName", &Node::setSpecialName, true, false, false},
        {"setSpanNode", &Node::setSpanNode, true, false, true},
        {"setStructNode", &Node::setStructNode, true, true, false},
        {"setSpanAndStructNode", &Node::setSpanAndStructNode, true, true, true},
    };
    for (const auto& c : cases) {
        // A fresh node for each case keeps flags from an earlier setter out of the result.
        Node node;
        (node.*c.set)(u8"支点");
        EXPECT_EQ(node.specialName, u8"支点") << c.what; // stored unchanged
        EXPECT_EQ(node.bSpeNode, c.spe) << c.what;
        EXPECT_EQ(node.bStructBlock, c.block) << c.what;
        EXPECT_EQ(node.bSpanLine, c.span) << c.what;
    }
}

TEST(Node, ConditionalKeysFollowTheFlags)
{
    // Either flag brings in specialName, but only bStructBlock brings in the two block names. With
    // bStructBlock set, bSpeNode makes no difference to the written keys.
    const struct {
        bool spe, block;
        Keys keys;
    } cases[] = {
        {false, false, alwaysWritten},
        {true, false, with(alwaysWritten, {"specialName"})},
        {false, true, with(alwaysWritten, {"specialName", "StructNameLeft", "StructNameRight"})},
        {true, true, with(alwaysWritten, {"specialName", "StructNameLeft", "StructNameRight"})},
    };
    for (const auto& c : cases) {
        Node node;
        // Set directly, because the setters cannot produce a block boundary without also marking
        // the node as special.
        node.bSpeNode = c.spe;
        node.bStructBlock = c.block;
        EXPECT_EQ(keysOf(toJson(node)), c.keys) << c.spe << c.block;
    }
}

TEST(Node, ReadingSkipsWhatTheFlagsDoNotSelect)
{
    // A block boundary that is no special node writes its name but does not
    // read it back; the block names are read.
    Node block;
    block.bStructBlock = true;
    block.specialName = "X";
    block.StructNameLeft = "S1";
    block.StructNameRight = "S2";
    Node read;
    // A marker value: if the reader touched this member, it would become X.
    read.specialName = "kept";
    from_json(toJson(block), read);
    EXPECT_EQ(read.specialName, "kept");
    EXPECT_EQ(read.StructNameLeft, "S1");
    EXPECT_EQ(read.StructNameRight, "S2");

    // Without the flags the optional keys may be absent, and stale ones are ignored.
    json plain = toJson(Node());
    Node fresh;
    from_json(plain, fresh);
    // Both flags are false in this JSON, so the reader does not look at these keys.
    plain["specialName"] = "ignored";
    plain["StructNameLeft"] = "ignored";
    from_json(plain, fresh);
    EXPECT_EQ(fresh.specialName, "");
    EXPECT_EQ(fresh.StructNameLeft, "");

    // With the flags they are required.
    json special = toJson(filledNode());
    // The filled node has bSpeNode set, so removing the name its flag calls for makes the read
    // fail.
    special.erase("specialName");
    EXPECT_THROW(from_json(special, fresh), json::out_of_range);

    // number is neither written nor read.
    Node numbered;
    numbered.number = 4;
    // The source held 9, yet the target keeps its own 4.
    from_json(toJson(filledNode()), numbered);
    EXPECT_EQ(numbered.number, 4);
}

TEST(Node, FilledNodeRoundTrips)
{
    const Node node = filledNode();
    const Node back = expectStableText(node);
    EXPECT_EQ(back.id, node.id);
    EXPECT_EQ(back.number, 0);
    EXPECT_EQ(back.specialName, "D1");
    EXPECT_EQ(back.StructNameRight, "合龙段"); // UTF-8 in, code page 936 back
    EXPECT_EQ(back.Section, "截面1");
    EXPECT_EQ(back.fitType, "圆弧");
    EXPECT_EQ(back.YAxis.X, -1.0);
    EXPECT_EQ(back.originPt.Z, 3.0);
    EXPECT_TRUE(back.bSpanLine && back.bStructBlock && back.bSpeNode && back.isOutLable);
}

TEST(Node, MissingKeysAndWrongKinds)
{
    // With both flags on, the conditional keys are required along with the rest. The block below
    // needs an exemption for specialName, since it is written there without being read.
    expectEveryKeyRequired<Node>(toJson(filledNode()));
    Node block;
    block.bStructBlock = true;
    expectEveryKeyRequired<Node>(toJson(block), {"specialName"});

    for (const char* flag : {"bSpeNode", "bStructBlock", "bSpanLine", "bXuanBiLine", "isOutLable", "isReduceMoment"}) {
        json j = toJson(Node());
        // A flag given as the number 1 is refused with type error 302, not converted to true.
        j[flag] = 1;
        Node node;
        EXPECT_EQ(jsonErrorId([&] { from_json(j, node); }), 302) << flag;
    }
    json j = toJson(Node());
    j["Section"] = 5;
    Node node;
    EXPECT_EQ(jsonErrorId([&] { from_json(j, node); }), 302);

    // Members read before the error keep their new values.
    json partial = toJson(filledNode());
    // GJName is read after specialName, so the target has already taken the name D1 when the
    // missing key stops the read.
    partial.erase("GJName");
    Node target;
    EXPECT_THROW(from_json(partial, target), json::out_of_range);
    EXPECT_EQ(target.specialName, "D1");
}

TEST(Node, CopiesKeepTheIdAndMovingCopies)
{
    const int64_t before = KQSW_IDManager::maxID;
    Node a = filledNode();
    const int64_t drawn = KQSW_IDManager::maxID;
    // Building the filled node costs one ID; its points and directions draw none.
    EXPECT_EQ(drawn, before + 1);
    Node b = a;
    // The move behaves as a copy, so a can still be used afterwards and c has the same ID. Copies
    // are therefore not unique by ID.
    Node c = std::move(a);
    EXPECT_EQ(KQSW_IDManager::maxID, drawn);
    EXPECT_EQ(b.id, c.id);
    EXPECT_EQ(a.specialName, "D1"); // the source keeps its values
    EXPECT_EQ(a.GJName, "主梁");
}

// The filled node keeps the text it had before the field list.
TEST(Node, FilledNodeKeepsItsText) { expectGoldenText("structure/tests/golden/fixtures/Node.json", toJson(filledNode())); }
