// What the web tests see of the page beyond what the program itself asks of
// it, linked only into test programs with --js-library. It reaches the page's
// side of the controls through TessaroDom's own methods (el, idOf,
// hintElement), never through its state.

var TessaroTestLibrary = {
  $TessaroTest__deps: ['$TessaroDom'],
  $TessaroTest: {
    kept: '',
    opened: null,
    realOpen: null,
    changes: 0,
    timerCalls: [],
    hint: [0, 0, 0],
    onChange: null,
    hintOver: null,
    hintObserver: null,
    setInterval: null,
    clearInterval: null,

    // Strings reach C++ as the backend's do: kept here, their length returned, then copied.
    keep: function(text) {
      TessaroTest.kept = text || '';
      return TessaroTest.kept.length;
    },
    // Every text of the element a screen reader reads through: text outside
    // aria-hidden and display:none, and the names given with aria-label.
    readTexts: function(element) {
      var texts = [];
      function walk(node) {
        if (node.nodeType === 3) {
          if (node.data.trim()) {
            texts.push(node.data);
          }
          return;
        }
        if (node.nodeType !== 1 || node.getAttribute('aria-hidden') === 'true'
          || getComputedStyle(node).display === 'none') {
          return;
        }
        var label = node.getAttribute('aria-label');
        if (label && !node.getAttribute('aria-labelledby')) {
          texts.push(label);
        }
        node.childNodes.forEach(walk);
      }
      if (element) {
        element.childNodes.forEach(walk);
      }
      return texts;
    },
  },

  web_test_copy_kept__deps: ['$TessaroTest'],
  web_test_copy_kept: function(buffer, bytes) {
    stringToUTF16(TessaroTest.kept, buffer, bytes);
  },

  web_probe_is_select__deps: ['$TessaroDom'],
  web_probe_is_select: function(id) {
    var e = TessaroDom.el(id);
    return e && e.tagName === 'SELECT' ? 1 : 0;
  },

  // While on, window.open records what it was asked to open and opens nothing.
  web_probe_record_opens__deps: ['$TessaroTest'],
  web_probe_record_opens: function(on) {
    var T = TessaroTest;
    if (on) {
      T.opened = [];
      T.realOpen = T.realOpen || window.open;
      window.open = function(address, target, features) {
        T.opened.push([String(address), String(target), String(features)]);
        return null;
      };
    } else if (T.realOpen) {
      window.open = T.realOpen;
    }
  },

  web_probe_opened_count__deps: ['$TessaroTest'],
  web_probe_opened_count: function() {
    return TessaroTest.opened ? TessaroTest.opened.length : 0;
  },

  // 0: the address, 1: the target, 2: the features.
  web_probe_keep_opened__deps: ['$TessaroTest'],
  web_probe_keep_opened: function(index, field) {
    return TessaroTest.keep(TessaroTest.opened[index][field]);
  },

  // The newest open error box not read yet, marked read; 0 for none.
  web_probe_unseen_box__deps: ['$TessaroDom'],
  web_probe_unseen_box: function() {
    var boxes = Array.from(document.querySelectorAll('dialog.tw-box')).filter(function(d) {
      return d.open && !d.dataset.seen;
    });
    if (!boxes.length) {
      return 0;
    }
    var d = boxes[boxes.length - 1];
    d.dataset.seen = '1';
    return TessaroDom.idOf(d);
  },

  // What the box shows: 0 caption, 1 text, 2 first button's text.
  web_probe_keep_box_text__deps: ['$TessaroDom', '$TessaroTest'],
  web_probe_keep_box_text: function(id, what) {
    var d = TessaroDom.el(id);
    var e = d ? d.querySelector(['.tw-box-title', '.tw-box-text', 'button'][what]) : null;
    return TessaroTest.keep(e ? e.textContent : '');
  },

  // 0 buttons, 1 whether it shows the error icon, 2 its owner's element, 3 whether it is modal, 4 open boxes.
  web_probe_box_fact__deps: ['$TessaroDom'],
  web_probe_box_fact: function(id, what) {
    var d = TessaroDom.el(id);
    if (what === 4) {
      return Array.from(document.querySelectorAll('dialog')).filter(function(b) { return b.open; }).length;
    }
    if (!d) {
      return 0;
    }
    switch (what) {
    case 0:
      return d.querySelectorAll('button').length;
    case 1:
      return d.dataset.icon === 'error' && d.querySelector('.tw-box-icon') ? 1 : 0;
    case 2:
      return parseInt(d.dataset.owner, 10) || 0;
    default:
      return d.matches(':modal') ? 1 : 0;
    }
  },

  web_probe_press_ok__deps: ['$TessaroDom'],
  web_probe_press_ok: function(id) {
    var d = TessaroDom.el(id);
    var ok = d ? d.querySelector('button') : null;
    if (ok) {
      ok.click();
    }
  },

  // Counts the page's own change events and interval calls while the test watches.
  web_test_watch_page__deps: ['$TessaroTest'],
  web_test_watch_page: function(on) {
    var T = TessaroTest;
    if (on) {
      T.changes = 0;
      T.timerCalls = [];
      T.onChange = T.onChange || function() { T.changes++; };
      document.addEventListener('change', T.onChange, true);
      T.setInterval = window.setInterval;
      T.clearInterval = window.clearInterval;
      window.setInterval = function(f, ms) {
        T.timerCalls.push('set ' + ms);
        return T.setInterval.call(window, f, ms);
      };
      window.clearInterval = function(timer) {
        T.timerCalls.push('clear');
        return T.clearInterval.call(window, timer);
      };
    } else {
      document.removeEventListener('change', T.onChange, true);
      window.setInterval = T.setInterval;
      window.clearInterval = T.clearInterval;
    }
  },

  web_test_changes__deps: ['$TessaroTest'],
  web_test_changes: function() {
    return TessaroTest.changes;
  },

  web_test_timer_calls__deps: ['$TessaroTest'],
  web_test_timer_calls: function() {
    return TessaroTest.timerCalls.length;
  },

  // When the pointer came over a control with a hint, and when the hint showed and went, by the page's clock.
  web_test_watch_hint__deps: ['$TessaroDom', '$TessaroTest'],
  web_test_watch_hint: function(on) {
    var T = TessaroTest;
    var tip = TessaroDom.hintElement();
    if (on) {
      T.hint = [0, 0, 0];
      T.hintOver = function(e) {
        if (!T.hint[0] && e.target.closest && e.target.closest('[data-hint]')) {
          T.hint[0] = performance.now();
        }
      };
      document.addEventListener('mouseover', T.hintOver, true);
      T.hintObserver = new MutationObserver(function() {
        var showing = TessaroDom.hintShowing();
        if (showing && !T.hint[1]) {
          T.hint[1] = performance.now();
        } else if (!showing && T.hint[1] && !T.hint[2]) {
          T.hint[2] = performance.now();
        }
      });
      T.hintObserver.observe(tip, { attributes: true, attributeFilter: ['style'] });
    } else {
      document.removeEventListener('mouseover', T.hintOver, true);
      T.hintObserver.disconnect();
    }
  },

  web_test_hint_time__deps: ['$TessaroTest'],
  web_test_hint_time: function(which) {
    return TessaroTest.hint[which];
  },

  // The text a screen reader is given as the element's name through aria-labelledby.
  web_test_keep_labelled_name__deps: ['$TessaroDom', '$TessaroTest'],
  web_test_keep_labelled_name: function(id) {
    var e = TessaroDom.el(id);
    var ids = e ? (e.getAttribute('aria-labelledby') || '').split(' ').filter(Boolean) : [];
    return TessaroTest.keep(ids.map(function(i) {
      var l = document.getElementById(i);
      return l ? l.textContent : '';
    }).join(' '));
  },

  // Every text of the element a screen reader reads through, joined by '|'.
  web_test_keep_read_texts__deps: ['$TessaroDom', '$TessaroTest'],
  web_test_keep_read_texts: function(id) {
    return TessaroTest.keep(TessaroTest.readTexts(TessaroDom.el(id)).join('|'));
  },

  web_test_keep_description__deps: ['$TessaroDom', '$TessaroTest'],
  web_test_keep_description: function(id) {
    var e = TessaroDom.el(id);
    var d = e ? document.getElementById(e.getAttribute('aria-describedby') || '') : null;
    return TessaroTest.keep(d ? d.textContent : '');
  },

  web_test_keep_page_title__deps: ['$TessaroTest'],
  web_test_keep_page_title: function() {
    return TessaroTest.keep(document.title);
  },

  // Has the browser ask pages for other languages, as its settings would:
  // navigator.languages the tags of the ","-joined list (absent for null, as
  // in a browser without it) and navigator.language the one tag. Off puts the
  // browser's own back.
  web_test_set_browser_languages: function(on, list, language) {
    if (!on) {
      delete navigator.languages;
      delete navigator.language;
      return;
    }
    var tags = list ? UTF8ToString(list).split(',').filter(Boolean) : undefined;
    Object.defineProperty(navigator, 'languages', { value: tags && Object.freeze(tags), configurable: true });
    Object.defineProperty(navigator, 'language', { value: UTF8ToString(language), configurable: true });
  },

  web_test_keep_page_language__deps: ['$TessaroTest'],
  web_test_keep_page_language: function() {
    return TessaroTest.keep(document.documentElement.lang);
  },
};

mergeInto(LibraryManager.library, TessaroTestLibrary);
