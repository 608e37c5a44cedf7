/*
 * Checks that a nonlinear connection exposes its characteristic for further changes and that its
 * number-like members are plain texts. The first test sets one direction and looks for side
 * effects in the others. The second sends texts that are no clean numbers through JSON and expects
 * them back character for character.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/NonlinearConnection.h"

using namespace Spanwork;

TEST(NonlinearConnection, SetDxChangesOnlyDxAndReachesTheMember)
{
    NonlinearConnection c;
    // A value in another direction, set beforehand, shows whether setDx clears its neighbours.
    c.characteristic.ry.yieldRigidity = 7.0;
    Characteristic* ch = c.setDx(1000.0, 100.0, 50.0);
    // The returned pointer refers to the member inside c, not to a copy, so it must not be used
    // after c is gone.
    ASSERT_EQ(ch, &c.characteristic);
    EXPECT_EQ(c.characteristic.dx.initialRigidity, 1000.0);
    EXPECT_EQ(c.characteristic.dx.yieldRigidity, 100.0);
    EXPECT_EQ(c.characteristic.dx.yieldStrength, 50.0);
    EXPECT_EQ(c.characteristic.dy.initialRigidity, 0.0);
    EXPECT_EQ(c.characteristic.ry.yieldRigidity, 7.0);
    ch->rz.yieldStrength = 3.0;
    EXPECT_EQ(c.characteristic.rz.yieldStrength, 3.0);
}

TEST(NonlinearConnection, NumberTextsPassThroughUnchanged)
{
    NonlinearConnection c;
    c.name = "非线性1";
    c.seat1 = "质心";
    c.connectPos = "0.5";
    // The leading space and the unit would be lost if the text were parsed and formatted again.
    c.directionAngle = " 45 deg";
    c.direction = "X";
    c.stiffness = "1.5e+06 kN/m";
    c.stiffness2nd = u8"两万";
    c.yieldStrength = "";
    c.m_is_node2_fixed = true;
    c.seat1Id = 11;
    c.seat2Id = -2;

    const json j = c;
    EXPECT_EQ(j.at("stiffness"), "1.5e+06 kN/m");
    EXPECT_EQ(j.at("stiffness2nd"), u8"两万");
    EXPECT_EQ(j.at("name"), u8"非线性1");

    const int64_t before = KQSW_IDManager::maxID;
    NonlinearConnection back;
    from_json(json::parse(j.dump()), back);
    // Constructing back accounts for the one step; reading overwrites its ID without drawing
    // another.
    EXPECT_EQ(KQSW_IDManager::maxID, before + 1); // the target only
    EXPECT_EQ(back.id, c.id);
    EXPECT_EQ(back.directionAngle, " 45 deg");
    EXPECT_EQ(back.stiffness2nd, u8"两万"); // raw: not converted to code page 936
    EXPECT_EQ(back.seat1, "质心");
    EXPECT_EQ(json(back), j);
}
