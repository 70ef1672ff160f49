#include "ControlWidgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "Forms.h"
#include "QtNative.h"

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
        RunPaintGuarded(Application, [&] { OnPaint(painter); });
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
        RunPaintGuarded(Application, [&] { OnPaint(painter); });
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

QWidget* ParentWidgetOf(TWinControl* parent) { return parent ? NativeWidget(*parent) : nullptr; }

void RunGuarded(const std::function<void()>& handler) { RunHandlerGuarded(Application, handler); }

void FillBackground(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

TPaintedLabel& PaintedWidget(const TControl& control) { return *static_cast<TPaintedLabel*>(NativeWidget(control)); }

// What a label and a panel share: the fill, the font and the text colour.
void PrepareToPaint(const TControl& control, QPainter& painter)
{
    painter.fillRect(NativeWidget(control)->rect(), ToQColor(control.Color()));
    painter.setFont(ToQFont(control.Font()));
    painter.setPen(ToQColor(control.Font().Color()));
}
