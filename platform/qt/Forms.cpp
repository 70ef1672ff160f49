#include "Forms.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "BackendSupport.h"
#include "QtNative.h"

#include <algorithm>

namespace {

// The top-level widget of a form: paints its colour and reports the events
// after which the window manager's frame may have become known.
class TFormWidget : public QWidget {
public:
    std::function<void(QPainter& painter)> OnPaint;
    std::function<void()> OnFrameMayHaveChanged;
    // The frame the constraints and the placement were computed with; the
    // window manager reports the real frame only after the window is shown.
    QSize AppliedFrame { 0, 0 };
    bool PlacePending = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (OnPaint) {
            QPainter painter(this);
            RunPaintGuarded(Application, [&] { OnPaint(painter); });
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

// A limit on the outer size as a limit on the client size; 0 is no limit.
int ClientLimit(std::int32_t outer, int frame, int none) { return outer == 0 ? none : std::max(0, outer - frame); }

// A limit moved along with the frame; no limit stays none, and a limit never becomes none.
std::int32_t GrownLimit(std::int32_t limit, int growth) { return limit == 0 ? 0 : std::max(limit + growth, 1); }

TFormWidget& FormWidget(const TForm& form) { return *static_cast<TFormWidget*>(NativeWidget(form)); }

QSize FrameSize(const QWidget& widget) { return widget.frameGeometry().size() - widget.size(); }

void CentreOnScreen(QWidget& widget)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const TPoint position
            = CentredPosition(Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height()),
                widget.frameGeometry().width(), widget.frameGeometry().height());
        widget.move(position.X, position.Y);
    }
}

// Moves one pair of limits by the growth of the frame: the maximum first when
// they grow and the minimum first when they shrink, so that they never cross
// on the way.
void GrowLimits(TForm& form, int growth, std::int32_t maximum, std::int32_t minimum,
    void (TForm::*setMaximum)(std::int32_t), void (TForm::*setMinimum)(std::int32_t))
{
    if (growth > 0) {
        (form.*setMaximum)(GrownLimit(maximum, growth));
        (form.*setMinimum)(GrownLimit(minimum, growth));
    } else {
        (form.*setMinimum)(GrownLimit(minimum, growth));
        (form.*setMaximum)(GrownLimit(maximum, growth));
    }
}

// Where the window manager adds its frame only after the window is shown:
// limits set before the frame was known were read off a frameless window.
// They keep the client size they gave, and grow by the frame as outer limits.
void AdoptFrame(TForm& form)
{
    TFormWidget& widget = FormWidget(form);
    const QSize frame = FrameSize(widget);
    if (frame == widget.AppliedFrame) {
        return;
    }
    const QSize growth = frame - widget.AppliedFrame;
    const TSizeConstraints limits = form.Constraints();
    GrowLimits(form, growth.width(), limits.MaxWidth, limits.MinWidth, &TForm::SetMaxWidth, &TForm::SetMinWidth);
    GrowLimits(form, growth.height(), limits.MaxHeight, limits.MinHeight, &TForm::SetMaxHeight, &TForm::SetMinHeight);
    widget.AppliedFrame = frame;
    if (widget.PlacePending) {
        CentreOnScreen(widget);
    }
}

} // namespace

TForm::TForm()
    : TWinControl(nullptr, std::make_unique<TNativeControl>(new TFormWidget))
{
    TFormWidget* widget = &FormWidget(*this);
    widget->OnPaint = [this](QPainter& painter) {
        painter.fillRect(NativeWidget(*this)->rect(), ToQColor(Color()));
        if (FormWidget(*this).PlacePending) {
            // The first paint follows the mapping of the window; the frame is
            // known by then. Moving is left until painting is over.
            QTimer::singleShot(0, NativeWidget(*this), [this] {
                AdoptFrame(*this);
                FormWidget(*this).PlacePending = false;
            });
        }
    };
    widget->OnFrameMayHaveChanged = [this] { AdoptFrame(*this); };
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(new THintFilter(widget, FShowHint));
    }
    FontChanged();
}

TForm::~TForm()
{
    // The widget goes while the form is whole: its callbacks reach into it.
    delete NativeWidget(*this);
}

std::int32_t TForm::OuterWidth() const { return NativeWidget(*this)->frameGeometry().width(); }
std::int32_t TForm::OuterHeight() const { return NativeWidget(*this)->frameGeometry().height(); }
void TForm::SetOuterWidth(std::int32_t width) { SetClientWidth(width - FrameSize(*NativeWidget(*this)).width()); }
void TForm::SetOuterHeight(std::int32_t height) { SetClientHeight(height - FrameSize(*NativeWidget(*this)).height()); }
std::int32_t TForm::ClientWidth() const { return NativeWidget(*this)->width(); }
std::int32_t TForm::ClientHeight() const { return NativeWidget(*this)->height(); }
void TForm::SetClientWidth(std::int32_t width)
{
    NativeWidget(*this)->resize(std::max(width, 0), NativeWidget(*this)->height());
}
void TForm::SetClientHeight(std::int32_t height)
{
    NativeWidget(*this)->resize(NativeWidget(*this)->width(), std::max(height, 0));
}

void TForm::SetShowHint(bool showHint) { FShowHint = showHint; }

void TForm::ApplyTabOrder()
{
    std::vector<QWidget*> stops;
    for (TWinControl* control : WindowedControlsInTabOrder(*this)) {
        if (control->TabStop()) {
            stops.push_back(NativeWidget(*control));
        }
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

void TForm::Show()
{
    QWidget* widget = NativeWidget(*this);
    if (!widget->isVisible()) {
        ApplyConstraints();
        if (FPosition == poScreenCenter) {
            PlaceOnScreen();
            FormWidget(*this).PlacePending = true;
        }
    }
    widget->show();
}

void TForm::Close() { NativeWidget(*this)->close(); }

void TForm::CaptionChanged() { NativeWidget(*this)->setWindowTitle(ToQString(Caption())); }

void TForm::ApplyConstraints()
{
    const QSize frame = FrameSize(*NativeWidget(*this));
    FormWidget(*this).AppliedFrame = frame;
    QWidget* widget = NativeWidget(*this);
    // Maximum first lifted, so that a new minimum never meets an old maximum.
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->setMinimumSize(
        ClientLimit(FConstraints.MinWidth, frame.width(), 0), ClientLimit(FConstraints.MinHeight, frame.height(), 0));
    widget->setMaximumSize(ClientLimit(FConstraints.MaxWidth, frame.width(), QWIDGETSIZE_MAX),
        ClientLimit(FConstraints.MaxHeight, frame.height(), QWIDGETSIZE_MAX));
}

void TForm::PlaceOnScreen() { CentreOnScreen(*NativeWidget(*this)); }
