// The shared tests' view of the web backend: the page's elements in headless
// Chromium, driven with trusted input through the driver outside the page.
#include "NativeProbe.h"

#include "BackendSupport.h"
#include "Driver.h"
#include "WebDom.h"
#include "WebNative.h"
#include "WebProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The test library (page/probe.js).
extern "C" {
int web_probe_is_select(int id);
void web_probe_record_opens(int on);
int web_probe_opened_count();
int web_probe_keep_opened(int index, int field);
int web_probe_unseen_box();
int web_probe_keep_box_text(int id, int what);
int web_probe_box_fact(int id, int what);
void web_probe_press_ok(int id);
void web_test_set_browser_languages(int on, const char* list, const char* language);
int web_test_keep_page_language();
int web_test_keep_page_title();
void web_test_copy_kept(char16_t* buffer, int bytes);
}

namespace {

AnsiString TakeKept(int length)
{
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    web_test_copy_kept(text.data(), static_cast<int>(text.size() * sizeof(char16_t)));
    text.pop_back();
    return Utf16ToAnsi(text);
}

// Lets what the input set off in the page reach the program: the events it
// queued, and whatever their handlers queued in turn.
void Settle()
{
    DeliverQueuedEvents();
    RunEventLoopFor(5);
}

const TForm* FormOf(const TControl& control)
{
    const TControl* at = &control;
    while (at->Parent()) {
        at = at->Parent();
    }
    return dynamic_cast<const TForm*>(at);
}

// The shared tests that cannot hold in a browser, and why.
const struct {
    const char* Name;
    const char* Reason;
} kSkipped[] = {
    { "Timer.AThreadOtherThanTheUserInterfacesGetsNoTimer",
        "the web build has no threads: std::thread cannot start one to ask for a timer" },
    { "Application.RunShowsTheFormCentredAndReturnsWhenItIsClosed",
        "Run returns at once in the page: the browser's loop runs the form, never one inside Run" },
    { "Application.AFormOtherThanTheRunningOneClosesAlone",
        "Run returns at once in the page: the browser's loop runs the form, never one inside Run" },
    { "ErrorBox.BelongsToTheMainWindowEvenWhileAnotherIsActive",
        "Run returns at once in the page; WebControlsTest checks the box's owner without a loop inside Run" },
};

class SkipWhatCannotHold : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        for (const auto& skipped : kSkipped) {
            if (name == skipped.Name) {
                // Skipped before its body runs: gtest runs no test already skipped.
                GTEST_SKIP() << "not in a browser: " << skipped.Reason;
            }
        }
    }
};

} // namespace

void PrepareToolkit() { ::testing::UnitTest::GetInstance()->listeners().Append(new SkipWhatCannotHold); }

void PumpEvents() { RunEventLoopFor(10); }

void PrintTo(const TNativeRect& rect, std::ostream* out)
{
    *out << rect.Left << "," << rect.Top << " " << rect.Width << " x " << rect.Height;
}

bool HasNativeWindow(const TControl& control) { return dom::Alive(NativeElement(control)); }

TNativeRect NativeBounds(const TControl& control)
{
    const int element = NativeElement(control);
    return { dom::StylePx(element, "left"), dom::StylePx(element, "top"), dom::StylePx(element, "width"),
        dom::StylePx(element, "height") };
}

bool NativeShown(const TControl& control) { return dom::Shown(NativeElement(control)); }

bool NativeEnabled(const TControl& control) { return !dom::Disabled(FocusElement(control)); }

AnsiString NativeText(const TControl& control)
{
    const TNativeControl& native = control.Native();
    if (dynamic_cast<const TButton*>(&control)) {
        return dom::Text(native.Element);
    }
    if (dynamic_cast<const TComboBox*>(&control)) {
        return dom::OptionText(native.Element, dom::SelectedIndex(native.Element));
    }
    if (dynamic_cast<const TCheckBox*>(&control)) {
        return dom::Text(native.Shown);
    }
    if (native.Spoken) {
        return dom::Text(native.Spoken);
    }
    return dom::Attribute(native.Element, "aria-label");
}

AnsiString NativeAccessibleName(const TControl& control) { return dom::Attribute(FocusElement(control), "aria-label"); }

TTestImage NativePixels(const TControl& control)
{
    // What shows of it: its form in front, no hint over it.
    if (const TForm* form = FormOf(control)) {
        dom::ActivateForm(NativeElement(*form), false);
    }
    dom::HideHint();
    const dom::TBox box = dom::ViewportBox(NativeElement(control));
    return DriverScreenshot(box.Left, box.Top, box.Width, box.Height);
}

void PaintWith(TControl& control, std::function<void()> paint) { control.Native().OnPaint = std::move(paint); }

void PaintNow(const TControl& control) { RepaintControl(control); }

bool NativeTabStop(const TControl& control) { return dom::Attribute(FocusElement(control), "data-tabstop") == "1"; }

int NativeLineHeight(const TControl& control) { return LineHeight(control.Font()); }

bool ListTakesTypedText(const TComboBox& combo) { return !web_probe_is_select(NativeElement(combo)); }

bool ListIsOpen(const TComboBox& combo) { return dom::ListOpen(NativeElement(combo)); }

// A default button is a submit button, which Enter presses from anywhere in its form.
bool IsDefaultButton(const TButton& button) { return dom::Attribute(NativeElement(button), "type") != "button"; }

void ActivateForm(TForm& form)
{
    dom::ActivateForm(NativeElement(form), true);
    Settle();
}

void FocusOn(const TControl& control) { dom::Focus(FocusElement(control)); }

bool HasFocus(const TControl& control)
{
    return dom::Alive(NativeElement(control)) && dom::HasFocus(FocusElement(control));
}

namespace {

const char* DomKey(TKey key)
{
    switch (key) {
    case TKey::Enter:
        return "Enter";
    case TKey::KeypadEnter:
        return "NumpadEnter";
    case TKey::Space:
        return " ";
    case TKey::Tab:
        return "Tab";
    case TKey::Down:
        return "ArrowDown";
    case TKey::Up:
        return "ArrowUp";
    case TKey::End:
        return "End";
    case TKey::Escape:
        return "Escape";
    case TKey::OpenList:
        // Chromium on Linux opens a drop-down list with Alt+Down, as Windows does with F4.
        return "ArrowDown";
    }
    return "";
}

} // namespace

void PressKey(TKey key, int modifiers, bool held)
{
    int driverModifiers = 0;
    driverModifiers |= (modifiers & kShift) ? kDriverShift : 0;
    driverModifiers |= (modifiers & kCtrl) ? kDriverCtrl : 0;
    driverModifiers |= key == TKey::OpenList ? kDriverAlt : 0;
    DriverKey(DomKey(key), driverModifiers, held);
    Settle();
}

void ClickOn(const TControl& control)
{
    const dom::TBox box = dom::ViewportBox(NativeElement(control));
    DriverClick(box.Left + box.Width / 2, box.Top + box.Height / 2);
    Settle();
}

AnsiString NativeHint(const TControl& control) { return dom::Attribute(NativeElement(control), "data-hint"); }

int HintWakeTime(const TControl&) { return dom::HintPause(); }

int HintShowTime(const TControl&) { return dom::HintHidePause(); }

namespace {

// A point of the page no form of the tests covers.
void MovePointerAway()
{
    const dom::TBox page = dom::Viewport();
    DriverMove(page.Width - 1, page.Height - 1);
}

} // namespace

bool HintAppearsOver(TForm&, const TControl& control)
{
    dom::HideHint();
    MovePointerAway();
    const dom::TBox box = dom::ViewportBox(NativeElement(control));
    DriverMove(box.Left + box.Width / 2, box.Top + box.Height / 2);
    const bool shown = WaitFor([] { return dom::HintShowing(); }, 2 * Application->HintPause());
    MovePointerAway();
    dom::HideHint();
    return shown;
}

TNativeRect NativeFrame(const TForm& form)
{
    const int element = NativeElement(form);
    return { dom::StylePx(element, "left"), dom::StylePx(element, "top"), dom::OffsetWidth(element),
        dom::OffsetHeight(element) };
}

TNativeRect WorkArea()
{
    const dom::TBox page = dom::Viewport();
    return { page.Left, page.Top, page.Width, page.Height };
}

// The element given the size, as a resize of it in the page would; its limits are the page's to keep.
void DragOuterSize(TForm& form, int width, int height)
{
    dom::SetStylePx(NativeElement(form), "width", width);
    dom::SetStylePx(NativeElement(form), "height", height);
}

TTestSize NativeClientSize(const TForm& form)
{
    return { dom::OffsetWidth(NativeElement(form)), dom::OffsetHeight(NativeElement(form)) };
}

AnsiString NativeTitle(const TForm& form) { return dom::Attribute(NativeElement(form), "aria-label"); }

// ---------------------------------------------------------------- the desktop

// Stands in for the browser's window.open while it lives.
class TShellRecorder {
public:
    TShellRecorder() { web_probe_record_opens(1); }
    ~TShellRecorder() { web_probe_record_opens(0); }
    TShellRecorder(const TShellRecorder&) = delete;
    TShellRecorder& operator=(const TShellRecorder&) = delete;
};

TShellWatcher::TShellWatcher()
    : FRecorder(std::make_unique<TShellRecorder>())
{
}

TShellWatcher::~TShellWatcher() = default;

std::vector<AnsiString> TShellWatcher::Opened() const
{
    std::vector<AnsiString> addresses;
    for (const TWindowOpen& open : RecordedWindowOpens()) {
        addresses.push_back(open.Address);
    }
    return addresses;
}

std::vector<TWindowOpen> RecordedWindowOpens()
{
    std::vector<TWindowOpen> opens;
    const int count = web_probe_opened_count();
    for (int i = 0; i < count; ++i) {
        TWindowOpen open;
        open.Address = TakeKept(web_probe_keep_opened(i, 0));
        open.Target = TakeKept(web_probe_keep_opened(i, 1));
        open.Features = TakeKept(web_probe_keep_opened(i, 2));
        opens.push_back(open);
    }
    return opens;
}

// ---------------------------------------------------------------- message boxes

namespace {

// Reads the box that opened, runs what the test does under it, and presses OK.
void ReadBox(TBoxWatcher& watcher, int box)
{
    TBoxSeen seen;
    seen.Caption = TakeKept(web_probe_keep_box_text(box, 0));
    seen.Text = TakeKept(web_probe_keep_box_text(box, 1));
    seen.ButtonText = TakeKept(web_probe_keep_box_text(box, 2));
    seen.Buttons = web_probe_box_fact(box, 0);
    seen.ErrorIcon = web_probe_box_fact(box, 1) != 0;
    const int owner = web_probe_box_fact(box, 2);
    for (const TForm* form : watcher.Forms) {
        if (owner && NativeElement(*form) == owner) {
            seen.Owner = form;
        }
    }
    // A modal dialog leaves the rest of the page inert.
    seen.OwnerBlocked = seen.Owner && web_probe_box_fact(box, 3) != 0;
    seen.OthersOpen = web_probe_box_fact(box, 4) - 1;
    watcher.Seen.push_back(seen);
    // A box over another is only read: the test acts under the first.
    if (watcher.WhileOpen && seen.OthersOpen == 0) {
        watcher.WhileOpen();
    }
    web_probe_press_ok(box);
}

} // namespace

// Looks for a box every few milliseconds from the loop, which the box's own
// loop runs too.
TBoxWatcher::TBoxWatcher(std::vector<const TForm*> forms)
    : Forms(std::move(forms))
{
    Application->SetMessageBoxHook(nullptr);
    // The watch ends when the last of FAlive goes: with the watcher, or after a look that holds it.
    auto watch = std::make_shared<int>(0);
    FAlive = std::shared_ptr<bool>(new bool(true), [watch](bool* alive) {
        ClearLoopInterval(*watch);
        delete alive;
    });
    *watch = SetLoopInterval(5, [this, weak = std::weak_ptr<bool>(FAlive)] {
        const std::shared_ptr<bool> alive = weak.lock();
        if (!alive || !*alive) {
            return;
        }
        if (const int box = web_probe_unseen_box()) {
            ReadBox(*this, box);
        }
    });
}

TBoxWatcher::~TBoxWatcher()
{
    *FAlive = false;
    RecordMessageBoxes();
}

TBrowserLanguages::TBrowserLanguages(const char* languages, const char* language)
{
    web_test_set_browser_languages(1, languages, language);
}

TBrowserLanguages::~TBrowserLanguages() { web_test_set_browser_languages(0, nullptr, nullptr); }

std::string PageLanguage() { return TakeKept(web_test_keep_page_language()); }

AnsiString PageTitle() { return TakeKept(web_test_keep_page_title()); }
