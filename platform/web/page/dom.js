// The page's side of the controls, linked into the program with --js-library:
// a table of elements, the listeners that queue what the user does for the
// program, tab order, hints and the error box. The listeners never call into
// the program: a call from a listener could not sleep (Asyncify cannot unwind
// through the browser's frames). They queue the event, and the program takes
// it from its own loop, or, when nothing of the program is running, is called
// from a microtask once the listener has returned: before the next input, as
// the desktop's queue keeps a list's change ahead of the keys typed after it.
//
// TessaroDom holds the state and the methods; the web_ctl_* functions beside
// it are what C++ calls (platform/web/PageLibrary.h declares them). The event
// kinds come from WebEvents.h, as TessaroEvent (a table the build writes).

var TessaroDomLibrary = {
  $TessaroDom__deps: ['$TessaroEvent'],
  $TessaroDom: {
    ready: false,
    els: [null],
    queue: [],
    scheduled: false,
    kept: '',
    z: 10,
    boxes: 0,
    hintPause: 500,
    hintHidePause: 2500,
    hintAt: null,
    hintTimer: 0,
    hideTimer: 0,
    mouse: [0, 0],
    tabOrders: null,
    lastFocus: null,
    tip: null,
    descs: null,
    live: null,
    ratio: 1,
    pointing: false,
    ours: false,
    uiFont: '',

    add: function(el) {
      el.twId = TessaroDom.els.length;
      TessaroDom.els.push(el);
      return el.twId;
    },
    // The element of a handle; null for a dead or unknown one.
    el: function(id) {
      return id > 0 && id < TessaroDom.els.length ? TessaroDom.els[id] : null;
    },
    // The handle of an element of the table; 0 for none.
    idOf: function(el) {
      return el && el.twId ? el.twId : 0;
    },
    // Strings reach C++ in two steps: the page keeps one and says how long it
    // is, then copies it as UTF-16 into the program's buffer.
    keep: function(text) {
      TessaroDom.kept = text || '';
      return TessaroDom.kept.length;
    },
    post: function(id, kind, arg) {
      var Q = TessaroDom.queue;
      // A tick still waiting is not queued twice, as the desktop's timers coalesce theirs.
      if (kind === TessaroEvent.evInterval && Q.some(function(q) { return q[0] === id && q[1] === kind; })) {
        return;
      }
      Q.push([id, kind, arg]);
      TessaroDom.schedule(0);
    },
    schedule: function(ms) {
      if (TessaroDom.scheduled) {
        return;
      }
      TessaroDom.scheduled = true;
      // At once once the listener has returned, from a microtask: nothing of the page's is
      // left under the call, and the event is handled before the next input, in order.
      if (ms) {
        setTimeout(TessaroDom.tryDispatch, ms);
      } else {
        queueMicrotask(TessaroDom.tryDispatch);
      }
    },
    tryDispatch: function() {
      TessaroDom.scheduled = false;
      if (!TessaroDom.queue.length) {
        return;
      }
      // While the program sleeps in a loop of its own, that loop takes the events.
      if (typeof Asyncify !== 'undefined' && Asyncify.currData) {
        TessaroDom.schedule(20);
        return;
      }
      Module['_web_ctl_dispatch']();
    },
    formOf: function(el) {
      return el && el.closest ? el.closest('.tw-form') : null;
    },
    canFocus: function(el) {
      return !!el && el.isConnected && !el.matches(':disabled') && !el.closest('[inert]')
        && getComputedStyle(el).visibility === 'visible' && el.getClientRects().length > 0;
    },
    stops: function(form) {
      var list = (TessaroDom.tabOrders.get(form) || []).map(TessaroDom.el).filter(function(e) {
        return e && form.contains(e);
      });
      form.querySelectorAll('[data-tabstop]').forEach(function(e) {
        if (list.indexOf(e) < 0) {
          list.push(e);
        }
      });
      return list.filter(function(e) { return e.dataset.tabstop === '1'; });
    },
    // Whether the keyboard goes on to a page around the wizard: a host page
    // that frames it, or controls of the page's own beside its forms.
    sharesKeyboard: function() {
      if (window.parent !== window) {
        return true;
      }
      var others = document.querySelectorAll('a[href],button,input,select,textarea,iframe,[tabindex]');
      return Array.prototype.some.call(others, function(e) {
        return e.tabIndex >= 0 && !e.closest('.tw-form,.tw-box') && TessaroDom.canFocus(e);
      });
    },
    focusOn: function(el) {
      TessaroDom.ours = true;
      el.focus();
      TessaroDom.ours = false;
    },
    // The page's elements Tab reaches, in the page's order.
    tabbables: function() {
      var all = document.querySelectorAll('a[href],button,input,select,textarea,iframe,[tabindex]');
      return Array.prototype.filter.call(all, function(e) {
        return e.tabIndex >= 0 && TessaroDom.canFocus(e);
      });
    },
    // Moves the focus in the form's tab order. At its ends, when the page
    // shares the keyboard, the key is left to the browser (false) with every
    // other control of the wizard out of its way for the moment, so that it
    // takes the focus on to the page's next control; otherwise the focus goes
    // round, as in a desktop window.
    tab: function(form, from, back) {
      var list = TessaroDom.stops(form).filter(TessaroDom.canFocus);
      if (!list.length) {
        return true;
      }
      var n = list.length;
      var i = list.indexOf(from);
      if (i === (back ? 0 : n - 1) && TessaroDom.sharesKeyboard()) {
        TessaroDom.passOn(from);
        return false;
      }
      TessaroDom.focusOn(list[i < 0 ? (back ? n - 1 : 0) : (i + (back ? n - 1 : 1)) % n]);
      return true;
    },
    passOn: function(from) {
      var held = TessaroDom.tabbables().filter(function(e) {
        return e !== from && e.closest('.tw-form');
      });
      var indexes = held.map(function(e) { return e.getAttribute('tabindex'); });
      held.forEach(function(e) { e.tabIndex = -1; });
      // Back once the browser has moved the focus, which it does as the key's default.
      setTimeout(function() {
        held.forEach(function(e, k) {
          if (indexes[k] === null) {
            e.removeAttribute('tabindex');
          } else {
            e.setAttribute('tabindex', indexes[k]);
          }
        });
      }, 0);
    },
    // Tab from the page around into the wizard comes to its first stop, and
    // Shift+Tab to its last, whatever the order of the elements in the page.
    onEnter: function(e) {
      if (e.relatedTarget || TessaroDom.pointing || TessaroDom.ours) {
        return;
      }
      var form = TessaroDom.formOf(e.target);
      var page = TessaroDom.tabbables();
      var stops = TessaroDom.stops(form).filter(TessaroDom.canFocus);
      if (!stops.length) {
        return;
      }
      if (e.target === page[0] && e.target !== stops[0]) {
        TessaroDom.focusOn(stops[0]);
      } else if (e.target === page[page.length - 1] && e.target !== stops[stops.length - 1]) {
        TessaroDom.focusOn(stops[stops.length - 1]);
      }
    },
    leaveFocus: function(el) {
      var active = document.activeElement;
      if (!el || !active || !el.contains(active)) {
        return;
      }
      var form = TessaroDom.formOf(el);
      var list = form ? TessaroDom.stops(form) : [];
      var i = list.indexOf(active);
      for (var k = 1; k <= list.length; ++k) {
        var next = list[(i + k + list.length) % list.length];
        if (!el.contains(next) && TessaroDom.canFocus(next)) {
          TessaroDom.focusOn(next);
          return;
        }
      }
      active.blur();
    },
    activate: function(form, takeFocus) {
      form.style.zIndex = ++TessaroDom.z;
      // In a frame the keyboard is the host page's until the visitor brings it here.
      if (!takeFocus || (window.parent !== window && !document.hasFocus())) {
        return;
      }
      var active = document.activeElement;
      if (active && active !== form && form.contains(active)) {
        return;
      }
      var last = TessaroDom.lastFocus.get(form);
      if (last && form.contains(last) && TessaroDom.canFocus(last)) {
        TessaroDom.focusOn(last);
        return;
      }
      var list = TessaroDom.stops(form).filter(TessaroDom.canFocus);
      if (list.length) {
        TessaroDom.focusOn(list[0]);
      }
    },
    // The form in the middle of the window, again at every resize and turn of
    // the screen; the page's main form also scaled down, in its proportions,
    // where the window is smaller than it. Other forms keep their size, as a
    // desktop keeps a window's.
    centre: function(form) {
      var width = form.offsetWidth;
      var height = form.offsetHeight;
      var fit = form.dataset.centred === 'fit' && width && height;
      var area = fit ? TessaroDom.layoutViewport() : TessaroDom.viewport();
      var scale = fit ? Math.min(1, area.width / width, area.height / height) : 1;
      form.style.transformOrigin = '0 0';
      form.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
      form.style.left = area.left + Math.max(0, Math.trunc((area.width - width * scale) / 2)) + 'px';
      form.style.top = area.top + Math.max(0, Math.trunc((area.height - height * scale) / 2)) + 'px';
    },
    // The window's area in the page, as a desktop's work area: scroll bars
    // are the page's, as a taskbar is not the desktop's.
    viewport: function() {
      return { left: scrollX, top: scrollY, width: innerWidth, height: innerHeight };
    },
    // The area a page's content is fitted to: the layout viewport a phone's
    // viewport setting asks for, not the larger one it would lay out for
    // content wider than it (innerWidth), and without scroll bars.
    layoutViewport: function() {
      var root = document.documentElement;
      return { left: scrollX, top: scrollY, width: root.clientWidth, height: root.clientHeight };
    },
    keepCentred: function(form, fit) {
      form.dataset.centred = fit ? 'fit' : '1';
      TessaroDom.centre(form);
    },
    onResize: function() {
      document.querySelectorAll('.tw-form[data-centred]').forEach(TessaroDom.centre);
    },
    // Tells the pictures when the screen's density changes (a zoom, another
    // screen), so that they are drawn anew at it. Browsers tell of it in
    // different ways: a media query's change, a resize, the page's size in
    // device pixels.
    checkPixelRatio: function() {
      if (devicePixelRatio === TessaroDom.ratio) {
        return;
      }
      TessaroDom.ratio = devicePixelRatio;
      document.querySelectorAll('.tw-image').forEach(function(image) {
        if (image.twId) {
          TessaroDom.post(image.twId, TessaroEvent.evPixelRatio, 0);
        }
      });
      TessaroDom.watchResolution();
    },
    watchResolution: function() {
      var query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
      query.addEventListener('change', TessaroDom.checkPixelRatio, { once: true });
    },
    watchPixelRatio: function() {
      TessaroDom.ratio = devicePixelRatio;
      TessaroDom.watchResolution();
      if (typeof ResizeObserver !== 'undefined') {
        var observer = new ResizeObserver(TessaroDom.checkPixelRatio);
        try {
          observer.observe(document.documentElement, { box: 'device-pixel-content-box' });
        } catch (error) {
          observer.observe(document.documentElement);
        }
      }
    },
    // Screen readers say the text when they are done with what they are saying.
    announce: function(text) {
      var live = TessaroDom.live;
      // A text the same as the last is said again only when it is new to the region.
      live.textContent = '';
      setTimeout(function() { live.textContent = text; }, 50);
    },
    remove: function(id) {
      var e = TessaroDom.el(id);
      if (!e) {
        return;
      }
      [e].concat(Array.from(e.querySelectorAll('*'))).forEach(function(x) {
        if (x.twId) {
          TessaroDom.els[x.twId] = null;
          var d = document.getElementById('tw-desc-' + x.twId);
          if (d) {
            d.remove();
          }
        }
      });
      if (TessaroDom.hintAt && e.contains(TessaroDom.hintAt)) {
        TessaroDom.hideHint();
        TessaroDom.hintAt = null;
      }
      e.remove();
    },
    // The hint's element, the one the page shows over every control.
    hintElement: function() {
      return TessaroDom.tip;
    },
    hintShowing: function() {
      return TessaroDom.tip.style.display === 'block';
    },
    hideHint: function() {
      clearTimeout(TessaroDom.hintTimer);
      clearTimeout(TessaroDom.hideTimer);
      TessaroDom.hintTimer = 0;
      TessaroDom.hideTimer = 0;
      TessaroDom.tip.style.display = 'none';
    },
    showHint: function(c) {
      TessaroDom.hintTimer = 0;
      if (!c.isConnected || !c.dataset.hint) {
        return;
      }
      var t = TessaroDom.tip;
      var mouse = TessaroDom.mouse;
      t.textContent = c.dataset.hint;
      t.style.display = 'block';
      var x = Math.max(0, Math.min(mouse[0], innerWidth - t.offsetWidth));
      var y = mouse[1] + 20;
      if (y + t.offsetHeight > innerHeight) {
        y = Math.max(0, mouse[1] - 4 - t.offsetHeight);
      }
      t.style.left = x + 'px';
      t.style.top = y + 'px';
      TessaroDom.hideTimer = setTimeout(TessaroDom.hideHint, TessaroDom.hintHidePause);
    },
    openBox: function(caption, text, owner, waits) {
      var n = ++TessaroDom.boxes;
      var d = document.createElement('dialog');
      d.className = 'tw-box';
      d.style.font = TessaroDom.uiFont;
      d.setAttribute('role', 'alertdialog');
      d.dataset.owner = owner;
      d.dataset.icon = 'error';
      var title = document.createElement('div');
      title.className = 'tw-box-title';
      title.id = 'tw-box-title-' + n;
      title.textContent = caption;
      var body = document.createElement('div');
      body.className = 'tw-box-body';
      var icon = document.createElement('div');
      icon.className = 'tw-box-icon';
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = '\u00D7';
      var message = document.createElement('p');
      message.className = 'tw-box-text';
      message.id = 'tw-box-text-' + n;
      message.textContent = text;
      body.append(icon, message);
      var buttons = document.createElement('div');
      buttons.className = 'tw-box-buttons';
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.addEventListener('click', function() {
        d.close();
        // A program that does not wait for the OK leaves the box to the page.
        if (!waits) {
          TessaroDom.remove(TessaroDom.idOf(d));
        }
      });
      buttons.append(ok);
      d.append(title, body, buttons);
      d.setAttribute('aria-labelledby', title.id);
      d.setAttribute('aria-describedby', message.id);
      document.body.appendChild(d);
      TessaroDom.hideHint();
      d.showModal();
      ok.focus();
      return TessaroDom.add(d);
    },
    setHint: function(id, focus, text) {
      var e = TessaroDom.el(id);
      var f = TessaroDom.el(focus) || e;
      if (!e) {
        return;
      }
      var d = document.getElementById('tw-desc-' + id);
      if (!text) {
        delete e.dataset.hint;
        f.removeAttribute('aria-describedby');
        if (d) {
          d.remove();
        }
        if (TessaroDom.hintAt === e) {
          TessaroDom.hideHint();
        }
        return;
      }
      e.dataset.hint = text;
      // Screen readers hear the hint as the control's description, whenever they come to it.
      if (!d) {
        d = document.createElement('span');
        d.id = 'tw-desc-' + id;
        TessaroDom.descs.appendChild(d);
      }
      d.textContent = text;
      f.setAttribute('aria-describedby', d.id);
    },
    setLines: function(e, lines, lineHeight) {
      var rows = lines.map(function(line, i) {
        var row = document.createElement('div');
        row.className = 'tw-line tw-shown';
        row.style.top = i * lineHeight + 'px';
        row.style.lineHeight = lineHeight + 'px';
        row.dataset.text = line;
        return row;
      });
      e.replaceChildren.apply(e, rows);
    },

    onKeyDown: function(e) {
      var t = e.target;
      // A hint goes with any key, Escape among them, as desktop hints do.
      TessaroDom.hideHint();
      if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        var form = TessaroDom.formOf(t);
        if (form && TessaroDom.tab(form, t, e.shiftKey)) {
          e.preventDefault();
        }
        return;
      }
      if (e.key === 'Enter' && t.classList) {
        if (t.classList.contains('tw-button')) {
          // The browser clicks a focused button on Enter, at once as Windows does, and the
          // click comes in through the click listener alone: an engine that clicks on
          // Enter even when the key is handled here cannot press the button twice. A held
          // key clicks once, and Enter with a modifier not at all.
          if (e.repeat || e.ctrlKey || e.shiftKey || e.altKey || e.metaKey) {
            e.preventDefault();
          }
        } else if (t.classList.contains('tw-list')) {
          // Enter on a list is no choice; no button is the window's default.
          e.preventDefault();
        }
      }
    },
    onClick: function(e) {
      var b = e.target.closest ? e.target.closest('.tw-button') : null;
      if (b && !b.disabled) {
        TessaroDom.post(b.twId, TessaroEvent.evClick, 0);
      }
    },
    onChange: function(e) {
      var s = e.target;
      if (s.classList && s.classList.contains('tw-list')) {
        TessaroDom.post(s.twId, TessaroEvent.evChange, 0);
      }
    },
    onMouseDown: function(e) {
      TessaroDom.hideHint();
      // The focus a click gives is the visitor's choice, not a step of Tab.
      TessaroDom.pointing = true;
      setTimeout(function() { TessaroDom.pointing = false; }, 0);
      var form = TessaroDom.formOf(e.target);
      if (!form) {
        return;
      }
      form.style.zIndex = ++TessaroDom.z;
      // As on the desktop, a click on what takes no focus leaves the focus where it is.
      if (!e.target.closest('button,select,input,label')) {
        e.preventDefault();
      }
    },
    onFocusIn: function(e) {
      var form = TessaroDom.formOf(e.target);
      if (form) {
        TessaroDom.lastFocus.set(form, e.target);
        TessaroDom.onEnter(e);
      }
    },
    onMouseMove: function(e) {
      TessaroDom.mouse = [e.clientX, e.clientY];
    },
    onMouseOver: function(e) {
      TessaroDom.mouse = [e.clientX, e.clientY];
      var c = e.target.closest ? e.target.closest('[data-hint]') : null;
      if (c === TessaroDom.hintAt) {
        return;
      }
      TessaroDom.hideHint();
      TessaroDom.hintAt = c;
      var form = TessaroDom.formOf(c);
      if (c && form && form.dataset.showhint === '1') {
        TessaroDom.hintTimer = setTimeout(function() { TessaroDom.showHint(c); }, TessaroDom.hintPause);
      }
    },
    onMouseLeave: function() {
      TessaroDom.hideHint();
      TessaroDom.hintAt = null;
    },

    setup: function(uiFont) {
      if (TessaroDom.ready) {
        return;
      }
      TessaroDom.ready = true;
      TessaroDom.tabOrders = new WeakMap();
      TessaroDom.lastFocus = new WeakMap();
      TessaroDom.uiFont = uiFont;
      var tip = TessaroDom.tip = document.createElement('div');
      tip.className = 'tw-hint';
      tip.style.font = uiFont;
      tip.setAttribute('aria-hidden', 'true');
      document.body.appendChild(tip);
      var descs = TessaroDom.descs = document.createElement('div');
      descs.hidden = true;
      document.body.appendChild(descs);
      var live = TessaroDom.live = document.createElement('div');
      live.className = 'tw-sr';
      live.setAttribute('aria-live', 'polite');
      document.body.appendChild(live);
      window.addEventListener('resize', TessaroDom.onResize);
      window.addEventListener('resize', TessaroDom.checkPixelRatio);
      TessaroDom.watchPixelRatio();
      var listen = [['keydown', TessaroDom.onKeyDown], ['click', TessaroDom.onClick],
        ['change', TessaroDom.onChange], ['mousedown', TessaroDom.onMouseDown], ['focusin', TessaroDom.onFocusIn],
        ['mousemove', TessaroDom.onMouseMove], ['mouseover', TessaroDom.onMouseOver]];
      listen.forEach(function(l) { document.addEventListener(l[0], l[1], true); });
      document.addEventListener('mouseleave', TessaroDom.onMouseLeave);
    },
  },

  web_ctl_setup__deps: ['$TessaroDom'],
  web_ctl_setup: function(uiFont) {
    TessaroDom.setup(UTF8ToString(uiFont));
  },

  web_ctl_create__deps: ['$TessaroDom'],
  web_ctl_create: function(tag, cssClass, parent) {
    var el = document.createElement(UTF8ToString(tag));
    el.className = UTF8ToString(cssClass);
    var p = parent ? TessaroDom.el(parent) : document.body;
    if (p) {
      p.appendChild(el);
    }
    return TessaroDom.add(el);
  },

  web_ctl_remove__deps: ['$TessaroDom'],
  web_ctl_remove: function(id) {
    TessaroDom.remove(id);
  },

  web_ctl_alive__deps: ['$TessaroDom'],
  web_ctl_alive: function(id) {
    return TessaroDom.el(id) ? 1 : 0;
  },

  web_ctl_set_style__deps: ['$TessaroDom'],
  web_ctl_set_style: function(id, property, value) {
    var e = TessaroDom.el(id);
    if (e) {
      e.style.setProperty(UTF8ToString(property), UTF8ToString(value));
    }
  },

  web_ctl_style_px__deps: ['$TessaroDom'],
  web_ctl_style_px: function(id, property) {
    var e = TessaroDom.el(id);
    return e ? (parseInt(e.style.getPropertyValue(UTF8ToString(property)), 10) || 0) : 0;
  },

  web_ctl_set_attribute__deps: ['$TessaroDom'],
  web_ctl_set_attribute: function(id, name, value) {
    var e = TessaroDom.el(id);
    if (!e) {
      return;
    }
    if (value) {
      e.setAttribute(UTF8ToString(name), UTF8ToString(value));
    } else {
      e.removeAttribute(UTF8ToString(name));
    }
  },

  web_ctl_keep_attribute__deps: ['$TessaroDom'],
  web_ctl_keep_attribute: function(id, name) {
    var e = TessaroDom.el(id);
    return TessaroDom.keep(e && e.getAttribute(UTF8ToString(name)));
  },

  web_ctl_keep_text__deps: ['$TessaroDom'],
  web_ctl_keep_text: function(id) {
    var e = TessaroDom.el(id);
    return TessaroDom.keep(e ? e.textContent : '');
  },

  web_ctl_copy_kept__deps: ['$TessaroDom'],
  web_ctl_copy_kept: function(buffer, bytes) {
    stringToUTF16(TessaroDom.kept, buffer, bytes);
  },

  web_ctl_set_text__deps: ['$TessaroDom'],
  web_ctl_set_text: function(id, text) {
    var e = TessaroDom.el(id);
    if (e) {
      e.textContent = UTF8ToString(text);
    }
  },

  web_ctl_set_lines__deps: ['$TessaroDom'],
  web_ctl_set_lines: function(id, text, lineHeight) {
    var e = TessaroDom.el(id);
    var joined = UTF8ToString(text);
    if (e) {
      TessaroDom.setLines(e, joined ? joined.split('\n') : [], lineHeight);
    }
  },

  web_ctl_offset__deps: ['$TessaroDom'],
  web_ctl_offset: function(id, height) {
    var e = TessaroDom.el(id);
    return e ? (height ? e.offsetHeight : e.offsetWidth) : 0;
  },

  web_ctl_viewport_box__deps: ['$TessaroDom'],
  web_ctl_viewport_box: function(id, out) {
    var r = TessaroDom.viewport();
    if (id) {
      var e = TessaroDom.el(id);
      r = e ? e.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    }
    HEAP32.set([r.left, r.top, r.width, r.height].map(Math.round), out >> 2);
  },

  web_ctl_shown__deps: ['$TessaroDom'],
  web_ctl_shown: function(id) {
    var e = TessaroDom.el(id);
    // A form the program has not shown is known from its own style, without
    // the page's styles worked out anew; then the style, before any layout.
    var form = e && TessaroDom.formOf(e);
    if (!e || !e.isConnected || (form && form.style.visibility !== 'visible')) {
      return 0;
    }
    return getComputedStyle(e).visibility === 'visible' && e.getClientRects().length > 0 ? 1 : 0;
  },

  web_ctl_focus_query__deps: ['$TessaroDom'],
  web_ctl_focus_query: function(id, within) {
    var a = document.activeElement;
    if (!id) {
      return a && a !== document.body ? 1 : 0;
    }
    var e = TessaroDom.el(id);
    return e && a && (within ? e.contains(a) : a === e) ? 1 : 0;
  },

  web_ctl_focus__deps: ['$TessaroDom'],
  web_ctl_focus: function(id) {
    var e = TessaroDom.el(id);
    if (e) {
      TessaroDom.focusOn(e);
    }
  },

  web_ctl_leave_focus__deps: ['$TessaroDom'],
  web_ctl_leave_focus: function(id) {
    TessaroDom.leaveFocus(TessaroDom.el(id));
  },

  web_ctl_activate_form__deps: ['$TessaroDom'],
  web_ctl_activate_form: function(id, takeFocus) {
    var form = TessaroDom.el(id);
    if (form) {
      TessaroDom.activate(form, takeFocus);
    }
  },

  web_ctl_set_tab_stops__deps: ['$TessaroDom'],
  web_ctl_set_tab_stops: function(form, ids, count) {
    var f = TessaroDom.el(form);
    if (f) {
      TessaroDom.tabOrders.set(f, Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count)));
    }
  },

  // 0: the selected row, 1: the number of rows, 2: whether the list is open.
  web_ctl_list_query__deps: ['$TessaroDom'],
  web_ctl_list_query: function(id, what) {
    var s = TessaroDom.el(id);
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
  },

  web_ctl_list_select__deps: ['$TessaroDom'],
  web_ctl_list_select: function(id, index) {
    var s = TessaroDom.el(id);
    if (s) {
      s.selectedIndex = index >= 0 && index < s.options.length ? index : -1;
    }
  },

  web_ctl_list_add__deps: ['$TessaroDom'],
  web_ctl_list_add: function(id, text) {
    var s = TessaroDom.el(id);
    if (!s) {
      return;
    }
    // The browser selects the first item added to an empty list; the selection is the program's to make.
    var selected = s.selectedIndex;
    var o = document.createElement('option');
    o.textContent = UTF8ToString(text);
    s.appendChild(o);
    s.selectedIndex = selected;
  },

  web_ctl_list_clear__deps: ['$TessaroDom'],
  web_ctl_list_clear: function(id) {
    var s = TessaroDom.el(id);
    if (s) {
      s.replaceChildren();
      s.selectedIndex = -1;
    }
  },

  web_ctl_keep_option__deps: ['$TessaroDom'],
  web_ctl_keep_option: function(id, index) {
    var s = TessaroDom.el(id);
    return TessaroDom.keep(s && index >= 0 && index < s.options.length ? s.options[index].text : '');
  },

  // 0: checked, 1: disabled (or in an inert part of the page).
  web_ctl_flag__deps: ['$TessaroDom'],
  web_ctl_flag: function(id, which) {
    var e = TessaroDom.el(id);
    if (!e) {
      return 0;
    }
    return (which === 0 ? e.checked : e.matches(':disabled') || !!e.closest('[inert]')) ? 1 : 0;
  },

  web_ctl_set_flag__deps: ['$TessaroDom'],
  web_ctl_set_flag: function(id, which, value) {
    var e = TessaroDom.el(id);
    if (!e) {
      return;
    }
    if (which === 0) {
      e.checked = !!value;
    } else {
      e.disabled = !!value;
    }
  },

  web_ctl_set_hint_timing__deps: ['$TessaroDom'],
  web_ctl_set_hint_timing: function(pause, hidePause) {
    TessaroDom.hintPause = pause;
    TessaroDom.hintHidePause = hidePause;
  },

  // 0: the pause, 1: the time shown, 2: whether a hint shows, 3: its text kept.
  web_ctl_hint_query__deps: ['$TessaroDom'],
  web_ctl_hint_query: function(what) {
    switch (what) {
    case 0:
      return TessaroDom.hintPause;
    case 1:
      return TessaroDom.hintHidePause;
    case 2:
      return TessaroDom.hintShowing() ? 1 : 0;
    default:
      return TessaroDom.keep(TessaroDom.hintShowing() ? TessaroDom.tip.textContent : '');
    }
  },

  web_ctl_hide_hint__deps: ['$TessaroDom'],
  web_ctl_hide_hint: function() {
    TessaroDom.hideHint();
  },

  web_ctl_take_event__deps: ['$TessaroDom'],
  web_ctl_take_event: function(out) {
    var q = TessaroDom.queue.shift();
    if (!q) {
      return 0;
    }
    HEAP32.set(q, out >> 2);
    return 1;
  },

  web_ctl_post_call__deps: ['$TessaroDom'],
  web_ctl_post_call: function(handle) {
    TessaroDom.post(handle, TessaroEvent.evPostedCall, 0);
  },

  web_ctl_start_interval__deps: ['$TessaroDom'],
  web_ctl_start_interval: function(handle, ms) {
    return setInterval(function() { TessaroDom.post(handle, TessaroEvent.evInterval, 0); }, ms);
  },

  web_ctl_stop_interval: function(timer) {
    clearInterval(timer);
  },

  web_ctl_keep_centred__deps: ['$TessaroDom'],
  web_ctl_keep_centred: function(id, fit) {
    var form = TessaroDom.el(id);
    if (form) {
      TessaroDom.keepCentred(form, fit);
    }
  },

  web_ctl_announce__deps: ['$TessaroDom'],
  web_ctl_announce: function(text) {
    TessaroDom.announce(UTF8ToString(text));
  },

  web_ctl_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  // The languages the browser's settings ask pages for, most wanted first;
  // a browser without the list gives its one language.
  web_ctl_keep_languages__deps: ['$TessaroDom'],
  web_ctl_keep_languages: function() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    return TessaroDom.keep(Array.prototype.filter.call(wanted, Boolean).join(','));
  },

  web_ctl_set_language: function(tag) {
    document.documentElement.lang = UTF8ToString(tag);
  },

  web_ctl_open_box__deps: ['$TessaroDom', 'web_ctl_box_waits'],
  web_ctl_open_box: function(caption, text, owner) {
    return TessaroDom.openBox(UTF8ToString(caption), UTF8ToString(text), owner, _web_ctl_box_waits());
  },

  // 1 when the program has Asyncify and can wait for a box's OK (see the end of the file).
  web_ctl_box_waits: function() {
    return 1;
  },

  web_ctl_box_open__deps: ['$TessaroDom'],
  web_ctl_box_open: function(id) {
    var d = TessaroDom.el(id);
    return d && d.open ? 1 : 0;
  },

  web_ctl_set_hint__deps: ['$TessaroDom'],
  web_ctl_set_hint: function(id, focus, hint) {
    TessaroDom.setHint(id, focus, UTF8ToString(hint));
  },

  web_ctl_labelled_by__deps: ['$TessaroDom'],
  web_ctl_labelled_by: function(id, label) {
    var e = TessaroDom.el(id);
    var l = TessaroDom.el(label);
    if (e && l) {
      l.id = l.id || 'tw-' + label;
      e.setAttribute('aria-labelledby', l.id);
    }
  },

  web_ctl_open_address: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },
};

// This file is read by emscripten's compiler, where the link's settings are
// names: a program linked without Asyncify cannot wait for a box.
if (typeof ASYNCIFY !== 'undefined' && !ASYNCIFY) {
  TessaroDomLibrary.web_ctl_box_waits = function() {
    return 0;
  };
}

mergeInto(LibraryManager.library, TessaroDomLibrary);
