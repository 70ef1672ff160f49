#pragma once

// Qt widgets behind the controls; private to the controls library.

#include <QLabel>

#include <functional>

class QPainter;
class QWidget;
class TWinControl;

// A widget the control paints itself. It is a QLabel only so that screen
// readers read its text; QLabel's own drawing is never used.
class TPaintedLabel : public QLabel {
public:
    explicit TPaintedLabel(QWidget* parent);
    std::function<void(QPainter& painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The Qt parent of a control's widget: the parent control's widget, if any.
QWidget* ParentWidgetOf(TWinControl* parent);

// Runs the handler of an event that came from Qt. Errors never reach Qt: the
// application shows them, or, before there is one, they go to stderr.
void RunGuarded(const std::function<void()>& handler);
