/*
 * Exercises BoundarySupport from construction through its setters, presets and text forms to JSON
 * writing and reading. A support holds seven flx entries, set one at a time by setFix or together
 * by a preset, and six mix rows set by setMix. Results are read either from the fields or from the
 * strings joined with bars by getNode, getFlx, getFlx2 and getMix. The tests share the
 * process-wide counter KQSW_IDManager::maxID, so they compare against a value saved beforehand and
 * do not assume a starting number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/BoundarySupport.h"

using namespace Spanwork;

namespace {

// dCoefficient is text in spite of its prefix, so "5" and "5.0" would count as different here.
bool sameEntry(const GSupport& a, const GSupport& b)
{
    return a.bStiffness == b.bStiffness && a.bPier == b.bPier && a.strDirection == b.strDirection &&
           a.dCoefficient == b.dCoefficient;
}

bool sameRow(const ESupport& a, const ESupport& b)
{
    // Exact comparison without a tolerance; the rows in these tests hold whole numbers only.
    return a.dDx == b.dDx && a.dDy == b.dDy && a.dDz == b.dDz && a.dRx == b.dRx && a.dRy == b.dRy && a.dRz == b.dRz;
}

void expectSameSupport(const BoundarySupport& a, const BoundarySupport& b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.seat, b.seat);
    EXPECT_EQ(a.supportType, b.supportType);
    EXPECT_EQ(a.getNode(), b.getNode());
    // A size mismatch ends this helper before the loop can index past the shorter list. The
    // calling test still runs on, since a fatal assertion leaves only the function it stands in.
    ASSERT_EQ(a.flx.size(), b.flx.size());
    for (std::size_t i = 0; i < a.flx.size(); ++i)
        EXPECT_TRUE(sameEntry(a.flx[i], b.flx[i])) << "flx " << i;
    ASSERT_EQ(a.mix.size(), b.mix.size());
    for (std::size_t i = 0; i < a.mix.size(); ++i)
        EXPECT_TRUE(sameRow(a.mix[i], b.mix[i])) << "mix " << i;
}

} // namespace

TEST(BoundarySupport, ConstructorDefaultsAndIds)
{
    const int64_t before = KQSW_IDManager::maxID;
    // Four supports are built in a row, so the first takes the saved counter value, the fourth
    // takes that value plus 3, and the counter ends at plus 4.
    const BoundarySupport none;
    const BoundarySupport one("S1");
    const BoundarySupport two("S2", "支座位");
    const BoundarySupport three("S3", "支座位", "特殊支座");
    EXPECT_EQ(none.id, lowID(before));
    EXPECT_EQ(three.id, lowID(before + 3));
    EXPECT_EQ(KQSW_IDManager::maxID, before + 4);

    // The defaults are code page 936 bytes.
    EXPECT_EQ(none.seat, "\xD6\xCA\xD0\xC4");
    EXPECT_EQ(none.supportType, "\xD2\xBB\xB0\xE3\xD6\xA7\xD7\xF9");
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(one.name, "S1");
    // Plain literals have to compile to code page 936 bytes for this to match the byte string
    // expected of the same default above.
    EXPECT_EQ(one.seat, "质心");
    EXPECT_EQ(two.seat, "支座位");
    EXPECT_EQ(two.supportType, "一般支座");
    EXPECT_EQ(three.supportType, "特殊支座");

    ASSERT_EQ(none.flx.size(), 7u);
    for (const GSupport& g : none.flx)
        EXPECT_TRUE(sameEntry(g, GSupport()));
    ASSERT_EQ(none.mix.size(), 6u);
    for (const ESupport& e : none.mix)
        EXPECT_TRUE(sameRow(e, ESupport{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(none.getNode(), "0|||1");
    // Each entry gives stiffness, direction, coefficient and pier flag, so an empty direction and
    // coefficient leave three bars in a row: 0|||0.
    EXPECT_EQ(none.getFlx(), "0|||0|0|||0|0|||0|0|||0|0|||0|0|||0|0|||0");
    // This form covers the first six entries only and drops the pier flag, which is why it ends in
    // bars and not in a digit.
    EXPECT_EQ(none.getFlx2(), "0|||0|||0|||0|||0|||0||");

    // A value-initialised row is all zero.
    const ESupport row{};
    EXPECT_TRUE(sameRow(row, ESupport{0, 0, 0, 0, 0, 0}));

    // Copying keeps the source's ID and leaves the counter alone, so two objects can carry the
    // same ID.
    const BoundarySupport copy = three;
    EXPECT_EQ(copy.id, three.id);
    EXPECT_EQ(KQSW_IDManager::maxID, before + 4);
}

TEST(BoundarySupport, SetFixStoresTheArgumentsInFieldOrder)
{
    struct Case {
        double coefficient;
        // The coefficient is rounded to six decimals and trailing zeros after the point are
        // dropped: 1.2345678 gives 1.234568 and 0.0000004 gives 0, while the zeros of 1000000
        // stay.
        const char* text;
    } cases[] = {{0.0000004, "0"}, {1.2345678, "1.234568"}, {1000000.0, "1000000"}, {2.5, "2.5"}, {0.0, "0"}};
    for (const Case& c : cases) {
        BoundarySupport s;
        // setFix(dof, bStiffness, direction, coefficient, bPier)
        s.setFix(3, true, "双向", c.coefficient, false);
        EXPECT_TRUE(s.flx[3].bStiffness);
        EXPECT_FALSE(s.flx[3].bPier);
        EXPECT_EQ(s.flx[3].strDirection, "双向");
        EXPECT_EQ(s.flx[3].dCoefficient, c.text) << c.coefficient;
    }
    BoundarySupport s;
    s.setFix(6, false, "正向", 5.0, true);
    EXPECT_FALSE(s.flx[6].bStiffness);
    EXPECT_TRUE(s.flx[6].bPier);
    // The seventh entry closes the string, so comparing the tail checks the field order without
    // spelling out the six defaults before it.
    const std::string last = "0|正向|5|1";
    EXPECT_EQ(s.getFlx().substr(s.getFlx().size() - last.size()), last);
}

TEST(BoundarySupport, IndicesOutsideTheListsChangeNothing)
{
    BoundarySupport s;
    s.setMix(0, 1, 2, 3, 4, 5, 6);
    s.setMix(5, 6, 5, 4, 3, 2, 1);
    const std::string flx = s.getFlx();
    const std::string mix = s.getMix();
    // Rows follow one another with six numbers each; the 24 zeros in the middle are the untouched
    // rows 1 to 4.
    EXPECT_EQ(mix, "1|2|3|4|5|6|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|6|5|4|3|2|1");
    // Valid entries are 0 to 6, so -1 and 7 lie just outside either end. For the rows below, 6 is
    // the first invalid index.
    for (int dof : {-1, 7, 100})
        s.setFix(dof, true, "双向", 1.0, true);
    for (int row : {-1, 6, 100})
        s.setMix(row, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(s.getFlx(), flx);
    EXPECT_EQ(s.getMix(), mix);
    EXPECT_EQ(s.flx.size(), 7u);
    EXPECT_EQ(s.mix.size(), 6u);

    // Lists shortened by a file or a script: nothing is written past their end,
    // and the text forms count the missing entries as defaults.
    s.flx.resize(2);
    s.mix.clear();
    s.setFix(2, true, "双向", 1.0, false);
    s.setFix(6, true, "双向", 1.0, false);
    s.setMix(0, 1, 1, 1, 1, 1, 1);
    // The preset fills the two entries that are left and does not grow the list back to seven.
    s.setFixedSupport();
    EXPECT_EQ(s.flx.size(), 2u);
    EXPECT_TRUE(s.mix.empty());
    EXPECT_EQ(s.getFlx(), "1|双向|0|0|1|双向|0|0|0|||0|0|||0|0|||0|0|||0|0|||0");
    EXPECT_EQ(s.getFlx2(), "1|双向|0|1|双向|0|0|||0|||0|||0||");
    EXPECT_EQ(s.getMix(), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

TEST(BoundarySupport, PresetsReplaceEveryEntryAndLeaveMix)
{
    struct Case {
        // Position n of the pattern is the stiffness expected at entry n: "1111010" leaves entries
        // 4 and 6 free.
        void (BoundarySupport::*preset)();
        const char* pattern;
    } cases[] = {{&BoundarySupport::setFixedSupport, "1111110"},
                 {&BoundarySupport::setHingedSupport, "1111010"},
                 {&BoundarySupport::setLinkSupport, "0111010"},
                 {&BoundarySupport::setSlidingSupport, "0111110"}};
    for (const Case& c : cases) {
        BoundarySupport s;
        // Each entry starts with a direction, coefficient and pier flag that differ from the
        // preset's, so a field the preset skipped would show.
        for (int dof = 0; dof < 7; ++dof)
            s.setFix(dof, dof % 2 == 0, "正向", 5.0, true);
        s.setMix(2, 1, 2, 3, 4, 5, 6);
        (s.*c.preset)();
        for (int dof = 0; dof < 7; ++dof) {
            const GSupport& g = s.flx[static_cast<std::size_t>(dof)];
            EXPECT_EQ(g.bStiffness, c.pattern[dof] == '1') << c.pattern << " dof " << dof;
            EXPECT_FALSE(g.bPier);
            EXPECT_EQ(g.strDirection, "\xCB\xAB\xCF\xF2"); // 双向 in code page 936
            EXPECT_EQ(g.dCoefficient, "0");
        }
        EXPECT_TRUE(sameRow(s.mix[2], ESupport{1, 2, 3, 4, 5, 6}));
    }
    BoundarySupport hinged;
    hinged.setHingedSupport();
    EXPECT_EQ(hinged.getFlx2(), "1|双向|0|1|双向|0|1|双向|0|1|双向|0|0|双向|0|1|双向|0");
}

TEST(BoundarySupport, GirderBearingRoundTrip)
{
    BoundarySupport s("左边梁永久支座1", "支座位");
    s.setNode("左边梁", "D1", 0);
    // The third value is expected back as "1500000", which rules out exponent notation in the
    // stored text.
    const double k[] = {20000.0, 20000.0, 1.5e6};
    for (int dof = 0; dof < 3; ++dof)
        s.setFix(dof, false, "双向", k[dof], false);
    for (int dof = 3; dof < 6; ++dof)
        s.setFix(dof, true, "双向", 0.0, false);
    s.setFix(6, false, "双向", 0.0, false);
    EXPECT_EQ(s.getNode(), "1|左边梁|D1|0");

    const json j = s;
    EXPECT_EQ(j.size(), 7u);
    // JSON text is UTF-8, so the expected values are u8 literals although the support was filled
    // from plain ones.
    EXPECT_EQ(j.at("name"), u8"左边梁永久支座1");
    EXPECT_EQ(j.at("seat"), u8"支座位");
    EXPECT_EQ(j.at("supportType"), u8"一般支座");
    EXPECT_EQ(j.at("id"), s.id);
    EXPECT_EQ(j.at("flx").at(2).at("dCoefficient"), "1500000");
    EXPECT_EQ(j.at("flx").at(0).at("strDirection"), u8"双向");
    EXPECT_EQ(j.at("flx").at(3).at("bStiffness"), true);

    BoundarySupport back;
    // The freshly built target has drawn an ID of its own; the comparison below passes only if the
    // ID in the JSON replaces it.
    from_json(json::parse(j.dump()), back);
    expectSameSupport(back, s);
    EXPECT_EQ(json(back), j);
}

TEST(BoundarySupport, ReadingKeepsTheFileListsAndOrder)
{
    BoundarySupport s("S");
    json j = s;
    // Three entries instead of seven: reading has to take the list as it comes, without filling it
    // up to the default length.
    j["flx"] = json::array({j["flx"][0], j["flx"][1], j["flx"][2]});
    j["flx"][1]["bStiffness"] = true;
    j["mix"] = json::array({j["mix"][0]});

    BoundarySupport back;
    from_json(j, back);
    EXPECT_EQ(back.flx.size(), 3u);
    EXPECT_EQ(back.mix.size(), 1u);
    EXPECT_TRUE(back.flx[1].bStiffness);
    const json again = back;
    EXPECT_EQ(again.at("flx").size(), 3u);
    EXPECT_EQ(again.at("mix").size(), 1u);

    // A value that is not an array reads as an empty list.
    j["flx"] = "none";
    from_json(j, back);
    EXPECT_TRUE(back.flx.empty());

    // Keys are read name, node, seat, supportType, flx, mix, id: what came
    // before the missing "mix" is kept.
    json partial = BoundarySupport("新名", "新座");
    partial.erase("mix");
    BoundarySupport target;
    // Emptied first, so that finding seven entries after the failure proves flx was already read
    // when the missing key was met.
    target.flx.clear();
    try {
        from_json(partial, target);
        ADD_FAILURE() << "no error without mix";
    } catch (const json::out_of_range& e) {
        // 403 is the JSON library's number for a missing key. The message must also end with the
        // path of that key.
        EXPECT_EQ(e.id, 403);
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.403] key 'mix' not found at mix");
    }
    EXPECT_EQ(target.name, "新名");
    EXPECT_EQ(target.seat, "新座");
    EXPECT_EQ(target.flx.size(), 7u);
}

TEST(BoundarySupport, ReadingAnArrayDrawsOneIdPerSupport)
{
    std::vector<BoundarySupport> written;
    for (int i = 0; i < 5; ++i)
        written.emplace_back("S" + std::to_string(i));
    json doc;
    writeList(doc, "supports", written);
    // The file's IDs, far from the counter.
    for (std::size_t i = 0; i < written.size(); ++i)
        doc["supports"][i]["id"] = 100 + static_cast<int>(i);

    // Saved after the five written supports drew their IDs, so the difference of 5 belongs to
    // readList alone. The IDs 100 to 104 in the document replace the drawn ones but do not move
    // the counter.
    const int64_t before = KQSW_IDManager::maxID;
    std::vector<BoundarySupport> read;
    readList(doc, "supports", read);
    EXPECT_EQ(KQSW_IDManager::maxID, before + 5);
    ASSERT_EQ(read.size(), 5u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, 100 + static_cast<int>(i));
        EXPECT_EQ(read[i].name, written[i].name);
    }
}
