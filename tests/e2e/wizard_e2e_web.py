#!/usr/bin/python3
"""End-to-end run of the wizard's page (build-web/index.html) in a headless browser.

    wizard_e2e_web.py ENGINE BUILD-WEB REFERENCE-PICTURES WORK-DIR [BRAND]

REFERENCE-PICTURES is "-" for a brand with no reference pictures of its own
(the pictures are then checked for showing at all); BRAND is the brand folder
the page was built with (default: the shipped brand/), whose title, rooms
captions and addresses the checks expect (brand_words.py).

ENGINE is chromium (driven through the DevTools protocol) or firefox (Firefox
ESR through its WebDriver BiDi agent), both as a person would drive them:
trusted keys and clicks, and what the screen shows (web_engines.py). The
checks are the Linux and Windows runs' (wizard-checks.sh) as the browser has
them: the welcome view, every answer by keyboard and by mouse with its
picture against the Linux build's outside the text, the tips every 5 s and
their period kept across a list change, Start Again, both links (the exact
address, opened once, without an opener, by a click and by Enter), the
accessibility tree's names, the page in an iframe and alone, and no request
but for the page's own files. What an engine's protocol cannot do (Firefox:
a key pressed on a button, the accessibility tree) is checked in the other.
Prints one "ok:" or "FAIL:" line per check and
ends with status 1 when any failed. Screenshots of failures stay in WORK-DIR.
"""

import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_engines  # noqa: E402
from web_engines import chromium  # noqa: E402
import checks  # noqa: E402
from checks import Die, expect_equal, fail, ok  # noqa: E402

sys.dont_write_bytecode = True  # keep the source tree clean
import brand_words  # noqa: E402

WIDTH, HEIGHT = 490, 420
USAGE_LIST = (116, 48)
ROOMS_LIST = (116, 124)
ANSWER_BUTTON = (116, 164)
FIND_BUTTON = (116, 248)
FAQ_BUTTON = (116, 288)
PICTURE = (243, 19, 228, 255)
DESCRIPTION = (243, 277, 228, 124)
DARK = (0x1C, 0x29, 0x53)
MEMO = (0x00, 0x66, 0xA4)
PANEL_MARGIN_PIXEL = (241, 200)
DISCLAIMER_RIM_PIXEL = (17, 337)
OWN_FILES = {"/index.html", "/tessaro.css", "/tessaro.js", "/tessaro-page.js", "/tessaro.wasm", "/tessaro-icon.png"}
ANSWERS = [("personal", ["large-closet", "1-bedroom", "2-bedrooms", "3-bedrooms", "5-bedrooms", "5plus-bedrooms"]),
           ("business", ["large-closet", "1-office-room", "2-office-rooms", "3-office-rooms", "5-office-rooms",
                         "5plus-office-rooms"])]
TIP_PERIOD = 5.0
# How far a tick may stray from its time: the page's timers and our polling.
TIP_SLACK = 0.4
# How late a tick after a list change or Start Again may come: a two-core
# machine's browser, Firefox above all, has been seen to stall its page for
# half a second.
TIP_LATE_SLACK = 1.0

# What the brand the page was built with shows (main).
BRAND = {}


def as_browser_has_it(address):
    """An address as the browser hands it on: a bare host gains its "/"."""
    scheme, _, rest = address.partition("://")
    return address if "/" in rest else address + "/"


# ---------------------------------------------------------------- pictures

class Shot:
    def __init__(self, width, height, rgba):
        self.width, self.height, self.rgba = width, height, rgba

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.rgba[i:i + 3])

    def region(self, x, y, width, height):
        return bytes(b"".join(self.rgba[((y + row) * self.width + x) * 4:((y + row) * self.width + x + width) * 4]
                              for row in range(height)))

    def count(self, region, colour):
        x0, y0, width, height = region
        return sum(1 for y in range(y0, y0 + height) for x in range(x0, x0 + width) if self.pixel(x, y) == colour)

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgba[y * self.width * 4:(y + 1) * self.width * 4] for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0,
                                                                         0, 0))
                      + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def read_reference(path):
    """(width, height, RGB bytes, text cells) of a reference picture (tests/PortablePixmap.h)."""
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\n")
    if lines[0] != b"P6":
        raise Die("not a reference picture: " + path)
    cells = []
    index = 1
    while lines[index].startswith(b"#"):
        fields = lines[index].split()
        if fields[1] == b"text":
            cells.append(tuple(int(v) for v in fields[2:6]))
        index += 1
    width, height = (int(v) for v in lines[index].split())
    header = b"\n".join(lines[:index + 2]) + b"\n"
    return width, height, data[len(header):], cells


def compare_picture(shot, name, references, work):
    """The picture box against the Linux build's picture, outside its text and a margin for our own widths."""
    if references == "-":
        colours = len(set(zip(*[iter(shot.region(*PICTURE))] * 4)))
        if colours >= 3:
            ok("%s: the picture box shows a picture (%d colours)" % (name, colours))
        else:
            shot.save_png(os.path.join(work, name + ".png"))
            fail("%s: the picture box shows %d colours, no picture" % (name, colours))
        return
    width, height, rgb, cells = read_reference(os.path.join(references, name + ".ppm"))
    x0, y0, box_width, box_height = PICTURE
    if (width, height) != (box_width, box_height):
        fail("%s: the reference is %dx%d, the picture box %dx%d" % (name, width, height, box_width, box_height))
        return
    # The browser measures text up to a pixel wider than Qt does, and centres it.
    margin = 3
    differing = compared = 0
    first = None
    for y in range(height):
        for x in range(width):
            if any(left - margin <= x < right + margin and top - 1 <= y < bottom + 1
                   for left, top, right, bottom in cells):
                continue
            compared += 1
            i = (y * width + x) * 3
            if shot.pixel(x0 + x, y0 + y) != tuple(rgb[i:i + 3]):
                differing += 1
                first = first or (x, y, shot.pixel(x0 + x, y0 + y), tuple(rgb[i:i + 3]))
    if differing == 0 and compared > width * height * 8 // 10:
        ok("%s: the picture equals the Linux build's outside the text (%d pixels)" % (name, compared))
    else:
        shot.save_png(os.path.join(work, name + ".png"))
        fail("%s: %d of %d pixels differ from the Linux build's outside the text, first at %s"
             % (name, differing, compared, first))


# ---------------------------------------------------------------- the page

class Page:
    def __init__(self, engine, server):
        self.engine = engine
        # The engine's own protocol client, for what only that engine's checks ask of it.
        self.browser = engine.browser
        self.server = server
        self.requests = []
        self.opened = []

    def load(self, path="/index.html"):
        self.engine.navigate(self.server.origin + path)
        self.wait_until(10, self.shows_welcome, "the welcome view did not show within 10 s of loading " + path)

    def drain(self):
        """Takes in the events that have come: requests made and windows opened."""
        requests, windows = self.engine.take_events()
        self.requests += requests
        self.opened += windows

    def shot(self):
        return Shot(*self.engine.screenshot(0, 0, WIDTH, HEIGHT))

    def shows_welcome(self):
        shot = self.shot()
        return shot.pixel(*PANEL_MARGIN_PIXEL) == DARK and shot.pixel(*DISCLAIMER_RIM_PIXEL) != DARK

    def shows_result(self):
        shot = self.shot()
        return shot.pixel(*PANEL_MARGIN_PIXEL) == DARK and shot.pixel(*DISCLAIMER_RIM_PIXEL) == DARK

    def wait_until(self, seconds, condition, failure):
        deadline = time.monotonic() + seconds
        while True:
            self.drain()
            try:
                if condition():
                    return
            except web_engines.ProtocolError:
                pass  # a page between two documents has no picture yet
            if time.monotonic() > deadline:
                raise Die(failure)
            time.sleep(0.02)

    def selected(self):
        """The two lists' selected rows, as the page has them."""
        return self.engine.evaluate("[...document.querySelectorAll('select')].map(s => s.selectedIndex)")

    def tip(self):
        """The tip's two lines as a screen reader reads them after the tips' title ("Did you know?")."""
        read = self.engine.readable_texts()
        if BRAND["tips_title"] not in read:
            return None
        at = read.index(BRAND["tips_title"])
        return " / ".join(read[at + 1:at + 3])

    def key(self, key, modifiers=0):
        self.engine.key(key, modifiers)

    def click(self, point):
        self.engine.click(*point)


# ---------------------------------------------------------------- the checks

def check_welcome_view(page, work):
    expect_equal("the page's title", BRAND["window_title"], page.engine.evaluate("document.title"))
    shot = page.shot()
    # Left for a person to look at, as the desktop runs leave theirs.
    shot.save_png(os.path.join(work, "page-welcome.png"))
    expect_equal("dark panel margin", DARK, shot.pixel(*PANEL_MARGIN_PIXEL))
    memo = shot.count(DESCRIPTION, MEMO)
    if memo * 2 >= DESCRIPTION[2] * DESCRIPTION[3]:
        ok("the 'Did you know?' panel is mostly its colour (%d pixels)" % memo)
    else:
        fail("the 'Did you know?' panel has %d pixels of its colour" % memo)
    if shot.pixel(*DISCLAIMER_RIM_PIXEL) == DARK:
        fail("the disclaimer panel shows in the welcome view")
    else:
        ok("no disclaimer panel in the welcome view")
    compare_picture(shot, "welcome", page.references, work)
    expect_equal("the lists' rows at start-up", [0, 0], page.selected())
    focused = page.engine.evaluate("document.activeElement && document.activeElement.tagName")
    expect_equal("the element with the keyboard focus at start-up", "SELECT", focused)


def answer_by_keyboard(page, usage, room):
    """From a freshly loaded page: Down on the usage list, Tab, Down on the rooms list, Tab, Space.
    Where the engine cannot press a key on a button (web_engines.py), the Tab is seen to
    reach the button and the button is clicked."""
    for _ in range(usage):
        page.key("ArrowDown")
    wait_for_rooms_of(page, usage)
    page.key("Tab")
    for _ in range(room):
        page.key("ArrowDown")
    page.key("Tab")
    if page.engine.presses_buttons_by_key:
        page.key(" ")
        page.wait_until(5, page.shows_result, "Space on the button after the rooms list did not show the result")
        return
    at_button = "document.activeElement === document.elementFromPoint(%d, %d).closest('button')" % ANSWER_BUTTON
    page.wait_until(2, lambda: page.engine.evaluate(at_button), "Tab from the rooms list did not reach the button")
    page.click(ANSWER_BUTTON)
    page.wait_until(5, page.shows_result, "a click on %s did not show the result" % BRAND["calculate"])


def wait_for_rooms_of(page, usage):
    """Waits, as a person would look, until the rooms list holds the usage's rows: the page
    refills it once the usage list's change has reached the wizard, after the key or click."""
    second = BRAND["personal_rooms" if usage == 0 else "business_rooms"][1]
    page.wait_until(5, lambda: page.engine.evaluate("document.querySelectorAll('select')[1].options[1].text")
                    == second, "the rooms list did not show %r within 5 s of the usage change" % second)


def pick_with_mouse(page, point, row):
    """Opens the list with a click and takes the row in the open list.

    Both engines draw the open list in a popup of its own, which their
    protocols' pointer cannot reach: the row is taken with the keys a person
    uses in the open list (Home, Down, Enter). Chromium's popup shows in its
    screenshots; Firefox's is outside the page, so there the click is seen to
    have reached the list by the list taking the focus."""
    page.click(point)
    if page.engine.shows_open_list:
        page.wait_until(2, lambda: page.shot().pixel(point[0], point[1] + 25) != page_background(page, point),
                        "a click on the list at %s did not open it" % (point,))
    else:
        index = 0 if point == USAGE_LIST else 1
        page.wait_until(2, lambda: page.engine.evaluate(
            "document.activeElement === document.querySelectorAll('select')[%d]" % index),
            "a click on the list at %s did not reach it" % (point,))
    page.key("Home")
    for _ in range(row):
        page.key("ArrowDown")
    page.key("Enter")


def page_background(page, point):
    return page.base_pixels.pixel(point[0], point[1] + 25)


def check_answers(page, references, work):
    for usage, (usage_name, rooms) in enumerate(ANSWERS):
        for room, room_name in enumerate(rooms):
            name = "result-%s-%s" % (usage_name, room_name)
            page.load()
            answer_by_keyboard(page, usage, room)
            expect_equal(name + ": the lists' rows reached by keyboard", [usage, room], page.selected())
            keyboard = page.shot()
            compare_picture(keyboard, name, references, work)
            keyboard.save_png(os.path.join(work, "page-result.png"))  # the last answer's stays

            # The same answer by mouse, after Start Again (clicked) brought the welcome view back.
            page.click(ANSWER_BUTTON)
            page.wait_until(5, page.shows_welcome, "a click on Start Again did not bring back the welcome view")
            expect_equal(name + ": the lists' rows after Start Again", [0, 0], page.selected())
            pick_with_mouse(page, USAGE_LIST, usage)
            wait_for_rooms_of(page, usage)
            pick_with_mouse(page, ROOMS_LIST, room)
            page.click(ANSWER_BUTTON)
            page.wait_until(5, page.shows_result, "a click on %s did not show the result" % BRAND["calculate"])
            mouse = page.shot()
            if mouse.region(*PICTURE) == keyboard.region(*PICTURE) and \
                    mouse.region(*DESCRIPTION) == keyboard.region(*DESCRIPTION):
                ok(name + ": the mouse reached the same picture and description as the keyboard")
            else:
                mouse.save_png(os.path.join(work, name + "-mouse.png"))
                keyboard.save_png(os.path.join(work, name + "-keyboard.png"))
                fail(name + ": the mouse and the keyboard reached different results")


# Records, by the page's own clock, when the page's text changed: on a loaded
# machine a poll of the tip can come a good while after the change it finds.
_WATCH_TEXT_CHANGES = """(() => {
  if (!window.__textChanges) {
    window.__textChanges = [];
    new MutationObserver(() => window.__textChanges.push(performance.now()))
      .observe(document.body, { subtree: true, childList: true, characterData: true });
  }
  return performance.now();
})()"""
# The two lines of one tip change together, within this many milliseconds.
_ONE_CHANGE_MS = 500


def page_clock_offset(page):
    """What to add to the page's clock (performance.now() in seconds) for this process's monotonic clock,
    from the quickest of a few round trips."""
    best = None
    for _ in range(3):
        before = time.monotonic()
        now = page.engine.evaluate("performance.now()") / 1000
        after = time.monotonic()
        if best is None or after - before < best[0]:
            best = (after - before, (before + after) / 2 - now)
    return best[1]


def first_text_change_after(page, since):
    """This process's time of the page's first change of its text after the page's time `since`."""
    offset = page_clock_offset(page)
    changes = [t for t in page.engine.evaluate("window.__textChanges") if t > since]
    return offset + (changes[0] if changes else page.engine.evaluate("performance.now()")) / 1000


def tip_changes(page, count, seconds):
    """The times at which the tip changed, up to `count` changes within `seconds`, on this process's
    clock: each the page's time of the first change of its text after the last poll that still read the
    tip before."""
    offset = page_clock_offset(page)
    unchanged_since = page.engine.evaluate(_WATCH_TEXT_CHANGES)
    times = []
    last = page.tip()
    deadline = time.monotonic() + seconds
    while len(times) < count and time.monotonic() < deadline:
        polled = page.engine.evaluate("performance.now()")
        current = page.tip()
        if current == last:
            unchanged_since = polled
        else:
            changes = [t for t in page.engine.evaluate("window.__textChanges") if t > unchanged_since]
            changed = changes[0] if changes else polled
            times.append(offset + changed / 1000)
            unchanged_since = max(polled, changed + _ONE_CHANGE_MS)
            last = current
        time.sleep(0.02)
    return times


def check_tips(page):
    page.load()
    first = page.tip()
    expect_equal("the first tip", BRAND["first_tip"], first)
    changes = tip_changes(page, 3, 3 * TIP_PERIOD + 2)
    if len(changes) < 3:
        fail("the tip changed %d times in %g s" % (len(changes), 3 * TIP_PERIOD + 2))
        return
    # A loaded browser's stall makes one tick late; a wrong period shows in
    # every one, so two periods are timed and one must be right.
    periods = [later - earlier for earlier, later in zip(changes, changes[1:])]
    closest = min(periods, key=lambda period: abs(period - TIP_PERIOD))
    if abs(closest - TIP_PERIOD) <= TIP_SLACK:
        ok("the tip changes every %.2f s" % closest)
    else:
        fail("the tip changed %s s after the one before, not %g s"
             % (" and ".join("%.2f" % period for period in periods), TIP_PERIOD))

    # Halfway through a period a list changes: the next tip shows at once, and
    # the tick after that still comes when the running period ends.
    tick = changes[-1]
    while time.monotonic() < tick + TIP_PERIOD / 2:
        time.sleep(0.02)
    before = page.tip()
    pick_with_mouse(page, ROOMS_LIST, 2)
    changed = time.monotonic()
    page.wait_until(1, lambda: page.tip() != before, "a change of the rooms list did not show the next tip at once")
    ok("a change of the rooms list showed the next tip at once")
    later = tip_changes(page, 1, TIP_PERIOD + 1)
    if not later:
        fail("no tip after the list change within %g s" % (TIP_PERIOD + 1))
    # A timer the change restarted ticks half a period late; a stall, less.
    elif -TIP_SLACK <= later[0] - (tick + TIP_PERIOD) <= TIP_LATE_SLACK:
        ok("the tick after the list change came when the running period ended (%.2f s after it)"
           % (later[0] - changed))
    else:
        fail("the tick after the list change came %.2f s after it, %.2f s after the tick before: "
             "the list change restarted the timer" % (later[0] - changed, later[0] - tick))

    # The result view stops the tips; Start Again starts a fresh period. It is
    # clicked halfway through the period that ran when the result showed, so
    # that a timer it failed to restart would tick half a period early.
    page.click(ANSWER_BUTTON)
    page.wait_until(5, page.shows_result, "a click on %s did not show the result" % BRAND["calculate"])
    if later:
        while time.monotonic() < later[0] + TIP_PERIOD / 2:
            time.sleep(0.02)
    # Start Again is taken at the page's time of the tip it shows: a loaded
    # browser may handle the click a while after it was sent.
    clicked = page.engine.evaluate(_WATCH_TEXT_CHANGES)
    page.click(ANSWER_BUTTON)
    page.wait_until(5, page.shows_welcome, "a click on Start Again did not bring back the welcome view")
    again = first_text_change_after(page, clicked)
    later = tip_changes(page, 1, TIP_PERIOD + 1 + TIP_LATE_SLACK)
    # A timer Start Again failed to restart ticks early, when the running
    # period ends; a late tick is a loaded browser's stall (a wrong period is
    # the first check's to find), so lateness is allowed more than earliness.
    if later and -TIP_SLACK <= later[0] - again - TIP_PERIOD <= TIP_LATE_SLACK:
        ok("after Start Again the next tick came a whole period later (%.2f s)" % (later[0] - again))
    else:
        fail("after Start Again the next tick came %s" % ("%.2f s later" % (later[0] - again) if later else "never"))


def windows_opened(page, action, name):
    """The windows the page opened after `action`: waits for the first, then a second more for any other."""
    page.opened.clear()
    action()
    try:
        page.wait_until(5, lambda: page.opened, "")
    except Die:
        return []
    until = time.monotonic() + 1
    while time.monotonic() < until:
        page.drain()
        time.sleep(0.02)
    return list(page.opened)


def check_window(name, how, windows, address):
    expect_equal("windows opened by %s on %s" % (how, name), 1, len(windows))
    if not windows:
        return
    opened = windows[0]
    expect_equal("the address %s opened" % name, address, opened.address)
    expect_equal("the target %s opened" % name, "_blank", opened.target)
    if opened.reaches_opener:
        fail("%s's window can reach the wizard's page" % name)
    else:
        ok("%s's window cannot reach the wizard's page (noopener)" % name)
    if opened.from_click is None:
        ok("%s's window opened past the popup blocker, so from the visitor's action" % name)
    elif opened.from_click:
        ok("%s's window opened from the %s itself" % (name, how))
    else:
        fail("%s's window opened outside the %s's user activation" % (name, how))


def check_links(page):
    page.load()
    for name, point, address in ((BRAND["find_storage"], FIND_BUTTON, as_browser_has_it(BRAND["facility_address"])),
                                 (BRAND["faq"], FAQ_BUTTON, as_browser_has_it(BRAND["faq_address"]))):
        check_window(name, "a click", windows_opened(page, lambda: page.click(point), name), address)
    # Enter on a link button reached by Tab (the usage list, the rooms list,
    # Calculate My Space, then the two links) opens its address once, where
    # the engine can press a key on a button.
    if not page.engine.presses_buttons_by_key:
        return
    for name, tabs, address in ((BRAND["find_storage"], 3, as_browser_has_it(BRAND["facility_address"])),
                                (BRAND["faq"], 4, as_browser_has_it(BRAND["faq_address"]))):
        page.load()
        for _ in range(tabs):
            page.key("Tab")
        check_window(name, "Enter", windows_opened(page, lambda: page.key("Enter"), name), address)


def accessible_names(page):
    """(role, name) of every node of the accessibility tree a screen reader reads."""
    return page.engine.accessible_names()


def check_accessibility(page):
    page.load()
    names = accessible_names(page)
    for role, name in (("combobox", BRAND["usage_question"]), ("combobox", BRAND["rooms_question"]),
                       ("button", BRAND["calculate"]), ("button", BRAND["find_storage"]),
                       ("button", BRAND["faq"])):
        expect_equal("%s named %r in the accessibility tree" % (role, name), 1, names.count((role, name)))
    read = [name for _, name in names]
    expect_equal("%r read in the welcome view" % BRAND["tips_title"], 1, read.count(BRAND["tips_title"]))
    for never in BRAND["panel_captions"] + BRAND["rooms_question_lines"]:
        expect_equal("nodes named %r" % never, 0, sum(1 for _, name in names if name == never))
    page.click(ANSWER_BUTTON)
    page.wait_until(5, page.shows_result, "a click on %s did not show the result" % BRAND["calculate"])
    names = accessible_names(page)
    expect_equal("%r read in the result view" % BRAND["tips_title"], 0,
                 sum(1 for _, n in names if n == BRAND["tips_title"]))
    expect_equal("%r read in the result view" % BRAND["disclaimer_name"], 1,
                 [n for _, n in names].count(BRAND["disclaimer_name"]))
    expect_equal("the %s button in the accessibility tree" % BRAND["start_again"], 1,
                 names.count(("button", BRAND["start_again"])))


def check_iframe(page, work):
    page.engine.set_viewport(800, 600)
    page.engine.navigate(page.server.origin + "/__embedding_site__.html")
    left, top = 100, 50

    def framed_welcome():
        # The right-hand panel's dark rim where the wizard at (left, top) has it, and not a pixel before.
        shot = Shot(*page.engine.screenshot(0, 0, 800, 600))
        return (shot.pixel(left + 241, top + 200) == DARK and shot.pixel(left + 239, top + 200) != DARK
                and shot.pixel(left + 300, top + 17) == DARK and shot.pixel(left + 300, top + 15) != DARK)
    try:
        page.wait_until(10, framed_welcome, "")
        ok("the wizard shows in a 490 x 420 iframe of another page")
    except Die:
        fail("the wizard did not show in a 490 x 420 iframe within 10 s")

    # Alone in a larger window, the wizard sits in its middle.
    page.engine.navigate(page.server.origin + "/index.html")
    left, top = (800 - WIDTH) // 2, (600 - HEIGHT) // 2
    try:
        page.wait_until(10, framed_welcome, "")
        ok("alone in an 800 x 600 window the wizard sits in its middle")
    except Die:
        Shot(*page.engine.screenshot(0, 0, 800, 600)).save_png(os.path.join(work, "alone.png"))
        fail("alone in an 800 x 600 window the wizard is not at %d,%d" % (left, top))
    page.engine.set_viewport(WIDTH, HEIGHT)


EMBEDDING_SITE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>A storage company</title><link rel="icon" href="data:,"></head>
<body style="margin: 0"><iframe src="index.html" title="Storage Unit Size Wizard" width="490" height="420"
style="position: absolute; left: 100px; top: 50px; border: 0"></iframe></body></html>"""


def run_checks(page, work):
    page.load()
    page.base_pixels = page.shot()
    check_welcome_view(page, work)
    # Nothing of the page's address reaches the wizard.
    page.load("/index.html?usage=2&rooms=3#result")
    if page.shot().rgba == page.base_pixels.rgba:
        ok("a query and a fragment in the address change nothing")
    else:
        fail("the wizard looks different with a query and a fragment in its address")
    if page.engine.has_accessibility_tree:
        check_accessibility(page)
    check_links(page)
    check_answers(page, page.references, work)
    check_tips(page)
    check_iframe(page, work)
    page.drain()
    server = page.server
    foreign = sorted({u for u in page.requests if not (u.startswith(server.origin) and
                                                        u[len(server.origin):].split("?")[0] in OWN_FILES
                                                        | {"/__embedding_site__.html"})})
    if foreign:
        fail("the page asked for more than its own files: %s" % ", ".join(foreign))
    else:
        ok("the page asked for its own files only (%s)" % ", ".join(sorted(OWN_FILES)))


def run_page(server, work, seconds, start_engine, run, engine_name="Chromium"):
    """Starts a browser with `start_engine(deadline)`, runs `run(page)` on the page served by `server`,
    and reports what stopped the run as a failure. Closes the browser and the server; returns the exit
    status (1 when any check failed)."""
    started = time.monotonic()
    engine = None
    page = None
    try:
        engine = start_engine(started + seconds)
        print("%s started in %.1f s" % (engine_name, time.monotonic() - started), flush=True)
        page = Page(engine, server)
        run(page)
    except Die as error:
        fail(str(error))
        try:
            page.shot().save_png(os.path.join(work, "failure.png"))
        except Exception:
            pass
    except web_engines.Timeout:
        fail("the run did not end within its time; %s stopped" % engine_name)
    except web_engines.ProtocolError as error:
        fail("%s: %s" % (engine_name, error))
    finally:
        if engine is not None:
            engine.close()
        server.close()
    count = checks.failures
    print("%d failure%s in %.0f s" % (count, "" if count == 1 else "s", time.monotonic() - started))
    return 1 if count else 0


def print_page_console(level, text):
    print("page %s: %s" % (level, text))


def main():
    engine_name, build, references, work = sys.argv[1:5]
    BRAND.update(brand_words.read(sys.argv[5] if len(sys.argv) > 5 else
                                  os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "brand")))
    os.makedirs(work, exist_ok=True)

    def run(page):
        page.references = references
        run_checks(page, work)

    return run_page(chromium.FolderServer(build, {"/__embedding_site__.html": EMBEDDING_SITE}), work, 240,
                    lambda deadline: web_engines.ENGINES[engine_name](
                        deadline=deadline, on_console=print_page_console, width=WIDTH, height=HEIGHT),
                    run, engine_name)


if __name__ == "__main__":
    sys.exit(main())
