/*
 * Checks the seismic input records: the response spectrum with its two nested rules, the wave with
 * its list of points, and the time history. Default forms are pinned first, then filled records
 * are written and read back, then wrong types and missing keys are tried against from_json.
 * Spectrum values such as g and period are texts even where they look like numbers, while the wave
 * and time history hold real numbers. A wave has two separate outputs, the rounded text of getWave
 * and the JSON list of pairs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/ResponseSpectrum.h"
#include "analysis/SeismicWave.h"
#include "analysis/TimeHistory.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// The default of both hRulePtr and vRulePtr, so it is inserted twice into the expected spectrum.
// It has to be UTF-8 because it is parsed as JSON.
const char* kDefaultRule =
    u8R"({"category":"I0","coefficient":"1.0","g":"0.005","level":"乙","period":"0.35","type":"II"})";

// Sets different members in hRulePtr and vRulePtr, so that a read which mixed up the two rules
// would show.
ResponseSpectrum filledSpectrum()
{
    ResponseSpectrum s;
    s.hRule = "公路桥梁抗震设计规范";
    s.vRule = "竖向规范";
    s.hRulePtr.category = "B";
    s.hRulePtr.g = u8"0.15ｇ"; // held texts keep the file's bytes
    s.hRulePtr.period = "0.45";
    s.hRulePtr.coefficient = "1.3";
    s.hRulePtr.level = "甲";
    s.vRulePtr.type = "III";
    s.hFunction = "函数1";
    s.vFunction = "函数2";
    s.calcDirection = "X+Y";
    s.combinationMethod = "CQC";
    s.directionCombination = "SRSS";
    s.effectRule = "E1";
    s.vAngle = "30.0";
    s.oFfsetForce = "偏心";
    return s;
}

} // namespace

TEST(ResponseSpectrum, DefaultForm)
{
    // Parsed trees are compared here, not dumped texts, so key order and spacing in the expected
    // string do not matter.
    const json expected = json::parse(std::string(R"({"calcDirection":"","combinationMethod":"",)") +
                                      R"("directionCombination":"","effectRule":"","hFunction":"","hRule":"",)" +
                                      R"("hRulePtr":)" + kDefaultRule + R"(,"oFfsetForce":"","vAngle":"",)" +
                                      R"("vFunction":"","vRule":"","vRulePtr":)" + kDefaultRule + "}");
    EXPECT_EQ(toJson(ResponseSpectrum()), expected);
    EXPECT_EQ(RulePtr().level, "乙");
}

TEST(ResponseSpectrum, RoundTripKeepsHeldTexts)
{
    const ResponseSpectrum s = filledSpectrum();
    const json j = toJson(s);
    EXPECT_EQ(j.at("hRule"), u8"公路桥梁抗震设计规范");
    EXPECT_EQ(j.at("hRulePtr").at("level"), u8"甲");

    const ResponseSpectrum back = expectStableText(s);
    EXPECT_EQ(back.hRule, "公路桥梁抗震设计规范"); // converted back to code page 936
    EXPECT_EQ(back.oFfsetForce, "偏心");
    EXPECT_EQ(back.hRulePtr.g, u8"0.15ｇ");
    EXPECT_EQ(back.hRulePtr.period, "0.45");
    EXPECT_EQ(back.hRulePtr.coefficient, "1.3");
    EXPECT_EQ(back.vAngle, "30.0");
    EXPECT_EQ(back.vRulePtr.type, "III");

    expectEveryKeyRequired<ResponseSpectrum>(j);
    // The nested rule has its own required keys, so it is checked separately from the spectrum
    // around it.
    expectEveryKeyRequired<RulePtr>(j.at("hRulePtr"));
}

TEST(ResponseSpectrum, ReadErrors)
{
    json rule = toJson(RulePtr());
    rule.erase("g");
    rule.erase("period");
    RulePtr r;
    try {
        from_json(rule, r);
        ADD_FAILURE() << "a rule without g was read";
    } catch (const json::out_of_range& e) {
        // The full message is needed: with two keys missing, the error number 403 would be the
        // same for either.
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.403] key 'g' not found at g"); // g is read before period
    }

    for (const char* key : {"g", "period", "coefficient", "vAngle"}) {
        // vAngle is a key of the spectrum itself, while the others sit inside hRulePtr; the lookup
        // picks the place where the key exists. Using [] on the wrong level would add a new key
        // and leave the real one valid.
        json j = toJson(ResponseSpectrum());
        (j.contains(key) ? j[key] : j["hRulePtr"][key]) = 0.35;
        ResponseSpectrum s;
        EXPECT_EQ(jsonErrorId([&] { from_json(j, s); }), 302) << key;
    }

    // One object, never an array of them.
    ResponseSpectrum s;
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array({toJson(ResponseSpectrum())}), s); }), 305);
}

TEST(SeismicWave, TextForm)
{
    // Points are joined by ';' with none at the end. Numbers have at most six decimals without
    // trailing zeros and no exponent: 1.2345678 gives 1.234568 and 1e7 gives 10000000. Negative
    // zero keeps its sign.
    const struct {
        std::vector<std::array<double, 2>> points;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{1, 2}}, "1,2"},
        {{{0, 0.5}, {0.02, -0.1}}, "0,0.5;0.02,-0.1"},
        {{{1.2345678, -0.0}, {1e7, 2.5}}, "1.234568,-0;10000000,2.5"},
    };
    for (const auto& c : cases) {
        SeismicWave w;
        for (const auto& p : c.points)
            w.addData(p[0], p[1]);
        // The held points stay exact; only the text from getWave is rounded.
        EXPECT_EQ(w.wave, c.points);
        EXPECT_EQ(w.getWave(), c.text);
    }
}

TEST(SeismicWave, JsonForm)
{
    EXPECT_EQ(toJson(SeismicWave()).dump(), R"({"name":"","wave":[]})");
    SeismicWave w;
    w.name = "El Centro波";
    w.addData(0, 0.5);
    w.addData(0.02, -0.125);
    const json j = toJson(w);
    EXPECT_EQ(j.at("wave").dump(), "[[0.0,0.5],[0.02,-0.125]]");
    const SeismicWave back = expectStableText(w);
    EXPECT_EQ(back.name, "El Centro波");
    EXPECT_EQ(back.wave, w.wave);
    expectEveryKeyRequired<SeismicWave>(j);
}

TEST(SeismicWave, Points)
{
    SeismicWave w;
    from_json(json::parse(R"({"name":"a","wave":[[1,2,3,4],[5.5,-6]]})"), w);
    EXPECT_EQ(w.wave, (std::vector<std::array<double, 2>>{{1, 2}, {5.5, -6}})); // extra numbers are ignored

    // A point with fewer than two numbers raises 401. A point that is not an array, or a
    // coordinate that is not a number, raises 302; true is not taken as 1.
    const struct {
        const char* wave;
        int error;
    } bad[] = {
        {"[[1]]", 401}, {"[[]]", 401}, {"[[1,2],[3]]", 401}, {"[5]", 302}, {R"([[1,"2"]])", 302},
        {"[[true,2]]", 302},
    };
    for (const auto& b : bad) {
        SeismicWave target;
        const json j = json::parse(std::string(R"({"name":"a","wave":)") + b.wave + "}");
        EXPECT_EQ(jsonErrorId([&] { from_json(j, target); }), b.error) << b.wave;
    }

    // A value that is not a list leaves the points held.
    SeismicWave kept;
    kept.addData(1, 2);
    from_json(json::parse(R"({"name":"a","wave":{}})"), kept);
    EXPECT_EQ(kept.wave.size(), 1u);
}

TEST(TimeHistory, JsonForm)
{
    // Two defaults are not zero or empty: iterationNum is 15 and linear is true.
    EXPECT_EQ(toJson(TimeHistory()).dump(),
              R"({"angle":0.0,"deviation":0.0,"iterationNum":15,"lWave":"","linear":true,"method":"","name":"",)"
              R"("period":0.0,"period2":0.0,"stepNum":0.0,"tWave":"","time":0.0,"timeStep":0.0,"vWave":""})");

    TimeHistory h;
    h.name = "时程1";
    h.method = "直接积分";
    h.angle = 45;
    h.lWave = "El Centro波";
    h.tWave = "Taft";
    h.vWave = "竖向波";
    h.time = 20;
    h.timeStep = 0.02;
    h.stepNum = 1000.5; // a number, not a count
    h.linear = false;
    h.deviation = 1e-4;
    h.iterationNum = 30;
    h.period = 0.3;
    h.period2 = 1.2;
    const json j = toJson(h);
    // The kind of number matters: an integer stepNum would lose the half of 1000.5.
    EXPECT_TRUE(j.at("iterationNum").is_number_integer());
    EXPECT_TRUE(j.at("stepNum").is_number_float());
    const TimeHistory back = expectStableText(h);
    EXPECT_EQ(back.stepNum, 1000.5);
    EXPECT_EQ(back.period2, 1.2);
    EXPECT_EQ(back.vWave, "竖向波");
    // Set to false because the default is true, so a key left unread would be noticed.
    EXPECT_FALSE(back.linear);
    expectEveryKeyRequired<TimeHistory>(j);

    for (const char* key : {"linear", "iterationNum", "name"}) {
        json wrong = j;
        // Each key gets a value of a near but wrong type: 1 for the flag, true for the count and
        // the name. A plain get<int>() of the JSON library would accept true as 1, so iterationNum
        // needs a stricter read to give 302.
        wrong[key] = key == std::string("linear") ? json(1) : json(true);
        TimeHistory target;
        EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), 302) << key;
    }
}
