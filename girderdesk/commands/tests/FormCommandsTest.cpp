#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "girderdesk/commands/CommandPrompter.h"
#include "girderdesk/commands/FormCommands.h"
#include "girderdesk/commands/UiForm.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/model/Model.h"

using namespace Girderdesk;

namespace {

// Answers the open dialogs from a list and keeps the messages' titles.
struct Answers : CommandPrompter {
    std::deque<QString> paths;
    std::vector<QString> titles;
    std::vector<QString> texts;
    // Where set, what a file dialog does instead of answering.
    std::function<void()> failDialog;

    QString openFile(const QString&, const QString&, const QString&) override { return next(); }
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override { return next(); }
    void about(const QString& title, const QString& text) override { tell(title, text); }
    void warning(const QString& title, const QString& text) override { tell(title, text); }
    bool showsFolders() const override { return false; }

    void tell(const QString& title, const QString& text)
    {
        titles.push_back(title);
        texts.push_back(text);
    }

    QString next()
    {
        if (failDialog)
            failDialog();
        QString path = paths.empty() ? QString() : paths.front();
        if (!paths.empty())
            paths.pop_front();
        return path;
    }
};

bool pictureChanged(const std::vector<FormChange>& changes)
{
    for (const FormChange& change : changes)
        if (change.kind == FormChange::Picture)
            return true;
    return false;
}

} // namespace

// Opening a file of the other girder type switches the form to it first, as
// the choice's own change does in the window, and then every field takes the
// file's value; a file of the type already chosen switches nothing.
TEST(FormCommands, OpeningAFileSwitchesTheGirderTypeBeforeTheFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::ifstream in(sample("smallbox_params.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find("[1.8, "), 6, "[2.0, ");
    const QString box = dir.filePath("box.txt");
    std::ofstream(box.toStdString(), std::ios::binary) << text;

    Form form = uiForm();
    Answers answers;
    FormCommands commands(form, answers);
    answers.paths = {box};
    EXPECT_EQ(commands.open().widget, "");
    ASSERT_EQ(answers.titles, std::vector<QString>{QString::fromUtf8("完成")});
    EXPECT_EQ(form.choice("select_sectiontype").currentText(), u8"小箱梁");
    EXPECT_EQ(form.label("showH1"), "Dwx");
    EXPECT_EQ(form.label("showH4"), "Dnx1");
    EXPECT_EQ(form.picture("img_TShapeSection"), ":/images/SmallBoxSection.png");
    EXPECT_EQ(form.field("input_H"), "2.0");
    EXPECT_EQ(form.field("input_K"), "4");
    EXPECT_EQ(form.field("input_T3"), "0.36");

    answers.paths = {QString::fromStdString(sample("example_params.txt"))};
    commands.open();
    EXPECT_EQ(form.label("showH1"), "H1");
    EXPECT_EQ(form.picture("img_TShapeFront"), ":/images/TShapeFront.png");
    EXPECT_EQ(form.field("input_H"), "2.5");
    form.takeChanges();
    answers.paths = {QString::fromStdString(sample("example_params.txt"))};
    commands.open();
    EXPECT_FALSE(pictureChanged(form.takeChanges()));
}

// A command that the system stops (out of memory, a failed call) tells the
// cause in Chinese, as every message of the tool does, and the next command
// runs.
TEST(FormCommands, ASystemFailureIsToldInChinese)
{
    Form form = uiForm();
    Answers answers;
    FormCommands commands(form, answers);
    const struct {
        const char* what;
        std::function<void()> fail;
        const char* message;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, u8"内存不足，命令没有完成   "},
        {"a failed call", [] { throw std::system_error(ENOSPC, std::generic_category(), "writing"); },
         u8"命令没有完成：磁盘空间不足   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.texts.clear();
        answers.failDialog = c.fail;
        commands.open();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0].toStdString(), c.message);
    }
    answers.failDialog = nullptr;
    answers.texts.clear();
    answers.paths = {QString::fromStdString(sample("example_params.txt"))};
    commands.open();
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0].toStdString(), u8"读取txt数据文件完毕!   ");
}

// What the build tells of the drawing's layers, the run tells as it is:
// lines on a layer the tool does not read, standing where a girder would, as
// one "错误" before the output is asked for, and the file is written; a layer
// that only resembles one the tool reads, or a virtual layer the form has no
// width for, as the one "错误" that stops the run, with the focus on the
// width's field.
TEST(FormCommands, TheDrawingsLayersAreToldAsTheBuildTellsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("out.json");
    const struct {
        const char* drawing;
        bool written;
        const char* widget;
    } cases[] = {
        {"bridge_stray_dimension.dxf", true, ""},
        {"bridge_layer_traditional_gbk.dxf", false, ""},
        {"bridge_layer_virtual_b.dxf", false, "input_XNHLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        Form form = uiForm();
        Answers answers;
        FormCommands commands(form, answers);
        const std::string drawing = sample(c.drawing);
        std::vector<std::string> told;
        const std::string refusal = failureOf([&] { buildProject(commands.get_labletext(), drawing, told); });
        if (!refusal.empty())
            told = {refusal};
        ASSERT_EQ(told.size(), 1u);
        answers.paths = {QString::fromStdString(drawing), out};
        const FormPlace place = commands.run();
        const std::vector<QString> titles = c.written ? std::vector<QString>{QStringLiteral("错误"), QStringLiteral("完成")}
                                                      : std::vector<QString>{QStringLiteral("错误")};
        EXPECT_EQ(answers.titles, titles);
        ASSERT_FALSE(answers.texts.empty());
        EXPECT_EQ(answers.texts[0].toStdString(), told[0] + "   ");
        EXPECT_EQ(QFile::exists(out), c.written);
        EXPECT_EQ(place.widget, c.widget);
        QFile::remove(out);
    }
}
