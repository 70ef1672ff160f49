// Start-up: the optional 125 % enlargement, colours, the layout of the
// right-hand panel and the left column, the content, and the fixed window size.
#include "CheckedMath.h"
#include "StartupLayout.h"
#include "StorageForm.h"

namespace {

// TColor holds blue, green and red from the high byte down, so this is red 0x1C, green 0x29, blue
// 0x53.
constexpr TColor kPanelColor = 0x0053291C;
constexpr TColor kMemoColor = 0x00A46600;
constexpr std::int32_t kHintHidePause = 5000;
// The client area is first set this much larger, then to its size, so that the
// toolkit recomputes the frame around the final size.
constexpr std::int32_t kClientOvershoot = 50;

} // namespace

// Five quarters, rounded to a whole number: 100 becomes 125.
std::int32_t TStorageForm::ScaleValue(std::int32_t value) { return ScaleRounded(value, 5, 4); }

// Works from the current sizes, so a second call would enlarge again: 100, 125, then 156.
// Positions are left alone, because FormCreate places the controls afterwards.
void TStorageForm::Enlarge()
{
    SetOuterWidth(ScaleValue(OuterWidth()));
    SetOuterHeight(ScaleValue(OuterHeight()));
    Panel->SetWidth(ScaleValue(Panel->Width()));
    Panel->SetHeight(ScaleValue(Panel->Height()));
    Image->SetWidth(ScaleValue(Image->Width()));
    Image->SetHeight(ScaleValue(Image->Height()));
    DescMemo->SetWidth(ScaleValue(DescMemo->Width()));
    DescMemo->SetHeight(ScaleValue(DescMemo->Height()));
    DescMemo->Font().SetSize(ScaleValue(DescMemo->Font().Size()));
}

void TStorageForm::FormCreate(TObject*)
{
    // Must come before the layout, which is computed from the sizes changed here.
    if (ScaleCheckBox->Checked()) {
        Enlarge();
    }
    Panel->SetColor(kPanelColor);
    DescMemo->SetColor(kMemoColor);

    // The sizes are read once, before any control moves, so the setters below cannot influence the
    // result. The values are matched to the fields by position.
    const TStartupLayout layout = ComputeStartupLayout({ Image->Width(), Image->Height(), DescMemo->Height(),
        Panel->Left(), Panel->Top(), DisclaimerPanel->Width(), OnlineGroupBox->Height() });
    Image->SetTop(layout.Image.Top);
    Image->SetLeft(layout.Image.Left);
    DescMemo->SetTop(layout.DescMemo.Top);
    DescMemo->SetLeft(layout.DescMemo.Left);
    DescMemo->SetWidth(layout.DescMemo.Width);
    Panel->SetHeight(layout.Panel.Height);
    Panel->SetWidth(layout.Panel.Width);
    DYKPanel->SetBounds(layout.DYKPanel.Left, layout.DYKPanel.Top, layout.DYKPanel.Width, layout.DYKPanel.Height);
    DYKPanel->SetColor(DescMemo->Color());
    // NextTip later copies the title label's width to both tip lines, so the width set here
    // decides how tips are centred.
    for (TLabel* label : { DYKTitleLabel, DYKLabel1, DYKLabel2 }) {
        label->SetLeft(layout.TipLabelLeft);
        label->SetWidth(layout.TipLabelWidth);
    }
    DisclaimerPanel->SetHeight(layout.DisclaimerHeight);
    DisclaimerPanel->SetTop(layout.DisclaimerTop);
    DisclaimerPanel->SetColor(Panel->Color());
    DisclaimerMemo->SetTop(layout.DisclaimerMemo.Top);
    DisclaimerMemo->SetLeft(layout.DisclaimerMemo.Left);
    DisclaimerMemo->SetHeight(layout.DisclaimerMemo.Height);
    DisclaimerMemo->SetWidth(layout.DisclaimerMemo.Width);
    DisclaimerMemo->SetColor(DescMemo->Color());
    // The welcome and result pictures draw their text in this colour, so it is set before the
    // first picture is made.
    FCaptionColor = Panel->Color();
    OnlineGroupBox->SetTop(layout.GroupTop);

    // Fills the texts that the lines below hand to the controls, so it has to run first.
    LoadOptions();
    SetUsage(kPersonalUse);
    DisclaimerMemo->SetText(FDisclaimer);
    FindStorageButton->SetHint(FFacilityURL);
    FAQButton->SetHint(FFAQURL);
    Application->SetHintHidePause(kHintHidePause);

    SetClientWidth(CheckedAdd(layout.ClientWidth, kClientOvershoot));
    SetClientHeight(CheckedAdd(layout.ClientHeight, kClientOvershoot));
    SetClientWidth(layout.ClientWidth);
    SetClientHeight(layout.ClientHeight);
    // Equal minimum and maximum sizes fix the window. The outer size is read after the client area
    // has its final size, so it includes the final frame.
    SetMaxWidth(OuterWidth());
    SetMaxHeight(OuterHeight());
    SetMinWidth(OuterWidth());
    SetMinHeight(OuterHeight());

    // Records the picture box's final size and the reference size by which the picture methods
    // scale and divide, so it precedes the first view.
    MeasurePictures();
    ShowWelcome();
}
