"""The browsers the end-to-end run drives the page in, behind one interface.

Each engine opens one browser for the whole run and offers the same few
things: going to an address, the viewport's size, a script's value, trusted
keys and clicks, a screenshot, the requests the page made and the windows it
opened, and the texts a screen reader reads. What an engine's protocol cannot
do is said by its flags, and the run covers that path in the other engine.
"""

import os
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import chromium  # noqa: E402
import firefox  # noqa: E402

Timeout = chromium.Timeout
ProtocolError = chromium.ProtocolError


@dataclass
class Window:
    """A window the page opened: its address, whether it can reach the page
    that opened it, and whether it opened from the visitor's own action (None
    where the engine does not say)."""
    address: str
    target: str
    reaches_opener: bool
    from_click: object


class ChromiumEngine:
    name = "chromium"
    # The DevTools protocol's keys activate a focused button as a person's do.
    presses_buttons_by_key = True
    has_accessibility_tree = True
    # Its open <select> list is a popup its screenshots show.
    shows_open_list = True

    def __init__(self, deadline, on_console, width, height, languages=None):
        self.browser = chromium.Browser(deadline=deadline, on_console=on_console, languages=languages)
        try:
            for method in ("Page.enable", "Network.enable"):
                self.browser.call(method)
            self.browser.call("Target.setDiscoverTargets", discover=True)
            self.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
            self.set_viewport(width, height)
        except BaseException:
            self.browser.close()
            raise
        self._opens = []
        self._targets = []

    def close(self):
        self.browser.close()

    def set_viewport(self, width, height):
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                          mobile=False)

    def navigate(self, url):
        self.browser.call("Page.navigate", url=url)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def key(self, key, modifiers=0):
        self.browser.key(key, modifiers)

    def click(self, x, y):
        self.browser.click(x, y)

    def screenshot(self, x, y, width, height):
        # A round trip first, so that the picture is of what the page has done so far.
        self.browser.call("Runtime.evaluate", expression="0")
        return self.browser.screenshot(x, y, width, height)

    def take_events(self):
        """(addresses requested, windows opened) since the last call."""
        self.browser.pump()
        requests = []
        for event in list(self.browser.events):
            method = event["method"]
            if method == "Network.requestWillBeSent":
                requests.append(event["params"]["request"]["url"])
            elif method == "Page.windowOpen":
                self._opens.append(event["params"])
            elif method == "Target.targetCreated":
                info = event["params"]["targetInfo"]
                if info["type"] == "page" and info.get("openerId"):
                    self._targets.append(info)
                    # Closed at once: nothing of it is needed, and nothing should load.
                    self.browser.call("Target.closeTarget", targetId=info["targetId"])
            else:
                continue
            self.browser.events.remove(event)
        windows = []
        while self._opens and self._targets:
            opened, target = self._opens.pop(0), self._targets.pop(0)
            windows.append(Window(opened["url"], opened["windowName"],
                                  "noopener" not in opened["windowFeatures"] or target["canAccessOpener"],
                                  opened.get("userGesture", False)))
        return requests, windows

    def readable_texts(self):
        return [name for role, name in self.accessible_names() if role == "StaticText"]

    def accessible_names(self):
        """(role, name) of every node of the accessibility tree a screen reader reads."""
        tree = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value", "")) for n in tree
                if not n.get("ignored") and n.get("role", {}).get("value") not in ("InlineTextBox",)]


# The page's texts in the order a screen reader meets them, as Firefox's
# protocol has no accessibility tree to read: each shown element's text and
# the text its stylesheet puts before it (a string or an attribute's value),
# unless it is hidden from screen readers.
_READABLE_TEXTS = """(() => {
  const texts = [];
  const generated = (element) => {
    const content = getComputedStyle(element, "::before").content;
    const attribute = /^attr\\(([-\\w]+)\\)$/.exec(content);
    if (attribute) {
      return element.getAttribute(attribute[1]) || "";
    }
    return /^".*"$/.test(content) ? JSON.parse(content) : "";
  };
  for (const element of document.body.querySelectorAll("*")) {
    if (!element.checkVisibility({ visibilityProperty: true }) || element.closest('[aria-hidden="true"]')) {
      continue;
    }
    const own = [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data);
    for (const text of [generated(element), ...own]) {
      if (text.trim()) {
        texts.push(text.trim());
      }
    }
  }
  return texts;
})()"""


class FirefoxEngine:
    name = "firefox"
    # Headless Firefox under BiDi does not activate a focused <button> on
    # Enter or Space (the key events arrive, trusted, but no click follows),
    # so a key pressed on a button, Enter on a link button opening its
    # address once among them, is checked in Chromium alone.
    presses_buttons_by_key = False
    has_accessibility_tree = False
    # Its open <select> list is drawn by the browser outside the page.
    shows_open_list = False

    def __init__(self, deadline, on_console, width, height):
        self.browser = firefox.Browser(deadline=deadline, on_console=on_console)
        try:
            self.browser.call("session.subscribe", events=[
                "browsingContext.contextCreated", "browsingContext.navigationStarted", "network.beforeRequestSent"])
            self.set_viewport(width, height)
        except BaseException:
            self.browser.close()
            raise
        # Windows the page opened, by context, until their address is known.
        self._opening = {}
        self._opened_contexts = set()

    def close(self):
        self.browser.close()

    def set_viewport(self, width, height):
        self.browser.set_viewport(width, height)

    def navigate(self, url):
        self.browser.navigate(url)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def key(self, key, modifiers=0):
        self.browser.key(key, modifiers)

    def click(self, x, y):
        self.browser.click(x, y)

    def screenshot(self, x, y, width, height):
        return self.browser.screenshot(x, y, width, height)

    def take_events(self):
        """(addresses requested, windows opened) since the last call."""
        self.browser.pump()
        events, self.browser.events = self.browser.events, []
        requests, windows = [], []
        for event in events:
            method, params = event["method"], event["params"]
            context = params.get("context")
            if method == "browsingContext.contextCreated":
                if params.get("parent") is None and context != self.browser.context:
                    self._opened_contexts.add(context)
                    self._opening[context] = self.browser.evaluate("window.opener !== null", context=context)
            elif method == "browsingContext.navigationStarted":
                if context in self._opening and params["url"] != "about:blank":
                    # The popup blocker is on (firefox.PREFERENCES): a window that opened at all
                    # opened from the visitor's action; the protocol does not say more.
                    windows.append(Window(params["url"], "_blank", self._opening.pop(context), None))
                    self.browser.call("browsingContext.close", context=context)
            elif method == "network.beforeRequestSent":
                # A data: address is the page's own content, asked of no server.
                if context not in self._opened_contexts and not params["request"]["url"].startswith("data:"):
                    requests.append(params["request"]["url"])
        return requests, windows

    def readable_texts(self):
        return self.browser.evaluate(_READABLE_TEXTS)

    def accessible_names(self):
        raise ProtocolError("Firefox's protocol has no accessibility tree")


ENGINES = {engine.name: engine for engine in (ChromiumEngine, FirefoxEngine)}
