/*
 * Checks that the long positional argument lists of addVecRock and addVecSoil reach the right
 * fields, that soils added in a row get consecutive ids, and that reading JSON restores the stored
 * ids. The values passed are all different, so two swapped numbers show up as a mismatch.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/TranGeology.h"

using namespace Spanwork;

TEST(TranGeology, AddVecRockTakesItsArgumentsInOrder)
{
    TranGeology g;
    g.addVecRock("中风化砂岩", 1, 2, 3, 4, 5, 6, 7, 8);
    ASSERT_EQ(g.m_vecRock.size(), 1u);
    const TranRock& r = g.m_vecRock[0];
    EXPECT_EQ(r.m_szName, "中风化砂岩");
    EXPECT_EQ(r.m_dFao, 1.0);
    EXPECT_EQ(r.m_dFrk, 2.0);
    EXPECT_EQ(r.m_dC0, 3.0);
    EXPECT_EQ(r.m_dC1, 4.0);
    EXPECT_EQ(r.m_dC2, 5.0);
    EXPECT_EQ(r.m_bWZZS, 6);
    EXPECT_EQ(r.m_dMu, 7.0);
    EXPECT_EQ(r.m_color, 8);
    // From here on the fields have no argument in addVecRock and must be zero or empty; a soil
    // gets m_bNotRock 1 instead.
    EXPECT_EQ(r.m_bNotRock, 0);
    EXPECT_EQ(r.E1_coef, 0.0);
    EXPECT_EQ(r.E2_coef, 0.0);
    EXPECT_EQ(r.m_strHatch, "");
}

TEST(TranGeology, AddVecSoilTakesItsArgumentsInOrderWithConsecutiveIds)
{
    TranGeology g;
    const int64_t before = KQSW_IDManager::maxID;
    g.addVecSoil("粉质黏土", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // The second soil is there for its id, which must be one above the first.
    g.addVecSoil("中砂", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(g.m_vecSoil.size(), 2u);
    EXPECT_EQ(g.m_vecSoil[0].id_, lowID(before));
    EXPECT_EQ(g.m_vecSoil[1].id_, lowID(before + 1));
    const TranSoil& s = g.m_vecSoil[0];
    EXPECT_EQ(s.m_dGama, 1.0);
    EXPECT_EQ(s.m_dGamaSat, 2.0);
    EXPECT_EQ(s.m_bDank, 3);
    EXPECT_EQ(s.m_dEs, 4.0);
    EXPECT_EQ(s.m_dm, 5.0);
    EXPECT_EQ(s.m_dmo, 6.0);
    EXPECT_EQ(s.m_dFai, 7.0);
    EXPECT_EQ(s.m_dQik, 8.0);
    EXPECT_EQ(s.m_dFao, 9.0);
    EXPECT_EQ(s.m_dK1, 10.0);
    EXPECT_EQ(s.m_dK2, 11.0);
    EXPECT_EQ(s.m_dK2_2, 12.0);
    EXPECT_EQ(s.m_dQrX, 13.0);
    EXPECT_EQ(s.m_dMu, 14.0);
    EXPECT_EQ(s.m_color, 15);
    EXPECT_EQ(s.m_bNotRock, 1);
    EXPECT_EQ(s.m_bEsorArr, 1);
    EXPECT_TRUE(s.m_Esi.empty());
    EXPECT_TRUE(s.m_Pi.empty());
    for (double v : {s.m_dFp, s.m_dQrk1, s.m_dQrk2, s.m_dAi, s.m_dAr, s.E1_coef, s.E2_coef})
        EXPECT_EQ(v, 0.0);

    // A soil built without addVecSoil starts these two fields at 1, not 0.
    const TranSoil fresh;
    EXPECT_EQ(fresh.m_dMu, 1.0);
    EXPECT_EQ(fresh.m_dK2_2, 1.0);
}

TEST(TranGeology, ReadKeepsTheFileIds)
{
    TranGeology g;
    g.addVecSoil("中砂", 18, 20, 1, 12, 5000, 0, 30, 40, 200, 1, 1, 1, 0, 0.3, 255);
    g.m_vecSoil[0].m_Esi = {5.0, 7.5};
    g.m_vecSoil[0].m_strHatch = "ANSI31";
    g.addVecRock("泥岩", 300, 5, 0.5, 0.4, 0.03, 1, 0.6, 128);
    json j = g;
    // Fixed ids replace the drawn ones, so a match after reading comes from the text and not from
    // the counter.
    j["m_vecSoil"][0]["id_"] = 42;
    j["m_vecRock"][0]["id_"] = 43;

    const int64_t before = KQSW_IDManager::maxID;
    TranGeology back;
    from_json(json::parse(j.dump()), back);
    // Reading builds one soil and one rock. Each draws an id before the stored one replaces it, so
    // the counter still moves by two.
    EXPECT_EQ(KQSW_IDManager::maxID, before + 2);
    EXPECT_EQ(back.m_vecSoil[0].id_, 42);
    EXPECT_EQ(back.m_vecRock[0].id_, 43);
    EXPECT_EQ(back.m_vecSoil[0].m_Esi, (std::vector<double>{5.0, 7.5}));
    EXPECT_EQ(back.m_vecRock[0].m_szName, "泥岩");
    EXPECT_EQ(json(back), j);
}
