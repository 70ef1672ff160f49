#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "ControlWidgets.h"
#include "Controls.h"
#include "Forms.h"
#include "QtNative.h"

#include <algorithm>
#include <utility>

namespace {

// A hint may hold a short and a long part separated by '|'; tooltips show the short one.
QString ShortHint(const AnsiString& hint) { return ToQString(hint.substr(0, hint.find('|'))); }

void SetTextColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    // The disabled group keeps the style's greyed text.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text }) {
            palette.setColor(group, role, color);
        }
    }
    widget.setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------- TControl

TControl::TControl(TWinControl* parent, std::unique_ptr<TNativeControl> native)
    : FParent(parent)
    , FNative(std::move(native))
{
    JoinParent();
    if (FParent) {
        // A control made on a window that is already showing appears with it.
        NativeWidget(*this)->show();
    }
    NativeWidget(*this)->setToolTipDuration(Application ? Application->HintHidePause() : -1);
}

TControl::~TControl()
{
    LeaveParent();
    // The widget goes with FNative, unless the parent's widget has already taken it along.
}

std::int32_t TControl::Left() const { return NativeWidget(*this)->x(); }
std::int32_t TControl::Top() const { return NativeWidget(*this)->y(); }
std::int32_t TControl::Width() const { return NativeWidget(*this)->width(); }
std::int32_t TControl::Height() const { return NativeWidget(*this)->height(); }

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // move() places a window by its frame, as Left and Top read it back.
    NativeWidget(*this)->move(left, top);
    NativeWidget(*this)->resize(std::max(width, 0), std::max(height, 0));
}

bool TControl::Visible() const
{
    // A child not hidden on purpose counts as visible while its window is not shown yet.
    return NativeWidget(*this)->isWindow() ? NativeWidget(*this)->isVisible() : !NativeWidget(*this)->isHidden();
}

void TControl::SetVisible(bool visible) { NativeWidget(*this)->setVisible(visible); }

bool TControl::Enabled() const { return !NativeWidget(*this)->testAttribute(Qt::WA_ForceDisabled); }

void TControl::SetEnabled(bool enabled) { NativeWidget(*this)->setEnabled(enabled); }

void TControl::SetHint(const AnsiString& hint)
{
    FHint = hint;
    NativeWidget(*this)->setToolTip(hint.empty() ? QString() : ShortHint(hint));
}

void TControl::SetAccessibleName(const AnsiString& name) { NativeWidget(*this)->setAccessibleName(ToQString(name)); }

AnsiString TControl::AccessibleName() const { return FromQString(NativeWidget(*this)->accessibleName()); }

void TControl::SetAccessibleLabel(TControl& label)
{
    if (auto* qlabel = qobject_cast<QLabel*>(NativeWidget(label))) {
        qlabel->setBuddy(NativeWidget(*this));
    }
}

void TControl::ColorChanged()
{
    if (NativeWidget(*this)) {
        NativeWidget(*this)->update();
    }
}

void TControl::FontChanged()
{
    if (NativeWidget(*this)) {
        NativeWidget(*this)->setFont(ToQFont(FFont));
        SetTextColor(*NativeWidget(*this), ToQColor(FFont.Color()));
        NativeWidget(*this)->update();
    }
}

void TControl::CaptionChanged()
{
    if (NativeWidget(*this)) {
        NativeWidget(*this)->update();
    }
}

// ---------------------------------------------------------------- TWinControl

bool TWinControl::Focused() const { return NativeWidget(*this) && NativeWidget(*this)->hasFocus(); }

void TWinControl::SetFocus()
{
    if (NativeWidget(*this)) {
        NativeWidget(*this)->setFocus(Qt::OtherFocusReason);
    }
}

void TWinControl::SetTabStop(bool tabStop)
{
    FTabStop = tabStop;
    const Qt::FocusPolicy policy = NativeWidget(*this)->focusPolicy();
    // Leaving the Tab key out still lets a click give focus where one could before.
    NativeWidget(*this)->setFocusPolicy(
        tabStop ? Qt::StrongFocus : static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
}
