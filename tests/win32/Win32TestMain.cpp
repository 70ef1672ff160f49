// Test main for tests on real Win32 windows: one application object titled as
// the program is, and message boxes recorded, not shown.
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

namespace {

class ClearShownMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ShownMessages().clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argv[0]);
    application.SetTitle("Tessaro");
    RecordMessageBoxes();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearShownMessages);
    return RUN_ALL_TESTS();
}
