// Test main for tests on real widgets: the offscreen platform unless another is
// asked for, one application object, and message boxes recorded, not shown.
#include "EmbeddedData.h"
#include "Forms.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

// The list is made on the first call and shared by reference, so the message box hook, the
// listener that empties it and the tests all work on the same one.
std::vector<ShownMessage>& ShownMessages()
{
    static std::vector<ShownMessage> messages;
    return messages;
}

TMemoryResourceSet ProgramResourcesWithout(std::initializer_list<const char*> missing)
{
    TMemoryResourceSet set;
    const TEmbeddedTable table = EmbeddedResources();
    for (std::size_t i = 0; i < table.Count; ++i) {
        const TEmbeddedEntry& entry = table.Entries[i];
        // Compares the characters, not the pointers, and case matters; a name that matches no
        // entry leaves the copy complete.
        const bool skip = std::any_of(
            missing.begin(), missing.end(), [&](const char* name) { return std::string_view(name) == entry.Name; });
        if (!skip) {
            // The size is passed along because the data is binary: a zero byte must not end the
            // copy.
            set.Add(entry.Name, std::string(reinterpret_cast<const char*>(entry.Data), entry.Size));
        }
    }
    return set;
}

namespace {

class ClearShownMessages : public ::testing::EmptyTestEventListener {
    // Runs before the test's fixture is built, so messages from its set-up count towards that
    // test.
    void OnTestStart(const ::testing::TestInfo&) override { ShownMessages().clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, since Qt picks its platform plugin at start-up. A
    // variable set to nothing counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argv[0]);
    application.SetTitle("Tessaro");
    application.SetMessageBoxHook([](const AnsiString& caption, const AnsiString& text) {
        ShownMessages().push_back({ caption, text });
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearShownMessages);
    return RUN_ALL_TESTS();
}
