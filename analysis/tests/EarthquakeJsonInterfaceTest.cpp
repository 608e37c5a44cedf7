/*
 * Tests the whole earthquake case, from the calls that fill its lists to its JSON form. fullCase
 * builds one case with something in each list, and three of the tests start from it: one looks at
 * what the add calls stored, one sends the case through JSON and back, and one reads altered JSON
 * into new and filled cases. The other two look at an empty case and at the rule by which
 * addSXSupport2 picks its pattern. ID draws are counted, since the support builders share one
 * counter.
 */
#include <gtest/gtest.h>

#include "analysis/EarthquakeJsonInterface.h"
#include "analysis/tests/AnalysisRecords.h"
#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// Taken from the record contract, so the key list is kept in one place for the tests here and for
// those that use the contract.
const Keys caseKeys = contract::Record<EarthquakeJsonInterface>::keys();

// Twelve values in steps of 1, so that no two members are alike: yieldFrom(-50.5) ends at -39.5.
YieldSurfaceParam yieldFrom(double first)
{
    return {first, first + 1, first + 2, first + 3, first + 4, first + 5,
            first + 6, first + 7, first + 8, first + 9, first + 10, first + 11};
}

// A case with every list non-empty and the held texts in forms a conversion
// would change.
EarthquakeJsonInterface fullCase()
{
    EarthquakeJsonInterface q("地震1");
    // Full-width digits: a conversion to a number and back could not return these bytes. The
    // trailing zero of "0.050" below does the same job for plain digits.
    q.general.modNumber = u8"６０";
    q.general.dampingRatio = "0.050";
    q.general.note = "备注";

    q.addPointMass({"主梁", "5", "0.5"}, 12.5);
    // The end names its node and gives an offset of 1, while the start leaves its offsets out. One
    // line mass thus covers both the numbered and the named form of a position.
    q.addLinearMass({"主梁", "1"}, {"主梁", "跨中", "0", "1"}, 3.25);

    BucklingLinearLoad line("线荷载", "Z");
    line.setStartPostion("主梁", "1", 0, 0, 0);
    line.setEndPpsition("主梁", "9", 0.5, 0, 0);
    line.setLoad(-10, -12.5);
    q.addLinearLoad(line);
    BucklingPointLoad point("集中力", "局部");
    point.setPosition("墩1", "墩顶", 0, 0, 1);
    point.setLoad(1, 2, 3, 4, 5, 6);
    q.addPointLoad(point);

    // The two overloads store rows of different length. Five texts are kept as they are; the form
    // with a number at the end stores the component and a position text, here 0|墩1|5|1.
    q.addStiffnessFactor("主梁", "1", "2", "0.8", "0.9");
    q.addStiffnessFactor("墩1", "5", 1);

    q.addSXSupport("S1", "墩1", "3", 2, "底");
    q.addZXSupport("S2", "墩2", "墩底", 0, "底");
    // Kind 3 with k2 = 1.5 is the one support here whose third item has a cleared flag and a
    // coefficient of its own, so the round trip covers both patterns.
    q.addSXSupport2(3, 9.0, 1.5, "S3", "墩3", "1", 1, "顶");

    MasterSlaveConstraint constraint("主从1");
    constraint.setMainNode("A", "主梁", "1");
    constraint.setSlaveNode("B", "主梁", "2", 1);
    // Alternating flags make a shift by one place visible.
    constraint.setConstraint(true, false, true, false, true, false);
    q.addMasterSlave(constraint);
    FreedomRelease release("释放1", "Global");
    release.setNode("主梁", "4", 1);
    release.setFreedom(false, true, false, true, false, true, false);
    q.addFreedomRelease(release);
    ElasticConnection elastic("弹性1");
    elastic.setNode1("A", "主梁", "3", 0);
    elastic.setNode2("B", "墩1", "1", 1);
    elastic.setData(1, 2, 3, 4, 5, 6);
    q.addElasticConnection(elastic);
    // Only the name is set; the other members go through the round trip with their defaults.
    NonlinearConnection nonlinear;
    nonlinear.name = "非线性1";
    q.addNonlinear(nonlinear);

    EarthquakeDamping damping("阻尼器1");
    damping.node1.setData("主梁", "1", 0);
    damping.node2.setData("墩1", "墩顶", 1);
    damping.connectPos = "0.5";
    damping.m_bground = true;
    damping.directionAngle = u8"９０";
    damping.stiffnessCoeff = "1e5";
    damping.dampingFactor = "2000";
    damping.dampingExponent = "0.30";
    q.addDamping(damping);

    EarthquakePlasticHinge hinge("铰1");
    hinge.node.setData("墩1", "2", 0);
    hinge.timeHistoryParam = yieldFrom(1);
    hinge.pushOverParam = yieldFrom(100);
    hinge.strengthParam = yieldFrom(-50.5);
    hinge.totalVRatio = 0.75;
    q.addPlasticHinge(hinge);

    ResponseSpectrum spectrum;
    spectrum.hRule = "规范反应谱";
    spectrum.hRulePtr.g = "0.10";
    spectrum.vRulePtr.period = u8"０.４５";
    spectrum.vAngle = "45.0";
    spectrum.oFfsetForce = "偏心";
    q.setResponseSpectrum(spectrum);

    SeismicWave wave;
    wave.name = "El Centro";
    // Two points are enough to show both separators of the wave text: 0,0.1;0.02,-0.25.
    wave.addData(0, 0.1);
    wave.addData(0.02, -0.25);
    q.addWave(wave);

    TimeHistory history;
    history.name = "时程1";
    history.lWave = "El Centro";
    history.stepNum = 1000;
    history.period2 = 1.5;
    q.addTHistory(history);

    // The pushover has lists of its own. Filling them here sends two levels of nesting through the
    // JSON of the case.
    EarthquakePushover pushover;
    pushover.setData("推覆1", 0.2, "规范", true, true);
    pushover.addCheckPoint({"墩1", "5"}, "X", "1.2");
    pushover.addPileCapForce("承台1", 10, 0, -2.5, 0, 0, 0, "整体坐标系");
    pushover.addLinearLoad("Z", {"主梁", "1"}, 10.5, {"主梁", "2"}, 12.0);
    pushover.addPointLoad(ConcentratedLoadInfo{"主梁|3", "整体", 0, 0, -1, 0, 0, 0});
    pushover.addMovingValue(1, "墩1", "8", "X", "0.35");
    q.addPushover(pushover);
    return q;
}

} // namespace

TEST(EarthquakeJsonInterface, NewCaseJsonForm)
{
    const json j = toJson(EarthquakeJsonInterface());
    EXPECT_EQ(keysOf(j), caseKeys);
    EXPECT_EQ(j.at("name"), "");
    EXPECT_EQ(j.at("general"), toJson(EarthquakeAnalysisGeneral()));
    // The comparison above has the same defaults on both sides and would still hold if a default
    // changed. The literal values here are what notices such a change.
    EXPECT_EQ(j.at("general").at("modNumber"), "50");
    EXPECT_EQ(j.at("general").at("timeHistoryRule"), u8"取最值");
    EXPECT_EQ(j.at("general").at("checkMethod"), u8"规范标准值");
    EXPECT_EQ(j.at("general").at("outputNormalSecStrengthByM"), true);
    EXPECT_EQ(j.at("responseSpectrums"), toJson(ResponseSpectrum()));
    EXPECT_EQ(j.at("responseSpectrums").at("hRulePtr").at("level"), u8"乙");
    // The loads are an object with two lists, not a list, and so stand outside the loop below.
    EXPECT_EQ(j.at("loads"), json::parse(R"({"linearLoad":[],"pointLoad":[]})"));
    // A list without entries has to be written as [], which json does not treat as equal to null;
    // at() also fails if the key is left out.
    for (const char* key : {"pointMass", "linerMass", "flexuralRigiditys", "supports", "constraints",
                            "freedomReleases", "elasticConnections", "nonlinearConnections", "dampings",
                            "plasticHinges", "waves", "timeHistories", "pushovers"})
        EXPECT_EQ(j.at(key), json::array()) << key;

    EXPECT_EQ(EarthquakeJsonInterface("地震2").name, "地震2");
}

TEST(EarthquakeJsonInterface, BuildersFillTheirLists)
{
    const EarthquakeJsonInterface q = fullCase();
    EXPECT_EQ(q.name, "地震1");
    // ASSERT ends the test when the size is wrong, so the lines below do not index into an empty
    // vector.
    ASSERT_EQ(q.pointMass.size(), 1u);
    EXPECT_EQ(q.pointMass[0].pos.getStr(), "0|主梁|5|0.5|0|0");
    EXPECT_EQ(q.pointMass[0].mass, 12.5);
    EXPECT_EQ(q.pointMass[0].direction, "");
    ASSERT_EQ(q.linerMass.size(), 1u);
    EXPECT_EQ(q.linerMass[0].endPos.getStr(), "1|主梁|跨中|0|1|0");
    EXPECT_EQ(q.loads.linearLoad.size(), 1u);
    EXPECT_EQ(q.loads.pointLoad.size(), 1u);
    EXPECT_EQ(q.flexuralRigiditys, (std::vector<std::vector<std::string>>{{"主梁", "1", "2", "0.8", "0.9"},
                                                                          {"墩1", "0|墩1|5|1"}}));
    ASSERT_EQ(q.supports.size(), 3u);
    EXPECT_EQ(q.supports[0].name, "S1");
    EXPECT_EQ(q.supports[2].flx[2].dCoefficient, "1.5");
    EXPECT_FALSE(q.supports[2].flx[2].bStiffness);
    EXPECT_EQ(q.constraints.size(), 1u);
    EXPECT_EQ(q.freedomReleases.size(), 1u);
    EXPECT_EQ(q.elasticConnections.size(), 1u);
    EXPECT_EQ(q.nonlinearConnections.size(), 1u);
    EXPECT_EQ(q.dampings.size(), 1u);
    EXPECT_EQ(q.plasticHinges.size(), 1u);
    EXPECT_EQ(q.responseSpectrums.hRule, "规范反应谱");
    EXPECT_EQ(q.waves.size(), 1u);
    EXPECT_EQ(q.timeHistories.size(), 1u);
    EXPECT_EQ(q.pushovers.size(), 1u);

    // The three support builders draw one ID each; the case, its dampers,
    // hinges, spectrum and waves draw none.
    const int64_t start = drawID();
    EarthquakeJsonInterface c("n");
    c.addDamping(EarthquakeDamping("d"));
    c.addPlasticHinge(EarthquakePlasticHinge("h"));
    c.setResponseSpectrum(ResponseSpectrum());
    c.addWave(SeismicWave());
    c.addSXSupport("S", "C", "1", 0, "");
    c.addZXSupport("S", "C", "1", 0, "");
    // Called once for each pattern, plain and with its own coefficient, because both have to draw
    // exactly one ID.
    c.addSXSupport2(1, 0, 0, "S", "C", "1", 0, "");
    c.addSXSupport2(3, 0, 5, "S", "C", "1", 0, "");
    c.addStiffnessFactor("C", "1", 0);
    c.addPointMass({"C", "1"}, 1);
    // The check draws an ID itself. Four supports take start + 1 to start + 4, so this draw gives
    // start + 5.
    EXPECT_EQ(drawID(), start + 5);
}

TEST(EarthquakeJsonInterface, SXSupport2FollowsKindAndThreshold)
{
    const auto fixOf = [](const BoundarySupport& s) {
        std::string text;
        for (const GSupport& g : s.flx)
            text += std::string(g.bStiffness ? "1" : "0") + ":" + g.dCoefficient + " ";
        return text;
    };
    // The plain SX support serves as the reference, both for the first case of the table and for
    // the comparison of whole records at the end.
    EarthquakeJsonInterface plain;
    plain.addSXSupport("S", "墩1", "3", 2, "底");
    // Kind and k2 decide the pattern, and k1 does not: 20000 with k2 = 0.5 still gives the stiff
    // third item, while k1 = 9 appears with both patterns. The limit itself, k2 = 1.0, belongs to
    // the stiff side.
    const struct {
        int kind;
        double k1, k2;
        std::string fix;
    } cases[] = {
        {2, 9.0, 5.0, fixOf(plain.supports[0])},
        {3, 9.0, 1.0, "0:0 0:0 1:0 0:0 0:0 0:0 0:0 "},
        {3, 9.0, 1.5, "0:0 0:0 0:1.5 0:0 0:0 0:0 0:0 "},
        {5, 20000.0, 0.5, "0:0 0:0 1:0 0:0 0:0 0:0 0:0 "},
    };
    for (const auto& c : cases) {
        EarthquakeJsonInterface q;
        q.addSXSupport2(c.kind, c.k1, c.k2, "S", "墩1", "3", 2, "底");
        ASSERT_EQ(q.supports.size(), 1u);
        EXPECT_EQ(fixOf(q.supports[0]), c.fix) << c.kind << " " << c.k2;
        EXPECT_EQ(q.supports[0].node.m_select_method, 2);
    }
    EarthquakeJsonInterface kind2;
    kind2.addSXSupport2(2, 9.0, 5.0, "S", "墩1", "3", 2, "底");
    json a = toJson(kind2.supports[0]);
    json b = toJson(plain.supports[0]);
    // Each builder drew an ID of its own, so the two records differ there by design. With the IDs
    // taken out, the rest has to match in full.
    a.erase("id");
    b.erase("id");
    EXPECT_EQ(a, b);
}

TEST(EarthquakeJsonInterface, FullCaseRoundTrip)
{
    const EarthquakeJsonInterface q = fullCase();
    const json j = toJson(q);
    EXPECT_EQ(keysOf(j), caseKeys);
    // Guards fullCase rather than the writer: a list left empty would pass the round trip without
    // testing its records. Only lists at the top level are looked at, not those inside loads or a
    // pushover.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_array()) {
            EXPECT_FALSE(it.value().empty()) << it.key();
        }
    }

    const EarthquakeJsonInterface back = expectStableText(q);
    EXPECT_EQ(back.name, "地震1");
    EXPECT_EQ(back.general.modNumber, u8"６０");
    EXPECT_EQ(back.general.dampingRatio, "0.050");
    EXPECT_EQ(back.general.note, "备注");
    EXPECT_EQ(back.responseSpectrums.vRulePtr.period, u8"０.４５");
    EXPECT_EQ(back.responseSpectrums.hRulePtr.g, "0.10");
    EXPECT_EQ(back.responseSpectrums.vAngle, "45.0");
    EXPECT_EQ(back.dampings.at(0).directionAngle, u8"９０");
    EXPECT_EQ(back.dampings.at(0).dampingExponent, "0.30");
    EXPECT_EQ(back.flexuralRigiditys, q.flexuralRigiditys);
    // The ID comes from the JSON; drawing a new one on reading would break this.
    EXPECT_EQ(back.supports.at(2).id, q.supports.at(2).id);
    EXPECT_EQ(back.plasticHinges.at(0).strengthParam.tostring(), q.plasticHinges[0].strengthParam.tostring());
    EXPECT_EQ(back.waves.at(0).getWave(), "0,0.1;0.02,-0.25");
    // The text of a pile cap force ends with a comma after the last field, so the expected text
    // needs it too.
    EXPECT_EQ(back.pushovers.at(0).pilecapForces.at(0).tostring(), "承台1,10,0,-2.5,0,0,0,整体坐标系,");
    EXPECT_EQ(back.loads.pointLoad.at(0).getStr(), q.loads.pointLoad[0].getStr());
    EXPECT_EQ(back.loads.linearLoad.at(0).getStr(), q.loads.linearLoad[0].getStr());
}

TEST(EarthquakeJsonInterface, ReadRules)
{
    const EarthquakeJsonInterface original = fullCase();
    const json j = toJson(original);
    // Every key is needed: the two unchecked ones are reported like the rest.
    expectEveryKeyRequired<EarthquakeJsonInterface>(j);

    // The rows replace those held: reading into a filled case keeps two.
    EarthquakeJsonInterface filled = original;
    from_json(j, filled);
    EXPECT_EQ(filled.flexuralRigiditys.size(), 2u);
    // Comparing the whole case extends the check to the other lists: if one of them were appended
    // to, it would come out twice as long.
    EXPECT_EQ(toJson(filled), j);

    // A list value that is not an array leaves the list as it was.
    json notArrays = j;
    for (const char* key : {"flexuralRigiditys", "supports", "dampings", "pushovers"})
        notArrays[key] = "x";
    // Has to start from a filled case. In a new one the lists are empty anyway, and a list that
    // was cleared would look the same as one left alone.
    EarthquakeJsonInterface kept = original;
    from_json(notArrays, kept);
    EXPECT_EQ(toJson(kept), j);

    // Unlike a list that is not an array, these faults are errors. An array where an object
    // belongs gives 305, and a value of the wrong kind gives 302. The last two rows show that
    // leniency ends at the outer list: a row holding a number and a row that is a bare text are
    // both refused.
    const struct {
        const char* key;
        json value;
        int error;
    } wrong[] = {
        {"responseSpectrums", json::array({toJson(ResponseSpectrum())}), 305},
        {"general", json::array(), 305},
        {"name", 1, 302},
        {"flexuralRigiditys", json::array({json::array({"C", 5})}), 302},
        {"flexuralRigiditys", json::array({"C"}), 302},
    };
    for (const auto& w : wrong) {
        json copy = j;
        copy[w.key] = w.value;
        // A new target for each fault keeps a read that stopped halfway from affecting the next
        // one.
        EarthquakeJsonInterface fresh;
        EXPECT_EQ(jsonErrorId([&] { from_json(copy, fresh); }), w.error) << w.key;
    }
}
