#pragma once

// The page's elements as the web backend's C++ code handles them: by integer
// handles into a table the page keeps. Text crosses as Windows-1252 on this
// side and as Unicode in the page. Private to the backend and its tests.

#include "Ansi.h"
#include "Graphics.h"
#include "WebEvents.h"

#include <string>
#include <vector>

namespace dom {

// Makes an element of the tag with the class, as the last child of the
// parent's element (0: the document's body); returns its handle.
int Create(const char* tag, const char* cssClass, int parent);
// Takes the element out of the page with everything in it; their handles die.
void Remove(int element);
// Whether the element is still in the table.
bool Alive(int element);

void SetStyle(int element, const char* property, const std::string& value);
void SetStylePx(int element, const char* property, int pixels);
// An attribute set, or removed when the value is null.
void SetAttribute(int element, const char* name, const AnsiString* value);
void SetAttribute(int element, const char* name, const char* value);
AnsiString Attribute(int element, const char* name);
void SetText(int element, const AnsiString& text);
AnsiString Text(int element);
std::string CssColor(TColor color);
// Replaces what the element holds with the lines, one below the other.
void SetLines(int element, const std::vector<AnsiString>& lines, int lineHeight);

// Layout as the page has it.
int StylePx(int element, const char* property);
int OffsetWidth(int element);
int OffsetHeight(int element);
// The element's box in the viewport, in CSS pixels.
struct TBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
TBox ViewportBox(int element);
TBox Viewport();
// Displayed, its form shown, every parent displayed.
bool Shown(int element);

// The hint shown over the element (empty for none), which screen readers
// hear as the description of the focus element.
void SetHint(int element, int focus, const AnsiString& hint);
// Names the element after the label element's text, for screen readers.
void LabelledBy(int element, int label);

// The keyboard focus.
bool HasFocus(int element);
// Whether the focus is in the element; for 0, on any element of the page.
bool FocusWithin(int element);
void Focus(int element);
// Moves the focus off the element and out of it to the next tab stop of its
// form that can take it, before the element is hidden or disabled.
void LeaveFocus(int element);
// Brings the form's element to the front; with the focus where it last was
// in it or else on its first tab stop, when asked to take it.
void ActivateForm(int form, bool takeFocus = true);

// The drop-down list.
int SelectedIndex(int select);
void SetSelectedIndex(int select, int index);
void AddOption(int select, const AnsiString& text);
void ClearOptions(int select);
int OptionCount(int select);
AnsiString OptionText(int select, int index);
bool ListOpen(int select);

bool Checked(int input);
void SetChecked(int input, bool checked);
bool Disabled(int element);
void SetDisabled(int element, bool disabled);

// Hints: the pause before one shows and how long it shows, for every control.
void SetHintTiming(int pause, int hidePause);
int HintPause();
int HintHidePause();
bool HintShowing();
AnsiString HintShowingText();
void HideHint();

// The next queued event; false when there is none.
struct TEvent {
    int Target = 0;
    int Kind = 0;
    int Argument = 0;
};
bool TakeEvent(TEvent& event);
// Starts the page's interval that queues evInterval for `handle`, and stops it.
int StartInterval(int handle, int ms);
void StopInterval(int timer);

void SetPageTitle(const AnsiString& title);
// The languages the visitor's browser asks pages for, most wanted first, as
// tags; empty when it asks for none.
std::vector<std::string> BrowserLanguages();
// The language the page's text is in (<html lang>), which screen readers
// speak it in and browsers offer to translate from.
void SetPageLanguage(const std::string& tag);

// Keeps the form in the middle of the browser's window whenever the window
// changes; to fit, it is also scaled down in its proportions where the window
// is smaller.
void KeepCentred(int form, bool fit);

// Has screen readers say the text once they are done with what they say.
void Announce(const AnsiString& text);

// The error box: a modal dialog; whether it is still open. Whether the
// program can wait for its OK: linked with Asyncify, as the tests are. The
// shipped program is linked without, so its boxes do not wait: the page
// takes each away at its OK.
bool ErrorBoxWaits();
int OpenErrorBox(const AnsiString& caption, const AnsiString& text, int ownerForm);
bool ErrorBoxOpen(int box);

void OpenAddress(const AnsiString& address);

} // namespace dom
