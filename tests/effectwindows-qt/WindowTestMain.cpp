// The window tests share one QApplication, on the offscreen platform unless
// another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include "PhotoLibrary.h"

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitPhotoLibrary();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
