#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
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
