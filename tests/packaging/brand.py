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
