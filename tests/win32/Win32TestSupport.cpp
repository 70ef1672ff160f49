#include "Win32TestSupport.h"

#include "Forms.h"

#include <gtest/gtest.h>

#include <algorithm>

void Pump()
{
    // Input goes through the server before it reaches the queue; a short wait lets it arrive.
    for (int round = 0; round < 3; ++round) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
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
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<HWND> children;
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
        const HBITMAP picture
            = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
        const HGDIOBJ old = SelectObject(childDc, picture);
        PrintInto(childDc, *child);
        BitBlt(dc, at.x, at.y, client.right, client.bottom, childDc, 0, 0, SRCCOPY);
        SelectObject(childDc, old);
        DeleteObject(picture);
        DeleteDC(childDc);
    }
}

} // namespace

void PressKey(WORD key, std::initializer_list<WORD> modifiers, bool held)
{
    for (WORD modifier : modifiers) {
        Send(KeyInput(modifier, false));
    }
    Send(KeyInput(key, false));
    if (held) {
        Pump();
        Send(KeyInput(key, false));
    }
    Send(KeyInput(key, true));
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        Send(KeyInput(*modifier, true));
    }
    Pump();
}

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

TSnapshot::TSnapshot(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    FWidth = client.right;
    FHeight = client.bottom;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    if (IsWindowVisible(window)) {
        // What the window and its children paint on the screen when asked to repaint.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const HDC screen = GetDC(window);
        BitBlt(dc, 0, 0, FWidth, FHeight, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    } else {
        PrintInto(dc, window);
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    FPixels.assign(pixels, pixels + static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TColor TSnapshot::Pixel(int x, int y) const
{
    const std::uint32_t pixel = FPixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + x);
    return RGBColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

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
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return AnsiFromWide(text);
}
