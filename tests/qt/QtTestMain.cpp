// Test main for code that draws with Qt: the offscreen platform unless another
// is asked for, one application object, and the bundled fonts registered, so
// text measures the same on every machine.
#include <QApplication>

#include "Graphics.h"
#include "QtNative.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    RegisterBundledFonts();
    return RUN_ALL_TESTS();
}
