/*
 * Checks the JSON form of a Kq4Section, in memory and on disk: which keys are written, what a read
 * gives back and what a failed read leaves behind. The builders make a girder section and a fuller
 * one on top of it; written() turns a section into a document, and expectStable() sends a document
 * through a fresh section and compares the texts. Reading adds to the lists a section already
 * holds, so round trips start from a new one. fromJson2 takes a document in memory and may stop
 * part way, whereas fromJson takes a file and leaves the section as it was when the read fails.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "core/Text.h"
#include "core/tests/JsonTestSupport.h"
#include "sections/Kq4Section.h"
#include "sections/SteelPipe.h"

using jsontest::jsonErrorId;
using jsontest::Keys;
using jsontest::keysOf;
using json = nlohmann::json;

namespace {

json written(const Kq4Section& section)
{
    json j;
    section.toJson2(j);
    return j;
}

// Read into a fresh section and written again: the same text.
void expectStable(const json& j)
{
    Kq4Section fresh;
    fresh.fromJson2(j);
    // Texts are compared, not json values, because nlohmann treats 1 and 1.0 as equal while dump()
    // prints them differently; a number that changes its kind on the way is caught here.
    EXPECT_EQ(written(fresh).dump(), j.dump());
}

// Binary mode keeps "\r\n" as two characters on Windows too, which the line end check in
// SectionFile relies on. A file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A section built the way the girder tool builds one (its texts are UTF-8).
Kq4Section girderSection()
{
    Kq4Section section(u8"主梁截面");
    // The returned pointer leads to the parameter held by the section: points added through it
    // come out under paramDataTable[0]. It is not used again once the next parameter is added.
    ParamData* h = section.createAndAddParam("H", 2000.0, u8"梁高");
    h->addControlPoint(0.0, 2000.0);
    h->addControlPoint(10.0, 3000.0, "L/2", u8"抛物线", "1 2");
    // Left without control points on purpose: its controlPointTable key must then be missing from
    // the document.
    section.createAndAddParam("B", 12000.0, u8"顶宽");
    RegionSection outline;
    outline.setData(u8"主截面", false);
    for (const auto& [x, y] : {std::pair<const char*, const char*>{"-B/2", "0"}, {"B/2", "0"}, {"B/2", "-H"}})
        outline.addPoint(std::string(x), std::string(y));
    // addSection stores a copy, so handing over the address of a local is fine; the section never
    // refers to outline itself.
    section.addSection(&outline);
    RegionSection hole;
    // The second argument comes out as bEmpty, true for this region and false for the outline
    // before it.
    hole.setData(u8"主截面", true);
    hole.addPoint(std::string("-1000"), std::string("-300"));
    section.addSection(&hole);
    section.addSGF(true, u8"湿接缝", "B/2-500", u8"主截面");
    section.addSupportPosition(u8"左支座", "-B/4", "-H");
    section.addTendonRelLineWithTitle("0", "-H+100", u8"底束", u8"直线", 0.0);
    // This call and the next three give validCalWidthTable its four entries. The web line comes
    // last and is looked up at index 3.
    section.addTBeamCantileverLine("-B/2", "-B/2+2000", "200", "300", "400", true);
    section.addCantileverLine("B/2", "B/2-2000");
    section.addSplitLine("0", "0");
    section.addWebLine("-B/4", "300", "-B/4", "300");
    section.setSubSectionInfo(u8"主截面", "C50", "1", u8"规范", u8"自动", 5, 0.0, u8"不加固");
    section.setSectionBaseData(u8"中点", u8"顶缘", 10, u8"自动判断", 1, 1);
    // addTemMode puts a comma after each name, so the held text ends in one. toJson2 leaves that
    // last comma out, while the file written by toJson keeps it.
    section.addTemMode(u8"公路15混凝土桥升温模式");
    section.addTemMode(u8"公路15混凝土桥降温模式");
    // Comes out in baseData as "d:100": the title is turned into the key d and joined to the value
    // by a colon.
    section.setGradientCInfo(u8"沥青铺装厚", "100");
    return section;
}

// Every list filled: 24 keys from builders, two by hand.
Kq4Section fullSection()
{
    Kq4Section section = girderSection();
    section.addIsotherm("a", "1", "b", "2");
    // Lands in regionsTable behind the outline and the hole, so at index 2.
    section.addStandardSection(u8"工字钢", "I20a", 100.0, 200.0, u8"钢梁", 90.0);
    section.addCableAnchor(u8"锚点", "1.5", "2", u8"偏位法");
    section.addStressCalPoint(u8"上缘", "0", "0", u8"主截面", true, false);
    section.addFixDimInfo("D", u8"尺寸", 1.0, "H", true, u8"顶板", 1, true, u8"底板", 2, 30.0, 0.0, 0.0, 1.0, 1.0);
    section.addSectionFactor(u8"主截面", {"1", "0.5"});
    section.addSectionValue(u8"主截面", {"2"});
    section.addMainSectionFactor({"1"});
    section.addMainSectionValue({"2", "3"});
    section.addGBJiaGu(u8"底板", "10", "300", "0", "2", "100", "0", "L");
    section.addXWBJiaGu(u8"腹板", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11");
    section.addKWGB(u8"顶板", "1", "2", "3", "4", "5");
    Trans_Rib rib;
    rib.addData(u8"U肋", 3, 280.0, 8.0, 300.0, 8.0, 0);
    section.addRib(rib);
    section.addWaveWebInfo(true, "1", "2", "3", "4", "5", "6", "7");
    section.addTorsionResistance(u8"矩形", "1", "2", "3", "4", "5", "6", "HRB400", "HRB400", "7", "8", "9", "10");
    DimInfo dim;
    dim.strName = u8"高";
    section.DimInfoArr.push_back(dim);
    InstallInfo install;
    install.order = 2;
    section.InstallInfoArr.push_back(install);
    return section;
}

// The 26 top level keys of a section whose lists all have entries; an empty list gets no key.
// regionsTable1 is absent because it is read but not written.
const Keys allKeys{"DimInfoArr",          "InstallInfoArr",     "baseData",
                   "bendingSectionTable", "cableAnchorTable",   "constructionJointTable",
                   "fiberboardReinforceTable", "fixDimInfoTable", "mainSectionFactor",
                   "mainSectionValue",    "pLineTable",         "paramDataTable",
                   "regionsTable",        "sectionFactorTable", "sectionValueTable",
                   "steelPlateTable",     "stiffeningRibTable", "strTemMode",
                   "strTitle",            "stressCalPointTable", "subSectionDefine",
                   "supportPositionTable", "tendonRelLineTable", "torsionResistanceCheck",
                   "validCalWidthTable",  "waveWebInfo"};

} // namespace

// With no list filled, seven keys remain: the two texts and the five single records, which are
// written even when nothing was set.
TEST(Kq4SectionJson, EmptySectionAndTemperatureModes)
{
    Kq4Section section;
    const json empty = written(section);
    EXPECT_EQ(keysOf(empty), (Keys{"baseData", "mainSectionFactor", "mainSectionValue", "strTemMode", "strTitle",
                                   "torsionResistanceCheck", "waveWebInfo"}));
    // Untitled sections are numbered by a static counter, so this title needs the section to be
    // the first untitled one since the counter stood at 0.
    EXPECT_EQ(empty["strTitle"], u8"截面1");
    EXPECT_EQ(empty["strTemMode"], "");
    section.addTemMode("A");
    section.addTemMode("B");
    EXPECT_EQ(written(section)["strTemMode"], "A,B");
    // The second write shows that the comma is cut from the output and not from the member, which
    // still ends in "B," on the next line.
    EXPECT_EQ(written(section)["strTemMode"], "A,B");
    EXPECT_EQ(section.strTemMode, "A,B,");
    // Record objects hold their own keys only.
    section.mainSectionValue.propertyValues = {"1"};
    EXPECT_EQ(keysOf(written(section)["mainSectionValue"]), (Keys{"propertyValues", "strSectionTitle"}));

    // A text read without its final "," is written as read.
    json j = written(section);
    Kq4Section back;
    back.fromJson2(j);
    EXPECT_EQ(back.strTemMode, "A,B");
    // Cutting the last character without looking at it would give "A," here.
    EXPECT_EQ(written(back)["strTemMode"], "A,B");
}

// Single values are checked against literals before the round trip, because a field lost by writer
// and reader alike would still give a stable text.
TEST(Kq4SectionJson, GirderSectionRoundTrip)
{
    const Kq4Section section = girderSection();
    const json j = written(section);
    EXPECT_EQ(keysOf(j), (Keys{"baseData", "constructionJointTable", "mainSectionFactor", "mainSectionValue",
                               "paramDataTable", "regionsTable", "strTemMode", "strTitle", "subSectionDefine",
                               "supportPositionTable", "tendonRelLineTable", "torsionResistanceCheck",
                               "validCalWidthTable", "waveWebInfo"}));
    EXPECT_EQ(j["strTitle"], u8"主梁截面");
    EXPECT_EQ(j["strTemMode"], u8"公路15混凝土桥升温模式,公路15混凝土桥降温模式");
    EXPECT_EQ(j["baseData"]["strGradientCInfo"], "d:100");
    // An assertion, since indexing a const json array past its end is undefined; a short list has
    // to stop the test here.
    ASSERT_EQ(j["paramDataTable"].size(), 2u);
    EXPECT_EQ(j["paramDataTable"][0]["controlPointTable"][1]["strType"], u8"抛物线");
    EXPECT_FALSE(j["paramDataTable"][1].contains("controlPointTable"));
    ASSERT_EQ(j["regionsTable"].size(), 2u);
    EXPECT_EQ(j["regionsTable"][0]["className"], "RegionSection");
    EXPECT_EQ(j["regionsTable"][0]["id"], section.regionsTable[0]->id);
    // The third outline point is (B/2, -H); element 4 of its row holds the y expression as
    // entered, not a computed number.
    EXPECT_EQ(j["regionsTable"][0]["coordValuetable"][2][4], "-H");
    EXPECT_EQ(j["regionsTable"][1]["bEmpty"], true);
    EXPECT_EQ(j["validCalWidthTable"].size(), 4u);
    EXPECT_EQ(j["validCalWidthTable"][3]["controlLineType"], u8"腹板线");
    EXPECT_EQ(j["tendonRelLineTable"][0]["strTitle"], u8"底束");
    EXPECT_EQ(j["subSectionDefine"][0]["reinforceSection"], u8"不加固");
    expectStable(j);
}

TEST(Kq4SectionJson, AllKeysRoundTrip)
{
    Kq4Section section = fullSection();
    RegionSection byValue;
    byValue.strTitle = u8"值区域";
    // Passed by reference, a part goes into a by-value list of its own, apart from regionsTable,
    // but is still written under regionsTable. That makes five elements: outline, hole, standard
    // section, this region and the plate.
    section.addSec(byValue);
    SteelPlateSection plate;
    plate.strTitle = u8"值钢板";
    section.addSec(plate);
    const json j = written(section);
    EXPECT_EQ(keysOf(j), allKeys);
    EXPECT_EQ(j["pLineTable"][0]["isIsotherm"], 1);
    // Parts, then the by-value regions, then the by-value plates.
    const json& regions = j["regionsTable"];
    ASSERT_EQ(regions.size(), 5u);
    EXPECT_EQ(regions[2]["className"], "StandardSection");
    EXPECT_EQ(regions[3]["strTitle"], u8"值区域");
    EXPECT_EQ(regions[4]["className"], "SteelPlateSection");
    EXPECT_EQ(j["steelPlateTable"][0]["strFlag"], u8"底板");
    // This entry carries the id of the section itself, not that of a part.
    EXPECT_EQ(j["bendingSectionTable"][0]["id"], section.getID());

    Kq4Section fresh;
    fresh.fromJson2(j);
    ASSERT_EQ(fresh.regionsTable.size(), 5u);
    EXPECT_TRUE(fresh.regionValueTable.empty());
    // typeid of the dereferenced pointer gives the class the object was created as. A dynamic_cast
    // would also accept a class derived from it.
    EXPECT_EQ(typeid(*fresh.regionsTable[3]), typeid(RegionSection));
    EXPECT_EQ(typeid(*fresh.regionsTable[4]), typeid(SteelPlateSection));
    EXPECT_EQ(fresh.pLineTable.at(0)->id, section.pLineTable.at(0)->id);
    // Once read, the by-value parts are parts: the document stays the same.
    EXPECT_EQ(written(fresh).dump(), j.dump());
}

// The reader picks the class to create from className. One part of each of eight classes is
// written and read back through two lists, whose rules differ for steel plates.
TEST(Kq4SectionJson, PartFactory)
{
    Kq4Section source("S");
    // The temporary lives until the end of the statement, which is enough because addSection
    // copies. The addSec calls after it take over the pointer, so nothing here deletes those
    // parts.
    source.addSection(std::make_unique<RegionSection>().get());
    source.addSec(new ShapeSection);
    source.addSec(new StandardSection);
    source.addSec(new SteelPipe);
    source.addSec(new SteelBarSection);
    source.addSec(new ScriptSection);
    source.addSec(new SteelPlateSection);
    source.addSec(new BaseSectionData);
    json j = written(source);
    j["pLineTable"] = j["regionsTable"];
    // Index 7 is the plain base part. Only its name in regionsTable changes, so an unknown name
    // must give a BaseSectionData that still holds the text "Unknown".
    j["regionsTable"][7]["className"] = "Unknown";

    Kq4Section back("T");
    back.fromJson2(j);
    // In the order in which the parts were added, as the loop compares by index. Pointers are used
    // because type_info cannot be copied.
    const std::vector<const std::type_info*> regionTypes{
        &typeid(RegionSection), &typeid(ShapeSection),   &typeid(StandardSection),   &typeid(SteelPipe),
        &typeid(SteelBarSection), &typeid(ScriptSection), &typeid(SteelPlateSection), &typeid(BaseSectionData)};
    ASSERT_EQ(back.regionsTable.size(), 8u);
    ASSERT_EQ(back.pLineTable.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(typeid(*back.regionsTable[i]), *regionTypes[i]) << i;
        EXPECT_EQ(back.regionsTable[i]->id, source.regionsTable[i]->id) << i;
        // Steel plates are not recreated from the line list.
        EXPECT_EQ(typeid(*back.pLineTable[i]), i == 6 ? typeid(BaseSectionData) : *regionTypes[i]) << i;
    }
    // An unknown part reads its base keys only.
    EXPECT_EQ(back.regionsTable[7]->className, "Unknown");
    EXPECT_EQ(back.pLineTable[6]->className, "SteelPlateSection");

    // Without a class name the part is a base part, whose reader needs one.
    for (const json& name : {json(), json(5)}) {
        // Two ways to spoil the first part: a null name removes the key, 5 leaves it with another
        // type. Both end in 302, nlohmann's type error.
        json odd = written(source);
        if (name.is_null())
            odd["regionsTable"][0].erase("className");
        else
            odd["regionsTable"][0]["className"] = name;
        Kq4Section section("U");
        EXPECT_EQ(jsonErrorId([&] { section.fromJson2(odd); }), 302);
    }
}

TEST(Kq4SectionJson, RegionsTable1AndAppending)
{
    Kq4Section section("S");
    section.addSupportPosition("", "0", "0");
    section.addIsotherm("a", "1", "b", "2");
    const json j = written(section);

    RegionSection region;
    region.strTitle = "R";
    region.addPoint(std::string("1"), std::string("2"));
    json element;
    // The qualified call writes the base keys and the plain call the region's own, so the element
    // does offer a title and an id.
    region.BaseSectionData::toJson(element);
    region.toJson(element);
    json withExtra = j;
    withExtra["regionsTable1"] = json::array({element});

    // Reading appends to the lists already held.
    section.fromJson2(withExtra);
    // The document came from this very section, so each list goes from 1 to 2 entries; equal
    // entries are not merged.
    EXPECT_EQ(section.supportPositionTable.size(), 2u);
    EXPECT_EQ(section.pLineTable.size(), 2u);
    ASSERT_EQ(section.regionsTable.size(), 1u);
    const auto& read = dynamic_cast<const RegionSection&>(*section.regionsTable[0]);
    // From regionsTable1 just the region's own keys are taken: the title "R" and the written id
    // are passed over and the part gets a new id, yet its one point arrives.
    EXPECT_EQ(read.strTitle, "");
    EXPECT_NE(read.id, region.id);
    EXPECT_EQ(read.coordValuetable.size(), 1u);
    EXPECT_FALSE(written(section).contains("regionsTable1"));

    // A list key that is not an array leaves its list alone; null reads as none.
    json odd = j;
    odd["supportPositionTable"] = 5;
    odd["pLineTable"] = nullptr;
    section.fromJson2(odd);
    EXPECT_EQ(section.supportPositionTable.size(), 2u);
    EXPECT_EQ(section.pLineTable.size(), 2u);
}

TEST(Kq4SectionJson, ReadErrors)
{
    const json j = written(girderSection());
    const struct {
        const char* key;
        // Null means that the key is taken out of the copy; another value replaces what the key
        // held.
        json value;
    } cases[] = {{"strTitle", nullptr}, {"strTitle", 3}, {"strTemMode", nullptr}, {"baseData", nullptr},
                 {"waveWebInfo", nullptr}, {"torsionResistanceCheck", nullptr}};
    for (const auto& c : cases) {
        json copy = j;
        if (c.value.is_null())
            copy.erase(c.key);
        else
            copy[c.key] = c.value;
        Kq4Section section("old");
        EXPECT_EQ(jsonErrorId([&] { section.fromJson2(copy); }), 302) << c.key;
    }
    json noTitle = j;
    noTitle.erase("strTitle");
    Kq4Section section("old");
    try {
        section.fromJson2(noTitle);
        ADD_FAILURE();
    } catch (const json::type_error& e) {
        // A missing title is reported as a null of the wrong type, not as a missing key.
        EXPECT_NE(std::string(e.what()).find("type must be string, but is null"), std::string::npos);
    }
    // strTemMode is read before strTitle, so it already has the document's value when the title
    // fails. fromJson2 therefore gives no all-or-nothing promise.
    EXPECT_EQ(section.strTitle, "old");
    EXPECT_EQ(section.strTemMode, "公路15混凝土桥升温模式,公路15混凝土桥降温模式");
}

TEST(Kq4SectionJson, SectionFile)
{
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/section_file.json";
    std::remove(path.c_str());
    Kq4Section section = fullSection();
    section.toJson(path);
    const std::string text = fileBytes(path);
    json expected = written(section);
    // The one difference between the file and the toJson2 document: the file keeps the held text
    // with its final comma.
    expected["strTemMode"] = section.strTemMode;
    std::string crlf;
    // The file must use "\r\n" on each platform and end with one. dump() escapes line breaks
    // inside strings, so just the layout breaks are replaced: "{\n" becomes "{\r\n".
    for (char c : expected.dump(4) + "\n")
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(text, crlf);
    EXPECT_NE(text.find(u8"\"strTemMode\": \"公路15混凝土桥升温模式,公路15混凝土桥降温模式,\""), std::string::npos);

    Kq4Section back;
    EXPECT_TRUE(back.fromJson(path));
    // The reader holds this text as utf8_to_string gives it, so the UTF-8 original has to be
    // converted before comparing.
    EXPECT_EQ(back.strTemMode, Spanwork::utf8_to_string(section.strTemMode));
    EXPECT_EQ(written(back).dump(), written(section).dump());

    // Unopenable paths and invalid files change nothing.
    const std::string missing = dir + "/no_such_dir_for_sections/s.json";
    EXPECT_THROW(section.toJson(missing), std::system_error);
    Kq4Section untouched("U");
    EXPECT_THROW(untouched.fromJson(missing), std::system_error);
    const std::string broken = dir + "/section_broken.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read. It stops before a value, which nlohmann reports as parse error 101.
    std::ofstream(broken) << "{\"strTitle\": ";
    EXPECT_EQ(jsonErrorId([&] { untouched.fromJson(broken); }), 101);
    EXPECT_EQ(untouched.strTitle, "U");

    // A held text that is not UTF-8 fails on writing and keeps the old file.
    Kq4Section bad("B");
    // These bytes are not UTF-8, as 0xB8 cannot start a character, and dump() throws 316. The old
    // file survives only if the text is made before that file is truncated.
    bad.addSupportPosition("", "\xB8\xDF", "0");
    EXPECT_EQ(jsonErrorId([&] { bad.toJson(path); }), 316);
    EXPECT_EQ(fileBytes(path), text);
    std::remove(path.c_str());
    std::remove(broken.c_str());
}

// A file read that fails on any key, early or late, leaves the section as it
// was: its own file is the same before and after.
TEST(Kq4SectionJson, FailedFileReadChangesNothing)
{
    const std::string dir = ::testing::TempDir();
    const std::string source = dir + "/section_source.json";
    const std::string wrong = dir + "/section_wrong.json";
    const std::string before = dir + "/section_before.json";
    const std::string after = dir + "/section_after.json";
    fullSection().toJson(source);
    const json document = json::parse(fileBytes(source));
    Keys keys = allKeys;
    // Not part of a written document, but read when present, so its failure must be undone as
    // well.
    keys.insert("regionsTable1");
    for (const std::string& key : keys) {
        json bad = document;
        // A key missing from the document can only be regionsTable1, which counts as a list. So
        // supportPositionTable becomes [7], strTitle becomes 7 and baseData becomes "x".
        const bool list = !document.contains(key) || document[key].is_array();
        // Lists fail on an element, records and texts on their own type.
        bad[key] = list ? json::array({7}) : document[key].is_string() ? json(7) : json("x");
        std::ofstream(wrong, std::ios::binary | std::ios::trunc) << bad.dump(4);

        // A new target in each round, so that one failed read cannot hide or cause the failure of
        // the next.
        Kq4Section target = girderSection();
        const std::size_t parts = target.regionsTable.size();
        // Both files come from the same object, hence its ids match and a difference can only stem
        // from the read between them.
        target.toJson(before);
        try {
            target.fromJson(wrong);
            ADD_FAILURE() << key << " read";
        } catch (const json::exception&) {
        }
        target.toJson(after);
        EXPECT_EQ(fileBytes(after), fileBytes(before)) << key;
        EXPECT_EQ(target.regionsTable.size(), parts) << key;
    }

    // A read that succeeds still appends to what the section holds.
    Kq4Section target = girderSection();
    // The copy keeps title, ID and parts of the target, so the file read can be held against
    // fromJson2 on the same document.
    Kq4Section expected = target;
    expected.fromJson2(document);
    ASSERT_TRUE(target.fromJson(source));
    EXPECT_EQ(written(target).dump(), written(expected).dump());
    // Compared on its own because written() drops a final comma and would hide a difference there.
    EXPECT_EQ(target.strTemMode, expected.strTemMode);
    for (const std::string& path : {source, wrong, before, after})
        std::remove(path.c_str());
}
