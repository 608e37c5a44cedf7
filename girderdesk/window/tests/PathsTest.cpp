#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/common/tests/Fixtures.h"

using namespace Girderdesk;

namespace {

const QString drawing = QString::fromStdString(sample("bridge_2girder_2span.dxf"));

// A window whose process works in a fresh folder, where the tool's own
// proposals lead.
class Paths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        window = std::make_unique<Tools>(&prompter);
    }
    void TearDown() override { QDir::setCurrent(before); }

    QString path(const QString& name) const { return dir.filePath(name); }
    void type(const QString& name) { window->findChild<QLineEdit*>(QStringLiteral("input_name"))->setText(name); }
    void click(const char* button) { window->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    // The dialogs and messages of one command, answered in order.
    std::vector<FakePrompter::Call> command(const char* button, const QStringList& answers)
    {
        prompter.calls.clear();
        prompter.paths.assign(answers.begin(), answers.end());
        click(button);
        return prompter.calls;
    }
    QString lastMessage() const { return prompter.abouts().empty() ? QString() : prompter.abouts().back().proposal; }

    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    FakePrompter prompter;
    std::unique_ptr<Tools> window;
};

} // namespace

// Before any file was chosen every dialog starts in the working folder, the
// output in its folder "test_json", named by absolute paths; a run that
// writes nothing leaves no "test_json" behind.
TEST_F(Paths, FirstProposalsAreAbsoluteInTheWorkingFolder)
{
    auto calls = command("button_run", {drawing, ""});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].proposal, dir.path() + "/");
    EXPECT_EQ(calls[1].proposal, dir.path() + QString::fromUtf8("/test_json/示例项目.json"));
    for (const FakePrompter::Call& call : calls)
        EXPECT_TRUE(call.folderExists) << call.proposal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("test_json")));

    // Nor does a run whose chosen folder cannot be made.
    QFile(path("file")).open(QIODevice::WriteOnly);
    calls = command("button_run", {drawing, path("file/out.json")});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].kind, "warning");
    EXPECT_FALSE(QFileInfo::exists(path("test_json")));

    calls = command("button_save", {""});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].proposal, dir.path() + QString::fromUtf8("/示例项目.txt"));
    calls = command("button_open", {""});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].proposal, dir.path() + "/");

    // Accepted as proposed, the file is where the proposal said.
    calls = command("button_run", {drawing, FakePrompter::proposed()});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].proposal, QString::fromUtf8("成功生成json文件!   "));
    EXPECT_TRUE(QFileInfo::exists(path(QString::fromUtf8("test_json/示例项目.json"))));
}

// A run that writes its file elsewhere leaves no "test_json" behind: the
// window made it for its dialog and removes it, a folder made for the file
// stays with it; the headless run shows no dialog and never makes it (its
// prompter: HeadlessRun.MakesNoFolderForADialog).
TEST_F(Paths, OnlyTheFoldersOfTheFileStay)
{
    auto calls = command("button_run", {drawing, path("out.json")});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].proposal, QString::fromUtf8("成功生成json文件!   "));
    EXPECT_TRUE(QFileInfo::exists(path("out.json")));
    EXPECT_FALSE(QFileInfo::exists(path("test_json")));

    window = std::make_unique<Tools>(&prompter);
    calls = command("button_run", {drawing, path("new/b/out.json")});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].proposal, QString::fromUtf8("成功生成json文件!   "));
    EXPECT_TRUE(QFileInfo::exists(path("new/b/out.json")));
    EXPECT_FALSE(QFileInfo::exists(path("test_json")));

    QProcess build;
    build.setWorkingDirectory(dir.path());
    build.start(QStringLiteral(GIRDERDESK_BUILD), {drawing, path("headless/out.json")});
    ASSERT_TRUE(build.waitForFinished(60000));
    EXPECT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("headless/out.json")));
    EXPECT_FALSE(QFileInfo::exists(path("test_json")));
}

// A folder used before that has been deleted gives way to the nearest folder
// above it that still exists; no path is glued from two.
TEST_F(Paths, ADeletedFolderGivesWayToTheNearestOneAbove)
{
    ASSERT_EQ(command("button_run", {drawing, path("out/a/first.json")}).size(), 3u);
    ASSERT_EQ(lastMessage(), QString::fromUtf8("成功生成json文件!   "));
    ASSERT_TRUE(QDir(path("out/a")).removeRecursively());
    auto calls = command("button_run", {drawing, FakePrompter::proposed()});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].proposal, path(QString::fromUtf8("out/示例项目.json")));
    EXPECT_TRUE(calls[1].folderExists);
    EXPECT_TRUE(QFileInfo::exists(path(QString::fromUtf8("out/示例项目.json"))));
    ASSERT_TRUE(QDir(path("out")).removeRecursively());
    calls = command("button_run", {drawing, ""});
    EXPECT_EQ(calls.at(1).proposal, path(QString::fromUtf8("示例项目.json")));

    ASSERT_TRUE(QDir().mkpath(path("p/q")));
    ASSERT_EQ(command("button_save", {path("p/q/b.txt")}).size(), 2u);
    ASSERT_TRUE(QDir(path("p/q")).removeRecursively());
    calls = command("button_save", {""});
    EXPECT_EQ(calls.at(0).proposal, path(QString::fromUtf8("p/示例项目.txt")));
    calls = command("button_open", {""});
    EXPECT_EQ(calls.at(0).proposal, path("p") + "/");
    ASSERT_TRUE(QDir(path("p")).removeRecursively());
    // The drawing's folder too, for the next drawing.
    ASSERT_TRUE(QDir().mkpath(path("d")));
    ASSERT_TRUE(QFile::copy(drawing, path("d/bridge.dxf")));
    ASSERT_EQ(command("button_run", {path("d/bridge.dxf"), ""}).size(), 2u);
    ASSERT_TRUE(QDir(path("d")).removeRecursively());
    calls = command("button_run", {""});
    EXPECT_EQ(calls.at(0).proposal, dir.path() + "/");
}

// The file name proposed from the project name holds none of the characters
// a file name cannot hold; the project keeps its name as typed.
TEST_F(Paths, FileNamesFromTheProjectNameHoldNoSeparators)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"A/B", "A_B.json"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.json"},
        {"x\x01y\x7f", "x_y_.json"},
        {u8" 桥 1 ", u8"桥 1.json"},
        {"", ".json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(QString::fromUtf8(c.name));
        const auto calls = command("button_run", {drawing, FakePrompter::proposed()});
        ASSERT_EQ(calls.size(), 3u);
        const QString file = dir.path() + "/test_json/" + QString::fromUtf8(c.file);
        EXPECT_EQ(calls[1].proposal, file);
        EXPECT_EQ(calls[2].proposal, QString::fromUtf8("成功生成json文件!   "));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(nlohmann::json::parse(written.readAll().toStdString()).at("name"),
                  QString::fromUtf8(c.name).trimmed().toStdString());
        written.remove();
    }
    // Not a folder of its own either for the parameter file.
    type(QStringLiteral("A/B"));
    EXPECT_EQ(command("button_save", {""}).at(0).proposal, dir.path() + "/A_B.txt");
}

// A name that cannot be a file name is refused before any dialog, naming the
// field; the longest that can is written.
TEST_F(Paths, ANameTooLongForAFileIsRefusedBeforeTheDialogs)
{
    const QString longest(235, QLatin1Char('a'));
    type(longest + QLatin1Char('a'));
    auto calls = command("button_run", {drawing, FakePrompter::proposed()});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "warning");
    EXPECT_TRUE(calls[0].proposal.startsWith(QString::fromUtf8("“项目名称”（input_name）太长")))
        << calls[0].proposal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("test_json")));
    type(QString(100, QChar(0x6865)));
    EXPECT_EQ(command("button_run", {drawing}).size(), 1u);

    type(longest);
    calls = command("button_run", {drawing, FakePrompter::proposed()});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].proposal, QString::fromUtf8("成功生成json文件!   "));
    EXPECT_TRUE(QFileInfo::exists(path("test_json/" + longest + ".json")));
}

// Qt's own dialogs, answered as a user does: what the save dialog shows is
// where the file goes, also after the folder chosen before was deleted.
TEST_F(Paths, QtsDialogsWriteWhereTheyShow)
{
    Tools real; // the dialogs of the desktop
    // Each modal window, as it comes up, gets the next answer.
    std::vector<std::function<void(QWidget*)>> answers;
    std::size_t answered = 0;
    QStringList shown;
    // A dialog still open after its answer gets it again, and one that never
    // closes fails the test instead of hanging it.
    QElapsedTimer since, lastTry;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QVariant given = modal->property("answer");
        if (!given.isValid()) {
            if (answered >= answers.size()) {
                ADD_FAILURE() << "an unexpected dialog: " << modal->windowTitle().toStdString();
                modal->close();
                return;
            }
            if (auto* files = qobject_cast<QFileDialog*>(modal))
                shown << files->directory().absolutePath() + " "
                             + files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            modal->setProperty("answer", static_cast<qulonglong>(answered));
            since.start();
            lastTry.start();
            answers[answered++](modal);
        } else if (since.hasExpired(60000)) {
            ADD_FAILURE() << "a dialog that its answer does not close: " << modal->windowTitle().toStdString();
            modal->close();
        } else if (lastTry.hasExpired(500)) {
            lastTry.start();
            answers[given.toULongLong()](modal);
        }
    });
    timer.start(10);
    // Enter in the file name field, as the user presses it.
    const auto enter = [](QFileDialog* files) {
        QLineEdit* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(name, &key);
    };
    // A file picked by its path, then 打开 or 保存: Enter in an open dialog
    // waits for the dialog's list to hold the file, which Open does not.
    const auto choose = [&](const QString& file) {
        return [file](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            QLineEdit* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QMetaObject::invokeMethod(files, "accept");
        };
    };
    const auto asShown = [&](QWidget* modal) {
        ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
        enter(static_cast<QFileDialog*>(modal));
    };
    const auto done = [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("成功生成json文件!   "));
        box->accept();
    };
    // The drawing in a folder of the test's, so that no fault writes beside
    // the committed drawings.
    ASSERT_TRUE(QDir().mkpath(path("drawings")));
    const QString copy = path("drawings/bridge.dxf");
    ASSERT_TRUE(QFile::copy(drawing, copy));
    ASSERT_TRUE(QDir().mkpath(path("out/a")));
    answers = {choose(copy), choose(path(QString::fromUtf8("out/a/示例项目.json"))), done, choose(copy), asShown, done};
    real.findChild<QPushButton*>(QStringLiteral("button_run"))->click();
    ASSERT_TRUE(QDir(path("out/a")).removeRecursively());
    real.findChild<QPushButton*>(QStringLiteral("button_run"))->click();
    timer.stop();
    ASSERT_EQ(answered, answers.size());
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[3], path("out") + QString::fromUtf8(" 示例项目.json"));
    EXPECT_TRUE(QFileInfo::exists(path(QString::fromUtf8("out/示例项目.json"))));
    // Nothing beside the drawing.
    EXPECT_EQ(QDir(path("drawings")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"bridge.dxf"});
}

// "保存" proposes a name the folder can hold: the project name cut at a
// character as the user sees one (a surrogate pair, a letter with its accent)
// so that the name with ".txt" takes at most the 255 bytes a name may have;
// accepted as proposed, the file is written. A name that fits is whole.
TEST_F(Paths, TheProposedParameterFileNameFitsTheFolder)
{
    const QString emoji = QString::fromUtf8("😀");
    const QString accented = QString::fromUtf8("e\u0301");
    const struct {
        const char* what;
        QString name;
        QString stem; // the proposal's file name without ".txt"
    } cases[] = {
        {"86 bridges", QString(86, QChar(0x6865)), QString(83, QChar(0x6865))},
        {"emoji", QStringLiteral("ab") + emoji.repeated(70), QStringLiteral("ab") + emoji.repeated(62)},
        {"accents", QStringLiteral("x") + accented.repeated(90), QStringLiteral("x") + accented.repeated(83)},
        {"fits", QString(251, QLatin1Char('a')), QString(251, QLatin1Char('a'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(c.name);
        const auto calls = command("button_save", {FakePrompter::proposed()});
        ASSERT_EQ(calls.size(), 2u);
        const QString expected = dir.path() + QLatin1Char('/') + c.stem + QStringLiteral(".txt");
        EXPECT_EQ(calls[0].proposal, expected);
        EXPECT_LE(QFile::encodeName(QFileInfo(calls[0].proposal).fileName()).size(), 255);
        EXPECT_EQ(calls[1].proposal, QString::fromUtf8("成功保存txt数据文件!   ")) << calls[1].proposal.toStdString();
        EXPECT_TRUE(QFileInfo::exists(expected));
        QFile::remove(expected);
    }
}
