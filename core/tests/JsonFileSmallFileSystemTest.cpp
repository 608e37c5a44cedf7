#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

#include "core/JsonFile.h"
#include "core/tests/InChild.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

// Runs what in a child with a mount namespace of its own, where a small
// file system (tmpfs with the options) is mounted on folder, and gives what
// it tells; nothing, with the reason in why, where the process may not make
// one (only the super-user, or a user namespace, may).
std::optional<std::string> onSmallFileSystem(const fs::path& folder, const std::string& options,
                                             const std::function<std::string()>& what, std::string& why)
{
    return spanworktest::inChild(
        [&] {
            if (unshare(CLONE_NEWNS) != 0)
                return spanworktest::notHere + std::string("no mount namespace: ") + std::strerror(errno);
            if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
                return spanworktest::notHere + std::string("no tmpfs mount: ") + std::strerror(errno);
            return what();
        },
        &why);
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a write of the document gave: the folder's refusal with its errno
// and folder, another error, or "written"; and what the folder then holds.
std::string outcome(const fs::path& folder, const std::string& name, const nlohmann::json& document)
{
    std::string told;
    try {
        writeJsonFile((folder / name).string(), document);
        told = "written";
    } catch (const FolderRefused& e) {
        told = "refused " + std::to_string(e.code().value()) + " " + e.folder() + ": " + e.what();
    } catch (const std::system_error& e) {
        told = "system_error " + std::to_string(e.code().value()) + ": " + e.what();
    }
    std::string held;
    for (const auto& entry : fs::directory_iterator(folder))
        held += " " + entry.path().filename().string() + "=" + readAll(entry.path());
    return told + " |" + held;
}

class SmallFileSystem : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directory(dir / "fs");
        folder = dir / "fs";
    }
    std::string refused(int error, const std::string& name) const
    {
        const std::string path = (folder / name).string();
        return "refused " + std::to_string(error) + " " + folder.string() + ": the folder '" + folder.string() +
               "' cannot take the new file for '" + path + "': " + std::strerror(error);
    }
    fs::path folder;
};

// A document too large for the room left.
const nlohmann::json large = {{"text", std::string(256 * 1024, 'x')}};
const nlohmann::json small = {{"old", 1}};

} // namespace

// Every refusal of the folder, however the file system says it (full of
// data, out of files, read-only over a new name or over the file there),
// raises FolderRefused naming the folder with the system's cause; nothing is
// left behind and a file that was there stays as it was.
TEST_F(SmallFileSystem, EveryRefusalOfTheFolderNamesTheFolder)
{
    const std::string old = jsonFileText(small);
    const struct {
        const char* what;
        std::string options;
        std::function<std::string(const fs::path&)> run;
        std::string expected;
    } cases[] = {
        {"full of data, a new name", "size=64k",
         [](const fs::path& f) { return outcome(f, "p.json", large); }, refused(ENOSPC, "p.json") + " |"},
        {"full of data, over a file", "size=64k",
         [](const fs::path& f) {
             writeJsonFile((f / "p.json").string(), small);
             return outcome(f, "p.json", large);
         },
         refused(ENOSPC, "p.json") + " | p.json=" + old},
        {"out of files", "nr_inodes=2",
         [](const fs::path& f) {
             writeJsonFile((f / "p.json").string(), small);
             return outcome(f, "q.json", small);
         },
         refused(ENOSPC, "q.json") + " | p.json=" + old},
        {"read-only, a new name", "size=64k",
         [](const fs::path& f) {
             if (mount("tmpfs", f.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                 return std::string("remount: ") + std::strerror(errno);
             return outcome(f, "p.json", small);
         },
         refused(EROFS, "p.json") + " |"},
        {"read-only, over a file", "size=64k",
         [](const fs::path& f) {
             writeJsonFile((f / "p.json").string(), small);
             if (mount("tmpfs", f.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                 return std::string("remount: ") + std::strerror(errno);
             return outcome(f, "p.json", large);
         },
         refused(EROFS, "p.json") + " | p.json=" + old},
    };
    for (const auto& c : cases) {
        std::string why;
        const std::optional<std::string> told =
            onSmallFileSystem(folder, c.options, [&] { return c.run(folder); }, why);
        if (!told)
            GTEST_SKIP() << "no file system of its own can be mounted here: " << why;
        EXPECT_EQ(*told, c.expected) << c.what;
    }
}
