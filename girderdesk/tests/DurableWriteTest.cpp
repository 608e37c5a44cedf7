#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/tests/FsyncSeam.h"
#include "girderdesk/Tools.h"
#include "girderdesk/tests/FakePrompter.h"
#include "girderdesk/tests/Fixtures.h"

using namespace Girderdesk;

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
}
