"""Reads a brand folder's brand.txt as the build does (cmake/Brand.cmake):
"key = value" lines, # comments. The packaging checks take their expected
names from it, so that they check any brand's package, not only ours."""
import os


def read_brand(folder):
    names = {}
    with open(os.path.join(folder, "brand.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                key, _, value = line.partition("=")
                names[key.strip()] = value.strip()
    return names


# The Windows language identifiers of the languages our brands carry; the
# build finds them in its own table (cmake/BrandLanguages.cmake).
WINDOWS_LANGUAGES = {"de": 0x0407, "de-AT": 0x0C07, "fr": 0x040C}


def read_languages(folder):
    """The brand's other languages, sorted by tag: (tag, names) with the
    names their languages/TAG/brand.txt gives (an empty dict without one)."""
    root = os.path.join(folder, "languages")
    languages = []
    for tag in sorted(os.listdir(root)) if os.path.isdir(root) else []:
        if not os.path.isdir(os.path.join(root, tag)):
            continue
        names = read_brand(os.path.join(root, tag)) if os.path.exists(os.path.join(root, tag, "brand.txt")) else {}
        languages.append((tag, names))
    return languages
