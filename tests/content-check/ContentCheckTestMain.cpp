// Test main for the content check: text is measured with Qt's fonts, as the
// check does at build time.
#include "ContentCheckMeasure.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const TTextMeasuring measuring;
    return RUN_ALL_TESTS();
}
