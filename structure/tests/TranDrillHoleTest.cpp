/*
 * Checks how drill holes are built, handed over to a TranDrillHole and carried through JSON.
 * addDrillHole makes a hole and draws its id from KQSW_IDManager, but the list changes when the
 * caller moves that hole into addPdrillHole. The last test sends a list through text and back and
 * expects the names, water level and ids to survive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/PierAbut.h"
#include "structure/TranDrillHole.h"

using namespace Spanwork;

TEST(TranDrillHole, AddDrillHoleStoresNothingUntilHandedOver)
{
    TranDrillHole holes;
    const int64_t before = KQSW_IDManager::maxID;
    // The new hole gets the counter value from before the call, passed through lowID, which is why
    // maxID is saved first.
    std::unique_ptr<One_DrillHole> hole = holes.addDrillHole("ZK1", 12.5, "10.2");
    EXPECT_EQ(KQSW_IDManager::maxID, before + 1);
    EXPECT_TRUE(holes.m_vecDrillHole.empty());
    EXPECT_EQ(hole->id_, lowID(before));
    EXPECT_EQ(hole->m_szName, "ZK1");
    EXPECT_EQ(hole->m_dElev_Top, 12.5);
    EXPECT_EQ(hole->m_WaterElev, "10.2");

    hole->addSoilRock("粉质黏土", 3.5);
    hole->addSoilRock("中风化砂岩", 8.0);
    holes.addPdrillHole(std::move(hole)); // takes the object over
    EXPECT_EQ(hole, nullptr);
    ASSERT_EQ(holes.m_vecDrillHole.size(), 1u);
    const One_DrillHole& stored = holes.m_vecDrillHole[0];
    EXPECT_EQ(stored.id_, lowID(before));
    ASSERT_EQ(stored.m_vecSoilRock.size(), 2u);
    EXPECT_EQ(stored.m_vecSoilRock[0].m_strName, "粉质黏土");
    EXPECT_EQ(stored.m_vecSoilRock[1].m_dH, 8.0);

    // A null pointer is ignored: no empty hole is appended and the size stays at 1.
    holes.addPdrillHole(nullptr);
    EXPECT_EQ(holes.m_vecDrillHole.size(), 1u);

    std::unique_ptr<One_DrillHole> kept = holes.addDrillHole("ZK2", 0, "");
    EXPECT_EQ(holes.m_vecDrillHole.size(), 1u);
}

// Ownership passes only through unique_ptr: a stored element or a stack
// object can no longer be handed in (and freed) as a raw pointer.
static_assert(!std::is_invocable_v<decltype(&TranDrillHole::addPdrillHole), TranDrillHole&, One_DrillHole*>);
// The call inside decltype is never run; the compiler only works out its return type.
static_assert(std::is_same_v<decltype(std::declval<PierAbut&>().setPierData(0, "", 0, "", 0, "", 0)),
                             std::unique_ptr<PierAbutArrange>>);

TEST(TranDrillHole, HandingOverACopyOfAStoredHoleKeepsBoth)
{
    TranDrillHole holes;
    holes.addPdrillHole(holes.addDrillHole("ZK1", 1, ""));
    holes.m_vecDrillHole[0].addSoilRock("淤泥", 2);
    // The element's storage moves while the list grows; the copy is the caller's.
    for (int i = 0; i < 20; ++i)
        holes.addPdrillHole(std::make_unique<One_DrillHole>(holes.m_vecDrillHole[0]));
    // One original plus 20 copies makes 21. A copy keeps the id and soil layers of its source and
    // draws no new id.
    ASSERT_EQ(holes.m_vecDrillHole.size(), 21u);
    EXPECT_EQ(holes.m_vecDrillHole[20].m_vecSoilRock.at(0).m_strName, "淤泥");
    EXPECT_EQ(holes.m_vecDrillHole[20].id_, holes.m_vecDrillHole[0].id_);
}

TEST(TranDrillHole, WaterLevelIsRawAndNameConverted)
{
    TranDrillHole holes;
    holes.addPdrillHole(holes.addDrillHole("钻孔1", 5.0, u8"常水位"));
    holes.m_vecDrillHole[0].addSoilRock("淤泥", 1.25);
    const json j = holes;
    const json& hole = j.at("m_vecDrillHole").at(0);
    // The water level was set as UTF-8 and is written unchanged, while the name was a plain
    // literal and is written as UTF-8.
    EXPECT_EQ(hole.at("m_WaterElev"), u8"常水位");
    EXPECT_EQ(hole.at("m_szName"), u8"钻孔1");

    TranDrillHole back;
    from_json(json::parse(j.dump()), back);
    EXPECT_EQ(back.m_vecDrillHole[0].m_WaterElev, u8"常水位");
    EXPECT_EQ(back.m_vecDrillHole[0].m_szName, "钻孔1");
    EXPECT_EQ(back.m_vecDrillHole[0].id_, holes.m_vecDrillHole[0].id_);
    EXPECT_EQ(json(back), j);
}
