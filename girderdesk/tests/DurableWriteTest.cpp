#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/tests/FsyncSeam.h"
#include "girderdesk/Tools.h"
#include "girderdesk/tests/FakePrompter.h"
#include "girderdesk/tests/Fixtures.h"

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
