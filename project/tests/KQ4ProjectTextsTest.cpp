#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonFile.h"
#include "core/Text.h"
#include "core/tests/JsonTestSupport.h"
#include "core/tests/Utf8Switch.h"
#include "project/KQ4Project.h"
#include "project/tests/ProjectTestSupport.h"

using namespace Spanwork;
using jsontest::json;
using jsontest::toJson;

namespace {

using ProjectTexts = projecttest::ProjectFolderTest;

// Every text equal to from, as a value or as a key, becomes to.
void rename(json& v, const std::string& from, const std::string& to)
{
    if (v.is_string() && v.get<std::string>() == from) {
        v = to;
    } else if (v.is_array()) {
        for (json& e : v)
            rename(e, from, to);
    } else if (v.is_object()) {
        json renamed = json::object();
        for (auto it = v.begin(); it != v.end(); ++it) {
            rename(it.value(), from, to);
            renamed[it.key() == from ? to : it.key()] = std::move(it.value());
        }
        v = std::move(renamed);
    }
}

} // namespace

// A project file read and written again is the same file, byte for byte,
// whatever characters its texts hold: code page 936 bytes that are the
// UTF-8 of other characters ("小1" came back as "С1"), and characters that
// code page 936 lacks (which came back empty).
TEST_F(ProjectTexts, ReadAndWrittenAgainIsTheSameFile)
{
    const json sample = toJson(projecttest::sampleProject());
    for (const char* text : {u8"小1", u8"位A", u8"斜", u8"鏂囦腑", u8"😀梁", u8"한국", u8"A™", u8"a\u00A0b",
                             u8"桥\U000E0041", u8"细砂", u8"截面"}) {
        json document = sample;
        // The project, a model, a component (and what names it), a section,
        // a text map's key and value: the text once, twice, ...
        std::string repeated;
        for (const char* name : {u8"跨江大桥", u8"主桥", u8"主梁1", u8"边梁", u8"计算说明", u8"按规范计算"})
            rename(document, name, repeated += text);
        const std::string file = jsonFileText(document);
        projecttest::putFile(dir / "in.json", file);
        KQ4Project project;
        project.readJson(path("in.json"));
        project.writeJsonAs(path("out.json"));
        EXPECT_EQ(content(dir / "out.json"), file) << text;
    }
}

// A caller's UTF-8 text is written as it is, also where code page 936 lacks
// a character and its bytes happen to be code page 936 as well.
TEST_F(ProjectTexts, CallerTextsAreWrittenAsGiven)
{
    for (const char* name : {u8"한국", u8"😀梁", u8"A™", u8"小1"}) {
        KQ4Project project(u8"项目");
        project.addModel(KQ4Model(name));
        project.writeJsonAs(path("p.json"));
        const json written = json::parse(content(dir / "p.json"));
        EXPECT_EQ(written["modelList"][0]["name"], name);
    }
}

// A text holding U+0000 would end at it: the read fails naming the path and
// the character, and the project keeps what it held.
TEST_F(ProjectTexts, NulFailsTheRead)
{
    json document = toJson(projecttest::sampleProject());
    document["modelList"][0]["bridgeModel"]["beamGJGroup"][0]["nodesInGJ"][1]["specialName"] = std::string("\0D1", 3);
    projecttest::putFile(dir / "nul.json", document.dump());
    const KQ4Project before = projecttest::sampleProject();
    KQ4Project project = before;
    try {
        project.readJson(path("nul.json"));
        ADD_FAILURE() << "read";
    } catch (const json::out_of_range& e) {
        EXPECT_EQ(e.id, 409);
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.409] text cannot contain code point U+0000 (at byte 0) "
                               "at modelList[0].bridgeModel.beamGJGroup[0].nodesInGJ[1].specialName");
    }
    EXPECT_EQ(toJson(project).dump(), toJson(before).dump());
}

namespace {

// A name of each kind, in UTF-8: code page 936 bytes that are the UTF-8 of
// other characters (D0 A1 31 is "С1"), plain code page 936, characters code
// page 936 lacks, and the user-defined area of code page 936.
const char* const kindsOfNames[] = {u8"小1", u8"截面A", u8"😀梁", u8"한국", u8"\uE048梁"};

// The code page 936 form of a UTF-8 name; empty when it has none.
std::string localForm(const std::string& utf8) { return convertStrict(utf8, "UTF-8", "GBK").text; }

// A project of the one model, written to the file at path and read back.
KQ4Project writtenAndRead(const KQ4Model& model, const std::string& path)
{
    KQ4Project written("P");
    written.addModel(model);
    written.writeJsonAs(path);
    KQ4Project project;
    project.readJson(path);
    return project;
}

} // namespace

// A file written elsewhere (UTF-8, as the file format has it) is read
// and written again byte for byte under either setting of the UTF-8 switch.
// With UTF-8 input off every text is held in code page 936, the form the
// caller's own texts then have, and a caller's code page 936 name finds
// the file's; a character code page 936 lacks fails the read, naming the
// path and the character, instead of a text written back changed.
TEST_F(ProjectTexts, ReadAndWrittenAgainUnderEitherSwitch)
{
    spanworktest::Utf8SwitchGuard guard;
    const json sample = toJson(projecttest::sampleProject());
    for (const bool utf8Input : {true, false}) {
        checkTUF8(utf8Input);
        for (const std::string name : kindsOfNames) {
            json document = sample;
            rename(document, u8"边梁", name);
            rename(document, u8"主梁1", name);
            const std::string file = jsonFileText(document);
            projecttest::putFile(dir / "in.json", file);
            const std::string local = localForm(name);
            KQ4Project project;
            if (!utf8Input && local.empty()) {
                char32_t c = 0;
                utf8SequenceAt(name, 0, c);
                try {
                    project.readJson(path("in.json"));
                    ADD_FAILURE() << name << " read";
                } catch (const json::out_of_range& e) {
                    EXPECT_EQ(e.what(), std::string("[json.exception.out_of_range.409] text holds ") +
                                            (c == 0x1F600 ? "U+1F600" : "U+D55C") +
                                            " (at byte 0), which code page 936 lacks, and UTF-8 input is off at "
                                            "modelList[0].sectionList[0].strTitle");
                }
                EXPECT_TRUE(project.modelList.empty());
                continue;
            }
            project.readJson(path("in.json"));
            KQ4Model& model = project.modelList.at(0);
            EXPECT_EQ(model.sectionList.at(0).strTitle, utf8Input ? heldText(name) : local) << name;
            // The caller's own form of the name finds it: UTF-8 while UTF-8
            // input is on, code page 936 where it is not taken for UTF-8.
            if (utf8Input) {
                EXPECT_NE(model.getSection(name), nullptr) << name;
            }
            if (!local.empty() && (!utf8Input || !isValidUtf8(local))) {
                EXPECT_NE(model.getSection(local), nullptr) << name;
            }
            project.writeJsonAs(path("out.json"));
            EXPECT_EQ(content(dir / "out.json"), file) << name << (utf8Input ? "" : " with UTF-8 input off");
        }
    }
}

// What a caller names with given bytes, it finds again by those bytes after
// a write and a read, under either setting: a section, a component, a
// special node, a material and a support. Names that differ stay
// different: with UTF-8 input on, D0 A1 31 is the UTF-8 "С1", not "小1".
TEST_F(ProjectTexts, CallersFindWhatTheyNamedAfterAFileRoundTrip)
{
    spanworktest::Utf8SwitchGuard guard;
    for (const bool utf8Input : {true, false}) {
        checkTUF8(utf8Input);
        std::vector<std::string> names;
        for (const std::string name : kindsOfNames) {
            // While UTF-8 input is off a caller's texts are code page 936.
            if (utf8Input)
                names.push_back(name);
            if (!localForm(name).empty())
                names.push_back(localForm(name));
        }
        for (const std::string& name : names) {
            KQ4Model model("M");
            model.addSection(Kq4Section(name));
            model.addSection(Kq4Section(name + "2"));
            BridgeModel bridge;
            ControlPolyLine* line = bridge.addControlLine2D("L1", "XY");
            line->addPoint(0.0, 0.0);
            line->addPoint(30.0, 0.0);
            bridge.addBeamByLine("B0", *line, "0", "L");
            bridge.addBeamByLine(name, *line, "0", "L")->addSpecNode(10.0, name);
            model.setBridgeModel(bridge);
            model.addMatDefine(MaterialDefine(name, "混凝土", "C50"));
            ConstructionJsonInterface stage("S");
            stage.addSupport1("T", "B0", "L", 0, "质心");
            stage.addSupport1(name, name, name, 0, "质心");
            model.addConstruction(stage);

            KQ4Project project = writtenAndRead(model, path("p.json"));
            KQ4Model& read = project.modelList.at(0);
            const std::string shown = testing::PrintToString(name) + (utf8Input ? "" : " with UTF-8 input off");
            ASSERT_NE(read.getSection(name), nullptr) << shown;
            EXPECT_EQ(read.getSection(name), &read.sectionList[0]) << shown;
            BeamGJ* beam = read.bridgeModel.getBeam(name);
            ASSERT_NE(beam, nullptr) << shown;
            EXPECT_EQ(beam, &read.bridgeModel.beamGJGroup[1]) << shown;
            beam->setSection(name, "L", "X");
            EXPECT_EQ(beam->nodesInGJ[1].Section, "X") << shown;
            EXPECT_EQ(read.constructionList.at(0).getSupportIDByName(name),
                      read.constructionList[0].m_data_boundary_support.at(1).id)
                << shown;
            read.addMatDefine(MaterialDefine(name, "钢材", "Q345"));
            EXPECT_EQ(read.materialDefine.m_vecMaterialDefine.size(), 1u) << shown;
        }
    }
    // Two names whose bytes the file would not tell apart if texts were
    // compared by the caller's reading of them: each finds its own.
    checkTUF8(true);
    const std::string cyrillic = localForm(u8"小1"); // D0 A1 31, the UTF-8 of "С1"
    KQ4Model model("M");
    model.addSection(Kq4Section(u8"小1"));
    model.addSection(Kq4Section(cyrillic));
    KQ4Project project = writtenAndRead(model, path("p.json"));
    KQ4Model& read = project.modelList.at(0);
    EXPECT_EQ(read.getSection(u8"小1"), &read.sectionList[0]);
    EXPECT_EQ(read.getSection(cyrillic), &read.sectionList[1]);
    EXPECT_EQ(read.getSection(localForm(u8"С1")), &read.sectionList[1]);
    EXPECT_EQ(read.getSection(u8"小"), nullptr);
}

// A text that cannot be written as it is held (neither UTF-8 nor code page
// 936, with UTF-8 input off no code page 936, or holding a NUL) fails the
// write, naming the path and the byte; nothing is written and the old file
// stays.
TEST_F(ProjectTexts, TextsThatCannotBeWrittenFailTheWrite)
{
    spanworktest::Utf8SwitchGuard guard;
    const std::string neither = "[json.exception.type_error.316] text is neither UTF-8 nor code page 936 ";
    const std::string nul = "[json.exception.out_of_range.409] text cannot contain code point U+0000 ";
    const struct {
        bool utf8Input;
        std::string text;
        std::string error;
    } cases[] = {
        {true, "A\xFF" "B", neither + "(byte 0xFF at index 1)"},
        {true, "\x81 ", neither + "(byte 0x81 at index 0)"},
        {true, std::string("AB\0CD", 5), nul + "(at byte 2)"},
        {true, std::string("\0AB", 3), nul + "(at byte 0)"},
        {false, u8"😀梁",
         "[json.exception.type_error.316] text is not code page 936 while UTF-8 input is off (byte 0x81 at index 6)"},
    };
    // Where the text stands, and the path the error names.
    const std::pair<std::function<void(KQ4Project&, const std::string&)>, std::string> places[] = {
        {[](KQ4Project& p, const std::string& t) { p.name = t; }, "name"},
        {[](KQ4Project& p, const std::string& t) { p.modelList[0].name = t; }, "modelList[0].name"},
        {[](KQ4Project& p, const std::string& t) {
             p.modelList[0].bridgeModel.beamGJGroup[0].nodesInGJ[1].specialName = t;
         },
         "modelList[0].bridgeModel.beamGJGroup[0].nodesInGJ[1].specialName"},
        {[](KQ4Project& p, const std::string& t) { p.modelList[0].calcInfo["计算说明"] = t; },
         u8"modelList[0].calcInfo.计算说明"},
        {[](KQ4Project& p, const std::string& t) { p.modelList[0].sectionList[1].strTitle = t; },
         "modelList[0].sectionList[1].strTitle"},
    };
    projecttest::sampleProject().writeJsonAs(path("p.json"));
    const std::string old = content(dir / "p.json");
    setProjectFile(path("p.json"));
    for (const auto& c : cases) {
        checkTUF8(c.utf8Input);
        for (const auto& [put, where] : places) {
            KQ4Project project = projecttest::sampleProject();
            put(project, c.text);
            for (const bool toProjectFile : {false, true}) {
                try {
                    if (toProjectFile)
                        project.writeJson();
                    else
                        project.writeJsonAs(path("p.json"));
                    ADD_FAILURE() << testing::PrintToString(c.text) << " written at " << where;
                } catch (const json::exception& e) {
                    EXPECT_EQ(e.what(), c.error + " at " + where);
                }
                EXPECT_EQ(content(dir / "p.json"), old);
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
            }
        }
    }
    setProjectFile("");
}

namespace {

// Every text in v: its JSON pointer, and its path as errors name it.
void textsOf(const json& v, const json::json_pointer& pointer, const std::string& path,
             std::vector<std::pair<json::json_pointer, std::string>>& texts)
{
    if (v.is_string()) {
        texts.emplace_back(pointer, path);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            textsOf(it.value(), pointer / it.key(), path.empty() ? it.key() : path + "." + it.key(), texts);
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            textsOf(v[i], pointer / i, path + "[" + std::to_string(i) + "]", texts);
    }
}

} // namespace

// Every text member of a filled project, one at a time, holds bytes that
// are no code page 936 text (read as UTF-8, then written with UTF-8 input
// off): the write fails naming that very path, or, for a member held as
// stored, writes the bytes as they are. Nothing else is written, and no
// variant leaks (the sanitizer build checks it).
TEST_F(ProjectTexts, EveryTextMemberThatCannotBeWrittenNamesItsPath)
{
    spanworktest::Utf8SwitchGuard guard;
    const std::string bad = u8"😀€"; // F0 9F 98 80 E2 82 AC: its last byte is a lone code page 936 lead
    const json sample = toJson(projecttest::sampleProject());
    std::vector<std::pair<json::json_pointer, std::string>> texts;
    textsOf(sample, json::json_pointer(), "", texts);
    std::size_t refused = 0;
    std::size_t raw = 0;
    for (const auto& [pointer, where] : texts) {
        json document = sample;
        document[pointer] = bad;
        checkTUF8(true);
        KQ4Project project;
        try {
            from_json(document, project);
        } catch (const json::exception&) {
            continue; // a text the reader takes for something else
        }
        checkTUF8(false);
        try {
            const json written = toJson(project);
            // Held as stored, or a text the reader replaces by one of its
            // own (an unknown method or vehicle-load code).
            const std::string key = pointer.back();
            if (key != "m_ItemTypeStr" && key != "m_Qichestr") {
                EXPECT_EQ(written[pointer], bad) << where << " written";
                ++raw;
            }
        } catch (const json::type_error& e) {
            EXPECT_EQ(e.what(), "[json.exception.type_error.316] text is not code page 936 while UTF-8 input is off "
                                "(byte 0xAC at index 6) at " + where);
            ++refused;
        }
    }
    EXPECT_GT(refused, 100u) << raw;
    EXPECT_GT(raw, 0u) << refused;
}
