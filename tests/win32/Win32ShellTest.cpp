// What the backend hands the shell to open an address: the test program's
// import of ShellExecuteW is pointed at a recorder for the test's length, so
// nothing is opened and every call is seen, including one that should not be.
#include "Shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace {

struct TShellCall {
    HWND Owner;
    std::wstring Operation;
    std::wstring File;
    bool Parameters;
    bool Directory;
    INT Show;

    bool operator==(const TShellCall& other) const
    {
        return Owner == other.Owner && Operation == other.Operation && File == other.File
            && Parameters == other.Parameters && Directory == other.Directory && Show == other.Show;
    }
};

void PrintTo(const TShellCall& call, std::ostream* out)
{
    *out << "{owner " << call.Owner << ", operation " << ::testing::PrintToString(call.Operation) << ", file "
         << ::testing::PrintToString(call.File) << ", parameters " << call.Parameters << ", directory "
         << call.Directory << ", show " << call.Show << "}";
}

std::vector<TShellCall>& ShellCalls()
{
    static std::vector<TShellCall> calls;
    return calls;
}

HINSTANCE WINAPI RecordShellExecute(
    HWND owner, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show)
{
    ShellCalls().push_back({ owner, operation ? operation : L"(null)", file ? file : L"(null)", parameters != nullptr,
        directory != nullptr, show });
    // Above 32: done, as the shell says.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

// The slot of this program's import table through which it calls the function.
void** ImportSlot(const char* module, const char* function)
{
    auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), module) != 0) {
            continue;
        }
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(named->Name), function) == 0) {
                return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
    }
    return nullptr;
}

void Exchange(void** slot, void*& value)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    std::swap(*slot, value);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// ShellExecuteW goes to the recorder while this lives.
class TShellRecorded {
public:
    TShellRecorded()
        : FSlot(ImportSlot("shell32.dll", "ShellExecuteW"))
        , FKept(reinterpret_cast<void*>(&RecordShellExecute))
    {
        if (FSlot) {
            Exchange(FSlot, FKept);
        }
        ShellCalls().clear();
    }
    ~TShellRecorded()
    {
        if (FSlot) {
            Exchange(FSlot, FKept);
        }
    }
    TShellRecorded(const TShellRecorded&) = delete;
    TShellRecorded& operator=(const TShellRecorded&) = delete;
    bool Recording() const { return FSlot != nullptr; }

private:
    void** FSlot;
    void* FKept;
};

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
        EXPECT_EQ(ShellCalls(), entry.Calls);
    }
}
