/*
 * Checks the JSON form of KQ4ModelGeneral: its key set and defaults, a round trip that must give
 * the same text, and what a read does with missing or wrong values. filled() builds the sample
 * object through the class's own setters, and the round trip, the error test and the golden text
 * start from it, so a value changed there also changes the literals and the golden file they
 * compare with. Some texts are converted to code page 936 on reading and others stay UTF-8, which
 * the round trip checks member by member.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/IDManager.h"
#include "core/Json.h"
#include "core/tests/JsonTestSupport.h"
#include "core/KQ4ModelGeneral.h"

using namespace Spanwork;
using jsontest::keysOf;

namespace {

// Compared as a whole set, so a key added to the writer fails the tests just as a dropped one
// does, until it is listed here.
const std::set<std::string> kGeneralKeys = {
    "m_nType", "m_description", "m_calcCode", "m_dGama0", "m_dRH", "m_corrosion", "m_modeType",
    "m_constraints", "m_bFx", "m_bFy", "m_bFz", "m_bMx", "m_bMy", "m_bMz", "m_bPreStress", "m_bShrink",
    "m_bCreep", "m_bLiveLoad", "m_bLiveLoadLayout", "m_bLongHorForceCalc", "m_bStable", "m_bVibration",
    "m_bOverTurnCalc", "m_bEarthQuakeCalc", "m_bCheck", "m_bAdjustTendon", "m_bAdjustCable", "m_bInitPos",
    "m_bMomentAdjust", "m_nSteelStressPoint", "m_bGeoNolinear", "m_bGeoRigid", "m_bNeedStrAnl",
    "m_dStiffEleStiffAdjustCoeff", "m_changingConstructStageMaterialE", "m_nSubDivType", "m_vecSubDiv",
    "m_Crit_F", "m_Crit_Disp", "m_dVerticalStep", "m_dHorizontalStep", "m_nMaxLostMode",
    "m_nMaxVibrationMode", "m_vecComponentGroup", "m_vecNodeLink", "m_dHorStep", "m_modelFontSize",
    "m_initPosComponents"};

// Many values differ from the defaults, such as m_dGama0 at 1.0 against 1.1, so that a member lost
// in reading shows up in the second dump.
KQ4ModelGeneral filled()
{
    KQ4ModelGeneral g;
    g.m_nType = 4;
    g.SetCommonItem(u8"说明", u8"2015公路规范", 1.0, 0.55, u8"Ⅱ类", u8"空间杆系");
    g.SetConstraints("Fx;Fy", 1, 0, 1, 0, 1, 0);
    g.SetCalcContent(0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1);
    g.SetCalcSetting(1, 1, 3, 1, 1, 1, 0.85, 1, 2, {{3, 2}});
    // Goes behind the {3, 2} passed to SetCalcSetting, so the list holds day 3 and then day 10.
    g.addVecSubDiv(10, 4);
    g.setNonlinearPtr(500.0, 0.002);
    g.m_dVerticalStep = 0.5;
    g.m_dHorizontalStep = 0.25;
    g.m_nMaxLostMode = 6;
    g.m_nMaxVibrationMode = 12;
    g.addComponentGroup(u8"组1", {u8"左边梁", "G2"});
    g.addNodeSet({"G1.1", "G2.1"});
    // An empty set must survive as [] in m_vecNodeLink and not be dropped.
    g.addNodeSet({});
    g.m_dHorStep = 2.5;
    g.m_modelFontSize = 300.0;
    // The two components get consecutive numbers, which the round trip must read back and not draw
    // again.
    g.addPosComponent(u8"左边梁");
    g.addPosComponent("G2");
    return g;
}

// Compares through the written form, so members that are not written do not count.
void expectEqual(const KQ4ModelGeneral& a, const KQ4ModelGeneral& b)
{
    json ja, jb;
    to_json(ja, a);
    to_json(jb, b);
    EXPECT_EQ(ja.dump(), jb.dump());
}

} // namespace

TEST(ModelGeneral, DefaultsAndKeys)
{
    KQ4ModelGeneral g;
    json j;
    to_json(j, g);
    EXPECT_EQ(keysOf(j), kGeneralKeys);
    EXPECT_EQ(j.size(), 48u);
    EXPECT_EQ(j["m_calcCode"], u8"2018公路规范");
    EXPECT_EQ(j["m_corrosion"], u8"Ⅰ类");
    // Spelled as bytes, so the check of the code page 936 form does not depend on how the compiler
    // encodes a literal.
    EXPECT_EQ(g.m_corrosion, "\xA2\xF1\xC0\xE0");
    EXPECT_EQ(j["m_modeType"], u8"空间杆系");
    EXPECT_EQ(j["m_nSteelStressPoint"], 2);
    EXPECT_EQ(j["m_nMaxLostMode"], 2);
    EXPECT_EQ(j["m_nMaxVibrationMode"], 2);
    EXPECT_EQ(j["m_Crit_F"], 1000.0);
    EXPECT_EQ(j["m_Crit_Disp"], 0.0001);
    EXPECT_EQ(j["m_dHorStep"], 1.0);
    EXPECT_EQ(j["m_modelFontSize"], 500.0);
    EXPECT_EQ(j["m_dStiffEleStiffAdjustCoeff"], 1.0);
    EXPECT_EQ(j["m_dGama0"], 1.1);
    EXPECT_EQ(j["m_dRH"], 0.8);
    // Switches are integers, not booleans; doubles stay floats.
    EXPECT_TRUE(j["m_bPreStress"].is_number_integer());
    EXPECT_EQ(j["m_bPreStress"], 1);
    EXPECT_EQ(j["m_bLiveLoadLayout"], 0);
    EXPECT_TRUE(j["m_dVerticalStep"].is_number_float());
    for (const char* list : {"m_vecSubDiv", "m_vecComponentGroup", "m_vecNodeLink", "m_initPosComponents"})
        EXPECT_EQ(j[list], json::array()) << list;
}

TEST(ModelGeneral, FilledRoundTrip)
{
    const KQ4ModelGeneral g = filled();
    json j;
    to_json(j, g);
    EXPECT_EQ(j["m_vecNodeLink"].dump(), R"([[{"m_strExpression":"G1.1"},{"m_strExpression":"G2.1"}],[]])");
    EXPECT_EQ(j["m_vecSubDiv"].dump(), R"([{"m_nDay":3,"m_nNum":2},{"m_nDay":10,"m_nNum":4}])");
    ASSERT_EQ(g.m_initPosComponents.size(), 2u);
    EXPECT_EQ(g.m_initPosComponents[1].second, g.m_initPosComponents[0].second + 1);

    KQ4ModelGeneral back;
    from_json(json::parse(j.dump(4)), back);
    expectEqual(g, back);
    // Converted texts come back in code page 936, held ones unchanged.
    EXPECT_EQ(back.m_description, "说明");
    EXPECT_EQ(back.m_calcCode, "2015公路规范");
    EXPECT_EQ(back.m_initPosComponents[0].first, "左边梁");
    EXPECT_EQ(back.m_initPosComponents[0].second, g.m_initPosComponents[0].second);
    EXPECT_EQ(back.m_constraints, "Fx;Fy");
    // Group and component names come back as the UTF-8 they were stored in, unlike the name in
    // m_initPosComponents above.
    EXPECT_EQ(back.m_vecComponentGroup[0].m_strGroup, u8"组1");
    EXPECT_EQ(back.m_vecComponentGroup[0].m_vecComponent[0], u8"左边梁");

    json again;
    to_json(again, back);
    EXPECT_EQ(again.dump(4), j.dump(4));
}

TEST(ModelGeneral, PosComponentsAppendAndValidate)
{
    KQ4ModelGeneral g;
    g.addPosComponent("held");
    json j;
    to_json(j, KQ4ModelGeneral());
    j["m_initPosComponents"] = json::parse(std::string(R"([[")") + u8"左边梁" + R"(", 3005]])");
    from_json(j, g);
    ASSERT_EQ(g.m_initPosComponents.size(), 2u); // appended to what was held
    EXPECT_EQ(g.m_initPosComponents[1].first, "左边梁");
    EXPECT_EQ(g.m_initPosComponents[1].second, 3005);

    // An empty array clears the two held entries, although a filled one appends to them.
    j["m_initPosComponents"] = json::array();
    from_json(j, g);
    EXPECT_TRUE(g.m_initPosComponents.empty());

    // Covers a value that is no array, an entry that is no array, a pair without its number, a
    // name that is no text, and a number given as text or with a fraction. All must give 302;
    // other exception types are not caught and fail the test.
    for (const char* bad : {"null", "5", R"([["a"]])", R"([[1, 2]])", R"([["a", "b"]])", R"([["a", 1.5]])", R"([7])"}) {
        j["m_initPosComponents"] = json::parse(bad);
        KQ4ModelGeneral target;
        try {
            from_json(j, target);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const json::type_error& e) {
            EXPECT_EQ(e.id, 302) << bad;
        }
    }
}

TEST(ModelGeneral, ReadingErrors)
{
    json j;
    to_json(j, filled());
    // The check below erases only keys it finds in j, so the set has to be complete first.
    ASSERT_EQ(keysOf(j), kGeneralKeys);
    jsontest::expectEveryKeyRequired<KQ4ModelGeneral>(j);
    json wrong = j;
    wrong["m_bCheck"] = "1";
    KQ4ModelGeneral g;
    EXPECT_THROW(from_json(wrong, g), json::type_error);
    // Record lists that are not arrays read as empty.
    json nonArray = j;
    nonArray["m_vecSubDiv"] = 5;
    nonArray["m_vecNodeLink"] = json::object();
    // Starts filled, so the empty lists prove that the read cleared them.
    KQ4ModelGeneral h = filled();
    from_json(nonArray, h);
    EXPECT_TRUE(h.m_vecSubDiv.empty());
    EXPECT_TRUE(h.m_vecNodeLink.empty());
}

TEST(ModelGeneral, NodeSetCarriesItsUnwrittenMembers)
{
    TranNodeSet set;
    set.m_strExpression = "G1.1";
    set.m_strText1 = "extra";
    set.m_nValue5 = 9;
    set.m_vecTexts = {"a"};
    // Copying keeps all members, but the JSON form holds only m_strExpression, so the others do
    // not survive a write and read.
    const TranNodeSet copy = set;
    EXPECT_EQ(copy.m_strText1, "extra");
    EXPECT_EQ(copy.m_nValue5, 9);
    json j = set;
    EXPECT_EQ(j.dump(), R"({"m_strExpression":"G1.1"})");
}

// A round trip still passes when writer and reader change together; the stored text catches such a
// change of format.
TEST(ModelGeneral, FilledGeneralKeepsItsText)
{
    jsontest::expectGoldenText("core/tests/golden/fixtures/KQ4ModelGeneral.json", jsontest::toJson(filled()));
}
