/*
 * Checks a project's JSON form and its file on disk: the exact bytes written, the keys present,
 * the error raised for bad input and what is left after a failure. The ProjectFile tests work in a
 * folder held in dir and build file names with path(), while the plain tests call toJson and
 * from_json without a file. Round trips write with writeJsonAs, load with readJson and compare
 * fields or raw bytes. Failure tests record the state first and compare with it after the error,
 * so they depend on the order record, fail, compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "core/tests/JsonTestSupport.h"
#include "project/KQ4Project.h"
#include "project/tests/ProjectTestSupport.h"

using namespace Spanwork;
using jsontest::json;
using jsontest::jsonErrorId;
using jsontest::keysOf;
using jsontest::toJson;
namespace fs = std::filesystem;

namespace {

using ProjectFile = projecttest::ProjectFolderTest;

// The error a call raises: the JSON library's id, -1 for std::system_error, 0 for none.
int errorOf(const std::function<void()>& f)
{
    // An exception of another type is not caught here: it leaves f and fails the test instead of
    // being turned into a number.
    try {
        f();
    } catch (const json::exception& e) {
        return e.id;
    } catch (const std::system_error&) {
        return -1;
    }
    return 0;
}

} // namespace

TEST_F(ProjectFile, NamedProjectIsFiveLines)
{
    KQ4Project("桥").writeJsonAs(path("p.json"));
    // The name goes in as a plain literal, which is code page 936 here, and is expected as u8, so
    // this also covers the conversion on writing. Empty lists stay on one line as [], which gives
    // the five lines.
    EXPECT_EQ(content(dir / "p.json"), std::string("{\r\n"
                                                                  "    \"modelList\": [],\r\n"
                                                                  "    \"modelRelations\": [],\r\n"
                                                                  "    \"name\": \"") +
                                                          u8"桥" + "\"\r\n}\r\n");
    // A UTF-8 name is written unchanged.
    EXPECT_EQ(toJson(KQ4Project(u8"桥"))["name"], u8"桥");
}

TEST(KQ4Project, TransverseModelsOnlyWhenThereAreSome)
{
    KQ4Project project("p");
    EXPECT_FALSE(toJson(project).contains("TLmodelList"));
    project.addTLModel(KQ4TLModel());
    const json j = toJson(project);
    // The optional key comes first because a capital T sorts before a small m in byte order.
    EXPECT_EQ(j.begin().key(), "TLmodelList");
    EXPECT_EQ(j["TLmodelList"].size(), 1u);
    EXPECT_EQ(keysOf(j), (jsontest::Keys{"TLmodelList", "modelList", "modelRelations", "name"}));
}

TEST(KQ4Project, ReadingAppendsWhatIsPresent)
{
    // Missing lists and null read as none; unknown keys are ignored.
    KQ4Project project;
    from_json(json({{"name", u8"桥"}, {"modelRelations", nullptr}, {"other", 1}}), project);
    EXPECT_EQ(project.name, "桥");
    EXPECT_TRUE(project.modelList.empty());
    EXPECT_TRUE(project.modelRelations.empty());

    // The name is read first and without a presence check.
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array(), project); }), 305);
    // The three ids tell the causes apart: 305 is a string key used on an array, 403 an object
    // without the key, 302 a value of the wrong type. A list alone is therefore not enough; the
    // name is required.
    EXPECT_EQ(jsonErrorId([&] { from_json(json({{"modelList", json::array()}}), project); }), 403);
    EXPECT_EQ(jsonErrorId([&] { from_json(json({{"name", 1}}), project); }), 302);
}

TEST_F(ProjectFile, WriteJsonNeedsAProjectFile)
{
    const KQ4Project project("p");
    // writeJson takes no path and uses the one given to setProjectFile, so the throw has to be
    // checked before that call.
    EXPECT_THROW(project.writeJson(), std::system_error);
    setProjectFile(path("set.json"));
    EXPECT_EQ(projectFilePath, path("set.json"));
    project.writeJson();
    KQ4Project back;
    back.readJson(path("set.json"));
    EXPECT_EQ(back.name, "p");
}

TEST_F(ProjectFile, ChinesePathsGiveTheNameTheUserGave)
{
    // UTF-8 as a script passes it, code page 936 as the library holds it, and
    // a name whose code page 936 bytes happen to be valid UTF-8.
    for (const auto& [given, shown] : {std::pair<std::string, std::string>{u8"截面.json", u8"截面.json"},
                                       {"截面2.json", u8"截面2.json"},
                                       {u8"偏压.json", u8"偏压.json"}}) {
        KQ4Project("p").writeJsonAs(path(given));
        // u8path reads the expected name as UTF-8 whatever form was given, so this looks for the
        // name as the user sees it on disk.
        EXPECT_TRUE(fs::exists(dir / fs::u8path(shown))) << shown;
    }
    // Three names must leave exactly three entries: a second file under a garbled name or a
    // leftover working file would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    KQ4Project back;
    back.readJson(path(u8"偏压.json"));
    EXPECT_EQ(back.name, "p");
}

TEST_F(ProjectFile, FailedReadLeavesTheProjectAsItWas)
{
    const KQ4Project filled = projecttest::sampleProject();
    filled.writeJsonAs(path("good.json"));
    json noCalcInfo = toJson(filled);
    // The damage sits inside the first model, so the error comes only after the project's name has
    // been read. This shows that a partly read project is not kept.
    noCalcInfo["modelList"][0].erase("calcInfo");
    projecttest::putFile(dir / "nocalc.json", noCalcInfo.dump());
    projecttest::putFile(dir / "text.json", "not json");
    projecttest::putFile(dir / "array.json", "[1, 2]");
    projecttest::putFile(dir / "empty.json", "");
    // A folder under a file's name must give a system error, not the parse error 101 that an empty
    // file gives.
    fs::create_directory(dir / "folder.json");

    const struct {
        const char* file;
        int error;
    } cases[] = {{"missing.json", -1}, {"folder.json", -1}, {"text.json", 101},
                 {"empty.json", 101},  {"array.json", 305}, {"nocalc.json", 403}};
    // Comparing the dumped JSON covers the lists and nested members at once, without comparing
    // them field by field.
    const std::string before = toJson(filled).dump();
    for (const auto& c : cases) {
        // Each case starts from its own copy, so a project changed by one failed read cannot
        // affect the next case.
        KQ4Project project = filled;
        EXPECT_EQ(errorOf([&] { project.readJson(path(c.file)); }), c.error) << c.file;
        EXPECT_EQ(toJson(project).dump(), before) << c.file;
    }
    KQ4Project project;
    try {
        project.readJson(path("nocalc.json"));
    } catch (const json::out_of_range& e) {
        // The loop above already checks that this read fails with 403; here the message must also
        // end in the path of the absent key.
        EXPECT_EQ(std::string(e.what()), "[json.exception.out_of_range.403] key 'calcInfo' not found at modelList[0].calcInfo");
    }
}

TEST_F(ProjectFile, ReadReplacesTheWholeProject)
{
    // Starts filled, so the empty lists checked below can only be the work of the read.
    KQ4Project project = projecttest::sampleProject();
    // A byte-order mark is accepted and text after the value is not examined.
    projecttest::putFile(dir / "bare.json", std::string("\xEF\xBB\xBF{\"name\": \"") + u8"引桥" + "\"} trailing");
    project.readJson(path("bare.json"));
    EXPECT_EQ(project.name, "引桥");
    EXPECT_TRUE(project.modelList.empty());
    EXPECT_TRUE(project.modelRelations.empty());
    EXPECT_TRUE(project.TLmodelList.empty());
}

TEST_F(ProjectFile, SerialisationFailureKeepsThePreviousFile)
{
    const KQ4Project good("p");
    good.writeJsonAs(path("p.json"));
    const std::string before = content(dir / "p.json");

    KQ4Project bad = projecttest::sampleProject();
    MRib rib;
    rib.className = "\xFF\xFE"; // written as held: not UTF-8
    bad.modelList[0].bridgeModel.addRib(rib);
    EXPECT_EQ(errorOf([&] { bad.writeJsonAs(path("p.json")); }), 316);
    // The text error is raised before the target is touched, so the earlier good file is still
    // there byte for byte.
    EXPECT_EQ(content(dir / "p.json"), before);
    // Even where the file could not be written, the text error comes first.
    EXPECT_EQ(errorOf([&] { bad.writeJsonAs(path("no/such/folder.json")); }), 316);
    // Only p.json may remain: neither a working file nor the folder "no" from the failed path is
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFile, WholeProjectRoundTripsByteForByte)
{
    const std::string file = path(u8"跨江大桥.json");
    const KQ4Project project = projecttest::sampleProject();
    project.writeJsonAs(file);
    ASSERT_TRUE(fs::exists(dir / fs::u8path(u8"跨江大桥.json")));
    const std::string bytes = content(file);

    // UTF-8 without a byte-order mark, every line ends in CR LF, the last one too.
    ASSERT_GT(bytes.size(), 4u);
    // A byte-order mark would put 0xEF here instead of the brace.
    EXPECT_EQ(bytes[0], '{');
    // The size check above keeps size() - 3 from wrapping below zero.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "}\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ASSERT_EQ(bytes[i - 1], '\r') << "bare LF at " << i;
        }
    EXPECT_NE(bytes.find(u8"\"name\": \"跨江大桥\""), std::string::npos);
    // Root keys are indented by 4, so a list's object stands at 8 spaces and its first key at 12.
    EXPECT_NE(bytes.find("\r\n        {\r\n            \""), std::string::npos); // indent 4 per level

    const json document = json::parse(bytes);
    std::vector<std::string> top;
    for (auto it = document.begin(); it != document.end(); ++it)
        top.push_back(it.key());
    EXPECT_EQ(top, (std::vector<std::string>{"TLmodelList", "modelList", "modelRelations", "name"}));
    EXPECT_EQ(keysOf(document["modelList"][0]).size(), 18u);
    EXPECT_EQ(document["modelList"][0]["calcInfo"], json({{u8"计算说明", u8"按规范计算"}}));

    // Filled with an old name and an old model on purpose: if the read added to them, modelList
    // would hold 2 entries, not 1.
    KQ4Project back("old");
    back.addModel(KQ4Model("old"));
    back.readJson(file);
    EXPECT_EQ(back.name, "跨江大桥");
    ASSERT_EQ(back.modelList.size(), 1u);
    EXPECT_EQ(back.modelList[0].name, "主桥");
    EXPECT_EQ(back.modelList[0].calcInfo.at("计算说明"), "按规范计算");
    EXPECT_EQ(back.modelRelations.size(), 1u);
    EXPECT_EQ(back.modelRelations[0].slaveModel, "引桥");
    EXPECT_EQ(back.TLmodelList.size(), 1u);

    const std::string again = path("again.json");
    back.writeJsonAs(again);
    const std::string second = content(again);
    // Shown from the first difference on: the whole text is too long to read.
    const auto first = std::mismatch(bytes.begin(), bytes.end(), second.begin(), second.end()).first;
    // mismatch stops at the end of the shorter text, so at lies within both and substr cannot
    // throw. For equal texts at is the full size and both pieces are empty.
    const std::size_t at = static_cast<std::size_t>(first - bytes.begin());
    EXPECT_EQ(second.size(), bytes.size());
    EXPECT_EQ(second.substr(at, 80), bytes.substr(at, 80)) << "at byte " << at;
}
