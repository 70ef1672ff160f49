"""Headless Firefox ESR driven through its own WebDriver BiDi agent, offline.

The end-to-end run in the browser (tests/e2e/) drives the page in Firefox as
it does in Chromium (chromium.py): a fresh profile that reaches nothing but
127.0.0.1, one tab, commands and events over the agent's WebSocket, trusted
keys and clicks, screenshots. No WebDriver server of its own is needed: the
browser listens at --remote-debugging-port and speaks BiDi at /session.
"""

import base64
import json
import os
import time

import websocket

from browser_process import BrowserProcess, ProtocolError, Timeout  # noqa: F401 (the runs name them here)
from chromium import decode_png  # noqa: F401 (re-exported for the runs)

FIREFOX = "/usr/bin/firefox-esr"

# Nothing of Firefox's own reaches the network: every address but this
# machine's goes to a proxy on a closed port here, and the services that would
# ask for something (updates, telemetry, remote settings, safe browsing, the
# captive portal and connectivity checks, add-on lists, media plug-ins,
# prefetching) are off. The popup blocker stays on, so that a window opens
# only from the visitor's own action, as in a visitor's browser.
PREFERENCES = {
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.share_proxy_settings": True,
    "network.proxy.allow_hijacking_localhost": False,
    "network.proxy.no_proxies_on": "127.0.0.1",
    "network.trr.mode": 5,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.predictor.enabled": False,
    "network.http.speculative-parallel-limit": 0,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.server": "",
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "services.settings.server": "data:,#remote-settings-off",
    "messaging-system.rsexperimentloader.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.newtabpage.enabled": False,
    "browser.newtab.preload": False,
    "browser.aboutwelcome.enabled": False,
    "browser.search.update": False,
    "dom.disable_open_during_load": True,
    # A page's new tab opens behind it, so that the keys still go to the page.
    "browser.tabs.loadDivertedInBackground": True,
    # An address is opened as it was asked for, not tried over HTTPS first.
    "dom.security.https_first": False,
    "dom.security.https_first_schemeless": False,
    "layout.css.devPixelsPerPx": "1",
}

# DOM key names as WebDriver's key values.
_KEYS = {
    "Enter": "\ue007", "NumpadEnter": "\ue007", "Tab": "\ue004", " ": " ", "Escape": "\ue00c",
    "Backspace": "\ue003", "ArrowDown": "\ue015", "ArrowUp": "\ue013", "ArrowLeft": "\ue012",
    "ArrowRight": "\ue014", "Home": "\ue011", "End": "\ue010", "PageUp": "\ue00e", "PageDown": "\ue00f",
    "Delete": "\ue017", "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a",
}
for _n in range(1, 13):
    _KEYS["F%d" % _n] = chr(0xE031 + _n - 1)


def _key_value(key):
    if key in _KEYS:
        return _KEYS[key]
    if len(key) == 1 and key.isalnum() and key.isascii():
        return key.lower()
    raise ProtocolError("no such key: %r" % key)


def _preferences_file():
    return "".join("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value))
                   for name, value in PREFERENCES.items())


class Browser(BrowserProcess):
    """One headless Firefox with a fresh profile, its first tab and a BiDi session."""

    NAME = "Firefox"

    def __init__(self, deadline=None, on_console=None):
        super().__init__(deadline, on_console, "tessaro-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write(_preferences_file())
        self._start([FIREFOX, "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port=0",
                     "about:blank"], env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
        try:
            port = self._wait_for_profile_file("WebDriverBiDiServer.json", lambda text: int(json.loads(text)["ws_port"]))
            self.socket = websocket.create_connection("ws://127.0.0.1:%d/session" % port, suppress_origin=True,
                                                      timeout=1)
            self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
            self.context = self.call("browsingContext.getTree", maxDepth=0)["contexts"][0]["context"]
            self.call("session.subscribe", events=["log.entryAdded"])
        except BaseException:
            self.close()
            raise

    def _is_event(self, message):
        return message.get("type") == "event"

    def _handle_event(self, message):
        if message.get("method") == "log.entryAdded":
            entry = message["params"]
            self.on_console(entry.get("level", "info"), entry.get("text") or "")
        else:
            self.events.append(message)

    def _error_of(self, answer):
        return "%s: %s" % (answer.get("error"), answer.get("message")) if answer.get("type") == "error" else None

    def evaluate(self, expression, context=None, await_promise=False):
        result = self.call("script.evaluate", expression=expression, target={"context": context or self.context},
                           awaitPromise=await_promise, resultOwnership="none")
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise ProtocolError("in the page: %s" % details.get("text"))
        return _value(result["result"])

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def set_viewport(self, width, height):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=1)

    # ------------------------------------------------------------ input and pictures

    def _perform(self, *sources):
        self.call("input.performActions", context=self.context, actions=list(sources))

    def key(self, key, modifiers=0, held=False):
        """A key pressed and released with modifier keys (Driver.h's bits) held around it."""
        held_keys = [name for bit, name in ((1, "Shift"), (2, "Control"), (4, "Alt")) if modifiers & bit]
        value = _key_value(key)
        actions = [{"type": "keyDown", "value": _KEYS[name]} for name in held_keys]
        actions.append({"type": "keyDown", "value": value})
        if held:
            actions.append({"type": "keyDown", "value": value})
        actions.append({"type": "keyUp", "value": value})
        actions += [{"type": "keyUp", "value": _KEYS[name]} for name in reversed(held_keys)]
        self._perform({"type": "key", "id": "keyboard", "actions": actions})

    def move(self, x, y):
        self._perform(self._mouse([{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"}]))

    def click(self, x, y):
        self._perform(self._mouse([{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                                   {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]))

    @staticmethod
    def _mouse(actions):
        return {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}

    def screenshot(self, x, y, width, height):
        """(width, height, RGBA bytes) of the page's pixels in a rectangle of CSS pixels."""
        result = self.call("browsingContext.captureScreenshot", context=self.context, origin="viewport",
                           clip={"type": "box", "x": x, "y": y, "width": width, "height": height})
        return decode_png(base64.b64decode(result["data"]))


def _value(remote):
    """A BiDi remote value as Python's."""
    kind = remote.get("type")
    value = remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        return float(value) if isinstance(value, str) else value
    if kind in ("string", "boolean"):
        return value
    if kind in ("array", "set"):
        return [_value(item) for item in value or []]
    if kind == "object":
        return {key if isinstance(key, str) else _value(key): _value(item) for key, item in value or []}
    return kind
