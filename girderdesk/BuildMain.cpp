// girderdesk-build: the run command of the desktop tool without a screen.
// It fills the window's form (the initial values, or a saved parameter file),
// presses the run button and answers its dialogs with the given paths.

#include <clocale>
#include <cstdio>
#include <deque>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "girderdesk/ScriptedPrompter.h"
#include "girderdesk/Tools.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: girderdesk-build [PARAMS.txt] DRAWING.dxf OUT.json\n"
                 "Builds the Trussvane V4 project of a prefabricated girder bridge from the axes\n"
                 "of DRAWING.dxf and the form's values (those of PARAMS.txt, a parameter file\n"
                 "saved by the desktop tool, or else the form's initial values).\n");
    return 2;
}

void click(Tools& window, const char* button)
{
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        return usage();
    // The window is never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a login session Qt wants a private runtime folder of its own.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    Q_INIT_RESOURCE(images);
    QApplication app(argc, argv);
    // Qt has set the user's locale; number texts must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = QCoreApplication::arguments();

    std::deque<QString> paths;
    for (int i = 1; i < args.size(); ++i)
        paths.push_back(args[i]);
    ScriptedPrompter prompter(paths);
    Tools window(&prompter);

    if (args.size() == 4) {
        click(window, "button_open");
        if (prompter.failed())
            return 1;
    }
    click(window, "button_run");
    if (prompter.failed() || prompter.lastTitle() != QStringLiteral("完成"))
        return 1;
    std::printf("%s\n", prompter.lastSaved().toUtf8().constData());
    return 0;
}
