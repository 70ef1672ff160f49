#pragma once

#include "Ansi.h"
#include "Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The toolkit's side of a control and of a timer; each backend defines them.
class TNativeControl;
class TNativeTimer;

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    const AnsiString& Name() const { return FName; }
    void SetName(const AnsiString& name) { FName = name; }

private:
    AnsiString FName;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TWinControl;

// A visible control over one native window or widget. Positions are relative
// to the parent's client area, in device-independent pixels. The parent's
// native control owns the native side; the control object is owned by whoever
// made it (the form).
class TControl : public TComponent {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TWinControl* Parent() const { return FParent; }

    std::int32_t Left() const;
    std::int32_t Top() const;
    std::int32_t Width() const;
    std::int32_t Height() const;
    void SetLeft(std::int32_t left);
    void SetTop(std::int32_t top);
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // A control that takes its parent's colour follows it when it changes.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    const AnsiString& Hint() const { return FHint; }
    void SetHint(const AnsiString& hint);

    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& caption);

    // Spoken by screen readers.
    void SetAccessibleName(const AnsiString& name);
    AnsiString AccessibleName() const;
    // Names the label whose text tells what this control is for; screen
    // readers on Linux announce a list by its label, not by its name.
    void SetAccessibleLabel(TControl& label);

    // The backend's side of the control; only the backend knows what it holds.
    TNativeControl& Native() const { return *FNative; }

protected:
    TControl(TWinControl* parent, std::unique_ptr<TNativeControl> native);
    // Subclasses react to their own changes.
    virtual void ColorChanged();
    virtual void FontChanged();
    virtual void CaptionChanged();

private:
    friend class TWinControl;
    // What the constructor and the destructor do with the parent: join its
    // controls, taking its colour and font, and leave them.
    void JoinParent();
    void LeaveParent();
    void ParentColorChanged(TColor color);
    void ParentFontChanged(const TFont& font);
    void OwnFontChanged();

    TWinControl* FParent = nullptr;
    std::unique_ptr<TNativeControl> FNative;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    // Set while the font is copied from the parent, which keeps ParentFont.
    bool FAdoptingParentFont = false;
    AnsiString FHint;
    AnsiString FCaption;
};

// A control that holds other controls.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    const std::vector<TControl*>& Controls() const { return FChildren; }
    // Tab stop and its place among its siblings; the form orders the Tab key by them.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);
    std::int32_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(std::int32_t order) { FTabOrder = order; }
    // Whether it has the keyboard focus, and giving it the focus.
    bool Focused() const;
    void SetFocus();

protected:
    using TControl::TControl;
    void ColorChanged() override;
    void FontChanged() override;

private:
    friend class TControl;
    std::vector<TControl*> FChildren;
    bool FTabStop = false;
    std::int32_t FTabOrder = -1;
};

// One line of text painted on the parent's colour; resizes to its text on
// every text or font change, keeping its left edge.
class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);
    ~TLabel() override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

    // Makes next the second line of this label's text. Screen readers follow
    // a single label per control (SetAccessibleLabel), so this label gives
    // them both lines, and next, not to be heard twice, gives them nothing.
    void SetNextLine(TLabel* next);

protected:
    void ColorChanged() override;
    void FontChanged() override;
    void CaptionChanged() override;

private:
    void AdjustSize();
    void UpdateSpokenText();
    // The backend gives screen readers the text.
    void SetSpokenText(const AnsiString& text);
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TLabel* FNextLine = nullptr;
    TLabel* FPreviousLine = nullptr;
};

// Drop-down list without an edit field. Setting the selection from code raises
// no event; OnChange follows a user's choice, with the new selection readable.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TWinControl* parent);
    std::int32_t ItemIndex() const;
    void SetItemIndex(std::int32_t index);
    void ItemsClear();
    void ItemsAdd(const AnsiString& item);
    std::int32_t ItemsCount() const;
    AnsiString Item(std::int32_t index) const;
    TNotifyEvent OnChange;

protected:
    void FontChanged() override;
};

class TButton : public TWinControl {
public:
    explicit TButton(TWinControl* parent);
    TNotifyEvent OnClick;
    // As if the user clicked it: raises OnClick when enabled.
    void Click();

protected:
    void CaptionChanged() override;
    void FontChanged() override;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TWinControl* parent);
    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void ColorChanged() override;
    void CaptionChanged() override;
    void FontChanged() override;
};

// Fills itself with its colour and paints its caption centred; no frame.
// Screen readers are given its controls, never its caption.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

protected:
    void ColorChanged() override;
    void FontChanged() override;
    void CaptionChanged() override;
};

// A plain frame without a title.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl* parent);

protected:
    void ColorChanged() override;
    void FontChanged() override;
};

// Paints a copy of the picture it was given at its own size from its top-left;
// the box keeps its size. A picture made at the box's pixel ratio is painted
// one picture pixel to one screen pixel.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    // Takes a copy at once; the caller keeps its bitmap.
    void SetPicture(const TBitmap& bitmap);
    // The copy, carrying its pixel ratio.
    const TBitmap& Picture() const { return FPicture; }
    // Device pixels per window pixel on the screen the box shows on: the ratio
    // to make its pictures at.
    double PixelRatio() const;
    // Raised where the platform tells of a change of the screen's density under
    // the box (a zoom in the browser), for the picture to be made anew at the
    // new PixelRatio.
    TNotifyEvent OnPixelRatioChange;

private:
    TBitmap FPicture;
};

// Read-only, borderless text without scroll bars, wrapped at spaces and never
// at a no-break space; not reached with the Tab key.
class TMemo : public TWinControl {
public:
    explicit TMemo(TWinControl* parent);
    AnsiString Text() const;
    void SetText(const AnsiString& text);
    void Clear() { SetText(AnsiString()); }
    // The text as laid out in lines, for tests.
    std::vector<AnsiString> WrappedLines() const;

protected:
    void ColorChanged() override;
    void FontChanged() override;

private:
    AnsiString FText;
};

// Raises OnTimer every Interval milliseconds while enabled. Enabling starts a
// fresh period; setting the state it already has changes nothing.
class TTimer : public TComponent {
public:
    TTimer();
    ~TTimer() override;
    std::int32_t Interval() const { return FInterval; }
    void SetInterval(std::int32_t interval);
    bool Enabled() const { return FEnabled; }
    // Raises EOutOfResources when the system has no timer to give.
    void SetEnabled(bool enabled);
    // Milliseconds until the running period ends, -1 while stopped.
    std::int32_t RemainingTime() const;
    TNotifyEvent OnTimer;

private:
    void Restart();
    std::unique_ptr<TNativeTimer> FNative;
    std::int32_t FInterval = 1000;
    bool FEnabled = true;
};
