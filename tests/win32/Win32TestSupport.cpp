/*
 * Drives real windows for tests: it sends keys and clicks through SendInput, copies a window's
 * client pixels into memory, and points the program's own ShellExecuteW import at a recorder. The
 * key, click and activation helpers end by pumping messages, so their effects can be checked on
 * return. A snapshot reads a visible window from the screen and has a hidden one print itself,
 * then answers pixel queries from its own copy. The recorded shell calls sit in one list shared by
 * the TShellRecorded objects and emptied when one is constructed.
 */
#include "Win32TestSupport.h"

#include "Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

void Pump()
{
    // Input goes through the server before it reaches the queue; a short wait lets it arrive.
    for (int round = 0; round < 3; ++round) {
        ProcessPendingMessages();
        // With no handles to wait for, this returns on new input or when its 1 ms timeout ends, so
        // an idle queue costs little.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    // Handles what arrived during the last round's wait.
    ProcessPendingMessages();
}

namespace {

INPUT KeyInput(WORD key, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

// Paints the window's client area, then its visible children over it, the
// lowest in the z-order first. Each child paints into a picture of its own:
// some system controls clip to their client rectangle in device coordinates.
void PrintInto(HDC dc, HWND window)
{
    // The flags leave out PRF_CHILDREN, because the loop below paints the children itself.
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<HWND> children;
    // GetWindow starts at the top of the z-order and goes down, so the reverse walk below paints
    // the topmost child last, over its siblings.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!IsWindowVisible(*child)) {
            continue;
        }
        RECT client;
        GetClientRect(*child, &client);
        POINT at { 0, 0 };
        MapWindowPoints(*child, window, &at, 1);
        const HDC childDc = CreateCompatibleDC(dc);
        // Made from dc, not childDc: a fresh memory DC holds a monochrome bitmap, and one
        // compatible with it would lose the colours. The minimum of 1 covers a child with an empty
        // client area.
        const HBITMAP picture
            = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
        const HGDIOBJ old = SelectObject(childDc, picture);
        PrintInto(childDc, *child);
        BitBlt(dc, at.x, at.y, client.right, client.bottom, childDc, 0, 0, SRCCOPY);
        // A bitmap must be out of its DC before it can be deleted.
        SelectObject(childDc, old);
        DeleteObject(picture);
        DeleteDC(childDc);
    }
}

} // namespace

// With VK_F4 and { VK_MENU } the events are Alt down, F4 down, F4 up, Alt up. Modifiers are
// released in reverse order, as nested keys are.
void PressKey(WORD key, std::initializer_list<WORD> modifiers, bool held)
{
    for (WORD modifier : modifiers) {
        Send(KeyInput(modifier, false));
    }
    Send(KeyInput(key, false));
    if (held) {
        // Lets the first press be handled before the second; a further key down with no key up
        // between is what a repeat looks like.
        Pump();
        Send(KeyInput(key, false));
    }
    Send(KeyInput(key, true));
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        Send(KeyInput(*modifier, true));
    }
    Pump();
}

// The button events carry no position and act where the cursor is, so the real cursor is moved
// first. The click goes to whatever window lies at that screen point.
void ClickAt(HWND window, POINT point)
{
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    for (const DWORD flag : { MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP }) {
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        Send(input);
    }
    Pump();
}

void Click(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    ClickAt(window, POINT { client.right / 2, client.bottom / 2 });
}

void Activate(HWND form)
{
    SetForegroundWindow(form);
    SetActiveWindow(form);
    Pump();
}

TSnapshot::TSnapshot(HWND window, TGrab grab)
{
    RECT client;
    GetClientRect(window, &client);
    FWidth = client.right;
    FHeight = client.bottom;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = FWidth;
    // A negative height makes the rows run from the top down, so row 0 of the copy is the window's
    // top row, as Pixel expects.
    info.bmiHeader.biHeight = -FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    if (IsWindowVisible(window)) {
        // RDW_UPDATENOW has the painting done before the call returns, so the copy below sees the
        // new pixels. AsItIs skips this to keep what is on the screen.
        if (grab == TGrab::Repainted) {
            // What the window and its children paint on the screen when asked to repaint.
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        const HDC screen = GetDC(window);
        BitBlt(dc, 0, 0, FWidth, FHeight, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    } else {
        PrintInto(dc, window);
    }
    // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The bitmap owns the memory behind bits, so the pixels are copied before it is deleted. Rows
    // of 32-bit pixels need no padding, which makes width times height the exact count.
    FPixels.assign(pixels, pixels + static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TColor TSnapshot::Pixel(int x, int y) const
{
    // The bounds check covers only the combined index, so callers must keep x below Width().
    const std::uint32_t pixel = FPixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + x);
    // The stored pixel has red in the higher byte: 0x00C8D2DC gives RGBColor(200, 210, 220).
    return RGBColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int TSnapshot::Count(TColor color) const
{
    int count = 0;
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x) {
            count += Pixel(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

// Ink in columns 4 to 9 gives Left 4 and Right 9; a picture of background alone leaves both at -1.
TInk InkColumns(const TSnapshot& snapshot, TColor background)
{
    TInk ink;
    for (int x = 0; x < snapshot.Width(); ++x) {
        for (int y = 0; y < snapshot.Height(); ++y) {
            if (snapshot.Pixel(x, y) != background) {
                if (ink.Left < 0) {
                    ink.Left = x;
                }
                ink.Right = x;
                break;
            }
        }
    }
    return ink;
}

AnsiString WindowText(HWND window)
{
    // One more than the length, for the terminating null; the resize then cuts the text to the
    // count really copied, which leaves the null out.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return AnsiFromWide(text);
}

// ---------------------------------------------------------------- the shell

void PrintTo(const TShellCall& call, std::ostream* out)
{
    *out << "{owner " << call.Owner << ", operation " << ::testing::PrintToString(call.Operation) << ", file "
         << ::testing::PrintToString(call.File) << ", parameters " << call.Parameters << ", directory "
         << call.Directory << ", show " << call.Show << "}";
}

namespace {

std::vector<TShellCall>& ShellCalls()
{
    static std::vector<TShellCall> calls;
    return calls;
}

// Called through the import slot in place of ShellExecuteW, so its signature and calling
// convention must match that function exactly.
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
    // The import descriptors end with one whose Name is zero.
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), module) != 0) {
            continue;
        }
        // Two parallel arrays: the first keeps the imported names, while the loader has filled the
        // second with the addresses called. The same index in both is the same function.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name, and its value must not be followed as an offset.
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

// Swaps the slot with value, so a second call with the same variable puts the first content back.
// The page is made writable only for the swap.
void Exchange(void** slot, void*& value)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    std::swap(*slot, value);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace

TShellRecorded::TShellRecorded()
    : FSlot(ImportSlot("shell32.dll", "ShellExecuteW"))
    , FKept(reinterpret_cast<void*>(&RecordShellExecute))
{
    if (FSlot) {
        Exchange(FSlot, FKept);
    }
    ShellCalls().clear();
}

// FKept holds what the slot had before construction. Recorders whose lives overlap must end in
// reverse order, or the slot is left pointing at the recorder.
TShellRecorded::~TShellRecorded()
{
    if (FSlot) {
        Exchange(FSlot, FKept);
    }
}

const std::vector<TShellCall>& TShellRecorded::Calls() { return ShellCalls(); }
