#!/usr/bin/python3
"""What a brand folder makes the wizard show and do, for the end-to-end runs:
its names (brand.txt), from its content text the answers and the two
addresses, and from its window definition the window's words. The runs take
their expectations from the brand the program was built with, so that the
same runs check the shipped brand and any other.

In one of the brand's languages (languages/TAG/) each of these is read as the
program reads it: the language's own file where it has one, else the base's;
its window overlay laid over the base definition as the build merges it.

    brand_words.py BRAND [LANGUAGE [DEFINITION]]
        prints them as shell assignments (BRAND_...=...); DEFINITION, when
        given, is the window definition the build merged for LANGUAGE, read
        in place of the brand's own files
"""
import os
import shlex
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
from brand import read_brand  # noqa: E402


BASE_LANGUAGE = "en"


def language_file(folder, language, *path):
    """The language's own version of a brand file where it has one, else the base's."""
    if language != BASE_LANGUAGE:
        own = os.path.join(folder, "languages", language, *path)
        if os.path.exists(own):
            return own
    return os.path.join(folder, *path)


def shown(text):
    """A content text as the window shows it: "_" is a no-break space."""
    return text.replace("_", "\xa0")


def read_content(folder, language=BASE_LANGUAGE):
    """The answers of both usages (rooms, size and contents captions, the
    description as one paragraph), the first tip and the two addresses, read
    by position as the program reads them (Windows-1252, CR LF)."""
    with open(language_file(folder, language, "content", "options.txt"), "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    at = 0
    answers = []
    for _ in range(12):
        description = []
        line = at + 4
        while lines[line].strip() != "#":
            description.append(lines[line].strip())
            line += 1
        answers.append({"rooms": shown(lines[at + 1]), "size": shown(lines[at + 2]),
                        "contents": shown(lines[at + 3]), "description": shown(" ".join(description).strip())})
        at = line + 2
    rooms = [answer["rooms"] for answer in answers]
    # The first tip as its two lines show it, split at its "/".
    first_tip = " / ".join(part.strip() for part in lines[at].split("/", 1))
    for _ in range(2):  # the tips, then the disclaimer
        while lines[at].strip() != "#":
            at += 1
        at += 2
    return {"answers": answers, "personal_rooms": rooms[:6], "business_rooms": rooms[6:], "first_tip": first_tip,
            "personal_answers": answers[:6], "business_answers": answers[6:],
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


def read_definition_file(path, controls):
    """Each control's properties from a window definition or an overlay of
    one, as texts, laid over those in controls."""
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


def read_definition(folder, language=BASE_LANGUAGE):
    """Each control's properties from window/storageform.txt, with the
    language's overlay laid over them."""
    controls = read_definition_file(os.path.join(folder, "window", "storageform.txt"), {})
    overlay = language_file(folder, language, "window", "storageform.txt")
    if language != BASE_LANGUAGE and os.path.exists(overlay):
        read_definition_file(overlay, controls)
    return controls


def read_window(folder, language=BASE_LANGUAGE):
    return window_words(read_definition(folder, language))


def window_words(controls):
    def text(control, key="Caption"):
        return quoted_texts(controls[control][key])[0]

    return {"window_title": text("StorageForm"), "application_title": text("Application", "Title"),
            "usage_question": text("UsageComboBox", "AccessibleName"),
            "rooms_question": text("RoomsComboBox", "AccessibleName"),
            "rooms_question_lines": [text("Label2"), text("Label3")],
            "usage_entries": quoted_texts(controls["UsageComboBox"]["Items"]),
            "label": text("Label1"), "calculate": text("CalcButton"), "start_again": text("StartAgainButton"),
            "find_storage": text("FindStorageButton"), "faq": text("FAQButton"),
            "tips_title": text("DYKTitleLabel"), "disclaimer_name": text("DisclaimerMemo", "AccessibleName"),
            "description_name": text("DescMemo", "AccessibleName"), "result_name": text("StorageForm", "ResultName"),
            "panel_captions": [text("Panel"), text("DisclaimerPanel")],
            "welcome_question": text("StorageForm", "WelcomeQuestion"), "pause_tips": text("StorageForm", "PauseTips"),
            "link_group": text("OnlineGroupBox", "AccessibleName")}


def read(folder, language=BASE_LANGUAGE, definition=None):
    """The words in the language; DEFINITION, when given, is the window
    definition the build merged for it, read in place of the brand's files."""
    words = dict(read_brand(folder))
    if language != BASE_LANGUAGE and os.path.exists(language_file(folder, language, "brand.txt")):
        words.update(read_brand(os.path.join(folder, "languages", language)))
    words.update(read_content(folder, language))
    if definition:
        words.update(window_words(read_definition_file(definition, {})))
    else:
        words.update(read_window(folder, language))
    return words


def read_language(folder, tag):
    """What the wizard shows in the brand's language TAG."""
    return read(folder, tag)


def main(argv):
    if len(argv) not in (2, 3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    language = argv[2] if len(argv) >= 3 else BASE_LANGUAGE
    if language != BASE_LANGUAGE and not os.path.isdir(os.path.join(argv[1], "languages", language)):
        print("the brand has no language %s" % language, file=sys.stderr)
        return 2
    words = read(argv[1], language, argv[3] if len(argv) == 4 else None)
    for key, value in sorted(words.items()):
        if isinstance(value, str):
            print("BRAND_%s=%s" % (key.upper(), shlex.quote(value)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
