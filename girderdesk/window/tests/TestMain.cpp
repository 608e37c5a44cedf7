#include <algorithm>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/tests/TestApplication.h"

namespace Girderdesk {
bool startedAsTheTool = false;
} // namespace Girderdesk

// One application for the whole binary, offscreen, with the pictures
// registered as the program registers them. With --start-as-the-tool Qt is
// started as the program starts it (high-DPI scaling, the fonts' dpi), for
// the runs that try the form on a desktop's settings.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(images);
    Girderdesk::startedAsTheTool =
        std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--start-as-the-tool") == 0; });
    if (!Girderdesk::startedAsTheTool) {
        QApplication app(argc, argv);
        return RUN_ALL_TESTS();
    }
    Girderdesk::prepareHighDpi();
    const std::unique_ptr<QApplication> app = Girderdesk::startApplication(argc, argv);
    return RUN_ALL_TESTS();
}
