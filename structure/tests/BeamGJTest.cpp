/*
 * Checks how BeamGJ keeps its node list nodesInGJ in step with the beam length, and how the beam
 * is written to and read from JSON. Most tests take a beam from laidBeam, which starts with one
 * node at each end, then add nodes singly, in runs or by densifying, and compare the positions in
 * list order. Adding appends without sorting, while setSection, setConstruction and autoDensify
 * leave the list sorted, so an index is good only until the next such call. Special nodes have a
 * second path: a new one close to an old one takes its place, and specNodeRenames lets later
 * look-ups by the old name reach it. IDs come from the shared counter KQSW_IDManager::maxID, so
 * tests read it just before the step they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/IDManager.h"
#include "structure/BeamGJ.h"
#include "structure/BridgeModel.h"
#include "structure/tests/LaidBeam.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// NaN is unequal even to itself, so a stored NaN has to be tested with std::isnan and not with
// EXPECT_EQ. The underscore keeps the name apart from the library function nan.
const double nan_ = std::numeric_limits<double>::quiet_NaN();

// The top-level keys of a written beam. beamLength, spareNodes and specNodeRenames are not among
// them, so reading cannot restore these three.
const Keys beamKeys{"id",
                    "beamInfo",
                    "lcInformation",
                    "nodesInGJ",
                    "DeckCrackGroup",
                    "StableFactorGroupComposit",
                    "StableFactorGroupSteel",
                    "startAndEndShearLength",
                    "shearFactorGroup"};

// Keeps the list order, so a comparison with the result checks where nodes were inserted as well
// as their positions.
std::vector<double> positions(const BeamGJ& beam)
{
    std::vector<double> result;
    for (const Node& node : beam.nodesInGJ)
        result.push_back(node.beginDist);
    return result;
}

// Multiplies instead of adding up, so rounding does not build up along the run. The start is
// included: range(2, 2, 14) gives 2, 4, up to 28.
std::vector<double> range(double from, double step, int count)
{
    std::vector<double> result;
    for (int i = 0; i < count; ++i)
        result.push_back(from + i * step);
    return result;
}

// Returns the first match as a pointer into nodesInGJ, which no longer holds once the list grows
// or is sorted. Several callers dereference it directly, so the name must exist there.
const Node* named(const BeamGJ& beam, const std::string& name)
{
    for (const Node& node : beam.nodesInGJ)
        if (node.specialName == name)
            return &node;
    return nullptr;
}

} // namespace

TEST(BeamGJ, ConstructorsAndSetters)
{
    // maxID is the next ID to be given out: plain takes id, labelled takes id + 1, and the counter
    // ends at id + 2. Another beam built between these lines would shift the numbers.
    const int64_t id = KQSW_IDManager::maxID;
    const BeamGJ plain;
    const BeamGJ labelled(u8"左边梁");
    EXPECT_EQ(plain.id, id);
    EXPECT_EQ(labelled.id, id + 1);
    EXPECT_EQ(KQSW_IDManager::maxID, id + 2);
    // The two constructors differ here: the default one leaves the shear length text empty, the
    // naming one presets "3.3".
    EXPECT_EQ(plain.startAndEndShearLength, "");
    EXPECT_EQ(labelled.startAndEndShearLength, "3.3");
    EXPECT_EQ(labelled.getName(), u8"左边梁");
    EXPECT_EQ(labelled.beamInfo.GJTemplate, "常规平面砼主梁");
    EXPECT_EQ(labelled.lcInformation.startPosition, "0");
    EXPECT_EQ(labelled.lcInformation.endPosition, "L");
    EXPECT_EQ(labelled.beamLength, 0.0);

    // In a laid beam the names and texts of the ends are easily confused: the start node is named
    // "L" and lies at 0, the end node is named "R" and has the position text "L" for the full
    // length.
    BeamGJ beam = laidBeam(10);
    beam.SetGJName("G2");
    EXPECT_EQ(beam.getName(), "G2");
    // Each node carries a copy of the beam name, so renaming the beam has to reach the nodes too.
    for (const Node& node : beam.nodesInGJ)
        EXPECT_EQ(node.GJName, "G2");

    beam.setBaseData(u8"钢结构", u8"常规空间钢梁");
    EXPECT_EQ(beam.beamInfo.checkType, u8"钢结构");
    EXPECT_EQ(beam.beamInfo.GJTemplate, u8"常规空间钢梁");
    beam.setCheckType("A");
    EXPECT_EQ(beam.beamInfo.checkType, "A");
    // The middle flag differs from its neighbours, so mixing it up with either one shows.
    beam.setInfo(true, false, true);
    EXPECT_TRUE(beam.beamInfo.bvertGj);
    EXPECT_FALSE(beam.beamInfo.bVertSection);
    EXPECT_TRUE(beam.beamInfo.bMirrorSection);

    beam.addStableFactor("S", 1, 2, 3, 4, 5, 6, 7);
    ASSERT_EQ(beam.StableFactorGroupSteel.size(), 1u);
    const StableFactorSteel& f = beam.StableFactorGroupSteel[0];
    EXPECT_EQ(f.strName, "S");
    // Seven different values pin the argument order: the calculation length, then the three Y
    // values, then the three Z values.
    EXPECT_EQ(std::vector<double>({f.calLength, f.YRotFactor, f.MyFactor, f.MyBuck, f.ZRotFactor, f.MzFactor,
                                   f.MzBuck}),
              std::vector<double>({1, 2, 3, 4, 5, 6, 7}));
}

TEST(BeamGJ, JsonForm)
{
    // A beam without content still writes all its keys, and its five lists appear as empty arrays
    // rather than null.
    const json plain = toJson(BeamGJ());
    EXPECT_EQ(keysOf(plain), beamKeys);
    for (const char* list :
         {"nodesInGJ", "DeckCrackGroup", "StableFactorGroupComposit", "StableFactorGroupSteel", "shearFactorGroup"})
        EXPECT_EQ(plain.at(list), json::array()) << list;

    BeamGJ beam = laidBeam(30, "主梁");
    beam.startAndEndShearLength = u8"三点三";
    beam.spareNodes.push_back(nodeAt(5));
    // T2 lies 0.01 from T1 and replaces it, so two end nodes and one special node are written,
    // which makes the 3 expected below. The spare node is not written.
    beam.addSpecNode(10, "T1");
    beam.addSpecNode(10.01, "T2");
    beam.DeckCrackGroup.push_back(DeckCrack{1, 2});
    beam.StableFactorGroupComposit.emplace_back();
    beam.addStableFactor("S", 1, 2, 3, 4, 5, 6, 7);
    beam.shearFactorGroup.push_back(ShearFactor{3, 0.5});
    const json written = toJson(beam);
    EXPECT_EQ(written.at("startAndEndShearLength"), u8"三点三"); // held, not converted
    EXPECT_EQ(written.at("beamInfo").at("name"), u8"主梁");
    EXPECT_EQ(written.at("nodesInGJ").size(), 3u);

    const BeamGJ back = expectStableText(beam);
    // The ID comes from the text, although building the object that is read into draws a new one.
    EXPECT_EQ(back.id, beam.id);
    EXPECT_EQ(back.getName(), "主梁");
    EXPECT_EQ(back.startAndEndShearLength, u8"三点三");

    // Reading replaces the nine members and keeps the rest.
    BeamGJ target = laidBeam(50);
    target.spareNodes.push_back(nodeAt(1));
    target.specNodeRenames["A"] = "B";
    from_json(written, target);
    EXPECT_EQ(target.id, beam.id);
    EXPECT_EQ(target.nodesInGJ.size(), 3u);
    EXPECT_EQ(target.spareNodes.size(), 1u);
    EXPECT_EQ(target.specNodeRenames.size(), 1u);
    // The length is not part of the text, so the target keeps its 50 m although its nodes now come
    // from a 30 m beam.
    EXPECT_EQ(target.beamLength, 50.0);

    expectEveryKeyRequired<BeamGJ>(written);
    json scalarList = written;
    // A list key with a scalar value reads as an empty list and raises nothing, whereas a missing
    // key is an error.
    scalarList["nodesInGJ"] = 5;
    BeamGJ fromScalar;
    from_json(scalarList, fromScalar);
    EXPECT_TRUE(fromScalar.nodesInGJ.empty());
}

TEST(BeamGJ, ReadComponentHasNoLength)
{
    // These positions would all be placed on the 30 m beam itself. After reading, beamLength is 0,
    // so both densify and addSpecNode refuse them until a length is set.
    const BeamGJ beam = laidBeam(30);
    BeamGJ back;
    from_json(toJson(beam), back);
    EXPECT_EQ(back.beamLength, 0.0);
    back.densify(2);
    EXPECT_EQ(back.nodesInGJ.size(), 2u);
    for (double position : {0.002, 1.0, 15.0, 29.9})
        EXPECT_EQ(back.addSpecNode(position, "X"), nullptr) << position;
    EXPECT_EQ(back.nodesInGJ.size(), 2u);
}

TEST(BeamGJ, SpanFactorLength)
{
    // With a span of 40, a lone "L" or "l" is the whole span, and a factor before a single "*"
    // multiplies it if a capital L follows: "0.5*L" gives 20 and "2*Lx" gives 80. Small l counts
    // only when alone, so "0.5*l" stays 0.5. Otherwise the leading number counts, after blanks and
    // without its tail, as in "  -3e1x", which gives -30.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"L", 40},       {"l", 40},      {"0", 0},         {"", 0},        {"12.5", 12.5}, {"  -3e1x", -30},
        {"0.5*L", 20},   {"0.5*l", 0.5}, {"L*0.5", 0},     {"0.5L", 0},    {"0.5*L*2", 0}, {"0.5*", 0.5},
        {"abc*L", 0},    {"*L", 0},      {"2*Lx", 80},
        // 癓 is C0 4C in code page 936: its trail byte is no "L"
        {"2*癓", 2},     {"2*癓L", 80},
        // Decimal numbers: of a hexadecimal one only the leading 0.
        {"0x1", 0},      {"0x1p1*L", 0}, {"-0x8", 0},      {"1e1x0x1", 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(spanFactorLength(c.text, 40), c.expected) << c.text;
}

TEST(BeamGJ, NodeOrder)
{
    // The text outranks the position: "0" comes first, "L" last, and nodes between them go by
    // distance, with NaN behind all numbers. Equal nodes are not before each other in either
    // direction, which a sort needs from its comparison.
    const struct {
        const char* a;
        double da;
        const char* b;
        double db;
        bool expected;
    } cases[] = {
        {"L", 0, "0", 5, false}, {"L", 0, "L", 0, false}, {"", 50, "L", 0, true},  {"0", 9, "", 1, true},
        {"0", 0, "0", 0, false}, {"", 0, "0", 9, false},  {"", 1, "", 2, true},    {"", 2, "", 2, false},
        {"", 2, "", 1, false},   {"", 1e9, "", nan_, true}, {"", nan_, "", 1, false}, {"", nan_, "", nan_, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Node::isBefore(nodeAt(c.da, c.a), nodeAt(c.db, c.b)), c.expected)
            << '"' << c.a << "\" " << c.da << " / \"" << c.b << "\" " << c.db;

    BeamGJ beam;
    beam.nodesInGJ = {nodeAt(5), nodeAt(30, "L"), nodeAt(0, "0")};
    EXPECT_FALSE(beam.isNodeSorted());
    // With false the call leaves even an unsorted list as it is; with true it sorts.
    beam.sortNodes(false);
    EXPECT_EQ(positions(beam), std::vector<double>({5, 30, 0}));
    beam.sortNodes(true);
    EXPECT_EQ(positions(beam), std::vector<double>({0, 5, 30}));
    EXPECT_TRUE(beam.isNodeSorted());
}

TEST(BeamGJ, SortingManyStartNodesIsSafe)
{
    // Enough equal "0" texts and NaN positions for the sort's unguarded runs.
    BeamGJ beam;
    // Gives 84 nodes: 40 with the text "0", 26 with numbers, 14 with NaN and 4 with "L". An order
    // that put equal or NaN nodes before each other could drive a sort beyond the ends of the
    // list.
    for (int i = 0; i < 40; ++i) {
        beam.nodesInGJ.push_back(nodeAt(i % 3 == 0 ? nan_ : 40.0 - i));
        beam.nodesInGJ.push_back(nodeAt(0, "0"));
        if (i % 10 == 0)
            beam.nodesInGJ.push_back(nodeAt(99, "L"));
    }
    beam.sortNodes(true);
    ASSERT_TRUE(beam.isNodeSorted());
    EXPECT_EQ(beam.nodesInGJ.front().strBeginDist, "0");
    EXPECT_EQ(beam.nodesInGJ[39].strBeginDist, "0");
    // The "0" nodes fill places 0 to 39. The smallest number follows them: i = 39 gives NaN, so it
    // is 40 - 38 = 2. With four "L" nodes at the end, the fifth from the back is the last NaN.
    EXPECT_EQ(beam.nodesInGJ[40].beginDist, 2.0);
    EXPECT_TRUE(std::isnan(beam.nodesInGJ[beam.nodesInGJ.size() - 5].beginDist));
    EXPECT_EQ(beam.nodesInGJ.back().strBeginDist, "L");

    // A sorted list stays put: the construction chain's second look-up moves nothing.
    beam.setConstruction("0", "999", "S0");
    // "0" selects the first node and "999" is clamped to the last. With 40 equal start nodes, a
    // second sort could swap them and carry the name away from the front.
    EXPECT_EQ(beam.nodesInGJ.front().StructNameRight, "S0");
    EXPECT_EQ(beam.nodesInGJ.back().StructNameLeft, "S0");
}

TEST(BeamGJ, AddNodeAcceptance)
{
    // A position must lie on the beam, with a small tolerance below 0, and must keep clear of
    // existing nodes: 10.02 is too near to 10, while 10.04 and 9.96 are far enough. 20.0 fails
    // because of the node already there, 20.5 because it is off the beam.
    const struct {
        double position;
        bool kept;
    } cases[] = {{10.02, false}, {10.04, true}, {9.96, true}, {-0.0005, true}, {-0.002, false},
                 {20.0, false},  {20.5, false}, {19.9, true}};
    for (const auto& c : cases) {
        // A new beam for each row, so that a node kept in one row cannot block the next.
        BeamGJ beam("G1");
        beam.beamLength = 20;
        beam.nodesInGJ = {nodeAt(10), nodeAt(20, "L")};
        Node node = nodeAt(c.position);
        node.GJName = "other";
        beam.addNode(node);
        ASSERT_EQ(beam.nodesInGJ.size(), c.kept ? 3u : 2u) << c.position;
        if (c.kept) {
            // The position is stored as given, so -0.0005 is not pulled to 0, and the node takes
            // the beam's name in place of "other".
            EXPECT_EQ(beam.nodesInGJ.back().beginDist, c.position); // appended, unsorted
            EXPECT_EQ(beam.nodesInGJ.back().GJName, "G1");
        }
    }
    // The full length itself passes the range test.
    BeamGJ open("G1");
    open.beamLength = 20;
    open.addNode(nodeAt(20));
    EXPECT_EQ(open.nodesInGJ.size(), 1u);

    // A location "5" to "L" leaves 15 m of a 20 m line.
    BeamGJ partial = laidBeam(20);
    // The usable length is 20 - 5 = 15, so 15.5 is refused although the beam itself is longer, and
    // 14 is kept.
    partial.lcInformation.startPosition = "5";
    partial.addNode(nodeAt(15.5));
    partial.addNode(nodeAt(14));
    EXPECT_EQ(positions(partial), std::vector<double>({0, 20, 14}));
}

TEST(BeamGJ, AddNodesUsesSnapshot)
{
    BeamGJ beam = laidBeam(10);
    beam.addNode(nodeAt(1.4));
    const int64_t id = KQSW_IDManager::maxID;
    // Tries 1, 2 and 3. The node at 1.4 is 0.4 from 1, which is skipped, and 0.6 from 2, which is
    // kept. Numbers follow the list size, so the two new nodes get 4 and 5.
    beam.addNodes(1.0, 1.0, 3);
    ASSERT_EQ(beam.nodesInGJ.size(), 5u);
    EXPECT_EQ(beam.nodesInGJ[3].beginDist, 2.0);
    EXPECT_EQ(beam.nodesInGJ[3].number, 4);
    EXPECT_EQ(beam.nodesInGJ[4].number, 5);
    EXPECT_EQ(beam.nodesInGJ[4].strBeginDist, "3");
    EXPECT_EQ(KQSW_IDManager::maxID, id + 2); // no node for the skipped 1.0

    // New nodes are not in the snapshot: only the 0.03 rule holds among them.
    BeamGJ dense = laidBeam(10);
    dense.addNodes(2.0, 0.25, 3);
    EXPECT_EQ(positions(dense), std::vector<double>({0, 10, 2.0, 2.25, 2.5}));
    EXPECT_EQ(dense.nodesInGJ[3].strBeginDist, "2.25");
    dense.addNodes(5.0, 0.01, 3); // 5.01 and 5.02 lie within 0.03 of 5
    EXPECT_EQ(dense.nodesInGJ.size(), 6u);
    // A count of zero or less adds nothing and raises nothing.
    dense.addNodes(7, 1, 0);
    dense.addNodes(7, 1, -4);
    EXPECT_EQ(dense.nodesInGJ.size(), 6u);

    BeamGJ cut = laidBeam(10);
    // The position text is cut after six decimals, not rounded, which would give 1.234568.
    cut.addNodes(1.23456789, 1, 1);
    EXPECT_EQ(cut.nodesInGJ.back().strBeginDist, "1.234567");
}

TEST(BeamGJ, Densify)
{
    BeamGJ odd = laidBeam(30.3);
    odd.densify(2);
    // New nodes are appended, so both ends stand first. The last new node is 28, since 30 would
    // lie just 0.3 before the end.
    std::vector<double> expected{0, 30.3};
    for (double p : range(2, 2, 14))
        expected.push_back(p);
    EXPECT_EQ(positions(odd), expected);

    BeamGJ even = laidBeam(30);
    even.densify(2);
    ASSERT_EQ(even.nodesInGJ.size(), 16u);
    EXPECT_EQ(even.nodesInGJ.back().beginDist, 28.0);
    EXPECT_EQ(even.nodesInGJ.back().number, 16);

    // A step that is not a number, or infinite, adds nothing; one of 0 or
    // below, or so small that the count leaves the 32-bit range, raises.
    for (double step : {nan_, std::numeric_limits<double>::infinity()}) {
        BeamGJ beam = laidBeam(30);
        beam.densify(step);
        EXPECT_EQ(beam.nodesInGJ.size(), 2u) << step;
    }
    for (double step : {0.0, -2.0, 1e-12}) {
        // For 1e-12 the count would be 30 / 1e-12 = 3e13, far above the 2.1e9 or so that 32 bits
        // hold. The step is rejected before the list is touched, hence still two nodes.
        BeamGJ beam = laidBeam(30);
        EXPECT_THROW(beam.densify(step), std::invalid_argument) << step;
        EXPECT_EQ(beam.nodesInGJ.size(), 2u) << step;
    }
}

TEST(BeamGJ, AddNodeScope)
{
    // The pairs are indices into the list. They stay valid through the whole call because new
    // nodes go to the end. The step is only a guide: 10 / 4 = 2.5 gives 2 pieces, so they are 5
    // long.
    BeamGJ beam = laidBeam(30);
    beam.addNode(nodeAt(10));
    // Indices: 0 "L" at 0, 1 "R" (text "L") at 30, 2 at 10.
    beam.addNodeScope({{0, 2}, {2, 1}, {1, 2}, {50, 0}, {0, -1}, {2, 2}}, 4);
    // 0..10 in 2 pieces of 5; 10..30 in 5 pieces of 4; the reversed and the
    // outside pairs add nothing.
    EXPECT_EQ(positions(beam), std::vector<double>({0, 30, 10, 5, 14, 18, 22, 26}));
    EXPECT_EQ(beam.nodesInGJ[3].number, 4);
    EXPECT_EQ(beam.nodesInGJ[3].strBeginDist, "5");

    // The "L" end counts as the full length, whatever its position says.
    BeamGJ ends = laidBeam(30);
    // If 12 were used, a step of 10 would leave no room for two nodes. Counted as 30, the range
    // splits into three pieces and gives 10 and 20.
    ends.nodesInGJ[1].beginDist = 12;
    ends.addNodeScope({{0, 1}}, 10);
    EXPECT_EQ(positions(ends), std::vector<double>({0, 12, 10, 20}));

    BeamGJ unknown = laidBeam(30);
    unknown.addNodeScope({{0, 1}}, nan_);
    EXPECT_EQ(unknown.nodesInGJ.size(), 2u);
    for (double step : {0.0, -1.0, 1e-300}) {
        BeamGJ bad = laidBeam(30);
        EXPECT_THROW(bad.addNodeScope({{0, 1}}, step), std::invalid_argument) << step;
        EXPECT_EQ(bad.nodesInGJ.size(), 2u) << step;
    }
}

TEST(BeamGJ, AutoDensify)
{
    BeamGJ beam = laidBeam(30);
    // Special nodes divide the beam into ranges, and those that touch a name with "M" take the
    // second, finer step. M1 at 10 makes 0 to 10 and 10 to 20 fine with 0.5, while 20 to 30 keeps
    // 2. The nodes are added out of order on purpose, as the ranges need the sorted list.
    ASSERT_NE(beam.addSpecNode(20, "T1"), nullptr);
    ASSERT_NE(beam.addSpecNode(10, "M1"), nullptr);
    beam.addNode(nodeAt(25)); // ordinary nodes neither open nor close ranges
    beam.autoDensify(2, 0.5);
    ASSERT_TRUE(beam.isNodeSorted());
    std::vector<double> expected = range(0, 0.5, 40);
    for (double p : {20.0, 22.0, 24.0, 25.0, 26.0, 28.0, 30.0})
        expected.push_back(p);
    EXPECT_EQ(positions(beam), expected);

    // 癕 is B0 4D in code page 936: its trail byte is no "M".
    BeamGJ plain = laidBeam(30);
    ASSERT_NE(plain.addSpecNode(20, "T1"), nullptr);
    ASSERT_NE(plain.addSpecNode(10, "癕1"), nullptr);
    plain.autoDensify(2, 0.5);
    EXPECT_EQ(positions(plain), range(0, 2, 16));

    BeamGJ bad = laidBeam(30);
    bad.autoDensify(nan_, nan_);
    EXPECT_EQ(bad.nodesInGJ.size(), 2u);
    // An invalid first step still raises when the second is NaN, and the list stays unchanged.
    EXPECT_THROW(bad.autoDensify(0, nan_), std::invalid_argument);
    EXPECT_EQ(bad.nodesInGJ.size(), 2u);
}

TEST(BeamGJ, AddSpecNode)
{
    // The two ends have different margins: 0.002 from the start is accepted, but 0.02 from the far
    // end is not. A refused position returns null, so callers must test the result.
    const struct {
        double position;
        bool placed;
    } cases[] = {{0.0005, false}, {29.98, false}, {0.002, true}, {29.9, true}, {-1, false}, {31, false}};
    for (const auto& c : cases) {
        BeamGJ beam = laidBeam(30);
        EXPECT_EQ(beam.addSpecNode(c.position, "D0") != nullptr, c.placed) << c.position;
    }

    BeamGJ beam = laidBeam(30);
    beam.addNode(nodeAt(5));
    const int64_t id = KQSW_IDManager::maxID;
    Node* t2 = beam.addSpecNode(20.0, "T2");
    // The result points into the list itself, so it is good for editing the node until the list
    // grows or is sorted.
    ASSERT_EQ(t2, &beam.nodesInGJ.back());
    EXPECT_EQ(t2->id, id);
    EXPECT_EQ(t2->number, 4);
    EXPECT_EQ(t2->strBeginDist, "");
    EXPECT_TRUE(t2->bSpeNode);
    EXPECT_EQ(t2->GJName, "G1");
    // Set so that the replacement below can show that no value of the old node survives.
    t2->bStructBlock = true;
    t2->Section = "A";

    // A special node within 0.03 is replaced as a whole.
    Node* s3 = beam.addSpecNode(20.01, "S3");
    EXPECT_EQ(s3, t2);
    EXPECT_EQ(beam.nodesInGJ.size(), 4u);
    EXPECT_EQ(s3->specialName, "S3");
    EXPECT_EQ(s3->id, id + 1);
    // The number is taken as if the node were appended, so it is 5 although the list still has
    // four nodes. The ID is also new.
    EXPECT_EQ(s3->number, 5);
    EXPECT_EQ(s3->beginDist, 20.01);
    EXPECT_FALSE(s3->bStructBlock);
    EXPECT_EQ(s3->Section, "");
    EXPECT_EQ(beam.specNodeRenames, (std::map<std::string, std::string>{{"T2", "S3"}}));

    // The same old name again overwrites the entry.
    beam.nodesInGJ.back().specialName = "T2";
    // The old name was put back by hand so that T2 is replaced a second time; the map keeps one
    // target per old name, the latest.
    beam.addSpecNode(20.0, "S4");
    EXPECT_EQ(beam.specNodeRenames.at("T2"), "S4");

    // Ordinary nodes are never replaced, and nothing tests against them.
    Node* beside = beam.addSpecNode(5.0, "X");
    EXPECT_EQ(beside, &beam.nodesInGJ.back());
    EXPECT_EQ(beam.nodesInGJ.size(), 5u);
    EXPECT_EQ(beam.nodesInGJ[2].beginDist, 5.0);
    EXPECT_FALSE(beam.nodesInGJ[2].bSpeNode);
}

TEST(BeamGJ, AddSpecNodesAndCheckSpecNode)
{
    BeamGJ beam = laidBeam(10);
    beam.addSpecNode(4, "M1");
    beam.addSpecNodes(2, 1, 4, "T");
    // 4 lies on M1 and is dropped; no special node is replaced.
    ASSERT_EQ(beam.nodesInGJ.size(), 6u);
    // Names count the tries, not the nodes placed: positions 2, 3, 4 and 5 stand for T1 to T4, and
    // T3 is left out with position 4. Unlike addSpecNode, this path leaves the number at 0.
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(beam.nodesInGJ[i].number, 0);
        EXPECT_EQ(beam.nodesInGJ[i].strBeginDist, "");
        EXPECT_TRUE(beam.nodesInGJ[i].bSpeNode);
        EXPECT_EQ(beam.nodesInGJ[i].GJName, "G1");
    }
    EXPECT_EQ(beam.nodesInGJ[3].specialName, "T1");
    EXPECT_EQ(beam.nodesInGJ[5].specialName, "T4");
    EXPECT_EQ(named(beam, "M1")->beginDist, 4.0);
    EXPECT_TRUE(beam.specNodeRenames.empty());

    beam.addNode(nodeAt(7));
    std::string name = "unchanged";
    EXPECT_TRUE(beam.checkSpecNode(7.0, name)); // ordinary nodes do not count
    // The name is written only when a special node is too near. The end nodes count as special, so
    // 0.01 reports "L".
    EXPECT_TRUE(beam.checkSpecNode(4.03, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_FALSE(beam.checkSpecNode(4.02, name));
    EXPECT_EQ(name, "M1");
    EXPECT_FALSE(beam.checkSpecNode(0.01, name));
    EXPECT_EQ(name, "L");
}

TEST(BeamGJ, NodeLookUpByNameOrNumber)
{
    // Through setSection: numbers are places in the sorted list.
    const struct {
        const char* text;
        double position; // of the node that receives the section; -1: none
    } cases[] = {{"1", 0}, {"2", 10}, {"3", 20}, {"99", 20}, {"0", 0}, {"00", 0}, {"R", 20}, {"T1", 10},
                 {"", -1}, {"t1", -1}, {" 1", -1}, {"+1", -1}};
    // A text of digits alone is a place counted from 1 and clamped to the list, so "0" gives the
    // first node and "99" the last. Other texts must match a special name exactly, including case,
    // blanks and signs. T1 is appended last but found as "2", because sorting comes before
    // counting.
    for (const auto& c : cases) {
        BeamGJ beam = laidBeam(20);
        beam.addSpecNode(10, "T1");
        beam.setSection(c.text, "L", "A");
        EXPECT_TRUE(beam.isNodeSorted());
        for (const Node& node : beam.nodesInGJ)
            EXPECT_EQ(node.Section == "A", node.beginDist == c.position) << c.text << " " << node.beginDist;
    }

    BeamGJ beam = laidBeam(20);
    // Clamping has a limit: a number too large to convert raises instead of choosing the last
    // node.
    EXPECT_THROW(beam.setSection("99999999999", "L", "A"), std::out_of_range);
    BeamGJ empty;
    empty.setSection("1", "L", "A");
    empty.setConstruction("1", "2", "S0");
    EXPECT_TRUE(empty.nodesInGJ.empty());
}

TEST(BeamGJ, SetSection)
{
    BeamGJ beam = laidBeam(20);
    // "L" as the side writes Section, and other texts, even an empty one, write
    // suddenChangeSection. So "B" replaces the earlier value on the end node, whose Section stays
    // empty.
    beam.setSection("1", "L", u8"左边梁截面");
    beam.setSection("R", "R", u8"截面2");
    beam.setSection("R", "", "B");
    EXPECT_EQ(beam.nodesInGJ[0].Section, "左边梁截面"); // converted to code page 936
    EXPECT_EQ(beam.nodesInGJ[0].suddenChangeSection, "");
    EXPECT_EQ(beam.nodesInGJ[1].Section, "");
    EXPECT_EQ(beam.nodesInGJ[1].suddenChangeSection, "B");

    // The node text is compared as a text: either form of a name finds it,
    // and another name finds nothing.
    beam.addSpecNode(5, "支点");
    beam.setSection(u8"支点", "L", "C");
    EXPECT_EQ(named(beam, "支点")->Section, "C");
    beam.setSection("支点", "L", "D");
    EXPECT_EQ(named(beam, "支点")->Section, "D");
    beam.setSection(u8"支点2", "L", "E");
    EXPECT_EQ(named(beam, "支点")->Section, "D");
}

TEST(BeamGJ, SetSectionFollowsReplacedSpecialNodes)
{
    // The section name is always the one given; a node reference to a
    // replaced special node reaches the node that replaced it.
    BeamGJ beam = laidBeam(30);
    // Each node lies 0.01 from the one before and replaces it, leaving the chain T2 to S3 to D1.
    // The look-up has to follow both steps.
    beam.addSpecNode(10, "T2");
    beam.addSpecNode(10.01, "S3");
    beam.addSpecNode(10.02, "D1");
    ASSERT_EQ(beam.specNodeRenames.size(), 2u);
    beam.setSection("T2", "L", "A");
    EXPECT_EQ(named(beam, "D1")->Section, "A");
    beam.setSection("1", "L", "T2");
    EXPECT_EQ(beam.nodesInGJ[0].Section, "T2");

    // A rename cycle that leads to no node ends without a change.
    beam.specNodeRenames = {{"A", "B"}, {"B", "A"}};
    // Neither A nor B names a node, so the look-up must notice that it goes round in a circle and
    // stop.
    beam.setSection("A", "L", "X");
    for (const Node& node : beam.nodesInGJ)
        EXPECT_NE(node.Section, "X");
}

TEST(BeamGJ, SetConstruction)
{
    BeamGJ beam = laidBeam(40);
    beam.densify(2);
    beam.addSpecNode(19.6, "S1");
    beam.addSpecNode(20.4, "S2");
    // The first node gets the name on its right side, the second on its left. The stages are given
    // out of order to show that each call touches just these two sides and keeps what the others
    // wrote.
    beam.setConstruction("L", "S1", "S0");
    beam.setConstruction("S2", "R", "S2");
    beam.setConstruction("S1", "S2", "S1");
    ASSERT_TRUE(beam.isNodeSorted());
    const Node* l = named(beam, "L");
    const Node* s1 = named(beam, "S1");
    const Node* s2 = named(beam, "S2");
    const Node* r = named(beam, "R");
    EXPECT_EQ(l->StructNameRight, "S0");
    EXPECT_EQ(s1->StructNameLeft, "S0");
    EXPECT_EQ(s1->StructNameRight, "S1");
    EXPECT_EQ(s2->StructNameLeft, "S1");
    EXPECT_EQ(s2->StructNameRight, "S2");
    EXPECT_EQ(r->StructNameLeft, "S2");
    EXPECT_TRUE(s1->bStructBlock && s2->bStructBlock);

    BeamGJ other = laidBeam(40);
    other.setConstruction("X", "R", "S5");
    // An unknown start writes nothing, so the end node does not get S5. An unknown end still lets
    // the start node take the name, as the next call shows.
    EXPECT_EQ(other.nodesInGJ[1].StructNameLeft, "S0");
    other.setConstruction("R", "X", "S5");
    EXPECT_EQ(other.nodesInGJ[1].StructNameRight, "S5");
    EXPECT_EQ(other.nodesInGJ[1].StructNameLeft, "S0");

    // An ordinary node becomes a block boundary without becoming special.
    BeamGJ plain = laidBeam(10);
    plain.densify(2);
    // Places in the sorted list 0, 2, 4, 6, 8, 10: "2" is the node at 2 m and "3" the one at 4 m.
    plain.setConstruction("2", "3", "S9");
    EXPECT_TRUE(plain.nodesInGJ[1].bStructBlock);
    EXPECT_FALSE(plain.nodesInGJ[1].bSpeNode);
    EXPECT_EQ(plain.nodesInGJ[2].StructNameLeft, "S9");
}
