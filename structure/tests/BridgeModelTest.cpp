/*
 * Tests BridgeModel as the owner of ten lists: its builder methods append elements, lookups search
 * them, and toJson and from_json carry the lists to JSON and back. Several builders touch more
 * than one list, such as the main cable ones, which also create a control line. Helpers assemble a
 * two-span girder whose line, beam, nodes and construction names must be made in that order. Many
 * checks compare with the shared ID and type counters, so the point at which a counter is saved
 * decides which objects are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/IDManager.h"
#include "core/JsonFile.h"
#include "structure/BridgeModel.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// One key per list of the model. The test of the empty model compares this set with the keys
// written and then looks up each one, so a list added to the JSON needs its key here too.
const Keys modelKeys{"userCoordSystems", "controlLines",  "beamGJGroup",   "cableGroups",       "mainCables2D",
                     "mainCables3D",     "founds",        "webRods",       "rigidArmGroup",     "stiffeningRibTable"};

// Builds a line along y = 0 that belongs to no model, so tests can make a beam from it without
// adding to controlLines.
ControlPolyLine straightLine(std::initializer_list<double> xs)
{
    ControlPolyLine line;
    line.type = "2D";
    for (double x : xs)
        line.addPoint(x, 0);
    return line;
}

// The special nodes of a two-span girder as the girder tool places them,
// with the form's initial values (e1 0.6, e2 0.65, s1 0.4, L1 1.56, L2 8.66,
// L3 8.6, L4 1.7, wideD 600 mm) and spans of 40 m.
void placeSpanNodes(BeamGJ& beam)
{
    // With these numbers SD1 falls at 39.35, S1 at 39.6, T3 at 29.7, T6 at 50.3 and T7 at 69.78.
    // The nodes are added out of order along the girder, so the beam has to sort them itself.
    const double p = 40, total = 80, e1 = 0.6, e2 = 0.65, s1 = 0.4, L1 = 1.56, L2 = 8.66, L3 = 8.6, L4 = 1.7;
    beam.addSpecNode(e1, "D0")->bSpanLine = true;
    beam.addSpecNode(L1, "T1");
    beam.addSpecNode(L1 + L2, "T2");
    // The pointer is used only until the next node is added, so nothing here relies on nodes
    // staying where they are in memory.
    Node* d1 = beam.addSpecNode(p, "D1");
    d1->bSpanLine = true;
    d1->isReduceMoment = true;
    // Half of the 600 mm wideD listed above.
    d1->constraintWidth = 300;
    beam.addSpecNode(p - e2, "SD1");
    beam.addSpecNode(p - s1, "S1");
    beam.addSpecNode(p - L3 - L4, "T3");
    beam.addSpecNode(p - L4, "T4");
    beam.addSpecNode(p + e2, "SD2");
    beam.addSpecNode(p + s1, "S2");
    beam.addSpecNode(p + L4, "T5");
    beam.addSpecNode(p + L3 + L4, "T6");
    beam.addSpecNode(total - e1, "D2")->bSpanLine = true;
    beam.addSpecNode(total - L1 - L2, "T7");
    beam.addSpecNode(total - L1, "T8");
}

// Adds a control line and a beam of length 80 along it, then gives the beam its section, nodes and
// construction names. Text arguments are u8 literals passed as std::string, which compiles only
// while such literals are made of plain char, as before C++20.
void addGirder(BridgeModel& model, const std::string& name, const std::string& lineName, const std::string& section,
               double y)
{
    ControlPolyLine* line = model.addControlLine2D(lineName, "T");
    line->addPoint(0, y);
    line->addPoint(40, y);
    line->addPoint(80, y);
    // The beam is made from a line stored in the same model. That reference stays good because
    // addBeamByLine adds no control line of its own.
    BeamGJ* beam = model.addBeamByLine(name, *line, "0", "L");
    beam->setSection("1", "L", section);
    beam->setBaseData(u8"钢筋砼梁", u8"常规空间砼主梁");
    beam->beamInfo.weightFactor = 1.04;
    beam->beamInfo.loadAge = 28;
    beam->densify(2);
    placeSpanNodes(*beam);
    // S1 and S2 exist only after placeSpanNodes, so the ranges are named last. The three ranges
    // meet at those nodes: L to S1 is S0, S1 to S2 is S1, and S2 to R is S2.
    beam->setConstruction("L", "S1", "S0");
    beam->setConstruction("S2", "R", "S2");
    beam->setConstruction("S1", "S2", "S1");
}

// Gathers IDs in a fixed order so that two models can be compared as plain vectors. The 2D main
// cables are left out because their IDs are not written and come back different.
std::vector<int64_t> idsOf(const BridgeModel& model)
{
    std::vector<int64_t> ids;
    for (const ControlPolyLine& line : model.controlLines)
        ids.push_back(line.id);
    for (const BeamGJ& beam : model.beamGJGroup) {
        ids.push_back(beam.id);
        for (const Node& node : beam.nodesInGJ)
            ids.push_back(node.id);
    }
    for (const CableGroup& group : model.cableGroups)
        ids.push_back(group.id);
    for (const MainCable3D& cable : model.mainCables3D)
        ids.push_back(cable.id);
    for (const WebRodGroup& group : model.webRods)
        ids.push_back(group.id);
    for (const RigidArm& arm : model.rigidArmGroup)
        ids.push_back(arm.id);
    return ids;
}

} // namespace

TEST(BridgeModel, EmptyModelWritesTenEmptyArrays)
{
    const json j = toJson(BridgeModel());
    EXPECT_EQ(keysOf(j), modelKeys);
    for (const std::string& key : modelKeys)
        EXPECT_EQ(j.at(key), json::array()) << key;
}

TEST(BridgeModel, ControlLineBuilders)
{
    BridgeModel model;
    // Control lines move two counters: the ID counter shared with other objects and a type counter
    // of their own. Both are saved before the first line is added.
    const int32_t type = ControlPolyLine::maxTypeID;
    const int64_t id = KQSW_IDManager::maxID;
    ControlPolyLine* line = model.addControlLine2D(u8"左边梁轴线", "T");
    // Each returned pointer is last used before the next line is added, so the test does not
    // depend on elements keeping their place as the list grows.
    EXPECT_EQ(line, &model.controlLines[0]);
    EXPECT_EQ(line->id, id);
    EXPECT_EQ(line->name, u8"左边梁轴线"); // stored unchanged
    EXPECT_EQ(line->type, "2D");
    EXPECT_EQ(line->pl2D.workPlane, "T");
    EXPECT_EQ(ControlPolyLine::maxTypeID, type + 1);

    ControlPolyLine* spatial = model.addControlLine3D("");
    EXPECT_EQ(spatial->name, ""); // an empty name replaces the default one
    EXPECT_EQ(spatial->type, "3D");
    EXPECT_EQ(spatial->pl2D.workPlane, "立面工作面");
    ControlPolyLine* points = model.addControlLinePoints("P");
    EXPECT_EQ(points->type, "points");
    EXPECT_EQ(points, &model.controlLines.back());
    EXPECT_EQ(model.controlLines.size(), 3u);
    EXPECT_EQ(ControlPolyLine::maxTypeID, type + 3);
    EXPECT_EQ(KQSW_IDManager::maxID, id + 3);
}

TEST(BridgeModel, AddBeamByLine)
{
    BridgeModel model;
    // Built before the counter is saved, so that an ID drawn by the line is not counted as one of
    // the beam's.
    const ControlPolyLine line = straightLine({0, 30, 60});
    const int64_t id = KQSW_IDManager::maxID;
    BeamGJ* beam = model.addBeamByLine("G1", line, "0", "L");
    ASSERT_EQ(beam, &model.beamGJGroup[0]);
    EXPECT_TRUE(model.controlLines.empty());
    EXPECT_EQ(beam->id, id);
    EXPECT_EQ(beam->getName(), "G1");
    EXPECT_EQ(beam->startAndEndShearLength, "3.3");
    // Taken from the line's points at 0, 30 and 60.
    EXPECT_EQ(beam->beamLength, 60.0);
    EXPECT_EQ(beam->lcInformation.controlLine, line.name);
    EXPECT_EQ(beam->lcInformation.startPosition, "0");
    EXPECT_EQ(beam->lcInformation.endPosition, "L");

    // Creating a beam gives it only its two end nodes. The IDs follow the order of creation: beam,
    // start node, end node, three in all.
    ASSERT_EQ(beam->nodesInGJ.size(), 2u);
    const Node& start = beam->nodesInGJ[0];
    const Node& end = beam->nodesInGJ[1];
    EXPECT_EQ(start.id, id + 1);
    EXPECT_EQ(start.specialName, "L");
    EXPECT_TRUE(start.bSpeNode && start.bStructBlock);
    EXPECT_EQ(start.beginDist, 0.0);
    EXPECT_EQ(start.strBeginDist, ""); // not "0": it sorts by its position
    EXPECT_EQ(start.StructNameRight, "S0");
    EXPECT_EQ(start.GJName, "G1");
    EXPECT_EQ(end.id, id + 2);
    EXPECT_EQ(end.specialName, "R");
    EXPECT_TRUE(end.bSpeNode && end.bStructBlock);
    EXPECT_EQ(end.beginDist, 60.0);
    EXPECT_EQ(end.strBeginDist, "L");
    EXPECT_EQ(end.StructNameLeft, "S0");
    EXPECT_EQ(end.GJName, ""); // appended without the acceptance rules
    EXPECT_EQ(KQSW_IDManager::maxID, id + 3);

    // A start that is not "0"-like refuses the start node while the length is 0.
    BeamGJ* shifted = model.addBeamByLine("G2", line, "5", "L");
    ASSERT_EQ(shifted->nodesInGJ.size(), 1u);
    EXPECT_EQ(shifted->nodesInGJ[0].specialName, "R");
}

TEST(BridgeModel, AddBeamAndLookUp)
{
    BridgeModel model;
    BeamGJ first("G");
    first.beamInfo.loadAge = 1;
    // Adding goes by reference, by unique_ptr or by plain pointer. Empty pointers of either kind
    // are ignored, so five calls leave three beams.
    model.addBeam(first);
    auto handed = std::make_unique<BeamGJ>("G");
    handed->beamInfo.loadAge = 2;
    // Saved before the move, because the unique_ptr is empty afterwards.
    const int64_t handedId = handed->id;
    model.addBeam(std::move(handed));
    model.addBeam(std::unique_ptr<BeamGJ>());
    model.addComponent(nullptr);
    BeamGJ kept("H");
    model.addComponent(&kept);
    ASSERT_EQ(model.beamGJGroup.size(), 3u);
    EXPECT_EQ(model.beamGJGroup[1].id, handedId);
    // A beam passed by plain pointer remains the caller's: it keeps its name, and the model holds
    // an element of its own.
    EXPECT_EQ(kept.getName(), "H");

    // Of two beams with the same name the first is returned, unlike FindMainCable3DByName, which
    // returns the last. Names must match exactly, including case and trailing blanks, and an
    // unknown name gives a null pointer.
    EXPECT_EQ(model.getBeam("G"), &model.beamGJGroup[0]);
    EXPECT_EQ(model.getBeam("H"), &model.beamGJGroup[2]);
    EXPECT_EQ(model.getBeam("G "), nullptr);
    EXPECT_EQ(model.getBeam("g"), nullptr);
    EXPECT_EQ(model.getBeam(""), nullptr);
}

TEST(BridgeModel, AddCapPile)
{
    BridgeModel model;
    const int64_t id = KQSW_IDManager::maxID;
    // After the centre come cap thickness, the two cap sides, pile diameter and length, and the
    // pile counts along and across the beam. The counts are passed as doubles.
    model.addCapPile(Point(1, 2, 3), 1.5, 6.0, 8.0, 1.2, 30.0, 2.0, 4.0);
    model.addCapPile(Point(), 1.5, 6.0, 8.0, 1.2, 30.0, 2.7, -3.9);
    // Foundations draw no ID; their default names are numbered by position in the list.
    EXPECT_EQ(KQSW_IDManager::maxID, id);
    ASSERT_EQ(model.founds.size(), 2u);

    const Foundation& a = model.founds[0];
    EXPECT_EQ(a.name, "基础1");
    EXPECT_EQ(model.founds[1].name, "基础2");
    EXPECT_EQ(a.type, "承台桩基础");
    EXPECT_EQ(a.foundationCenter.Z, 3.0);
    EXPECT_EQ(a.pileCapFoundation.capThick, 1.5);
    EXPECT_EQ(a.pileCapFoundation.capSideByBridge, 6.0);
    EXPECT_EQ(a.pileCapFoundation.capSideFaceBridge, 8.0);
    EXPECT_EQ(a.pileCapFoundation.pileRank.alongBeamNumber, 2);
    // The spacing is the cap side divided by the count, less the pile diameter: 6 / 2 - 1.2 = 1.8
    // here, and 8 / 4 - 1.2 = 0.8 across the beam.
    EXPECT_DOUBLE_EQ(a.pileCapFoundation.pileRank.distAlongBeam, 1.8);
    EXPECT_EQ(a.pileCapFoundation.pileRank.FaceBeamNumber, 4);
    EXPECT_DOUBLE_EQ(a.pileCapFoundation.pileRank.distFaceBeam, 0.8);
    EXPECT_EQ(a.pileFoundation.designedD, 1.2);
    EXPECT_EQ(a.pileFoundation.length, 30.0);

    // Truncated toward zero; the spacing uses the count as given.
    const PileRankFactor& b = model.founds[1].pileCapFoundation.pileRank;
    // 2.7 is stored as 2, yet the spacing is 6 / 2.7 - 1.2, about 1.02, and not the 1.8 that a
    // count of 2 would give. In the other direction -3.9 becomes -3, not -4.
    EXPECT_EQ(b.alongBeamNumber, 2);
    EXPECT_EQ(b.distAlongBeam, 6.0 / 2.7 - 1.2);
    EXPECT_EQ(b.FaceBeamNumber, -3);

    // Counts that are no 32-bit number convert defined: NaN 0, the rest saturated.
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    model.addCapPile(Point(), 1, 6, 8, 1, 10, nan_, 1e20);
    const PileRankFactor& c = model.founds[2].pileCapFoundation.pileRank;
    EXPECT_EQ(c.alongBeamNumber, 0);
    EXPECT_TRUE(std::isnan(c.distAlongBeam));
    EXPECT_EQ(c.FaceBeamNumber, std::numeric_limits<int32_t>::max());
}

// A pile count of 0 gives an infinite spacing: kept in memory, refused by the
// file writer with the key that holds it, and the previous file stays.
TEST(BridgeModel, InfiniteSpacingIsKeptButNeverWrittenToAFile)
{
    BridgeModel model;
    // A finite foundation comes first, so the error message has to name index 1 and cannot pass
    // with a fixed 0.
    model.addCapPile(Point(), 1, 6, 8, 1.2, 30, 2, 2);
    model.addCapPile(Point(), 1, 6, 8, 1.2, 30, 0, 2);
    EXPECT_TRUE(std::isinf(model.founds[1].pileCapFoundation.pileRank.distAlongBeam));

    // mkdtemp overwrites the trailing X characters in place, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/spanwork-model-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/model.json";
    // Puts a valid file in place first; reading it back after the refused write shows that the old
    // content was not truncated or replaced.
    writeJsonFile(path, json{{"model", 1}});
    try {
        writeJsonFile(path, toJson(model));
        ADD_FAILURE() << "written";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "non-finite number at founds[1].pileCapFoundation.pileRank.distAlongBeam "
                               "cannot be written");
    }
    EXPECT_EQ(readJsonFile(path), (json{{"model", 1}}));
    EXPECT_TRUE(std::isinf(model.founds[1].pileCapFoundation.pileRank.distAlongBeam));
    // The file goes first because rmdir removes only an empty directory.
    std::remove(path.c_str());
    rmdir(pattern);
}

TEST(BridgeModel, MainCables)
{
    BridgeModel model;
    // Three lines with the same name make the cable's own line the fourth. Its default name
    // carries a 4, so the number comes from the size of the list and not from the names in it.
    for (int i = 0; i < 3; ++i)
        model.addControlLine2D("A", "T");
    Point second(100, 0);
    MainCable2D* cable = model.addMainCable2D(Point(0, 0), second, 10, 4, 99);
    ASSERT_EQ(cable, &model.mainCables2D[0]);
    ASSERT_EQ(model.controlLines.size(), 4u);
    // The cable refers to its line by name only; the line itself lives in controlLines and must be
    // looked up there.
    const ControlPolyLine& line = model.controlLines[3];
    EXPECT_EQ(line.name, "轴线4");
    EXPECT_EQ(line.type, "2D");
    EXPECT_EQ(line.pl2D.workPlane, "立面工作面");
    ASSERT_EQ(line.pl2D.Curve.size(), 2u);
    EXPECT_EQ(line.pl2D.Curve[0].type, "直线");
    EXPECT_EQ(line.pl2D.Curve[1].X, 100.0);
    EXPECT_EQ(line.pl2D.Curve[1].type, "悬链线");
    // The control value 10 is stored as text with six decimals, and only on the second point,
    // which is also the one marked as a catenary.
    EXPECT_EQ(line.pl2D.Curve[1].factor, "10.000000");
    EXPECT_EQ(second.type, "直线"); // the caller's point is untouched
    EXPECT_EQ(cable->name, "");
    EXPECT_EQ(cable->controlH, 10.0);
    EXPECT_EQ(cable->fixPointNumber, 4);
    EXPECT_EQ(cable->lcInformation.controlLine, "轴线4");
    EXPECT_TRUE(cable->nodeInCable.empty());
    MainCable2D* next = model.addMainCable2D(Point(), Point(), 12.5, 1, 0);
    EXPECT_EQ(next, &model.mainCables2D.back());
    EXPECT_EQ(model.controlLines.back().pl2D.Curve[1].factor, "12.500000");

    // A separate model, so that the numbering of cables and lines starts at 1 again.
    BridgeModel spatial;
    for (int i = 0; i < 2; ++i) {
        // The last height differs per cable, 9 and then 10, which shows below that each cable got
        // a line with its own points.
        MainCable3D* c3 = spatial.addMainCable3D({CableNode(0, 0, 5), CableNode(3, 4, 9 + i)});
        EXPECT_EQ(c3, &spatial.mainCables3D.back());
    }
    ASSERT_EQ(spatial.controlLines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const MainCable3D& c3 = spatial.mainCables3D[i];
        const ControlPolyLine& l3 = spatial.controlLines[i];
        EXPECT_EQ(c3.name, i == 0 ? "空间缆1" : "空间缆2");
        EXPECT_EQ(l3.name, i == 0 ? "轴线1" : "轴线2");
        EXPECT_EQ(c3.lcInformation.controlLine, l3.name);
        EXPECT_EQ(l3.type, "points");
        ASSERT_EQ(l3.vertices.size(), 2u);
        EXPECT_EQ(l3.vertices[1].Z, 9.0 + i);
        EXPECT_EQ(l3.vertices[1].type, "直线");
        EXPECT_EQ(c3.cableLine.size(), 2u);
    }

    // The last cable of a name, by value; one ID per call, found or not.
    spatial.mainCables3D[0].name = "C";
    spatial.mainCables3D[1].name = "C";
    const int64_t id = KQSW_IDManager::maxID;
    // Even a successful search draws an ID, though the copy returned carries the ID of the cable
    // found. The first call uses up the saved value, so the empty result of the second gets that
    // value plus 1.
    EXPECT_EQ(spatial.FindMainCable3DByName("C").id, spatial.mainCables3D[1].id);
    const MainCable3D none = spatial.FindMainCable3DByName("D");
    EXPECT_EQ(none.id, id + 1);
    EXPECT_TRUE(none.cableLine.empty());
    EXPECT_EQ(KQSW_IDManager::maxID, id + 2);
}

TEST(BridgeModel, GroupBuilders)
{
    BridgeModel model;
    model.addSlopeCableGroupByNumber("1", "5", 3);
    model.addSlopeCableGroupByBeamName("A", "B", 2);
    ASSERT_EQ(model.cableGroups.size(), 2u);
    // The number in the name follows the position in the list, whichever of the two builders added
    // the group. The builders differ in the mode they store for the left and right numbers.
    EXPECT_EQ(model.cableGroups[0].name, "索1");
    EXPECT_EQ(model.cableGroups[0].leftNumberMode, "梁节序号式");
    EXPECT_EQ(model.cableGroups[0].rightNumber, "5");
    EXPECT_EQ(model.cableGroups[0].cableNumber, 3);
    EXPECT_EQ(model.cableGroups[1].name, "索2");
    EXPECT_EQ(model.cableGroups[1].leftNumberMode, "梁节名称法");
    EXPECT_EQ(model.cableGroups[1].rightNumberMode, "梁节名称法");

    model.addWebRodGroupByNumber("1", "2", 7, 3);
    model.addWebRodGroupByNumber("3", "4", -2, 1);
    ASSERT_EQ(model.webRods.size(), 2u);
    EXPECT_EQ(model.webRods[0].name, "腹杆组1");
    EXPECT_EQ(model.webRods[0].number, "g1-7");
    EXPECT_EQ(model.webRods[0].nSegment, 3);
    EXPECT_EQ(model.webRods[1].name, "腹杆组2");
    // The number is appended to the prefix "g1-" as it stands, so a negative one gives two
    // hyphens.
    EXPECT_EQ(model.webRods[1].number, "g1--2");
    EXPECT_EQ(model.webRods[1].leftNumber, "3");

    model.addRigidArm({{"G1", "5"}, {"P3", "2"}}, u8"刚臂A");
    model.addRigidArm({});
    ASSERT_EQ(model.rigidArmGroup.size(), 2u);
    EXPECT_EQ(model.rigidArmGroup[0].name, u8"刚臂A");
    // Each pair becomes name.node and the pairs are joined with @. The name P3 appears as P
    // without its digit, while G1 keeps its own.
    EXPECT_EQ(model.rigidArmGroup[0].nodeGroup, "G1.5@P.2");
    // An arm without a name gets a generated one. Only its beginning is checked, by a search
    // confined to position 0.
    EXPECT_EQ(model.rigidArmGroup[1].name.rfind("钢臂", 0), 0u);
    EXPECT_EQ(model.rigidArmGroup[1].nodeGroup, "");

    MRib rib;
    rib.addData("R1", 1, 100, 10, 50, 8, 0);
    model.addRib(rib);
    ASSERT_EQ(model.stiffeningRibTable.size(), 1u);
    EXPECT_EQ(model.stiffeningRibTable[0].m_strTitle, "R1");

    // Called with a name, addUserCoord only creates the system and hands it to the caller. It
    // enters the model when it is passed back, and an empty pointer is ignored.
    std::unique_ptr<userCoord> coord = model.addUserCoord("U1");
    EXPECT_TRUE(model.userCoordSystems.empty());
    coord->setOrigin(1, 2, 3);
    model.addUserCoord(std::move(coord));
    model.addUserCoord(std::unique_ptr<userCoord>());
    ASSERT_EQ(model.userCoordSystems.size(), 1u);
    EXPECT_EQ(model.userCoordSystems[0].name, "U1");
    EXPECT_EQ(model.userCoordSystems[0].origin.Y, 2.0);
}

TEST(BridgeModel, JsonReading)
{
    // Puts at least one element in each of the ten lists, so a list that was not read shows up as
    // empty. controlLines ends with three: the explicit one and one for each main cable; the line
    // used for the beam is not stored.
    BridgeModel source;
    source.addUserCoord(source.addUserCoord("U"));
    source.addControlLine2D("A", "T");
    source.addBeamByLine("G", straightLine({0, 10}), "0", "L");
    source.addSlopeCableGroupByNumber("1", "2", 1);
    source.addMainCable2D(Point(), Point(10, 0), 1, 1, 0);
    source.addMainCable3D({CableNode(0, 0, 0)});
    source.addCapPile(Point(), 1, 2, 3, 0.5, 10, 2, 2);
    source.addWebRodGroupByNumber("1", "2", 1, 1);
    source.addRigidArm({{"G", "1"}});
    source.addRib(MRib());
    const json written = toJson(source);

    // Every list read before the missing rib table stays replaced.
    json noRibs = written;
    noRibs.erase("stiffeningRibTable");
    // Starts with two ribs where the source has one, so a count of 2 after the failure means the
    // old table was left alone.
    BridgeModel partial;
    partial.addRib(MRib());
    partial.addRib(MRib());
    EXPECT_EQ(jsonErrorId([&] { from_json(noRibs, partial); }), 403);
    EXPECT_EQ(partial.userCoordSystems.size(), 1u);
    EXPECT_EQ(partial.controlLines.size(), 3u);
    EXPECT_EQ(partial.beamGJGroup.size(), 1u);
    EXPECT_EQ(partial.cableGroups.size(), 1u);
    EXPECT_EQ(partial.mainCables2D.size(), 1u);
    EXPECT_EQ(partial.mainCables3D.size(), 1u);
    EXPECT_EQ(partial.founds.size(), 1u);
    EXPECT_EQ(partial.webRods.size(), 1u);
    EXPECT_EQ(partial.rigidArmGroup.size(), 1u);
    EXPECT_EQ(partial.stiffeningRibTable.size(), 2u);
    expectEveryKeyRequired<BridgeModel>(written);

    // A value that is not an array reads as the empty list.
    json scalar = written;
    // A string and a null are both tried. Neither raises an error, and the other lists are still
    // read.
    scalar["founds"] = "x";
    scalar["webRods"] = nullptr;
    BridgeModel fromScalar;
    from_json(scalar, fromScalar);
    EXPECT_TRUE(fromScalar.founds.empty());
    EXPECT_TRUE(fromScalar.webRods.empty());
    EXPECT_EQ(fromScalar.rigidArmGroup.size(), 1u);

    // The 3D cables are read before the 2D ones: the 2D cable draws its ID last.
    json cables = toJson(BridgeModel());
    // With the other lists empty, only these two cables can draw IDs. The 3D cable takes the first
    // and then replaces it with the one from the JSON, while the 2D cable keeps the second.
    cables["mainCables2D"] = written.at("mainCables2D");
    cables["mainCables3D"] = written.at("mainCables3D");
    BridgeModel order;
    const int64_t id = KQSW_IDManager::maxID;
    from_json(cables, order);
    EXPECT_EQ(order.mainCables2D.at(0).id, id + 1);
    EXPECT_EQ(order.mainCables3D.at(0).id, source.mainCables3D[0].id);
}

TEST(BridgeModel, RealisticModelRoundTrip)
{
    BridgeModel model;
    addGirder(model, u8"左边梁", u8"左边梁轴线", u8"左边梁截面", 0);
    addGirder(model, u8"右边梁", u8"右边梁轴线", u8"右边梁截面", 2.4);
    model.addMainCable2D(Point(0, 30), Point(80, 30), 12.5, 4, 0);
    // A saddle node in the middle of the cable sends values other than the defaults through the
    // round trip.
    CableNode saddle(40, 0, 50);
    saddle.specialName = u8"鞍座";
    saddle.isSaddle = true;
    model.addMainCable3D({CableNode(0, 0, 60), saddle, CableNode(80, 0, 60)});
    model.addSlopeCableGroupByBeamName("D0", "D1", 2);
    model.addWebRodGroupByNumber("1", "9", 1, 2);
    model.addRigidArm({{u8"左边梁", "D1"}, {u8"右边梁", "D1"}}, u8"横向刚臂");
    model.addCapPile(Point(40, 1.2, -2), 2.0, 6.0, 8.0, 1.2, 30.0, 2.0, 3.0);
    std::unique_ptr<userCoord> coord = model.addUserCoord(u8"桥轴");
    coord->setOrigin(0, 1.2, 0);
    coord->setXDir(1, 0, 0);
    coord->setYDir(0, 1, 0);
    model.addUserCoord(std::move(coord));
    MRib rib;
    rib.addData(u8"U肋", 3, 280, 8, 300, 6, 1);
    rib.addParam(12.5);
    model.addRib(rib);

    const BeamGJ& girder = model.beamGJGroup[0];
    // Fatal, since the checks on the first and last node mean nothing for an unsorted list.
    ASSERT_TRUE(girder.isNodeSorted());
    EXPECT_EQ(girder.nodesInGJ.front().specialName, "L");
    EXPECT_EQ(girder.nodesInGJ.front().Section, "左边梁截面");
    EXPECT_EQ(girder.nodesInGJ.back().specialName, "R");
    for (std::size_t i = 1; i < girder.nodesInGJ.size(); ++i)
        EXPECT_LE(girder.nodesInGJ[i - 1].beginDist, girder.nodesInGJ[i].beginDist);
    // The declared return type makes this return a reference to the node and not a copy. A missing
    // name throws, which fails the test instead of reading an unrelated node.
    const auto special = [&](const std::string& name) -> const Node& {
        for (const Node& node : girder.nodesInGJ)
            if (node.specialName == name)
                return node;
        throw std::runtime_error(name);
    };
    // A node stores the construction name on each side. S1 ends range S0 and begins range S1, so
    // its left and right names differ.
    EXPECT_EQ(special("S1").StructNameLeft, "S0");
    EXPECT_EQ(special("S1").StructNameRight, "S1");
    EXPECT_EQ(special("S2").StructNameLeft, "S1");
    EXPECT_EQ(special("S2").StructNameRight, "S2");
    EXPECT_EQ(special("R").StructNameLeft, "S2");
    EXPECT_EQ(special("D1").constraintWidth, 300.0);

    const std::string text = toJson(model).dump(4);
    BridgeModel back;
    from_json(json::parse(text), back);
    // Comparing text is stricter than comparing JSON values: the numbers 12 and 12.0 are equal as
    // values but not as text.
    EXPECT_EQ(toJson(back).dump(4), text);

    // The model read back drew new IDs from the same counter while it was being built, so equal
    // lists mean that the written IDs replaced them.
    EXPECT_EQ(idsOf(back), idsOf(model));
    EXPECT_NE(back.mainCables2D[0].id, model.mainCables2D[0].id); // not written
    for (const BeamGJ& beam : back.beamGJGroup) {
        EXPECT_TRUE(beam.isNodeSorted());
        // The source girders have length 80, yet both texts match, so the length is not part of
        // the JSON and stays 0 after reading.
        EXPECT_EQ(beam.beamLength, 0.0);
    }
    EXPECT_EQ(back.beamGJGroup[1].getName(), "右边梁");
    EXPECT_EQ(back.beamGJGroup[0].nodesInGJ.size(), model.beamGJGroup[0].nodesInGJ.size());
    EXPECT_EQ(back.founds[0].pileCapFoundation.pileRank.FaceBeamNumber, 3);
    // The pairs passed to addRigidArm come back as the joined string, which is the form kept in
    // the model and in the JSON.
    EXPECT_EQ(back.rigidArmGroup[0].nodeGroup, "左边梁.D1@右边梁.D1");
}
