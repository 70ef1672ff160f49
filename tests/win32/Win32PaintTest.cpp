// What and how the controls paint: a label's text changes on screen only
// through the label's own painting (the static control under it never gets
// to paint its left-aligned text, which would flash on every change of the
// "Did you know?" lines), and a paint that fails still ends as a paint must.
#include "ControlWindows.h"
#include "Errors.h"
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr TColor kPanelBlue = RGBColor(0, 102, 164);
// Nothing the labels paint has this colour: where it stays, nothing painted.
constexpr TColor kMarker = RGBColor(255, 0, 255);

void PaintMarker(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    const HBRUSH brush = CreateSolidBrush(ToColorRef(kMarker));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// Whether the window shows nothing but the marker, as it is on the screen now.
bool AllMarker(HWND window)
{
    const TSnapshot shot(window, TGrab::AsItIs);
    return shot.Width() * shot.Height() > 0 && shot.Count(kMarker) == shot.Width() * shot.Height();
}

struct TTipLines : ::testing::Test {
    TTipLines()
        : First(&Form)
        , Second(&Form)
    {
        Form.SetColor(kPanelBlue);
        Form.SetClientWidth(300);
        Form.SetClientHeight(100);
        for (TLabel* label : { &First, &Second }) {
            label->SetAutoSize(false);
            label->SetAlignment(taCenter);
            label->Font().SetColor(clWhite);
            label->SetBounds(10, label == &First ? 10 : 40, 280, 20);
        }
        First.SetCaption("Storage units can be air conditioned");
        Second.SetCaption("or heated.");
        Form.Show();
        RedrawWindow(NativeHandle(Form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    TForm Form;
    TLabel First;
    TLabel Second;
};

struct TTextChange {
    const char* Name;
    // Before the labels are painted and marked; then the change.
    std::function<void(TLabel& first, TLabel& second)> Before;
    std::function<void(TLabel& first, TLabel& second)> Change;
    AnsiString FirstText;
    AnsiString SecondText;
    // Whether the second line is repainted too: its text for screen readers changed.
    bool SecondRepainted;
};

void Nothing(TLabel&, TLabel&) { }
void JoinLines(TLabel& first, TLabel& second) { first.SetNextLine(&second); }

} // namespace

TEST_F(TTipLines, TextChangesPaintNothingButTheLabelsOwnCentredText)
{
    const TTextChange changes[] = {
        { "new caption", Nothing, [](TLabel& first, TLabel&) { first.SetCaption("Cutting edge technology guards"); },
            "Cutting edge technology guards", "or heated.", false },
        // The first line's spoken text takes in the second; no caption changes.
        { "lines joined", Nothing, JoinLines, "Storage units can be air conditioned or heated.", "", true },
        { "second line's caption", JoinLines, [](TLabel&, TLabel& second) { second.SetCaption("your belongings."); },
            "Storage units can be air conditioned your belongings.", "", true },
    };
    for (const TTextChange& change : changes) {
        SCOPED_TRACE(change.Name);
        First.SetNextLine(nullptr);
        First.SetCaption("Storage units can be air conditioned");
        Second.SetCaption("or heated.");
        change.Before(First, Second);
        RedrawWindow(NativeHandle(Form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PaintMarker(NativeHandle(First));
        PaintMarker(NativeHandle(Second));

        change.Change(First, Second);
        // Before any message is handled: the change itself painted nothing.
        EXPECT_TRUE(AllMarker(NativeHandle(First)));
        EXPECT_TRUE(AllMarker(NativeHandle(Second)));
        // Screen readers still read the text.
        EXPECT_EQ(WindowText(NativeHandle(First)), change.FirstText);
        EXPECT_EQ(WindowText(NativeHandle(Second)), change.SecondText);

        // The label's own painting follows, centred.
        Pump();
        for (const TLabel* label : { &First, &Second }) {
            if (label == &Second && !change.SecondRepainted) {
                continue;
            }
            const TSnapshot shot(NativeHandle(*label), TGrab::AsItIs);
            EXPECT_EQ(shot.Count(kMarker), 0);
            const TInk ink = InkColumns(shot, kPanelBlue);
            EXPECT_GE(ink.Left, 0);
            EXPECT_NEAR(ink.Left, label->Width() - 1 - ink.Right, 2);
        }
    }
}

// ---------------------------------------------------------------- a paint that throws

namespace {

struct TPaintRequest {
    const char* Name;
    std::function<void(HWND window, HDC memory)> Request;
};

// Puts the test main's recording of message boxes back, however the test ends.
struct TRecordingRestored {
    TRecordingRestored() = default;
    TRecordingRestored(const TRecordingRestored&) = delete;
    TRecordingRestored& operator=(const TRecordingRestored&) = delete;
    ~TRecordingRestored() { RecordMessageBoxes(); }
};

} // namespace

TEST(Win32Paint, APaintThatThrowsIsEndedAndItsContextRestoredBeforeTheErrorIsShown)
{
    // Declared before the windows, which may still paint as they go.
    const HDC memory = CreateCompatibleDC(nullptr);
    const COLORREF memoryText = GetTextColor(memory);
    HDC paintedOn = nullptr;
    bool failing = true;
    int paints = 0;
    bool paintOverWhenShown = false;
    const TRecordingRestored recording;

    TForm form;
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    TPanel panel(&form);
    panel.SetBounds(10, 10, 100, 50);
    form.Show();
    RedrawWindow(NativeHandle(form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HWND window = NativeHandle(panel);
    panel.Native().OnMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        return HandlePaintMessage(window, message, wParam, [&](HDC dc) {
            paintedOn = dc;
            ++paints;
            SetTextColor(dc, RGB(1, 2, 3));
            if (failing) {
                throw ERangeError();
            }
        });
    };
    // When the error is shown, the paint is over: its context is no longer
    // held and keeps nothing of what the paint changed.
    Application->SetMessageBoxHook([&](const AnsiString& caption, const AnsiString& text) {
        ShownMessages().push_back({ caption, text });
        if (paintedOn == memory) {
            paintOverWhenShown = GetTextColor(memory) == memoryText && SaveDC(memory) == 1;
            RestoreDC(memory, -1);
        } else {
            paintOverWhenShown = ReleaseDC(window, paintedOn) == 0;
        }
    });
    const TPaintRequest requests[] = {
        { "WM_PAINT",
            [](HWND target, HDC) {
                InvalidateRect(target, nullptr, TRUE);
                UpdateWindow(target);
            } },
        { "WM_PRINTCLIENT",
            [](HWND target, HDC dc) {
                SendMessageW(target, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            } },
    };
    for (const TPaintRequest& request : requests) {
        SCOPED_TRACE(request.Name);
        ShownMessages().clear();
        paintOverWhenShown = false;
        failing = true;
        request.Request(window, memory);
        EXPECT_TRUE(WaitFor([] { return !ShownMessages().empty(); }));
        EXPECT_EQ(ShownMessages().size(), 1u);
        EXPECT_TRUE(paintOverWhenShown);
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));

        // The next paint runs whole.
        failing = false;
        paints = 0;
        request.Request(window, memory);
        EXPECT_EQ(paints, 1);
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    }
    DeleteDC(memory);
}
