#!/usr/bin/python3
"""End-to-end run of the wizard's page in the language a visitor's browser asks for.

    web_language_e2e.py BUILD-WEB WORK-DIR BRAND BROWSER-LANGUAGES EXPECTED

BROWSER-LANGUAGES is what the browser's settings ask pages for, most wanted
first, split by commas ("de-DE,de"); EXPECTED is the tag of the brand's
language the page must then speak ("de"), or "en" for the brand's own texts.
The words expected are read from the brand folder (brand_words.py): the
language's content text and its window overlay over the base definition.

Chromium alone: its command line sets the languages a page sees
(--accept-lang), while Firefox's run, whose profile is made for it, keeps to
the English page (wizard_e2e_web.py). The checks: navigator.languages as
asked, <html lang> and the title, the welcome view's words and names in the
accessibility tree, a few answers by keyboard with their words, and the
addresses the two link buttons open. Prints one "ok:" or "FAIL:" line per
check and ends with status 1 when any failed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the source tree clean
import brand_words  # noqa: E402
from checks import expect_equal  # noqa: E402
import web_engines  # noqa: E402
from web_engines import chromium  # noqa: E402
import wizard_e2e_web as web  # noqa: E402

BASE_LANGUAGE = "en"
# (usage, room) of the answers checked: each usage, a room at either end.
ANSWERS = [(0, 0), (0, 3), (1, 1), (1, 5)]


def spoken(question):
    """The welcome question as the picture's name says it: its lines, "/" between them, as one."""
    return " ".join(line.strip() for line in question.split("/"))


def check_page_language(page, asked, expected):
    expect_equal("navigator.languages in the page", asked, page.engine.evaluate("[...navigator.languages]"))
    expect_equal("<html lang>", expected, page.engine.evaluate("document.documentElement.lang"))


def check_welcome_words(page):
    words = web.BRAND
    expect_equal("the usage list's rows", words["usage_entries"],
                 page.engine.evaluate("[...document.querySelectorAll('select')[0].options].map(o => o.text)"))
    expect_equal("the first tip", words["first_tip"], page.tip())
    names = page.engine.accessible_names()
    for role, name in (("image", spoken(words["welcome_question"])), ("group", words["link_group"]),
                       ("button", words["pause_tips"])):
        expect_equal("%s named %r in the accessibility tree" % (role, name), 1, names.count((role, name)))


def check_answer(page, usage, room):
    words = web.BRAND
    answer = words["personal_answers" if usage == 0 else "business_answers"][room]
    rooms = words["personal_rooms" if usage == 0 else "business_rooms"]
    page.load()
    web.answer_by_keyboard(page, usage, room)
    label = "answer %d of usage %d" % (room, usage)
    expect_equal(label + ": the rooms list's row", rooms[room], page.engine.evaluate(
        "(s => s.options[s.selectedIndex].text)(document.querySelectorAll('select')[1])"))
    picture = words["result_name"].replace("{size}", answer["size"]).replace("{contents}", answer["contents"])
    names = page.engine.accessible_names()
    expect_equal(label + ": the picture named %r" % picture, 1, names.count(("image", picture)))
    expect_equal(label + ": the description read", 1, names.count(("StaticText", answer["description"])))
    expect_equal(label + ": the %r button" % words["start_again"], 1, names.count(("button", words["start_again"])))


def run_checks(page, asked, expected, work):
    page.load()
    page.base_pixels = page.shot()
    check_page_language(page, asked, expected)
    # The title, the lists and the focus at start-up; the pictures carry the
    # language's words, which the Linux build's references do not have.
    web.check_welcome_view(page, work)
    check_welcome_words(page)
    web.check_accessibility(page)
    for usage, room in ANSWERS:
        check_answer(page, usage, room)
    web.check_links(page)


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    build, work, brand, asked, expected = sys.argv[1:6]
    asked = asked.split(",")
    web.BRAND.update(brand_words.read(brand) if expected == BASE_LANGUAGE
                     else brand_words.read_language(brand, expected))
    os.makedirs(work, exist_ok=True)

    def run(page):
        page.references = "-"
        run_checks(page, asked, expected, work)

    return web.run_page(chromium.FolderServer(build), work, 150,
                        lambda deadline: web_engines.ChromiumEngine(
                            deadline=deadline, on_console=web.print_page_console, width=web.WIDTH,
                            height=web.HEIGHT, languages=asked),
                        run)


if __name__ == "__main__":
    sys.exit(main())
