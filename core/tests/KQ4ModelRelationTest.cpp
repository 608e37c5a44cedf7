/*
 * Checks the JSON form of KQ4ModelRelation and its KQ4BridgeItem records: the exact default text,
 * a round trip through dumped text, and how a read treats held values, missing keys and wrong
 * types. A read does not reset its target first, so tests that need a clean result read into a
 * fresh object.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Json.h"
#include "core/KQ4ModelRelation.h"

using namespace Spanwork;

TEST(ModelRelation, DefaultForm)
{
    EXPECT_EQ(json(KQ4ModelRelation()).dump(),
              R"({"bidgeWidths":[],"dL":0.0,"dR":0.0,"fuBanPos":[],"loadAlfa":0.0,"mainModel":"",)"
              R"("mainQiche":"","mainRenqun":"","qicheAlfa":0.0,"renqunAlfa":0.0,"slaveGJ":"",)"
              R"("slaveModel":"","stageName":"","supportNames":[]})");
    EXPECT_EQ(json(KQ4BridgeItem()).dump(), R"({"dWidth":0.0,"nLayout":0,"strType":""})");
}

TEST(ModelRelation, RoundTripWithTwoItems)
{
    KQ4ModelRelation r;
    r.mainModel = "主模型";
    // Given in UTF-8 while mainModel is in code page 936. The writer takes either, and after
    // reading both are in code page 936; supportNames and bidgeWidths mix the two in the same way.
    r.slaveModel = u8"从模型";
    r.slaveGJ = "G1";
    r.stageName = "成桥";
    r.mainQiche = "汽车";
    r.mainRenqun = "人群";
    r.qicheAlfa = 1.2;
    r.renqunAlfa = 0.8;
    r.loadAlfa = 1.1;
    r.dL = 0.5;
    r.dR = 0.75;
    r.supportNames = {"支座1", u8"支座2"};
    r.fuBanPos = {0.5, 2.0};
    r.bidgeWidths = {{"车行道", 7.5, 2}, {u8"人行道", 1.5, 0}};

    const json j = r;
    KQ4ModelRelation back;
    from_json(json::parse(j.dump(4)), back);
    EXPECT_EQ(json(back).dump(4), j.dump(4));
    EXPECT_EQ(back.slaveModel, "从模型");
    EXPECT_EQ(back.supportNames, (std::vector<std::string>{"支座1", "支座2"}));
    EXPECT_EQ(back.bidgeWidths[1].strType, "人行道");
    EXPECT_EQ(back.bidgeWidths[0].nLayout, 2);
}

TEST(ModelRelation, ReadingRules)
{
    KQ4ModelRelation r;
    r.supportNames = {"a"};
    r.bidgeWidths = {{"x", 1.0, 1}};
    json j = r;
    j["fuBanPos"] = {1, 2};

    KQ4ModelRelation target;
    // Held values in all three lists show which ones a read adds to and which it replaces.
    target.supportNames = {"held"};
    target.fuBanPos = {9.0};
    target.bidgeWidths = {{"held", 0.0, 0}};
    from_json(j, target);
    // "supportNames" and "bidgeWidths" append, "fuBanPos" replaces, integers read as doubles.
    EXPECT_EQ(target.supportNames, (std::vector<std::string>{"held", "a"}));
    EXPECT_EQ(target.fuBanPos, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(target.bidgeWidths.size(), 2u);

    // One key of each kind: a text, a text list, a number, a number list and a record list. Each
    // is erased from its own copy, so just one key is missing at a time.
    for (const char* key : {"mainModel", "supportNames", "qicheAlfa", "fuBanPos", "bidgeWidths"}) {
        json missing = j;
        missing.erase(key);
        KQ4ModelRelation m;
        try {
            from_json(missing, m);
            ADD_FAILURE() << "no error without " << key;
        } catch (const json::out_of_range& e) {
            EXPECT_EQ(e.id, 403) << key;
        }
    }
    // The rule holds for the nested record as well, read here on its own.
    json item = KQ4BridgeItem();
    item.erase("strType");
    KQ4BridgeItem i;
    EXPECT_THROW(from_json(item, i), json::out_of_range);
    json wrong = j;
    wrong["dL"] = "1";
    EXPECT_THROW(from_json(wrong, target), json::type_error);
}

// A list key whose value is not an array holds a value of the wrong type:
// the library's type error 302, as any other key of the wrong type gives,
// never an empty list.
TEST(ModelRelation, AListThatIsNotAnArrayIsATypeError)
{
    const json relation = KQ4ModelRelation();
    for (const char* key : {"supportNames", "fuBanPos", "bidgeWidths"}) {
        // Null is refused like the others, so an absent list cannot be written as null. In
        // KQ4ModelGeneral, by contrast, a non-array m_vecSubDiv reads as empty.
        for (const json& value : {json(5), json(2.5), json("a"), json::object(), json(nullptr), json(true)}) {
            json wrong = relation;
            wrong[key] = value;
            KQ4ModelRelation read;
            try {
                from_json(wrong, read);
                ADD_FAILURE() << key << " as " << value.dump() << " read";
            } catch (const json::type_error& e) {
                EXPECT_EQ(e.id, 302) << key;
                // The text must ask for an array, which tells this error from a 302 raised while
                // converting a single element.
                EXPECT_NE(std::string(e.what()).find("type must be array, but is " + std::string(value.type_name())),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}
