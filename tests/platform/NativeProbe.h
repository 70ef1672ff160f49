#pragma once

// What the shared tests read of the toolkit and how they drive it, as a user
// would: each backend answers these from its own windows or widgets
// (tests/qt/NativeProbe.cpp, tests/win32/NativeProbe.cpp). Nothing here names
// a toolkit type.

#include "Forms.h"
#include "TestImage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Boxes the application would have shown, recorded instead by the test main.
struct ShownMessage {
    AnsiString Caption;
    AnsiString Text;
};
// Every box shown since the test began; cleared before each test.
std::vector<ShownMessage>& ShownMessages();
// Puts the recording hook back, for tests that replace it.
void RecordMessageBoxes();

// Readies the toolkit before the application object is made.
void PrepareToolkit();

// Handles what is waiting in the event queue, waiting a moment for more.
void PumpEvents();

// Handles events until the condition holds or the time is up.
template <typename Condition> bool WaitFor(Condition condition, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        PumpEvents();
    }
    return true;
}

struct TNativeRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TNativeRect& other) const
    {
        return Left == other.Left && Top == other.Top && Width == other.Width && Height == other.Height;
    }
};
void PrintTo(const TNativeRect& rect, std::ostream* out);

// ---------------------------------------------------------------- what shows

// Whether the control still has its window or widget.
bool HasNativeWindow(const TControl& control);
// The control's rectangle in its parent's client area, as the toolkit has it.
TNativeRect NativeBounds(const TControl& control);
// Shown on the screen: itself and every parent shown.
bool NativeShown(const TControl& control);
bool NativeEnabled(const TControl& control);
// The text screen readers read from the control.
AnsiString NativeText(const TControl& control);
// The text screen readers are given as the control's name.
AnsiString NativeAccessibleName(const TControl& control);
// The control's client area as it paints itself, children included.
TTestImage NativePixels(const TControl& control);
// Whether the Tab key may stop on it.
bool NativeTabStop(const TControl& control);
// The native font's line height in pixels, as the control draws with it.
int NativeLineHeight(const TControl& control);

// A list whose edit field takes typed text, not a drop-down list.
bool ListTakesTypedText(const TComboBox& combo);
bool ListIsOpen(const TComboBox& combo);
// A default button takes Enter wherever the focus is.
bool IsDefaultButton(const TButton& button);

// ---------------------------------------------------------------- painting

// Stands in for the control's own painting, run as the backend runs it: a
// panel or a label whose painting fails.
void PaintWith(TControl& control, std::function<void()> paint);
// Has the control paint at once, as the system asks a window to; returns when
// the paint is over. The event loop runs only while a window just shown is
// not yet on the screen.
void PaintNow(const TControl& control);

// ---------------------------------------------------------------- focus and input

// Brings the form to the front with the keyboard focus in it.
void ActivateForm(TForm& form);
void FocusOn(const TControl& control);
bool HasFocus(const TControl& control);

enum class TKey { Enter, KeypadEnter, Space, Tab, Down, Up, End, Escape, OpenList };
enum TKeyModifier { kNoModifier = 0, kShift = 1, kCtrl = 2 };
// Presses and releases the key where the focus is, as the system delivers it.
// A held key repeats its press before it is released.
void PressKey(TKey key, int modifiers = kNoModifier, bool held = false);
// Clicks the left mouse button in the middle of the control.
void ClickOn(const TControl& control);

// ---------------------------------------------------------------- hints

// The hint text the toolkit holds for the control; empty for none.
AnsiString NativeHint(const TControl& control);
// How long the pointer rests before the hint shows, and how long it shows.
int HintWakeTime(const TControl& control);
int HintShowTime(const TControl& control);
// Rests the pointer on the control: whether a hint shows within twice the
// application's hint pause.
bool HintAppearsOver(TForm& form, const TControl& control);

// ---------------------------------------------------------------- windows

// The window's outer frame on the screen.
TNativeRect NativeFrame(const TForm& form);
// Where windows are centred: the primary screen less its task bars and docks.
TNativeRect WorkArea();
// Resizes the window's outer frame as dragging its border would.
void DragOuterSize(TForm& form, int width, int height);
// The native client size.
TTestSize NativeClientSize(const TForm& form);
// The caption on the window's title bar.
AnsiString NativeTitle(const TForm& form);

// ---------------------------------------------------------------- the desktop

// The backend's stand-in for the desktop's opener of addresses.
class TShellRecorder;

// While it lives, what the program hands the desktop to open is recorded
// instead of opened.
class TShellWatcher {
public:
    TShellWatcher();
    ~TShellWatcher();
    TShellWatcher(const TShellWatcher&) = delete;
    TShellWatcher& operator=(const TShellWatcher&) = delete;
    // The addresses handed over since it was made, in order.
    std::vector<AnsiString> Opened() const;

private:
    std::unique_ptr<TShellRecorder> FRecorder;
};

// ---------------------------------------------------------------- message boxes

// One message box as it showed: read when it opened, then closed with OK.
struct TBoxSeen {
    AnsiString Caption;
    AnsiString Text;
    bool ErrorIcon = false;
    int Buttons = 0;
    AnsiString ButtonText;
    // The form the box belongs to, which cannot be used while it shows.
    const TForm* Owner = nullptr;
    bool OwnerBlocked = false;
    // Other boxes of the program open at the time.
    int OthersOpen = 0;
};

// While it lives, the application shows real boxes and this reads and closes
// each as it opens; among `forms` it finds the box's owner.
class TBoxWatcher {
public:
    explicit TBoxWatcher(std::vector<const TForm*> forms = {});
    ~TBoxWatcher();
    TBoxWatcher(const TBoxWatcher&) = delete;
    TBoxWatcher& operator=(const TBoxWatcher&) = delete;
    // Runs in the box's own loop before it is closed, once for each box.
    std::function<void()> WhileOpen;
    std::vector<TBoxSeen> Seen;
    std::vector<const TForm*> Forms;

private:
    // Tells the backend's watch that this is gone.
    std::shared_ptr<bool> FAlive;
};
