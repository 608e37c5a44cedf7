#include <gtest/gtest.h>

#include <memory>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/TranDrillHole.h"

using namespace Spanwork;

TEST(TranDrillHole, AddDrillHoleStoresNothingUntilHandedOver)
{
    TranDrillHole holes;
    const int64_t before = KQSW_IDManager::maxID;
    One_DrillHole* hole = holes.addDrillHole("ZK1", 12.5, "10.2");
    EXPECT_EQ(KQSW_IDManager::maxID, before + 1);
    EXPECT_TRUE(holes.m_vecDrillHole.empty());
    EXPECT_EQ(hole->id_, lowID(before));
    EXPECT_EQ(hole->m_szName, "ZK1");
    EXPECT_EQ(hole->m_dElev_Top, 12.5);
    EXPECT_EQ(hole->m_WaterElev, "10.2");

    hole->addSoilRock("粉质黏土", 3.5);
    hole->addSoilRock("中风化砂岩", 8.0);
    holes.addPdrillHole(hole); // takes the object over
    ASSERT_EQ(holes.m_vecDrillHole.size(), 1u);
    const One_DrillHole& stored = holes.m_vecDrillHole[0];
    EXPECT_EQ(stored.id_, lowID(before));
    ASSERT_EQ(stored.m_vecSoilRock.size(), 2u);
    EXPECT_EQ(stored.m_vecSoilRock[0].m_strName, "粉质黏土");
    EXPECT_EQ(stored.m_vecSoilRock[1].m_dH, 8.0);

    holes.addPdrillHole(nullptr);
    EXPECT_EQ(holes.m_vecDrillHole.size(), 1u);

    std::unique_ptr<One_DrillHole> kept(holes.addDrillHole("ZK2", 0, ""));
    EXPECT_EQ(holes.m_vecDrillHole.size(), 1u);
}

TEST(TranDrillHole, WaterLevelIsRawAndNameConverted)
{
    TranDrillHole holes;
    holes.addPdrillHole(holes.addDrillHole("钻孔1", 5.0, u8"常水位"));
    holes.m_vecDrillHole[0].addSoilRock("淤泥", 1.25);
    const json j = holes;
    const json& hole = j.at("m_vecDrillHole").at(0);
    EXPECT_EQ(hole.at("m_WaterElev"), u8"常水位");
    EXPECT_EQ(hole.at("m_szName"), u8"钻孔1");

    TranDrillHole back;
    from_json(json::parse(j.dump()), back);
    EXPECT_EQ(back.m_vecDrillHole[0].m_WaterElev, u8"常水位");
    EXPECT_EQ(back.m_vecDrillHole[0].m_szName, "钻孔1");
    EXPECT_EQ(back.m_vecDrillHole[0].id_, holes.m_vecDrillHole[0].id_);
    EXPECT_EQ(json(back), j);
}
