/*
 * Checks that setters with long runs of like-typed parameters store their arguments in the right
 * fields. The arguments are consecutive numbers, so two swapped parameters leave a wrong number in
 * a field instead of passing unnoticed. After a call, the fields are listed by name in the order
 * of the arguments and handed to expectArgumentsInOrder, which counts from 1 unless told
 * otherwise. One object serves a whole test, so the calls build on what earlier ones left in it.
 */
#include <gtest/gtest.h>

#include "core/KQ4ModelGeneral.h"
#include "core/KQ4TLModel.h"
#include "core/tests/SetterTestSupport.h"

using namespace Spanwork;
using namespace settertest;

// Works through one KQ4ModelGeneral and checks the fields of a setter before the next call, except
// for the last two setters, which share one count.
TEST(WideSetters, ModelGeneral)
{
    KQ4ModelGeneral g;
    // Text and number parameters share one count: "1", "2", 3, 4, "5", "6". A swap between the two
    // kinds shows as well as one within a kind.
    g.SetCommonItem("1", "2", 3, 4, "5", "6");
    expectArgumentsInOrder({{"m_description", g.m_description},
                            {"m_calcCode", g.m_calcCode},
                            {"m_dGama0", g.m_dGama0},
                            {"m_dRH", g.m_dRH},
                            {"m_corrosion", g.m_corrosion},
                            {"m_modeType", g.m_modeType}});

    // The m_b fields get 2 to 7 instead of 0 or 1: with plain flags, exchanging two that are both
    // 1 would go unseen. The check therefore needs these fields to keep the number itself.
    g.SetConstraints("1", 2, 3, 4, 5, 6, 7);
    expectArgumentsInOrder({{"m_constraints", g.m_constraints},
                            {"m_bFx", g.m_bFx},
                            {"m_bFy", g.m_bFy},
                            {"m_bFz", g.m_bFz},
                            {"m_bMx", g.m_bMx},
                            {"m_bMy", g.m_bMy},
                            {"m_bMz", g.m_bMz}});

    g.SetCalcContent(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13);
    expectArgumentsInOrder({{"m_bPreStress", g.m_bPreStress},
                            {"m_bShrink", g.m_bShrink},
                            {"m_bCreep", g.m_bCreep},
                            {"m_bLiveLoad", g.m_bLiveLoad},
                            {"m_bLiveLoadLayout", g.m_bLiveLoadLayout},
                            {"m_bLongHorForceCalc", g.m_bLongHorForceCalc},
                            {"m_bStable", g.m_bStable},
                            {"m_bVibration", g.m_bVibration},
                            {"m_bOverTurnCalc", g.m_bOverTurnCalc},
                            {"m_bEarthQuakeCalc", g.m_bEarthQuakeCalc},
                            {"m_bCheck", g.m_bCheck},
                            {"m_bAdjustTendon", g.m_bAdjustTendon},
                            {"m_bAdjustCable", g.m_bAdjustCable}});

    // The list item carries on the count: nine plain arguments take 1 to 9, so its two members
    // take 10 and 11.
    TranSubDivItem item;
    item.m_nDay = 10;
    item.m_nNum = 11;
    g.SetCalcSetting(1, 2, 3, 4, 5, 6, 7, 8, 9, {item});
    // An assertion that ends the test here, since the list below indexes element 0 and must not do
    // so on an empty vector.
    ASSERT_EQ(g.m_vecSubDiv.size(), 1u);
    expectArgumentsInOrder({{"m_bInitPos", g.m_bInitPos},
                            {"m_bMomentAdjust", g.m_bMomentAdjust},
                            {"m_nSteelStressPoint", g.m_nSteelStressPoint},
                            {"m_bGeoNolinear", g.m_bGeoNolinear},
                            {"m_bGeoRigid", g.m_bGeoRigid},
                            {"m_bNeedStrAnl", g.m_bNeedStrAnl},
                            {"m_dStiffEleStiffAdjustCoeff", g.m_dStiffEleStiffAdjustCoeff},
                            {"m_changingConstructStageMaterialE", g.m_changingConstructStageMaterialE},
                            {"m_nSubDivType", g.m_nSubDivType},
                            {"m_nDay", g.m_vecSubDiv[0].m_nDay},
                            {"m_nNum", g.m_vecSubDiv[0].m_nNum}});

    // Two short calls share one count, 1 and 2 here, then 3 and 4. The new item is read with
    // back() because element 0 is still the one from SetCalcSetting, holding 10 and 11.
    g.setNonlinearPtr(1, 2);
    g.addVecSubDiv(3, 4);
    expectArgumentsInOrder({{"m_Crit_F", g.m_Crit_F},
                            {"m_Crit_Disp", g.m_Crit_Disp},
                            {"m_nDay", g.m_vecSubDiv.back().m_nDay},
                            {"m_nNum", g.m_vecSubDiv.back().m_nNum}});
}

// Covers the load lists first, then takes one KQ4TLModel through its structure setters in turn;
// m_ItemType is expected to go from 101 to 102 to 103 on the same object.
TEST(WideSetters, TransverseLoadModel)
{
    TL_LoadInfo info;
    info.addDcekLayout("1", 2, 3, 4, 5);
    info.addSpecialLoad(6, 7);
    // Both sizes are settled before the references below are bound to the first elements.
    ASSERT_EQ(info.m_vec_DeckLayouts.size(), 1u);
    ASSERT_EQ(info.m_vec_specialload.size(), 1u);
    const TL_DeckLayout& deck = info.m_vec_DeckLayouts[0];
    const TL_SpecialLoad& special = info.m_vec_specialload[0];
    expectArgumentsInOrder({{"m_type", deck.m_type},
                            {"m_width", deck.m_width},
                            {"m_car_count", deck.m_car_count},
                            {"m_dead_load", deck.m_dead_load},
                            {"m_isManren", deck.m_isManren},
                            {"m_wheel_weight", special.m_wheel_weight},
                            {"m_wheel_distance", special.m_wheel_distance}});

    KQ4TLModel m("", "");
    m.SetStructInfo_GG({1});
    // Continues the count from SetStructInfo_GG, so the 1 stored there must survive this call to
    // pass. The one-element lists are read with at(0), which throws on an empty vector and so
    // fails the test cleanly.
    m.SetStructInfo_PY(2, 3, 4, {5}, {6}, {7});
    EXPECT_EQ(m.m_ItemType, 101);
    expectArgumentsInOrder({{"m_vec_GangganDistance", m.m_vec_GangganDistance.at(0)},
                            {"m_Pianya_L", m.m_Pianya_L},
                            {"m_Pianya_GE", m.m_Pianya_GE},
                            {"m_PianyaBeta", m.m_PianyaBeta},
                            {"m_vec_PianyaI", m.m_vec_PianyaI.at(0)},
                            {"m_vec_PianyaIT", m.m_vec_PianyaIT.at(0)},
                            {"m_vec_PianyaDistance", m.m_vec_PianyaDistance.at(0)}});

    // The span and modulus ratio of the hinged-plate method are not kept.
    m.SetStructInfo_GJ(101, 102, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10});
    EXPECT_EQ(m.m_ItemType, 102);
    // Neither 101 nor 102 may turn up in these fields, which stay at zero. The list below
    // therefore starts its count at 3: m_B holds 3 and m_Hinge, the eighth entry, holds 10.
    EXPECT_EQ(m.m_Lo, 0.0);
    EXPECT_EQ(m.m_GE, 0.0);
    expectArgumentsInOrder({{"m_B", m.m_B.at(0)},
                            {"m_I", m.m_I.at(0)},
                            {"m_IT", m.m_IT.at(0)},
                            {"m_DL", m.m_DL.at(0)},
                            {"m_IL", m.m_IL.at(0)},
                            {"m_DR", m.m_DR.at(0)},
                            {"m_IR", m.m_IR.at(0)},
                            {"m_Hinge", m.m_Hinge.at(0)}},
                           3);

    // The eleven values go in as one braced structure, so what is checked is which member a
    // position in the braces fills: beam_num gets 1, GE_ratio gets 11. Reordering the members
    // would break callers that fill it this way.
    m.SetStructInfo_GM({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(m.m_ItemType, 103);
    const TL_GMStructure& s = m.m_GMstructdata;
    expectArgumentsInOrder({{"beam_num", s.beam_num},
                            {"calculated_span", s.calculated_span},
                            {"beam_width", s.beam_width},
                            {"Ix", s.Ix},
                            {"Iy", s.Iy},
                            {"ITx", s.ITx},
                            {"ITy", s.ITy},
                            {"distance_a", s.distance_a},
                            {"tx", s.tx},
                            {"ty", s.ty},
                            {"GE_ratio", s.GE_ratio}});
}
