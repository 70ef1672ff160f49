#include <QFontMetrics>
#include <QPainter>

#include "ControlWidgets.h"
#include "Controls.h"
#include "Forms.h"
#include "QtNative.h"

#include <string_view>

namespace {

constexpr int kMarginLeft = 2;
constexpr int kMarginRight = 2;

// Only the plain space breaks a line: a no-break space (byte 160) and a hyphen
// keep their neighbours together, which Qt's own line breaking would not.
constexpr char kSpace = ' ';

class TLineFitter {
public:
    TLineFitter(const QFont& font, int width)
        : FMetrics(font)
        , FWidth(width)
    {
    }
    bool Fits(std::string_view text) const { return FMetrics.horizontalAdvance(ToQString(AnsiString(text))) <= FWidth; }

private:
    QFontMetrics FMetrics;
    int FWidth;
};

// The end of the longest run of whole words from `start` that fits, or npos
// when not even the first word does.
std::size_t FitWords(std::string_view paragraph, std::size_t start, const TLineFitter& fitter)
{
    std::size_t best = std::string_view::npos;
    for (std::size_t i = start; i < paragraph.size(); ++i) {
        const bool wordEnds = paragraph[i] != kSpace && (i + 1 == paragraph.size() || paragraph[i + 1] == kSpace);
        if (!wordEnds) {
            continue;
        }
        if (!fitter.Fits(paragraph.substr(start, i + 1 - start))) {
            break;
        }
        best = i + 1;
    }
    return best;
}

// A word wider than the line breaks between characters; at least one goes on each line.
std::size_t FitCharacters(std::string_view paragraph, std::size_t start, const TLineFitter& fitter)
{
    std::size_t end = start + 1;
    while (end < paragraph.size() && fitter.Fits(paragraph.substr(start, end + 1 - start))) {
        ++end;
    }
    return end;
}

void WrapParagraph(std::string_view paragraph, const TLineFitter& fitter, std::vector<AnsiString>& lines)
{
    std::size_t start = 0;
    do {
        if (paragraph.find_first_not_of(kSpace, start) == std::string_view::npos) {
            // Nothing but spaces: they stay as one (blank) line.
            lines.emplace_back(paragraph.substr(start));
            return;
        }
        std::size_t end = FitWords(paragraph, start, fitter);
        if (end == std::string_view::npos) {
            end = FitCharacters(paragraph, start, fitter);
        }
        lines.emplace_back(paragraph.substr(start, end - start));
        // The spaces at a break hang past the end of the line.
        start = end;
        while (start < paragraph.size() && paragraph[start] == kSpace) {
            ++start;
        }
    } while (start < paragraph.size());
}

std::vector<AnsiString> WrapText(std::string_view text, const QFont& font, int width)
{
    std::vector<AnsiString> lines;
    if (text.empty()) {
        return lines;
    }
    const TLineFitter fitter(font, width);
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineBreak = text.find_first_of("\r\n", start);
        WrapParagraph(text.substr(start, lineBreak - start), fitter, lines);
        if (lineBreak == std::string_view::npos) {
            return lines;
        }
        // CR LF, LF and a lone CR each end a paragraph.
        start = lineBreak + 1;
        if (text[lineBreak] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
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
    return WrapText(FText, ToQFont(Font()), NativeWidget(*this)->width() - kMarginLeft - kMarginRight);
}

void TMemo::ColorChanged() { TWinControl::ColorChanged(); }

void TMemo::FontChanged() { TWinControl::FontChanged(); }
