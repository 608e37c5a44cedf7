/*
 * Checks the data of piers and abutments: the default JSON, the methods that build up its lists,
 * and how an arrangement is read. Supports and loads are added directly, whereas an arrangement is
 * first created, completed by the caller and then added. The last test shows that reading into a
 * filled arrangement does not treat its lists alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/PierAbut.h"

using namespace Spanwork;

TEST(PierAbut, DefaultForm)
{
    // The exact text fixes key names, number kinds and the empty lists: the two settings are
    // written as the integer 1, not as true.
    const json j = PierAbut();
    EXPECT_EQ(j.dump(), R"({"m_Temperature":{"m_dCSEquDecreTemp":0.0,"m_dDecreTemp":0.0,"m_dIncreTemp":0.0,)"
                        R"("m_dLinearExpanCoeff":0.0},"m_bFirstCreep":1,"m_bInvolveDistribution":1,)"
                        R"("m_vecArrange":[],"m_vecLoad":[],"m_vecSuperStructHorLoad":[],"m_vecSupport":[]})");
}

TEST(PierAbut, BuildersAndPositionText)
{
    PierAbut p;
    // Read after p is built, so the two supports take the next two values.
    const int64_t before = KQSW_IDManager::maxID;
    p.addSupport("盆式支座", 1, 1500.0);
    p.addSupport("板式支座", 2, 800.0);
    ASSERT_EQ(p.m_vecSupport.size(), 2u);
    EXPECT_EQ(p.m_vecSupport[0].id_, lowID(before));
    EXPECT_EQ(p.m_vecSupport[1].id_, lowID(before + 1));
    EXPECT_EQ(p.m_vecSupport[1].m_nType, 2);
    EXPECT_EQ(p.m_vecSupport[1].m_dHorStiff, 800.0);

    const json unchanged = p;
    // Creates an arrangement that belongs to the caller and is not yet part of p, which is why the
    // JSON of p stays the same.
    std::unique_ptr<PierAbutArrange> arrange = p.setPierData(120.5, "1号墩", 1, "盆式支座", 0.03, "板式支座", 0.05);
    EXPECT_EQ(json(p), unchanged);
    EXPECT_EQ(arrange->m_dMile, 120.5);
    EXPECT_EQ(arrange->m_strName, "1号墩");
    EXPECT_EQ(arrange->m_strSupport2, "板式支座");
    EXPECT_EQ(arrange->m_dFrict2, 0.05);
    EXPECT_TRUE(arrange->m_vecComponent.empty());

    EXPECT_EQ(arrange->getPosUIText(), "");
    arrange->addPos("A", "B", "C");
    // The parts of a position are joined with ~ and positions with |, so no bar appears while
    // there is just one.
    EXPECT_EQ(arrange->getPosUIText(), "A~B~C");
    arrange->addPos("D", "E", "F");
    EXPECT_EQ(arrange->getPosUIText(), "A~B~C|D~E~F");
    arrange->addComponent("墩柱1");
    p.addArrange(*arrange);
    // The list holds its own copy, so releasing the caller's object leaves the entry and its
    // component intact. Later changes to an arrangement would have to be made on the entry in the
    // list.
    arrange.reset();
    ASSERT_EQ(p.m_vecArrange.size(), 1u);
    EXPECT_EQ(p.m_vecArrange[0].m_vecComponent, (std::vector<std::string>{"墩柱1"}));

    p.addLoad("制动力", "汽车", 1);
    // The first argument is the chain index 3; the nine that follow fill m_dLoad1 to m_dLoad9 in
    // order.
    p.addHorLoad(3, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    p.setCalculationPrinciple(0, 1);
    p.setTemperature(1e-5, 20, 25, 15);
    EXPECT_EQ(p.m_vecLoad[0].m_nDir, 1);
    EXPECT_EQ(p.m_vecSuperStructHorLoad[0].m_chain_index, 3);
    EXPECT_EQ(p.m_vecSuperStructHorLoad[0].m_dLoad1, 1.0);
    EXPECT_EQ(p.m_vecSuperStructHorLoad[0].m_dLoad9, 9.0);
    EXPECT_EQ(p.m_bFirstCreep, 0);
    EXPECT_EQ(p.m_Temperature.m_dLinearExpanCoeff, 1e-5);
    EXPECT_EQ(p.m_Temperature.m_dCSEquDecreTemp, 15.0);
}

TEST(PierAbut, ReadingAppendsComponentsAndReplacesOtherLists)
{
    PierAbutArrange a;
    a.addComponent("墩柱1");
    a.addComponent(u8"墩柱2");
    a.addPos("节点", "主梁", "3");
    a.component_ids_ = {3001, 3002};
    const json j = a;
    EXPECT_EQ(j.at("m_vecComponent"), json({u8"墩柱1", u8"墩柱2"}));
    EXPECT_EQ(j.at("component_ids_"), json({3001, 3002}));

    PierAbutArrange target;
    // Filling the target first is what tells appending from replacing; with an empty one both
    // would give the same result.
    target.addComponent("旧");
    target.addPos("x", "y", "z");
    target.addPos("x", "y", "z");
    target.component_ids_ = {9};
    from_json(json::parse(j.dump()), target);
    // The component names are added behind the old one, giving three. Reading twice into the same
    // object would therefore repeat them.
    EXPECT_EQ(target.m_vecComponent, (std::vector<std::string>{"旧", "墩柱1", "墩柱2"}));
    // The two old positions are gone and the single one from the JSON is left, and component_ids_
    // likewise loses its 9. The names and IDs of the components therefore no longer match in
    // number: three against two.
    EXPECT_EQ(target.getPosUIText(), "节点~主梁~3");
    EXPECT_EQ(target.component_ids_, (std::vector<int32_t>{3001, 3002}));
}
