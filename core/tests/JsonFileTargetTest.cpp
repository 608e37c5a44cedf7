#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/JsonFile.h"
#include "core/tests/InChild.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

const nlohmann::json document = {{"new", 2}};

// What a write of path gave: "written", or the error's kind and errno, and
// whether its message names the path.
std::string outcomeOf(const std::string& path)
{
    try {
        writeJsonFile(path, document);
    } catch (const NotRegularFile& e) {
        const bool named = std::string(e.what()).find("'" + path + "'") != std::string::npos;
        return "not a regular file " + std::to_string(e.code().value()) + (named ? " naming the path" : "");
    } catch (const std::system_error& e) {
        const bool named = std::string(e.what()).find("'" + path + "'") != std::string::npos;
        return "system_error " + std::to_string(e.code().value()) + (named ? " naming the path" : "");
    }
    return "written";
}

const int nobody = 65534;

// Runs what as an ordinary user: here when this process is one, else in a
// child that becomes the user nobody, since the super-user may open any file.
// Nothing when no ordinary user can be had.
std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& what)
{
    if (geteuid() != 0)
        return what();
    return spanworktest::inChild([&] {
        if (setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0 && geteuid() == nobody)
            return what();
        return std::string(1, spanworktest::notHere);
    });
}

class JsonFileTarget : public TempFolderTest {
protected:
    // What a folder holds: each name with its kind, link target and content.
    static std::vector<std::string> inventory(const fs::path& folder)
    {
        std::vector<std::string> items;
        for (const auto& entry : fs::directory_iterator(folder)) {
            struct stat st;
            std::string item = entry.path().filename().string();
            if (lstat(entry.path().c_str(), &st) != 0)
                item += " ?";
            else if (S_ISLNK(st.st_mode))
                item += " -> " + fs::read_symlink(entry.path()).string();
            else if (S_ISREG(st.st_mode))
                item += " file " + std::to_string(st.st_mode & 07777) + " " + content(entry.path());
            else
                item += " kind " + std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_rdev);
            items.push_back(item);
        }
        std::sort(items.begin(), items.end());
        return items;
    }

    // The folder ordinary users may write in.
    void openToAll() { fs::permissions(dir, fs::perms::all); }
    std::string at(const char* name) const { return (dir / name).string(); }
};

const std::string notRegular = "not a regular file " + std::to_string(EINVAL) + " naming the path";

} // namespace

// A path that names anything but a regular file, itself or through symbolic
// links, is refused and nothing in the folder changes: no FIFO, device or
// socket is replaced, a link that leads nowhere is neither replaced nor
// followed to a new file, and no temporary file is left.
TEST_F(JsonFileTarget, WhatIsNotARegularFileIsRefusedAndLeftAsItWas)
{
    ASSERT_EQ(mkfifo(at("pipe.json").c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("pipe.json", dir / "to-pipe.json");
    fs::create_symlink(dir / "folder", dir / "to-folder.json");
    fs::create_symlink("missing.json", dir / "dangling.json");
    fs::create_symlink("loop-b.json", dir / "loop-a.json");
    fs::create_symlink("loop-a.json", dir / "loop-b.json");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at("socket.json");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* name;
        std::string outcome;
    } cases[] = {
        {"pipe.json", notRegular},
        {"to-pipe.json", notRegular},
        {"socket.json", notRegular},
        {"folder", "system_error " + std::to_string(EISDIR) + " naming the path"},
        {"to-folder.json", "system_error " + std::to_string(EISDIR) + " naming the path"},
        {"dangling.json", "system_error " + std::to_string(ENOENT) + " naming the path"},
        {"loop-a.json", "system_error " + std::to_string(ELOOP) + " naming the path"},
    };
    const std::vector<std::string> before = inventory(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcomeOf(at(c.name)), c.outcome);
        EXPECT_EQ(inventory(dir), before);
    }
    ::close(socket);
}

// /dev/null through a link of the test's own: as an ordinary user, who may
// not make files in /dev (the old answer was that refusal, as if the folder
// were the fault), and as the super-user, who may, on a null device of the
// test's own, so that a writer that replaced it would harm nothing.
TEST_F(JsonFileTarget, ADeviceThroughALinkIsRefused)
{
    openToAll();
    fs::create_symlink("/dev/null", dir / "null.json");
    struct stat null;
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    ASSERT_TRUE(S_ISCHR(null.st_mode));
    const std::vector<std::string> before = inventory(dir);
    const std::optional<std::string> outcome = asOrdinaryUser([&] { return outcomeOf(at("null.json")); });
    if (!outcome)
        GTEST_SKIP() << "no ordinary user to write as";
    EXPECT_EQ(*outcome, notRegular);
    struct stat after;
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, null.st_rdev);
    EXPECT_EQ(inventory(dir), before);

    if (geteuid() != 0)
        return;
    if (mknod(at("own-null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    fs::create_symlink("own-null", dir / "own-null.json");
    const std::vector<std::string> withOwn = inventory(dir);
    EXPECT_EQ(outcomeOf(at("own-null.json")), notRegular);
    EXPECT_EQ(outcomeOf(at("own-null")), notRegular);
    EXPECT_EQ(inventory(dir), withOwn);
}

// A regular file is refused to a user who may not write it, as opening it
// for writing would be, and the super-user replaces it keeping its mode.
TEST_F(JsonFileTarget, AFileTheCallerMayNotWriteIsRefused)
{
    openToAll();
    const std::string path = at("read-only.json");
    writeJsonFile(path, {{"old", 1}});
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<std::string> before = inventory(dir);
    const std::optional<std::string> outcome = asOrdinaryUser([&] { return outcomeOf(path); });
    if (!outcome)
        GTEST_SKIP() << "no ordinary user to write as";
    EXPECT_EQ(*outcome, "system_error " + std::to_string(EACCES) + " naming the path");
    EXPECT_EQ(inventory(dir), before);

    if (geteuid() != 0)
        return;
    EXPECT_EQ(outcomeOf(path), "written");
    EXPECT_EQ(content(path), jsonFileText(document));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A link to a regular file is followed: the file it names is replaced and
// the link stays. A file with a second hard link becomes a file of its own:
// the other name keeps the old text.
TEST_F(JsonFileTarget, LinksToRegularFilesAreFollowedAndHardLinksSplit)
{
    fs::create_directory(dir / "real");
    writeJsonFile(at("real/p.json"), {{"old", 1}});
    const std::string old = content(at("real/p.json"));
    fs::create_symlink("real/p.json", dir / "link.json");
    fs::create_symlink("link.json", dir / "link-to-link.json");
    fs::create_hard_link(dir / "real/p.json", dir / "hard.json");

    EXPECT_EQ(outcomeOf(at("link-to-link.json")), "written");
    EXPECT_EQ(fs::read_symlink(dir / "link-to-link.json"), "link.json");
    EXPECT_EQ(fs::read_symlink(dir / "link.json"), "real/p.json");
    EXPECT_EQ(content(at("real/p.json")), jsonFileText(document));
    EXPECT_EQ(content(at("hard.json")), old);
    EXPECT_EQ(inventory(dir / "real").size(), 1u);

    EXPECT_EQ(outcomeOf(at("hard.json")), "written");
    EXPECT_EQ(content(at("hard.json")), jsonFileText(document));
    EXPECT_EQ(fs::hard_link_count(dir / "hard.json"), 1u);
}

// Text files go through the same writer and keep to the same rule.
TEST_F(JsonFileTarget, TextFilesKeepToTheSameRule)
{
    ASSERT_EQ(mkfifo(at("pipe.csv").c_str(), 0644), 0);
    EXPECT_THROW(writeTextFile(at("pipe.csv"), "a;b\r\n"), NotRegularFile);
    struct stat st;
    ASSERT_EQ(lstat(at("pipe.csv").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(inventory(dir).size(), 1u);
}

// A folder that cannot take the new file while the file itself may be
// written: the error names the folder as the cause (FolderRefused, with the
// errno of the refusal and the folder), and nothing changes.
TEST_F(JsonFileTarget, AFolderThatRefusesTheNewFileIsNamedAsTheCause)
{
    openToAll();
    const fs::path closed = dir / "closed";
    fs::create_directory(closed);
    const std::string path = at("closed/p.json");
    writeJsonFile(path, {{"old", 1}});
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> before = inventory(closed);
    const std::optional<std::string> outcome = asOrdinaryUser([&] {
        try {
            writeJsonFile(path, document);
        } catch (const FolderRefused& e) {
            return "folder refused " + std::to_string(e.code().value()) + " " + e.folder() + ": " + e.what();
        } catch (const std::system_error& e) {
            return "system_error " + std::to_string(e.code().value()) + ": " + e.what();
        }
        return std::string("written");
    });
    fs::permissions(closed, fs::perms::owner_all);
    if (!outcome)
        GTEST_SKIP() << "no ordinary user to write as";
    EXPECT_EQ(*outcome, "folder refused " + std::to_string(EACCES) + " " + closed.string() + ": the folder '" +
                            closed.string() + "' cannot take the new file for '" + path +
                            "': " + std::strerror(EACCES));
    EXPECT_EQ(inventory(closed), before);
}
