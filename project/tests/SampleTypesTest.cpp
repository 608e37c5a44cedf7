/*
 * Checks small sample types: default values, copying, a process-wide table from names to IDs, and
 * the JSON forms. The JSON checks go both ways, from object to text and back, and include missing
 * keys and values of the wrong type.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/tests/JsonTestSupport.h"
#include "project/SampleTypes.h"

using namespace Spanwork;
using namespace jsontest;

TEST(SampleTypes, AAndIdName)
{
    ::A value;
    EXPECT_EQ(value.a, 1);
    value.add(7);
    ::A copy;
    copy = value;
    EXPECT_EQ(copy.a, 7);

    // The table is static and nothing here empties it, so this holds only while no earlier code in
    // the process has added a pair.
    EXPECT_TRUE(Id_name::id_name.empty());
    Id_name::add_pair("beam", 4000000000u);
    Id_name::add_pair("beam", 12);
    Id_name::add_pair("梁", 3);
    EXPECT_EQ(Id_name::get_id_by_name("beam"), 4000000000LL); // widened, the first ID kept
    EXPECT_EQ(Id_name::get_id_by_name("梁"), 3);
    EXPECT_THROW(Id_name::get_id_by_name("missing"), std::out_of_range);
}

TEST(SampleTypes, JsonForms)
{
    EXPECT_EQ(toJson(TBase()).dump(), R"({"id":789,"strName":"Mytest"})");
    EXPECT_EQ(toJson(SubClass()).dump(), R"({"speed":"5"})");

    TBase base;
    base.strName = u8"样例";
    base.id = 5000000000LL;
    const TBase back = expectStableText(base);
    EXPECT_EQ(back.strName, u8"样例"); // texts pass unconverted
    EXPECT_EQ(back.id, 5000000000LL);
    expectEveryKeyRequired<TBase>(toJson(base));

    SubClass sub;
    sub.strName = "kept";
    sub.id = 1;
    // SubClass reads speed alone: the other two keys are present but must leave the members as
    // they were.
    from_json(json::parse(R"({"speed":"12","strName":"other","id":2})"), sub);
    EXPECT_EQ(sub.speed, "12");
    EXPECT_EQ(sub.strName, "kept");
    EXPECT_EQ(sub.id, 1);
    expectEveryKeyRequired<SubClass>(toJson(sub));

    // 302 is nlohmann's type error: a number is not taken for a text, nor a text for a number.
    EXPECT_EQ(jsonErrorId([&] { from_json(json::parse(R"({"speed":5})"), sub); }), 302);
    EXPECT_EQ(jsonErrorId([&] { from_json(json::parse(R"({"strName":"a","id":"1"})"), base); }), 302);
}
