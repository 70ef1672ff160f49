// The program's side of the page's elements: the calls into the page's
// library (page/dom.js), with text converted between the program's
// Windows-1252 and the page's Unicode.
#include "WebDom.h"

#include "Languages.h"
#include "PageLibrary.h"
#include "WebGraphics.h"

#include <cstdio>

namespace {

// Sets the page's library up on the first call and does nothing later. The functions below that
// can run before any element exists call it themselves; those that take an element's handle rely
// on Create having done so.
void EnsureSetup()
{
    static bool done = false;
    if (!done) {
        // Hints and message boxes in the bundled font at the size Windows gives them (9 points).
        TFont font;
        // 9 points at 96 pixels an inch are 9 * 96 / 72 = 12 pixels.
        font.SetHeight(-12);
        web_ctl_setup(CssFont(font).c_str());
        done = true;
    }
}

// Fetches the string the page has just kept, given the length its keep call returned. The page
// keeps one string at a time, so no other keep call may come between the two steps.
AnsiString TakeKept(int length)
{
    // One unit more for the terminating zero, which is dropped again after the copy: a length of 3
    // needs 4 units, passed on as 8 bytes. A length of 0 gives an empty string.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    web_ctl_copy_kept(text.data(), static_cast<int>(text.size() * sizeof(char16_t)));
    text.pop_back();
    return Utf16ToAnsi(text);
}

} // namespace

namespace dom {

int Create(const char* tag, const char* cssClass, int parent)
{
    EnsureSetup();
    return web_ctl_create(tag, cssClass, parent);
}

void Remove(int element) { web_ctl_remove(element); }
// Handle 0 names no element of the table, so it is answered without asking the page.
bool Alive(int element) { return element && web_ctl_alive(element); }

void SetStyle(int element, const char* property, const std::string& value)
{
    web_ctl_set_style(element, property, value.c_str());
}

void SetStylePx(int element, const char* property, int pixels)
{
    SetStyle(element, property, std::to_string(pixels) + "px");
}

// A null pointer removes the attribute, while an empty string sets it to an empty value. A bare
// nullptr fits both overloads and does not compile; the pointer needs a type.
void SetAttribute(int element, const char* name, const AnsiString* value)
{
    if (value) {
        web_ctl_set_attribute(element, name, AnsiToUtf8(*value).c_str());
    } else {
        web_ctl_set_attribute(element, name, nullptr);
    }
}

// The value crosses unconverted, so it has to be ASCII or UTF-8 already, unlike an AnsiString.
void SetAttribute(int element, const char* name, const char* value) { web_ctl_set_attribute(element, name, value); }

AnsiString Attribute(int element, const char* name) { return TakeKept(web_ctl_keep_attribute(element, name)); }

void SetText(int element, const AnsiString& text) { web_ctl_set_text(element, AnsiToUtf8(text).c_str()); }

AnsiString Text(int element) { return TakeKept(web_ctl_keep_text(element)); }

std::string CssColor(TColor color)
{
    // Room for "#", six hex digits and the terminating zero. Red is the low byte: 0x00123456 gives
    // "#563412".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(color & 0xFF),
        static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

void SetLines(int element, const std::vector<AnsiString>& lines, int lineHeight)
{
    // Lines hold no line breaks: the memo has ended its paragraphs at them.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i ? "\n" : "") + AnsiToUtf8(lines[i]);
    }
    if (lines.size() == 1 && lines[0].empty()) {
        // One blank line: still a row, which the joined text cannot tell from none.
        text = " ";
    }
    web_ctl_set_lines(element, text.c_str(), lineHeight);
}

int StylePx(int element, const char* property) { return web_ctl_style_px(element, property); }
int OffsetWidth(int element) { return web_ctl_offset(element, 0); }
int OffsetHeight(int element) { return web_ctl_offset(element, 1); }

TBox ViewportBox(int element)
{
    int box[4] = {};
    // Handle 0 must not reach the page here: the same call with 0 returns the whole viewport, as
    // Viewport uses it. Without an element the box stays all zero.
    if (element) {
        web_ctl_viewport_box(element, box);
    }
    return { box[0], box[1], box[2], box[3] };
}

TBox Viewport()
{
    EnsureSetup();
    int box[4] = {};
    web_ctl_viewport_box(0, box);
    return { box[0], box[1], box[2], box[3] };
}

bool Shown(int element) { return web_ctl_shown(element) != 0; }
// The second argument chooses between the element itself (0) and the element with all it holds
// (1).
bool HasFocus(int element) { return web_ctl_focus_query(element, 0) != 0; }
bool FocusWithin(int element) { return web_ctl_focus_query(element, 1) != 0; }
void Focus(int element) { web_ctl_focus(element); }
void LeaveFocus(int element) { web_ctl_leave_focus(element); }
void ActivateForm(int form, bool takeFocus) { web_ctl_activate_form(form, takeFocus ? 1 : 0); }

// The list query's second argument picks the answer: 0 the selected index, 1 the number of
// options, 2 whether the list is open.
int SelectedIndex(int select) { return web_ctl_list_query(select, 0); }
void SetSelectedIndex(int select, int index) { web_ctl_list_select(select, index); }
void AddOption(int select, const AnsiString& text) { web_ctl_list_add(select, AnsiToUtf8(text).c_str()); }
void ClearOptions(int select) { web_ctl_list_clear(select); }
int OptionCount(int select) { return web_ctl_list_query(select, 1); }
AnsiString OptionText(int select, int index) { return TakeKept(web_ctl_keep_option(select, index)); }
bool ListOpen(int select) { return web_ctl_list_query(select, 2) != 0; }

// Flag 0 is the checked state and flag 1 the disabled state; reading and setting have to use the
// same numbers.
bool Checked(int input) { return web_ctl_flag(input, 0) != 0; }
void SetChecked(int input, bool checked) { web_ctl_set_flag(input, 0, checked ? 1 : 0); }
bool Disabled(int element) { return web_ctl_flag(element, 1) != 0; }
void SetDisabled(int element, bool disabled) { web_ctl_set_flag(element, 1, disabled ? 1 : 0); }

void SetHintTiming(int pause, int hidePause)
{
    EnsureSetup();
    web_ctl_set_hint_timing(pause, hidePause);
}
int HintPause() { return web_ctl_hint_query(0); }
int HintHidePause() { return web_ctl_hint_query(1); }
bool HintShowing() { return web_ctl_hint_query(2) != 0; }
// Unlike queries 0 to 2, this one makes the page keep a string and returns its length, so it must
// go through TakeKept.
AnsiString HintShowingText() { return TakeKept(web_ctl_hint_query(3)); }
void HideHint() { web_ctl_hide_hint(); }

// Fills the event with target, kind and argument, in the order the page writes them. With an empty
// queue the caller's event is left as it was.
bool TakeEvent(TEvent& event)
{
    EnsureSetup();
    int fields[3] = {};
    if (!web_ctl_take_event(fields)) {
        return false;
    }
    event = { fields[0], fields[1], fields[2] };
    return true;
}

// Two numbers are in play: `handle` comes back with each evInterval event, while the returned one
// is the page's own and is what StopInterval takes.
int StartInterval(int handle, int ms)
{
    EnsureSetup();
    return web_ctl_start_interval(handle, ms);
}
void StopInterval(int timer) { web_ctl_stop_interval(timer); }

void SetHint(int element, int focus, const AnsiString& hint)
{
    web_ctl_set_hint(element, focus, AnsiToUtf8(hint).c_str());
}

void LabelledBy(int element, int label) { web_ctl_labelled_by(element, label); }

void SetPageTitle(const AnsiString& title) { web_ctl_set_title(AnsiToUtf8(title).c_str()); }

// The tags arrive as one string joined by commas. They are ASCII, so the way through Windows-1252
// loses nothing.
std::vector<std::string> BrowserLanguages() { return SplitLanguageList(TakeKept(web_ctl_keep_languages()), ','); }

void SetPageLanguage(const std::string& tag) { web_ctl_set_language(tag.c_str()); }

void KeepCentred(int form, bool fit) { web_ctl_keep_centred(form, fit ? 1 : 0); }

void Announce(const AnsiString& text) { web_ctl_announce(AnsiToUtf8(text).c_str()); }

int OpenErrorBox(const AnsiString& caption, const AnsiString& text, int ownerForm)
{
    EnsureSetup();
    // The converted strings are temporaries that live until this call returns, so the page cannot
    // keep their pointers. The returned handle is the one ErrorBoxOpen asks about.
    return web_ctl_open_box(AnsiToUtf8(caption).c_str(), AnsiToUtf8(text).c_str(), ownerForm);
}

bool ErrorBoxOpen(int box) { return web_ctl_box_open(box) != 0; }
bool ErrorBoxWaits() { return web_ctl_box_waits() != 0; }

void OpenAddress(const AnsiString& address) { web_ctl_open_address(AnsiToUtf8(address).c_str()); }

} // namespace dom
