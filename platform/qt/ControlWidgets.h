#pragma once

// Qt widgets behind the controls and what the controls share; private to the Qt backend.

#include <QLabel>
#include <QPushButton>

#include "BackendSupport.h"
#include "Controls.h"

#include <functional>

class QColor;
class QPainter;
class QWidget;

// A widget the control paints itself. It is a QLabel only so that screen
// readers read its text; QLabel's own drawing is never used.
class TPaintedLabel : public QLabel {
public:
    explicit TPaintedLabel(QWidget* parent);
    std::function<void(QPainter& painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A container the control paints itself. Unlike a label it gives screen
// readers no text: what a panel paints under its children is theirs to tell.
class TPaintedPane : public QWidget {
public:
    explicit TPaintedPane(QWidget* parent);
    std::function<void(QPainter& painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button that Enter clicks as well as Space while it has the focus;
// it never becomes a default button that Enter would press from elsewhere.
class TPushButton : public QPushButton {
public:
    explicit TPushButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The Qt parent of a control's widget: the parent control's widget, if any.
QWidget* ParentWidgetOf(TWinControl* parent);

// Runs the handler of an event that came from Qt. Errors never reach Qt: the
// application shows them, or, before there is one, they go to stderr.
void RunGuarded(const std::function<void()>& handler);

// Fills the widget's background with the colour, as a panel of that colour would.
void FillBackground(QWidget& widget, const QColor& color);

// The widget of a control that paints itself.
TPaintedLabel& PaintedWidget(const TControl& control);

// What a label and a panel share: the fill, the font and the text colour.
void PrepareToPaint(const TControl& control, QPainter& painter);
