#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/window/tests/XDesktop.h"

using namespace Girderdesk;
using namespace Girderdesk::XDesktop;

namespace {

// The program as a user runs it, on an X server of its own under openbox,
// working in a fresh folder, driven by the server's own keyboard.
class OnItsOwnDesktop {
public:
    OnItsOwnDesktop()
    {
        server.setProgram(QStringLiteral("Xvfb"));
        server.setArguments({"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1920x1080x24"});
        server.start();
        QString number;
        if (!eventually([&] {
                number += QString::fromLatin1(server.readAllStandardOutput());
                return number.endsWith(QLatin1Char('\n')) || server.state() == QProcess::NotRunning;
            }) || number.trimmed().isEmpty())
            return;
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number.trimmed());
        // Neither a session bus nor OpenGL: the window needs none.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        const QString ready = work.filePath(QStringLiteral("desktop-ready"));
        desktop.setProcessEnvironment(environment);
        desktop.start(QStringLiteral("openbox"), {"--startup", "touch " + ready});
        if (!eventually([&] { return QFileInfo::exists(ready) || desktop.state() == QProcess::NotRunning; }))
            return;
        QFile::remove(ready);
        up = desktop.state() == QProcess::Running;
    }
    ~OnItsOwnDesktop()
    {
        for (QProcess* p : {&program, &desktop, &server}) {
            p->kill();
            p->waitForFinished();
        }
    }

    bool isUp() const { return up; }
    QString folder(const QString& name) const { return work.filePath(name); }

    bool start()
    {
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(work.path());
        program.start(QStringLiteral(GIRDERDESK_PROGRAM), QStringList());
        return program.waitForStarted() && showing(QString::fromUtf8("装配式梁桥梁格法建模工具forTrussvaneV4"));
    }
    // Whether a window of that title is shown, once it is, and has the
    // keyboard.
    bool showing(const QString& title)
    {
        return eventually([&] {
            return program.state() != QProcess::Running
                   || xdotool({"search", "--onlyvisible", "--name", title, "windowactivate", "--sync"}) == 0;
        }) && program.state() == QProcess::Running;
    }
    int xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    bool ended() { return eventually([&] { return program.state() == QProcess::NotRunning; }); }
    qint64 pid() const { return program.processId(); }
    QProcess& programProcess() { return program; }
    QProcess& serverProcess() { return server; }

private:
    QTemporaryDir work;
    QProcess server;
    QProcess desktop;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    bool up = false;
};

} // namespace

// The program ended while its output dialog is open, the "test_json" folder
// made for the dialog empty: by a signal to end (SIGTERM as a session's end
// sends it, SIGINT, SIGHUP) the dialog is cancelled, the run ends and
// removes the folder, and the program ends by that signal; where its X
// server goes away, Qt ends the program with exit(1), and the folder goes
// too. Skipped without Xvfb, openbox and xdotool.
TEST(ProgramEnd, AnEndWhileTheOutputDialogIsOpenRemovesItsFolder)
{
    if (!installed("Xvfb") || !installed("openbox") || !installed("xdotool"))
        GTEST_SKIP() << "needs Xvfb, openbox and xdotool (tools/setup installs them)";
    const struct {
        const char* what;
        int signal; // 0: the X server killed
    } ends[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"the display lost", 0}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        OnItsOwnDesktop desktop;
        ASSERT_TRUE(desktop.isUp());
        const QString drawing = desktop.folder(QStringLiteral("bridge.dxf"));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(sample("bridge_2girder_2span.dxf")), drawing));
        ASSERT_TRUE(desktop.start());
        // Tab from the project name to "生成TrussvaneV4 json文件", the drawing
        // typed into its dialog, and the output dialog open in test_json.
        ASSERT_EQ(desktop.xdotool({"key", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"}), 0);
        ASSERT_TRUE(desktop.showing(QString::fromUtf8("选择dxf文件")));
        ASSERT_EQ(desktop.xdotool({"type", drawing}), 0);
        ASSERT_EQ(desktop.xdotool({"key", "Return"}), 0);
        ASSERT_TRUE(desktop.showing(QString::fromUtf8("选择文件保存路径")));
        const QString made = desktop.folder(QStringLiteral("test_json"));
        ASSERT_TRUE(QFileInfo(made).isDir());

        if (end.signal) {
            ASSERT_EQ(::kill(static_cast<pid_t>(desktop.pid()), end.signal), 0);
        } else {
            desktop.serverProcess().kill();
        }
        ASSERT_TRUE(desktop.ended());
        EXPECT_FALSE(QFileInfo::exists(made));
        QProcess& program = desktop.programProcess();
        if (end.signal) {
            EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(program.exitCode(), end.signal);
        } else {
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        }
    }
}
