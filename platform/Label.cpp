// What every backend's labels share: the two-line text screen readers are
// given, and sizing to the text on every change. The backend paints, measures
// and hands the text to screen readers.

#include "Controls.h"

TLabel::~TLabel()
{
    SetNextLine(nullptr);
    if (FPreviousLine) {
        FPreviousLine->SetNextLine(nullptr);
    }
}

void TLabel::SetNextLine(TLabel* next)
{
    if (FNextLine) {
        FNextLine->FPreviousLine = nullptr;
        FNextLine->UpdateSpokenText();
    }
    FNextLine = next;
    if (FNextLine) {
        if (FNextLine->FPreviousLine) {
            FNextLine->FPreviousLine->SetNextLine(nullptr);
        }
        FNextLine->FPreviousLine = this;
        FNextLine->UpdateSpokenText();
    }
    UpdateSpokenText();
}

void TLabel::UpdateSpokenText()
{
    AnsiString text;
    if (!FPreviousLine) {
        text = FNextLine ? Caption() + ' ' + FNextLine->Caption() : Caption();
    }
    SetSpokenText(text);
}

void TLabel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    AdjustSize();
}

void TLabel::ColorChanged() { TControl::ColorChanged(); }

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::CaptionChanged()
{
    UpdateSpokenText();
    if (FPreviousLine) {
        FPreviousLine->UpdateSpokenText();
    }
    TControl::CaptionChanged();
    AdjustSize();
}
