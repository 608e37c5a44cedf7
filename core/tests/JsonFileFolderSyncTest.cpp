#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

#include "core/JsonFile.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

// What fsync of a folder, or of a file, answers while a test asks for it.
int folderSyncError = 0;
int fileSyncError = 0;

} // namespace

// The library's objects are linked into this program, so their fsync calls
// land here: the sync of a folder or of a file fails when a test says so.
extern "C" int fsync(int fd)
{
    struct stat st;
    const int error = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? folderSyncError : fileSyncError;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

class JsonFileFolderSync : public TempFolderTest {
protected:
    void TearDown() override
    {
        folderSyncError = fileSyncError = 0;
        TempFolderTest::TearDown();
    }

    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};

} // namespace

// A folder that cannot be synced after the rename: the new file is in
// place, and the error says it is written but may not last, with the errno
// and the path. A folder that takes no sync at all is no failure. A file that
// cannot be synced before the rename is not written: the old file stays.
TEST_F(JsonFileFolderSync, FailureAfterTheRenameSaysTheFileIsWritten)
{
    const struct {
        const char* name;
        int folderError;
        int fileError;
        bool notDurable;
        int code;
        bool replaced;
    } cases[] = {
        {"folder sync fails", EIO, 0, true, EIO, true},
        {"folder sync finds no room", ENOSPC, 0, true, ENOSPC, true},
        {"folder takes no sync", EINVAL, 0, false, 0, true},
        {"read-only folder", EROFS, 0, false, 0, true},
        {"file sync fails", 0, EIO, false, EIO, false},
    };
    const std::string path = (dir / "p.json").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeJsonFile(path, {{"old", 1}});
        const std::string before = content(path);
        folderSyncError = c.folderError;
        fileSyncError = c.fileError;
        int code = 0;
        bool notDurable = false;
        std::string what;
        try {
            writeJsonFile(path, {{"new", 2}});
        } catch (const FileNotDurable& e) {
            notDurable = true;
            code = e.code().value();
            what = e.what();
        } catch (const std::system_error& e) {
            code = e.code().value();
            what = e.what();
        }
        folderSyncError = fileSyncError = 0;
        EXPECT_EQ(notDurable, c.notDurable);
        EXPECT_EQ(code, c.code);
        if (code != 0) {
            EXPECT_NE(what.find("'" + path + "'"), std::string::npos) << what;
            EXPECT_EQ(what.find("written") != std::string::npos, c.notDurable) << what;
        }
        EXPECT_EQ(content(path), c.replaced ? jsonFileText({{"new", 2}}) : before);
        EXPECT_EQ(entries(), 1u);
    }
}

// Any text written the same way reports it the same way.
TEST_F(JsonFileFolderSync, TextFilesReportItTheSameWay)
{
    const std::string path = (dir / "t.csv").string();
    folderSyncError = EIO;
    EXPECT_THROW(writeTextFile(path, "a;b\r\n"), FileNotDurable);
    folderSyncError = 0;
    EXPECT_EQ(content(path), "a;b\r\n");
}
