#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/JsonFile.h"
#include "core/tests/InChild.h"
#include "core/tests/TempFolder.h"
#include "core/tests/TmpfileSeam.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

class JsonFileSave : public TempFolderTest {
protected:
    void TearDown() override
    {
        tmpfileSeam::refused = false;
        TempFolderTest::TearDown();
    }
};

// The two ways the writer makes its new file: unnamed, and under a
// temporary name where the file system has no unnamed files.
const struct {
    const char* name;
    bool refused;
} ways[] = {{"unnamed new file", false}, {"named new file", true}};

// A document of some megabytes, many times the writer's buffer; mark tells
// two apart, last (when given) ends it.
nlohmann::json bigDocument(int mark, const nlohmann::json& last = nullptr)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 30000; ++i)
        list.push_back({{"at", i * 0.25}, {"mark", mark}, {"name", "node"}});
    if (!last.is_null())
        list.push_back(last);
    return {{"list", list}};
}

// A file's bytes, read in one piece (the test reads megabytes many times).
std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Every extended attribute of a file, with its value.
std::map<std::string, std::string> attributesOf(const std::string& path)
{
    std::map<std::string, std::string> found;
    std::string names(65536, '\0');
    const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < length;) {
        const std::string name(names.c_str() + at);
        std::string value(65536, '\0');
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        found[name] = value;
        at += static_cast<ssize_t>(name.size()) + 1;
    }
    return found;
}

// An access control list in the form the kernel takes as the attribute
// system.posix_acl_access: version 2, then (tag, permissions, id) entries.
std::string accessList(const std::vector<std::array<uint32_t, 3>>& entries)
{
    std::string bytes;
    const auto put = [&](const void* value, std::size_t size) {
        bytes.append(static_cast<const char*>(value), size);
    };
    const uint32_t version = 2;
    put(&version, 4);
    for (const auto& entry : entries) {
        const auto tag = static_cast<uint16_t>(entry[0]);
        const auto permissions = static_cast<uint16_t>(entry[1]);
        put(&tag, 2);
        put(&permissions, 2);
        put(&entry[2], 4);
    }
    return bytes;
}

} // namespace

// Saves killed with SIGKILL over a file that is there. Killed while the new
// text is written, a save leaves nothing beside the file; killed at any
// moment, the file is whole, the old text or the new one, and the one thing
// a kill may leave (in the instant between the finished file getting its
// name and the rename) is the complete new text.
TEST_F(JsonFileSave, KilledSavesLeaveNoCutFileAndNothingBehind)
{
    const std::string path = (dir / "p.json").string();
    const nlohmann::json documents[] = {bigDocument(1), bigDocument(2)};
    const std::string texts[] = {jsonFileText(documents[0]), jsonFileText(documents[1])};
    writeJsonFile(path, documents[0]);
    const auto start = std::chrono::steady_clock::now();
    writeJsonFile(path, documents[1]);
    const auto save = std::chrono::steady_clock::now() - start;

    std::mt19937 random(50);
    for (int i = 0; i < 30; ++i) {
        const bool whileWriting = i % 2 == 0;
        SCOPED_TRACE(std::to_string(i) + (whileWriting ? ", killed while writing" : ", killed at any moment"));
        const std::string before = bytesOf(path);
        const int next = before == texts[0] ? 1 : 0;
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            const char go = 1;
            if (::write(started[1], &go, 1) != 1)
                _exit(3);
            try {
                writeJsonFile(path, documents[next]);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        ::close(started[1]);
        char go = 0;
        ASSERT_EQ(::read(started[0], &go, 1), 1);
        ::close(started[0]);
        std::uniform_real_distribution<double> fraction(0.0, whileWriting ? 0.4 : 1.3);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(save * fraction(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        const std::string after = bytesOf(path);
        EXPECT_TRUE(after == before || after == texts[next]) << "a cut file of " << after.size() << " bytes";
        for (const std::string& name : names(dir)) {
            if (name == "p.json")
                continue;
            EXPECT_FALSE(whileWriting) << name << " left beside the file";
            EXPECT_TRUE(bytesOf(dir / name) == texts[next]) << name << " left, " << bytesOf(dir / name).size()
                                                            << " bytes";
            fs::remove(dir / name);
        }
    }
}

// Every name the file system takes is saved, as a new file and over one
// that is there, up to the longest (also in three-byte characters), and
// nothing is left beside it; a name one byte longer is refused as the file
// system refuses it, naming the path.
TEST_F(JsonFileSave, EveryNameTheFileSystemTakesIsSaved)
{
    const long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(most, 20);
    const auto length = static_cast<std::size_t>(most);
    std::string chinese;
    while (chinese.size() + 3 <= length)
        chinese += u8"桥";
    const std::string names[] = {std::string(length - 12, 'a') + ".json", std::string(length - 5, 'b') + ".json",
                                 std::string(length, 'c'), chinese};
    const nlohmann::json second = {{"second", 2}};
    for (const auto& way : ways) {
        tmpfileSeam::refused = way.refused;
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(way.name) + ", a name of " + std::to_string(name.size()) + " bytes");
            const std::string path = (dir / name).string();
            writeJsonFile(path, {{"first", 1}});
            writeJsonFile(path, second);
            EXPECT_EQ(content(path), jsonFileText(second));
            EXPECT_EQ(this->names(dir), std::vector<std::string>{name});
            fs::remove(path);
        }
    }
    const std::string tooLong = (dir / std::string(length + 1, 'd')).string();
    try {
        writeJsonFile(tooLong, second);
        ADD_FAILURE() << "written";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENAMETOOLONG);
        EXPECT_NE(std::string(e.what()).find("'" + tooLong + "'"), std::string::npos);
    }
    EXPECT_TRUE(this->names(dir).empty());
}

// The file a save replaces keeps its mode, its owner and group where the
// process may set them (the super-user may set any), and its extended
// attributes, its access control list among them.
TEST_F(JsonFileSave, AReplacedFileKeepsItsOwnerGroupModeAndAttributes)
{
    const std::string path = (dir / "kept.json").string();
    const bool asRoot = geteuid() == 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        tmpfileSeam::refused = way.refused;
        writeJsonFile(path, {{"old", 1}});
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        if (::setxattr(path.c_str(), "user.origin", "drawing 7", 9, 0) != 0)
            GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
        // Owner rw, user 65533 r, group r, mask r, others none: mode 0640.
        const uint32_t none = std::numeric_limits<uint32_t>::max();
        const std::string acl =
            accessList({{0x01, 6, none}, {0x02, 4, 65533}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}});
        const bool withAcl = ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
        if (asRoot) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        struct stat before;
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const auto attributes = attributesOf(path);
        EXPECT_EQ(attributes.count("system.posix_acl_access"), withAcl ? 1u : 0u);

        writeJsonFile(path, {{"new", 2}});
        struct stat after;
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino); // a new file took its place
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(attributesOf(path), attributes);
        EXPECT_EQ(content(path), jsonFileText({{"new", 2}}));
        fs::remove(path);
    }
}

// A save that fails on the way leaves the file as it was and nothing
// beside it, whichever way the new file was made.
TEST_F(JsonFileSave, AFailedSaveLeavesNothingEitherWay)
{
    const std::string path = (dir / "p.json").string();
    const nlohmann::json bad = bigDocument(1, std::numeric_limits<double>::infinity());
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        tmpfileSeam::refused = way.refused;
        for (const bool exists : {true, false}) {
            if (exists)
                writeJsonFile(path, {{"old", 1}});
            EXPECT_THROW(writeJsonFile(path, bad), std::domain_error);
            EXPECT_EQ(names(dir), exists ? std::vector<std::string>{"p.json"} : std::vector<std::string>{});
            if (exists) {
                EXPECT_EQ(content(path), jsonFileText({{"old", 1}}));
            }
            fs::remove(path);
        }
    }
}

namespace {

// Sets or clears the append-only attribute of a folder (chattr +a); the
// errno where the file system or the process cannot.
int setAppendOnly(const fs::path& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        error = errno;
    } else {
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            error = errno;
    }
    ::close(fd);
    return error;
}

class AppendOnlyFolder : public JsonFileSave {
protected:
    void SetUp() override
    {
        JsonFileSave::SetUp();
        folder = dir / "a";
        fs::create_directory(folder);
        writeJsonFile((folder / "m.json").string(), {{"old", 1}});
        if (const int error = setAppendOnly(folder, true))
            GTEST_SKIP() << "this file system or process cannot make a folder append-only: " << std::strerror(error);
    }
    void TearDown() override
    {
        setAppendOnly(folder, false);
        JsonFileSave::TearDown();
    }

    fs::path folder;
};

} // namespace

// A folder whose names can be made but never removed or renamed (chattr +a):
// replacing the file there is refused as the folder's, before anything is
// made, so that nothing is left; a new name is given to the unnamed new file
// at once, and where the file system has none the save is refused too.
TEST_F(AppendOnlyFolder, KeepsOnlyWhatItHeld)
{
    const std::string old = content(folder / "m.json");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        tmpfileSeam::refused = way.refused;
        try {
            writeJsonFile((folder / "m.json").string(), {{"new", 2}});
            ADD_FAILURE() << "replaced";
        } catch (const FolderRefused& e) {
            EXPECT_EQ(e.code().value(), EPERM);
            EXPECT_EQ(e.folder(), folder.string());
        }
        EXPECT_EQ(names(folder), std::vector<std::string>{"m.json"});
        EXPECT_EQ(content(folder / "m.json"), old);
    }

    tmpfileSeam::refused = true;
    EXPECT_THROW(writeJsonFile((folder / "n.json").string(), {{"new", 2}}), FolderRefused);
    EXPECT_EQ(names(folder), std::vector<std::string>{"m.json"});
    tmpfileSeam::refused = false;
    writeJsonFile((folder / "n.json").string(), {{"new", 2}});
    EXPECT_EQ(names(folder), (std::vector<std::string>{"m.json", "n.json"}));
    EXPECT_EQ(content(folder / "n.json"), jsonFileText({{"new", 2}}));
}

// Where the process cannot read the folder's attribute (it may not read the
// folder), the rename is tried, refused, and the temporary name it made
// cannot be removed: the error names the file left and why.
TEST_F(AppendOnlyFolder, AFolderItCannotReadNamesWhatItLeaves)
{
    const int nobody = 65534;
    // An append-only folder's mode is fixed: set while it is not.
    ASSERT_EQ(setAppendOnly(folder, false), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);
    ASSERT_EQ(::chmod((folder / "m.json").c_str(), 0666), 0);
    ASSERT_EQ(setAppendOnly(folder, true), 0);
    std::string why;
    const std::optional<std::string> told = spanworktest::inChild(
        [&] {
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0 || geteuid() != nobody))
                return spanworktest::notHere + std::string("cannot become an ordinary user");
            try {
                writeJsonFile((folder / "m.json").string(), {{"new", 2}});
                return std::string("written");
            } catch (const FolderRefused& e) {
                return std::to_string(e.code().value()) + " " + e.what();
            }
        },
        &why);
    if (!told)
        GTEST_SKIP() << why;
    std::vector<std::string> left = names(folder);
    ASSERT_EQ(left.size(), 2u) << *told;
    const std::string temporary = (folder / left[0]).string();
    EXPECT_EQ(*told, std::to_string(EPERM) + " the folder '" + folder.string() + "' cannot take the new file for '" +
                         (folder / "m.json").string() + "'; the new file is left as '" + temporary +
                         "', which the folder does not let go (Operation not permitted): Operation not permitted");
    EXPECT_EQ(left[1], "m.json");
}
