#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "core/JsonFile.h"
#include "core/tests/FsyncSeam.h"
#include "core/tests/TempFolder.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

class JsonFileFolderSync : public TempFolderTest {
protected:
    void TearDown() override
    {
        fsyncSeam::folderError = fsyncSeam::fileError = 0;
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
        fsyncSeam::folderError = c.folderError;
        fsyncSeam::fileError = c.fileError;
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
        fsyncSeam::folderError = fsyncSeam::fileError = 0;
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
    fsyncSeam::folderError = EIO;
    EXPECT_THROW(writeTextFile(path, "a;b\r\n"), FileNotDurable);
    fsyncSeam::folderError = 0;
    EXPECT_EQ(content(path), "a;b\r\n");
}

// A file system that says it is full, or over the quota, only when the new
// file is synced (as network file systems may): the folder is the cause.
TEST_F(JsonFileFolderSync, AFullFolderFoundAtTheSyncIsTheFoldersRefusal)
{
    const std::string path = (dir / "p.json").string();
    writeJsonFile(path, {{"old", 1}});
    const std::string before = content(path);
    for (const int error : {ENOSPC, EDQUOT}) {
        fsyncSeam::fileError = error;
        try {
            writeJsonFile(path, {{"new", 2}});
            ADD_FAILURE() << "written";
        } catch (const FolderRefused& e) {
            EXPECT_EQ(e.code().value(), error);
            EXPECT_EQ(e.folder(), dir.string());
        }
        fsyncSeam::fileError = 0;
        EXPECT_EQ(content(path), before);
        EXPECT_EQ(entries(), 1u);
    }
}
