#include "Controls.h"
#include "WebDom.h"
#include "WebNative.h"

namespace {

const char* CssAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return "right";
    case taCenter:
        return "center";
    case taLeftJustify:
        break;
    }
    return "left";
}

} // namespace

// The caption the label shows is hidden from screen readers, which read its
// spoken text instead: both lines of a text on two labels from the first. It
// is drawn from an attribute (tessaro.css), so that the page's text, as find
// in page and copying meet it, holds it once.
TLabel::TLabel(TWinControl* parent)
    : TControl(parent, std::make_unique<TNativeControl>(dom::Create("div", "tw-ctl", ContainerOf(parent))))
{
    TNativeControl& native = Native();
    native.Shown = dom::Create("span", "tw-text tw-shown", native.Element);
    dom::SetAttribute(native.Shown, "aria-hidden", "true");
    native.Spoken = dom::Create("span", "tw-sr", native.Element);
    native.OnPaint = [this] {
        const TNativeControl& label = Native();
        dom::SetStyle(label.Element, "background-color", dom::CssColor(Color()));
        dom::SetStyle(label.Shown, "text-align", CssAlignment(FAlignment));
        dom::SetStylePx(label.Shown, "line-height", LineHeight(Font()));
        dom::SetAttribute(label.Shown, "data-text", &Caption());
    };
    FontChanged();
}

void TLabel::SetSpokenText(const AnsiString& text) { dom::SetText(Native().Spoken, text); }

void TLabel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    RepaintControl(*this);
}

void TLabel::AdjustSize()
{
    if (!FAutoSize || !dom::Alive(Native().Element)) {
        return;
    }
    // Measured by a canvas, so that a label is exactly as big as the same text drawn on a bitmap.
    TBitmap measure;
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(Font());
    SetBounds(Left(), Top(), canvas.TextWidth(Caption()), canvas.TextHeight(Caption()));
}
