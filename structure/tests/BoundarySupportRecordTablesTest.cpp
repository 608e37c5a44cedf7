// Tables over every record of supports, connections, displacements,
// materials, foundations, piers and geology: key sets, round trips, missing
// keys, non-array lists, wrong kinds, zero start values and ID accounting.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/BoundarySupport.h"
#include "structure/ElasticConnection.h"
#include "structure/ForcedDisplacement.h"
#include "structure/Foundation.h"
#include "structure/FreedomRelease.h"
#include "structure/MasterSlaveConstraint.h"
#include "structure/MaterialDefine.h"
#include "structure/NonlinearConnection.h"
#include "structure/PierAbut.h"
#include "structure/TranDrillHole.h"
#include "structure/TranGeology.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;

namespace {

using Keys = std::vector<std::string>;
using Reread = std::function<json(const json&)>;

// One table row, which the tests share. It holds the record as JSON and not the object, so rows of
// different types fit in one vector, and reread is the one link back to the type.
struct RecordCase {
    std::string label;
    json written;
    Reread reread; // reads into a fresh object and writes it again
    Keys keys;     // as the format gives them
    // This key is removed in the missing-key test, so the reader must ask for it without a
    // default.
    std::string missing;
    // These keys must hold arrays in the written record; the list test asserts this before it
    // replaces them.
    Keys lists;
    std::string wrongKey; // a scalar given a value of the wrong kind
    // Used only when wrongKey is not empty; the default is a JSON null.
    json wrongValue;
};

template <class T>
Reread rereadAs()
{
    // The lambda captures nothing, so it can outlive the table's objects. Each call reads into a
    // newly built T, so values from an earlier read cannot hide a key that was not read. Errors
    // from from_json pass through to the test.
    return [](const json& j) {
        T fresh;
        from_json(j, fresh);
        json out;
        to_json(out, fresh);
        return out;
    };
}

template <class T>
RecordCase record(std::string label, const T& object, Keys keys, std::string missing, Keys lists = {},
                  std::string wrongKey = std::string(), json wrongValue = json())
{
    // Written at once, so the row does not depend on the object's lifetime and a temporary such as
    // foundationOf("") may be passed.
    json written;
    to_json(written, object);
    return {std::move(label), std::move(written), rereadAs<T>(), std::move(keys), std::move(missing),
            std::move(lists), std::move(wrongKey), std::move(wrongValue)};
}

// Returns the keys in the order in which the JSON object stores them, which is alphabetical and
// not the order of writing.
Keys keysOf(const json& j)
{
    Keys keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

Keys sorted(Keys keys)
{
    // Brings the hand-written key lists into the order that keysOf returns. The comparison goes by
    // character code, so capitals come before small letters: FaceBeamNumber stands before
    // alongBeamNumber.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A foundation writes these five keys whatever its type. A type the writer does not know, such as
// 沉井基础 in the table, writes nothing beyond them.
const Keys kFoundationBase = {"name", "type", "dbeta", "foundationCenter", "wag"};

// Takes the first list by value, so shared lists such as xyz and capKeys are not changed. The
// order of joining does not matter, as the keys are sorted before they are compared.
Keys plus(Keys a, const Keys& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A temporary hinged support of an erection stage, with one coupled row.
BoundarySupport temporarySupport()
{
    // recordCases takes flx[0] and mix[1] from this support as rows of their own, so both lists
    // must reach at least that far.
    BoundarySupport s("临时支座3", "质心");
    s.setNode("右边梁", "12", 1);
    s.setHingedSupport();
    s.setMix(1, 0, 100.0, 0, 0, 0, 5.5);
    return s;
}

TranMaterialDefine girderMaterials()
{
    // Five materials; the ID test counts on this number. The order matters too, since the table
    // takes the second entry for its MatInfo and MaterialDefine rows.
    TranMaterialDefine list;
    list.addMaterialDefine(MaterialDefine("C50", "混凝土", "C50"));
    MaterialDefine noCreep("C50不计收缩徐变", "混凝土", "C50");
    // Zero factors must survive the round trip as real values and not be taken for unset ones.
    noCreep.setCreepFactor(0);
    noCreep.setShrinkFactor(0);
    list.addMaterialDefine(noCreep);
    list.addMaterialDefine(MaterialDefine("高强钢绞线", "预应力", "钢绞线d=15.2_fpk=1860"));
    list.addMaterialDefine(MaterialDefine("HRB400", "钢筋", "HRB400"));
    list.addMaterialDefine(MaterialDefine("HPB300", "钢筋", "HPB300"));
    return list;
}

// Fills the data of all foundation kinds whatever the type, so the key set of a written foundation
// shows that the type alone decides which parts are written. For 承台桩基础 these are the pile cap and
// the piles together.
Foundation foundationOf(const std::string& type)
{
    Foundation f;
    f.name = "基础1";
    f.type = type;
    f.dbeta = 15.0;
    f.foundationCenter = Point(100.5, 20.25, -3.0);
    f.pileFoundation.designedD = 1.5;
    f.pileFoundation.length = 32.0;
    // This length is a text, so a word can stand where others would give a number.
    f.pileFoundation.calLengthAlongBeam = "auto";
    f.pileCapFoundation.setValue(2.5, 7.0, 9.0);
    f.pileCapFoundation.pileRank.setValue(2, 4.0, 3, 3.0);
    f.cubicExtendedFoundation.type = "台阶式";
    f.cubicExtendedFoundation.sideByBridge = 6.0;
    f.cubicExtendedFoundation.sideFaceBridge = 8.0;
    f.uExtendedFoundation.type = 1;
    f.uExtendedFoundation.dFrontLength = 10.0;
    f.uExtendedFoundation.strExPandInfo = "1.0,0.5";
    f.wag.fdnTopElev = 2.0;
    f.wag.groundElev = 3.5;
    // The same name as the hole in drillHoles; the link is a plain text and not an ID.
    f.wag.drillID = "钻孔1";
    return f;
}

// Puts at least one entry in each list of the pier, because the table takes single entries from
// them as rows: the second support and the first arrangement, load and horizontal load.
PierAbut pierData()
{
    PierAbut p;
    p.addSupport("盆式支座GPZ", 1, 1500.0);
    p.addSupport("板式支座", 2, 820.5);
    // The arrangement comes back in a unique_ptr, and the pier's list holds arrangements by value,
    // so the components, positions and IDs are filled in before addArrange.
    std::unique_ptr<PierAbutArrange> arrange = p.setPierData(120.5, "1号墩", 1, "盆式支座GPZ", 0.03, "板式支座", 0.05);
    arrange->addComponent("墩柱1");
    arrange->addComponent("墩柱2");
    arrange->addPos("节点", "主梁", "12");
    arrange->addPos("节点", "主梁", "13");
    // Set directly so that the third list of the arrangement is not empty either.
    arrange->component_ids_ = {3001, 3002};
    p.addArrange(*arrange);
    p.addLoad("制动力", "汽车", 1);
    // The leading 2 is the chain index and the nine loads follow. All values differ, so two
    // swapped loads would show in the stored text.
    p.addHorLoad(2, 10, 20, 30, 40, 50, 60, 70, 80, 90);
    p.setCalculationPrinciple(1, 0);
    p.setTemperature(1e-5, 20.0, 25.0, 15.0);
    return p;
}

// Two soils and one rock, which make the three IDs counted when the geology is read back.
TranGeology geology()
{
    TranGeology g;
    g.addVecSoil("粉质黏土", 19.5, 20.0, 0, 6.5, 8000, 0, 18, 45, 180, 1.5, 2.5, 1.0, 0, 0.35, 16711680);
    // These two lists are filled by hand so that the TranSoil row tests them with content. This
    // must come after the first addVecSoil, which creates the entry.
    g.m_vecSoil[0].m_Esi = {5.5, 6.0};
    g.m_vecSoil[0].m_Pi = {100.0, 200.0};
    g.m_vecSoil[0].m_strHatch = "AR-SAND";
    g.addVecSoil("中砂", 20.0, 21.0, 1, 15.0, 12000, 0, 32, 60, 300, 2.0, 4.0, 1.0, 0, 0.3, 65280);
    g.addVecRock("中风化砂岩", 800, 12, 0.5, 0.04, 0.03, 1, 0.7, 255);
    return g;
}

TranDrillHole drillHoles()
{
    TranDrillHole holes;
    // The hole belongs to this function until it is moved into holes. Both layers are added first,
    // because the pointer is empty after the move. The water level is a text, "10.20", so its last
    // zero is kept.
    std::unique_ptr<One_DrillHole> hole = holes.addDrillHole("钻孔1", 12.5, "10.20");
    hole->addSoilRock("粉质黏土", 6.5);
    hole->addSoilRock("中风化砂岩", 12.0);
    holes.addPdrillHole(std::move(hole));
    return holes;
}

// Builds all records anew on each call and returns them as JSON, so a test can change its copy
// without affecting another. The local objects can end with the function because no row refers to
// them.
std::vector<RecordCase> recordCases()
{
    const BoundarySupport support = temporarySupport();

    ElasticConnection elastic("弹性连接1");
    elastic.setNode1("质心", "左边梁", "D0", 0);
    elastic.setNode2("支座位", "右边梁", "3", 0);
    elastic.setData(1e5, 1e5, 2e6, 0, 0, 0);
    elastic.setLinkInfo(0.5, 30.0);

    MasterSlaveConstraint masterSlave("主从约束1");
    masterSlave.setMainNode("质心", "主梁", "5");
    masterSlave.setSlaveNode("支座位", "横梁", "L");
    masterSlave.setConstraint(true, true, true, false, false, true);

    // Most members are set directly here. The three stiffness texts stand beside the numeric
    // characteristic, and the two are written under separate keys.
    NonlinearConnection nonlinear;
    nonlinear.name = "减隔震支座1";
    nonlinear.node1.setData("墩顶", "1", 0);
    nonlinear.seat1 = "质心";
    nonlinear.node2.setData("主梁", "D1", 0);
    nonlinear.seat2 = "支座位";
    nonlinear.connectPos = "0.5";
    nonlinear.m_is_node2_fixed = true;
    nonlinear.directionAngle = "0";
    nonlinear.direction = "dx";
    nonlinear.stiffness = "2.5e4";
    nonlinear.stiffness2nd = "2500";
    nonlinear.yieldStrength = "180";
    // setDx returns a pointer through which dy is set in the same statement. It takes over the
    // stiffness of dx, so two directions are filled.
    nonlinear.setDx(25000, 2500, 180)->dy = nonlinear.characteristic.dx;
    nonlinear.seat1Id = 3101;
    nonlinear.seat2Id = 3102;

    FreedomRelease release("梁端释放", "整体坐标系");
    release.setNode("主梁", "R");
    release.setFreedom(false, false, false, false, true, false, true);

    ForcedDisplacement settlement("支座沉降1", "左边梁永久支座1");
    settlement.setData(0, 0, -0.01, 0, 0, 0);

    // Here the displacements are texts, while ForcedDisplacement above has numbers. The wrong
    // values in the table are therefore opposite: the text "-0.01" for the number and the number
    // -0.01 for the text.
    ForcedDisplacementInfo displacementInfo;
    displacementInfo.position = "1|main|3|0|0|0";
    displacementInfo.dz = "-0.010";
    displacementInfo.ry = "0.001";

    const TranMaterialDefine materials = girderMaterials();
    const Foundation capFoundation = foundationOf("承台桩基础");
    // A copy of the same cap with the other pile arrangement. The flag decides which key is
    // written: pileRank when true, pileGroupInfo when false.
    PileCap groupedCap = capFoundation.pileCapFoundation;
    groupedCap.isArrangInRank = false;
    groupedCap.pileGroupInfo = "0,0;3,0;0,3;3,3";
    const PierAbut pier = pierData();
    const TranGeology ground = geology();
    const TranDrillHole holes = drillHoles();

    // Keys are compared letter for letter, so unusual spellings such as clearBottonFactor and
    // MmethodAccurate are part of the format. Changing one here or in the writer breaks the match.
    const Keys pileKeys = {"pileType", "pileMaterial", "rebarMaterial", "MmethodAccurate", "hooping_type",
                           "hooping_dist", "hooping_length", "rebarLength1", "rebarNumber1", "calLengthAlongBeam",
                           "calLengthFaceBeam", "CalLengthOfPile", "CalSectionPos", "designedD", "length",
                           "rebarDistToPileSide", "rebarD", "rebarLength", "leastCenterDist", "bendStiffReduction",
                           "clearBottonFactor", "tipDragProportion", "hooping_diam", "rebarNumber",
                           "isCalByMMethod"};
    // The keys that both pile arrangements share; each row adds its own pileRank or pileGroupInfo.
    // Names with and without a final 1, such as rebarByBridgeD1 and rebarByBridgeD, are separate
    // keys.
    const Keys capKeys = {"capType", "capMaterial", "rebarMaterial", "rebarByBridgeD1", "rebarByBridgeH1",
                          "rebarByBridgeN1", "rebarFaceBridgeD1", "rebarFaceBridgeH1", "rebarFaceBridgeN1",
                          "capThick", "capSideByBridge", "capSideFaceBridge", "rebarByBridgeD", "rebarByBridgeH",
                          "rebarFaceBridgeD", "rebarFaceBridgeH", "rebarByBridgeN", "rebarFaceBridgeN",
                          "isArrangInRank"};
    const Keys xyz = {"dx", "dy", "dz", "rx", "ry", "rz"};

    // Each row gives the label, the object, all its keys, the key to remove, its list keys, and a
    // scalar key with a value of the wrong kind. Near kinds are chosen on purpose: 1 does not pass
    // for a flag, nor true for a number, nor "7" for an ID. The kind follows the stored value and
    // not the name: m_bFirstCreep and m_bNotRock hold numbers despite their b, so true is wrong
    // for them.
    return {
        record("BoundarySupport", support, {"id", "name", "node", "seat", "supportType", "flx", "mix"}, "id",
               {"flx", "mix"}, "id", "7"),
        record("GSupport", support.flx[0], {"bStiffness", "strDirection", "dCoefficient", "bPier"}, "strDirection",
               {}, "bStiffness", 1),
        record("ESupport", support.mix[1], {"dDx", "dDy", "dDz", "dRx", "dRy", "dRz"}, "dRz", {}, "dDy", "100"),
        record("ElasticConnection", elastic,
               plus({"id", "name", "node1", "seat1", "node2", "seat2", "connectPos", "directionAngle"}, xyz), "id",
               {}, "dz", true),
        record("MasterSlaveConstraint", masterSlave, plus({"id", "name", "mainNode", "seat1", "subNode", "seat2"}, xyz),
               "id", {}, "dx", 1),
        record("NonlinearConnection", nonlinear,
               {"name", "node1", "seat1", "node2", "seat2", "connectPos", "m_is_node2_fixed", "directionAngle",
                "direction", "stiffness", "stiffness2nd", "yieldStrength", "characteristic", "seat1Id", "seat2Id",
                "id"},
               "seat2Id", {}, "stiffness", 2.5),
        record("Characteristic", nonlinear.characteristic, xyz, "rz"),
        record("StiffnessPtr", nonlinear.characteristic.dx, {"initialRigidity", "yieldRigidity", "yieldStrength"},
               "yieldStrength", {}, "yieldRigidity", "2500"),
        record("FreedomRelease", release, plus({"name", "node", "coord", "w"}, xyz), "w", {}, "coord", 0),
        record("ForcedDisplacement", settlement, plus({"name", "support", "id"}, xyz), "support", {}, "dz", "-0.01"),
        record("ForcedDisplacementInfo", displacementInfo, plus({"position"}, xyz), "rz", {}, "dz", -0.01),
        record("MatInfo", materials.m_vecMaterialDefine[1].m_MatInfo, {"m_strName", "m_MatType", "id_"},
               "m_MatType", {}, "id_", "3001"),
        record("MaterialDefine", materials.m_vecMaterialDefine[1],
               {"m_MatInfo", "m_strCodeName", "m_strRemarks", "fly_ash_dosage", "shrinkage_factor_",
                "creep_factor_", "id"},
               "id", {}, "creep_factor_", true),
        record("TranMaterialDefine", materials, {"m_vecMaterialDefine"}, "m_vecMaterialDefine",
               {"m_vecMaterialDefine"}),
        record("Foundation 桩基础", foundationOf("桩基础"), plus(kFoundationBase, {"pileFoundation"}), "pileFoundation",
               {}, "dbeta", "15"),
        record("Foundation 承台桩基础", capFoundation, plus(kFoundationBase, {"pileCapFoundation", "pileFoundation"}),
               "pileCapFoundation"),
        record("Foundation 矩形扩大基", foundationOf("矩形扩大基"), plus(kFoundationBase, {"cubicExtendedFoundation"}),
               "cubicExtendedFoundation"),
        record("Foundation U型扩大基", foundationOf("U型扩大基"), plus(kFoundationBase, {"uExtendedFoundation"}),
               "uExtendedFoundation"),
        record("Foundation unknown", foundationOf("沉井基础"), kFoundationBase, "wag", {}, "name", 1),
        record("Pile", capFoundation.pileFoundation, pileKeys, "CalSectionPos", {}, "isCalByMMethod", 1),
        record("PileCap ranked", capFoundation.pileCapFoundation, plus(capKeys, {"pileRank"}), "pileRank", {},
               "rebarByBridgeN", "10"),
        record("PileCap grouped", groupedCap, plus(capKeys, {"pileGroupInfo"}), "rebarFaceBridgeN1", {},
               "pileGroupInfo", 3),
        record("PileRankFactor", capFoundation.pileCapFoundation.pileRank,
               {"alongBeamNumber", "FaceBeamNumber", "distAlongBeam", "distFaceBeam"}, "distFaceBeam", {},
               "FaceBeamNumber", false),
        record("CubicExtended", foundationOf("").cubicExtendedFoundation,
               {"material", "type", "sideByBridge", "sideFaceBridge", "strExPandInfo"}, "strExPandInfo", {}, "type",
               2),
        record("UShapeExtended", foundationOf("").uExtendedFoundation,
               {"material", "type", "dAlfa", "dFrontLength", "dFrontWidth", "dLeftLength", "dRightLength",
                "dSideWidth", "strExPandInfo"},
               "dSideWidth", {}, "type", "1"),
        record("WashAndGeo", capFoundation.wag, {"fdnTopElev", "groundElev", "localElev", "drillID"}, "drillID", {},
               "localElev", json::object()),
        record("PierAbut", pier,
               {"m_vecSupport", "m_vecArrange", "m_vecLoad", "m_vecSuperStructHorLoad", "m_Temperature",
                "m_bFirstCreep", "m_bInvolveDistribution"},
               "m_vecLoad", {"m_vecSupport", "m_vecArrange", "m_vecLoad", "m_vecSuperStructHorLoad"},
               "m_bFirstCreep", true),
        record("PierAbutArrange", pier.m_vecArrange[0],
               {"m_dMile", "m_dFrict1", "m_dFrict2", "m_strName", "m_strSupport1", "m_strSupport2", "m_nType",
                "m_vecComponent", "m_position_ui", "component_ids_"},
               "component_ids_", {"m_vecComponent", "m_position_ui", "component_ids_"}, "m_strName", 1),
        record("PierAbutSupport", pier.m_vecSupport[1], {"m_strName", "m_nType", "m_dHorStiff", "id_"}, "id_", {},
               "m_dHorStiff", "820.5"),
        record("PierAbutLoad", pier.m_vecLoad[0], {"m_strName", "m_strType", "m_nDir"}, "m_nDir", {}, "m_nDir",
               "1"),
        record("PierAbutHorLoad", pier.m_vecSuperStructHorLoad[0],
               {"m_chain_index", "m_dLoad1", "m_dLoad2", "m_dLoad3", "m_dLoad4", "m_dLoad5", "m_dLoad6", "m_dLoad7",
                "m_dLoad8", "m_dLoad9"},
               "m_dLoad9", {}, "m_chain_index", "2"),
        record("PierAbutTemperature", pier.m_Temperature,
               {"m_dLinearExpanCoeff", "m_dIncreTemp", "m_dDecreTemp", "m_dCSEquDecreTemp"}, "m_dCSEquDecreTemp", {},
               "m_dIncreTemp", json::array()),
        record("TranGeology", ground, {"m_vecSoil", "m_vecRock"}, "m_vecRock", {"m_vecSoil", "m_vecRock"}),
        record("TranSoil", ground.m_vecSoil[0],
               {"m_szName", "m_strHatch", "m_bNotRock", "m_bDank", "m_bEsorArr", "m_color", "id_", "m_Esi", "m_Pi",
                "m_dFao", "m_dMu", "E1_coef", "E2_coef", "m_dK1", "m_dK2", "m_dK2_2", "m_dGama", "m_dGamaSat",
                "m_dEs", "m_dm", "m_dmo", "m_dFai", "m_dQik", "m_dQrX", "m_dFp", "m_dQrk1", "m_dQrk2", "m_dAi",
                "m_dAr"},
               "m_dAr", {"m_Esi", "m_Pi"}, "m_bNotRock", true),
        record("TranRock", ground.m_vecRock[0],
               {"m_szName", "m_strHatch", "m_bNotRock", "m_bWZZS", "m_color", "id_", "m_dFao", "m_dMu", "E1_coef",
                "E2_coef", "m_dFrk", "m_dC0", "m_dC1", "m_dC2"},
               "m_color", {}, "m_strHatch", 0),
        record("TranDrillHole", holes, {"m_vecDrillHole"}, "m_vecDrillHole", {"m_vecDrillHole"}),
        record("One_DrillHole", holes.m_vecDrillHole[0],
               {"m_szName", "m_dElev_Top", "m_WaterElev", "m_vecSoilRock", "id_"}, "id_", {"m_vecSoilRock"},
               "m_WaterElev", 10.2),
        record("TranDrillHole_SoilRock", holes.m_vecDrillHole[0].m_vecSoilRock[1], {"m_strName", "m_dH"}, "m_dH",
               {}, "m_strName", 12),
    };
}

} // namespace

TEST(RecordTables, RealisticObjectsRoundTripWithTheirKeySets)
{
    for (const RecordCase& c : recordCases()) {
        // Checks for surplus keys as well as missing ones, since both lists must be equal as a
        // whole.
        EXPECT_EQ(keysOf(c.written), sorted(c.keys)) << c.label;
        // Through the file's text form and back to identical text.
        const json back = c.reread(json::parse(c.written.dump(4)));
        // Compares texts and not JSON values, because the library treats 5 and 5.0 as equal. As
        // text they differ, so a number that changes from real to integer on the way is noticed.
        EXPECT_EQ(back.dump(4), c.written.dump(4)) << c.label;
    }
}

TEST(RecordTables, MissingKeysRaiseOutOfRange403NamingTheKey)
{
    for (const RecordCase& c : recordCases()) {
        // Works on a copy, as the message below still needs the row as it was.
        json broken = c.written;
        // Exactly one key must go. With a misspelt key the record would stay complete and the row
        // would test nothing.
        ASSERT_EQ(broken.erase(c.missing), 1u) << c.label;
        // Caught by hand because EXPECT_THROW checks just the type, while the number and the text
        // matter here too. An exception of another type leaves the test and is reported as a
        // failure.
        try {
            c.reread(broken);
            ADD_FAILURE() << c.label << ": no error without " << c.missing;
        } catch (const json::out_of_range& e) {
            EXPECT_EQ(e.id, 403) << c.label;
            // The whole message is compared, so the error must name the missing key. It goes
            // beyond the library's own wording by the closing "at" and the key once more.
            EXPECT_EQ(std::string(e.what()),
                      "[json.exception.out_of_range.403] key '" + c.missing + "' not found at " + c.missing)
                << c.label;
        }
    }
}

TEST(RecordTables, ListsThatAreNotArraysReadAsEmpty)
{
    // A number, a text, an object and null. The object matters because it is also a container, and
    // null because a key that is present but null is treated differently from a missing one, which
    // raises.
    const json notArrays[] = {json(5), json("list"), json::object(), json()};
    for (const RecordCase& c : recordCases()) {
        for (const std::string& key : c.lists) {
            // Makes sure that the table names real lists; otherwise the replacement below would
            // prove nothing about them.
            ASSERT_TRUE(c.written.at(key).is_array()) << c.label << " " << key;
            for (const json& value : notArrays) {
                json odd = c.written;
                odd[key] = value;
                // The reread record must contain the key again as an empty array, not null and not
                // left out. The reference from at() points into a temporary, which lasts until the
                // end of this statement.
                EXPECT_EQ(c.reread(odd).at(key), json::array()) << c.label << " " << key << " " << value.dump();
            }
        }
    }
}

TEST(RecordTables, ScalarsOfTheWrongKindRaiseTypeError302)
{
    for (const RecordCase& c : recordCases()) {
        // Rows without such a key, for example those whose members are all lists or nested
        // records, are left out.
        if (c.wrongKey.empty())
            continue;
        json odd = c.written;
        // The assignment below would silently insert a key that does not exist, and the reader
        // would then ignore it, so the key is checked first.
        ASSERT_TRUE(odd.contains(c.wrongKey)) << c.label;
        odd[c.wrongKey] = c.wrongValue;
        try {
            c.reread(odd);
            ADD_FAILURE() << c.label << ": " << c.wrongKey << " read from " << c.wrongValue.dump();
        } catch (const json::type_error& e) {
            // 302 is the library's number for a value of the wrong type. Checking it sets this
            // case apart from other type errors.
            EXPECT_EQ(e.id, 302) << c.label << " " << c.wrongKey;
        }
    }
}

TEST(RecordTables, MembersWithoutAStartValueBeginAtZero)
{
    // Each row writes a default-built object. A member without a start value would be written with
    // whatever the memory held, so its value could change from run to run. The expected zero also
    // tells flags from numbers, as JSON false does not equal 0, whereas 0 and 0.0 compare equal.
    struct Case {
        const char* label;
        json written;
        Keys keys;
        json zero;
    } cases[] = {
        {"MasterSlaveConstraint", MasterSlaveConstraint(), {"dx", "dy", "dz", "rx", "ry", "rz"}, false},
        {"FreedomRelease", FreedomRelease(), {"dx", "dy", "dz", "rx", "ry", "rz", "w"}, false},
        {"NonlinearConnection flag", NonlinearConnection(), {"m_is_node2_fixed"}, false},
        {"NonlinearConnection seats", NonlinearConnection(), {"seat1Id", "seat2Id"}, 0},
        {"CubicExtended", CubicExtended(), {"sideByBridge", "sideFaceBridge"}, 0.0},
        {"UShapeExtended type", UShapeExtended(), {"type"}, 0},
        {"UShapeExtended",
         UShapeExtended(),
         {"dAlfa", "dFrontLength", "dFrontWidth", "dLeftLength", "dRightLength", "dSideWidth"},
         0.0},
        {"TranSoil", TranSoil(), {"m_bDank", "m_color"}, 0},
        {"TranRock ints", TranRock(), {"m_bWZZS", "m_color"}, 0},
        {"TranRock", TranRock(), {"m_dFao", "m_dMu", "m_dFrk", "m_dC0", "m_dC1", "m_dC2"}, 0.0},
        {"One_DrillHole", One_DrillHole(), {"m_dElev_Top"}, 0.0},
        {"TranDrillHole_SoilRock", TranDrillHole_SoilRock(), {"m_dH"}, 0.0},
        {"PierAbutArrange", PierAbutArrange(), {"m_nType"}, 0},
        {"PierAbutSupport", PierAbutSupport(), {"m_nType", "id_"}, 0},
        {"PierAbutLoad", PierAbutLoad(), {"m_nDir"}, 0},
        {"PierAbutHorLoad", PierAbutHorLoad(), {"m_chain_index"}, 0},
    };
    for (const Case& c : cases)
        for (const std::string& key : c.keys)
            EXPECT_EQ(c.written.at(key), c.zero) << c.label << " " << key;
}

TEST(RecordTables, ReadingListsDrawsOneIdPerElement)
{
    // Each row: an array of n written elements and a reader of such a list.
    struct Case {
        const char* label;
        // Makes the array anew when called, so the IDs that its objects take are drawn before the
        // counting starts.
        std::function<json()> write;
        // Returns the number of elements read, which shows that the list was not simply taken as
        // empty.
        std::function<std::size_t(const json&)> read;
    };
    // Turns a maker of one element into a maker of four. The inner lambda holds make by value
    // because it is called long after listOf has returned.
    auto listOf = [](auto make) {
        return [make]() {
            json array = json::array();
            for (int i = 0; i < 4; ++i)
                array.push_back(make());
            return array;
        };
    };
    // The argument serves only to give the type; the object itself is not read into. If building
    // it takes an ID, that happens while the table is set up, before any count.
    auto readAs = [](auto prototype) {
        using T = decltype(prototype);
        return [](const json& array) {
            std::vector<T> items;
            // The double braces make an object with the single key "list", the form that readList
            // expects, and not an array.
            readList(json{{"list", array}}, "list", items);
            return items.size();
        };
    };
    const Case cases[] = {
        {"BoundarySupport", listOf([] { return json(temporarySupport()); }), readAs(BoundarySupport())},
        {"ElasticConnection", listOf([] { return json(ElasticConnection("e")); }), readAs(ElasticConnection())},
        {"MasterSlaveConstraint", listOf([] { return json(MasterSlaveConstraint("m")); }),
         readAs(MasterSlaveConstraint())},
        {"NonlinearConnection", listOf([] { return json(NonlinearConnection()); }), readAs(NonlinearConnection())},
        {"ForcedDisplacement", listOf([] { return json(ForcedDisplacement("d", "s")); }),
         readAs(ForcedDisplacement())},
        {"MaterialDefine", listOf([] { return json(MaterialDefine("C50", "混凝土", "C50")); }),
         readAs(MaterialDefine())},
        {"TranSoil", listOf([] { return json(geology().m_vecSoil[0]); }), readAs(TranSoil())},
        {"TranRock", listOf([] { return json(geology().m_vecRock[0]); }), readAs(TranRock())},
        {"One_DrillHole", listOf([] { return json(drillHoles().m_vecDrillHole[0]); }), readAs(One_DrillHole())},
    };
    for (const Case& c : cases) {
        // Written before the counter is read, since building the elements moves it as well.
        const json array = c.write();
        const int64_t before = KQSW_IDManager::maxID;
        EXPECT_EQ(c.read(array), array.size()) << c.label;
        // Four elements must move the counter by exactly four. Each new element takes one ID even
        // though the written ID then replaces it, while copying or moving elements as the vector
        // grows must take none.
        EXPECT_EQ(KQSW_IDManager::maxID, before + static_cast<int64_t>(array.size())) << c.label;
    }

    // The containers: one ID per element read, none for the container.
    const TranGeology ground = geology();
    const TranDrillHole holes = drillHoles();
    const TranMaterialDefine materials = girderMaterials();
    const json groundJson = ground;
    const json holesJson = holes;
    const json materialsJson = materials;
    // The empty receivers and the JSON are made before the counter is read, so IDs taken by their
    // construction stay out of the sums.
    TranGeology groundBack;
    TranDrillHole holesBack;
    TranMaterialDefine materialsBack;
    PierAbut pierBack;
    const json pierJson = pierData();
    const int64_t before = KQSW_IDManager::maxID;
    from_json(groundJson, groundBack);
    // Two soils and one rock. Their nested lists of plain numbers take no IDs.
    EXPECT_EQ(KQSW_IDManager::maxID, before + 3);
    from_json(holesJson, holesBack);
    // One more for the single drill hole; its two layers take none.
    EXPECT_EQ(KQSW_IDManager::maxID, before + 4);
    from_json(materialsJson, materialsBack);
    // Five materials bring the sum from 4 to 9.
    EXPECT_EQ(KQSW_IDManager::maxID, before + 9);
    from_json(pierJson, pierBack);
    EXPECT_EQ(KQSW_IDManager::maxID, before + 9); // pier bearings take IDs only in addSupport
    // As reading takes no new ID here, the second support must have the one from the text.
    EXPECT_EQ(pierBack.m_vecSupport[1].id_, pierJson["m_vecSupport"][1]["id_"].get<int32_t>());
}

// Every record of the tables keeps the text it had before the field lists.
TEST(RecordTables, RealisticObjectsKeepTheirText)
{
    // All rows go into one array in table order and are compared with a stored text. Adding,
    // moving or changing a row in recordCases therefore changes this text too.
    json all = json::array();
    for (const RecordCase& c : recordCases())
        all.push_back(c.written);
    jsontest::expectGoldenText("structure/tests/golden/fixtures/RecordTables.json", all);
}
