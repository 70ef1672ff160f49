// Test main for tests on real windows, whatever the backend: one application
// object titled as the program is, and message boxes recorded, not shown.
#include "Forms.h"
#include "Languages.h"
#include "NativeProbe.h"
#include "Resources.h"

#include <gtest/gtest.h>

std::vector<ShownMessage>& ShownMessages()
{
    static std::vector<ShownMessage> messages;
    return messages;
}

void RecordMessageBoxes()
{
    Application->SetMessageBoxHook([](const AnsiString& caption, const AnsiString& text) {
        ShownMessages().push_back({ caption, text });
    });
}

namespace {

class ClearShownMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ShownMessages().clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    PrepareToolkit();
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argv[0]);
    // The tests hold the window to the brand's base texts, whatever language
    // the machine they run on asks for; a test of another sets its own.
    SetResourceLanguage(kBaseLanguage);
    application.SetTitle("Tessaro");
    RecordMessageBoxes();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearShownMessages);
    return RUN_ALL_TESTS();
}
