// girderdesk-build: the run command of the desktop tool without a screen.
// It takes the form as the window starts with it (or as a saved parameter
// file fills it), runs the tool's run command and answers its dialogs with
// the given paths. It needs Qt Core only: no window system.

#include <clocale>
#include <cstdio>
#include <deque>

#include <QCoreApplication>
#include <QStringList>

#include "girderdesk/commands/FormCommands.h"
#include "girderdesk/commands/UiForm.h"
#include "girderdesk/headless/ScriptedPrompter.h"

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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        return usage();
    // The paths as Qt decodes a command line.
    QCoreApplication app(argc, argv);
    // Qt has set the user's locale; number texts must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = QCoreApplication::arguments();

    std::deque<QString> paths;
    for (int i = 1; i < args.size(); ++i)
        paths.push_back(args[i]);
    Girderdesk::ScriptedPrompter prompter(paths);
    Girderdesk::Form form = Girderdesk::uiForm();
    Girderdesk::FormCommands commands(form, prompter);

    if (args.size() == 4) {
        commands.open();
        if (prompter.failed())
            return 1;
    }
    // The run says "完成" once the file is written, and nothing after it; a
    // warning on the way (a bearing's shape factor) stops nothing.
    const int shown = prompter.messages();
    commands.run();
    if (prompter.messages() == shown || prompter.lastTitle() != QStringLiteral("完成"))
        return 1;
    std::printf("%s\n", prompter.lastSaved().toUtf8().constData());
    return 0;
}
