#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

#include "core/JsonFile.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

using JsonFileReplace = TempFolderTest;

std::size_t entries(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A list of about 1.4 MB of text, many times the writer's buffer, with bad as
// its first or its last element.
nlohmann::json listWith(const nlohmann::json& bad, bool late)
{
    nlohmann::json list = nlohmann::json::array();
    if (!late)
        list.push_back(bad);
    for (int i = 0; i < 40000; ++i)
        list.push_back({{"at", i * 0.25}, {"name", "node"}});
    if (late)
        list.push_back(bad);
    return {{"list", list}};
}

// What a failed write of path raised: its type and message, its error id, or
// its error number and whether it names the path.
std::string failureOf(const std::string& path, const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::domain_error& e) {
        return std::string("domain_error: ") + e.what();
    } catch (const nlohmann::json::type_error& e) {
        return "type_error " + std::to_string(e.id);
    } catch (const std::system_error& e) {
        const bool named = std::string(e.what()).find("'" + path + "'") != std::string::npos;
        return "system_error " + std::to_string(e.code().value()) + (named ? " naming the path" : "");
    }
    return "written";
}

// Lets the process write no file beyond a size: write() then fails with
// EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace

// A write that fails on the way, early or late in the text, whether the
// target exists or not: the target stays as it was and no temporary file is
// left. A non-finite number is reported naming its key path, before any
// other fault of the document.
TEST_F(JsonFileReplace, FailureOnTheWayLeavesTheTargetAsItWas)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::string notUtf8 = "\xBD\xD8";
    const nlohmann::json notUtf8Then = {{"a", notUtf8}, {"b", {nullptr, -inf}}};
    const struct {
        const char* name;
        nlohmann::json document;
        std::string failure;
        rlim_t fileSizeLimit;
    } cases[] = {
        {"non-finite early", listWith(inf, false), "domain_error: non-finite number at list[0] cannot be written", 0},
        {"non-finite late", listWith(inf, true), "domain_error: non-finite number at list[40000] cannot be written",
         0},
        {"non-finite after a null", listWith({{"x", nullptr}, {"y", std::nan("")}}, true),
         "domain_error: non-finite number at list[40000].y cannot be written", 0},
        {"text not UTF-8 early", listWith(notUtf8, false), "type_error 316", 0},
        {"text not UTF-8 late", listWith(notUtf8, true), "type_error 316", 0},
        {"text not UTF-8 before a non-finite number", notUtf8Then,
         "domain_error: non-finite number at b[1] cannot be written", 0},
        {"disk refuses more bytes", listWith(1, true), "system_error " + std::to_string(EFBIG) + " naming the path",
         256 << 10},
    };
    for (const bool targetExists : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (targetExists ? ", target exists" : ", no target"));
            const fs::path folder = dir / (targetExists ? "exists" : "none");
            fs::create_directories(folder);
            const std::string path = (folder / "p.json").string();
            if (targetExists)
                writeJsonFile(path, {{"previous", 1}});
            const std::string before = targetExists ? content(path) : std::string("(none)");
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit > 0)
                limit.emplace(c.fileSizeLimit);
            const std::string failure = failureOf(path, [&] { writeJsonFile(path, c.document); });
            limit.reset();
            EXPECT_EQ(failure, c.failure);
            EXPECT_EQ(fs::exists(path) ? content(path) : std::string("(none)"), before);
            EXPECT_EQ(entries(folder), targetExists ? 1u : 0u);
            fs::remove_all(folder);
        }
    }
}

// A document that cannot be written is reported as such even where the file
// system fails first: before the folder is found, or before the text
// reaches its fault.
TEST_F(JsonFileReplace, FaultOfTheDocumentComesBeforeFaultOfTheFile)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        nlohmann::json document;
        bool folderMissing;
        std::string failure;
    } cases[] = {
        {"non-finite, no folder", listWith(inf, true), true,
         "domain_error: non-finite number at list[40000] cannot be written"},
        {"text not UTF-8, no folder", listWith("\xFF", true), true, "type_error 316"},
        {"non-finite past the file size limit", listWith(inf, true), false,
         "domain_error: non-finite number at list[40000] cannot be written"},
        {"text not UTF-8 past the file size limit", listWith("\xFF", true), false, "type_error 316"},
        {"no folder", listWith(1, true), true, "system_error " + std::to_string(ENOENT) + " naming the path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (c.folderMissing ? "missing/p.json" : "p.json")).string();
        std::optional<FileSizeLimit> limit;
        if (!c.folderMissing)
            limit.emplace(256 << 10);
        const std::string failure = failureOf(path, [&] { writeJsonFile(path, c.document); });
        limit.reset();
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(entries(dir), 0u);
    }
}

// The writer watches what the serialiser writes for null: nulls, and texts
// and keys that read "null", are written as they are.
TEST_F(JsonFileReplace, NullsAndNullTextsAreWrittenAsTheyAre)
{
    const nlohmann::json document = {{"null", nullptr}, {"text", "null"}, {"list", {nullptr, 0.5, "null"}}};
    const std::string path = (dir / "nulls.json").string();
    writeJsonFile(path, document);
    const std::string expected = "{\r\n    \"list\": [\r\n        null,\r\n        0.5,\r\n        \"null\"\r\n    ],"
                                 "\r\n    \"null\": null,\r\n    \"text\": \"null\"\r\n}\r\n";
    EXPECT_EQ(content(path), expected);
    EXPECT_EQ(jsonFileText(document), expected);
    EXPECT_EQ(readJsonFile(path), document);
}

// After the rename the folder is synced so that the new name lasts; a folder
// that may be written to but not opened for reading still takes the file.
TEST_F(JsonFileReplace, FolderThatCannotBeOpenedStillTakesTheFile)
{
    const fs::path folder = dir / "write-only";
    fs::create_directory(folder);
    const std::string path = (folder / "p.json").string();
    writeJsonFile(path, {{"a", 1}});
    // The file itself any user may write, as a file it replaces must be.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);

    // The super-user opens any folder: write as another user, whose file
    // system rights are checked.
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        setfsuid(65534);
        if (setfsuid(65534) != 65534) {
            setfsuid(0);
            GTEST_SKIP() << "cannot change the file system user";
        }
    }
    const int probe = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int probeError = errno;
    if (probe >= 0)
        ::close(probe);
    std::string failure;
    if (probe < 0)
        failure = failureOf(path, [&] { writeJsonFile(path, {{"a", 2}}); });
    if (asRoot)
        setfsuid(0);
    if (probe >= 0)
        GTEST_SKIP() << "the folder opens for this user";

    EXPECT_EQ(probeError, EACCES);
    EXPECT_EQ(failure, "written");
    EXPECT_EQ(readJsonFile(path), (nlohmann::json{{"a", 2}}));
    EXPECT_EQ(entries(folder), 1u);
    fs::permissions(folder, fs::perms::owner_all);
}
