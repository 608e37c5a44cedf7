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

// What a failed write of path raised: its error number and whether it names
// the path.
std::string failureOf(const std::string& path, const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::system_error& e) {
        const bool named = std::string(e.what()).find("'" + path + "'") != std::string::npos;
        return "system_error " + std::to_string(e.code().value()) + (named ? " naming the path" : "");
    }
    return "written";
}

} // namespace

// After the rename the folder is synced so that the new name lasts; a folder
// that may be written to but not opened for reading still takes the file.
TEST_F(JsonFileReplace, FolderThatCannotBeOpenedStillTakesTheFile)
{
    const fs::path folder = dir / "write-only";
    fs::create_directory(folder);
    const std::string path = (folder / "p.json").string();
    writeJsonFile(path, {{"a", 1}});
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
