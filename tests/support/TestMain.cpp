#include "core/Log.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program runs with a QApplication (offscreen platform) and its own data folder.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dataDir;
    qputenv("VEXO_DATA_DIR", dataDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    VEXO::Log::SetEchoToStderr(qEnvironmentVariableIsSet("VEXO_TEST_LOG"));
    return RUN_ALL_TESTS();
}
