#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "girderdesk/commands/FormCommands.h"
#include "girderdesk/commands/UiForm.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/headless/ScriptedPrompter.h"

using namespace Girderdesk;

// The headless run shows no dialog, so it makes no "test_json" for one to
// start in: the working folder is looked at when the output is asked for.
TEST(HeadlessRun, MakesNoFolderForADialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Watching : ScriptedPrompter {
        using ScriptedPrompter::ScriptedPrompter;
        QString saveFile(const QString& caption, const QString& proposal, const QString& filter,
                         const QString& suffix) override
        {
            folderMade = QFileInfo::exists(QDir::current().filePath(QStringLiteral("test_json")));
            return ScriptedPrompter::saveFile(caption, proposal, filter, suffix);
        }
        bool folderMade = true;
    } scripted({QString::fromStdString(sample("bridge_2girder_2span.dxf")), dir.filePath("scripted.json")});
    Form form = uiForm();
    FormCommands(form, scripted).run();
    QDir::setCurrent(before);
    EXPECT_EQ(scripted.lastTitle(), QString::fromUtf8("完成"));
    EXPECT_FALSE(scripted.folderMade);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("scripted.json")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("test_json")));
}

// The exit status says whether the project file is written, as a script
// that builds many bridges reads it: 0 with the file's path as the last line
// of the standard output, warnings on the way (a bearing's shape factor out
// of range, a line on another layer where a girder would stand) on the
// standard error; 1 where nothing is written, also where no
// output path is given after a parameter file was read; 2 for a wrong call.
TEST(HeadlessRun, ExitStatusSaysWhetherTheFileIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sample's parameters with one rubber layer of 30 and 40 mm: shape
    // factors of about 3.6 and 3.7.
    QFile example(QString::fromStdString(sample("example_params.txt")));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = example.readAll().split('\n');
    ASSERT_GE(lines.size(), 19);
    ASSERT_TRUE(lines[17].startsWith("\xE4\xB8\x8B\xE6\x96\xB9")) << lines[17].toStdString(); // 下方表格计算
    lines[18] = "[['0', '1', '400', '500', '86', '60', '30'], ['0', '1', '600', '600', '130', '95', '40']]";
    const QString shapeParams = dir.filePath("shape.txt");
    QFile shape(shapeParams);
    ASSERT_TRUE(shape.open(QIODevice::WriteOnly));
    shape.write(lines.join('\n'));
    shape.close();

    const QString params = QString::fromStdString(sample("example_params.txt"));
    const QString drawing = QString::fromStdString(sample("bridge_2girder_2span.dxf"));
    const QString out = dir.filePath("out.json");
    const std::string shapeWarning = u8"错误: 支座形状系数不满足>=5且<=12,请核实输入！\n";
    const struct Case {
        const char* what;
        QStringList arguments;
        int status;
        std::string error; // the standard error
    } cases[] = {
        {"the form's values", {drawing, out}, 0, ""},
        {"a shape factor out of range in both rows", {shapeParams, drawing, out}, 0, shapeWarning + shapeWarning},
        {"a girder on a layer the tool does not read", {QString::fromStdString(sample("bridge_stray_layer0.dxf")), out}, 0,
         u8"错误: dxf文件“" + sample("bridge_stray_layer0.dxf") + u8"”第2153行起的多段线（图层“0”的第1条）"},
        {"no output path after a parameter file", {params, drawing, ""}, 1, ""},
        {"a drawing that is refused", {shapeParams, QString::fromStdString(sample("bridge_bulged_girder.dxf")), out}, 1,
         shapeWarning + shapeWarning + u8"错误: dxf文件"},
        {"no output path", {drawing}, 2, "usage: girderdesk-build"},
    };
    for (const Case& c : cases) {
        QFile::remove(out);
        QProcess build;
        build.start(QStringLiteral(GIRDERDESK_BUILD), c.arguments);
        ASSERT_TRUE(build.waitForFinished(-1)) << c.what;
        const std::string error = build.readAllStandardError().toStdString();
        const QList<QByteArray> printed = build.readAllStandardOutput().trimmed().split('\n');
        EXPECT_EQ(build.exitCode(), c.status) << c.what << ": " << error;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.what;
        EXPECT_EQ(QFileInfo::exists(out), c.status == 0) << c.what;
        if (c.status == 0)
            EXPECT_EQ(printed.last().toStdString(), out.toStdString()) << c.what;
        else
            EXPECT_FALSE(printed.contains(out.toUtf8())) << c.what;
    }
}
