#include <QFontMetrics>
#include <QPainter>

#include "BackendSupport.h"
#include "ControlWidgets.h"
#include "Controls.h"
#include "Forms.h"
#include "QtNative.h"

#include <string_view>

namespace {

constexpr int kMarginLeft = 2;
constexpr int kMarginRight = 2;

int TextAdvance(const QFontMetrics& metrics, std::string_view text)
{
    return metrics.horizontalAdvance(ToQString(AnsiString(text)));
}

} // namespace

TMemo::TMemo(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(new TPaintedLabel(ParentWidgetOf(parent))))
{
    QWidget* widget = NativeWidget(*this);
    // Read-only text: neither Tab nor a click gives it focus.
    widget->setFocusPolicy(Qt::NoFocus);
    static_cast<TPaintedLabel*>(widget)->OnPaint = [this](QPainter& painter) {
        const QFont font = ToQFont(Font());
        const QFontMetrics metrics(font);
        painter.fillRect(NativeWidget(*this)->rect(), ToQColor(Color()));
        painter.setFont(font);
        painter.setPen(ToQColor(Font().Color()));
        const int lineHeight = metrics.ascent() + metrics.descent();
        int top = 0;
        for (const AnsiString& line : WrappedLines()) {
            painter.drawText(QPoint(kMarginLeft, top + metrics.ascent()), ToQString(line));
            top += lineHeight;
        }
    };
    // An edit box has the system window colour of its own until told otherwise.
    SetColor(clWindow);
    FontChanged();
}

AnsiString TMemo::Text() const { return FText; }

void TMemo::SetText(const AnsiString& text)
{
    FText = text;
    const QString unicode = ToQString(text);
    auto* widget = static_cast<TPaintedLabel*>(NativeWidget(*this));
    // The label text is what screen readers take as the name unless one is given;
    // the description carries the text even when a name is given.
    widget->setText(unicode);
    widget->setAccessibleDescription(unicode);
    widget->update();
}

std::vector<AnsiString> TMemo::WrappedLines() const
{
    const QFontMetrics metrics(ToQFont(Font()));
    const int width = NativeWidget(*this)->width() - kMarginLeft - kMarginRight;
    return WrapAtSpaces(FText, [&](std::string_view text) { return TextAdvance(metrics, text) <= width; });
}

void TMemo::ColorChanged() { TWinControl::ColorChanged(); }

void TMemo::FontChanged() { TWinControl::FontChanged(); }
