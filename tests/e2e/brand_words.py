#!/usr/bin/python3
"""What a brand folder makes the wizard show and do, for the end-to-end runs:
its names (brand.txt) and, from its content text, the rooms captions and the
two addresses. The runs take their expectations from the brand the program
was built with, so that the same runs check the shipped brand and any other.

    brand_words.py BRAND    prints them as shell assignments (BRAND_...=...)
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
    for _ in range(12):
        rooms.append(lines[at + 1].replace("_", "\xa0"))
        at += 4
        while lines[at].strip() != "#":
            at += 1
        at += 2
    for _ in range(2):  # the tips, then the disclaimer
        while lines[at].strip() != "#":
            at += 1
        at += 2
    return {"personal_rooms": rooms[:6], "business_rooms": rooms[6:],
            "facility_address": lines[at].strip(), "faq_address": lines[at + 1].strip()}


def read(folder):
    words = dict(read_brand(folder))
    words.update(read_content(folder))
    return words


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    for key, value in sorted(read(argv[1]).items()):
        if isinstance(value, str):
            print("BRAND_%s=%s" % (key.upper(), shlex.quote(value)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
