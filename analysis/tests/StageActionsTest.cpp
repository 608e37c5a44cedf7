/*
 * Checks the records of the construction stage actions: their default keys, their text encodings
 * and how strictly they are read. Constructors fill the cable and overturn records, and the
 * results go through expectStableText and from_json. Which texts are converted on reading differs
 * from field to field, so the expected literals mix u8 and plain ones on purpose.
 */
#include <gtest/gtest.h>

#include "analysis/StageActions.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(StageActions, DefaultKeySetsAndEveryKeyRequired)
{
    EXPECT_EQ(toJson(ComponentInstallUninstall()).dump(), R"({"component":"","componentPart":"","option":""})");
    EXPECT_EQ(toJson(TendonInstallUninstall()).dump(), R"({"option":"","tendonGroup":"","tendonName":""})");
    EXPECT_EQ(toJson(GradientTemperature()).dump(), R"({"component":"","name":"","temMode":""})");
    EXPECT_EQ(toJson(HangBasket()).dump(),
              R"({"anchor":"","forward":"","install":"","pouring":"","uninstall":""})");
    EXPECT_EQ(toJson(AdjustChain()).dump(), R"({"m_adjustType":"","m_cableGroup":"","m_cableNum":"","m_force":0.0})");
    EXPECT_EQ(toJson(PreventOverturn()).dump(), R"({"name":"","num":"","point":[]})");

    // Unchecked keys are reported like the required ones.
    expectEveryKeyRequired<ComponentInstallUninstall>(toJson(ComponentInstallUninstall()));
    expectEveryKeyRequired<TendonInstallUninstall>(toJson(TendonInstallUninstall()));
    expectEveryKeyRequired<GradientTemperature>(toJson(GradientTemperature()));
    expectEveryKeyRequired<HangBasket>(toJson(HangBasket()));
    expectEveryKeyRequired<AdjustChain>(toJson(AdjustChain()));
    expectEveryKeyRequired<PreventOverturn>(toJson(PreventOverturn()));
}

TEST(StageActions, HangBasketConvertsOnlyTheInstallText)
{
    // The values follow the member order: install, pouring, anchor, forward, uninstall. The dump
    // sorts its keys, so its order is no guide here.
    HangBasket basket{u8"安装挂篮", u8"浇筑", u8"锚固", u8"前移", u8"拆除挂篮"};
    const json j = toJson(basket);
    EXPECT_EQ(j.at("install"), u8"安装挂篮");
    EXPECT_EQ(j.at("uninstall"), u8"拆除挂篮");

    const HangBasket back = expectStableText(basket);
    // This text went in as UTF-8 and comes back converted, so a basket read back need not equal,
    // byte for byte, the one written.
    EXPECT_EQ(back.install, "安装挂篮"); // code page 936
    EXPECT_EQ(back.pouring, u8"浇筑");   // the file's bytes
    EXPECT_EQ(back.anchor, u8"锚固");
    EXPECT_EQ(back.forward, u8"前移");
    EXPECT_EQ(back.uninstall, u8"拆除挂篮");
}

TEST(StageActions, AdjustChainForm)
{
    // The arguments are cable group, cable number, force and adjust type. The number is a text, so
    // a JSON 3 for it is refused below.
    const AdjustChain chain("拉索组1", "3", 1500.0, "索力");
    const json j = toJson(chain);
    EXPECT_EQ(j.dump(), std::string(R"({"m_adjustType":")") + u8"索力" + R"(","m_cableGroup":")" + u8"拉索组1" +
                            R"(","m_cableNum":"3","m_force":1500.0})");

    const AdjustChain back = expectStableText(chain);
    EXPECT_EQ(back.m_cableGroup, "拉索组1");
    EXPECT_EQ(back.m_cableNum, "3");
    EXPECT_EQ(back.m_force, 1500.0);
    EXPECT_EQ(back.m_adjustType, "索力");

    // The held cable number keeps the file's bytes.
    json file = j;
    file["m_cableNum"] = u8"三";
    AdjustChain read;
    from_json(file, read);
    EXPECT_EQ(read.m_cableNum, u8"三");

    file["m_cableNum"] = 3;
    EXPECT_EQ(jsonErrorId([&] { from_json(file, read); }), 302);
    // Starts again from the good JSON, so that the bad m_cableNum cannot cause the error expected
    // for m_force.
    file = j;
    file["m_force"] = "1500";
    EXPECT_EQ(jsonErrorId([&] { from_json(file, read); }), 302);
}

TEST(StageActions, PreventOverturnCutsOnlyAtTheTwoCharacterSeparator)
{
    // Only ",;" separates points; a lone comma or semicolon stays part of the name. Two separators
    // in a row give an empty point between them, but one at the end adds nothing, and an empty
    // text gives no points.
    const struct {
        const char* points;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,;b", {"a", "b"}},
        {"a,b;c", {"a,b;c"}},
        {"", {}},
        {"a,;,;b", {"a", "", "b"}},
        {"a,;b,;", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreventOverturn("n", "1", c.points).point, c.expected) << c.points;

    PreventOverturn item("抗倾覆1", "2", "G1-S0,;G1-S2");
    const PreventOverturn back = expectStableText(item);
    EXPECT_EQ(back.name, "抗倾覆1");
    EXPECT_EQ(back.point, (std::vector<std::string>{"G1-S0", "G1-S2"}));

    // Reading into a filled record gives exactly the file's points.
    PreventOverturn filled("x", "9", "old1,;old2,;old3");
    from_json(toJson(item), filled);
    EXPECT_EQ(filled.point, item.point);

    json bad = toJson(item);
    // The first entry is valid, so the error shows that later entries are checked as well.
    bad["point"] = json::array({"p", 1});
    EXPECT_EQ(jsonErrorId([&] { from_json(bad, filled); }), 302);
}
