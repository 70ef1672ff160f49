#!/usr/bin/python3
"""The wizard's page as a guest on a company's site, in headless Chromium.

    web_guest_e2e.py BUILD-WEB WORK-DIR

Everything is served with a strict Content-Security-Policy, as such sites
serve it. Checks, each printed as one "ok:" or "FAIL:" line: the page under
the policy, laid out whole, with nothing refused and one global name of its
own; a host page keeps its keyboard focus while the framed wizard loads, and
Tab and Shift+Tab leave the frame at its ends; the form fits and stays centred
in a 400 x 300 frame and on a 360 x 640 phone in both orientations, rotated
after loading, where clicks still reach the right control; a page opened from
a file or with its program missing says how to serve it; what screen readers
are given (the result announced, the picture and the link group named, each
text once); the tips' pause button; a zoom change redraws the picture.
Screenshots of failures stay in WORK-DIR. Ends with status 1 when any failed.
"""

import base64
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import chromium  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checks  # noqa: E402
from checks import Die, expect_equal, fail, ok  # noqa: E402

POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
WIDTH, HEIGHT = 490, 420
CALC_BUTTON = (116, 164)
WELCOME_QUESTION = "How much space do you need?"
LINK_GROUP = "On the web"
TIP_PERIOD = 5.0

# A host page: a search field with the focus, the wizard in a frame, a field after it.
HOST_PAGE = """<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>A storage company</title>
</head><body>
<input id="search" aria-label="Search" autofocus>
<iframe src="index.html" title="Storage Unit Size Wizard" width="490" height="420"></iframe>
<input id="after" aria-label="Newsletter">
</body></html>"""

SMALL_FRAME_PAGE = """<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>A storage company</title>
</head><body>
<iframe src="index.html" title="Storage Unit Size Wizard" width="400" height="300"></iframe>
</body></html>"""

# Before any of the page's scripts: the policy's refusals, and the window's own names.
WATCH = """window.__guestRefused = [];
document.addEventListener('securitypolicyviolation',
  (e) => window.__guestRefused.push(e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile));
window.__guestNames = Object.getOwnPropertyNames(window);"""



class Guest:
    def __init__(self, browser, server, work):
        self.browser = browser
        self.server = server
        self.work = work

    def metrics(self, width, height, scale=1, mobile=False, landscape=False):
        orientation = {"type": "landscapePrimary", "angle": 90} if landscape else {"type": "portraitPrimary",
                                                                                    "angle": 0}
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=scale, mobile=mobile, screenOrientation=orientation)

    def navigate(self, url):
        self.browser.call("Page.navigate", url=url)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def wait_until(self, seconds, condition, failure):
        deadline = time.monotonic() + seconds
        while True:
            self.browser.pump()
            try:
                if condition():
                    return
            except chromium.ProtocolError:
                pass  # a page between two documents
            if time.monotonic() > deadline:
                self.save_shot(failure)
                raise Die(failure)
            time.sleep(0.05)

    def save_shot(self, name):
        try:
            data = self.browser.call("Page.captureScreenshot", format="png")["data"]
            with open(os.path.join(self.work, "failure-%d.png" % (checks.failures + 1)), "wb") as out:
                out.write(base64.b64decode(data))
        except Exception:
            pass

    def form_box(self, document="document"):
        """The wizard's box in its window as the screen shows it, or None before it shows."""
        return self.evaluate("""(() => {
            const d = %s;
            const f = d && d.querySelector('.tw-form');
            if (!f || getComputedStyle(f).visibility !== 'visible' || !d.querySelector('.tw-image canvas')
                || !d.querySelector('.tw-image canvas').width) return null;
            const r = f.getBoundingClientRect();
            const w = d.defaultView;
            return {left: r.left, top: r.top, width: r.width, height: r.height, inner: [w.innerWidth, w.innerHeight],
                    scroll: [d.documentElement.scrollWidth, d.documentElement.scrollHeight]};
        })()""" % document)

    def wait_for_form(self, document="document", what="the wizard"):
        box = []
        self.wait_until(10, lambda: box.append(self.form_box(document)) or box[-1],
                        "%s did not show within 10 s" % what)
        return box[-1]

    def ax_nodes(self):
        tree = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        return [n for n in tree if not n.get("ignored")]

    def ax_names(self):
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value", "")) for n in self.ax_nodes()]


def check_whole(what, box, exact_width=None, exact_height=None):
    """The box lies inside its window, keeps the form's proportions and, where asked, fills a side."""
    if box is None:
        fail(what + ": no form")
        return
    inner_w, inner_h = box["inner"]
    inside = box["left"] >= -0.5 and box["top"] >= -0.5 and box["left"] + box["width"] <= inner_w + 0.5 \
        and box["top"] + box["height"] <= inner_h + 0.5
    if inside:
        ok("%s: the whole form shows (%.1f x %.1f at %.1f, %.1f in %d x %d)"
           % (what, box["width"], box["height"], box["left"], box["top"], inner_w, inner_h))
    else:
        fail("%s: the form (%.1f x %.1f at %.1f, %.1f) does not fit its %d x %d window"
             % (what, box["width"], box["height"], box["left"], box["top"], inner_w, inner_h))
    if abs(box["width"] * HEIGHT - box["height"] * WIDTH) <= WIDTH:
        ok("%s: the form keeps its proportions" % what)
    else:
        fail("%s: the form is %.1f x %.1f, not in the proportions of %d x %d"
             % (what, box["width"], box["height"], WIDTH, HEIGHT))
    if box["scroll"][0] <= inner_w and box["scroll"][1] <= inner_h:
        ok("%s: nothing to scroll" % what)
    else:
        fail("%s: the page scrolls to %s in a %d x %d window" % (what, box["scroll"], inner_w, inner_h))
    centred_x = abs(box["left"] * 2 + box["width"] - inner_w) <= 2
    centred_y = abs(box["top"] * 2 + box["height"] - inner_h) <= 2
    if centred_x and centred_y:
        ok("%s: the form is centred" % what)
    else:
        fail("%s: the form is not centred (%.1f, %.1f)" % (what, box["left"], box["top"]))
    for side, exact, got in (("width", exact_width, box["width"]), ("height", exact_height, box["height"])):
        if exact is not None:
            if abs(got - exact) <= 1:
                ok("%s: the form is as large as fits (%s %.1f)" % (what, side, got))
            else:
                fail("%s: the form's %s is %.1f, not the %d that fits" % (what, side, got, exact))


# ---------------------------------------------------------------- the checks

def check_policy_and_globals(guest):
    guest.metrics(800, 600)
    guest.navigate(guest.server.origin + "/index.html")
    box = guest.wait_for_form(what="the page under the site's policy")
    refused = guest.evaluate("window.__guestRefused")
    expect_equal("what the policy %r refused" % POLICY, [], refused)
    check_whole("under the policy", box, WIDTH, HEIGHT)
    names = guest.evaluate("""Object.getOwnPropertyNames(window).filter(n => !window.__guestNames.includes(n)
        && !n.startsWith('__guest'))""")
    expect_equal("the page's own global names", ["Tessaro"], sorted(names))


def frame_focus(guest):
    """Where the keyboard is: the host's field's id, or the framed element's text or name."""
    return guest.evaluate("""(() => {
        const a = document.activeElement;
        if (!a || a.tagName !== 'IFRAME') return a ? (a.id || a.tagName) : null;
        const f = a.contentDocument.activeElement;
        if (!f || f === a.contentDocument.body) return 'frame';
        const named = f.getAttribute('aria-labelledby');
        const label = named ? a.contentDocument.getElementById(named) : null;
        return 'frame:' + (label ? label.textContent : (f.getAttribute('aria-label') || f.textContent)).trim();
    })()""")


def check_host_page(guest):
    guest.metrics(800, 600)
    guest.navigate(guest.server.origin + "/__host__.html")
    guest.wait_for_form("document.querySelector('iframe') && document.querySelector('iframe').contentDocument",
                        "the framed wizard")
    # What the visitor types while the wizard loads stays in the host's field.
    expect_equal("the host's focused field after the framed wizard showed", "search", frame_focus(guest))
    for key in "abc":
        guest.browser.key(key)
    expect_equal("what was typed into the host's field", "abc",
                 guest.evaluate("document.getElementById('search').value"))
    expect_equal("the framed wizard's own focus after loading", "BODY", guest.evaluate(
        "document.querySelector('iframe').contentDocument.activeElement.tagName"))
    refused = guest.evaluate("window.__guestRefused")
    expect_equal("what the policy refused the host page and the frame", [], refused)

    for key_modifiers, start, end in ((0, "search", "after"), (1, "after", "search")):
        direction = "Shift+Tab" if key_modifiers else "Tab"
        guest.evaluate("document.getElementById(%s).focus()" % json.dumps(start))
        visited = []
        for _ in range(10):
            guest.browser.key("Tab", key_modifiers)
            time.sleep(0.05)
            where = frame_focus(guest)
            visited.append(where)
            if not where or not where.startswith("frame"):
                break
        inside = [v for v in visited if v and v.startswith("frame:")]
        if visited[-1] == end and len(inside) >= 5:
            ok("%s from the host's field went through the wizard's %d stops and on to the host's next field"
               % (direction, len(inside)))
        else:
            fail("%s from the host's field %r went %s" % (direction, start, " -> ".join(map(str, visited))))


def check_small_frame(guest):
    guest.metrics(800, 600)
    guest.navigate(guest.server.origin + "/__small_frame__.html")
    box = guest.wait_for_form("document.querySelector('iframe') && document.querySelector('iframe').contentDocument",
                              "the wizard in a 400 x 300 frame")
    check_whole("in a 400 x 300 frame", box, exact_height=300)


def click_design_point(guest, box, point):
    """A click where the design's point is on the form as it is shown, scaled or not."""
    scale = box["width"] / WIDTH
    guest.browser.click(box["left"] + point[0] * scale, box["top"] + point[1] * scale)


def check_phone(guest):
    guest.metrics(360, 640, scale=2, mobile=True)
    guest.navigate(guest.server.origin + "/index.html")
    box = guest.wait_for_form(what="the wizard on a 360 x 640 phone")
    check_whole("on a 360 x 640 phone", box, exact_width=360)
    expect_equal("the phone's page zoom", 1, guest.evaluate("visualViewport.scale"))

    guest.metrics(640, 360, scale=2, mobile=True, landscape=True)
    boxes = []
    try:
        guest.wait_until(3, lambda: boxes.append(guest.form_box()) or (boxes[-1] and abs(boxes[-1]["height"] - 360)
                                                                        <= 1), "")
    except Die:
        pass
    check_whole("turned to landscape after loading", boxes[-1], exact_height=360)

    guest.metrics(360, 640, scale=2, mobile=True)
    try:
        guest.wait_until(3, lambda: boxes.append(guest.form_box()) or (boxes[-1] and abs(boxes[-1]["width"] - 360)
                                                                        <= 1), "")
    except Die:
        pass
    box = boxes[-1]
    check_whole("turned back to portrait", box, exact_width=360)
    click_design_point(guest, box, CALC_BUTTON)
    try:
        guest.wait_until(5, lambda: guest.evaluate(
            "[...document.querySelectorAll('button')].some(b => b.textContent === 'Start Again' "
            "&& b.getClientRects().length > 0)"), "")
        ok("a tap on the scaled form's Calculate My Space button showed the result")
    except Die:
        fail("a tap where the scaled form shows Calculate My Space did not show the result")


def check_load_failures(guest, build):
    guest.metrics(800, 600)
    guest.navigate("file://" + os.path.abspath(os.path.join(build, "index.html")))
    try:
        guest.wait_until(10, lambda: "web server" in (guest.evaluate("document.body.innerText") or ""), "")
        ok("opened from a file, the page says to serve it from a web server: %r"
           % guest.evaluate("document.body.innerText").strip())
    except Die:
        fail("opened from a file, the page says nothing of serving it: %r" % guest.evaluate("document.body.innerText"))

    broken = chromium.FolderServer(build, headers={"Content-Security-Policy": POLICY}, missing={"/tessaro.wasm"})
    try:
        guest.navigate(broken.origin + "/index.html")
        try:
            guest.wait_until(10, lambda: "web server" in (guest.evaluate("document.body.innerText") or ""), "")
            ok("with its program missing, the page says so: %r" % guest.evaluate("document.body.innerText").strip())
        except Die:
            fail("with its program missing, the page says nothing: %r" % guest.evaluate("document.body.innerText"))
    finally:
        broken.close()


def page_texts(guest):
    """The page's own text as find in page and copying meet it: every text node, lists' rows aside."""
    return guest.evaluate("""(() => {
        const texts = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
            if (n.parentElement.closest('option, script, noscript')) continue;
            if (n.data.trim()) texts.push(n.data.trim());
        }
        return texts;
    })()""")


def check_texts_once(guest, view):
    texts = page_texts(guest)
    twice = sorted({t for t in texts if texts.count(t) > 1})
    expect_equal("texts the page holds twice in the %s view" % view, [], twice)
    for never in ("Panel", "DisclaimerPanel", "DYKLabel1", "DYKLabel2"):
        expect_equal("the placeholder %r in the page's text in the %s view" % (never, view), 0, texts.count(never))


def images_named(names, name):
    """How many images the tree holds with the name (Chromium calls ARIA's img an image)."""
    return sum(1 for role, n in names if role in ("img", "image") and n == name)


def check_screen_readers(guest):
    guest.metrics(800, 600)
    guest.navigate(guest.server.origin + "/index.html")
    box = guest.wait_for_form()
    names = guest.ax_names()
    expect_equal("the picture as an image named by what it shows", 1, images_named(names, WELCOME_QUESTION))
    expect_equal("the link group named", 1, names.count(("group", LINK_GROUP)))
    check_texts_once(guest, "welcome")

    click_design_point(guest, box, CALC_BUTTON)
    guest.wait_until(5, lambda: guest.evaluate(
        "[...document.querySelectorAll('button')].some(b => b.textContent === 'Start Again' "
        "&& b.getClientRects().length > 0)"), "a click on Calculate My Space did not show the result")
    picture = guest.evaluate("document.querySelector('.tw-image').getAttribute('aria-label')")
    if picture and picture != WELCOME_QUESTION:
        ok("the result's picture is named %r" % picture)
    else:
        fail("the result's picture is named %r" % picture)
    announced = []
    try:
        guest.wait_until(3, lambda: announced.append(guest.evaluate(
            "[...document.querySelectorAll('[aria-live=polite]')].map(e => e.textContent).join('|')"))
            or announced[-1] == picture, "")
        ok("the result is announced politely: %r" % picture)
    except Die:
        fail("the polite live regions hold %r after the result, not %r" % (announced[-1:], picture))
    live = [n for n in guest.ax_nodes() if any(p.get("name") == "live" and p.get("value", {}).get("value") == "polite"
                                               for p in n.get("properties", []))]
    if live:
        ok("the accessibility tree has a polite live region")
    else:
        fail("the accessibility tree has no polite live region")
    names = guest.ax_names()
    expect_equal("the result's picture as an image in the accessibility tree", 1, images_named(names, picture))
    check_texts_once(guest, "result")


def tip_text(guest):
    return guest.evaluate("""(() => {
        const title = [...document.querySelectorAll('.tw-sr')].find(e => e.textContent === 'Did you know?');
        const panel = title && title.closest('.tw-ctl').parentElement.closest('.tw-ctl');
        return panel ? [...panel.querySelectorAll('.tw-sr')].map(e => e.textContent).join('|') : null;
    })()""")


def check_pause(guest):
    guest.metrics(800, 600)
    guest.navigate(guest.server.origin + "/index.html")
    guest.wait_for_form()
    names = guest.ax_names()
    expect_equal("the tips' pause button in the accessibility tree", 1, names.count(("button", "Pause tips")))
    # Reached with the keyboard, after the wizard's other stops.
    reached = False
    for _ in range(8):
        guest.browser.key("Tab")
        if guest.evaluate("document.activeElement.textContent") == "Pause tips":
            reached = True
            break
    if not reached:
        fail("Tab never reached the tips' pause button")
        return
    ok("Tab reaches the tips' pause button")
    guest.browser.key(" ")
    guest.wait_until(2, lambda: guest.evaluate("document.activeElement.textContent") == "Resume tips",
                     "Space on the pause button did not make it a resume button")
    ok("Space on the pause button paused the tips")
    before = tip_text(guest)
    time.sleep(TIP_PERIOD + 1)
    expect_equal("the tip after %g s paused" % (TIP_PERIOD + 1), before, tip_text(guest))
    guest.browser.key(" ")
    try:
        guest.wait_until(TIP_PERIOD + 1, lambda: tip_text(guest) != before, "")
        ok("Space on the resume button set the tips going again")
    except Die:
        fail("the tips did not go on after resuming")


def check_zoom(guest):
    guest.metrics(800, 600, scale=1)
    guest.navigate(guest.server.origin + "/index.html")
    guest.wait_for_form()
    width = guest.evaluate("document.querySelector('.tw-image canvas').width")
    # A browser's zoom to 200 %: twice the device pixels to a CSS pixel, half the CSS pixels across.
    guest.metrics(400, 300, scale=2)
    widths = []
    try:
        guest.wait_until(5, lambda: widths.append(guest.evaluate("document.querySelector('.tw-image canvas').width"))
                         or widths[-1] == 2 * width, "")
        ok("a zoom to twice the density redrew the picture at %d device pixels across" % widths[-1])
    except Die:
        fail("after a zoom to twice the density the picture is %r device pixels across, not %d"
             % (widths[-1:], 2 * width))


def main():
    build, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    server = chromium.FolderServer(build, {"/__host__.html": HOST_PAGE, "/__small_frame__.html": SMALL_FRAME_PAGE},
                                   headers={"Content-Security-Policy": POLICY})
    browser = chromium.Browser(deadline=time.monotonic() + 150,
                               on_console=lambda level, text: print("page %s: %s" % (level, text)))
    guest = Guest(browser, server, work)
    try:
        browser.call("Page.enable")
        browser.call("Runtime.enable")
        browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        for check in (check_policy_and_globals, check_host_page, check_small_frame, check_phone,
                      check_screen_readers, check_pause, check_zoom):
            try:
                check(guest)
            except Die as error:
                fail("%s: %s" % (check.__name__, error))
        try:
            check_load_failures(guest, build)
        except Die as error:
            fail("check_load_failures: %s" % error)
    except chromium.Timeout:
        fail("the run did not end within its time; Chromium stopped")
    finally:
        browser.close()
        server.close()
    print("%d failure%s" % (checks.failures, "" if checks.failures == 1 else "s"))
    sys.exit(1 if checks.failures else 0)


if __name__ == "__main__":
    main()
