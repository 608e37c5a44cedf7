/*
 * Checks a construction stage as it is built up, written to JSON and read back, and then the
 * builders that add boundary supports to it. precastingStage() supplies a filled stage for the
 * round trip, the error cases and the lists that are not arrays, while the support tests start
 * from an empty stage. Each support is reduced to a string of stiffness flags and a string of
 * coefficients, so that a builder's result can be compared with a short pattern. ID use is
 * measured by drawing one ID before and one after an operation, which makes the expected
 * difference one more than the operation's own draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "analysis/ConstructionJsonInterface.h"
#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// The girder tool's precasting stage, with one record of every kind.
ConstructionJsonInterface precastingStage()
{
    // Later tests rely on these exact values, such as 28 for dayCount and 25 for tempUp, and on
    // the number of records added below. A change here must be carried over to them.
    ConstructionJsonInterface stage("预制阶段");
    stage.setGeneralInfo(28, 20, 25, 20, "", false);
    // The nested order matters: the records are 边梁1/S0, 边梁1/S2, 中梁1/S0 and 中梁1/S2, and the
    // round-trip test looks up the last one by index 3.
    for (const char* girder : {"边梁1", "中梁1"}) {
        stage.install(girder, "S0");
        stage.install(girder, "S2");
    }
    // Two supports are added so that the round trip can check the ID of a second element as well
    // as a lookup by the first one's name.
    stage.addSupport1("临时支座1", "边梁1", "L", 0, "支座位");
    stage.addSupport2("临时支座2", "边梁1", "R", 0, "支座位");
    stage.addTendonInstall("张拉且灌浆", "边梁1", "N");

    LinearLoad load("二期恒载", "Fz", "结构重力及附加重力", "整体坐标系");
    load.setStartPostion("边梁1", "L", 0, 0, 0);
    load.setEndPosition("边梁1", "R", 0, 0, 0);
    load.setLoad(-12.5, -12.5);
    stage.addLinearLoad(load);
    PointLoad point("吊具", "施工荷载", "整体坐标系");
    point.setPosition("边梁1", "5", 0.5, 0, 0);
    point.setLoad(0, 0, -30, 0, 0, 0);
    stage.addPointLoad(point);

    BucklingAnalysis buckling(4, "整体升温", "梯度升温");
    BucklingPointLoad bPoint("稳定集中力", "整体坐标系");
    bPoint.setPosition("边梁1", "5", 0, 0, 0);
    bPoint.setLoad(0, 0, -1, 0, 0, 0);
    BucklingLinearLoad bLinear("稳定均布", u8"Fz");
    bLinear.setStartPostion("边梁1", "L", 0, 0, 0);
    bLinear.setEndPpsition("边梁1", "R", 0, 0, 0);
    bLinear.setLoad(-1, -1);
    buckling.addPointLoad(bPoint);
    buckling.addlinearLoad(bLinear);
    stage.setBuckling(buckling);

    stage.setBasketOperation("安装挂篮", u8"浇筑", u8"锚固", "", u8"拆除");
    stage.setPreventInfo(u8"按支反力", "中心线");
    // The point list is given as one text with mixed separators. "S0,;S2" is split at both the
    // comma and the semicolon, and the empty piece between them is dropped, leaving S0 and S2.
    stage.addPreventOverturn(PreventOverturn("抗倾覆1", "1", "S0,;S2"));
    stage.addAdjustChain("拉索组1", "3", 1500.0, "索力");
    stage.addGradientTemperature("梯度升温", "边梁1", "公路15混凝土桥升温模式");

    MasterSlaveConstraint link("主从1");
    link.setMainNode("质心", "边梁1", "L");
    link.setSlaveNode("质心", "中梁1", "L");
    link.setConstraint(true, true, true, false, false, false);
    stage.addMasterSlaveConstraint(link);
    ElasticConnection spring("弹性1");
    spring.setData(1e6, 1e6, 1e6, 0, 0, 0);
    stage.addElasticConnection(spring);
    FreedomRelease release("释放1", "局部坐标系");
    release.setNode("边梁1", "R");
    release.setFreedom(false, false, false, false, true, false, false);
    stage.addFreedomRelease(release);
    ForcedDisplacement shift("沉降1", "临时支座1");
    shift.setData(0, 0, -0.01, 0, 0, 0);
    stage.addForcedDisplacement(shift);
    return stage;
}

// Gives one character per entry of flx, in order, with 1 where bStiffness is set. The position in
// the text is therefore the index of the direction.
std::string flags(const BoundarySupport& s)
{
    std::string text;
    for (const GSupport& g : s.flx)
        text += g.bStiffness ? '1' : '0';
    return text;
}

// Joins the coefficient texts in flx order with a bar after each one, including the last. Seven
// zero entries give "0|0|0|0|0|0|0|".
std::string coefficients(const BoundarySupport& s)
{
    std::string text;
    for (const GSupport& g : s.flx)
        text += g.dCoefficient + "|";
    return text;
}

} // namespace

TEST(ConstructionStage, NewStageForm)
{
    const ConstructionJsonInterface stage("S1");
    // The whole text is compared, so a renamed key, an added key or a changed default shows up
    // here. Among the temperatures only tempAverage starts away from zero, at 20.0.
    EXPECT_EQ(toJson(stage).dump(),
              R"({"createTendonMatrix":false,"dayCount":0,)"
              R"("hangBasket":{"anchor":"","forward":"","install":"","pouring":"","uninstall":""},)"
              R"("m_data_adjust_chain":[],"m_data_boundary_support":[],)"
              R"("m_data_buckling":{"gradientTemp":"","linearLoads":[],"modNumber":0,"pointLoads":[],"wholeTemp":""},)"
              R"("m_data_component_install_uninstall":[],"m_data_concentrated_load":[],)"
              R"("m_data_elastic_connection":[],"m_data_forced_displacement":[],"m_data_freedom_release":[],)"
              R"("m_data_gradient_temperature":[],"m_data_linear_load":[],"m_data_master_slave_constraint":[],)"
              R"("m_data_prevent_oveturns":[],"m_data_tendon_install_uninstall":[],)"
              R"("m_pavent_axisLine":"","m_prevent_oveturn_method":"","name":"S1","note":"",)"
              R"("tempAverage":20.0,"tempDown":0.0,"tempUp":0.0})");
    EXPECT_EQ(toJson(ConstructionJsonInterface()).at("name"), "");
}

TEST(ConstructionStage, InstallAndRemove)
{
    ConstructionJsonInterface stage;
    stage.install("G1", "S0");
    // Removal appends a second record and leaves the first in place. The list is a sequence of
    // operations, so the same part may appear in it more than once.
    stage.unInstall("G1", "S0");
    ASSERT_EQ(stage.m_data_component_install_uninstall.size(), 2u);
    EXPECT_EQ(stage.m_data_component_install_uninstall[0].option, "安装");
    EXPECT_EQ(stage.m_data_component_install_uninstall[1].option, "拆除");
    EXPECT_EQ(stage.m_data_component_install_uninstall[1].component, "G1");
    EXPECT_EQ(stage.m_data_component_install_uninstall[1].componentPart, "S0");
}

TEST(ConstructionStage, RealisticStageRoundTrips)
{
    const ConstructionJsonInterface stage = precastingStage();
    const json j = toJson(stage);
    // A new serialized member changes this count as well as the literal text in NewStageForm.
    EXPECT_EQ(j.size(), 23u);
    // JSON text is UTF-8, so non-ASCII values are expected as u8 literals. Plain literals have the
    // same bytes only where the compiler's execution character set is UTF-8.
    EXPECT_EQ(j.at("name"), u8"预制阶段");
    EXPECT_EQ(j.at("dayCount"), 28);
    // The dumped text is compared because a JSON integer 20 would also equal 20.0 as a number. The
    // ".0" shows that the value was stored as floating point.
    EXPECT_EQ(j.at("tempAverage").dump(), "20.0");
    EXPECT_EQ(j.at("tempUp").dump(), "25.0");
    EXPECT_EQ(j.at("tempDown").dump(), "20.0");
    EXPECT_EQ(j.at("note"), "");
    EXPECT_EQ(j.at("createTendonMatrix"), false);
    EXPECT_EQ(j.at("m_data_component_install_uninstall").size(), 4u);
    EXPECT_EQ(j.at("m_data_component_install_uninstall").at(3).dump(),
              std::string(R"({"component":")") + u8"中梁1" + R"(","componentPart":"S2","option":")" + u8"安装" +
                  R"("})");
    EXPECT_EQ(j.at("m_data_tendon_install_uninstall").at(0).at("option"), u8"张拉且灌浆");
    EXPECT_EQ(j.at("m_data_boundary_support").size(), 2u);
    EXPECT_EQ(j.at("m_data_linear_load").at(0).at("direction"), "Fz");
    EXPECT_EQ(j.at("m_data_concentrated_load").at(0).at("fz"), -30.0);
    EXPECT_EQ(j.at("m_data_buckling").at("modNumber"), 4);
    EXPECT_EQ(j.at("m_data_buckling").at("pointLoads").size(), 1u);
    EXPECT_EQ(j.at("m_data_buckling").at("linearLoads").size(), 1u);
    EXPECT_EQ(j.at("hangBasket").at("install"), u8"安装挂篮");
    EXPECT_EQ(j.at("m_prevent_oveturn_method"), u8"按支反力");
    EXPECT_EQ(j.at("m_pavent_axisLine"), u8"中心线");
    EXPECT_EQ(j.at("m_data_prevent_oveturns").at(0).at("point"), json::array({"S0", "S2"}));
    EXPECT_EQ(j.at("m_data_adjust_chain").at(0).at("m_cableNum"), "3");
    for (const char* key : {"m_data_master_slave_constraint", "m_data_elastic_connection",
                            "m_data_freedom_release", "m_data_forced_displacement", "m_data_gradient_temperature"})
        EXPECT_EQ(j.at(key).size(), 1u) << key;

    // Elements that draw an ID on default construction: two supports, one
    // each of linear load, point load, master-slave constraint, elastic
    // connection, forced displacement and the two buckling loads.
    const int64_t before = drawID();
    // The nine elements counted above draw before + 1 to before + 9, so the next draw gives before
    // + 10. Install records, tendons, freedom releases, overturn checks, adjust chains and
    // gradient temperatures add nothing to that count.
    const ConstructionJsonInterface back = expectStableText(stage);
    EXPECT_EQ(drawID(), before + 10);

    EXPECT_EQ(back.name, "预制阶段");
    EXPECT_EQ(back.m_pavent_axisLine, "中心线");
    EXPECT_EQ(back.m_prevent_oveturn_method, u8"按支反力");
    EXPECT_EQ(back.hangBasket.install, "安装挂篮");
    EXPECT_EQ(back.hangBasket.pouring, u8"浇筑");
    EXPECT_EQ(back.m_data_linear_load.at(0).direction, "Fz");
    EXPECT_EQ(back.m_data_linear_load.at(0).type, "结构重力及附加重力");
    EXPECT_EQ(back.m_data_adjust_chain.at(0).m_cableGroup, "拉索组1");
    EXPECT_EQ(back.m_data_adjust_chain.at(0).m_force, 1500.0);

    // The IDs drawn during reading must give way to the ones in the file, otherwise a reloaded
    // stage would no longer agree with IDs noted before it was saved.
    EXPECT_EQ(back.m_data_linear_load.at(0).id, stage.m_data_linear_load.at(0).id);
    EXPECT_EQ(back.m_data_concentrated_load.at(0).id, stage.m_data_concentrated_load.at(0).id);
    EXPECT_EQ(back.m_data_boundary_support.at(1).id, stage.m_data_boundary_support.at(1).id);
    EXPECT_EQ(back.m_data_master_slave_constraint.at(0).id, stage.m_data_master_slave_constraint.at(0).id);
    EXPECT_EQ(back.m_data_elastic_connection.at(0).id, stage.m_data_elastic_connection.at(0).id);
    EXPECT_EQ(back.m_data_forced_displacement.at(0).id, stage.m_data_forced_displacement.at(0).id);
    EXPECT_EQ(back.m_data_buckling.pointLoads.at(0).id, stage.m_data_buckling.pointLoads.at(0).id);
    EXPECT_EQ(back.m_data_buckling.linearLoads.at(0).id, stage.m_data_buckling.linearLoads.at(0).id);
    // The lookup returns the same ID on both sides because the support's name and its ID are both
    // restored.
    EXPECT_EQ(back.getSupportIDByName("临时支座1"), stage.getSupportIDByName("临时支座1"));
}

TEST(ConstructionStage, ReadErrors)
{
    const json j = toJson(precastingStage());
    expectEveryKeyRequired<ConstructionJsonInterface>(j);

    // Each row puts one value of the wrong kind under an otherwise valid key. Integers and
    // booleans do not stand in for each other, and null is not a number. 4294967301 is 2^32 + 5,
    // which would turn into 5 if it were cut to 32 bits, so it has to be refused.
    const struct {
        const char* key;
        json value;
    } wrong[] = {
        {"dayCount", "7"},
        {"dayCount", 7.9}, // refused rather than cut to 7
        {"dayCount", 4294967301LL},
        {"createTendonMatrix", 0},
        {"createTendonMatrix", 1},
        {"tempUp", nullptr},
        {"m_prevent_oveturn_method", 3},
        {"name", false},
    };
    for (const auto& w : wrong) {
        // Every row starts from a full copy of the valid file, so the changed key is the only
        // possible cause of the error.
        json file = j;
        file[w.key] = w.value;
        ConstructionJsonInterface stage;
        EXPECT_EQ(jsonErrorId([&] { from_json(file, stage); }), 302) << w.key << " " << w.value.dump();
    }

    json file = j;
    // A floating-point number is accepted for an integer member when it has no fraction: 7.0 reads
    // as 7, while 7.9 in the table above is refused.
    file["dayCount"] = 7.0;
    ConstructionJsonInterface stage;
    from_json(file, stage);
    EXPECT_EQ(stage.dayCount, 7);

    // Keys are read in order: a later failure leaves the earlier ones read.
    file = j;
    // Both keys are missing, but the read stops at dayCount, which comes before
    // m_data_adjust_chain. The name has been read by then and dayCount keeps its initial 0.
    file.erase("m_data_adjust_chain");
    file.erase("dayCount");
    ConstructionJsonInterface partial;
    EXPECT_EQ(jsonErrorId([&] { from_json(file, partial); }), 403);
    EXPECT_EQ(partial.name, "预制阶段");
    EXPECT_EQ(partial.dayCount, 0);
    file = j;
    // With dayCount back in the file, the same object gets further: it takes 28 and the axis line,
    // then fails at the adjust chain. A failed read does not restore the target, so a caller that
    // needs its old content must read into a separate object.
    file.erase("m_data_adjust_chain");
    EXPECT_EQ(jsonErrorId([&] { from_json(file, partial); }), 403);
    EXPECT_EQ(partial.dayCount, 28);
    EXPECT_EQ(partial.m_pavent_axisLine, "中心线");
}

TEST(ConstructionStage, NonArrayListsKeepTheirContent)
{
    const ConstructionJsonInterface source = precastingStage();
    json file = toJson(source);
    // Null, an object and a string each take the place of an array. None of them raises an error;
    // the list concerned is simply left as it was.
    file["m_data_linear_load"] = nullptr;
    file["m_data_boundary_support"] = json::object();
    file["m_data_adjust_chain"] = "none";

    ConstructionJsonInterface fresh;
    from_json(file, fresh);
    EXPECT_TRUE(fresh.m_data_linear_load.empty());
    EXPECT_TRUE(fresh.m_data_boundary_support.empty());
    EXPECT_EQ(fresh.m_data_concentrated_load.size(), 1u);

    // The copy holds one linear load from the source, and the added one makes two. Keeping both
    // shows that the skipped list is neither cleared nor refilled.
    ConstructionJsonInterface held = source;
    held.addLinearLoad(LinearLoad());
    // An empty array is still an array, so it does replace the content: the one point load is
    // removed. This is set after the first read because that read expects the point load to be
    // present.
    file["m_data_concentrated_load"] = json::array();
    from_json(file, held);
    EXPECT_EQ(held.m_data_linear_load.size(), 2u);
    EXPECT_EQ(held.m_data_boundary_support.size(), 2u);
    EXPECT_EQ(held.m_data_adjust_chain.size(), 1u);
    EXPECT_TRUE(held.m_data_concentrated_load.empty());
}

TEST(ConstructionStage, SupportIdByName)
{
    ConstructionJsonInterface stage;
    // Zero is the answer for "not found", both for an empty stage here and for an unknown name at
    // the end.
    EXPECT_EQ(stage.getSupportIDByName("A"), 0);
    stage.addSupport1(u8"支座", "G1", "1", 0, "支座位");
    // Names need not be unique. Supports with a repeated name are all stored, each with its own
    // ID, and the lookup settles on the earliest.
    stage.addSupport3("支座", "G1", "2", 0, "支座位");
    stage.addSupport4("支座", "G1", "3", 0, "支座位");
    EXPECT_EQ(stage.m_data_boundary_support[2].id, stage.m_data_boundary_support[1].id + 1);
    // The first support of the same text, in either form.
    EXPECT_EQ(stage.getSupportIDByName("支座"), stage.m_data_boundary_support[0].id);
    EXPECT_EQ(stage.getSupportIDByName(u8"支座"), stage.m_data_boundary_support[0].id);
    EXPECT_EQ(stage.getSupportIDByName("X"), 0);
}

TEST(SupportBuilders, PlainPatterns)
{
    using Builder = void (ConstructionJsonInterface::*)(const std::string&, const std::string&, const std::string&,
                                                         int, const std::string&);
    // The pattern lists the seven flags in flx order. For the HX and ZX pairs the LG form swaps
    // the first two flags, for example 1010000 against 0110000; in the GD and SX pairs these two
    // flags are equal, so both forms share one pattern.
    const struct {
        const char* label;
        Builder build;
        const char* pattern;
    } cases[] = {
        {"1", &ConstructionJsonInterface::addSupport1, "1111010"},
        {"2", &ConstructionJsonInterface::addSupport2, "0111010"},
        {"3", &ConstructionJsonInterface::addSupport3, "1111110"},
        {"4", &ConstructionJsonInterface::addSupport4, "0111110"},
        {"GD", &ConstructionJsonInterface::addGDSupport, "1110000"},
        {"GDLG", &ConstructionJsonInterface::addGDSupportLG, "1110000"},
        {"HX", &ConstructionJsonInterface::addHXSupport, "1010000"},
        {"HXLG", &ConstructionJsonInterface::addHXSupportLG, "0110000"},
        {"SX", &ConstructionJsonInterface::addSXSupport, "0010000"},
        {"SXLG", &ConstructionJsonInterface::addSXSupportLG, "0010000"},
        {"ZX", &ConstructionJsonInterface::addZXSupport, "0110000"},
        {"ZXLG", &ConstructionJsonInterface::addZXSupportLG, "1010000"},
    };
    // All rows build into the same stage, so the first four supports can be compared with the
    // presets afterwards. Rows 1 to 4 must therefore stay at the top of the table.
    ConstructionJsonInterface stage;
    for (const auto& c : cases) {
        const int64_t before = drawID();
        (stage.*c.build)(c.label, "G1", "D2", 2, "支座位");
        EXPECT_EQ(drawID(), before + 2) << c.label; // exactly one ID per call
        const BoundarySupport& s = stage.m_data_boundary_support.back();
        // The support must carry the one number drawn between the two checks, in the form that
        // lowID() gives it.
        EXPECT_EQ(s.id, lowID(before + 1)) << c.label;
        EXPECT_EQ(s.name, c.label);
        EXPECT_EQ(s.seat, "支座位");
        EXPECT_EQ(s.supportType, "一般支座");
        EXPECT_EQ(s.node.component, "G1");
        EXPECT_EQ(s.node.node, "D2");
        EXPECT_EQ(s.node.m_select_method, 2);
        // The type follows from the node name: D2 gives 1, as D0 and S2 do in the buckling tests,
        // while a plain number such as 5 gives 0.
        EXPECT_EQ(s.node.type, 1);
        EXPECT_EQ(flags(s), c.pattern) << c.label;
        EXPECT_EQ(coefficients(s), "0|0|0|0|0|0|0|") << c.label;
        for (const GSupport& g : s.flx) {
            EXPECT_EQ(g.strDirection, "双向");
            EXPECT_FALSE(g.bPier);
        }
    }
    EXPECT_EQ(stage.m_data_boundary_support.size(), 12u);

    // The numbered builders match the support's own presets.
    BoundarySupport hinged, link, fixed, sliding;
    // Expected from the table: hinged 1111010, link 0111010, fixed 1111110, sliding 0111110. Link
    // and sliding are hinged and fixed without the first flag.
    hinged.setHingedSupport();
    link.setLinkSupport();
    fixed.setFixedSupport();
    sliding.setSlidingSupport();
    EXPECT_EQ(flags(hinged), flags(stage.m_data_boundary_support[0]));
    EXPECT_EQ(flags(link), flags(stage.m_data_boundary_support[1]));
    EXPECT_EQ(flags(fixed), flags(stage.m_data_boundary_support[2]));
    EXPECT_EQ(flags(sliding), flags(stage.m_data_boundary_support[3]));
}

TEST(SupportBuilders, TwoStiffnessForms)
{
    using Builder = void (ConstructionJsonInterface::*)(int, double, double, const std::string&, const std::string&,
                                                         const std::string&, int, const std::string&);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // From kind 3 upwards, a stiffness above 1.0 clears the flag of its direction and is stored as
    // that direction's coefficient; otherwise the flag stays and the coefficient is 0. k2 belongs
    // to the third direction, and k1 to the first, the second or both, depending on the builder.
    // For addZXSupport2 with 20000 and 2.5, the plain 0110000 becomes 0000000 with coefficients 0,
    // 20000 and 2.5. NaN fails the comparison and so acts like a small value. Coefficients are
    // written with at most six decimals, so 1.2345678 becomes 1.234568.
    const struct {
        Builder build;
        int kind;
        double k1, k2;
        const char* flags;
        const char* coefficients;
    } cases[] = {
        // kind below 3: the plain (or LG) form, k1 and k2 unused
        {&ConstructionJsonInterface::addGDSupport2, 2, 5000, 8000, "1110000", "0|0|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addHXSupport2LG, 0, 5000, 8000, "0110000", "0|0|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addZXSupport2LG, -1, 5000, 8000, "1010000", "0|0|0|0|0|0|0|"},
        // the threshold is strictly above 1.0
        {&ConstructionJsonInterface::addGDSupport2, 3, 1.0, 1.5, "1100000", "0|0|1.5|0|0|0|0|"},
        {&ConstructionJsonInterface::addGDSupport2LG, 4, 1.2345678, 0, "0010000", "1.234568|1.234568|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addGDSupport2, 3, -5, nan, "1110000", "0|0|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addHXSupport2, 3, 20000.0, 0.0, "0010000", "20000|0|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addHXSupport2LG, 3, 20000.0, 0.0, "0010000", "0|20000|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addZXSupport2, 3, 20000.0, 2.5, "0000000", "0|20000|2.5|0|0|0|0|"},
        {&ConstructionJsonInterface::addZXSupport2LG, 3, 20000.0, 2.5, "0000000", "20000|0|2.5|0|0|0|0|"},
        // the SX family takes no k1
        {&ConstructionJsonInterface::addSXSupport2, 3, 99999.0, 0.5, "0010000", "0|0|0|0|0|0|0|"},
        {&ConstructionJsonInterface::addSXSupport2LG, 3, 99999.0, 3.0, "0000000", "0|0|3|0|0|0|0|"},
        {&ConstructionJsonInterface::addSXSupport2, 1, 99999.0, 3.0, "0010000", "0|0|0|0|0|0|0|"},
    };
    ConstructionJsonInterface stage;
    // The rows have no label, so this index, counted from 0, tells which one failed.
    int row = 0;
    for (const auto& c : cases) {
        const int64_t before = drawID();
        (stage.*c.build)(c.kind, c.k1, c.k2, "K", "G1", "5", 1, "质心");
        // The form with stiffness values must also draw a single ID, even when kind sends it to
        // the plain form.
        EXPECT_EQ(drawID(), before + 2) << row;
        const BoundarySupport& s = stage.m_data_boundary_support.back();
        EXPECT_EQ(flags(s), c.flags) << row;
        EXPECT_EQ(coefficients(s), c.coefficients) << row;
        EXPECT_EQ(s.seat, "质心");
        EXPECT_EQ(s.node.m_select_method, 1);
        for (const GSupport& g : s.flx)
            EXPECT_EQ(g.strDirection, "双向");
        ++row;
    }

    // kind below 3 builds exactly the plain form (only the ID differs).
    ConstructionJsonInterface a, b;
    // Kind 2 is the highest value that still gives the plain form, so both stiffness values must
    // leave no trace in the result.
    a.addGDSupport2(2, 5000.0, 8000.0, "D", "G1", "7", 0, "S");
    b.addGDSupport("D", "G1", "7", 0, "S");
    json ja = toJson(a.m_data_boundary_support[0]), jb = toJson(b.m_data_boundary_support[0]);
    // Each support draws its own ID, so that key is removed before comparing. Comparing the
    // remaining JSON also covers the name, node and seat, which the flag and coefficient strings
    // leave out.
    ja.erase("id");
    jb.erase("id");
    EXPECT_EQ(ja, jb);
}
