#!/usr/bin/python3
"""What a brand folder makes the wizard show and do, for the end-to-end runs:
its names (brand.txt), from its content text the rooms captions and the two
addresses, and from its window definition the window's words. The runs take their expectations from the brand the program
was built with, so that the same runs check the shipped brand and any other.

    brand_words.py BRAND [TAG DEFINITION]
        prints them as shell assignments (BRAND_...=...); with TAG, in the
        brand's language of that tag: its content (languages/TAG) and
        DEFINITION, its window definition as the build merged it
"""
import os
import shlex
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
from brand import read_brand  # noqa: E402


def read_content(folder):
    """The rooms captions of both usages and the two addresses, read by
    position as the program reads them (Windows-1252, CR LF)."""
    with open(os.path.join(folder, "content", "options.txt"), "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    at = 0
    rooms = []
    answers = []
    for _ in range(12):
        rooms.append(lines[at + 1].replace("_", "\xa0"))
        start = at
        at += 4
        while lines[at].strip() != "#":
            at += 1
        answers.append({"rooms": rooms[-1], "size": lines[start + 2], "contents": lines[start + 3],
                        "description": " ".join(lines[start + 4:at]).replace("_", "\xa0")})
        at += 2
    # The first tip as its two lines show it, split at its "/".
    first_tip = " / ".join(part.strip() for part in lines[at].split("/", 1))
    for _ in range(2):  # the tips, then the disclaimer
        while lines[at].strip() != "#":
            at += 1
        at += 2
    return {"personal_rooms": rooms[:6], "business_rooms": rooms[6:], "answers": answers, "first_tip": first_tip,
            "facility_address": lines[at].strip(), "faq_address": lines[at + 1].strip()}


def quoted_texts(value):
    """The texts of a definition value: "a", "b" with a quote inside written twice."""
    texts = []
    at = 0
    while True:
        start = value.find('"', at)
        if start < 0:
            return texts
        end = start + 1
        text = ""
        while True:
            close = value.index('"', end)
            text += value[end:close]
            if value[close + 1:close + 2] == '"':
                text += '"'
                end = close + 2
                continue
            break
        texts.append(text)
        at = close + 1


def read_definition(path):
    """Each control's properties from a window definition, as texts."""
    controls = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = controls.setdefault(line[1:-1], {})
            elif current is not None and "=" in line and not line.startswith("#"):
                key, _, value = line.partition("=")
                current[key.strip()] = value.strip()
    return controls


def read_window(path):
    controls = read_definition(path)

    def text(control, key="Caption"):
        return quoted_texts(controls[control][key])[0]

    return {"window_title": text("StorageForm"), "application_title": text("Application", "Title"),
            "usage_label": text("Label1"),
            "usage_question": text("UsageComboBox", "AccessibleName"),
            "rooms_question": text("RoomsComboBox", "AccessibleName"),
            "rooms_question_lines": [text("Label2"), text("Label3")],
            "usage_entries": quoted_texts(controls["UsageComboBox"]["Items"]),
            "calculate": text("CalcButton"), "start_again": text("StartAgainButton"),
            "find_storage": text("FindStorageButton"), "faq": text("FAQButton"),
            "tips_title": text("DYKTitleLabel"), "disclaimer_name": text("DisclaimerMemo", "AccessibleName"),
            "panel_captions": [text("Panel"), text("DisclaimerPanel")]}


def read(folder, tag=None, definition=None):
    """The words of the brand, or of its language TAG with the merged DEFINITION."""
    words = dict(read_brand(folder))
    if tag is None:
        words.update(read_content(folder))
        words.update(read_window(os.path.join(folder, "window", "storageform.txt")))
        return words
    language = os.path.join(folder, "languages", tag)
    if os.path.exists(os.path.join(language, "brand.txt")):
        words.update(read_brand(language))
    words.update(read_content(language))
    words.update(read_window(definition))
    return words


def main(argv):
    if len(argv) not in (2, 4):
        print(__doc__, file=sys.stderr)
        return 2
    for key, value in sorted(read(*argv[1:]).items()):
        if isinstance(value, str):
            print("BRAND_%s=%s" % (key.upper(), shlex.quote(value)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
