#include "ControlWindows.h"
#include "Forms.h"
#include "Languages.h"
#include "Resources.h"
#include "Win32Native.h"
#include "WindowsLanguages.h"

#include <commctrl.h>
#include <objbase.h>

// Here rather than with the shared half: whatever reaches for the application
// links this half of it too.
TApplication* Application = nullptr;

namespace {

const wchar_t* const kApplicationClass = L"TessaroApplication";
// Posted to the application's window to hand its activation on to the main form.
constexpr UINT kActivateMainFormMessage = WM_APP + 1;
// Posted to the application's window to run the first call of TApplication::PostToLoop.
constexpr UINT kRunPostedMessage = WM_APP + 2;

// The window of the one application object there is.
HWND CurrentApplicationWindow = nullptr;

TNativeApplication* NativeApplicationOf(HWND window)
{
    return reinterpret_cast<TNativeApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool HandleApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    TNativeApplication* native = NativeApplicationOf(window);
    if (!native) {
        return false;
    }
    TForm* main = native->MainForm;
    switch (message) {
    case kFormClosedMessage:
        if (native->Running && reinterpret_cast<TForm*>(lParam) == main) {
            ShowWindow(window, SW_HIDE);
            PostQuitMessage(0);
        }
        result = 0;
        return true;
    case WM_CLOSE:
        // Closing the program from its taskbar button closes its main form.
        if (main) {
            main->Close();
        }
        result = 0;
        return true;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            PostMessageW(window, kActivateMainFormMessage, 0, 0);
        }
        result = 0;
        return true;
    case kActivateMainFormMessage:
        if (main && NativeHandle(*main) && IsWindowVisible(NativeHandle(*main))
            && IsWindowEnabled(NativeHandle(*main))) {
            SetActiveWindow(NativeHandle(*main));
        }
        result = 0;
        return true;
    case kRunPostedMessage:
        if (!native->Posted.empty()) {
            const std::function<void()> call = std::move(native->Posted.front());
            native->Posted.pop_front();
            call();
        }
        result = 0;
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    bool handled = false;
    RunGuarded([&] { handled = HandleApplicationMessage(window, message, wParam, lParam, result); });
    return handled ? result : DefWindowProcW(window, message, wParam, lParam);
}

// Enter on a focused push button clicks it, once however long the key is held
// and only without Ctrl, Shift or Alt. True when the key was the button's.
bool EnterOnFocusedButton(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) {
        return false;
    }
    TNativeControl* native = NativeOf(GetFocus());
    auto* button = native ? dynamic_cast<TButton*>(native->Control) : nullptr;
    if (!button) {
        return false;
    }
    const bool repeated = (message.lParam & (1L << 30)) != 0;
    const bool modified = (GetKeyState(VK_CONTROL) | GetKeyState(VK_SHIFT) | GetKeyState(VK_MENU)) & 0x8000;
    if (!repeated && !modified) {
        button->Click();
    }
    return true;
}

} // namespace

HICON MainIcon(int size)
{
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

HWND ApplicationWindow() { return Application ? CurrentApplicationWindow : nullptr; }

void HandleLoopMessage(MSG& message)
{
    if (EnterOnFocusedButton(message)) {
        return;
    }
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    TNativeControl* form = NativeOf(root);
    if (form && dynamic_cast<TForm*>(form->Control) && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool ProcessPendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return false;
        }
        HandleLoopMessage(message);
    }
    return true;
}

TNativeApplication::TNativeApplication()
{
    // Screen readers' naming service is a COM object of this thread.
    ComInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    RegisterWindowClasses();

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    BigIcon = MainIcon(GetSystemMetrics(SM_CXICON));
    SmallIcon = MainIcon(GetSystemMetrics(SM_CXSMICON));
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = BigIcon;
    windowClass.hIconSm = SmallIcon;
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    // No size, so nothing of it shows but its taskbar button, once shown.
    Window = CreateWindowExW(0, kApplicationClass, L"",
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, GetSystemMetrics(SM_CXSCREEN) / 2,
        GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The timers' window belongs to this, the user-interface thread.
    TimerWindow();
}

TNativeApplication::~TNativeApplication()
{
    if (Window) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        DestroyWindow(Window);
    }
    if (ComInitialized) {
        CoUninitialize();
    }
}

TApplication::TApplication(const char*)
    : FNative(std::make_unique<TNativeApplication>())
{
    // The user's display language, as Windows gives it to every program, before any text is read.
    SetResourceLanguage(ChooseLanguage(UserLanguagePreferences(), ProgramResources().Languages()));
    Application = this;
    CurrentApplicationWindow = FNative->Window;
}

TApplication::~TApplication()
{
    if (Application == this) {
        Application = nullptr;
        CurrentApplicationWindow = nullptr;
    }
}

void TApplication::SetTitle(const AnsiString& title)
{
    FTitle = title;
    // The taskbar and the task switcher list the program under its window's caption.
    SetWindowTextW(FNative->Window, WideText(title).c_str());
}

void TApplication::SetHintHidePause(std::int32_t milliseconds)
{
    FHintHidePause = milliseconds;
    ForEachTooltip(ApplyHintTiming);
}

void TApplication::ShowErrorBox(const AnsiString& text)
{
    // Owned by the main window even while the program is not active: the
    // window cannot be used under the box, and the box stays over it.
    TForm* main = FNative->MainForm;
    const HWND owner
        = main && NativeHandle(*main) && IsWindowVisible(NativeHandle(*main)) ? NativeHandle(*main) : GetActiveWindow();
    MessageBoxW(owner, WideText(text).c_str(), WideText(FTitle).c_str(), MB_ICONERROR | MB_OK);
}

void TApplication::PostToLoop(std::function<void()> call)
{
    // Kept here rather than in the message, so that calls still waiting go with the application.
    FNative->Posted.push_back(std::move(call));
    PostMessageW(FNative->Window, kRunPostedMessage, 0, 0);
}

int TApplication::Run(TForm& mainForm)
{
    FNative->MainForm = &mainForm;
    FNative->Running = true;
    // The taskbar button appears with the program's window, which owns the form.
    ShowWindow(FNative->Window, SW_SHOWNOACTIVATE);
    mainForm.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        HandleLoopMessage(message);
    }
    FNative->Running = false;
    FNative->MainForm = nullptr;
    return 0;
}
