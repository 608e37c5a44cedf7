#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/window/FittedMessageBox.h"
#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Prompter.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/XDesktop.h"

using namespace Girderdesk;
using namespace Girderdesk::XDesktop;

namespace {

// The window's own message boxes, its file dialogs answered from a list.
class Answering : public DialogPrompter {
public:
    QStringList paths;

    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return next();
    }

private:
    QString next() { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};

// What a message box showed, as it stood on the screen.
struct Shown {
    QString title;
    QString text;
    QSize size;
    // Its frame whole on the free area of its screen, the button and the
    // whole text in view; else what is not.
    std::string onScreen;
    bool scrolls = false;
    bool fitted = false;
};

std::string onScreen(QMessageBox& box)
{
    const QRect available = reach(box, box.screen());
    const QRect outer = box.geometry().marginsAdded(windowFrame(&box));
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    if (!available.contains(outer))
        return "the box at " + rect(outer) + " outside " + rect(available);
    const QList<QAbstractButton*> buttons = box.buttons();
    if (buttons.size() != 1)
        return std::to_string(buttons.size()) + " buttons";
    const QAbstractButton* ok = buttons.front();
    const QRect button(ok->mapToGlobal(QPoint()), ok->size());
    if (!available.contains(button) || !box.geometry().contains(button))
        return "the button at " + rect(button);
    if (const auto* fitted = box.findChild<QTextEdit*>(QStringLiteral("fittedText"))) {
        if (fitted->toPlainText() != box.text())
            return "another text";
        if (!box.rect().contains(fitted->geometry()))
            return "the text at " + rect(fitted->geometry());
    } else {
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!box.rect().contains(label->geometry()) || label->height() < label->heightForWidth(label->width()))
            return "the text cut: " + rect(label->geometry()) + " for "
                   + std::to_string(label->heightForWidth(label->width())) + " high";
    }
    return "";
}

// Runs open, which shows one message box, and closes it once it is shown
// (on a desktop of its own, once the desktop has framed it), after
// meanwhile, where there is one, has changed its screen.
Shown theMessage(const std::function<void()>& open, const std::function<void(QMessageBox&)>& meanwhile = {})
{
    Shown shown;
    bool seen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        const QWindow* handle = box->windowHandle();
        if (!handle || !handle->isExposed() || (onOwnXServer() && handle->frameMargins().isNull()))
            return;
        seen = true;
        // Where the desktop places and frames it, as it stood then: the
        // desktop may still be answering a fit when it already stands so.
        std::string where;
        const auto placed = [&] {
            where = onScreen(*box);
            return where.empty();
        };
        eventually(placed);
        if (meanwhile) {
            meanwhile(*box);
            eventually(placed);
        }
        const auto* fitted = box->findChild<QTextEdit*>(QStringLiteral("fittedText"));
        shown = {box->windowTitle(), box->text(), box->size(), where,
                 fitted && fitted->verticalScrollBar()->maximum() > 0, fitted != nullptr};
        box->accept();
    });
    timer.start(10);
    open();
    timer.stop();
    EXPECT_TRUE(seen);
    return shown;
}

// The drawing that declares code page 932 at a path of that many
// characters, in folders named as a project's are.
QString drawingAtPathOf(const QTemporaryDir& dir, int length)
{
    const QString name = QStringLiteral("bridge_cp932.dxf");
    QString folder = dir.path() + QString::fromUtf8("/工程项目资料/2026年度桥梁设计任务/某某高速公路第三合同段跨河大桥施工图设计文件"
                                                    "/上部结构预制小箱梁及T梁梁格法计算模型/第二联三跨连续结构体系转换计算");
    while (folder.size() + 8 + name.size() < length)
        folder += QString::fromUtf8("/补充资料目录");
    folder += QLatin1Char('/') + QString(length - folder.size() - 2 - name.size(), QLatin1Char('x'));
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QFile::copy(QString::fromStdString(sample("bridge_cp932.dxf")), path));
    EXPECT_EQ(path.size(), length);
    return path;
}

// The run of the window refused for a drawing at a path of 339 characters
// that declares code page 932: one "错误" with the whole path and its fix.
Shown refusedRun(Tools& window, Answering& prompter, const QTemporaryDir& dir,
                 const std::function<void(QMessageBox&)>& meanwhile = {})
{
    const QString drawing = drawingAtPathOf(dir, 339);
    prompter.paths = QStringList{drawing};
    const Shown shown =
        theMessage([&] { window.findChild<QPushButton*>(QStringLiteral("button_run"))->click(); }, meanwhile);
    EXPECT_EQ(shown.title, QString::fromUtf8("错误"));
    EXPECT_TRUE(shown.text.contains(drawing));
    EXPECT_TRUE(shown.text.endsWith(QString::fromUtf8("请将图形另存为DXF 2007或更高版本，或以代码页936（简体中文）保存   ")))
        << shown.text.toStdString();
    return shown;
}

// The window as the tool starts it, with its style and fonts, shown on the
// desktop; a folder for the drawings.
class LongMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareApplication();
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<Tools>(&prompter);
        ASSERT_TRUE(showOnTheDesktop(*window));
    }

    QTemporaryDir dir;
    Answering prompter;
    std::unique_ptr<Tools> window;
};

} // namespace

// A message that fits the screen is Qt's own box, as large as Qt makes it,
// for "完成" as for "错误".
TEST(Messages, ABoxThatFitsIsQtsOwn)
{
    Tools window;
    showOnScreen(&window);
    const struct {
        bool about;
        QString text;
    } messages[] = {
        {true, QString::fromUtf8("成功生成json文件!   ")},
        {false, QString::fromUtf8("支座形状系数不满足>=5且<=12,请核实输入！   ")},
        {false, QString::fromUtf8("“项目名称”（input_name）的第3个字符是制表符（U+0009）：项目名称只能是一行文字，"
                                  "不能含有制表符或换行符   ")},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.text.toStdString());
        const QString title = QString::fromUtf8(m.about ? "完成" : "错误");
        const Shown qts = theMessage([&] {
            if (m.about)
                QMessageBox::about(&window, title, m.text);
            else
                QMessageBox::warning(&window, title, m.text);
        });
        const Shown ours = theMessage([&] {
            if (m.about)
                FittedMessageBox::about(&window, title, m.text);
            else
                FittedMessageBox::warning(&window, title, m.text);
        });
        EXPECT_FALSE(ours.fitted);
        EXPECT_EQ(ours.size, qts.size);
        EXPECT_EQ(ours.onScreen, "");
    }
}

// A message's text is shown as it stands: a path with what looks like a tag
// in it is not taken for markup (Qt's AutoText would show "<b>桥</b>" as a
// bold 桥). The box's text looks as a plain text label of its size shows it.
TEST(Messages, TheTextIsShownAsItStands)
{
    Tools window;
    showOnScreen(&window);
    const QString text = QString::fromUtf8("无法打开文件“/home/u/<b>桥</b>/a.txt”：没有那个文件或目录   ");
    QImage shown, plain;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QLabel asText(text);
        asText.setTextFormat(Qt::PlainText);
        asText.setFont(label->font());
        asText.setAlignment(label->alignment());
        asText.setWordWrap(label->wordWrap());
        asText.setTextInteractionFlags(label->textInteractionFlags());
        asText.resize(label->size());
        shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        plain = asText.grab().toImage().convertToFormat(QImage::Format_RGB32);
        box->accept();
    });
    timer.start(10);
    DialogPrompter().warning(&window, QString::fromUtf8("错误"), text);
    timer.stop();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown == plain);
}


// A refused drawing at a long path (339 characters) on a screen too small
// for the box Qt makes: the box fits the free area with its frame, its
// button in view, and its text in view to the fix at its end, or scrolling
// in all the room there is. GirderdeskDesktop.*.Messages run it on the
// offscreen screen at 175 % and 150 % (the font dpi 144),
// GirderdeskDesktop.X11.Messages* on 800 x 600 and 1024 x 600 at 150 % under
// openbox, where the text is whole.
TEST_F(LongMessages, ARefusalAtALongPathFitsTheScreen)
{
    const Shown shown = refusedRun(*window, prompter, dir);
    EXPECT_EQ(shown.onScreen, "");
    if (onOwnXServer()) {
        EXPECT_FALSE(shown.scrolls);
    }
}

// The box open while xrandr makes its screen smaller (640 x 360 at 150 %,
// too small for the whole text): it comes whole onto the smaller screen,
// its text scrolling. GirderdeskDesktop.X11.Messages* run it.
TEST_F(LongMessages, AnOpenBoxFollowsItsScreen)
{
    if (!onOwnXServer() || !installed("xrandr"))
        GTEST_SKIP() << "needs an X server of its own with xrandr (GirderdeskDesktop.X11.Messages*)";
    QScreen* screen = window->screen();
    const QString output = screen->name();
    const QString mode = xrandrMode();
    ASSERT_FALSE(mode.isEmpty());
    const Shown shown = refusedRun(*window, prompter, dir, [&](QMessageBox&) {
        xrandr({"--newmode", "640x360", "18.00", "640", "664", "720", "800", "360", "363", "368", "375"});
        xrandr({"--addmode", output, "640x360"});
        ASSERT_EQ(xrandr({"--output", output, "--mode", "640x360"}), 0);
        ASSERT_TRUE(eventually([&] { return screen->geometry().width() < 640; }));
    });
    EXPECT_EQ(shown.onScreen, "");
    EXPECT_TRUE(shown.scrolls);
    EXPECT_EQ(xrandr({"--output", output, "--mode", mode}), 0);
}
