#include "BackendSupport.h"
#include "Controls.h"
#include "Forms.h"
#include "WebDom.h"
#include "WebGraphics.h"
#include "WebNative.h"

#include <algorithm>
#include <utility>

namespace {

// A hint may hold a short and a long part separated by '|'; hints show the short one.
AnsiString ShortHint(const AnsiString& hint) { return hint.substr(0, hint.find('|')); }

bool IsForm(const TControl& control) { return dynamic_cast<const TForm*>(&control) != nullptr; }

// A form's size as the page lays it out: the size it was given within its
// limits, a minimum winning over a maximum as in CSS, and 0 for no limit.
// Worked out rather than read back, for reading the layout makes the browser
// lay out the page again after every change.
std::int32_t LaidOutSize(std::int32_t given, std::int32_t minimum, std::int32_t maximum)
{
    const std::int32_t capped = maximum > 0 ? std::min(given, maximum) : given;
    return std::max(capped, minimum);
}

// A control's size along one axis: what it was given, and a form's within its limits.
std::int32_t Extent(const TControl& control, const char* property, bool horizontal)
{
    const std::int32_t given = dom::StylePx(NativeElement(control), property);
    const auto* form = dynamic_cast<const TForm*>(&control);
    if (!form) {
        return given;
    }
    const TSizeConstraints& limits = form->Constraints();
    return horizontal ? LaidOutSize(given, limits.MinWidth, limits.MaxWidth)
                      : LaidOutSize(given, limits.MinHeight, limits.MaxHeight);
}

} // namespace

TNativeControl::TNativeControl(int element, int focus)
    : Element(element)
    , Focus(focus)
{
}

TNativeControl::~TNativeControl() { dom::Remove(Element); }

int LineHeight(const TFont& font)
{
    TBitmap measure;
    measure.Canvas().Font().Assign(font);
    return measure.Canvas().TextHeight(AnsiString());
}

void RepaintControl(const TControl& control)
{
    // A copy: the painting may be replaced while it runs.
    const std::function<void()> paint = control.Native().OnPaint;
    if (paint && dom::Alive(NativeElement(control))) {
        RunPaintGuarded(Application, paint);
    }
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TWinControl* parent, std::unique_ptr<TNativeControl> native)
    : FParent(parent)
    , FNative(std::move(native))
{
    JoinParent();
    RegisterControl(FNative->Element, this);
}

TControl::~TControl()
{
    UnregisterControl(FNative->Element);
    LeaveParent();
    // The elements go with FNative, unless the parent's element has already taken them along.
}

std::int32_t TControl::Left() const { return dom::StylePx(NativeElement(*this), "left"); }
std::int32_t TControl::Top() const { return dom::StylePx(NativeElement(*this), "top"); }

// A form's size is the page's layout of it, within its limits; a control's is what it was given.
std::int32_t TControl::Width() const { return Extent(*this, "width", true); }

std::int32_t TControl::Height() const { return Extent(*this, "height", false); }

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    const int element = NativeElement(*this);
    dom::SetStylePx(element, "left", left);
    dom::SetStylePx(element, "top", top);
    dom::SetStylePx(element, "width", std::max(width, 0));
    dom::SetStylePx(element, "height", std::max(height, 0));
    RepaintControl(*this);
}

bool TControl::Visible() const
{
    if (IsForm(*this)) {
        return dom::Shown(NativeElement(*this));
    }
    // A control not hidden on purpose counts as visible while its form is not shown yet.
    return dom::Attribute(NativeElement(*this), "data-hidden").empty();
}

void TControl::SetVisible(bool visible)
{
    const int element = NativeElement(*this);
    if (IsForm(*this)) {
        if (visible) {
            static_cast<TForm*>(this)->Show();
        } else {
            static_cast<TForm*>(this)->Close();
        }
        return;
    }
    if (!visible) {
        // The focus goes on to the next tab stop, as on the desktop, not back to the page.
        dom::LeaveFocus(element);
    }
    dom::SetAttribute(element, "data-hidden", visible ? nullptr : "1");
    dom::SetStyle(element, "display", visible ? "" : "none");
}

bool TControl::Enabled() const { return dom::Attribute(NativeElement(*this), "data-disabled").empty(); }

void TControl::SetEnabled(bool enabled)
{
    const int element = NativeElement(*this);
    if (!enabled) {
        dom::LeaveFocus(element);
    }
    dom::SetAttribute(element, "data-disabled", enabled ? nullptr : "1");
    if (FNative->Focus) {
        dom::SetDisabled(FNative->Focus, !enabled);
    } else {
        // A container disabled takes its controls out of use with it.
        dom::SetAttribute(element, "inert", enabled ? nullptr : "");
    }
}

void TControl::SetHint(const AnsiString& hint)
{
    FHint = hint;
    dom::SetHint(NativeElement(*this), FocusElement(*this), hint.empty() ? AnsiString() : ShortHint(hint));
}

void TControl::SetAccessibleName(const AnsiString& name)
{
    dom::SetAttribute(FocusElement(*this), "aria-label", &name);
    // A picture named anew in a shown window shows something new: screen readers hear what.
    if (dynamic_cast<const TImage*>(this) && dom::Shown(NativeElement(*this))) {
        dom::Announce(name);
    }
}

AnsiString TControl::AccessibleName() const { return dom::Attribute(FocusElement(*this), "aria-label"); }

void TControl::SetAccessibleLabel(TControl& label)
{
    // A label's spoken text holds its whole question, both lines of it.
    const int text = label.Native().Spoken ? label.Native().Spoken : NativeElement(label);
    dom::LabelledBy(FocusElement(*this), text);
}

void TControl::ColorChanged() { RepaintControl(*this); }

void TControl::FontChanged()
{
    // Form controls do not take their parent's font in the page; each is given its own.
    for (const int element : { FNative->Element, FNative->Focus }) {
        if (element) {
            dom::SetStyle(element, "font", CssFont(FFont));
            dom::SetStyle(element, "color", dom::CssColor(FFont.Color()));
        }
    }
    RepaintControl(*this);
}

void TControl::CaptionChanged() { RepaintControl(*this); }

// ---------------------------------------------------------------- TWinControl

bool TWinControl::Focused() const { return dom::HasFocus(FocusElement(*this)); }

void TWinControl::SetFocus() { dom::Focus(FocusElement(*this)); }

void TWinControl::SetTabStop(bool tabStop)
{
    FTabStop = tabStop;
    // Leaving the Tab key out still lets a click give focus where one could before.
    if (Native().Focus) {
        dom::SetAttribute(Native().Focus, "data-tabstop", tabStop ? "1" : "0");
        dom::SetAttribute(Native().Focus, "tabindex", tabStop ? "0" : "-1");
    }
}
