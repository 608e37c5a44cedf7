#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

// One application for the whole binary, offscreen, with the pictures
// registered as the program registers them.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(images);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
