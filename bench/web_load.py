#!/usr/bin/python3
"""Loads of the built page and of its plain floor in one headless Chromium, for the benchmarks.

    web_load.py BUILD-WEB WELCOME-JPEG

Reads one command a line on stdin and answers one line on stdout:

    page    the milliseconds from the navigation's start to the first frame
            painted after the wizard showed its welcome view
    floor   the same for a plain page made here from the built page's
            layout: the same elements at the same places, static, and the
            welcome picture as one JPEG <img>
    program the same for the built page with its program loaded and
            started but its main not run: what loading the program costs
            before any of the wizard's own work
    size    the bytes of tessaro.wasm and tessaro.js gzipped (level 9)

An answer that is no number is an error. Chromium runs with its cache off,
and the folder is served on 127.0.0.1 with no-store, so that every load
fetches, compiles and lays out everything anew, as a first visit does.

Both pages load under the same conditions:
 - Each load is served files whose bytes no earlier load had (the wasm with
   a custom section, the script with a comment, the picture with a JPEG
   comment, each holding a count). The engine keeps a compiled module or
   script in memory by its bytes, and without this a load could start from
   an earlier load's compiled code, which no first visit has.
 - The back/forward cache is off. With it, leaving the plain page kept it in
   its renderer process, so every load of the wizard started a new process
   of its own while every plain page reused one: the wizard alone paid a
   process's start-up on every load.
"""

import gzip
import html
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

WIDTH, HEIGHT = 490, 420
MARK = "tessaro-welcome-view"
FLOOR_PAGE = "/__floor__.html"
PROGRAM_PAGE = "/__program__.html"
PICTURE = "/__welcome__.jpg"
LOAD_TIMEOUT = 30

# In every document: once the page has set its mark (the built page after
# its welcome view is in place, the floor once its picture is decoded), the
# next frame's callback, and a task after it, which runs once that frame is
# painted; its time from the navigation's start is the answer.
WATCH = """window.__tessaroPainted = new Promise((painted) => {
  new PerformanceObserver((list) => {
    if (list.getEntries().some((entry) => entry.name === %r)) {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => painted(performance.now());
        channel.port2.postMessage(0);
      });
    }
  }).observe({ entryTypes: ["mark"] });
});""" % MARK

# Every element of the shown form that a person sees, with its box, colours,
# font and text, as the floor page rebuilds it (its text as plain text).
LAYOUT = """(() => {
  const shown = [];
  for (const element of document.body.querySelectorAll("*")) {
    const style = getComputedStyle(element);
    const box = element.getBoundingClientRect();
    if (style.visibility !== "visible" || style.display === "none" || !box.width || !box.height
        || box.right <= 0 || box.bottom <= 0 || element.closest("dialog, noscript, script, style")) {
      continue;
    }
    // Its own text, and the text its stylesheet puts before it (a string or an attribute's value).
    const before = getComputedStyle(element, "::before").content;
    const attribute = /^attr\\(([-\\w]+)\\)$/.exec(before);
    const generated = attribute ? element.getAttribute(attribute[1]) || ""
                                : /^".*"$/.test(before) ? JSON.parse(before) : "";
    const own = [...element.childNodes].filter((n) => n.nodeType === 3).map((n) => n.data).join("");
    const text = (generated + own).trim();
    const kind = element.tagName.toLowerCase();
    const painted = style.backgroundColor !== "rgba(0, 0, 0, 0)" || style.borderTopStyle !== "none";
    if (kind !== "select" && kind !== "button" && kind !== "canvas" && !text && !painted) {
      continue;
    }
    shown.push({ kind, text: kind === "select" ? "" : text, left: box.left, top: box.top, width: box.width,
                 height: box.height, background: style.backgroundColor, color: style.color, font: style.font,
                 border: style.border,
                 options: kind === "select" ? [...element.options].map((o) => o.text) : [] });
  }
  return shown;
})()"""


def floor_page(layout):
    """A static page of the same elements at the same places, the canvas as the welcome JPEG."""
    parts = []
    for item in layout:
        place = ("position:absolute;margin:0;padding:0;box-sizing:border-box;overflow:hidden;"
                 "left:%.1fpx;top:%.1fpx;width:%.1fpx;height:%.1fpx;background:%s;color:%s;font:%s;border:%s"
                 % (item["left"], item["top"], item["width"], item["height"], item["background"], item["color"],
                    item["font"], item["border"]))
        style = html.escape(place, quote=True)
        kind = item["kind"]
        if kind == "canvas":
            parts.append('<img id="picture" src="%s" alt="" style="%s">' % (PICTURE[1:], style))
        elif kind == "select":
            options = "".join("<option>%s</option>" % html.escape(o) for o in item["options"])
            parts.append('<select style="%s">%s</select>' % (style, options))
        elif kind == "button":
            parts.append('<button style="%s">%s</button>' % (style, html.escape(item["text"])))
        else:
            parts.append('<div style="%s">%s</div>' % (style, html.escape(item["text"])))
    return ("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Floor</title>"
            "<link rel=\"icon\" href=\"data:,\"></head><body style=\"margin:0;background:#f0f0f0\">%s"
            "<script>document.getElementById(\"picture\").decode().then(() => performance.mark(%r));</script>"
            "</body></html>" % ("".join(parts), MARK))


def program_page(index):
    """The built page, its program started without running main, and a script that marks when it has."""
    start = '<script src="tessaro-page.js"></script>'
    if start not in index:
        raise ValueError("index.html does not start the program with " + start)
    script = "Tessaro({ noInitialRun: true }).then(() => performance.mark(%r));\n" % MARK
    return index.replace(start, '<script src="__program__.js"></script>'), script


def wasm_with_section(data, mark):
    """A custom section, which an engine skips, at the module's end."""
    name = b"tessaro-load"
    body = bytes([len(name)]) + name + mark
    return data + b"\x00" + bytes([len(body)]) + body


def script_with_comment(data, mark):
    return data + b"\n// " + mark + b"\n"


def jpeg_with_comment(data, mark):
    """A COM segment just after the start of image."""
    return data[:2] + b"\xff\xfe" + (len(mark) + 2).to_bytes(2, "big") + mark + data[2:]


FRESH = {"tessaro.wasm": wasm_with_section, "tessaro.js": script_with_comment, PICTURE[1:]: jpeg_with_comment}


class Loads:
    def __init__(self, build, picture):
        self.build = os.path.abspath(build)
        self.folder = tempfile.mkdtemp(prefix="tessaro-load-")
        for name in os.listdir(self.build):
            path = os.path.join(self.build, name)
            if os.path.isfile(path) and name not in FRESH:
                os.symlink(path, os.path.join(self.folder, name))
        # Read once; each load writes them anew with its own mark.
        sources = {"tessaro.wasm": os.path.join(self.build, "tessaro.wasm"),
                   "tessaro.js": os.path.join(self.build, "tessaro.js"), PICTURE[1:]: picture}
        self.originals = {}
        for name, source in sources.items():
            with open(source, "rb") as f:
                self.originals[name] = f.read()
        self.loads = 0
        self.server = chromium.FolderServer(self.folder)
        self.browser = chromium.Browser(width=WIDTH, height=HEIGHT,
                                        switches=["--disable-features=BackForwardCache"])
        self.browser.call("Page.enable")
        self.browser.call("Network.enable")
        self.browser.call("Network.setCacheDisabled", cacheDisabled=True)
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        self.load("/index.html")
        with open(os.path.join(self.folder, FLOOR_PAGE[1:]), "w") as f:
            f.write(floor_page(self.browser.evaluate(LAYOUT)))
        with open(os.path.join(self.build, "index.html")) as f:
            page, script = program_page(f.read())
        with open(os.path.join(self.folder, PROGRAM_PAGE[1:]), "w") as f:
            f.write(page)
        with open(os.path.join(self.folder, "__program__.js"), "w") as f:
            f.write(script)

    def close(self):
        self.browser.close()
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def write_fresh_files(self):
        """The files the engine could keep compiled or decoded, with bytes of this load's own."""
        self.loads += 1
        mark = b"load %d" % self.loads
        for name, data in self.originals.items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(FRESH[name](data, mark))

    def load(self, path):
        """Milliseconds from the navigation's start to the first frame painted with the view in place."""
        self.write_fresh_files()
        self.browser.call("Page.navigate", url="about:blank")
        self.browser.call("Page.navigate", url=self.server.origin + path)
        self.browser.deadline = time.monotonic() + LOAD_TIMEOUT
        try:
            # Waits in the page, so that nothing of ours runs there while it loads.
            painted = None
            while painted is None:
                painted = self.browser.evaluate(
                    "location.pathname === %r ? window.__tessaroPainted : null" % path, await_promise=True)
                if painted is None:
                    time.sleep(0.005)  # still the blank page before it
            return painted
        finally:
            self.browser.deadline = None

    def size(self):
        total = 0
        for name in ("tessaro.wasm", "tessaro.js"):
            with open(os.path.join(self.build, name), "rb") as f:
                total += len(gzip.compress(f.read(), compresslevel=9))
        return total


def main():
    build, picture = sys.argv[1:3]
    loads = Loads(build, picture)
    try:
        for line in sys.stdin:
            command = line.strip()
            try:
                if command == "page":
                    answer = "%.3f" % loads.load("/index.html")
                elif command == "floor":
                    answer = "%.3f" % loads.load(FLOOR_PAGE)
                elif command == "program":
                    answer = "%.3f" % loads.load(PROGRAM_PAGE)
                elif command == "size":
                    answer = str(loads.size())
                else:
                    answer = "error: no such command: " + command
            except chromium.Timeout:
                answer = "error: %s did not show within %d s" % (command, LOAD_TIMEOUT)
            except chromium.ProtocolError as error:
                answer = "error: " + str(error)
            print(answer, flush=True)
    finally:
        loads.close()


if __name__ == "__main__":
    main()
