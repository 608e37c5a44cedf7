/*
 * Checks how tables turn into CSV text and back: first the writer's text in memory, then the
 * parser of single lines, then files written and read through both. The last test covers the guard
 * that switches a C locale for one scope. Results are compared exactly, so a change in quoting,
 * line ends or padding shows up here.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "core/CsvTable.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

class CsvFiles : public TempFolderTest {
protected:
    std::string file(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (dir / name).string();
        // Binary mode keeps \r and \n as given. The temporary stream closes at the end of this
        // statement, so the file is complete before a reader opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace

TEST(CsvTable, WriterText)
{
    // A line feed inside a cell is written as \r\n, while a lone \r stays. A leading minus forces
    // quotes, so -5 is quoted and 5 is not. Rows are joined by \r\n, with none after the last.
    const struct {
        CsvTable table;
        std::string text;
    } cases[] = {
        {{{"a", "b"}}, "a,b"},
        {{{"a\"b"}}, "\"a\"\"b\""},
        {{{"-5", "5"}}, "\"-5\",5"},
        {{{"", ""}}, ","},
        {{{"a,b", "x\ny", "c\rd", "\""}}, "\"a,b\",\"x\r\ny\",\"c\rd\",\"\"\"\""},
        {{{"a"}, {}, {"b", "c"}}, "a\r\n\r\nb,c"},
        {{{"截面", "1.5"}}, "截面,1.5"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvTableText(c.table), c.text);
}

TEST(CsvTable, ParseLine)
{
    // The flag quoted is the return value: the line ended inside quotes, so the next one must be
    // passed as continuing. That first adds a line feed to the last cell, if there is one. An
    // empty cell at the end of a line is dropped, so "a," gives one cell.
    const struct {
        CsvRow before;
        std::string line;
        bool continuing;
        CsvRow after;
        bool quoted;
    } cases[] = {
        {{}, "a,b", false, {"a", "b"}, false},
        {{}, "\"a,b\",c", false, {"a,b", "c"}, false},
        {{}, "a,", false, {"a"}, false},
        {{}, ",", false, {""}, false},
        {{}, ",,b", false, {"", "", "b"}, false},
        {{}, "", false, {}, false},
        {{}, "a\"\"b,\"\"", false, {"a\"b", "\""}, false},
        {{}, "\"x", false, {"x"}, true},
        {{"x"}, "y\",z", true, {"x\ny", "z"}, false},
        {{"k", "x"}, "still", true, {"k", "x\nstill"}, true},
        {{}, "y\"", true, {"y"}, false},
        {{"x"}, "", true, {"x\n"}, true},
        {{"x"}, "\",z", true, {"x\n", "z"}, false},
    };
    for (const auto& c : cases) {
        CsvRow row = c.before;
        EXPECT_EQ(parseCsvLine(row, c.line, c.continuing), c.quoted) << c.line;
        EXPECT_EQ(row, c.after) << c.line;
    }
}

TEST_F(CsvFiles, Reader)
{
    // With pad, short rows get empty cells up to the widest: a beside 1,2,3 gets two.
    const struct {
        std::string bytes;
        bool pad;
        CsvTable table;
    } cases[] = {
        {"a,b", false, {{"a", "b"}}},
        {"a,b\r\nc\r\n", false, {{"a", "b"}, {"c"}}},
        {"a\n\nb\n", false, {{"a"}, {}, {"b"}}},
        {"\"x\r\ny\",z", false, {{"x\ny", "z"}}},
        {"\"x\r\ny", false, {{"x\ny"}}}, // the file ends inside quotes
        {"\"x\r\n\r\n\r\ny\",z\r\nw", false, {{"x\n\n\ny", "z"}, {"w"}}},
        {"a,\r\n1,2,3", false, {{"a"}, {"1", "2", "3"}}},
        {"a\r\n1,2,3\r\n", true, {{"a", "", ""}, {"1", "2", "3"}}},
        {"\r\n\r\n", true, {}},
        {"", true, {}},
        {"a\rb\r\r\n", false, {{"a\rb\r"}}},
    };
    for (const auto& c : cases) {
        CsvTable table{{"old"}};
        readCsvTable(file("t.csv", c.bytes), table, c.pad);
        EXPECT_EQ(table, c.table) << c.bytes;
    }
}

TEST_F(CsvFiles, RoundTrip)
{
    // No row ends in an empty cell, because reading would drop it and the tables would differ.
    const CsvTable table{{"名称", "值", "备注"},
                         {"-5", "a,b", "他说\"好\""},
                         {"x\ny", "x\n\ny", "\n"},
                         {},
                         {"last", "", "cell"}};
    const std::string path = (dir / u8"表格.csv").string();
    writeCsvTable(path, table);
    EXPECT_EQ(content(path), csvTableText(table));
    EXPECT_EQ(readCsvTable(path, false), table);
    // A code page 936 path names the same file.
    EXPECT_EQ(readCsvTable((dir / "表格.csv").string(), false), table);
}

TEST_F(CsvFiles, UnopenableFiles)
{
    // The second path is the folder itself: it exists but cannot be read as a file, and must raise
    // the same error.
    for (const std::string& path : {(dir / "missing.csv").string(), dir.string()}) {
        CsvTable table{{"old"}};
        try {
            readCsvTable(path, table, true);
            ADD_FAILURE() << "read " << path;
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_TRUE(table.empty()); // emptied before the file is opened
    }
    EXPECT_THROW(writeCsvTable((dir / "no" / "t.csv").string(), {{"a"}}), std::system_error);
}

TEST(LocaleGuard, RestoresTheLocale)
{
    std::setlocale(LC_NUMERIC, "C");
    {
        LocaleGuard guard(LC_NUMERIC, "C.UTF-8");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
        // Guards end in reverse order, so this one must leave the locale to the outer guard.
        LocaleGuard unknown(LC_NUMERIC, "chs"); // unknown here: nothing changes
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
    }
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
