/*
 * Checks the exceptions that KQ4Project::readJson raises for files it cannot take. The first test
 * runs a table of cases: each changes the JSON of the sample project, writes it to a file, reads
 * that file into a filled project and compares the exception's text and class, then checks that
 * the project is unchanged. The second test reads a text that does not parse, so there is no value
 * whose path could be named.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "core/tests/JsonTestSupport.h"
#include "project/KQ4Project.h"
#include "project/tests/ProjectTestSupport.h"

using namespace Spanwork;
using jsontest::json;
using jsontest::toJson;

namespace {

using ProjectErrors = projecttest::ProjectFolderTest;

} // namespace

// A file that cannot be read says where: each error keeps the JSON library's
// class, id and text, and ends with the path of the value.
TEST_F(ProjectErrors, EachErrorNamesThePathOfTheValue)
{
    const json sample = toJson(projecttest::sampleProject());
    // The sample needs a second node here: on an array that is too short, the JSON library's
    // operator[] adds null elements instead of failing, and the expected messages would no longer
    // fit.
    const char* const node = "modelList[0].bridgeModel.beamGJGroup[0].nodesInGJ[1]";
    // The three dayCount cases cover different ways a number can miss a 32-bit integer. 10.7 has a
    // fraction; 4294967301 is 2^32 + 5, which would turn into 5 if its upper bits were cut off;
    // and 18446744073709551616.0 is 2^64, too large even for 64 bits. The message repeats the
    // number, so a silent conversion cannot pass.
    const struct {
        std::function<void(json&)> change;
        // A reference is enough, since type_info objects last until the program ends, and they
        // cannot be copied.
        const std::type_info& kind;
        std::string message;
    } cases[] = {
        {[](json& d) { d["modelList"][0]["bridgeModel"]["beamGJGroup"][0]["nodesInGJ"][1]["beginDist"] = "1.5"; },
         typeid(json::type_error),
         "[json.exception.type_error.302] type must be number, but is string at " + std::string(node) +
             ".beginDist"},
        {[](json& d) { d["modelList"][0]["bridgeModel"]["beamGJGroup"][0]["nodesInGJ"][1].erase("beginDist"); },
         typeid(json::out_of_range),
         "[json.exception.out_of_range.403] key 'beginDist' not found at " + std::string(node) + ".beginDist"},
        {[](json& d) { d["modelList"][0]["calcInfo"][u8"计算说明"] = 3; }, typeid(json::type_error),
         std::string("[json.exception.type_error.302] type must be string, but is number at modelList[0].calcInfo.") +
             u8"计算说明"},
        {[](json& d) { d["modelList"][0]["constructionList"][0]["dayCount"] = 10.7; }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be integer from -2147483648 to 2147483647, but is number 10.7 at "
         "modelList[0].constructionList[0].dayCount"},
        {[](json& d) { d["modelList"][0]["constructionList"][0]["dayCount"] = 4294967301LL; },
         typeid(json::type_error),
         "[json.exception.type_error.302] type must be integer from -2147483648 to 2147483647, but is number "
         "4294967301 at modelList[0].constructionList[0].dayCount"},
        {[](json& d) { d["modelList"][0]["constructionList"][0]["dayCount"] = 18446744073709551616.0; },
         typeid(json::type_error),
         "[json.exception.type_error.302] type must be integer from -2147483648 to 2147483647, but is number "
         "1.8446744073709552e+19 at modelList[0].constructionList[0].dayCount"},
        {[](json& d) { d["modelRelations"][0] = 5; }, typeid(json::type_error),
         "[json.exception.type_error.305] cannot use operator[] with a string argument with number at "
         "modelRelations[0]"},
        {[](json& d) { d["name"] = nullptr; }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be string, but is null at name"},
        // A list that is none, where the JSON library would iterate a
        // number as one element (null reads as no element).
        {[](json& d) { d["modelList"] = 5; }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be array, but is number at modelList"},
        {[](json& d) { d["modelRelations"] = "x"; }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be array, but is string at modelRelations"},
        {[](json& d) { d["TLmodelList"] = true; }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be array, but is boolean at TLmodelList"},
        {[](json& d) { d["modelList"] = json::object({{"a", d["modelList"][0]}}); }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be array, but is object at modelList"},
        {[](json& d) { d["modelList"][0]["sectionList"] = 2.5; }, typeid(json::type_error),
         "[json.exception.type_error.302] type must be array, but is number at modelList[0].sectionList"},
        // A file whose root is no project object.
        {[](json& d) { d = 5; }, typeid(json::type_error),
         "[json.exception.type_error.305] the file is not a project: its root is a number"},
        {[](json& d) { d = json::array(); }, typeid(json::type_error),
         "[json.exception.type_error.305] the file is not a project: its root is an array"},
        {[](json& d) { d = "x"; }, typeid(json::type_error),
         "[json.exception.type_error.305] the file is not a project: its root is a string"},
        {[](json& d) { d = nullptr; }, typeid(json::type_error),
         "[json.exception.type_error.305] the file is not a project: its root is null"},
        {[](json& d) { d = true; }, typeid(json::type_error),
         "[json.exception.type_error.305] the file is not a project: its root is a boolean"},
    };
    // Filled rather than empty, so that a read that cleared or half replaced the project would
    // show in the comparison below.
    const KQ4Project before = projecttest::sampleProject();
    for (const auto& c : cases) {
        // A new copy for each case, since change alters the document in place and the next case
        // must start from the unchanged sample.
        json document = sample;
        c.change(document);
        projecttest::putFile(dir / "p.json", document.dump(4));
        KQ4Project project = before;
        try {
            project.readJson(path("p.json"));
            // Reached when the file was accepted. ADD_FAILURE records this without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.message;
        } catch (const json::exception& e) {
            // For a wrong root the expected text has no " at " part, as the root has no path.
            EXPECT_EQ(std::string(e.what()), c.message);
            // typeid on a reference to a polymorphic class gives the class of the object thrown,
            // so catching the common base still tells type_error from out_of_range.
            EXPECT_TRUE(typeid(e) == c.kind) << e.what();
        }
        // Compared as JSON text because KQ4Project declares no equality operator. It holds because
        // readJson fills a separate project and moves it into place as its last step.
        EXPECT_EQ(toJson(project).dump(), toJson(before).dump()) << c.message;
    }
}

// A file that is no JSON says where as the library's parser does: line and
// column.
TEST_F(ProjectErrors, ParseErrorsGiveLineAndColumn)
{
    // The stray comma is on the third line. Four spaces, the 11 characters of the quoted key, the
    // colon, a space and the opening bracket make 18, which puts the comma in column 19.
    projecttest::putFile(dir / "p.json", "{\r\n    \"name\": \"p\",\r\n    \"modelList\": [,]\r\n}\r\n");
    KQ4Project project;
    try {
        project.readJson(path("p.json"));
        ADD_FAILURE();
    } catch (const json::parse_error& e) {
        EXPECT_EQ(e.id, 101);
        EXPECT_EQ(std::string(e.what()), "[json.exception.parse_error.101] parse error at line 3, column 19: syntax "
                                         "error while parsing value - unexpected ','; expected '[', '{', or a literal");
    }
}
