#include "Forms.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "Errors.h"

#include <algorithm>
#include <climits>

namespace {

// The top-level widget of a form: paints its colour and reports the events
// after which the window manager's frame may have become known.
class TFormWidget : public QWidget {
public:
    std::function<void(QPainter& painter)> OnPaint;
    std::function<void()> OnFrameMayHaveChanged;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (OnPaint) {
            QPainter painter(this);
            OnPaint(painter);
        }
    }

    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (OnFrameMayHaveChanged) {
                OnFrameMayHaveChanged();
            }
            break;
        default:
            break;
        }
        return handled;
    }
};

// Swallows tooltips over one form while its ShowHint is off.
class THintFilter : public QObject {
public:
    THintFilter(QWidget* form, const bool& showHint)
        : QObject(form)
        , FForm(form)
        , FShowHint(showHint)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || FShowHint) {
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == FForm;
    }

private:
    QWidget* FForm;
    const bool& FShowHint;
};

// Tab order key: controls without an order of their own come last, as made.
int TabOrderKey(const TWinControl* control) { return control->TabOrder() < 0 ? INT_MAX : control->TabOrder(); }

void CollectTabStops(const TWinControl& parent, std::vector<QWidget*>& stops)
{
    std::vector<TWinControl*> children;
    for (TControl* control : parent.Controls()) {
        if (auto* child = dynamic_cast<TWinControl*>(control)) {
            children.push_back(child);
        }
    }
    std::stable_sort(children.begin(), children.end(),
        [](const TWinControl* a, const TWinControl* b) { return TabOrderKey(a) < TabOrderKey(b); });
    for (TWinControl* child : children) {
        if (child->TabStop()) {
            stops.push_back(child->Widget());
        }
        // A container's controls take its place in the order.
        CollectTabStops(*child, stops);
    }
}

// A limit on the outer size as a limit on the client size; 0 is no limit.
int ClientLimit(std::int32_t outer, int frame, int none) { return outer == 0 ? none : std::max(0, outer - frame); }

// A limit moved along with the frame; no limit stays none, and a limit never becomes none.
std::int32_t GrownLimit(std::int32_t limit, int growth) { return limit == 0 ? 0 : std::max(limit + growth, 1); }

void CheckConstraint(std::int32_t value)
{
    if (value < 0) {
        throw ERangeError();
    }
}

} // namespace

QPoint ScreenCentredPosition(const QRect& available, const QSize& outer)
{
    // Integer division truncates toward zero, as Pascal's div does.
    const int left = std::max(0, (available.width() - outer.width()) / 2);
    const int top = std::max(0, (available.height() - outer.height()) / 2);
    return QPoint(available.left() + left, available.top() + top);
}

TForm::TForm()
    : TWinControl(nullptr, new TFormWidget)
{
    auto* widget = static_cast<TFormWidget*>(Widget());
    widget->OnPaint = [this](QPainter& painter) {
        painter.fillRect(Widget()->rect(), ToQColor(Color()));
        if (FPlacePending) {
            // The first paint follows the mapping of the window; the frame is
            // known by then. Moving is left until painting is over.
            QTimer::singleShot(0, Widget(), [this] {
                FrameMayHaveChanged();
                FPlacePending = false;
            });
        }
    };
    widget->OnFrameMayHaveChanged = [this] { FrameMayHaveChanged(); };
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(new THintFilter(widget, FShowHint));
    }
    FontChanged();
}

TForm::~TForm()
{
    // The widget goes while the form is whole: its callbacks reach into it.
    delete Widget();
}

std::int32_t TForm::OuterWidth() const { return Widget()->frameGeometry().width(); }
std::int32_t TForm::OuterHeight() const { return Widget()->frameGeometry().height(); }
void TForm::SetOuterWidth(std::int32_t width) { SetClientWidth(width - FrameSize().width()); }
void TForm::SetOuterHeight(std::int32_t height) { SetClientHeight(height - FrameSize().height()); }
std::int32_t TForm::ClientWidth() const { return Widget()->width(); }
std::int32_t TForm::ClientHeight() const { return Widget()->height(); }
void TForm::SetClientWidth(std::int32_t width) { Widget()->resize(std::max(width, 0), Widget()->height()); }
void TForm::SetClientHeight(std::int32_t height) { Widget()->resize(Widget()->width(), std::max(height, 0)); }

// A new maximum below the minimum lowers the minimum, and the other way round,
// so that the two never cross.
void TForm::SetMaxWidth(std::int32_t value)
{
    CheckConstraint(value);
    FConstraints.MaxWidth = value;
    if (value > 0 && value < FConstraints.MinWidth) {
        FConstraints.MinWidth = value;
    }
    ApplyConstraints();
}

void TForm::SetMaxHeight(std::int32_t value)
{
    CheckConstraint(value);
    FConstraints.MaxHeight = value;
    if (value > 0 && value < FConstraints.MinHeight) {
        FConstraints.MinHeight = value;
    }
    ApplyConstraints();
}

void TForm::SetMinWidth(std::int32_t value)
{
    CheckConstraint(value);
    FConstraints.MinWidth = value;
    if (FConstraints.MaxWidth > 0 && value > FConstraints.MaxWidth) {
        FConstraints.MaxWidth = value;
    }
    ApplyConstraints();
}

void TForm::SetMinHeight(std::int32_t value)
{
    CheckConstraint(value);
    FConstraints.MinHeight = value;
    if (FConstraints.MaxHeight > 0 && value > FConstraints.MaxHeight) {
        FConstraints.MaxHeight = value;
    }
    ApplyConstraints();
}

void TForm::SetShowHint(bool showHint) { FShowHint = showHint; }

void TForm::ApplyTabOrder()
{
    std::vector<QWidget*> stops;
    CollectTabStops(*this, stops);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

void TForm::Show()
{
    QWidget* widget = Widget();
    if (!widget->isVisible()) {
        ApplyConstraints();
        if (FPosition == poScreenCenter) {
            PlaceOnScreen();
            FPlacePending = true;
        }
    }
    widget->show();
}

void TForm::Close() { Widget()->close(); }

void TForm::CaptionChanged() { Widget()->setWindowTitle(ToQString(Caption())); }

void TForm::ApplyConstraints()
{
    const QSize frame = FrameSize();
    FAppliedFrame = frame;
    QWidget* widget = Widget();
    // Maximum first lifted, so that a new minimum never meets an old maximum.
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->setMinimumSize(
        ClientLimit(FConstraints.MinWidth, frame.width(), 0), ClientLimit(FConstraints.MinHeight, frame.height(), 0));
    widget->setMaximumSize(ClientLimit(FConstraints.MaxWidth, frame.width(), QWIDGETSIZE_MAX),
        ClientLimit(FConstraints.MaxHeight, frame.height(), QWIDGETSIZE_MAX));
}

QSize TForm::FrameSize() const
{
    const QWidget* widget = Widget();
    return widget->frameGeometry().size() - widget->size();
}

void TForm::FrameMayHaveChanged()
{
    const QSize frame = FrameSize();
    if (frame == FAppliedFrame) {
        return;
    }
    // Limits set before the frame was known were read off a frameless window:
    // they keep the client size they gave, and grow by the frame as outer limits.
    const QSize growth = frame - FAppliedFrame;
    FConstraints.MaxWidth = GrownLimit(FConstraints.MaxWidth, growth.width());
    FConstraints.MinWidth = GrownLimit(FConstraints.MinWidth, growth.width());
    FConstraints.MaxHeight = GrownLimit(FConstraints.MaxHeight, growth.height());
    FConstraints.MinHeight = GrownLimit(FConstraints.MinHeight, growth.height());
    ApplyConstraints();
    if (FPlacePending) {
        PlaceOnScreen();
    }
}

void TForm::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        Widget()->move(ScreenCentredPosition(screen->availableGeometry(), Widget()->frameGeometry().size()));
    }
}
