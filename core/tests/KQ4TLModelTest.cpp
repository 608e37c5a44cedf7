/*
 * Checks KQ4TLModel, which holds its method both as a text and as a code from 100 to 103, and its
 * load info, where a code from 40000 to 40002 goes with a text in the same way. The JSON carries
 * the method's text but not its code, and the load code is written but not trusted, so in both
 * cases reading works the code out from the text. The structure setters change the method code
 * alone, so a model whose code and text disagree comes back with a different code.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Json.h"
#include "core/tests/JsonTestSupport.h"
#include "core/KQ4TLModel.h"

using namespace Spanwork;
using jsontest::keysOf;

namespace {

// Fills back by reference so that callers can check what the text does not show, such as
// m_ItemType. The model's load text must be one that reading leaves alone, or the two dumps
// differ.
std::string roundTrip(const KQ4TLModel& m, KQ4TLModel& back)
{
    const json j = m;
    from_json(json::parse(j.dump(4)), back);
    const json again = back;
    EXPECT_EQ(again.dump(4), j.dump(4));
    return j.dump(4);
}

} // namespace

TEST(TLModel, KeySets)
{
    const json j = KQ4TLModel();
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"m_ItemTypeStr", "m_Item", "m_vec_GangganDistance",
                                                 "m_vec_PianyaDistance", "m_vec_PianyaI", "m_vec_PianyaIT", "m_B",
                                                 "m_I", "m_IT", "m_DL", "m_IL", "m_DR", "m_IR", "m_Hinge",
                                                 "m_Pianya_L", "m_Pianya_GE", "m_PianyaBeta", "m_Lo", "m_GE",
                                                 "m_GMstructdata", "m_LiveLoad_new", "m_show_type"}));
    // keysOf sees one level only, so the nested objects need their own comparison.
    EXPECT_EQ(keysOf(j["m_GMstructdata"]),
              (std::set<std::string>{"beam_num", "calculated_span", "beam_width", "Ix", "Iy", "ITx", "ITy",
                                     "distance_a", "tx", "ty", "GE_ratio"}));
    EXPECT_EQ(keysOf(j["m_LiveLoad_new"]), (std::set<std::string>{"m_Qiche", "m_Qichestr", "m_deck_position",
                                                                   "m_fDiscount", "m_vec_specialload",
                                                                   "m_vec_DeckLayouts"}));
    EXPECT_EQ(j["m_ItemTypeStr"], "");
    EXPECT_EQ(j["m_GMstructdata"]["GE_ratio"], 0.425);
    EXPECT_EQ(j["m_show_type"], 1);
    EXPECT_EQ(json(TL_DeckLayout()).dump(),
              std::string(R"({"m_car_count":0,"m_dead_load":0.0,"m_isManren":0,"m_type":")") + u8"隔离带" +
                  R"(","m_width":0.0})");
    EXPECT_EQ(json(TL_SpecialLoad()).dump(), R"({"m_wheel_distance":0.0,"m_wheel_weight":0.0})");
}

TEST(TLModel, MethodTexts)
{
    struct Case {
        std::string text;
        int code;
        std::string local;
    } cases[] = {
        {u8"刚性横梁法", 101, "刚性横梁法"},
        {u8"刚（铰）接板梁法", 102, "刚（铰）接板梁法"},
        {u8"比拟正交异性板法", 103, "比拟正交异性板法"},
        {"比拟正交异性板法", 103, "比拟正交异性板法"}, // already code page 936
        {u8"杠杆法", 100, "杠杆法"},
        {u8"刚(铰)接板梁法", 100, "杠杆法"},          // ASCII parentheses do not match
        {"", 100, "杠杆法"},
    };
    for (const Case& c : cases) {
        KQ4TLModel m;
        // A copy, because GetItemType rewrites its argument to the code page 936 text of the
        // method it settled on. A text that matches none becomes the text of method 100.
        std::string text = c.text;
        EXPECT_EQ(m.GetItemType(text), c.code) << c.text;
        EXPECT_EQ(text, c.local);
        EXPECT_EQ(m.m_ItemTypeStr, c.local);
    }
    // The first character takes two bytes, so bytes 2 and 3 are the full-width parenthesis that
    // the match depends on.
    EXPECT_EQ(std::string("刚（铰）接板梁法").substr(2, 2), "\xA3\xA8");

    KQ4TLModel m(u8"横向分布", u8"刚性横梁法");
    EXPECT_EQ(m.m_Item, "横向分布");
    EXPECT_EQ(m.m_ItemType, 101);
    // An unknown code makes the model fall back to 100, but unlike a text the argument itself
    // stays as it was.
    int code = 7;
    m.SetItemType(code);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(m.m_ItemType, 100);
    EXPECT_EQ(m.m_ItemTypeStr, "杠杆法");
    EXPECT_EQ(m.m_Item, "横向分布");
    code = 103;
    m.SetItemType(code);
    EXPECT_EQ(m.m_ItemTypeStr, "比拟正交异性板法");
}

TEST(TLModel, StructInfoSetsCodeNotText)
{
    KQ4TLModel m;
    m.SetItemType(u8"比拟正交异性板法");
    // Sets the code to 100 and leaves the text of method 103 in place, so the two now disagree.
    m.SetStructInfo_GG({1.0, 2.0});
    m.m_LiveLoad_new.SetQicheType(u8"2004公路规范");
    EXPECT_EQ(m.m_ItemType, 100);
    KQ4TLModel back;
    roundTrip(m, back);
    EXPECT_EQ(back.m_ItemType, 103); // the code follows the stored text

    KQ4TLModel gm;
    const KQ4TLModel before = gm;
    // Ten values are one too few, and the call then changes nothing, not even the code.
    gm.SetStructInfo_GM({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(json(gm).dump(), json(before).dump());
    EXPECT_EQ(gm.m_ItemType, 100);
    // Eleven values are used and the extra 99 is ignored. The beam count is cut to a whole number,
    // 3.9 to 3.
    gm.SetStructInfo_GM({3.9, 30, 2, 3, 4, 5, 6, 7, 8, 9, 0.4, 99});
    EXPECT_EQ(gm.m_ItemType, 103);
    EXPECT_EQ(gm.m_GMstructdata.beam_num, 3);
    EXPECT_EQ(gm.m_GMstructdata.GE_ratio, 0.4);
    // A count far below the int range ends at the smallest int, written as a difference because
    // 2147483648 does not fit an int literal.
    gm.SetStructInfo_GM({-1e300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(gm.m_GMstructdata.beam_num, -2147483647 - 1);
}

TEST(TLModel, FourMethodsRoundTrip)
{
    KQ4TLModel gg(u8"杠杆", u8"杠杆法");
    gg.SetStructInfo_GG({1.6, 1.6, 1.6});

    KQ4TLModel py(u8"横向二", u8"刚性横梁法");
    py.SetStructInfo_PY(30.0, 0.43, 0.9, {0.2, 0.2}, {0.01, 0.01}, {-1.6, 1.6});

    KQ4TLModel gj(u8"铰接", u8"刚（铰）接板梁法");
    gj.SetStructInfo_GJ(29.0, 0.4, {1.0}, {0.1}, {0.01}, {0.5}, {0.05}, {0.6}, {0.06}, {1, 0});
    gj.m_Lo = 29.0;
    gj.m_GE = 0.4;

    KQ4TLModel gm(u8"正交", u8"比拟正交异性板法");
    gm.SetStructInfo_GM({5, 30, 2.4, 0.3, 0.2, 0.02, 0.01, 1.2, 0.2, 0.18, 0.43});
    TL_LoadInfo load;
    load.SetQicheType(u8"2015公路规范");
    load.addSpecialLoad(140.0, 1.8);
    load.addDcekLayout(u8"车行道", 7.5, 2, 0.0, 0);
    load.addDcekLayout(u8"人行道", 1.5, 0, 3.5, 1);
    load.m_deck_position = 0.25;
    load.m_fDiscount = true;
    gm.SetLoadInfo(load);
    gm.m_show_type = 2;

    for (KQ4TLModel* m : {&gg, &py, &gj}) {
        // An empty vehicle-load text reads back as the fallback, so give one.
        m->m_LiveLoad_new.SetQicheType(u8"2011城市规范");
    }
    // Each setter matches the method text given to the constructor, so here the code survives the
    // round trip.
    for (const KQ4TLModel* m : {&gg, &py, &gj, &gm}) {
        KQ4TLModel back;
        roundTrip(*m, back);
        EXPECT_EQ(back.m_ItemType, m->m_ItemType);
        EXPECT_EQ(back.m_ItemTypeStr, m->m_ItemTypeStr);
        EXPECT_EQ(back.m_Item, m->m_Item);
    }
    KQ4TLModel back;
    roundTrip(gm, back);
    EXPECT_EQ(back.m_LiveLoad_new.m_Qiche, 40001);
    EXPECT_EQ(back.m_LiveLoad_new.m_vec_DeckLayouts[1].m_type, "人行道");
    EXPECT_TRUE(back.m_LiveLoad_new.m_fDiscount);
}

TEST(TLModel, LoadInfoCodeFollowsText)
{
    TL_LoadInfo l;
    // The 2018 text has no code of its own: it gives 40000, and the stored text becomes the 2004
    // one.
    l.SetQicheType(u8"2018公路规范");
    EXPECT_EQ(l.m_Qiche, 40000);
    EXPECT_EQ(l.m_Qichestr, "2004公路规范");
    l.SetQicheType(u8"2011城市规范");
    EXPECT_EQ(l.m_Qiche, 40002);

    json j = TL_LoadInfo();
    // Contradicts the text on the next line on purpose: the text wins and gives 40001.
    j["m_Qiche"] = 40002;
    j["m_Qichestr"] = u8"2015公路规范";
    TL_LoadInfo read;
    from_json(j, read);
    EXPECT_EQ(read.m_Qiche, 40001);

    j["m_Qichestr"] = "";
    j.erase("m_Qiche"); // not required
    from_json(j, read);
    EXPECT_EQ(read.m_Qiche, 40000);
    EXPECT_EQ(read.m_Qichestr, "2004公路规范");

    // A number is not taken as a boolean, not even 1.
    j["m_fDiscount"] = 1;
    try {
        from_json(j, read);
        FAIL() << "no error";
    } catch (const json::type_error& e) {
        EXPECT_EQ(e.id, 302);
    }
}

TEST(TLModel, MissingKeysAndDefaultText)
{
    // The empty default texts read back as the fallbacks.
    KQ4TLModel back;
    from_json(json(KQ4TLModel()), back);
    EXPECT_EQ(back.m_ItemType, 100);
    EXPECT_EQ(back.m_ItemTypeStr, "杠杆法");
    EXPECT_EQ(back.m_LiveLoad_new.m_Qiche, 40000);
    EXPECT_EQ(back.m_LiveLoad_new.m_Qichestr, "2004公路规范");

    // Covers the top-level keys only; the load info's m_Qiche, for one, may be absent.
    jsontest::expectEveryKeyRequired<KQ4TLModel>(json(KQ4TLModel()));
}
