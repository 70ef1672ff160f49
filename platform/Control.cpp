// What every backend's controls share: following the parent's colour and
// font, the caption, and the list of children. The backends define the rest.

#include "Controls.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- TControl

void TControl::JoinParent()
{
    if (FParent) {
        FParent->FChildren.push_back(this);
        FColor = FParent->FColor;
        FFont.Assign(FParent->FFont);
    }
    // Set only after the copy above: otherwise taking the parent's font could reach
    // OwnFontChanged, which would clear FParentFont.
    FFont.OnChange = [this] { OwnFontChanged(); };
}

void TControl::LeaveParent()
{
    // Null for a control made without a parent, and for one whose parent was destroyed first.
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TControl::SetLeft(std::int32_t left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(std::int32_t top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(std::int32_t width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(std::int32_t height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetColor(TColor color)
{
    // Ends the following even when the new colour equals the parent's.
    FParentColor = false;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    FParentColor = parentColor;
    // Turning it on catches up with the parent at once; turning it off, or having no parent, keeps
    // the current colour.
    if (parentColor && FParent) {
        FColor = FParent->FColor;
        ColorChanged();
    }
}

void TControl::ParentColorChanged(TColor color)
{
    if (FParentColor) {
        FColor = color;
        ColorChanged();
    }
}

void TControl::SetParentFont(bool parentFont)
{
    FParentFont = parentFont;
    if (parentFont && FParent) {
        ParentFontChanged(FParent->FFont);
    }
}

void TControl::ParentFontChanged(const TFont& font)
{
    if (!FParentFont) {
        return;
    }
    // Tells OwnFontChanged that the change comes from the parent, so FParentFont stays set. The
    // earlier value is put back on an exception too: a flag left set would let a font given to the
    // control later count as the parent's.
    const bool wasAdopting = std::exchange(FAdoptingParentFont, true);
    try {
        FFont.Assign(font);
    } catch (...) {
        FAdoptingParentFont = wasAdopting;
        throw;
    }
    FAdoptingParentFont = wasAdopting;
}

void TControl::OwnFontChanged()
{
    // A font given to the control itself no longer follows the parent's.
    if (!FAdoptingParentFont) {
        FParentFont = false;
    }
    FontChanged();
}

void TControl::SetCaption(const AnsiString& caption)
{
    if (caption != FCaption) {
        FCaption = caption;
        CaptionChanged();
    }
}

// ---------------------------------------------------------------- TWinControl

TWinControl::~TWinControl()
{
    // Children may outlive this control; they must not reach back to it.
    for (TControl* child : FChildren) {
        // With this null, the child's LeaveParent does not touch the destroyed list.
        child->FParent = nullptr;
    }
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    // A child with a colour of its own ignores the call, so its own children are not told either.
    for (TControl* child : FChildren) {
        child->ParentColorChanged(Color());
    }
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    // A child that adopts the font passes it further down through its OnChange; one with
    // FParentFont off ends that branch.
    for (TControl* child : FChildren) {
        child->ParentFontChanged(Font());
    }
}
