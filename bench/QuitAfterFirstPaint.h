#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Ends the event loop once the watched window has had its first Paint event.
// The quit is queued, so the rest of that repaint (the children, the flush to
// the screen) finishes first: the process ends with the first view painted.
class TQuitAfterFirstPaint : public QObject {
public:
    explicit TQuitAfterFirstPaint(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool FPainted = false;
};
