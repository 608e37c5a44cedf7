/*
 * Checks that addData stores its seven arguments, distinct so that a swap can be told, in the
 * fields listed in parameter order.
 */
#include <gtest/gtest.h>

#include "sections/MRib.h"
#include "core/tests/SetterTestSupport.h"

using namespace Spanwork;
using namespace settertest;

TEST(WideSetters, RibData)
{
    MRib rib;
    rib.addData("1", 2, 3, 4, 5, 6, 7);
    // No argument carries this text; the class supplies it.
    EXPECT_EQ(rib.className, "TShapeRib");
    expectArgumentsInOrder({{"m_strTitle", rib.m_strTitle},
                            {"m_nType", rib.m_nType},
                            {"m_hs", rib.m_hs},
                            {"m_ts", rib.m_ts},
                            {"m_bs0", rib.m_bs0},
                            {"m_ts0", rib.m_ts0},
                            {"m_bBDWY", rib.m_bBDWY}});
}
