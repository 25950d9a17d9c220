// Test entry point: a Qt application on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/web_view.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("YX_SOURCE_DIR")) qputenv("YX_SOURCE_DIR", YX_SOURCE_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("YX_BINARY_DIR")) qputenv("YX_BINARY_DIR", YX_BINARY_DIR_DEFAULT);
    platform::prepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
