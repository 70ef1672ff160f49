// The did-you-know facts: shown in turn under the title while the welcome
// view is up, one step per timer tick and one each time the view is shown again.
#include "CheckedMath.h"
#include "StorageForm.h"

void TStorageForm::SetTipMode(bool value)
{
    FTipMode = value;
    DYKPanel->SetVisible(value);
    DescMemo->SetVisible(!FTipMode);
    Timer->SetEnabled(FTipMode);
}

void TStorageForm::NextTip()
{
    FTipIndex = CheckedAdd(FTipIndex, 1);
    if (FTipIndex > FTipCount) {
        FTipIndex = 1;
    }
    const AnsiString tip = FTips[FTipIndex];
    // Each line is as wide as the title after its text is set, so that the
    // text is centred under the title.
    const auto slash = tip.find('/');
    if (slash == AnsiString::npos) {
        DYKLabel1->SetCaption(tip);
        DYKLabel1->SetWidth(DYKTitleLabel->Width());
        DYKLabel2->SetCaption(AnsiString());
    } else {
        DYKLabel1->SetCaption(tip.substr(0, slash));
        DYKLabel1->SetWidth(DYKTitleLabel->Width());
        DYKLabel2->SetCaption(tip.substr(slash + 1));
        DYKLabel2->SetWidth(DYKTitleLabel->Width());
    }
}

void TStorageForm::TimerTimer(TObject*) { NextTip(); }
