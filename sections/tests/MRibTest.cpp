/*
 * Tests the rib record MRib and its parameter entries through the builder calls, the JSON form and
 * the reader's handling of altered input. filledRib builds one rib with three parameters, which
 * both the JSON test and the golden-text test use, so a change to it also changes the text held
 * against the golden file. The JSON test writes that rib, reads it back and then feeds changed
 * copies of the same JSON to the reader.
 */
#include <gtest/gtest.h>

#include "sections/MRib.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// The whole key set is compared, not a subset, so a key added to or dropped from the writer has to
// be changed here too.
const Keys ribKeys{"m_bSymetric", "m_bLeftDir", "m_locateType", "m_dthick", "m_strTitle", "m_bBDWY", "m_Parameters",
                   "m_hs",        "m_ts",       "m_bs0",        "m_ts0",    "className",  "m_nType", "m_strThick"};

MRib filledRib()
{
    MRib rib;
    rib.m_bSymetric = 1;
    rib.m_bLeftDir = 0;
    rib.m_locateType = 2;
    rib.m_dthick = 16;
    // After title and type the numbers go to m_hs, m_ts, m_bs0, m_ts0 and m_bBDWY, so 170 is m_bs0
    // and 300 is m_ts0. Type 3 also sets className to UShapeRib.
    rib.addData("闭口加劲肋", 3, 280, 8, 170, 300, 1);
    rib.addParam(280);
    rib.addParameters(u8"0.5*(220)-(20)");
    // This record dies when the function returns, while m_Parameters holds records by value, so
    // the 170 and the flag must be set before the call that adds it.
    MCSectionCoorValue_UI value;
    value.addCoorValue("170", "Uf")->m_dValue = 170;
    value.m_bFlag = 1;
    rib.addParameters(&value);
    rib.m_strThick = u8"t肋";
    return rib;
}

} // namespace

TEST(MRib, DefaultsAndBuilders)
{
    MRib rib;
    EXPECT_EQ(rib.m_bSymetric, 0);
    EXPECT_EQ(rib.m_bLeftDir, 1);
    EXPECT_EQ(rib.m_locateType, 1);
    EXPECT_EQ(rib.className, "");

    // Row order matters: types 7 and -1 leave className as it was, so after type 3 they still show
    // UShapeRib. The fresh rib below gets 7 first and keeps an empty className.
    const struct {
        int type;
        const char* className;
    } kinds[] = {{0, "PlateRib"}, {1, "LShapeRib"}, {2, "TShapeRib"}, {3, "UShapeRib"}, {7, "UShapeRib"},
                 {-1, "UShapeRib"}, {1, "LShapeRib"}};
    for (const auto& k : kinds) {
        rib.addData("板肋JA", k.type, 160, 12, 1, 2, 3);
        EXPECT_EQ(rib.className, k.className) << k.type;
        EXPECT_EQ(rib.m_nType, k.type);
    }
    EXPECT_EQ(rib.m_strTitle, "板肋JA");
    EXPECT_EQ(rib.m_hs, 160.0);
    EXPECT_EQ(rib.m_ts, 12.0);
    EXPECT_EQ(rib.m_bs0, 1.0);
    EXPECT_EQ(rib.m_ts0, 2.0);
    EXPECT_EQ(rib.m_bBDWY, 3);

    MRib fresh;
    fresh.addData("x", 7, 0, 0, 0, 0, 0);
    EXPECT_EQ(fresh.className, "");

    fresh.addParam(12.5);
    fresh.addParam(12);
    // Numbers become text with six significant digits and no trailing zeros.
    fresh.addParam(0.1234567);
    fresh.addParameters("(120) - (20)");
    ASSERT_EQ(fresh.m_Parameters.size(), 4u);
    EXPECT_EQ(fresh.m_Parameters[0].m_strExp, "12.5");
    EXPECT_EQ(fresh.m_Parameters[1].m_strExp, "12");
    EXPECT_EQ(fresh.m_Parameters[2].m_strExp, "0.123457");
    EXPECT_EQ(fresh.m_Parameters[3].get_strExp(), "(120) - (20)");
    EXPECT_EQ(fresh.m_Parameters[0].m_strValue, "");
    EXPECT_EQ(fresh.m_Parameters[0].m_dValue, 0.0);
}

TEST(MCSectionCoorValue_UI, Operations)
{
    MCSectionCoorValue_UI value;
    EXPECT_EQ(value.addValue("10"), &value);
    EXPECT_EQ(value.addExp("B/2"), &value);
    EXPECT_EQ(value.get_strValue(), "10");
    EXPECT_EQ(value.get_strExp(), "B/2");
    EXPECT_EQ(value.addCoorValue("20", "H")->get_strValue(), "20");
    EXPECT_EQ(value.m_strExp, "H");

    EXPECT_EQ(keysOf(toJson(value)), (Keys{"m_strValue", "m_strExp", "m_dValue", "m_bFlag"}));
    value.addExp(u8"宽度/2");
    value.m_dValue = 2.5;
    value.m_bFlag = 1;
    const MCSectionCoorValue_UI back = expectStableText(value);
    EXPECT_EQ(back.m_strExp, u8"宽度/2"); // held
    EXPECT_EQ(back.m_bFlag, 1);
    expectEveryKeyRequired<MCSectionCoorValue_UI>(toJson(value));
}

TEST(MRib, Json)
{
    const json empty = toJson(MRib());
    EXPECT_EQ(keysOf(empty), ribKeys);
    EXPECT_EQ(empty["m_Parameters"], json::array());
    EXPECT_TRUE(empty["m_bLeftDir"].is_number_integer());

    const MRib rib = filledRib();
    const json j = toJson(rib);
    // The title is converted to UTF-8 on writing and back on reading. m_strThick and m_strExp pass
    // through unchanged, and dump throws on invalid UTF-8, hence their u8 literals in filledRib.
    EXPECT_EQ(j["m_strTitle"], u8"闭口加劲肋");
    EXPECT_EQ(j["className"], "UShapeRib");
    const MRib back = expectStableText(rib);
    EXPECT_EQ(back.m_strTitle, "闭口加劲肋");
    EXPECT_EQ(back.m_strThick, u8"t肋"); // held
    ASSERT_EQ(back.m_Parameters.size(), 3u);
    EXPECT_EQ(back.m_Parameters[1].m_strExp, u8"0.5*(220)-(20)");
    EXPECT_EQ(back.m_Parameters[2].m_dValue, 170.0);
    EXPECT_EQ(back.m_locateType, 2);

    expectEveryKeyRequired<MRib>(j);
    expectEveryKeyRequired<MRib>(empty);

    // A non-array parameter list leaves the list as it was; an array replaces it.
    json odd = j;
    odd["m_Parameters"] = "none";
    MRib target = filledRib();
    from_json(odd, target);
    EXPECT_EQ(target.m_Parameters.size(), 3u);
    from_json(empty, target);
    EXPECT_TRUE(target.m_Parameters.empty());
    // The second read must still leave 3 entries, not 6.
    from_json(j, target);
    from_json(j, target);
    EXPECT_EQ(target.m_Parameters.size(), 3u);

    json wrong = j;
    wrong["m_bLeftDir"] = true;
    // 302 is nlohmann's type error: true is not taken as the integer 1.
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), 302);
    json badValue = j;
    badValue["m_Parameters"][0].erase("m_bFlag");
    // 403 is nlohmann's missing-key error, here raised from inside a list entry.
    EXPECT_EQ(jsonErrorId([&] { from_json(badValue, target); }), 403);
}

TEST(MRib, FilledRibKeepsItsText) { expectGoldenText("sections/tests/golden/fixtures/MRib.json", toJson(filledRib())); }

TEST(MRib, NullParameterRecordIsIgnored)
{
    MRib rib;
    rib.addParameters("1");
    // The cast names the record overload, since addParameters also takes text.
    rib.addParameters(static_cast<MCSectionCoorValue_UI*>(nullptr));
    ASSERT_EQ(rib.m_Parameters.size(), 1u);
    EXPECT_EQ(rib.m_Parameters[0].m_strExp, "1");
}
