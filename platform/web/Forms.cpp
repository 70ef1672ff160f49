// A form is a positioned element in the page without a frame of its own: its
// outer size is its client size, and the work area is the browser's viewport.
#include "Forms.h"

#include "BackendSupport.h"
#include "PageLibrary.h"
#include "WebDom.h"
#include "WebNative.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

std::string LimitCss(std::int32_t limit) { return limit > 0 ? std::to_string(limit) + "px" : std::string(); }

} // namespace

TForm::TForm()
    : TWinControl(nullptr, std::make_unique<TNativeControl>(dom::Create("div", "tw-form", 0)))
{
    const int element = NativeElement(*this);
    dom::SetAttribute(element, "role", "region");
    // The size a desktop gives a window made without one, until the program sets its own.
    dom::SetStylePx(element, "width", kDefaultWidth);
    dom::SetStylePx(element, "height", kDefaultHeight);
    Native().OnPaint = [this] { dom::SetStyle(NativeElement(*this), "background-color", dom::CssColor(Color())); };
    FontChanged();
}

TForm::~TForm()
{
    if (MainFormElement() == NativeElement(*this)) {
        MainFormElement() = 0;
    }
}

std::int32_t TForm::OuterWidth() const { return Width(); }
std::int32_t TForm::OuterHeight() const { return Height(); }
void TForm::SetOuterWidth(std::int32_t width) { SetClientWidth(width); }
void TForm::SetOuterHeight(std::int32_t height) { SetClientHeight(height); }
std::int32_t TForm::ClientWidth() const { return Width(); }
std::int32_t TForm::ClientHeight() const { return Height(); }

void TForm::SetClientWidth(std::int32_t width) { dom::SetStylePx(NativeElement(*this), "width", std::max(width, 0)); }

void TForm::SetClientHeight(std::int32_t height)
{
    dom::SetStylePx(NativeElement(*this), "height", std::max(height, 0));
}

void TForm::SetShowHint(bool showHint)
{
    FShowHint = showHint;
    dom::SetAttribute(NativeElement(*this), "data-showhint", showHint ? "1" : "0");
}

void TForm::ApplyTabOrder()
{
    std::vector<int> stops;
    for (TWinControl* control : WindowedControlsInTabOrder(*this)) {
        if (control->Native().Focus) {
            stops.push_back(control->Native().Focus);
        }
    }
    web_ctl_set_tab_stops(NativeElement(*this), stops.data(), static_cast<int>(stops.size()));
}

void TForm::Show()
{
    const int element = NativeElement(*this);
    if (!dom::Shown(element)) {
        ApplyConstraints();
        // Placed while still fixed, so that where it was does not add scroll bars to the window it is centred in.
        if (FPosition == poScreenCenter) {
            PlaceOnScreen();
        }
        dom::SetStyle(element, "position", "absolute");
        dom::SetStyle(element, "visibility", "visible");
    }
    // Comes to the front; takes the keyboard only when nothing in the page has it.
    dom::ActivateForm(element, !dom::FocusWithin(0));
}

void TForm::Close()
{
    dom::SetStyle(NativeElement(*this), "visibility", "hidden");
    dom::SetStyle(NativeElement(*this), "position", "");
}

void TForm::CaptionChanged()
{
    dom::SetAttribute(NativeElement(*this), "aria-label", &Caption());
    if (MainFormElement() == NativeElement(*this)) {
        dom::SetPageTitle(Caption());
    }
}

void TForm::ApplyConstraints()
{
    // Without a frame the limits on the outer size limit the client size; the page's layout keeps to them.
    const int element = NativeElement(*this);
    dom::SetStyle(element, "min-width", LimitCss(FConstraints.MinWidth));
    dom::SetStyle(element, "max-width", LimitCss(FConstraints.MaxWidth));
    dom::SetStyle(element, "min-height", LimitCss(FConstraints.MinHeight));
    dom::SetStyle(element, "max-height", LimitCss(FConstraints.MaxHeight));
}

// Centred on the browser's window as on the desktop's work area, and kept
// there as the window is resized or a phone turned. The application's main
// form, the page's whole content, is scaled down where the window is smaller,
// so that all of it shows on a phone or in a small frame.
void TForm::PlaceOnScreen()
{
    const int element = NativeElement(*this);
    dom::KeepCentred(element, element == MainFormElement());
}
