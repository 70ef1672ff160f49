#!/usr/bin/python3
"""Checks the Linux desktop files: both pass their validators without
warnings, and they agree with each other and with how the program runs
(executable name, icon name, WM_CLASS).

Usage:
  check_desktop_files.py entry BRAND DESKTOP_FILE_VALIDATE ENTRY
  check_desktop_files.py metainfo BRAND APPSTREAMCLI METAINFO ENTRY VERSION
      BRAND is the brand folder the files were made from; VERSION is the
      project's, which the newest release must name.
"""
import configparser
import os
import subprocess
import sys
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
from brand import read_brand, read_languages  # noqa: E402

BRAND = {}
LANGUAGES = []
BRAND_FOLDER = []
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
# The brand's names that the launcher shows in the user's language.
TRANSLATED_ENTRY_KEYS = {"display_name": "Name", "generic_name": "GenericName", "comment": "Comment",
                         "keywords": "Keywords"}


def expected_entry():
    """What the running program is: a launcher that does not match these
    shows a generic icon, a second taskbar entry, or starts nothing."""
    return {
        "Type": "Application",
        "Name": BRAND["display_name"],
        "Exec": "tessaro",
        "Icon": BRAND["app_id"],
        "StartupWMClass": BRAND["display_name"],
        "Terminal": "false",
    }


def read_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser["Desktop Entry"]


def check_entry(validator, path):
    problems = []
    if os.path.basename(path) != BRAND["app_id"] + ".desktop":
        problems.append("the entry is named %s, not after the app id" % os.path.basename(path))
    result = subprocess.run([validator, path], capture_output=True, text=True)
    output = (result.stdout + result.stderr).strip()
    # Warnings and hints count too: the validator is silent on a clean file.
    if result.returncode != 0 or output:
        problems.append("desktop-file-validate (exit %d): %s" % (result.returncode, output))
    entry = read_entry(path)
    for key, expected in expected_entry().items():
        if entry.get(key) != expected:
            problems.append("%s is %r, expected %r" % (key, entry.get(key), expected))
    for key in ("Comment", "Categories", "Keywords"):
        if not entry.get(key):
            problems.append("%s is missing" % key)
    for tag, names in LANGUAGES:
        for key, entry_key in TRANSLATED_ENTRY_KEYS.items():
            localized = "%s[%s]" % (entry_key, tag.replace("-", "_"))
            if key in names and entry.get(localized) != names[key]:
                problems.append("%s is %r, expected %r" % (localized, entry.get(localized), names[key]))
    return problems


def check_metainfo_translations(root):
    """Each language's names, captions and description beside the brand's own."""
    problems = []
    for tag, names in LANGUAGES:
        def texts(xpath):
            return [(e.text or "").strip() for e in root.findall(xpath) if e.get(XML_LANG) == tag]
        expectations = [
            ("name", texts("name"), [names.get("display_name")]),
            ("summary", texts("summary"), [names.get("comment")]),
            ("captions", texts("screenshots/screenshot/caption"),
             [names.get("welcome_screenshot_caption"), names.get("result_screenshot_caption")]),
            ("keywords", texts("keywords/keyword"), [k for k in names.get("keywords", "").split(";") if k]),
        ]
        for what, actual, expected in expectations:
            expected = [e for e in expected if e]
            if actual != expected:
                problems.append("%s in %s is %r, expected %r" % (what, tag, actual, expected))
        description = list(root.find("description").iter())
        own = [e.tag for e in description if e.tag in ("p", "li") and e.get(XML_LANG) is None]
        translated = [e.tag for e in description if e.get(XML_LANG) == tag]
        if os.path.exists(os.path.join(BRAND_FOLDER[0], "languages", tag, "description.txt")) and translated != own:
            problems.append("the description in %s has %r, the brand's own %r" % (tag, translated, own))
    return problems


def check_metainfo(appstreamcli, path, entry_path, version):
    problems = []
    if os.path.basename(path) != BRAND["app_id"] + ".metainfo.xml":
        problems.append("the metainfo is named %s, not after the app id" % os.path.basename(path))
    # --strict fails on warnings and infos too; pedantic notes (such as the
    # upper-case letter in the id, which we keep) are allowed.
    result = subprocess.run([appstreamcli, "validate", "--no-net", "--strict", path],
                            capture_output=True, text=True)
    if result.returncode != 0:
        problems.append("appstreamcli validate: %s" % (result.stdout + result.stderr).strip())

    root = ElementTree.parse(path).getroot()
    entry = read_entry(entry_path)

    def texts(xpath):
        return [(e.text or "").strip() for e in root.findall(xpath) if e.get(XML_LANG) is None]

    expectations = [
        ("component type", [root.get("type")], ["desktop-application"]),
        ("id", texts("id"), [BRAND["app_id"]]),
        ("developer", texts("developer_name"), [BRAND["vendor"]]),
        ("homepage", texts("url[@type='homepage']"), [BRAND["homepage"]]),
        ("name", texts("name"), [entry.get("Name")]),
        ("launchable", texts("launchable[@type='desktop-id']"), [os.path.basename(entry_path)]),
        ("provided binary", texts("provides/binary"), [entry.get("Exec")]),
        ("project licence", texts("project_license"), ["MIT"]),
        ("metadata licence", texts("metadata_license"), ["CC0-1.0"]),
        ("newest release", [r.get("version") for r in root.findall("releases/release")][:1], [version]),
        ("content rating", [c.get("type") for c in root.findall("content_rating")], ["oars-1.1"]),
    ]
    for what, actual, expected in expectations:
        if actual != expected:
            problems.append("%s is %r, expected %r" % (what, actual, expected))

    shots = root.findall("screenshots/screenshot")
    if not shots or [s.get("type") for s in shots].count("default") != 1:
        problems.append("the metainfo needs screenshots with exactly one default")
    problems += check_metainfo_translations(root)
    for image in root.findall("screenshots/screenshot/image"):
        if not (image.text or "").strip().startswith("https://"):
            problems.append("screenshot %r is not an https URL" % image.text)
    return problems


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    BRAND.update(read_brand(argv[2]))
    LANGUAGES[:] = read_languages(argv[2])
    BRAND_FOLDER[:] = [argv[2]]
    if len(argv) == 5 and argv[1] == "entry":
        problems = check_entry(argv[3], argv[4])
    elif len(argv) == 7 and argv[1] == "metainfo":
        problems = check_metainfo(argv[3], argv[4], argv[5], argv[6])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
