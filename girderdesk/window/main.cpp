#include <clocale>
#include <memory>

#include <QApplication>

#include "girderdesk/window/EndSignals.h"
#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"

int main()
{
    // The tool reads no command line; Qt only needs a program name.
    static int argc = 1;
    static char name[] = "Girderdesk";
    static char* argv[] = {name, nullptr};

    Q_INIT_RESOURCE(images);
    Girderdesk::prepareHighDpi();
    // Scaled by the fonts' dpi where the desktop raises it with Qt's own
    // scaling off.
    const std::unique_ptr<QApplication> app = Girderdesk::startApplication(argc, argv);
    // Qt has set the user's locale; number texts must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    Girderdesk::prepareApplication();
    // A signal to end lets an open dialog's command end as cancelled first.
    const Girderdesk::EndSignals ending;

    Tools window;
    // A screen smaller than the scaled form gets a fitted window that scrolls.
    Girderdesk::showOnScreen(&window);
    app->exec();
    ending.endAsSignalled();
    return 0;
}
