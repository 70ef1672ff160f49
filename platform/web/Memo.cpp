#include "BackendSupport.h"
#include "Controls.h"
#include "WebDom.h"
#include "WebGraphics.h"
#include "WebNative.h"

#include <string_view>

namespace {

constexpr int kMarginLeft = 2;
constexpr int kMarginRight = 2;

} // namespace

// Read-only text laid out in lines by the program, so that only plain spaces
// break them (the browser would break after a hyphen too): each line is an
// element of its own, hidden from screen readers, which read the whole text
// at once. Never takes the focus.
TMemo::TMemo(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(dom::Create("div", "tw-ctl", ContainerOf(parent))))
{
    TNativeControl& native = Native();
    dom::SetAttribute(native.Element, "role", "group");
    native.Shown = dom::Create("div", "", native.Element);
    dom::SetAttribute(native.Shown, "aria-hidden", "true");
    native.Spoken = dom::Create("span", "tw-sr", native.Element);
    native.OnPaint = [this] {
        const TNativeControl& memo = Native();
        dom::SetStyle(memo.Element, "background-color", dom::CssColor(Color()));
        dom::SetLines(memo.Shown, WrappedLines(), LineHeight(Font()));
    };
    // An edit box has the system window colour of its own until told otherwise.
    SetColor(clWindow);
    FontChanged();
}

AnsiString TMemo::Text() const { return FText; }

void TMemo::SetText(const AnsiString& text)
{
    FText = text;
    dom::SetText(Native().Spoken, text);
    RepaintControl(*this);
}

std::vector<AnsiString> TMemo::WrappedLines() const
{
    const int width = Width() - kMarginLeft - kMarginRight;
    const TFont& font = Font();
    return WrapAtSpaces(
        FText, [&](std::string_view text) { return MeasureText(font, AnsiString(text)).Width <= width; });
}

void TMemo::ColorChanged() { TWinControl::ColorChanged(); }

void TMemo::FontChanged() { TWinControl::FontChanged(); }
