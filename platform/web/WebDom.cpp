// The page's side of the controls: a table of elements, the listeners that
// queue what the user does for the program, tab order, hints and the error
// box. The listeners never call into the program: a call from a listener
// could not sleep (Asyncify cannot unwind through the browser's frames). They
// queue the event, and the program takes it from its own loop, or, when
// nothing of the program is running, is called from a microtask once the
// listener has returned: before the next input, as the desktop's queue keeps
// a list's change ahead of the keys typed after it.
#include "WebDom.h"

#include "WebGraphics.h"

#include <cstdio>
#include <emscripten.h>

// clang-format off
EM_JS(void, web_ctl_setup, (const char* uiFont), {
    if (globalThis.TessaroWebCtl) {
        return;
    }
    var W = {
        els: [null], queue: [], scheduled: false, str: "", z: 10, boxes: 0,
        hintPause: 500, hintHidePause: 2500, hintAt: null, hintTimer: 0, hideTimer: 0, mouse: [0, 0],
        tabOrders: new WeakMap(), lastFocus: new WeakMap()
    };
    globalThis.TessaroWebCtl = W;
    W.add = function(el) {
        el.twId = W.els.length;
        W.els.push(el);
        return el.twId;
    };
    W.el = function(id) {
        return id > 0 && id < W.els.length ? W.els[id] : null;
    };
    W.post = function(id, kind, arg) {
        /* A tick still waiting is not queued twice, as the desktop's timers coalesce theirs. */
        if (kind === 3 && W.queue.some(function(q) { return q[0] === id && q[1] === 3; })) {
            return;
        }
        W.queue.push([id, kind, arg]);
        W.schedule(0);
    };
    W.schedule = function(ms) {
        if (W.scheduled) {
            return;
        }
        W.scheduled = true;
        /* At once once the listener has returned, from a microtask: nothing of the page's is
           left under the call, and the event is handled before the next input, in order. */
        if (ms) {
            setTimeout(W.tryDispatch, ms);
        } else {
            queueMicrotask(W.tryDispatch);
        }
    };
    W.tryDispatch = function() {
        W.scheduled = false;
        if (!W.queue.length) {
            return;
        }
        /* While the program sleeps in a loop of its own, that loop takes the events. */
        if (typeof Asyncify !== 'undefined' && Asyncify.currData) {
            W.schedule(20);
            return;
        }
        Module['_web_ctl_dispatch']();
    };
    W.formOf = function(el) {
        return el && el.closest ? el.closest('.tw-form') : null;
    };
    W.canFocus = function(el) {
        return !!el && el.isConnected && !el.matches(':disabled') && !el.closest('[inert]') && el.getClientRects().length > 0
            && getComputedStyle(el).visibility === 'visible';
    };
    W.stops = function(form) {
        var list = (W.tabOrders.get(form) || []).map(W.el).filter(function(e) { return e && form.contains(e); });
        form.querySelectorAll('[data-tabstop]').forEach(function(e) {
            if (list.indexOf(e) < 0) {
                list.push(e);
            }
        });
        return list.filter(function(e) { return e.dataset.tabstop === '1'; });
    };
    W.tab = function(form, from, back) {
        var list = W.stops(form).filter(W.canFocus);
        if (!list.length) {
            return;
        }
        var n = list.length;
        var i = list.indexOf(from);
        list[i < 0 ? (back ? n - 1 : 0) : (i + (back ? n - 1 : 1)) % n].focus();
    };
    W.leaveFocus = function(el) {
        var active = document.activeElement;
        if (!el || !active || !el.contains(active)) {
            return;
        }
        var form = W.formOf(el);
        var list = form ? W.stops(form) : [];
        var i = list.indexOf(active);
        for (var k = 1; k <= list.length; ++k) {
            var next = list[(i + k + list.length) % list.length];
            if (!el.contains(next) && W.canFocus(next)) {
                next.focus();
                return;
            }
        }
        active.blur();
    };
    W.activate = function(form, takeFocus) {
        form.style.zIndex = ++W.z;
        if (!takeFocus) {
            return;
        }
        var active = document.activeElement;
        if (active && active !== form && form.contains(active)) {
            return;
        }
        var last = W.lastFocus.get(form);
        if (last && form.contains(last) && W.canFocus(last)) {
            last.focus();
            return;
        }
        var list = W.stops(form).filter(W.canFocus);
        if (list.length) {
            list[0].focus();
        }
    };
    W.remove = function(id) {
        var e = W.el(id);
        if (!e) {
            return;
        }
        [e].concat(Array.from(e.querySelectorAll('*'))).forEach(function(x) {
            if (x.twId) {
                W.els[x.twId] = null;
                var d = document.getElementById('tw-desc-' + x.twId);
                if (d) {
                    d.remove();
                }
            }
        });
        if (W.hintAt && e.contains(W.hintAt)) {
            W.hideHint();
            W.hintAt = null;
        }
        e.remove();
    };
    W.hideHint = function() {
        clearTimeout(W.hintTimer);
        clearTimeout(W.hideTimer);
        W.hintTimer = 0;
        W.hideTimer = 0;
        W.tip.style.display = 'none';
    };
    W.showHint = function(c) {
        W.hintTimer = 0;
        if (!c.isConnected || !c.dataset.hint) {
            return;
        }
        var t = W.tip;
        t.textContent = c.dataset.hint;
        t.style.display = 'block';
        var x = Math.max(0, Math.min(W.mouse[0], innerWidth - t.offsetWidth));
        var y = W.mouse[1] + 20;
        if (y + t.offsetHeight > innerHeight) {
            y = Math.max(0, W.mouse[1] - 4 - t.offsetHeight);
        }
        t.style.left = x + 'px';
        t.style.top = y + 'px';
        W.hideTimer = setTimeout(W.hideHint, W.hintHidePause);
    };

    var css = document.createElement('style');
    css.textContent = '.tw-form{position:absolute;left:0;top:0;overflow:hidden;visibility:hidden;margin:0;padding:0}'
        + '.tw-form *{box-sizing:border-box}'
        + '.tw-ctl{position:absolute;left:0;top:0;margin:0;padding:0;overflow:hidden}'
        + '.tw-text{display:block;white-space:pre;overflow:hidden}'
        + '.tw-sr{position:absolute;left:0;top:0;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap}'
        + '.tw-fill{position:absolute;left:0;top:0;right:0;bottom:0;display:flex;align-items:center;justify-content:center;white-space:pre;overflow:hidden}'
        + '.tw-frame{position:absolute;left:0;top:6px;right:0;bottom:0;border:1px solid #c0c0c0;border-radius:3px;pointer-events:none}'
        + '.tw-line{position:absolute;left:2px;white-space:pre}'
        + '.tw-check{display:flex;align-items:center;gap:4px;white-space:pre}'
        + '.tw-check input{margin:0 0 0 1px}'
        + '.tw-button{white-space:pre}'
        + '.tw-image canvas{position:absolute;left:0;top:0}'
        + '.tw-hint{position:fixed;z-index:2147483647;display:none;left:0;top:0;background:#ffffe1;color:#000;border:1px solid #767676;padding:2px 4px;white-space:pre;pointer-events:none}'
        + '.tw-box{padding:0;border:1px solid #7a7a7a;background:#fff;color:#000;min-width:260px;max-width:480px;box-shadow:0 4px 16px rgba(0,0,0,.35)}'
        + '.tw-box::backdrop{background:transparent}'
        + '.tw-box-title{padding:6px 10px;background:#fff;border-bottom:1px solid #e0e0e0}'
        + '.tw-box-body{display:flex;align-items:flex-start;gap:12px;padding:18px 16px 20px}'
        + '.tw-box-icon{flex:none;width:32px;height:32px;border-radius:50%;background:#d13438;color:#fff;font-weight:bold;font-size:22px;line-height:32px;text-align:center}'
        + '.tw-box-text{margin:6px 0 0;white-space:pre-wrap}'
        + '.tw-box-buttons{display:flex;justify-content:flex-end;padding:10px 12px;background:#f0f0f0}'
        + '.tw-box-buttons button{min-width:75px;height:23px;font:inherit}';
    document.head.appendChild(css);
    W.uiFont = UTF8ToString(uiFont);
    W.tip = document.createElement('div');
    W.tip.className = 'tw-hint';
    W.tip.style.font = W.uiFont;
    W.tip.setAttribute('aria-hidden', 'true');
    document.body.appendChild(W.tip);
    W.descs = document.createElement('div');
    W.descs.hidden = true;
    document.body.appendChild(W.descs);

    document.addEventListener('keydown', function(e) {
        var t = e.target;
        /* A hint goes with any key, Escape among them, as desktop hints do. */
        W.hideHint();
        if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && !e.metaKey) {
            var form = W.formOf(t);
            if (form) {
                e.preventDefault();
                W.tab(form, t, e.shiftKey);
            }
            return;
        }
        if (e.key === 'Enter' && t.classList) {
            if (t.classList.contains('tw-button')) {
                /* At once, as a focused button takes Enter on Windows; a held key clicks once. */
                e.preventDefault();
                if (!e.repeat && !e.ctrlKey && !e.shiftKey && !e.altKey && !e.metaKey) {
                    W.post(t.twId, 1, 0);
                }
            } else if (t.classList.contains('tw-list')) {
                /* Enter on a list is no choice; no button is the window's default. */
                e.preventDefault();
            }
        }
    }, true);
    document.addEventListener('click', function(e) {
        var b = e.target.closest ? e.target.closest('.tw-button') : null;
        if (b && !b.disabled) {
            W.post(b.twId, 1, 0);
        }
    }, true);
    document.addEventListener('change', function(e) {
        var s = e.target;
        if (s.classList && s.classList.contains('tw-list')) {
            W.post(s.twId, 2, 0);
        }
    }, true);
    document.addEventListener('mousedown', function(e) {
        W.hideHint();
        var form = W.formOf(e.target);
        if (!form) {
            return;
        }
        form.style.zIndex = ++W.z;
        /* As on the desktop, a click on what takes no focus leaves the focus where it is. */
        if (!e.target.closest('button,select,input,label')) {
            e.preventDefault();
        }
    }, true);
    document.addEventListener('focusin', function(e) {
        var form = W.formOf(e.target);
        if (form) {
            W.lastFocus.set(form, e.target);
        }
    }, true);
    document.addEventListener('mousemove', function(e) {
        W.mouse = [e.clientX, e.clientY];
    }, true);
    document.addEventListener('mouseover', function(e) {
        W.mouse = [e.clientX, e.clientY];
        var c = e.target.closest ? e.target.closest('[data-hint]') : null;
        if (c === W.hintAt) {
            return;
        }
        W.hideHint();
        W.hintAt = c;
        var form = W.formOf(c);
        if (c && form && form.dataset.showhint === '1') {
            W.hintTimer = setTimeout(function() { W.showHint(c); }, W.hintPause);
        }
    }, true);
    document.addEventListener('mouseleave', function() {
        W.hideHint();
        W.hintAt = null;
    });
});

EM_JS(int, web_ctl_create, (const char* tag, const char* cssClass, int parent), {
    var W = globalThis.TessaroWebCtl;
    var el = document.createElement(UTF8ToString(tag));
    el.className = UTF8ToString(cssClass);
    var p = parent ? W.el(parent) : document.body;
    if (p) {
        p.appendChild(el);
    }
    return W.add(el);
});

EM_JS(void, web_ctl_remove, (int id), { globalThis.TessaroWebCtl.remove(id); });

EM_JS(int, web_ctl_alive, (int id), { return globalThis.TessaroWebCtl.el(id) ? 1 : 0; });

EM_JS(void, web_ctl_set_style, (int id, const char* property, const char* value), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (e) {
        e.style.setProperty(UTF8ToString(property), UTF8ToString(value));
    }
});

EM_JS(int, web_ctl_style_px, (int id, const char* property), {
    var e = globalThis.TessaroWebCtl.el(id);
    return e ? (parseInt(e.style.getPropertyValue(UTF8ToString(property)), 10) || 0) : 0;
});

EM_JS(void, web_ctl_set_attribute, (int id, const char* name, const char* value), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (e) {
        if (value) {
            e.setAttribute(UTF8ToString(name), UTF8ToString(value));
        } else {
            e.removeAttribute(UTF8ToString(name));
        }
    }
});

// Strings come back in two steps: the page keeps one and says how long it is,
// then copies it as UTF-16 into the program's buffer.
EM_JS(int, web_ctl_keep_attribute, (int id, const char* name), {
    var W = globalThis.TessaroWebCtl;
    var e = W.el(id);
    W.str = (e && e.getAttribute(UTF8ToString(name))) || "";
    return W.str.length;
});

EM_JS(int, web_ctl_keep_text, (int id), {
    var W = globalThis.TessaroWebCtl;
    var e = W.el(id);
    W.str = e ? e.textContent : "";
    return W.str.length;
});

EM_JS(void, web_ctl_copy_kept, (char16_t* buffer), {
    var s = globalThis.TessaroWebCtl.str;
    for (var i = 0; i < s.length; ++i) {
        HEAPU16[(buffer >> 1) + i] = s.charCodeAt(i);
    }
});

EM_JS(void, web_ctl_set_text, (int id, const char* text), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (e) {
        e.textContent = UTF8ToString(text);
    }
});

EM_JS(void, web_ctl_set_lines, (int id, const char* text, int lineHeight), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (!e) {
        return;
    }
    var rows = UTF8ToString(text).split('\n').map(function(line, i) {
        var row = document.createElement('div');
        row.className = 'tw-line';
        row.style.top = i * lineHeight + 'px';
        row.style.lineHeight = lineHeight + 'px';
        row.textContent = line;
        return row;
    });
    e.replaceChildren.apply(e, text && HEAPU8[text] ? rows : []);
});

EM_JS(int, web_ctl_offset, (int id, int height), {
    var e = globalThis.TessaroWebCtl.el(id);
    return e ? (height ? e.offsetHeight : e.offsetWidth) : 0;
});

EM_JS(void, web_ctl_viewport_box, (int id, int* out), {
    var e = id ? globalThis.TessaroWebCtl.el(id) : null;
    var r = e ? e.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    if (!id) {
        r = { left: scrollX, top: scrollY, width: innerWidth, height: innerHeight };
    }
    HEAP32[out >> 2] = Math.round(r.left);
    HEAP32[(out >> 2) + 1] = Math.round(r.top);
    HEAP32[(out >> 2) + 2] = Math.round(r.width);
    HEAP32[(out >> 2) + 3] = Math.round(r.height);
});

EM_JS(int, web_ctl_shown, (int id), {
    var e = globalThis.TessaroWebCtl.el(id);
    return e && e.isConnected && e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible' ? 1 : 0;
});

EM_JS(int, web_ctl_focus_query, (int id, int within), {
    var a = document.activeElement;
    if (!id) {
        return a && a !== document.body ? 1 : 0;
    }
    var e = globalThis.TessaroWebCtl.el(id);
    return e && a && (within ? e.contains(a) : a === e) ? 1 : 0;
});

EM_JS(void, web_ctl_focus, (int id), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (e) {
        e.focus();
    }
});

EM_JS(void, web_ctl_leave_focus, (int id), {
    var W = globalThis.TessaroWebCtl;
    W.leaveFocus(W.el(id));
});

EM_JS(void, web_ctl_activate_form, (int id, int takeFocus), {
    var W = globalThis.TessaroWebCtl;
    var form = W.el(id);
    if (form) {
        W.activate(form, takeFocus);
    }
});

EM_JS(int, web_ctl_list_query, (int id, int what), {
    var s = globalThis.TessaroWebCtl.el(id);
    if (!s) {
        return what === 0 ? -1 : 0;
    }
    if (what === 0) {
        return s.selectedIndex;
    }
    if (what === 1) {
        return s.options.length;
    }
    try {
        return s.matches(':open') ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, web_ctl_list_select, (int id, int index), {
    var s = globalThis.TessaroWebCtl.el(id);
    if (s) {
        s.selectedIndex = index >= 0 && index < s.options.length ? index : -1;
    }
});

EM_JS(void, web_ctl_list_add, (int id, const char* text), {
    var s = globalThis.TessaroWebCtl.el(id);
    if (!s) {
        return;
    }
    /* The browser selects the first item added to an empty list; the selection is the program's to make. */
    var selected = s.selectedIndex;
    var o = document.createElement('option');
    o.textContent = UTF8ToString(text);
    s.appendChild(o);
    s.selectedIndex = selected;
});

EM_JS(void, web_ctl_list_clear, (int id), {
    var s = globalThis.TessaroWebCtl.el(id);
    if (s) {
        s.replaceChildren();
        s.selectedIndex = -1;
    }
});

EM_JS(int, web_ctl_keep_option, (int id, int index), {
    var W = globalThis.TessaroWebCtl;
    var s = W.el(id);
    W.str = s && index >= 0 && index < s.options.length ? s.options[index].text : "";
    return W.str.length;
});

EM_JS(int, web_ctl_flag, (int id, int which), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (!e) {
        return 0;
    }
    return (which === 0 ? e.checked : e.matches(':disabled') || !!e.closest('[inert]')) ? 1 : 0;
});

EM_JS(void, web_ctl_set_flag, (int id, int which, int value), {
    var e = globalThis.TessaroWebCtl.el(id);
    if (e) {
        if (which === 0) {
            e.checked = !!value;
        } else {
            e.disabled = !!value;
        }
    }
});

EM_JS(void, web_ctl_set_hint_timing, (int pause, int hidePause), {
    var W = globalThis.TessaroWebCtl;
    W.hintPause = pause;
    W.hintHidePause = hidePause;
});

EM_JS(int, web_ctl_hint_query, (int what), {
    var W = globalThis.TessaroWebCtl;
    if (what === 0) {
        return W.hintPause;
    }
    if (what === 1) {
        return W.hintHidePause;
    }
    if (what === 2) {
        return W.tip.style.display === 'block' ? 1 : 0;
    }
    W.str = W.tip.style.display === 'block' ? W.tip.textContent : "";
    return W.str.length;
});

EM_JS(void, web_ctl_hide_hint, (), { globalThis.TessaroWebCtl.hideHint(); });

EM_JS(int, web_ctl_take_event, (int* out), {
    var W = globalThis.TessaroWebCtl;
    var q = W.queue.shift();
    if (!q) {
        return 0;
    }
    HEAP32[out >> 2] = q[0];
    HEAP32[(out >> 2) + 1] = q[1];
    HEAP32[(out >> 2) + 2] = q[2];
    return 1;
});

EM_JS(int, web_ctl_start_interval, (int handle, int ms), {
    var W = globalThis.TessaroWebCtl;
    return setInterval(function() { W.post(handle, 3, 0); }, ms);
});

EM_JS(void, web_ctl_stop_interval, (int timer), { clearInterval(timer); });

EM_JS(void, web_ctl_set_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(int, web_ctl_open_box, (const char* caption, const char* text, int owner), {
    var W = globalThis.TessaroWebCtl;
    var n = ++W.boxes;
    var d = document.createElement('dialog');
    d.className = 'tw-box';
    d.style.font = W.uiFont;
    d.setAttribute('role', 'alertdialog');
    d.dataset.owner = owner;
    d.dataset.icon = 'error';
    var title = document.createElement('div');
    title.className = 'tw-box-title';
    title.id = 'tw-box-title-' + n;
    title.textContent = UTF8ToString(caption);
    var body = document.createElement('div');
    body.className = 'tw-box-body';
    var icon = document.createElement('div');
    icon.className = 'tw-box-icon';
    icon.setAttribute('aria-hidden', 'true');
    icon.textContent = '\u00D7';
    var message = document.createElement('p');
    message.className = 'tw-box-text';
    message.id = 'tw-box-text-' + n;
    message.textContent = UTF8ToString(text);
    body.append(icon, message);
    var buttons = document.createElement('div');
    buttons.className = 'tw-box-buttons';
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function() { d.close(); });
    buttons.append(ok);
    d.append(title, body, buttons);
    d.setAttribute('aria-labelledby', title.id);
    d.setAttribute('aria-describedby', message.id);
    document.body.appendChild(d);
    W.hideHint();
    d.showModal();
    ok.focus();
    return W.add(d);
});

EM_JS(int, web_ctl_box_open, (int id), {
    var d = globalThis.TessaroWebCtl.el(id);
    return d && d.open ? 1 : 0;
});

EM_JS(void, web_ctl_set_hint, (int id, int focus, const char* hint), {
    var W = globalThis.TessaroWebCtl;
    var e = W.el(id);
    var f = W.el(focus) || e;
    if (!e) {
        return;
    }
    var text = UTF8ToString(hint);
    var d = document.getElementById('tw-desc-' + id);
    if (!text) {
        delete e.dataset.hint;
        f.removeAttribute('aria-describedby');
        if (d) {
            d.remove();
        }
        if (W.hintAt === e) {
            W.hideHint();
        }
        return;
    }
    e.dataset.hint = text;
    /* Screen readers hear the hint as the control's description, whenever they come to it. */
    if (!d) {
        d = document.createElement('span');
        d.id = 'tw-desc-' + id;
        W.descs.appendChild(d);
    }
    d.textContent = text;
    f.setAttribute('aria-describedby', d.id);
});

EM_JS(void, web_ctl_labelled_by, (int id, int label), {
    var W = globalThis.TessaroWebCtl;
    var e = W.el(id);
    var l = W.el(label);
    if (e && l) {
        l.id = l.id || 'tw-' + label;
        e.setAttribute('aria-labelledby', l.id);
    }
});

EM_JS(void, web_ctl_open_address, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener');
});
// clang-format on

namespace {

void EnsureSetup()
{
    static bool done = false;
    if (!done) {
        // Hints and message boxes in the bundled font at the size Windows gives them (9 points).
        TFont font;
        font.SetHeight(-12);
        web_ctl_setup(CssFont(font).c_str());
        done = true;
    }
}

AnsiString TakeKept(int length)
{
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length > 0) {
        web_ctl_copy_kept(text.data());
    }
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
bool Alive(int element) { return element && web_ctl_alive(element); }

void SetStyle(int element, const char* property, const std::string& value)
{
    web_ctl_set_style(element, property, value.c_str());
}

void SetStylePx(int element, const char* property, int pixels)
{
    SetStyle(element, property, std::to_string(pixels) + "px");
}

void SetAttribute(int element, const char* name, const AnsiString* value)
{
    if (value) {
        web_ctl_set_attribute(element, name, AnsiToUtf8(*value).c_str());
    } else {
        web_ctl_set_attribute(element, name, nullptr);
    }
}

void SetAttribute(int element, const char* name, const char* value) { web_ctl_set_attribute(element, name, value); }

AnsiString Attribute(int element, const char* name) { return TakeKept(web_ctl_keep_attribute(element, name)); }

void SetText(int element, const AnsiString& text) { web_ctl_set_text(element, AnsiToUtf8(text).c_str()); }

AnsiString Text(int element) { return TakeKept(web_ctl_keep_text(element)); }

std::string CssColor(TColor color)
{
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
bool HasFocus(int element) { return web_ctl_focus_query(element, 0) != 0; }
bool FocusWithin(int element) { return web_ctl_focus_query(element, 1) != 0; }
void Focus(int element) { web_ctl_focus(element); }
void LeaveFocus(int element) { web_ctl_leave_focus(element); }
void ActivateForm(int form, bool takeFocus) { web_ctl_activate_form(form, takeFocus ? 1 : 0); }

int SelectedIndex(int select) { return web_ctl_list_query(select, 0); }
void SetSelectedIndex(int select, int index) { web_ctl_list_select(select, index); }
void AddOption(int select, const AnsiString& text) { web_ctl_list_add(select, AnsiToUtf8(text).c_str()); }
void ClearOptions(int select) { web_ctl_list_clear(select); }
int OptionCount(int select) { return web_ctl_list_query(select, 1); }
AnsiString OptionText(int select, int index) { return TakeKept(web_ctl_keep_option(select, index)); }
bool ListOpen(int select) { return web_ctl_list_query(select, 2) != 0; }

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
AnsiString HintShowingText() { return TakeKept(web_ctl_hint_query(3)); }
void HideHint() { web_ctl_hide_hint(); }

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

int OpenErrorBox(const AnsiString& caption, const AnsiString& text, int ownerForm)
{
    EnsureSetup();
    return web_ctl_open_box(AnsiToUtf8(caption).c_str(), AnsiToUtf8(text).c_str(), ownerForm);
}

bool ErrorBoxOpen(int box) { return web_ctl_box_open(box) != 0; }

void OpenAddress(const AnsiString& address) { web_ctl_open_address(AnsiToUtf8(address).c_str()); }

} // namespace dom
