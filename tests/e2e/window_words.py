#!/usr/bin/python3
"""Checks what the Windows program's controls say (tessaro_window_texts'
report) against the words of the brand's language it should speak: the
welcome view's labels, lists and buttons, or the answer's description for
the rows chosen. The words come from the brand's language files, so the
check holds for any brand and language.

    window_words.py welcome|answer BRAND TAG DEFINITION TEXTS
        TAG is the language, DEFINITION its window definition as the build
        merged it, TEXTS the report; prints "ok: ..." and "FAIL: ..." lines
        and exits with 1 when anything failed.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import brand_words  # noqa: E402


def read_report(path):
    """The report as (class, text, rows, selected row) per child window."""
    windows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, text = line.rstrip("\n").partition("\t")
            if key == "item":
                windows[-1][2].append(text)
            elif key == "selected":
                windows[-1][3] = int(text)
            else:
                windows.append([key, text, [], None])
    return windows


def plain(text):
    """Text as compared: runs of spaces and line breaks as one space (not a no-break space)."""
    return re.sub(r"[ \r\n\t]+", " ", text).strip()


class Checks:
    def __init__(self):
        self.failures = 0

    def expect(self, what, passed, detail):
        if passed:
            print("ok: %s" % what)
        else:
            print("FAIL: %s: %s" % (what, detail))
            self.failures += 1


def texts_of(windows, class_name):
    return [plain(w[1]) for w in windows if w[0].lower() == class_name.lower()]


def check_welcome(windows, words, base, checks):
    buttons = texts_of(windows, "Button")
    statics = texts_of(windows, "Static")
    for key in ("calculate", "find_storage", "faq"):
        checks.expect("a button says %r" % words[key], words[key] in buttons, "the buttons say %r" % buttons)
        if base[key] != words[key]:
            checks.expect("no button says %r" % base[key], base[key] not in buttons, "the buttons say %r" % buttons)
    # The rooms question's two labels speak it whole.
    for text in (words["label"], words["tips_title"], words["rooms_question"]):
        checks.expect("a label says %r" % text, text in statics, "the labels say %r" % statics)
    combos = [w for w in windows if w[0].lower() == "combobox"]
    if len(combos) != 2:
        checks.expect("two drop-down lists", False, "found %d" % len(combos))
        return
    checks.expect("the usage list holds %r" % words["usage_entries"], combos[0][2] == words["usage_entries"],
                  "it holds %r" % combos[0][2])
    rooms = [words["personal_rooms"], words["business_rooms"]]
    checks.expect("the rooms list holds the rooms of a use", combos[1][2] in rooms, "it holds %r" % combos[1][2])


def check_answer(windows, words, checks):
    combos = [w for w in windows if w[0].lower() == "combobox"]
    if len(combos) != 2 or combos[0][3] is None or combos[1][3] is None:
        checks.expect("two drop-down lists with a row chosen", False, "found %r" % combos)
        return
    usage, rooms = combos[0][3], combos[1][3]
    answer = words["answers"][usage * 6 + rooms]
    edits = texts_of(windows, "Edit")
    checks.expect("the description of %r (use %d, rooms %d)" % (answer["rooms"], usage, rooms),
                  plain(answer["description"]) in edits, "the text boxes say %r" % edits)
    checks.expect("a button says %r" % words["start_again"], words["start_again"] in texts_of(windows, "Button"),
                  "the buttons say %r" % texts_of(windows, "Button"))
    print("answer: %d %d" % (usage, rooms))


def main(argv):
    if len(argv) != 6 or argv[1] not in ("welcome", "answer"):
        print(__doc__, file=sys.stderr)
        return 2
    view, brand, tag, definition, report = argv[1:]
    words = brand_words.read(brand, tag, definition)
    base = brand_words.read(brand)
    windows = read_report(report)
    checks = Checks()
    if view == "welcome":
        check_welcome(windows, words, base, checks)
    else:
        check_answer(windows, words, checks)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
