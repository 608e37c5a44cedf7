#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/JsonFile.h"
#include "core/tests/JsonTestSupport.h"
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
