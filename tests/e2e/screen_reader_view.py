#!/usr/bin/python3
"""What a screen reader finds of the Tessaro window through AT-SPI.

Waits for the program (process PID) on the accessibility bus and reads its
window as a screen reader does: the welcome view, then, after pressing
Calculate My Space through the accessibility bus, the result view; then a few
more answers, chosen in the lists with the keys (xdotool) and shown with
Calculate My Space, each read as it shows. Prints one "ok:" or "FAIL:" line
per check and ends with status 1 when any check failed, 2 when the window
never appeared.
Usage: screen_reader_view.py PID SECONDS [BRAND [LANGUAGE]]
  BRAND: the brand folder the program was built with (default: the shipped one).
  LANGUAGE: the brand's language whose words the window must speak (default: the base).
"""

import os
import subprocess
import sys
import time

import dbus

sys.dont_write_bytecode = True  # keep the source tree clean
import brand_words  # noqa: E402

ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
# AT-SPI numbering (atspi-constants.h).
STATE_SHOWING = 25
RELATION_LABELLED_BY = 2

# What the brand shows, set in main from the brand folder (brand_words.py).
WINDOW_TITLE = ""
# A list is announced by its label and its current entry.
LIST_LABELS = {}
# How often a text is read in each view.
WELCOME_COUNTS = {}
RESULT_COUNTS = {}
CALCULATE = START_AGAIN = ""
# The names of the welcome view's controls by role, and the entries of the
# usage list and of the rooms list (personal use's), in their order.
WELCOME_NAMES = {}
USAGE_ENTRIES = []
ROOMS_ENTRIES = []
# (usage, room) of the answers chosen with the keys, and what each shows: the
# rooms list's entry, the picture's name and the description.
ANSWERS_TO_CHOOSE = [(0, 1), (0, 5), (1, 3)]
ANSWERS = {}
DESCRIPTION_NAME = ""


def expect_brand(folder, language):
    global WINDOW_TITLE, CALCULATE, START_AGAIN, DESCRIPTION_NAME
    words = brand_words.read(folder, language)
    WINDOW_TITLE = words["window_title"]
    CALCULATE, START_AGAIN = words["calculate"], words["start_again"]
    rooms_question = words["rooms_question"]
    LIST_LABELS[words["usage_entries"][0]] = words["usage_question"]
    LIST_LABELS[words["personal_rooms"][0]] = rooms_question
    # The panels' placeholder captions and the question's two label lines are never read.
    never_read = words["panel_captions"] + words["rooms_question_lines"]
    WELCOME_COUNTS.update({words["tips_title"]: 1, rooms_question: 1, **{text: 0 for text in never_read}})
    RESULT_COUNTS.update({words["tips_title"]: 0, rooms_question: 1, words["disclaimer_name"]: 1,
                          **{text: 0 for text in never_read}})
    WELCOME_NAMES.update({"label": [words["label"], rooms_question],
                          "push button": [CALCULATE, words["find_storage"], words["faq"]]})
    USAGE_ENTRIES.extend(words["usage_entries"])
    ROOMS_ENTRIES.extend(words["personal_rooms"])
    DESCRIPTION_NAME = words["description_name"]
    for usage, room in ANSWERS_TO_CHOOSE:
        answer = words["answers"][usage * 6 + room]
        ANSWERS[usage, room] = {
            "rooms": answer["rooms"], "description": answer["description"],
            "picture": words["result_name"].replace("{size}", answer["size"]).replace("{contents}", answer["contents"])}


class Node:
    def __init__(self, bus, reference):
        self.bus = bus
        self.object = bus.get_object(str(reference[0]), reference[1], introspect=False)

    def name(self):
        return str(self.object.Get(ACCESSIBLE, "Name", dbus_interface=PROPERTIES))

    def description(self):
        return str(self.object.Get(ACCESSIBLE, "Description", dbus_interface=PROPERTIES))

    def role(self):
        return str(self.object.GetRoleName(dbus_interface=ACCESSIBLE))

    def showing(self):
        return bool(self.object.GetState(dbus_interface=ACCESSIBLE)[0] & (1 << STATE_SHOWING))

    def children(self):
        return [Node(self.bus, child) for child in self.object.GetChildren(dbus_interface=ACCESSIBLE)]

    def press(self):
        self.object.DoAction(0, dbus_interface="org.a11y.atspi.Action")

    def grab_focus(self):
        self.object.GrabFocus(dbus_interface="org.a11y.atspi.Component")

    def first_labels(self):
        """The labels of the first "labelled by" relation: all a screen reader such as Orca follows."""
        for relation, targets in self.object.GetRelationSet(dbus_interface=ACCESSIBLE):
            if relation == RELATION_LABELLED_BY:
                return [Node(self.bus, target).name() for target in targets]
        return []


def accessibility_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


def find_window(bus, pid, seconds):
    """The program's showing frame, once it has children, or None when the time is up.
    Found by its process, not its title, so that a wrong title reads as one."""
    desktop = Node(bus, ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"))
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for application in desktop.children():
            try:
                owner = daemon.GetConnectionUnixProcessID(
                    application.object.bus_name, dbus_interface="org.freedesktop.DBus")
                if owner != pid:
                    continue
                for window in application.children():
                    if window.showing() and window.children():
                        return window
            except dbus.DBusException:
                pass  # an application still registering, or one that has just gone
        time.sleep(0.05)
    return None


def showing_nodes(node):
    if not node.showing():
        return
    yield node
    for child in node.children():
        yield from showing_nodes(child)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def showing_with_role(window, role):
    return [node for node in showing_nodes(window) if node.role() == role]


def showing_names(window):
    return [node.name() for node in showing_nodes(window)]


class Keyboard:
    """Keys pressed as a person presses them, on the program's X window."""

    def __init__(self, pid):
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], check=True,
                                 capture_output=True, text=True).stdout.split()
        self.window = windows[0]

    def press(self, *keys):
        # Without a window manager nobody gives the window the keyboard; we do.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window, "key", *keys], check=True)


def choose_answer(window, keyboard, usage, room, seconds):
    """From the welcome view: the usage and room chosen with the keys, in
    lists reached with Tab back from Calculate My Space, and that button
    pressed. False when a list did not follow the keys."""
    calculate = [node for node in showing_with_role(window, "push button") if node.name() == CALCULATE][0]
    calculate.grab_focus()
    keyboard.press("shift+Tab", "shift+Tab", "Home", *["Down"] * usage)

    def usage_list_shows_entry():
        return [node.name() for node in showing_with_role(window, "combo box")][:1] == [USAGE_ENTRIES[usage]]

    if not wait_for(usage_list_shows_entry, seconds):
        return False
    keyboard.press("Tab", "Home", *["Down"] * room)

    def rooms_list_shows_entry():
        return ANSWERS[usage, room]["rooms"] in [node.name() for node in showing_with_role(window, "combo box")]

    if not wait_for(rooms_list_shows_entry, seconds):
        return False
    calculate.press()
    return wait_for(lambda: START_AGAIN in showing_names(window), seconds)


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    brand = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                                 "brand")
    expect_brand(brand, sys.argv[4] if len(sys.argv) > 4 else brand_words.BASE_LANGUAGE)
    bus = accessibility_bus()
    window = find_window(bus, pid, seconds)
    if window is None:
        print(f"FAIL: no showing window of process {pid} on the accessibility bus within {seconds} s")
        return 2

    failures = 0

    def expect(what, expected, actual):
        nonlocal failures
        if expected == actual:
            print(f"ok: {what} is {actual!r}")
        else:
            print(f"FAIL: {what}: expected {expected!r}, got {actual!r}")
            failures += 1

    expect("the window's name", WINDOW_TITLE, window.name())

    def check_view(view, counts):
        nodes = list(showing_nodes(window))
        names = [node.name() for node in nodes]
        for text, count in counts.items():
            expect(f"{view}: how often {text!r} is read", count, names.count(text))
        return nodes

    nodes = check_view("welcome view", WELCOME_COUNTS)
    for role, names in WELCOME_NAMES.items():
        shown = [node.name() for node in nodes if node.role() == role]
        expect(f"welcome view: the {role}s among {shown!r}", names, [name for name in names if name in shown])
    lists = {node.name(): node for node in nodes if node.role() == "combo box"}
    for entry, question in LIST_LABELS.items():
        labels = lists[entry].first_labels() if entry in lists else None
        expect(f"the label of the list showing {entry!r}", [question], labels)
    for which, expected in (("usage", USAGE_ENTRIES), ("rooms", ROOMS_ENTRIES)):
        shown_list = lists.get(expected[0])
        entries = [item.name() for child in shown_list.children() for item in child.children()] if shown_list else None
        expect(f"the {which} list's entries", expected, entries)

    buttons = {node.name(): node for node in nodes if node.role() == "push button"}
    if CALCULATE not in buttons:
        expect("the buttons", CALCULATE + " among them", sorted(buttons))
        return 1
    buttons[CALCULATE].press()
    deadline = time.monotonic() + seconds
    while START_AGAIN not in [node.name() for node in showing_nodes(window)]:
        if time.monotonic() > deadline:
            expect("after pressing " + CALCULATE, "a showing %s button" % START_AGAIN, "none")
            return 1
        time.sleep(0.05)
    check_view("result view", RESULT_COUNTS)

    keyboard = Keyboard(pid)
    for (usage, room), answer in ANSWERS.items():
        buttons = {node.name(): node for node in showing_with_role(window, "push button")}
        buttons[START_AGAIN].press()
        if not wait_for(lambda: CALCULATE in showing_names(window), seconds):
            expect("after pressing " + START_AGAIN, "a showing %s button" % CALCULATE, "none")
            return 1
        if not choose_answer(window, keyboard, usage, room, seconds):
            expect(f"the answer for usage {usage} and room {room} chosen with the keys",
                   answer["rooms"] + " in the rooms list and a result view", showing_names(window))
            return 1
        names = showing_names(window)
        expect(f"answer {answer['rooms']!r}: its picture among the names read", answer["picture"],
               answer["picture"] if answer["picture"] in names else names)
        descriptions = [node.description() for node in showing_nodes(window) if node.name() == DESCRIPTION_NAME]
        expect(f"answer {answer['rooms']!r}: the description", [answer["description"]], descriptions)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
