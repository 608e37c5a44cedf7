/*
 * Checks a material definition and the list that collects such definitions by name. A definition
 * draws its own ID on construction, while the id_ inside its material info stays 0 until the list
 * stores a copy. Adding refuses a name already present, but reading from JSON takes the entries as
 * they are.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/MaterialDefine.h"

using namespace Spanwork;

TEST(MaterialDefine, DefaultsAndSetters)
{
    const int64_t before = KQSW_IDManager::maxID;
    MaterialDefine m("C50", "混凝土", "C50");
    EXPECT_EQ(m.id, before);
    EXPECT_EQ(m.m_MatInfo.m_strName, "C50");
    EXPECT_EQ(m.m_MatInfo.m_MatType, "混凝土");
    EXPECT_EQ(m.m_MatInfo.id_, 0);
    EXPECT_EQ(m.m_strCodeName, "C50");
    EXPECT_EQ(m.m_strRemarks, "");
    EXPECT_EQ(m.fly_ash_dosage, 0.0);
    EXPECT_EQ(m.shrinkage_factor_, 1.0);
    EXPECT_EQ(m.creep_factor_, 1.0);

    m.setRemark("备注");
    m.setFlyash(0.15);
    // Zero and negative factors are stored and written as given; the setters do not limit the
    // range.
    m.setShrinkFactor(0.0);
    m.setCreepFactor(-1.0);
    const json j = m;
    EXPECT_EQ(j.at("m_strRemarks"), u8"备注");
    EXPECT_EQ(j.at("fly_ash_dosage"), 0.15);
    EXPECT_EQ(j.at("shrinkage_factor_"), 0.0);
    EXPECT_EQ(j.at("creep_factor_"), -1.0);
}

TEST(MaterialDefine, ListKeepsTheFirstOfEachName)
{
    TranMaterialDefine list;
    MaterialDefine c50("C50", "混凝土", "C50");
    list.addMaterialDefine(c50);
    EXPECT_EQ(c50.m_MatInfo.id_, 0); // the caller's object is untouched
    ASSERT_EQ(list.m_vecMaterialDefine.size(), 1u);
    // The stored copy derives id_ from the ID of the definition passed in, so no further ID is
    // needed for it.
    EXPECT_EQ(list.m_vecMaterialDefine[0].m_MatInfo.id_, lowID(c50.id));
    EXPECT_EQ(list.m_vecMaterialDefine[0].id, c50.id);

    list.addMaterialDefine(MaterialDefine("C50", "钢筋", "HRB400"));
    list.addMaterialDefine(MaterialDefine("c50", "混凝土", "C50"));
    list.addMaterialDefine(MaterialDefine("C50不计收缩徐变", "混凝土", "C50"));
    // Four additions leave three entries: the second C50 is dropped although its type and code
    // differ, while c50 differs by case and the longer name is a different text.
    ASSERT_EQ(list.m_vecMaterialDefine.size(), 3u);
    EXPECT_EQ(list.m_vecMaterialDefine[0].m_MatInfo.m_MatType, "混凝土");
    EXPECT_EQ(list.m_vecMaterialDefine[1].m_MatInfo.m_strName, "c50");

    // A list read from a file keeps repeated names and the file's id_ values.
    json j = list;
    // Makes a fourth entry with the name and ID of the first, which addMaterialDefine would have
    // refused.
    j["m_vecMaterialDefine"].push_back(j["m_vecMaterialDefine"][0]);
    j["m_vecMaterialDefine"][3]["m_MatInfo"]["id_"] = 77;
    TranMaterialDefine back;
    from_json(json::parse(j.dump()), back);
    ASSERT_EQ(back.m_vecMaterialDefine.size(), 4u);
    EXPECT_EQ(back.m_vecMaterialDefine[3].m_MatInfo.id_, 77);
    EXPECT_EQ(back.m_vecMaterialDefine[3].id, c50.id);
    EXPECT_EQ(back.m_vecMaterialDefine[2].m_MatInfo.m_strName, "C50不计收缩徐变");
    back.addMaterialDefine(MaterialDefine("C50", "混凝土", "C60"));
    // The name C50 is already in the list that was read, so the new definition is ignored despite
    // its C60 code.
    EXPECT_EQ(back.m_vecMaterialDefine.size(), 4u);
}
