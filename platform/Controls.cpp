#include "Controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include "ControlWidgets.h"
#include "Errors.h"
#include "Forms.h"

#include <algorithm>
#include <iostream>
#include <utility>

TPaintedLabel::TPaintedLabel(QWidget* parent)
    : QLabel(parent)
{
    // The text is only read by screen readers; keep it from being taken as markup.
    setTextFormat(Qt::PlainText);
}

void TPaintedLabel::paintEvent(QPaintEvent*)
{
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
}

TPaintedPane::TPaintedPane(QWidget* parent)
    : QWidget(parent)
{
}

void TPaintedPane::paintEvent(QPaintEvent*)
{
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
}

TPushButton::TPushButton(QWidget* parent)
    : QPushButton(parent)
{
    // Enter must not press a button that does not have the focus.
    setAutoDefault(false);
    setDefault(false);
}

void TPushButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // At once, as a focused button takes Enter on Windows. A held key
        // clicks once: the click may hand the focus to another button.
        if (!event->isAutoRepeat()) {
            click();
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QWidget* ParentWidgetOf(TWinControl* parent) { return parent ? parent->Widget() : nullptr; }

void RunGuarded(const std::function<void()>& handler)
{
    if (Application) {
        Application->Guard(handler);
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        std::cerr << AnsiToUtf8(error.what()) << '\n';
    } catch (...) {
        std::cerr << "Unknown error\n";
    }
}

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

void FillBackground(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void CallHandler(const TNotifyEvent& event, TObject* sender)
{
    // A copy, so that a handler may replace itself while it runs.
    const TNotifyEvent handler = event;
    if (handler) {
        handler(sender);
    }
}

TPaintedLabel& PaintedWidget(const TControl& control) { return *static_cast<TPaintedLabel*>(control.Widget()); }

QComboBox& ComboWidget(const TControl& control) { return *static_cast<QComboBox*>(control.Widget()); }

// What a label and a panel share: the fill, the font and the text colour.
void PrepareToPaint(const TControl& control, QPainter& painter)
{
    painter.fillRect(control.Widget()->rect(), ToQColor(control.Color()));
    painter.setFont(ToQFont(control.Font()));
    painter.setPen(ToQColor(control.Font().Color()));
}

Qt::Alignment HorizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

// ---------------------------------------------------------------- TControl

TControl::TControl(TWinControl* parent, QWidget* widget)
    : FParent(parent)
    , FWidget(widget)
{
    if (FParent) {
        FParent->FChildren.push_back(this);
        FColor = FParent->FColor;
        FFont.Assign(FParent->FFont);
        // A control made on a window that is already showing appears with it.
        FWidget->show();
    }
    FFont.OnChange = [this] { OwnFontChanged(); };
    FWidget->setToolTipDuration(Application ? Application->HintHidePause() : -1);
}

TControl::~TControl()
{
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Null when the parent's widget has already taken it along.
    delete FWidget.data();
}

std::int32_t TControl::Left() const { return FWidget->x(); }
std::int32_t TControl::Top() const { return FWidget->y(); }
std::int32_t TControl::Width() const { return FWidget->width(); }
std::int32_t TControl::Height() const { return FWidget->height(); }
void TControl::SetLeft(std::int32_t left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(std::int32_t top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(std::int32_t width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(std::int32_t height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // move() places a window by its frame, as Left and Top read it back.
    FWidget->move(left, top);
    FWidget->resize(std::max(width, 0), std::max(height, 0));
}

void TControl::SetColor(TColor color)
{
    FParentColor = false;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    FParentColor = parentColor;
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

bool TControl::Visible() const
{
    // A child not hidden on purpose counts as visible while its window is not shown yet.
    return FWidget->isWindow() ? FWidget->isVisible() : !FWidget->isHidden();
}

void TControl::SetVisible(bool visible) { FWidget->setVisible(visible); }

bool TControl::Enabled() const { return !FWidget->testAttribute(Qt::WA_ForceDisabled); }

void TControl::SetEnabled(bool enabled) { FWidget->setEnabled(enabled); }

void TControl::SetHint(const AnsiString& hint)
{
    FHint = hint;
    FWidget->setToolTip(hint.empty() ? QString() : ShortHint(hint));
}

void TControl::SetCaption(const AnsiString& caption)
{
    if (caption != FCaption) {
        FCaption = caption;
        CaptionChanged();
    }
}

void TControl::SetAccessibleName(const AnsiString& name) { FWidget->setAccessibleName(ToQString(name)); }

AnsiString TControl::AccessibleName() const { return FromQString(FWidget->accessibleName()); }

void TControl::SetAccessibleLabel(TControl& label)
{
    if (auto* qlabel = qobject_cast<QLabel*>(label.Widget())) {
        qlabel->setBuddy(FWidget);
    }
}

void TControl::ColorChanged()
{
    if (FWidget) {
        FWidget->update();
    }
}

void TControl::FontChanged()
{
    if (FWidget) {
        FWidget->setFont(ToQFont(FFont));
        SetTextColor(*FWidget, ToQColor(FFont.Color()));
        FWidget->update();
    }
}

void TControl::CaptionChanged()
{
    if (FWidget) {
        FWidget->update();
    }
}

// ---------------------------------------------------------------- TWinControl

TWinControl::~TWinControl()
{
    // Children may outlive this control; they must not reach back to it.
    for (TControl* child : FChildren) {
        child->FParent = nullptr;
    }
}

void TWinControl::SetTabStop(bool tabStop)
{
    FTabStop = tabStop;
    const Qt::FocusPolicy policy = Widget()->focusPolicy();
    // Leaving the Tab key out still lets a click give focus where one could before.
    Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* child : FChildren) {
        child->ParentColorChanged(Color());
    }
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* child : FChildren) {
        child->ParentFontChanged(Font());
    }
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, new TPaintedLabel(ParentWidgetOf(parent)))
{
    PaintedWidget(*this).OnPaint = [this](QPainter& painter) {
        PrepareToPaint(*this, painter);
        painter.drawText(Widget()->rect(), Qt::AlignTop | HorizontalAlignment(FAlignment) | Qt::TextSingleLine,
            ToQString(Caption()));
    };
    FontChanged();
}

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
    // Null once the parent's widget has taken it along.
    if (!Widget()) {
        return;
    }
    AnsiString text;
    if (!FPreviousLine) {
        text = FNextLine ? Caption() + ' ' + FNextLine->Caption() : Caption();
    }
    PaintedWidget(*this).setText(ToQString(text));
}

void TLabel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    Widget()->update();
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

void TLabel::AdjustSize()
{
    if (!FAutoSize || !Widget()) {
        return;
    }
    // Measured by a canvas, so that a label is exactly as big as the same text drawn on a bitmap.
    TBitmap measure;
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(Font());
    Widget()->resize(canvas.TextWidth(Caption()), canvas.TextHeight(Caption()));
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TWinControl* parent)
    : TWinControl(parent, new QComboBox(ParentWidgetOf(parent)))
{
    QComboBox& combo = ComboWidget(*this);
    combo.setEditable(false);
    // activated() is the user's choice only, and comes after the selection has changed.
    QObject::connect(
        &combo, &QComboBox::activated, &combo, [this](int) { RunGuarded([this] { CallHandler(OnChange, this); }); });
    // The drop-down list is drawn by the style; its colour stays the system window colour.
    SetColor(clWindow);
    SetTabStop(true);
    FontChanged();
}

std::int32_t TComboBox::ItemIndex() const { return ComboWidget(*this).currentIndex(); }

void TComboBox::SetItemIndex(std::int32_t index)
{
    QComboBox& combo = ComboWidget(*this);
    const QSignalBlocker blocker(combo);
    // An index outside the list selects nothing.
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}

void TComboBox::ItemsClear()
{
    QComboBox& combo = ComboWidget(*this);
    const QSignalBlocker blocker(combo);
    combo.clear();
}

void TComboBox::ItemsAdd(const AnsiString& item)
{
    QComboBox& combo = ComboWidget(*this);
    const QSignalBlocker blocker(combo);
    const int selected = combo.currentIndex();
    combo.addItem(ToQString(item));
    // Qt selects the first item added to an empty list; the selection is the program's to make.
    combo.setCurrentIndex(selected);
}

std::int32_t TComboBox::ItemsCount() const { return ComboWidget(*this).count(); }

AnsiString TComboBox::Item(std::int32_t index) const
{
    const QComboBox& combo = ComboWidget(*this);
    if (index < 0 || index >= combo.count()) {
        throw ERangeError();
    }
    return FromQString(combo.itemText(index));
}

void TComboBox::FontChanged()
{
    TWinControl::FontChanged();
    // The list pops up as a window of its own, which does not inherit the font.
    QComboBox& combo = ComboWidget(*this);
    combo.view()->setFont(combo.font());
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TWinControl* parent)
    : TWinControl(parent, new TPushButton(ParentWidgetOf(parent)))
{
    auto* button = static_cast<QPushButton*>(Widget());
    QObject::connect(
        button, &QPushButton::clicked, button, [this] { RunGuarded([this] { CallHandler(OnClick, this); }); });
    SetTabStop(true);
    FontChanged();
}

void TButton::Click() { static_cast<QPushButton*>(Widget())->click(); }

void TButton::CaptionChanged() { static_cast<QPushButton*>(Widget())->setText(ToQString(Caption())); }

void TButton::FontChanged() { TWinControl::FontChanged(); }

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TWinControl* parent)
    : TWinControl(parent, new QCheckBox(ParentWidgetOf(parent)))
{
    SetTabStop(true);
    FontChanged();
    ColorChanged();
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }

void TCheckBox::ColorChanged()
{
    FillBackground(*Widget(), ToQColor(Color()));
    TWinControl::ColorChanged();
}

void TCheckBox::CaptionChanged() { static_cast<QCheckBox*>(Widget())->setText(ToQString(Caption())); }

void TCheckBox::FontChanged() { TWinControl::FontChanged(); }

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, new TPaintedPane(ParentWidgetOf(parent)))
{
    static_cast<TPaintedPane*>(Widget())->OnPaint = [this](QPainter& painter) {
        PrepareToPaint(*this, painter);
        painter.drawText(Widget()->rect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(Caption()));
    };
    // A panel has a colour of its own, the system face colour, until told otherwise.
    SetColor(clBtnFace);
    FontChanged();
}

void TPanel::ColorChanged() { TWinControl::ColorChanged(); }

void TPanel::FontChanged() { TWinControl::FontChanged(); }

void TPanel::CaptionChanged() { TWinControl::CaptionChanged(); }

// ---------------------------------------------------------------- TGroupBox

TGroupBox::TGroupBox(TWinControl* parent)
    : TWinControl(parent, new QGroupBox(ParentWidgetOf(parent)))
{
    FontChanged();
    ColorChanged();
}

void TGroupBox::ColorChanged()
{
    FillBackground(*Widget(), ToQColor(Color()));
    TWinControl::ColorChanged();
}

void TGroupBox::FontChanged() { TWinControl::FontChanged(); }

// ---------------------------------------------------------------- TImage

TImage::TImage(TWinControl* parent)
    : TControl(parent, new TPaintedLabel(ParentWidgetOf(parent)))
{
    // Unscaled from the top-left; what the picture does not cover shows the
    // parent. Qt paints a picture at its size in window pixels by the pixel
    // ratio it carries, so one made at the screen's ratio lands one picture
    // pixel on one screen pixel.
    PaintedWidget(*this).OnPaint = [this](QPainter& painter) { painter.drawImage(QPointF(0, 0), FPicture); };
}

void TImage::SetPicture(const TBitmap& bitmap)
{
    // Shared until either side writes: QImage copies its pixels before any
    // change, so the caller may still change its bitmap, and one that is only
    // destroyed costs no copy.
    FPicture = bitmap.Image();
    Widget()->update();
}

const QImage& TImage::Picture() const { return FPicture; }

double TImage::PixelRatio() const { return Widget()->devicePixelRatio(); }
