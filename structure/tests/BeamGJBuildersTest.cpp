/*
 * Checks the node builders of BeamGJ against a slow reference that tries one candidate position at
 * a time. For each case both run on copies of the same component from the same ID counter value,
 * and the resulting nodes, as JSON text, and the number of IDs drawn must agree. Further tests
 * cover arguments that are not finite, huge counts and tiny steps, and steps that must raise. The
 * tests set and read the global counter KQSW_IDManager::maxID, so nothing else may draw IDs while
 * a case runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/IDManager.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "structure/BeamGJ.h"
#include "structure/BridgeModel.h"
#include "structure/tests/LaidBeam.h"

using namespace Spanwork;

namespace {

const double nan_ = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
// Passed as a node count, this is the largest one an int32_t holds, 2147483647.
const int32_t most = std::numeric_limits<int32_t>::max();

// The node builders one candidate at a time, as they are described: every
// candidate that is not skipped offers a node, which draws its ID whether it
// is kept or not. Slow for large counts, and plain on purpose.
namespace reference {

// The comparison with this gap is strict, so nodes exactly 0.03 apart are both kept.
const double nodeGap = 0.03;

double length(const BeamGJ& beam)
{
    return spanFactorLength(beam.lcInformation.endPosition, beam.beamLength) -
           spanFactorLength(beam.lcInformation.startPosition, beam.beamLength);
}

// Positions down to -0.001 pass, which leaves room for rounding at the start. With a NaN length
// the first comparison is false, so no position is too far, and a held node at NaN blocks nothing.
// A NaN position would pass every comparison as well, which is why arguments that are not finite
// have a test of their own instead of a row in the comparison table.
bool keeps(const BeamGJ& beam, double position)
{
    if (position > length(beam) || position < -0.001)
        return false;
    for (const Node& other : beam.nodesInGJ)
        if (std::fabs(other.beginDist - position) < nodeGap)
            return false;
    return true;
}

// An ordinary node offered at position: appended numbered, or only its ID drawn.
void offer(BeamGJ& beam, double position)
{
    if (!keeps(beam, position)) {
        // The drawn ID stands for the node that is not built, so the counter moves by one for each
        // offered candidate, kept or not.
        drawID();
        return;
    }
    Node node;
    // Numbers follow the order of adding, not the position: with two nodes held, the next one gets
    // 3 wherever it lies.
    node.number = static_cast<int32_t>(beam.nodesInGJ.size()) + 1;
    node.beginDist = position;
    node.strBeginDist = DoubleToString(position, 6);
    node.GJName = beam.getName();
    beam.nodesInGJ.push_back(node);
}

// Truncates toward zero and accepts only what fits 32 bits, so callers may narrow the count later.
// The range is tested on the double, before the cast, because casting NaN, infinity or a value
// outside the target range is undefined. A quotient of 2.9 gives 2, and -0.5 gives 0.
bool countFrom(double quotient, int64_t& count)
{
    if (!std::isfinite(quotient) || std::trunc(quotient) < -2147483648.0 || std::trunc(quotient) > 2147483647.0)
        return false;
    count = static_cast<int64_t>(std::trunc(quotient));
    return true;
}

// Two distances apply. A candidate closer than 0.5 to a node held on entry is skipped and draws no
// ID; one that gets past this is offered, and draws an ID even when it is too close to a new node
// or beyond the end. With end nodes at 0 and 20, start 0.5, step 0.5 and count 100, the candidates
// 0.5 to 19.5 give 39 nodes, 20 is skipped, and the 60 beyond it draw only IDs: 99 IDs in all.
void addNodes(BeamGJ& beam, double start, double step, int32_t count)
{
    // Taken before the loop so that nodes added by this call do not count for the 0.5 distance;
    // otherwise a step of 0.03 could never place neighbours.
    std::vector<double> snapshot;
    for (const Node& node : beam.nodesInGJ)
        snapshot.push_back(node.beginDist);
    for (int32_t i = 0; i < count; ++i) {
        const double position = start + i * step;
        bool skipped = false;
        for (const double held : snapshot)
            skipped = skipped || std::fabs(held - position) < 0.5;
        if (!skipped)
            offer(beam, position);
    }
}

void densify(BeamGJ& beam, double step)
{
    // Written as a negation so that NaN returns here too.
    if (!(step > 0))
        return;
    const double l = length(beam);
    int64_t count = 0;
    if (!countFrom(l / step, count))
        return;
    // Drops a last candidate that falls on or past the end. On 1.2 m a step of 0.6 gives 2, and 2
    // * 0.6 reaches 1.2, so one candidate remains, at 0.6. A step of 0.5 also gives 2, but 1.0
    // lies inside and both remain; addNodes then skips 1.0, which is only 0.2 from the end node.
    if (static_cast<double>(count) * step >= l)
        --count;
    if (count > 0)
        addNodes(beam, step, step, static_cast<int32_t>(count));
}

// Divides each range into equal pieces no shorter than step, and applies only the 0.03 gap, not
// the 0.5 distance of addNodes. A range of 10 with step 4 gives trunc(2.5) = 2 pieces of 5 and so
// one new node in the middle. A reversed pair gives a negative quotient, and a range of fewer than
// two pieces has no inner node; both are passed over without drawing an ID.
void addNodeScope(BeamGJ& beam, const std::vector<std::pair<int32_t, int32_t>>& pairs, double step)
{
    if (!(step > 0))
        return;
    for (const auto& pair : pairs) {
        // Taken anew for each pair, since earlier pairs may have appended nodes and made more
        // indexes valid.
        const auto size = static_cast<int32_t>(beam.nodesInGJ.size());
        if (pair.first < 0 || pair.first >= size || pair.second < 0 || pair.second >= size)
            continue;
        // Copies, not references: offer appends to the same vector, and a reallocation would leave
        // references dangling.
        const Node a = beam.nodesInGJ[static_cast<std::size_t>(pair.first)];
        const Node b = beam.nodesInGJ[static_cast<std::size_t>(pair.second)];
        // A node whose text is "L" counts as lying at the component length, whatever its beginDist
        // holds.
        const double c = a.strBeginDist == "L" ? beam.beamLength : a.beginDist;
        const double d = b.strBeginDist == "L" ? beam.beamLength : b.beginDist;
        int64_t count = 0;
        if (!countFrom((d - c) / step, count) || count < 2)
            continue;
        const double piece = (d - c) / static_cast<double>(count);
        for (int64_t j = 1; j < count; ++j)
            offer(beam, a.beginDist + static_cast<double>(j) * piece);
    }
}

// Pairs each special node with the next one and divides a range with markedStep when either end
// has an 'M' in its name, otherwise with step. In specials30 the ranges 0 to 10 and 10 to 20 touch
// M1 and are marked, while 20 to 30 is plain.
void autoDensify(BeamGJ& beam, double step, double markedStep)
{
    beam.sortNodes(true);
    std::vector<std::pair<int32_t, int32_t>> plain;
    std::vector<std::pair<int32_t, int32_t>> marked;
    int32_t previous = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(beam.nodesInGJ.size()); ++i) {
        if (!beam.nodesInGJ[static_cast<std::size_t>(i)].bSpeNode)
            continue;
        if (previous >= 0) {
            const bool isMarked =
                hasAsciiCharacter(beam.nodesInGJ[static_cast<std::size_t>(previous)].specialName, 'M') ||
                hasAsciiCharacter(beam.nodesInGJ[static_cast<std::size_t>(i)].specialName, 'M');
            (isMarked ? marked : plain).emplace_back(previous, i);
        }
        previous = i;
    }
    // The pairs are indexes into the sorted list. They stay valid through both calls because new
    // nodes are appended at the end, so the list must not be sorted again until both are done.
    addNodeScope(beam, plain, step);
    addNodeScope(beam, marked, markedStep);
    beam.sortNodes(true);
}

void addSpecNodes(BeamGJ& beam, double start, double step, int32_t count, const std::string& prefix)
{
    for (int32_t i = 0; i < count; ++i) {
        const double position = start + i * step;
        if (!keeps(beam, position)) {
            drawID();
            continue;
        }
        Node node;
        node.beginDist = position;
        node.bSpeNode = true;
        // The suffix counts candidates, not kept nodes. From -5 by 0.3 the first 17 candidates lie
        // before the start and are dropped, so the first node kept, at 0.1, is called T18.
        node.specialName = prefix + std::to_string(i + 1);
        node.GJName = beam.getName();
        beam.nodesInGJ.push_back(node);
    }
}

} // namespace reference

using Fixture = std::function<BeamGJ()>;
using Call = std::function<void(BeamGJ&)>;

struct Outcome {
    std::string nodes;
    int64_t idsDrawn;
};

// The nodes of a copy of beam after call, and the IDs drawn, counted from
// the ID the counter is set to first (so that two calls can be compared).
Outcome outcomeOf(const BeamGJ& beam, const Call& call, int64_t firstID)
{
    // Working on a copy leaves beam untouched for the second run, and making it before the counter
    // is set keeps the copying out of the count.
    BeamGJ copy = beam;
    KQSW_IDManager::maxID = firstID;
    call(copy);
    // Comparing text also works for nodes at NaN, which would not equal themselves as doubles.
    return {nlohmann::json(copy.nodesInGJ).dump(), KQSW_IDManager::maxID - firstID};
}

// Components the builders meet: ends only, a dense node list, special nodes,
// short ones, nodes beyond the length, positions that are not finite among
// the nodes, and lengths that are infinite, NaN or negative.
BeamGJ plain20() { return laidBeam(20); }
// By the reference rules the nodes run from 0.7 to 18.9, since 19.6 is within 0.5 of the end. For
// addNodes that leaves room only between 19.4 and 19.5.
BeamGJ dense20()
{
    BeamGJ beam = laidBeam(20);
    beam.densify(0.7);
    return beam;
}
// The special nodes are added out of order, 20 before 10, so the order of the list differs from
// the order of positions until it is sorted.
BeamGJ specials30()
{
    BeamGJ beam = laidBeam(30);
    beam.addSpecNode(20, "T1");
    beam.addSpecNode(10, "M1");
    beam.addNode(nodeAt(25));
    return beam;
}
BeamGJ short12() { return laidBeam(1.2); }
BeamGJ short15() { return laidBeam(1.5); }
BeamGJ markedShort()
{
    BeamGJ beam = laidBeam(1.2);
    beam.addSpecNode(0.6, "M");
    beam.addSpecNode(0.9, "T");
    return beam;
}
BeamGJ partial()
{
    BeamGJ beam = laidBeam(20);
    beam.lcInformation.startPosition = "5"; // 15 m long, its end node at 20
    return beam;
}
// Covers positions that defeat ordinary comparisons. The pair {3, 1} used below starts at the
// infinite node, so its quotient is not finite and the range is passed over; {0, 6} ends at 10.5,
// beyond the 10 m length. A fixture that writes nodesInGJ directly calls nodesEdited() afterwards,
// as endAtNaN does too.
BeamGJ oddNodes()
{
    BeamGJ beam = laidBeam(10);
    for (const double position : {nan_, inf, -inf, -0.0, 10.5, -3.0, 4.0})
        beam.nodesInGJ.push_back(nodeAt(position));
    beam.nodesInGJ.push_back(nodeAt(nan_, "L"));
    beam.nodesEdited();
    return beam;
}
// Only the end position changes; the nodes stay as they were laid for 10 m.
BeamGJ withEnd(const char* end)
{
    BeamGJ beam = laidBeam(10);
    beam.lcInformation.endPosition = end;
    return beam;
}
BeamGJ infinite() { return withEnd("1e999"); }
BeamGJ nanLength() { return withEnd("nan"); }
BeamGJ negative() { return withEnd("-3"); }

} // namespace

// The nodes every builder adds, and the IDs it draws, are those of the
// builder run one candidate at a time: counts of none, one and millions,
// tiny steps and huge ones, starts outside the component, short components,
// odd node lists and lengths.
TEST(BeamGJBuilders, AddTheNodesOfTheOneAtATimeBuilder)
{
    using P = std::vector<std::pair<int32_t, int32_t>>;
    // Each macro makes one row from a single set of arguments, so the builder and the reference
    // cannot be given different ones, and the row's name is the text of those arguments. Pair
    // lists stand in parentheses because the preprocessor would otherwise split them at their
    // commas.
    const struct {
        const char* name;
        Fixture fixture;
        Call built;
        Call expected;
    } cases[] = {
#define ADD_NODES(fixture, start, step, count)                                                                     \
    {"addNodes(" #start ", " #step ", " #count ") on " #fixture, fixture,                                          \
     [](BeamGJ& b) { b.addNodes(start, step, count); },                                                            \
     [](BeamGJ& b) { reference::addNodes(b, start, step, count); }}
        ADD_NODES(plain20, 0.5, 0.5, 100),
        ADD_NODES(plain20, 0.5, 0.5, 3000000),
        ADD_NODES(plain20, 0.0, 1.0, 25),
        ADD_NODES(plain20, 25.0, 1.0, 3000000),
        ADD_NODES(plain20, -3.0, 0.7, 50),
        ADD_NODES(plain20, -2000.0, 0.001, 2100000),
        ADD_NODES(plain20, 7.0, 1.0, 0),
        ADD_NODES(plain20, 7.0, 1.0, 1),
        ADD_NODES(plain20, 7.0, 1.0, -5),
        ADD_NODES(plain20, 3.0, 1e-6, 1000000),
        ADD_NODES(plain20, 0.5, 0.03, 700),
        ADD_NODES(plain20, 0.0, 0.029, 1000),
        ADD_NODES(plain20, -0.001, 0.0005, 3000),
        ADD_NODES(plain20, 1.0, 1e308, 5),
        ADD_NODES(plain20, 1e300, 1e300, 3),
        ADD_NODES(plain20, -1e300, 1e299, 30),
        ADD_NODES(dense20, 0.1, 0.13, 300),
        ADD_NODES(specials30, 0.0, 0.25, 150),
        ADD_NODES(partial, 10.0, 1.0, 20),
        ADD_NODES(oddNodes, 0.25, 0.25, 100),
        ADD_NODES(infinite, 1e307, 1e307, 40),
        ADD_NODES(infinite, 0.5, 1.0, 30),
        ADD_NODES(nanLength, 0.7, 1.0, 30),
        ADD_NODES(negative, 0.0, 0.5, 10),
        ADD_NODES(negative, -5.0, 0.5, 10),
#undef ADD_NODES
#define DENSIFY(fixture, step)                                                                                     \
    {"densify(" #step ") on " #fixture, fixture, [](BeamGJ& b) { b.densify(step); },                             \
     [](BeamGJ& b) { reference::densify(b, step); }}
        DENSIFY(short12, 1e-5),
        DENSIFY(short12, 0.031),
        DENSIFY(short12, 0.25),
        DENSIFY(short12, 0.5),
        DENSIFY(short12, 0.6),
        DENSIFY(short15, 1e-6),
        DENSIFY(plain20, 0.7),
        DENSIFY(plain20, 1e-3),
        DENSIFY(specials30, 2.0),
        DENSIFY(partial, 0.3),
        DENSIFY(oddNodes, 0.4),
        DENSIFY(negative, 0.5),
#undef DENSIFY
#define SCOPE(fixture, pairs, step)                                                                                \
    {"addNodeScope(" #pairs ", " #step ") on " #fixture, fixture, [](BeamGJ& b) { b.addNodeScope(pairs, step); }, \
     [](BeamGJ& b) { reference::addNodeScope(b, pairs, step); }}
        SCOPE(short12, (P{{0, 1}}), 1e-5),
        SCOPE(short12, (P{{1, 0}, {0, 0}, {0, 5}, {-1, 1}}), 0.1),
        SCOPE(short12, (P{{0, 1}, {0, 1}}), 0.05),
        SCOPE(specials30, (P{{0, 3}, {3, 2}, {2, 1}, {0, 1}}), 4.0),
        SCOPE(specials30, (P{{0, 1}}), 0.029),
        SCOPE(dense20, (P{{0, 1}}), 0.031),
        SCOPE(partial, (P{{0, 1}}), 0.5),
        SCOPE(oddNodes, (P{{0, 1}, {5, 8}, {0, 6}, {3, 1}}), 0.3),
#undef SCOPE
#define AUTO(fixture, step, marked)                                                                                \
    {"autoDensify(" #step ", " #marked ") on " #fixture, fixture, [](BeamGJ& b) { b.autoDensify(step, marked); }, \
     [](BeamGJ& b) { reference::autoDensify(b, step, marked); }}
        AUTO(specials30, 2.0, 0.5),
        AUTO(specials30, 0.03, 0.029),
        AUTO(markedShort, 1e-5, 1e-4),
        AUTO(plain20, 1e-3, 1.0),
#undef AUTO
#define SPEC_NODES(fixture, start, step, count)                                                                    \
    {"addSpecNodes(" #start ", " #step ", " #count ") on " #fixture, fixture,                                      \
     [](BeamGJ& b) { b.addSpecNodes(start, step, count, "T"); },                                                   \
     [](BeamGJ& b) { reference::addSpecNodes(b, start, step, count, "T"); }}
        SPEC_NODES(plain20, 2.0, 1.0, 4),
        SPEC_NODES(plain20, -5.0, 0.3, 100),
        SPEC_NODES(plain20, 1.0, 1e-7, 200000),
        SPEC_NODES(plain20, 0.5, 0.5, 3000000),
        SPEC_NODES(plain20, 7.0, 1.0, 0),
        SPEC_NODES(specials30, 9.0, 0.01, 400),
        SPEC_NODES(nanLength, 0.0, 0.75, 40),
#undef SPEC_NODES
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BeamGJ beam = c.fixture();
        // Read once and used for both runs, so that corresponding nodes get equal IDs.
        const int64_t firstID = KQSW_IDManager::maxID;
        const Outcome expected = outcomeOf(beam, c.expected, firstID);
        const Outcome built = outcomeOf(beam, c.built, firstID);
        // Compared inside EXPECT_TRUE so that a failure prints two sizes; EXPECT_EQ would print
        // both node texts, which can be long.
        EXPECT_TRUE(built.nodes == expected.nodes) << "built " << built.nodes.size() << " bytes of nodes, expected "
                                                   << expected.nodes.size();
        EXPECT_EQ(built.idsDrawn, expected.idsDrawn);
    }
}

// A start, step or position that is not a number, or infinite, adds nothing
// and draws no ID: no node at NaN, none for each of a count.
TEST(BeamGJBuilders, WhatIsNotFiniteAddsNothing)
{
    const auto endAtNaN = [] {
        BeamGJ beam = laidBeam(20);
        // By the reference arithmetic, the "L" makes the range {1, 2} run from 20 to 30, so a step
        // of 2 gives a valid count of 5. The positions, however, start from beginDist and would
        // all be NaN, so a check of the count alone is not enough.
        beam.nodesInGJ[1].beginDist = nan_; // the end node keeps its "L"
        beam.nodesInGJ.push_back(nodeAt(30));
        beam.nodesEdited();
        return beam;
    };
    const struct {
        const char* name;
        Fixture fixture;
        Call call;
    } cases[] = {
        {"addNodes from NaN", plain20, [](BeamGJ& b) { b.addNodes(nan_, 1.0, 5); }},
        {"addNodes by NaN", plain20, [](BeamGJ& b) { b.addNodes(0.0, nan_, 1000000); }},
        {"addNodes by infinity", plain20, [](BeamGJ& b) { b.addNodes(0.0, inf, 5); }},
        {"addNodes from minus infinity", plain20, [](BeamGJ& b) { b.addNodes(-inf, 1.0, 5); }},
        {"addNodes from infinity", infinite, [](BeamGJ& b) { b.addNodes(inf, 1.0, 5); }},
        {"addSpecNodes from NaN", plain20, [](BeamGJ& b) { b.addSpecNodes(nan_, 1.0, 5, "T"); }},
        {"addSpecNodes by infinity", plain20, [](BeamGJ& b) { b.addSpecNodes(1.0, inf, 5, "T"); }},
        {"addSpecNode at NaN", plain20, [](BeamGJ& b) { EXPECT_EQ(b.addSpecNode(nan_, "D"), nullptr); }},
        {"addSpecNode at infinity", plain20, [](BeamGJ& b) { EXPECT_EQ(b.addSpecNode(inf, "D"), nullptr); }},
        {"addSpecNode at NaN on a NaN length", nanLength,
         [](BeamGJ& b) {
             b.beamLength = nan_;
             EXPECT_EQ(b.addSpecNode(nan_, "D"), nullptr);
         }},
        {"densify by NaN", plain20, [](BeamGJ& b) { b.densify(nan_); }},
        {"densify by infinity", plain20, [](BeamGJ& b) { b.densify(inf); }},
        {"addNodeScope by NaN", plain20, [](BeamGJ& b) { b.addNodeScope({{0, 1}}, nan_); }},
        {"addNodeScope from a node at NaN", endAtNaN, [](BeamGJ& b) { b.addNodeScope({{1, 2}}, 2.0); }},
        {"autoDensify by NaN", specials30, [](BeamGJ& b) { b.autoDensify(nan_, nan_); }},
        {"autoDensify by infinity", specials30, [](BeamGJ& b) { b.autoDensify(inf, inf); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BeamGJ beam = c.fixture();
        // Sorted before the snapshot and again after the call, so that a mere change of order does
        // not count as a change of nodes.
        beam.sortNodes(true); // autoDensify sorts
        const std::string before = nlohmann::json(beam.nodesInGJ).dump();
        const int64_t id = KQSW_IDManager::maxID;
        c.call(beam);
        beam.sortNodes(true);
        EXPECT_TRUE(nlohmann::json(beam.nodesInGJ).dump() == before) << beam.nodesInGJ.size() << " nodes";
        EXPECT_EQ(KQSW_IDManager::maxID, id);
    }
}

// A count of 2^31 - 1 or a step of 1e-9 costs what the nodes added cost:
// the candidates past the end add nothing and take no room, the IDs they
// would have drawn are drawn all the same, and every call returns at once.
TEST(BeamGJBuilders, WorkAndRoomFollowTheNodesAdded)
{
    // Every position from 20 on is refused, so both counts leave the same nodes, 0.5 to 19.5. The
    // huge call differs only in drawing 2147483647 - 100 = 2147483547 more IDs.
    const struct {
        const char* name;
        Call huge;
        Call small;
        int64_t moreIDs;
    } sameNodes[] = {
        {"addNodes", [](BeamGJ& b) { b.addNodes(0.5, 0.5, most); },
         [](BeamGJ& b) { b.addNodes(0.5, 0.5, 100); }, int64_t(most) - 100},
        {"addSpecNodes", [](BeamGJ& b) { b.addSpecNodes(0.5, 0.5, most, "T"); },
         [](BeamGJ& b) { b.addSpecNodes(0.5, 0.5, 100, "T"); }, int64_t(most) - 100},
    };
    for (const auto& c : sameNodes) {
        SCOPED_TRACE(c.name);
        BeamGJ beam = plain20();
        const int64_t firstID = KQSW_IDManager::maxID;
        const Outcome small = outcomeOf(beam, c.small, firstID);
        // Set back so that the huge call hands out the same IDs as the small one. It runs on beam
        // itself, not through outcomeOf, because the capacity of its vector is checked afterwards.
        KQSW_IDManager::maxID = firstID;
        c.huge(beam);
        EXPECT_TRUE(nlohmann::json(beam.nodesInGJ).dump() == small.nodes);
        EXPECT_EQ(KQSW_IDManager::maxID - firstID, small.idsDrawn + c.moreIDs);
        // The list holds 41 nodes, so a capacity of 100 or more would mean that room was reserved
        // by count.
        EXPECT_LT(beam.nodesInGJ.capacity(), 100u);
    }

    // Tiny steps (densify's count must stay a 32-bit one): each node is the
    // first candidate 0.03 past the one before.
    const double step = 1e-9;
    // The bounds follow from step and count: addNodes reaches 3 + 2147483647 * 1e-9, about 5.15,
    // and addSpecNodes about 2.18. densify keeps 0.5 away from both end nodes, and addNodeScope
    // 0.03.
    const struct {
        const char* name;
        Fixture fixture;
        Call call;
        double from, to;
    } tiny[] = {
        {"densify", plain20, [](BeamGJ& b) { b.densify(1e-8); }, 0.5, 19.5},
        {"addNodes", plain20, [=](BeamGJ& b) { b.addNodes(3.0, step, most); }, 3.0, 5.2},
        {"addNodeScope", short15, [=](BeamGJ& b) { b.addNodeScope({{0, 1}}, step); }, 0.03, 1.47},
        {"addSpecNodes", plain20, [=](BeamGJ& b) { b.addSpecNodes(0.03, step, most, "T"); }, 0.03, 2.2},
        {"autoDensify", markedShort, [=](BeamGJ& b) { b.autoDensify(step, step); }, 0.0, 1.2},
    };
    for (const auto& c : tiny) {
        SCOPED_TRACE(c.name);
        BeamGJ beam = c.fixture();
        const std::size_t before = beam.nodesInGJ.size();
        c.call(beam);
        std::vector<double> added;
        // autoDensify sorts, so its new nodes are mixed with the old ones and the whole list is
        // examined; the other builders append, and their nodes start at before.
        for (std::size_t i = c.name == std::string("autoDensify") ? 0 : before; i < beam.nodesInGJ.size(); ++i)
            added.push_back(beam.nodesInGJ[i].beginDist);
        ASSERT_GT(added.size(), 30u);
        EXPECT_GE(added.front(), c.from);
        EXPECT_LE(added.back(), c.to);
        for (std::size_t i = 1; i < added.size(); ++i) {
            EXPECT_GE(added[i] - added[i - 1], 0.03 - 1e-12) << i;
            // Not asked of autoDensify: its special nodes are fixed, so the last gap before one
            // can be almost 0.06.
            if (c.name != std::string("autoDensify")) {
                EXPECT_LT(added[i] - added[i - 1], 0.03 + 1e-7) << i;
            }
        }
        EXPECT_LT(beam.nodesInGJ.capacity(), 2 * beam.nodesInGJ.size() + 100);
    }
}

namespace {

// A call that must raise std::invalid_argument with the refusal.
struct Refused {
    const char* name;
    Fixture fixture;
    Call call;
    const char* refusal;
};

// Each call raises its refusal and leaves the nodes and the ID counter as
// they were (autoDensify may have put the nodes in order).
void expectRefused(const std::vector<Refused>& cases)
{
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        BeamGJ beam = c.fixture();
        // The expected state is sorted in a separate copy, so that the call still meets the
        // fixture in its own order.
        BeamGJ inOrder = beam;
        inOrder.sortNodes(true);
        const std::string before = nlohmann::json(inOrder.nodesInGJ).dump();
        const int64_t id = KQSW_IDManager::maxID;
        std::string refusal;
        // If nothing is raised, refusal never receives the message and the comparison below fails.
        // An exception of another type is not caught here.
        try {
            c.call(beam);
        } catch (const std::invalid_argument& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal);
        beam.sortNodes(true);
        EXPECT_TRUE(nlohmann::json(beam.nodesInGJ).dump() == before) << beam.nodesInGJ.size() << " nodes";
        EXPECT_EQ(KQSW_IDManager::maxID, id);
    }
}

} // namespace

// A step of zero or below, given to any builder, raises naming the step
// before anything changes, whatever the count.
TEST(BeamGJBuilders, AStepOfZeroOrBelowRaisesNamingIt)
{
    // The row with count 0 shows that the step is checked before the count. Negative zero is not
    // greater than 0 and is refused under its own sign. Minus infinity is refused like other
    // negative steps, whereas NaN and plus infinity add nothing and do not raise.
    expectRefused({
        {"densify(0)", plain20, [](BeamGJ& b) { b.densify(0.0); }, "densify: step must be greater than 0, not 0"},
        {"densify(-1)", plain20, [](BeamGJ& b) { b.densify(-1.0); }, "densify: step must be greater than 0, not -1"},
        {"densify(-0)", plain20, [](BeamGJ& b) { b.densify(-0.0); }, "densify: step must be greater than 0, not -0"},
        {"densify(-inf)", plain20, [](BeamGJ& b) { b.densify(-inf); },
         "densify: step must be greater than 0, not -inf"},
        {"addNodes(1, 0, 3)", plain20, [](BeamGJ& b) { b.addNodes(1.0, 0.0, 3); },
         "addNodes: step must be greater than 0, not 0"},
        {"addNodes(19.7, -0.4, 100)", plain20, [](BeamGJ& b) { b.addNodes(19.7, -0.4, 100); },
         "addNodes: step must be greater than 0, not -0.4"},
        {"addNodes(7, -1, 0)", plain20, [](BeamGJ& b) { b.addNodes(7.0, -1.0, 0); },
         "addNodes: step must be greater than 0, not -1"},
        {"addNodeScope by 0", specials30, [](BeamGJ& b) { b.addNodeScope({{0, 1}}, 0.0); },
         "addNodeScope: step must be greater than 0, not 0"},
        {"addSpecNodes by 0", plain20, [](BeamGJ& b) { b.addSpecNodes(0.0, 0.0, 100, "T"); },
         "addSpecNodes: step must be greater than 0, not 0"},
        {"addSpecNodes down", plain20, [](BeamGJ& b) { b.addSpecNodes(9.5, -0.01, 1000, "T"); },
         "addSpecNodes: step must be greater than 0, not -0.01"},
        {"autoDensify by -1", markedShort, [](BeamGJ& b) { b.autoDensify(-1.0, 2.0); },
         "autoDensify: step must be greater than 0, not -1"},
        {"autoDensify marked by 0", markedShort, [](BeamGJ& b) { b.autoDensify(0.5, 0.0); },
         "autoDensify: markedStep must be greater than 0, not 0"},
    });
}

// A step so small that the length, or a range, asks for more candidates
// than a count holds (2^31 - 1) raises instead of adding nothing, before any
// range is divided; a step that asks for fewer builds.
TEST(BeamGJBuilders, AStepTooSmallForTheLengthRaises)
{
    // In the row with two ranges, {0, 2} covers 20 m and asks for 2e9 candidates, which is
    // allowed; {0, 1} covers 30 m and asks for 3e9. The call must refuse without leaving nodes
    // from the first range, so all ranges have to be checked before one is divided.
    expectRefused({
        {"densify(1e-9) on 20 m", plain20, [](BeamGJ& b) { b.densify(1e-9); },
         "densify: a step of 1e-09 asks for 2e+10 nodes over 20 m, more than 2147483647"},
        {"addNodeScope by 1e-10 on 1.5 m", short15, [](BeamGJ& b) { b.addNodeScope({{0, 1}}, 1e-10); },
         "addNodeScope: a step of 1e-10 asks for 1.5e+10 nodes over 1.5 m, more than 2147483647"},
        {"addNodeScope, the second range too long", specials30,
         [](BeamGJ& b) { b.addNodeScope({{0, 2}, {0, 1}}, 1e-8); },
         "addNodeScope: a step of 1e-08 asks for 3e+09 nodes over 30 m, more than 2147483647"},
        {"autoDensify, a plain range", specials30, [](BeamGJ& b) { b.autoDensify(1e-9, 1.0); },
         "autoDensify: a step of 1e-09 asks for 1e+10 nodes over 10 m, more than 2147483647"},
        {"autoDensify, a marked range", markedShort, [](BeamGJ& b) { b.autoDensify(1.0, 1e-10); },
         "autoDensify: a markedStep of 1e-10 asks for 6e+09 nodes over 0.6 m, more than 2147483647"},
    });

    // 20 m / 1e-8 is 2e9 candidates: within the bound, so nodes 0.03 apart.
    BeamGJ beam = plain20();
    beam.densify(1e-8);
    // From 0.5 to 19.5 there are 19 m, and 19 / 0.03 is about 633 nodes.
    EXPECT_GT(beam.nodesInGJ.size(), 600u);
}
