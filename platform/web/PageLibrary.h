#pragma once

// What the page's JavaScript library (page/*.js, linked with --js-library)
// gives the backend's C++ code. Private to the backend: the rest reaches the
// page through WebDom.h and WebGraphics.h.

#include <cstdint>

extern "C" {

// dom.js: the elements' table, listeners, tab order, hints and the error box.
void web_ctl_setup(const char* uiFont);
int web_ctl_create(const char* tag, const char* cssClass, int parent);
void web_ctl_remove(int id);
int web_ctl_alive(int id);
void web_ctl_set_style(int id, const char* property, const char* value);
int web_ctl_style_px(int id, const char* property);
void web_ctl_set_attribute(int id, const char* name, const char* value);
// Strings come back in two steps: the page keeps one and returns its length
// in UTF-16 units; web_ctl_copy_kept writes it, and a terminating zero, into
// a buffer of `bytes` bytes.
int web_ctl_keep_attribute(int id, const char* name);
int web_ctl_keep_text(int id);
int web_ctl_keep_option(int id, int index);
void web_ctl_copy_kept(char16_t* buffer, int bytes);
void web_ctl_set_text(int id, const char* text);
void web_ctl_set_lines(int id, const char* text, int lineHeight);
int web_ctl_offset(int id, int height);
void web_ctl_viewport_box(int id, int* out);
int web_ctl_shown(int id);
int web_ctl_focus_query(int id, int within);
void web_ctl_focus(int id);
void web_ctl_leave_focus(int id);
void web_ctl_activate_form(int id, int takeFocus);
void web_ctl_set_tab_stops(int form, const int* ids, int count);
int web_ctl_list_query(int id, int what);
void web_ctl_list_select(int id, int index);
void web_ctl_list_add(int id, const char* text);
void web_ctl_list_clear(int id);
int web_ctl_flag(int id, int which);
void web_ctl_set_flag(int id, int which, int value);
void web_ctl_set_hint_timing(int pause, int hidePause);
int web_ctl_hint_query(int what);
void web_ctl_hide_hint();
int web_ctl_take_event(int* out);
void web_ctl_post_call(int handle);
int web_ctl_start_interval(int handle, int ms);
void web_ctl_stop_interval(int timer);
void web_ctl_keep_centred(int form, int fit);
void web_ctl_announce(const char* text);
void web_ctl_set_title(const char* title);
// The visitor's languages, most wanted first, kept as tags joined by ",".
int web_ctl_keep_languages();
void web_ctl_set_language(const char* tag);
int web_ctl_open_box(const char* caption, const char* text, int owner);
int web_ctl_box_open(int id);
int web_ctl_box_waits();
void web_ctl_set_hint(int id, int focus, const char* hint);
void web_ctl_labelled_by(int id, int label);
void web_ctl_open_address(const char* address);

// graphics.js: the bundled fonts, loaded before main; pictures on canvases
// and text rasterised by the browser.
int web_gfx_fonts_loaded();
// Both pass pixels as a canvas holds them in memory, four bytes a pixel (red,
// green, blue, alpha: one little-endian word 0xAABBGGRR), so that the page
// takes them whole rather than pixel by pixel.
int web_gfx_put_pixels_on_canvas(const char* id, const std::uint32_t* rgba, int width, int height);
void web_gfx_rasterise_text(const char* text, const double* positions, const char* font, const char* ink, double ratio,
    double x, double baseline, int left, int top, int width, int height, double lineWidth, int lineCount,
    const double* lines, unsigned char* rgba);

} // extern "C"
