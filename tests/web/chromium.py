"""Headless Chromium driven through the DevTools protocol, offline.

The web tests' runner (run-in-chromium.py) and the end-to-end run in the
browser (tests/e2e/) share this: a folder served on 127.0.0.1 only, a fresh
Chromium profile, one page, commands and events over its WebSocket, and the
driver's trusted keys, clicks and screenshots (tests/web/Driver.h).
"""

import base64
import functools
import http.server
import json
import os
import struct
import threading
import time
import urllib.request
import zlib

import websocket

from browser_process import BrowserProcess, ProtocolError, Timeout  # noqa: F401 (the runs name them here)

CHROMIUM = "/usr/bin/chromium"


class FolderServer:
    """Serves a folder on 127.0.0.1 at a free port, plus pages made in memory.

    `headers` go with every answer (a site's Content-Security-Policy); paths in
    `missing` are answered 404, as a site that lost a file would."""

    def __init__(self, folder, pages=None, headers=None, missing=()):
        pages = dict(pages or {})
        headers = dict(headers or {})
        missing = set(missing)
        requests = []
        self.requests = requests

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                                  **{".wasm": "application/wasm", ".js": "text/javascript"})

            def do_GET(self):
                requests.append(self.path)
                path = self.path.split("?", 1)[0]
                if path in missing:
                    self.send_error(404)
                    return
                if path in pages:
                    body = pages[path].encode("utf-8")
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                super().do_GET()

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                for name, value in headers.items():
                    self.send_header(name, value)
                super().end_headers()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.origin = "http://127.0.0.1:%d" % self.port
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser(BrowserProcess):
    """One headless Chromium with a fresh profile and the page it opened."""

    NAME = "Chromium"

    def __init__(self, scale=1, width=800, height=600, deadline=None, on_console=None, languages=None,
                 switches=()):
        """`languages`, most wanted first, are what the browser asks pages for (navigator.languages and
        the Accept-Language header), as a visitor's language settings would have it. `switches` are
        further command-line switches."""
        super().__init__(deadline, on_console, "tessaro-chromium-")
        # --lang would name the browser's own language, which headless Chromium does not hand to pages.
        asked = ["--accept-lang=" + ",".join(languages)] if languages else []
        self._start(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-default-apps", "--disable-extensions", "--mute-audio",
             # Offline: no name but this machine's resolves, so a page that asks for
             # anything else (a link's address opened in a new window) gets an error page.
             "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
             "--force-device-scale-factor=%s" % scale, "--window-size=%d,%d" % (width, height),
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile] + asked + list(switches)
            + ["about:blank"])
        try:
            port = self._wait_for_profile_file("DevToolsActivePort", _active_port)
            page = self._wait_for_page(port)
            self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True,
                                                      timeout=1)
        except BaseException:
            self.close()
            raise

    def _wait_for_page(self, port):
        while True:
            self._remaining()
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=5) as answer:
                targets = json.load(answer)
            pages = [t for t in targets if t.get("type") == "page"]
            if pages:
                return pages[0]
            time.sleep(0.02)

    def _is_event(self, message):
        return "method" in message

    def _handle_event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            params = message["params"]
            text = " ".join(_console_text(arg) for arg in params["args"])
            self.on_console(params["type"], text)
        else:
            self.events.append(message)

    def _error_of(self, answer):
        return answer["error"].get("message") if "error" in answer else None

    def next_event(self, methods):
        """Waits for the next event whose method is among `methods`; other events are kept."""
        while True:
            for index, event in enumerate(self.events):
                if event["method"] in methods:
                    return self.events.pop(index)
            message = self._receive()
            if message is not None and "method" in message:
                self._handle_event(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise ProtocolError("in the page: %s" % details.get("exception", {}).get("description",
                                                                                  details.get("text")))
        return result["result"].get("value")

    # ------------------------------------------------------------ input and pictures

    def key(self, key, modifiers=0, held=False):
        """A key pressed and released with modifier keys (Driver.h's bits) held around it."""
        held_modifiers = 0
        pressed = []
        for bit, name in ((1, "Shift"), (2, "Control"), (4, "Alt")):
            if modifiers & bit:
                held_modifiers |= _CDP_MODIFIER[name]
                self._key_event("keyDown", _key_fields(name, 0), held_modifiers)
                pressed.append(name)
        fields = _key_fields(key, held_modifiers)
        self._key_event("keyDown", fields, held_modifiers)
        if held:
            self._key_event("keyDown", fields, held_modifiers, repeat=True)
        self._key_event("keyUp", fields, held_modifiers)
        for name in reversed(pressed):
            held_modifiers &= ~_CDP_MODIFIER[name]
            self._key_event("keyUp", _key_fields(name, 0), held_modifiers)

    def _key_event(self, kind, fields, modifiers, repeat=False):
        params = {"type": kind, "modifiers": modifiers, "key": fields["key"], "code": fields["code"],
                  "windowsVirtualKeyCode": fields["keyCode"], "nativeVirtualKeyCode": fields["keyCode"],
                  "autoRepeat": repeat, "location": fields.get("location", 0)}
        if kind == "keyDown" and fields.get("text") and not modifiers & (_CDP_MODIFIER["Control"]
                                                                          | _CDP_MODIFIER["Alt"]):
            params["text"] = fields["text"]
            params["unmodifiedText"] = fields["text"]
        elif kind == "keyDown":
            params["type"] = "rawKeyDown"
        self.call("Input.dispatchKeyEvent", **params)

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none", buttons=0)

    def click(self, x, y):
        self.move(x, y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0,
                  clickCount=1)

    def screenshot(self, x, y, width, height):
        """(width, height, RGBA bytes) of the page's device pixels in a rectangle of CSS pixels."""
        result = self.call("Page.captureScreenshot", format="png", fromSurface=True,
                           clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
        return decode_png(base64.b64decode(result["data"]))


_CDP_MODIFIER = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}

# DOM key name: (code, Windows virtual key code, text typed)
_KEYS = {
    "Enter": ("Enter", 13, "\r"), "NumpadEnter": ("NumpadEnter", 13, "\r"), "Tab": ("Tab", 9, ""),
    " ": ("Space", 32, " "), "Escape": ("Escape", 27, ""), "Backspace": ("Backspace", 8, ""),
    "ArrowDown": ("ArrowDown", 40, ""), "ArrowUp": ("ArrowUp", 38, ""), "ArrowLeft": ("ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", 39, ""), "Home": ("Home", 36, ""), "End": ("End", 35, ""),
    "PageUp": ("PageUp", 33, ""), "PageDown": ("PageDown", 34, ""), "Delete": ("Delete", 46, ""),
    "Shift": ("ShiftLeft", 16, ""), "Control": ("ControlLeft", 17, ""), "Alt": ("AltLeft", 18, ""),
}
for _n in range(1, 13):
    _KEYS["F%d" % _n] = ("F%d" % _n, 111 + _n, "")


def _active_port(text):
    """The port in Chromium's DevToolsActivePort file, once both its lines are written."""
    lines = text.split("\n")
    return int(lines[0]) if len(lines) >= 2 and lines[0].strip() else None


def _key_fields(key, modifiers):
    if key in _KEYS:
        code, key_code, text = _KEYS[key]
        fields = {"key": "Enter" if key == "NumpadEnter" else key, "code": code, "keyCode": key_code, "text": text}
        if key == "NumpadEnter":
            fields["location"] = 3
        elif key in ("Shift", "Control", "Alt"):
            fields["location"] = 1
        return fields
    if len(key) == 1 and key.isalnum() and key.isascii():
        if key.isdigit():
            return {"key": key, "code": "Digit" + key, "keyCode": ord(key), "text": key}
        shown = key.upper() if modifiers & _CDP_MODIFIER["Shift"] else key.lower()
        return {"key": shown, "code": "Key" + key.upper(), "keyCode": ord(key.upper()), "text": shown}
    raise ProtocolError("no such key: %r" % key)


def _console_text(arg):
    if "value" in arg:
        value = arg["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return arg.get("description", arg.get("type", ""))


def decode_png(data):
    """(width, height, RGBA bytes) of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ProtocolError("not a PNG")
    position = 8
    compressed = b""
    width = height = None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ProtocolError("unexpected PNG: depth %d, colour type %d, interlace %d"
                                    % (depth, colour, interlace))
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(kind, row, previous, channels)
        rows.append(row)
        previous = row
    pixels = b"".join(bytes(r) for r in rows)
    if channels == 3:
        rgba = bytearray(width * height * 4)
        rgba[0::4] = pixels[0::3]
        rgba[1::4] = pixels[1::3]
        rgba[2::4] = pixels[2::3]
        rgba[3::4] = b"\xff" * (width * height)
        pixels = bytes(rgba)
    return width, height, pixels


def _unfilter(kind, row, previous, bpp):
    n = len(row)
    if kind == 0:
        return
    if kind == 1:
        for i in range(bpp, n):
            row[i] = (row[i] + row[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            row[i] = (row[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            row[i] = (row[i] + predictor) & 0xFF
    else:
        raise ProtocolError("bad PNG filter %d" % kind)
