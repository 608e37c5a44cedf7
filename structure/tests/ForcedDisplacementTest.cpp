/*
 * Checks two records of forced displacement through JSON: one with numeric components and an ID,
 * the other holding its values as texts. Both tests fill an object, write it, parse the text into
 * a fresh object and compare the JSON forms as well as single members.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/ForcedDisplacement.h"

using namespace Spanwork;

TEST(ForcedDisplacement, SettlementRoundTrip)
{
    const int64_t before = KQSW_IDManager::maxID;
    ForcedDisplacement d("支座沉降1", "左边梁永久支座1");
    EXPECT_EQ(d.id, lowID(before));
    const json untouched = d;
    for (const char* key : {"dx", "dy", "dz", "rx", "ry", "rz"})
        EXPECT_EQ(untouched.at(key), 0.0) << key;

    d.setData(0, 0, -0.01, 0, 0, 0);
    const json j = d;
    // support is code page 936 in memory and becomes UTF-8 in JSON.
    EXPECT_EQ(j.at("support"), u8"左边梁永久支座1");
    KQSW_IDManager::maxID += 10; // the counter moves on; the file's ID holds
    ForcedDisplacement back;
    from_json(json::parse(j.dump()), back);
    EXPECT_EQ(back.id, d.id);
    EXPECT_EQ(back.support, "左边梁永久支座1");
    EXPECT_EQ(back.dz, -0.01);
    EXPECT_EQ(json(back), j);
}

TEST(ForcedDisplacement, InfoTextsAreHeldByteForByte)
{
    ForcedDisplacementInfo info;
    info.position = u8"主梁.3";
    info.dx = "0";
    info.dz = "-0.010";
    info.rz = "1e-3";
    const json j = info;
    EXPECT_EQ(j.at("position"), u8"主梁.3");
    ForcedDisplacementInfo back;
    from_json(json::parse(j.dump()), back);
    // Still UTF-8 after reading, unlike support above, so a comparison with a plain literal would
    // not hold.
    EXPECT_EQ(back.position, u8"主梁.3");
    EXPECT_EQ(back.dz, "-0.010");
    EXPECT_EQ(back.dy, "");
    EXPECT_EQ(json(back), j);
}
