#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/tests/FsyncSeam.h"
#include "girderdesk/window/tests/WriteSeam.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/common/tests/Fixtures.h"

using namespace Girderdesk;

namespace {

// The one message a command showed, after the answers to its dialogs.
std::string messageOf(const char* button, const QStringList& answers)
{
    FakePrompter prompter;
    for (const QString& answer : answers)
        prompter.paths.push_back(answer);
    Tools window(&prompter);
    window.findChild<QPushButton*>(QString::fromUtf8(button))->click();
    const std::vector<FakePrompter::Call> shown = prompter.abouts();
    return shown.size() == 1 ? shown[0].proposal.toStdString() : std::to_string(shown.size()) + " messages";
}

// The answers that make the run command write to path, or the save command.
QStringList runTo(const QString& path)
{
    return {QString::fromStdString(sample("bridge_2girder_2span.dxf")), path};
}

// What stands at a path, without following it.
std::string kindAt(const QString& path)
{
    struct stat st;
    if (lstat(path.toUtf8().constData(), &st) != 0)
        return "nothing";
    if (S_ISFIFO(st.st_mode))
        return "FIFO";
    if (S_ISLNK(st.st_mode))
        return "link";
    return S_ISREG(st.st_mode) ? "file" : "other";
}

} // namespace

// A folder that cannot be synced after the new file took the old one's
// place: the file is written, and the message says so rather than "cannot
// write", so nobody takes the old file for still there; no "完成" is shown.
TEST(DurableWrite, AFolderThatCannotBeSyncedSaysTheFileIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out.json"));
    FakePrompter prompter;
    prompter.paths = {QString::fromStdString(sample("bridge_2girder_2span.dxf")), out};
    Tools window(&prompter);
    fsyncSeam::folderError = EIO;
    window.findChild<QPushButton*>(QStringLiteral("button_run"))->click();
    fsyncSeam::folderError = 0;
    ASSERT_EQ(prompter.abouts().size(), 1u);
    EXPECT_EQ(prompter.abouts()[0].caption, QString::fromUtf8("错误"));
    EXPECT_EQ(prompter.abouts()[0].proposal,
              QString::fromUtf8("文件“%1”已写入，但它所在的文件夹没能同步到磁盘（输入输出错误），"
                                "断电或系统崩溃后可能仍是原来的文件   ")
                  .arg(out));
    EXPECT_TRUE(QFile::exists(out));

    // The parameter file goes through the same writer and says the same.
    const QString params = dir.filePath(QStringLiteral("p.txt"));
    fsyncSeam::folderError = EIO;
    const std::string saved = messageOf("button_save", {params});
    fsyncSeam::folderError = 0;
    EXPECT_EQ(saved, QString::fromUtf8("文件“%1”已写入，但它所在的文件夹没能同步到磁盘（输入输出错误），"
                                       "断电或系统崩溃后可能仍是原来的文件   ")
                         .arg(params)
                         .toStdString());
    EXPECT_TRUE(QFile::exists(params));
}

// The project file and the parameter file replace only regular files: a
// FIFO, or a link that leads nowhere, is refused with a message that says
// what is wrong, and is left as it was.
TEST(DurableWrite, OnlyRegularFilesAreReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.json"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.json"));
    ASSERT_EQ(mkfifo(pipe.toUtf8().constData(), 0644), 0);
    ASSERT_EQ(symlink("missing.json", dangling.toUtf8().constData()), 0);
    const QString notRegular = QString::fromUtf8("无法写入文件“%1”：该路径不是普通文件（是管道、设备或套接字等）   ");
    const struct {
        const char* button;
        QStringList answers;
        QString message;
    } cases[] = {
        {"button_run", runTo(pipe), notRegular.arg(pipe)},
        {"button_save", {pipe}, notRegular.arg(pipe)},
        {"button_run", runTo(dangling), QString::fromUtf8("无法写入文件“%1”：文件或文件夹不存在   ").arg(dangling)},
        {"button_save", {dangling}, QString::fromUtf8("无法创建文件“%1”：文件或文件夹不存在   ").arg(dangling)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.answers.back().toStdString());
        EXPECT_EQ(messageOf(c.button, c.answers), c.message.toStdString());
        EXPECT_EQ(kindAt(pipe), "FIFO");
        EXPECT_EQ(kindAt(dangling), "link");
        EXPECT_EQ(kindAt(dir.filePath(QStringLiteral("missing.json"))), "nothing");
    }
}

// A folder that refuses the write is named with the system's own cause, for
// the parameter file, the project file and a folder the run makes for it: a
// read-only file system is no missing write permission.
TEST(DurableWrite, AFolderThatRefusesWritesGivesTheSystemsCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("refusing"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile(dir.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    const QString txt = folder + QStringLiteral("/p.txt");
    const QString json = folder + QStringLiteral("/p.json");
    const QString inNew = folder + QStringLiteral("/new/p.json");
    const struct {
        int error; // of every write inside the folder; 0 writes
        const char* button;
        QStringList answers;
        QString message;
    } cases[] = {
        {EROFS, "button_save", {txt}, QString::fromUtf8("无法创建文件“%1”：文件系统是只读的   ").arg(txt)},
        {EROFS, "button_run", runTo(json), QString::fromUtf8("无法写入文件“%1”：文件系统是只读的   ").arg(json)},
        {EROFS, "button_run", runTo(inNew),
         QString::fromUtf8("无法创建文件夹“%1/new”（文件系统是只读的），文件“%2”没有写入   ").arg(folder, inNew)},
        {EACCES, "button_save", {txt}, QString::fromUtf8("无法创建文件“%1”：文件夹“%2”没有写入权限   ").arg(txt, folder)},
        {EACCES, "button_run", runTo(inNew),
         QString::fromUtf8("无法创建文件夹“%1/new”（没有访问权限），文件“%2”没有写入   ").arg(folder, inNew)},
        {0, "button_save", {dir.filePath(QStringLiteral("missing/p.txt"))},
         QString::fromUtf8("无法创建文件“%1”：文件夹“%2”不存在   ")
             .arg(dir.filePath(QStringLiteral("missing/p.txt")), dir.filePath(QStringLiteral("missing")))},
        {0, "button_save", {dir.filePath(QStringLiteral("file/p.txt"))},
         QString::fromUtf8("无法创建文件“%1”：文件夹“%2”不存在   ")
             .arg(dir.filePath(QStringLiteral("file/p.txt")), dir.filePath(QStringLiteral("file")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.answers.back().toStdString() + " " + std::to_string(c.error));
        writeSeam::folder = folder.toStdString();
        writeSeam::error = c.error;
        const std::string message = messageOf(c.button, c.answers);
        writeSeam::error = 0;
        EXPECT_EQ(message, c.message.toStdString());
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

// A parameter file that "打开" cannot open or read is named with the system's
// cause in Chinese (Qt's own texts for it are English under every locale).
TEST(FileCauses, AParameterFileThatCannotBeReadGivesTheSystemsCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("refusing"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString locked = folder + QStringLiteral("/p.txt");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sample("example_params.txt")), locked));
    ASSERT_EQ(symlink("loop", dir.filePath(QStringLiteral("loop")).toUtf8().constData()), 0);
    const struct {
        QString path;
        int error; // of every read inside the folder; 0 reads
        QString message;
    } cases[] = {
        {locked, EACCES, QString::fromUtf8("无法打开文件“%1”：没有访问权限   ").arg(locked)},
        {locked, EIO, QString::fromUtf8("无法打开文件“%1”：输入输出错误   ").arg(locked)},
        {folder, 0, QString::fromUtf8("无法打开文件“%1”：该路径是一个文件夹   ").arg(folder)},
        {dir.filePath(QStringLiteral("missing.txt")), 0,
         QString::fromUtf8("无法打开文件“%1”：文件或文件夹不存在   ").arg(dir.filePath(QStringLiteral("missing.txt")))},
        {dir.filePath(QStringLiteral("loop")), 0,
         QString::fromUtf8("无法打开文件“%1”：符号链接过多或成环   ").arg(dir.filePath(QStringLiteral("loop")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.error));
        writeSeam::folder = folder.toStdString();
        writeSeam::error = c.error;
        writeSeam::reads = true;
        const std::string message = messageOf("button_open", {c.path});
        writeSeam::reads = false;
        writeSeam::error = 0;
        EXPECT_EQ(message, c.message.toStdString());
    }
    // Readable again, the same file opens.
    EXPECT_EQ(messageOf("button_open", {locked}), QString::fromUtf8("读取txt数据文件完毕!   ").toStdString());
}
