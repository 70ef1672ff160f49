/*
 * Runs the program's handlers and paints with their errors caught, and works out window positions,
 * wrapped lines and tab order for the backends. A paint takes the same guarded path as a handler,
 * inside a depth count that PaintInProgress reads. Wrapping cuts the text at its line breaks,
 * fills each line with whole words and falls back to single characters, leaving all measuring to
 * the caller's test. Tab order sorts the children of one container, and recursion adds those
 * further down.
 */
#include "BackendSupport.h"

#include "Forms.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>

void CallHandler(const TNotifyEvent& event, TObject* sender)
{
    // A copy, so that a handler may replace itself while it runs.
    const TNotifyEvent handler = event;
    if (handler) {
        handler(sender);
    }
}

void WriteToStandardError(std::string_view line)
{
    // Written by length, since a string_view need not end in a NUL.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void RunHandlerGuarded(TApplication* application, const std::function<void()>& handler)
{
    if (application) {
        application->Guard(handler);
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        WriteToStandardError(AnsiToUtf8(error.what()));
    } catch (...) {
        WriteToStandardError("Unknown error");
    }
}

namespace {

// Paints may nest: a paint may have a child painted at once.
int PaintDepth = 0;

} // namespace

void RunPaintGuarded(TApplication* application, const std::function<void()>& paint)
{
    // The destructor lowers the depth even when an exception leaves the guard; otherwise
    // PaintInProgress would stay true for good. Errors are reported while the depth is still
    // raised, which is how ShowException knows to put its box off.
    struct TPainting {
        TPainting() { ++PaintDepth; }
        ~TPainting() { --PaintDepth; }
        TPainting(const TPainting&) = delete;
        TPainting& operator=(const TPainting&) = delete;
    } painting;
    RunHandlerGuarded(application, paint);
}

bool PaintInProgress() { return PaintDepth > 0; }

TPoint CentredPosition(const TRect& workArea, std::int32_t width, std::int32_t height)
{
    // Integer division truncates toward zero, as Pascal's div does.
    const std::int32_t left = std::max(0, (workArea.Right - workArea.Left - width) / 2);
    // A window larger than the area gives a negative half, which becomes 0, so its top left corner
    // stays in view. In an area from (0, 40) to (1920, 1080), a window of 800 by 600 goes to (560,
    // 260).
    const std::int32_t top = std::max(0, (workArea.Bottom - workArea.Top - height) / 2);
    return TPoint { workArea.Left + left, workArea.Top + top };
}

namespace {

constexpr char kSpace = ' ';

using TFits = std::function<bool(std::string_view)>;

// The end of the longest run of whole words from `start` that fits, or npos
// when not even the first word does.
std::size_t FitWords(std::string_view paragraph, std::size_t start, const TFits& fits)
{
    // Every piece is measured from the start of the line, and the search ends at the first that is
    // too wide. With room for five characters, "aa bb cc" is tried up to 2, 5 and 8, and the
    // result is 5.
    std::size_t best = std::string_view::npos;
    for (std::size_t i = start; i < paragraph.size(); ++i) {
        const bool wordEnds = paragraph[i] != kSpace && (i + 1 == paragraph.size() || paragraph[i + 1] == kSpace);
        if (!wordEnds) {
            continue;
        }
        if (!fits(paragraph.substr(start, i + 1 - start))) {
            break;
        }
        best = i + 1;
    }
    return best;
}

std::size_t FitCharacters(std::string_view paragraph, std::size_t start, const TFits& fits)
{
    // The first character is taken without asking, so that the caller moves on even when the line
    // is narrower than one character. `start` must lie inside the paragraph.
    std::size_t end = start + 1;
    while (end < paragraph.size() && fits(paragraph.substr(start, end + 1 - start))) {
        ++end;
    }
    return end;
}

void WrapParagraph(std::string_view paragraph, const TFits& fits, std::vector<AnsiString>& lines)
{
    std::size_t start = 0;
    do {
        // An empty paragraph ends up here too and gives one empty line.
        if (paragraph.find_first_not_of(kSpace, start) == std::string_view::npos) {
            // Nothing but spaces: they stay as one (blank) line.
            lines.emplace_back(paragraph.substr(start));
            return;
        }
        std::size_t end = FitWords(paragraph, start, fits);
        if (end == std::string_view::npos) {
            end = FitCharacters(paragraph, start, fits);
        }
        lines.emplace_back(paragraph.substr(start, end - start));
        start = end;
        // Spaces are skipped only after a line has been cut, so those that open a paragraph are
        // kept, while those that trail its last word are dropped.
        while (start < paragraph.size() && paragraph[start] == kSpace) {
            ++start;
        }
    } while (start < paragraph.size());
}

} // namespace

std::vector<AnsiString> WrapAtSpaces(std::string_view text, const std::function<bool(std::string_view)>& fits)
{
    std::vector<AnsiString> lines;
    // Empty text has no lines at all, but a break at the very end opens one more: "a" and a line
    // feed give "a" and an empty line.
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineBreak = text.find_first_of("\r\n", start);
        // Without a further break the count is far past the end, and substr cuts it to what is
        // left.
        WrapParagraph(text.substr(start, lineBreak - start), fits, lines);
        if (lineBreak == std::string_view::npos) {
            return lines;
        }
        start = lineBreak + 1;
        if (text[lineBreak] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
}

std::vector<TControl*> ControlsInTabOrder(const TWinControl& parent)
{
    // Controls without an order share the largest key, so they sort last; the stable sort then
    // keeps them as they stood in the parent's list.
    const auto key = [](const TControl* control) {
        const auto* windowed = dynamic_cast<const TWinControl*>(control);
        return windowed && windowed->TabOrder() >= 0 ? windowed->TabOrder() : INT_MAX;
    };
    std::vector<TControl*> controls(parent.Controls().begin(), parent.Controls().end());
    std::stable_sort(
        controls.begin(), controls.end(), [&key](const TControl* a, const TControl* b) { return key(a) < key(b); });
    return controls;
}

std::vector<TWinControl*> WindowedControlsInTabOrder(const TWinControl& parent)
{
    std::vector<TWinControl*> windowed;
    for (TControl* control : ControlsInTabOrder(parent)) {
        // Controls that are not windowed drop out here. A child is listed before what it contains,
        // at its own place among its siblings.
        if (auto* child = dynamic_cast<TWinControl*>(control)) {
            windowed.push_back(child);
            const std::vector<TWinControl*> inside = WindowedControlsInTabOrder(*child);
            windowed.insert(windowed.end(), inside.begin(), inside.end());
        }
    }
    return windowed;
}
