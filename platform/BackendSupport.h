#pragma once

// What the backends share beyond the interface: how they raise the program's
// event handlers. Not for the form module.

#include "Controls.h"
#include "Graphics.h"

#include <functional>
#include <string_view>
#include <vector>

class TApplication;

// Raises a notify event, when there is a handler.
void CallHandler(const TNotifyEvent& event, TObject* sender);

// An error's last resort, one line on stderr. Plain stdio rather than a
// stream, which would bring the whole of the C++ locale into the web build.
void WriteToStandardError(std::string_view line);

// Runs a handler that came from the toolkit: through the application's Guard,
// or, with no application yet, with its errors going to stderr. What reporting
// an error raises in turn goes on to the caller.
void RunHandlerGuarded(TApplication* application, const std::function<void()>& handler);

// Runs the painting of one of the program's controls as RunHandlerGuarded
// runs a handler. The application shows no box while any such paint is in
// progress: an error waits until the painting is over.
void RunPaintGuarded(TApplication* application, const std::function<void()>& paint);
// Whether a paint run by RunPaintGuarded is in progress.
bool PaintInProgress();

// The parent's controls in the order the Tab key visits them: by TabOrder,
// those without an order of their own (controls that take no focus among
// them) after the rest, as made.
std::vector<TControl*> ControlsInTabOrder(const TWinControl& parent);

// Every windowed control inside the parent, at any depth, in the order the Tab
// key visits them: a container's own controls follow it, in its place.
std::vector<TWinControl*> WindowedControlsInTabOrder(const TWinControl& parent);

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Where a window's outer frame goes to be centred in the work area: half the
// spare room on each axis, never above or left of the area. The work area, not
// the whole screen: a window centred on the screen can sit under the taskbar.
TPoint CentredPosition(const TRect& workArea, std::int32_t width, std::int32_t height);

// A memo's text in lines. Only the plain space breaks a line: a no-break
// space (byte 160) and a hyphen keep their neighbours together, which the
// toolkits' own line breaking would not. The spaces at a break hang past the
// end of the line; a word wider than the line breaks between characters, at
// least one on each line. CR LF, LF and a lone CR each end a paragraph.
// `fits` tells whether a piece of text fits the line's width.
std::vector<AnsiString> WrapAtSpaces(std::string_view text, const std::function<bool(std::string_view)>& fits);
