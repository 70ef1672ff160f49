// What the backend hands the shell to open an address, with the test
// program's import of ShellExecuteW pointed at a recorder.
#include "Shell.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TOpenCase {
    const char* Name;
    AnsiString Address;
    std::vector<TShellCall> Calls;
};

} // namespace

TEST(Win32Shell, AnAddressIsOpenedShownNormallyAndAnEmptyOneNotAtAll)
{
    // Shown normally (1), not hidden (0): a browser that honours the show
    // command would open the page out of sight.
    const TOpenCase cases[] = {
        { "address", "http://www.example.com/help/faq.aspx",
            { { nullptr, L"open", L"http://www.example.com/help/faq.aspx", false, false, SW_SHOWNORMAL } } },
        { "Windows-1252 address", "http://www.example.com/caf\xE9?a=1&b=\"2\"",
            { { nullptr, L"open", L"http://www.example.com/caf\u00E9?a=1&b=\"2\"", false, false, SW_SHOWNORMAL } } },
        { "empty address", "", {} },
    };
    for (const TOpenCase& entry : cases) {
        SCOPED_TRACE(entry.Name);
        const TShellRecorded recorded;
        ASSERT_TRUE(recorded.Recording());
        ShellOpen(entry.Address);
        EXPECT_EQ(TShellRecorded::Calls(), entry.Calls);
    }
}
