#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "structure/BeamGJ.h"
#include "structure/BridgeModel.h"
#include "structure/tests/LaidBeam.h"
#include "core/IDManager.h"

using namespace Spanwork;

namespace {

Node* named(BeamGJ& beam, const std::string& name)
{
    for (Node& node : beam.nodesInGJ)
        if (node.specialName == name)
            return &node;
    return nullptr;
}

// What the look-ups and the special nodes decide, node by node (IDs aside:
// a copy draws its own).
std::vector<std::string> summary(const BeamGJ& beam)
{
    std::vector<std::string> rows;
    for (const Node& n : beam.nodesInGJ)
        rows.push_back(n.strBeginDist + "|" + std::to_string(n.beginDist) + "|" + n.specialName + "|" + n.Section +
                       "|" + n.suddenChangeSection + "|" + n.StructNameLeft + "|" + n.StructNameRight + "|" +
                       (n.bStructBlock ? "B" : "") + (n.bSpeNode ? "S" : ""));
    return rows;
}

// A sorted component with two special nodes whose order is known.
BeamGJ knownBeam()
{
    BeamGJ beam = laidBeam(40);
    beam.densify(5);
    beam.addSpecNode(12.5, "S1");
    beam.addSpecNode(27.5, "S2");
    beam.setConstruction("S1", "S2", "K");
    return beam;
}

// Runs the same look-ups on the component and on a copy made now: a copy
// knows nothing of the order, so it checks the list afresh.
void expectLookUpsAsFresh(BeamGJ& beam, const std::string& label)
{
    BeamGJ fresh = beam;
    const std::function<void(BeamGJ&)> steps[] = {
        [](BeamGJ& b) { b.setConstruction("S1", "S2", "B1"); },
        [](BeamGJ& b) { b.setSection("3", "L", "X"); },
        [](BeamGJ& b) { b.setSection("S1", "R", "Y"); },
        [](BeamGJ& b) { b.setConstruction("2", "S2", "B2"); },
        [](BeamGJ& b) { b.addSpecNode(12.51, "S3"); },
        [](BeamGJ& b) { b.setSection("S3", "L", "Z"); },
        [](BeamGJ& b) { b.setSection("S1", "L", "W"); },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i](beam);
        steps[i](fresh);
        ASSERT_EQ(summary(beam), summary(fresh)) << label << ", step " << i;
    }
}

} // namespace

TEST(BeamGJLookups, DirectEditsFollowedByTheRuleActAsBefore)
{
    const struct {
        const char* label;
        std::function<void(BeamGJ&)> edit;
    } cases[] = {
        {"two positions swapped",
         [](BeamGJ& b) {
             std::swap(named(b, "S1")->beginDist, named(b, "S2")->beginDist);
             b.nodesEdited();
         }},
        {"list reversed, then sorted",
         [](BeamGJ& b) {
             std::reverse(b.nodesInGJ.begin(), b.nodesInGJ.end());
             b.sortNodes(true);
         }},
        {"special names swapped",
         [](BeamGJ& b) {
             std::swap(named(b, "S1")->specialName, named(b, "S2")->specialName);
             b.nodesEdited();
         }},
        {"position text made the start",
         [](BeamGJ& b) {
             b.nodesInGJ.back().strBeginDist = "0";
             b.nodesEdited();
         }},
        {"special node moved onto another",
         [](BeamGJ& b) {
             named(b, "S2")->beginDist = 12.52;
             b.nodesEdited();
         }},
        {"a list of the same size assigned",
         [](BeamGJ& b) {
             std::vector<Node> other = b.nodesInGJ;
             std::reverse(other.begin(), other.end());
             std::swap(other[1].specialName, other[4].specialName);
             b.nodesInGJ = other;
             b.nodesEdited();
         }},
        // Growing and shrinking are noticed without a call.
        {"node appended",
         [](BeamGJ& b) {
             Node node;
             node.beginDist = 1.0;
             node.setSpecialName("S1");
             b.nodesInGJ.push_back(node);
         }},
        {"node erased", [](BeamGJ& b) { b.nodesInGJ.erase(b.nodesInGJ.begin() + 3); }},
    };
    for (const auto& c : cases) {
        BeamGJ beam = knownBeam();
        c.edit(beam);
        expectLookUpsAsFresh(beam, c.label);
    }

    // The fixture matters: positions swapped in place, the number look-up
    // takes the fourth node of the new order, S2 at 12.5.
    BeamGJ beam = knownBeam();
    std::swap(named(beam, "S1")->beginDist, named(beam, "S2")->beginDist);
    beam.nodesEdited();
    beam.setSection("4", "L", "X");
    EXPECT_EQ(named(beam, "S2")->Section, "X");
    EXPECT_TRUE(beam.isNodeSorted());
}

TEST(BeamGJLookups, KnownOrderFollowsTheComponentsOwnChanges)
{
    // Each change, then the look-ups, against a copy that checks afresh.
    const struct {
        const char* label;
        std::function<void(BeamGJ&)> change;
    } cases[] = {
        {"nodes added", [](BeamGJ& b) { b.addNodes(0.5, 10, 4); }},
        {"node added", [](BeamGJ& b) {
             Node node;
             node.beginDist = 2.5;
             node.setSpecialName("S2");
             b.addNode(node);
         }},
        {"special node replaced", [](BeamGJ& b) { b.addSpecNode(27.49, "S1"); }},
        {"special nodes added", [](BeamGJ& b) { b.addSpecNodes(1.0, 2.0, 3, "S"); }},
        {"ranges divided", [](BeamGJ& b) { b.addNodeScope({{0, 1}}, 3); }},
        {"densified around special nodes", [](BeamGJ& b) { b.autoDensify(1, 0.5); }},
        {"renamed", [](BeamGJ& b) { b.SetGJName("G2"); }},
        {"copied", [](BeamGJ& b) { b = BeamGJ(b); }},
    };
    for (const auto& c : cases) {
        BeamGJ beam = knownBeam();
        c.change(beam);
        expectLookUpsAsFresh(beam, c.label);
    }
}

TEST(BeamGJLookups, ReadingReplacesTheKnownList)
{
    // The same number of nodes read into a component whose order is known:
    // the read names and positions count, not the ones it knew.
    BeamGJ beam = knownBeam();
    BeamGJ other = knownBeam();
    std::swap(named(other, "S1")->specialName, named(other, "S2")->specialName);
    const nlohmann::json j = other;
    from_json(j, beam);
    ASSERT_EQ(beam.nodesInGJ.size(), other.nodesInGJ.size());
    beam.setSection("S1", "L", "A");
    EXPECT_EQ(named(beam, "S1")->beginDist, 27.5);
    EXPECT_EQ(named(beam, "S1")->Section, "A");
}

TEST(BeamGJLookups, SpecialNodeReplacedIsTheFirstCloseOneInTheList)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<std::pair<double, bool>> nodes; // position, special; named N0, N1, ...
        double position;
        const char* replaced; // "" when the new node is appended
    } cases[] = {
        {{{10.05, true}, {10.0, true}}, 10.025, "N0"},
        {{{10.0, true}, {10.05, true}}, 10.025, "N0"},
        {{{10.0, false}, {10.04, true}}, 10.02, "N1"},
        {{{10.0, true}}, 10.04, ""},
        {{{10.0, true}}, 9.98, "N0"},
        {{{nan, true}, {10.0, false}}, 10.0, ""},
        {{{20.0, true}, {5.0, true}, {5.01, true}}, 5.02, "N1"},
    };
    for (const auto& c : cases) {
        BeamGJ beam = laidBeam(30);
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            Node node;
            node.beginDist = c.nodes[i].first;
            node.bSpeNode = c.nodes[i].second;
            node.specialName = "N" + std::to_string(i);
            beam.nodesInGJ.push_back(node);
        }
        // Twice: the second goes through what the first learnt.
        for (const char* name : {"X", "Y"}) {
            const std::size_t size = beam.nodesInGJ.size();
            beam.specNodeRenames.clear();
            const Node* placed = beam.addSpecNode(c.position, name);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->specialName, name);
            if (std::string(name) == "X") {
                const bool appended = *c.replaced == '\0';
                EXPECT_EQ(beam.nodesInGJ.size(), appended ? size + 1 : size) << c.position;
                EXPECT_EQ(beam.specNodeRenames.count(c.replaced), appended ? 0u : 1u) << c.position;
                if (!appended) {
                    EXPECT_EQ(beam.specNodeRenames.at(c.replaced), "X") << c.position;
                }
            } else {
                // The node just placed lies on the position: it is replaced.
                EXPECT_EQ(beam.nodesInGJ.size(), size);
                EXPECT_EQ(beam.specNodeRenames.at("X"), "Y");
            }
        }
    }

    // A special node moved directly is found where it lies now.
    BeamGJ beam = laidBeam(30);
    beam.addSpecNode(10, "A");
    named(beam, "A")->beginDist = 20;
    beam.nodesEdited();
    beam.addSpecNode(20.01, "B");
    EXPECT_EQ(beam.specNodeRenames.at("A"), "B");
    EXPECT_EQ(beam.nodesInGJ.size(), 3u);
}

TEST(BeamGJLookups, SortingMovesWholeNodesIntoIsBeforesOrder)
{
    // Every member differs from node to node; "0" and "L" texts, NaN and
    // equal positions mixed. The result must be what sorting the nodes
    // themselves with Node::isBefore gives, equal nodes included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Node> nodes;
    for (int k = 0; k < 60; ++k) {
        Node n;
        const std::string tag = std::to_string(k);
        n.number = k;
        n.strBeginDist = k % 7 == 0 ? "0" : k % 11 == 0 ? "L" : "p" + tag;
        n.beginDist = k % 5 == 0 ? nan : static_cast<double>((k * 37) % 20);
        n.bSpeNode = k % 2 == 0;
        n.bStructBlock = true;
        n.StructNameLeft = "left" + tag;
        n.StructNameRight = "right" + tag;
        n.specialName = "name" + tag;
        n.isOutLable = k % 3 == 0;
        n.bSpanLine = k % 4 == 0;
        n.bXuanBiLine = k % 6 == 0;
        n.isReduceMoment = k % 8 == 0;
        n.Section = "section" + tag;
        n.suddenChangeSection = "sudden" + tag;
        n.fitType = "fit" + tag;
        n.constraintWidth = k + 0.25;
        n.constraintPos = "pos" + tag;
        n.subWeb = "web" + tag;
        n.suddenChangeSubWeb = "suddenWeb" + tag + " long enough to live on the heap";
        n.addWeight = k + 0.5;
        n.refAxis = "axis" + tag;
        n.originPt = Point(k, k + 1, k + 2);
        n.originPt.type = "type" + tag;
        n.originPt.factor = "factor" + tag;
        n.XAxis = Direct(k, 0, 1);
        n.YAxis = Direct(0, k, 1);
        n.GJName = "G" + tag;
        nodes.push_back(n);
    }
    std::vector<Node> expected = nodes;
    std::sort(expected.begin(), expected.end(), Node::isBefore);

    BeamGJ beam;
    beam.nodesInGJ = nodes;
    beam.sortNodes(true);
    ASSERT_EQ(beam.nodesInGJ.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(beam.nodesInGJ[i].number, expected[i].number) << i;
        // Dumped: NaN positions compare unequal as numbers.
        EXPECT_EQ(nlohmann::json(beam.nodesInGJ[i]).dump(), nlohmann::json(expected[i]).dump()) << i;
    }
}

TEST(BeamGJLookups, AddNodesKeepsTheGapAmongItsOwnNodes)
{
    // The new positions run one way; each must lie 0.03 from the last one
    // placed. Refused nodes still draw their IDs.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double start, step;
        int count;
        std::vector<double> added;
    } cases[] = {
        {5.0, 0.02, 4, {5.0, 5.04}},
        {5.0, 0.029, 3, {5.0, 5.058}},
        {2.0, 0.2, 4, {2.0, 2.2, 2.4, 2.6}},
    };
    for (const auto& c : cases) {
        BeamGJ beam = laidBeam(10);
        const int64_t id = KQSW_IDManager::maxID;
        beam.addNodes(c.start, c.step, c.count);
        std::vector<double> added;
        for (std::size_t i = 2; i < beam.nodesInGJ.size(); ++i)
            added.push_back(beam.nodesInGJ[i].beginDist);
        ASSERT_EQ(added.size(), c.added.size()) << c.start << " " << c.step;
        for (std::size_t i = 0; i < added.size(); ++i)
            EXPECT_DOUBLE_EQ(added[i], c.added[i]) << c.step;
        EXPECT_EQ(KQSW_IDManager::maxID, id + c.count) << c.step;
    }

    // A start that is not a number adds no node at NaN, nor draws an ID.
    BeamGJ beam = laidBeam(10);
    const int64_t id = KQSW_IDManager::maxID;
    beam.addNodes(nan, 1.0, 3);
    EXPECT_EQ(beam.nodesInGJ.size(), 2u);
    EXPECT_EQ(KQSW_IDManager::maxID, id);
}
