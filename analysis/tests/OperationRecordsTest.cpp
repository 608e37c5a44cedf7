/*
 * Checks how several analysis records are written to JSON and read back, and how the shake
 * builders fill one of them. The record tests mostly follow one path: the default record is dumped
 * and compared as exact text, a filled one goes through expectStableText and its result is
 * compared with the source, then altered JSON is given to from_json. The prefix of a literal is
 * part of the expectation: a u8 literal stands for UTF-8 bytes, a plain one for the program's own
 * narrow encoding, and the fields of one record differ in which they hold. Each test builds its
 * own records, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/KQ4OperStageGeneral.h"
#include "analysis/OperationBuckling.h"
#include "analysis/OperationReactionForce.h"
#include "analysis/OperationShakeSelf.h"
#include "analysis/OperationShakeSelfBuilders.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// Gives a fresh record with two point rows of two texts and one uniform row of three. It serves as
// a source to write and also as a target that already holds rows, so that a read which appended
// instead of replacing would show.
OperationShakeSelf filledShake()
{
    OperationShakeSelf s;
    s.modNumber = "20";
    s.loadToQuality = "恒载转质量";
    s.pointLoad = {{"0|主梁|12|0.5|0|0", "3.2"}, {"1|主梁|跨中|0|0|0", "1"}};
    s.uniformLoad = {{"0|主梁|1|0|0|0", "0|主梁|9|0|0|0", "2.5"}};
    return s;
}

} // namespace

TEST(KQ4OperStageGeneral, JsonForm)
{
    // The dump lists keys in sorted order, not in the order of the members. It also fixes the kind
    // of each number: 0.0 for the temperatures, 0 for the duration.
    EXPECT_EQ(toJson(KQ4OperStageGeneral()).dump(),
              R"({"m_dDecreTemp":0.0,"m_dIncreTemp":0.0,"m_nCSDuration":0,"m_negativeLoad":""})");
    KQ4OperStageGeneral g;
    g.m_nCSDuration = 3650;
    g.m_dIncreTemp = 25;
    g.m_dDecreTemp = -20.5;
    g.m_negativeLoad = "负弯矩区";
    const KQ4OperStageGeneral back = expectStableText(g);
    EXPECT_EQ(back.m_negativeLoad, "负弯矩区");
    EXPECT_EQ(back.m_dDecreTemp, -20.5);
    expectEveryKeyRequired<KQ4OperStageGeneral>(toJson(g));

    // Text that looks like a number is refused, not converted: "3650" for the integer key raises
    // type error 302.
    json wrong = toJson(g);
    wrong["m_nCSDuration"] = "3650";
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, g); }), 302);
}

TEST(OperationShakeSelf, TablesWriteAndReadBack)
{
    EXPECT_EQ(toJson(OperationShakeSelf()).dump(),
              R"({"loadToQuality":"","modNumber":"","pointLoad":[],"uniformLoad":[]})");

    OperationShakeSelf s = filledShake();
    s.modNumber = u8"二十"; // held: the file's bytes come back
    const json j = toJson(s);
    // The rows were set from plain literals, but the expected dump is a u8 literal, because the
    // JSON text is UTF-8 whatever encoding the record holds.
    EXPECT_EQ(j.at("pointLoad").dump(), u8R"([["0|主梁|12|0.5|0|0","3.2"],["1|主梁|跨中|0|0|0","1"]])");
    const OperationShakeSelf back = expectStableText(s);
    EXPECT_EQ(back.modNumber, u8"二十");
    EXPECT_EQ(back.loadToQuality, "恒载转质量");
    EXPECT_EQ(back.pointLoad, s.pointLoad);
    EXPECT_EQ(back.uniformLoad, s.uniformLoad);
    expectEveryKeyRequired<OperationShakeSelf>(j);
}

TEST(OperationShakeSelf, TableRows)
{
    json j = toJson(OperationShakeSelf());
    // Rows longer than needed are accepted and cut: a point row keeps its first two texts, a
    // uniform row its first three, so "extra" and "d" are dropped.
    j["pointLoad"] = json::array({json::array({"a", "b", "extra"})});
    j["uniformLoad"] = json::array({json::array({"a", "b", u8"丙", "d"})});
    OperationShakeSelf s = filledShake(); // a read replaces the rows held
    from_json(j, s);
    ASSERT_EQ(s.pointLoad.size(), 1u);
    EXPECT_EQ(s.pointLoad[0], (std::array<std::string, 2>{"a", "b"}));
    ASSERT_EQ(s.uniformLoad.size(), 1u);
    // The cell went in as UTF-8 and is expected as a plain literal, so cells are converted on
    // reading, unlike modNumber.
    EXPECT_EQ(s.uniformLoad[0], (std::array<std::string, 3>{"a", "b", "丙"}));

    // null and an empty object give no rows
    for (const json& none : {json(), json::object(), json::array()}) {
        j["pointLoad"] = none;
        // A new filled target for each case, since an empty table proves something only if rows
        // were there before the read.
        OperationShakeSelf target = filledShake();
        from_json(j, target);
        EXPECT_TRUE(target.pointLoad.empty()) << none;
    }

    // A row that is too short is an error, though one that is too long is not: the missing second
    // text raises out_of_range 401.
    j["pointLoad"] = json::array({json::array({"only one"})});
    EXPECT_EQ(jsonErrorId([&] { from_json(j, s); }), 401);
    j["pointLoad"] = json::array({json::array({"a", 2})});
    EXPECT_EQ(jsonErrorId([&] { from_json(j, s); }), 302);
    j["pointLoad"] = json::array({"not a row"});
    try {
        from_json(j, s);
        ADD_FAILURE() << "a row that is not an array was read";
    } catch (const json::type_error& e) {
        // The whole message is compared because the error number alone would not show the place,
        // here row 0 of pointLoad. A change in the JSON library's wording would therefore fail
        // this check too.
        EXPECT_EQ(std::string(e.what()),
                  "[json.exception.type_error.305] cannot use operator[] with a numeric argument with string at "
                  "pointLoad[0]");
    }
}

TEST(OperationShakeSelf, BuildersStoreModesAndMassRows)
{
    // The mode count arrives as a double and is stored as integer text. Fractions are cut towards
    // zero (12.9 gives 12, -3.7 gives -3), NaN gives 0, and values outside the range of a 32-bit
    // int stop at its nearer limit.
    const struct {
        double value;
        const char* text;
    } modes[] = {{20.0, "20"}, {12.9, "12"}, {-3.7, "-3"}, {0.0, "0"}, {NAN, "0"}, {1e300, "2147483647"},
                 {-1e300, "-2147483648"}};
    for (const auto& m : modes) {
        OperationShakeSelf s;
        detail::setShakeModes(s, m.value, "质量");
        EXPECT_EQ(s.modNumber, m.text) << m.value;
        EXPECT_EQ(s.loadToQuality, "质量");
    }

    OperationShakeSelf s;
    // A node becomes six fields joined by '|'. The first is 0 when the second text is a number
    // ("12") and 1 when it is a name ("T2"). Missing offsets become 0, so does one that is not a
    // number ("x"), and texts after the fifth are dropped.
    detail::appendPointMass(s, "3.2", {"C", "12"});
    detail::appendPointMass(s, "1", {"C", "T2", "x", "0.25", "-1", "ignored"});
    detail::appendPointMass(s, "", {});
    ASSERT_EQ(s.pointLoad.size(), 3u);
    EXPECT_EQ(s.pointLoad[0], (std::array<std::string, 2>{"0|C|12|0|0|0", "3.2"}));
    EXPECT_EQ(s.pointLoad[1], (std::array<std::string, 2>{"1|C|T2|0|0.25|-1", "1"}));
    EXPECT_EQ(s.pointLoad[2], (std::array<std::string, 2>{"0|||0|0|0", ""})); // an empty node counts as a number

    // Each end gets its own leading field: "12" gives 0 and "D" gives 1 in the same row. The mass
    // text comes last.
    detail::appendLinearMass(s, "3.2", {"C", "12", "0.5"}, {"C", "D"});
    ASSERT_EQ(s.uniformLoad.size(), 1u);
    EXPECT_EQ(s.uniformLoad[0], (std::array<std::string, 3>{"0|C|12|0.5|0|0", "1|C|D|0|0|0", "3.2"}));
}

TEST(OperationReactionForce, NoSupportsIsNull)
{
    OperationReactionForce r;
    // An empty supports list is written as null, whereas the tables of OperationShakeSelf and
    // OperationBuckling are written as [].
    EXPECT_EQ(toJson(r).dump(), R"({"name":"","supports":null})");
    r.name = "反力1";
    r.supports = {"支座1", "支座2"};
    const json j = toJson(r);
    EXPECT_EQ(j.at("supports").dump(), u8R"(["支座1","支座2"])");
    const OperationReactionForce back = expectStableText(r);
    EXPECT_EQ(back.supports, r.supports);
    EXPECT_EQ(back.name, "反力1");
    expectEveryKeyRequired<OperationReactionForce>(j);

    // null reads as no supports, also into a filled request
    from_json(json::parse(R"({"name":"","supports":null})"), r);
    EXPECT_TRUE(r.supports.empty());
    EXPECT_EQ(toJson(r).dump(), R"({"name":"","supports":null})");
}

TEST(OperationBuckling, JsonForm)
{
    EXPECT_EQ(toJson(OperationBuckling()).dump(),
              R"({"bucklingCombination":[],"gradientTemp":"","modNumber":"","wholeTemp":""})");
    OperationBuckling b;
    b.modNumber = u8"十";
    b.wholeTemp = "升温";
    b.gradientTemp = "梯度升温";
    b.bucklingCombination = {{"恒载", "1.2"}, {"活载", "1.4"}};
    const json j = toJson(b);
    EXPECT_EQ(j.at("bucklingCombination").dump(), u8R"([["恒载","1.2"],["活载","1.4"]])");
    const OperationBuckling back = expectStableText(b);
    EXPECT_EQ(back.modNumber, u8"十");
    EXPECT_EQ(back.gradientTemp, "梯度升温");
    EXPECT_EQ(back.bucklingCombination, b.bucklingCombination);
    expectEveryKeyRequired<OperationBuckling>(j);

    // Starts with the same two rows as the JSON, so a read that appended would end with four.
    OperationBuckling again = b;
    from_json(j, again);
    EXPECT_EQ(again.bucklingCombination.size(), 2u); // cleared before the rows are read
}
