// Test main for the controls: the offscreen platform unless another is asked
// for, one application object, and error boxes recorded instead of shown.
#include "ControlsTestSupport.h"
#include "Forms.h"

#include <gtest/gtest.h>

const char* const kTestTitle = "Tessaro Test";

std::vector<TShownBox>& ShownBoxes()
{
    static std::vector<TShownBox> boxes;
    return boxes;
}

namespace {

class TClearShownBoxes : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ShownBoxes().clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    application.SetTitle(kTestTitle);
    application.SetMessageBoxHook([](const AnsiString& caption, const AnsiString& text) {
        ShownBoxes().push_back({ caption, text });
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new TClearShownBoxes);
    return RUN_ALL_TESTS();
}
