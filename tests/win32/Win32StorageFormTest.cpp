// The wizard's window on the Win32 backend: its layout and colours at 100 %
// and 125 %, the question-and-answer flow driven with the keyboard, and the
// link buttons' hints.
#include "StorageForm.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <memory>
#include <vector>

// Reads the window's private state where a test needs to.
struct TStorageFormProbe {
    explicit TStorageFormProbe(TStorageForm& form)
        : Form(form)
    {
    }
    std::int32_t TipIndex() const { return Form.FTipIndex; }
    TColor CaptionColor() const { return Form.FCaptionColor; }
    // Both picture makers hand the caller a new bitmap to own, apart from the one the form is
    // showing, so a test can draw on it or compare it freely.
    std::unique_ptr<TBitmap> MakeWelcomePicture() { return Form.MakeWelcomePicture(); }
    std::unique_ptr<TBitmap> MakeResultPicture(const AnsiString& name) { return Form.MakeResultPicture(name); }
    // Draws onto the bitmap passed in, so a result picture is complete only after this has
    // followed MakeResultPicture.
    void DrawResultCaptions(TBitmap& bitmap, const AnsiString& size, const AnsiString& contents)
    {
        Form.DrawResultCaptions(bitmap, size, contents);
    }

    // Held by reference and not owned: the form must outlive its probe.
    TStorageForm& Form;
};

namespace {

constexpr TColor kPanelColor = 0x0053291C;
constexpr TColor kMemoColor = 0x00A46600;

// Positions are in pixels from the top left of the parent window's client area, not of the form.
// Name serves only to label a failure.
struct ExpectedRect {
    const char* Name;
    TControl* Control;
    std::int32_t Left, Top, Width, Height;
};

// Each rectangle as the control reports it and as its window lies in its parent.
void ExpectRects(const std::vector<ExpectedRect>& rows)
{
    for (const auto& row : rows) {
        RECT rect;
        GetWindowRect(NativeHandle(*row.Control), &rect);
        // GetWindowRect answers in screen coordinates. Passing the rectangle as two points turns
        // both of its corners into the parent's client coordinates, which is what Left and Top
        // count in.
        MapWindowPoints(HWND_DESKTOP, GetParent(NativeHandle(*row.Control)), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(row.Control->Left(), row.Left) << row.Name;
        EXPECT_EQ(row.Control->Top(), row.Top) << row.Name;
        EXPECT_EQ(row.Control->Width(), row.Width) << row.Name;
        EXPECT_EQ(rect.left, row.Left) << row.Name;
        EXPECT_EQ(rect.top, row.Top) << row.Name;
        EXPECT_EQ(rect.right - rect.left, row.Width) << row.Name;
        // Auto-sized labels take the height of their font's line instead.
        if (!dynamic_cast<TLabel*>(row.Control)) {
            EXPECT_EQ(row.Control->Height(), row.Height) << row.Name;
            EXPECT_EQ(rect.bottom - rect.top, row.Height) << row.Name;
        }
    }
}

bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    // GDI may hold drawing calls back in a batch. They must be finished before the pixels are read
    // straight from memory, or the comparison could see an older picture.
    GdiFlush();
    const TNativeBitmap& left = a.Native();
    const TNativeBitmap& right = b.Native();
    // The sizes must agree before the pixels are compared, since the count comes from the left
    // bitmap alone. A bitmap without pixels equals nothing, not even another such bitmap.
    if (left.DeviceWidth != right.DeviceWidth || left.DeviceHeight != right.DeviceHeight || !left.Bits || !right.Bits) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(left.DeviceWidth) * static_cast<std::size_t>(left.DeviceHeight);
    return std::equal(left.Bits, left.Bits + count, right.Bits);
}

// Asks the tooltip control for the text registered for the button, so the hint need not be on
// screen. The tool is found by the pair of parent window and button window, and both must match
// its registration.
AnsiString HintShown(const TStorageForm& form, const TButton& button)
{
    // Zeroed, so that a tool the tooltip doesn't know comes out as an empty hint.
    wchar_t text[256] = {};
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(NativeHandle(button));
    tool.uId = reinterpret_cast<UINT_PTR>(NativeHandle(button));
    tool.lpszText = text;
    SendMessageW(form.Native().Tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return AnsiFromWide(text);
}

class Win32StorageForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new form for each test, so no answer or view carries over. It is shown before it is
        // activated because the keyboard tests need the focus inside a visible window.
        Form = std::make_unique<TStorageForm>();
        Form->Show();
        Activate(NativeHandle(*Form));
    }
    // A message box recorded during a test fails it, even if the test's own checks passed.
    void TearDown() override { EXPECT_TRUE(ShownMessages().empty()); }

    // This and InResultView ask for opposite states of the same six things, yet one is not the
    // negation of the other: a view switched only halfway fails both.
    bool InWelcomeView() const
    {
        const TStorageForm& f = *Form;
        return f.CalcButton->Visible() && !f.StartAgainButton->Visible() && f.DYKPanel->Visible()
            && !f.DescMemo->Visible() && !f.DisclaimerPanel->Visible() && f.Timer->Enabled();
    }
    bool InResultView() const
    {
        const TStorageForm& f = *Form;
        return !f.CalcButton->Visible() && f.StartAgainButton->Visible() && !f.DYKPanel->Visible()
            && f.DescMemo->Visible() && f.DisclaimerPanel->Visible() && !f.Timer->Enabled();
    }

    std::unique_ptr<TStorageForm> Form;
};

} // namespace

TEST_F(Win32StorageForm, OpensLaidOutAndColouredAtOneHundredPercent)
{
    TStorageForm& f = *Form;
    // Hidden controls are measured too, as a hidden window keeps its place. DescMemo shares its
    // rectangle with DYKPanel, and CalcButton with StartAgainButton; visibility decides which
    // shows. Panel's size follows from its contents and margins of 3: 3 + 228 + 3 = 234 wide, 3 +
    // 255 + 3 + 124 + 3 = 388 high.
    ExpectRects({
        { "Image", f.Image, 3, 3, 228, 255 },
        { "DescMemo", f.DescMemo, 3, 261, 228, 124 },
        { "Panel", f.Panel, 240, 16, 234, 388 },
        { "DYKPanel", f.DYKPanel, 3, 261, 228, 124 },
        { "DYKTitleLabel", f.DYKTitleLabel, 8, 24, 212, 16 },
        { "DYKLabel1", f.DYKLabel1, 8, 60, 212, 15 },
        { "DYKLabel2", f.DYKLabel2, 8, 76, 212, 15 },
        { "DisclaimerPanel", f.DisclaimerPanel, 16, 336, 201, 68 },
        { "DisclaimerMemo", f.DisclaimerMemo, 3, 3, 195, 62 },
        { "OnlineGroupBox", f.OnlineGroupBox, 16, 212, 201, 108 },
        { "UsageComboBox", f.UsageComboBox, 16, 36, 201, 24 },
        { "RoomsComboBox", f.RoomsComboBox, 16, 112, 201, 24 },
        { "CalcButton", f.CalcButton, 39, 152, 155, 25 },
        { "StartAgainButton", f.StartAgainButton, 39, 152, 155, 25 },
        { "FindStorageButton", f.FindStorageButton, 23, 24, 155, 25 },
        { "FAQButton", f.FAQButton, 23, 64, 155, 25 },
        { "Label1", f.Label1, 16, 14, 200, 16 },
    });
    RECT client;
    GetClientRect(NativeHandle(f), &client);
    EXPECT_EQ(client.right, 490);
    EXPECT_EQ(client.bottom, 420);
    EXPECT_EQ(f.Constraints().MinWidth, f.OuterWidth());
    EXPECT_EQ(f.Constraints().MaxHeight, f.OuterHeight());
    EXPECT_EQ(WindowText(NativeHandle(f)), "Storage Unit Size Wizard");
    // The form font measures 13 pixels a line, so nothing was scaled.
    EXPECT_EQ(TextExtent(f.Font(), "Wizard").cy, 13);

    EXPECT_EQ(f.Panel->Color(), kPanelColor);
    EXPECT_EQ(f.DisclaimerPanel->Color(), kPanelColor);
    EXPECT_EQ(TStorageFormProbe(f).CaptionColor(), kPanelColor);
    for (TControl* control : std::vector<TControl*> { f.DescMemo, f.DYKPanel, f.DisclaimerMemo, f.DYKLabel1 }) {
        EXPECT_EQ(control->Color(), kMemoColor) << control->Name();
    }

    // As painted: the face on the left, the dark panel's margin, the facts panel.
    const TSnapshot shot(NativeHandle(f));
    EXPECT_EQ(shot.Pixel(5, 5), clBtnFace);
    // Image ends at 3 + 228 = 231 inside Panel, so column 232 lies in the margin of 3 to its
    // right, where no child covers the panel's own colour.
    EXPECT_EQ(shot.Pixel(240 + 232, 16 + 100), kPanelColor);
    EXPECT_EQ(shot.Pixel(240 + 3 + 2, 16 + 261 + 2), kMemoColor);
    EXPECT_EQ(shot.Pixel(489, 419), clBtnFace);
}

TEST(Win32StorageFormScaling, OpensEnlargedWhenTheSwitchIsChecked)
{
    TStorageForm form([](TStorageForm& f) { f.ScaleCheckBox->SetChecked(true); });
    // Image grows by a quarter, 228 to 285 and 255 to 319 rounded. Panel becomes 57 wider and 95
    // higher, and the client area grows by just as much, 490 to 547 and 420 to 515. OnlineGroupBox
    // keeps its size and moves down 80.
    ExpectRects({
        { "Image", form.Image, 3, 3, 285, 319 },
        { "DescMemo", form.DescMemo, 3, 325, 285, 155 },
        { "Panel", form.Panel, 240, 16, 291, 483 },
        { "DisclaimerPanel", form.DisclaimerPanel, 16, 416, 201, 83 },
        { "OnlineGroupBox", form.OnlineGroupBox, 16, 292, 201, 108 },
    });
    EXPECT_EQ(form.ClientWidth(), 547);
    EXPECT_EQ(form.ClientHeight(), 515);
    EXPECT_EQ(form.DescMemo->Font().Size(), 11);
}

TEST_F(Win32StorageForm, BusinessUseThreeOfficeRoomsWithTheKeyboardAndStartAgain)
{
    TStorageForm& f = *Form;
    TStorageFormProbe probe(f);
    ASSERT_TRUE(InWelcomeView());
    // The keys below go to whatever has the focus, so the whole sequence depends on starting in
    // this list.
    ASSERT_EQ(GetFocus(), NativeHandle(*f.UsageComboBox));

    PressKey(VK_DOWN);
    EXPECT_EQ(f.UsageComboBox->ItemIndex(), 1);
    EXPECT_EQ(f.RoomsComboBox->Item(3), "3 Office Rooms");
    EXPECT_EQ(probe.TipIndex(), 2);
    PressKey(VK_TAB);
    for (int i = 0; i < 3; ++i) {
        PressKey(VK_DOWN);
    }
    EXPECT_EQ(f.RoomsComboBox->ItemIndex(), 3);
    EXPECT_TRUE(InWelcomeView());
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), NativeHandle(*f.CalcButton));
    PressKey(VK_RETURN);

    ASSERT_TRUE(InResultView());
    // Usage item 1 goes with first index 2 here, while the second index is the rooms item itself,
    // 3.
    EXPECT_EQ(f.DescMemo->Text(), f.FOptions[2][3].Description);
    EXPECT_EQ(WindowText(NativeHandle(*f.DescMemo)), f.FOptions[2][3].Description);
    EXPECT_EQ(f.DisclaimerMemo->Text(), f.FDisclaimer);
    // The expected picture is built by the form's own drawing methods. What this checks is
    // therefore the choice of picture and captions for these answers, not how they are drawn.
    std::unique_ptr<TBitmap> expected = probe.MakeResultPicture("Pic11");
    probe.DrawResultCaptions(*expected, "10' x 15' storage", "Contents of 3 office rooms");
    EXPECT_TRUE(SamePixels(f.Image->Picture(), *expected));
    // The picture box shows it as it is.
    const TSnapshot shot(NativeHandle(*f.Image));
    EXPECT_EQ(shot.Pixel(100, 100), expected->Canvas().Pixel(100, 100));
    // The focus went on to Start Again in Calculate's place.
    EXPECT_EQ(GetFocus(), NativeHandle(*f.StartAgainButton));

    // Space reaches Start Again only because the focus moved there when Calculate was hidden.
    PressKey(VK_SPACE);
    EXPECT_TRUE(InWelcomeView());
    EXPECT_EQ(f.UsageComboBox->ItemIndex(), 0);
    EXPECT_EQ(f.RoomsComboBox->ItemIndex(), 0);
    EXPECT_EQ(f.RoomsComboBox->Item(1), "1 Bedroom");
    EXPECT_TRUE(SamePixels(f.Image->Picture(), *probe.MakeWelcomePicture()));
    // Start Again had the focus and is hidden again, so the focus must have moved to a visible
    // window. No focus at all fails here too.
    EXPECT_TRUE(IsWindowVisible(GetFocus()));
}

TEST_F(Win32StorageForm, LinkButtonsShowTheirAddressesAsHintsForFiveSeconds)
{
    TStorageForm& f = *Form;
    EXPECT_EQ(HintShown(f, *f.FindStorageButton), f.FindStorageButton->Hint());
    EXPECT_EQ(HintShown(f, *f.FAQButton), "http://www.example.com/help/faq.aspx");
    // Times are in milliseconds: a hint stays for 5000 and appears after the pointer has rested
    // for 500.
    EXPECT_EQ(SendMessageW(f.Native().Tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    EXPECT_EQ(SendMessageW(f.Native().Tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
}
