// Test entry point: a Qt application on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/web_view.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("YX_SOURCE_DIR")) qputenv("YX_SOURCE_DIR", YX_SOURCE_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("YX_BINARY_DIR")) qputenv("YX_BINARY_DIR", YX_BINARY_DIR_DEFAULT);
    // Without a runtime folder Qt and the client would make one of their own under /tmp and leave it: the
    // tests get a private one for the run instead, removed at the end.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/yx-tests-runtime-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    platform::prepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
