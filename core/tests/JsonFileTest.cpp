/*
 * Checks writeJsonFile, readJsonFile and jsonFileText on real files in the fixture's folder dir:
 * the text form, file names and modes, and what is left after a failed write. Where content is
 * refused, a good file is written first and its bytes are kept, so that the error and the
 * unchanged file can both be checked. Tests of the reader put raw bytes down with an ofstream of
 * their own, since a byte order mark or broken JSON has to reach it unaltered. The JSON library's
 * own dump and stream parser give the expected results for long texts and odd input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/JsonFile.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

using JsonFiles = TempFolderTest;

} // namespace

TEST_F(JsonFiles, TextFormIsIndentedWithCrLf)
{
    // The library's objects sort their keys, so modelList is written before name although it is
    // given after it. The empty array stays on one line and 0.0 keeps its fraction.
    const nlohmann::json doc = {{"name", u8"截面"}, {"modelList", nlohmann::json::array()}, {"x", 0.0}};
    const std::string path = (dir / "p.json").string();
    writeJsonFile(path, doc);
    EXPECT_EQ(content(path), std::string("{\r\n    \"modelList\": [],\r\n    \"name\": \"") + u8"截面" +
                                 "\",\r\n    \"x\": 0.0\r\n}\r\n");
    EXPECT_EQ(readJsonFile(path), doc);
    // Only the target is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(JsonFiles, MissingFolderRaisesNamingThePath)
{
    const std::string path = (dir / "no-such-folder" / "p.json").string();
    try {
        writeJsonFile(path, nlohmann::json::object());
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_EQ(e.code().value(), ENOENT);
    }
    EXPECT_THROW(readJsonFile(path), std::system_error);
    EXPECT_THROW(writeJsonFile("", nlohmann::json::object()), std::system_error);
    // The length 3 keeps the NUL inside the path. Cut at the NUL it would be "a", a valid relative
    // name, and a file would appear in the working directory.
    EXPECT_THROW(writeJsonFile(std::string("a\0b", 3), nlohmann::json::object()), std::system_error);
}

TEST_F(JsonFiles, FailedSerialisationLeavesThePreviousFile)
{
    const std::string path = (dir / "keep.json").string();
    writeJsonFile(path, {{"a", 1}});
    const std::string before = content(path);
    // A held text that is not UTF-8 makes the serializer fail with 316.
    const nlohmann::json bad = {{"a", std::string("\xBD\xD8")}};
    try {
        writeJsonFile(path, bad);
        FAIL() << "no error";
    } catch (const nlohmann::json::type_error& e) {
        EXPECT_EQ(e.id, 316);
    }
    EXPECT_EQ(content(path), before);
    // A count of 1 shows that the failed write left no temporary file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(JsonFiles, ReplacingADirectoryFails)
{
    fs::create_directory(dir / "sub");
    EXPECT_THROW(writeJsonFile((dir / "sub").string(), {{"a", 1}}), std::system_error);
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
}

TEST_F(JsonFiles, CodePage936PathsBecomeUtf8Names)
{
    // The plain literal is code page 936 in this build.
    writeJsonFile((dir / "截面.json").string(), {{"a", 1}});
    EXPECT_TRUE(fs::exists(dir / u8"截面.json"));
    // A name already in UTF-8 must pass through unchanged, not be converted a second time.
    writeJsonFile((dir / u8"梁.json").string(), {{"a", 2}});
    EXPECT_TRUE(fs::exists(dir / u8"梁.json"));
    // The reader has to convert the path by the writer's rule, or it would not find the file just
    // written.
    EXPECT_EQ(readJsonFile((dir / "截面.json").string())["a"], 1);
}

TEST_F(JsonFiles, ReaderAcceptsBomAndIgnoresTrailingText)
{
    const fs::path path = dir / "bom.json";
    {
        // The block closes the stream, so the text is flushed to the file before the reader opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out << "\xEF\xBB\xBF{\"a\": [1, 2]} trailing text";
    }
    EXPECT_EQ(readJsonFile(path.string()), (nlohmann::json{{"a", {1, 2}}}));
    {
        std::ofstream out(path, std::ios::binary);
        out << "not json";
    }
    EXPECT_THROW(readJsonFile(path.string()), nlohmann::json::parse_error);
}

TEST_F(JsonFiles, KeepsTheModeOfAReplacedFile)
{
    const fs::path path = dir / "mode.json";
    writeJsonFile(path.string(), {{"a", 1}});
    // This is mode 0640. Under the common umask 022 a newly made file would get 0644, so a mode
    // lost in the replacement would show in the group and other bits.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeJsonFile(path.string(), {{"a", 2}});
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The JSON library writes NaN and infinities as null, which no reader takes
// back: writing refuses them, naming the key, and the file stays as it was.
TEST_F(JsonFiles, NonFiniteNumberIsRefusedNamingItsKeyPath)
{
    const std::string path = (dir / "keep.json").string();
    writeJsonFile(path, {{"a", 1}});
    const std::string before = content(path);

    const double inf = std::numeric_limits<double>::infinity();
    nlohmann::json nodes = nlohmann::json::array();
    // Only the last of the six nodes is infinite, so the expected index 5 is reached after five
    // finite ones.
    for (int i = 0; i < 6; ++i)
        nodes.push_back({{"beginDist", i == 5 ? inf : 1.0 * i}, {"name", "n"}});
    // The number under nodes and the empty object come first, so the walk must pass unlike
    // elements before it reports beams[2].
    nlohmann::json beams = nlohmann::json::array({{{"nodes", 1}}, nlohmann::json::object(), {{"nodes", nodes}}});
    // The expected paths fix the notation: a dot only between a key and what precedes it, indexes
    // counted from 0 in brackets, and "the document" where the bad number is the root and has no
    // path.
    const struct {
        nlohmann::json document;
        const char* where;
    } cases[] = {
        {{{"beams", beams}}, "beams[2].nodes[5].beginDist"},
        {{{"x", -inf}}, "x"},
        {{{"list", {1.0, std::nan("")}}}, "list[1]"},
        {nlohmann::json(std::nan("")), "the document"},
        {nlohmann::json::array({nlohmann::json::array({0.0, inf})}), "[0][1]"},
    };
    for (const auto& c : cases) {
        try {
            writeJsonFile(path, c.document);
            // ADD_FAILURE does not leave the test as FAIL would, so the remaining cases still run.
            ADD_FAILURE() << "written: " << c.where;
        } catch (const std::domain_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("non-finite number at ") + c.where + " cannot be written");
        }
        EXPECT_EQ(content(path), before);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // Large finite numbers are written and read back.
    writeJsonFile(path, {{"x", 1e308}, {"y", -5e-324}});
    // 1e308 is close below the largest double, about 1.8e308, and -5e-324 has the smallest
    // magnitude above zero, so the check for finite numbers must let both ends of the range
    // through.
    EXPECT_EQ(readJsonFile(path).at("x").get<double>(), 1e308);
}

// The file form goes out through a fixed buffer: a text many buffers long,
// with line ends across buffer boundaries, is byte for byte the dump with CR LF.
TEST_F(JsonFiles, LongTextIsTheDumpWithCrLf)
{
    nlohmann::json doc = nlohmann::json::array();
    // Every seventh element is a text with multibyte characters and the others are numbers of
    // varying length, so line ends fall at shifting offsets: i = 7 gives "名称7", i = 3 gives 1.5.
    for (int i = 0; i < 150000; ++i)
        doc.push_back(i % 7 == 0 ? nlohmann::json(u8"名称" + std::to_string(i)) : nlohmann::json(i * 0.5));
    std::string expected;
    // Dump escapes a line feed inside a string, so each raw one here is a line end and takes a CR
    // before it.
    for (const char c : doc.dump(4)) {
        if (c == '\n')
            expected += '\r';
        expected += c;
    }
    // Dump ends without a line end; the file form adds one.
    expected += "\r\n";
    ASSERT_GT(expected.size(), 2u << 20);
    const std::string path = (dir / "long.json").string();
    writeJsonFile(path, doc);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(content(path) == expected);
    EXPECT_TRUE(jsonFileText(doc) == expected);
    EXPECT_EQ(readJsonFile(path), doc);
}

// The reader parses from its buffer by the stream parser's rules: the same
// values and the same errors, message for message (but for the place of a
// number overflow, below).
TEST_F(JsonFiles, ReaderFollowsTheStreamParser)
{
    // Extraction stops after the first value, so "[1] [2]" gives [1]. Errors become text with a
    // prefix, so that values and messages are compared alike.
    auto streamRead = [](const std::string& text) {
        std::istringstream in(text);
        nlohmann::json value;
        try {
            in >> value;
        } catch (const nlohmann::json::exception& e) {
            return std::string("error ") + e.what();
        }
        return value.dump();
    };
    const fs::path path = dir / "read.json";
    // The explicit lengths 7 and 11 keep the bytes from the NUL onwards, which a plain literal
    // would lose: one NUL stands inside a string, the other after a complete value.
    const std::string cases[] = {
        "", "   ", "\xEF\xBB\xBF", "\xEF\xBB", "\xEF\xBB\xBF[1]", "[1] [2]", "{\"a\":", "[1,]", "tru",
        std::string("[\"a\0b\"]", 7), std::string("[1]\0garbage", 11), "\"\xFF\"", "-",
        "{\"x\":[1,2,{\"y\":null}]}\r\n",
    };
    for (const std::string& text : cases) {
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        std::string got;
        try {
            got = readJsonFile(path.string()).dump();
        } catch (const nlohmann::json::exception& e) {
            got = std::string("error ") + e.what();
        }
        EXPECT_EQ(got, streamRead(text)) << testing::PrintToString(text);
    }
}

// A number too large for a double names its line and column, as the parse
// errors do; the library's class, id and text stay.
TEST_F(JsonFiles, NumberOverflowNamesItsLineAndColumn)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"  {\"k\" : 1e400}", "number overflow parsing '1e400' at line 1, column 14"},
        {"\xEF\xBB\xBF[1e400]", "number overflow parsing '1e400' at line 1, column 9"},
        {"{\r\n    \"a\": [\r\n        1,\r\n        -1e999\r\n    ]\r\n}\r\n",
         "number overflow parsing '-1e999' at line 4, column 14"},
    };
    const fs::path path = dir / "read.json";
    for (const auto& c : cases) {
        {
            std::ofstream out(path, std::ios::binary);
            out << c.text;
        }
        try {
            readJsonFile(path.string());
            ADD_FAILURE() << "read " << c.text;
        } catch (const nlohmann::json::out_of_range& e) {
            EXPECT_EQ(e.id, 406);
            EXPECT_EQ(e.what(), "[json.exception.out_of_range.406] " + c.error);
        }
    }
}
