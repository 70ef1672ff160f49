#!/usr/bin/python3
"""Makes the program's fonts from Liberation Sans: the glyphs of Windows-1252
only, without hinting, under the family name Tessaro Sans.

The SIL Open Font License reserves the names "Liberation" (and "Arimo") for
the original fonts, so a modified version must be renamed. The copyright and
licence entries of the name table stay, and OFL.txt goes with the fonts.

Usage: /usr/bin/python3 resources/fonts/make-fonts.py   (Debian's fonttools)

The program draws unhinted everywhere. The web build measures text in C++ from these files' advances and their
legacy 'kern' table, while the browser lays the letters out with the GPOS
'kern' feature: the script stops when the two do not agree for every pair.
"""

import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
FAMILY = "Tessaro Sans"
POSTSCRIPT_FAMILY = "TessaroSans"
STYLES = ("Regular", "Bold")


def windows_1252_code_points():
    points = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for byte in range(0x80, 0xA0):
        try:
            points.add(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            pass  # the five bytes Windows-1252 leaves unassigned
    return sorted(points)


def subset(source, target):
    unicodes = ",".join("U+%04X" % point for point in windows_1252_code_points())
    subprocess.run(
        [
            "pyftsubset",
            source,
            "--output-file=" + target,
            "--unicodes=" + unicodes,
            "--layout-features=kern",
            "--legacy-kern",
            "--no-hinting",
            "--notdef-outline",
            "--name-IDs=0,1,2,3,4,5,6,13,14",
            "--name-languages=*",
        ],
        check=True,
    )


def rename(font, style):
    version = font["name"].getDebugName(5) or "Version 1.0"
    names = {
        1: FAMILY,
        2: style,
        3: "%s %s; %s" % (FAMILY, style, version),
        4: FAMILY if style == "Regular" else "%s %s" % (FAMILY, style),
        6: "%s-%s" % (POSTSCRIPT_FAMILY, style),
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID, record.platEncID, record.langID)
    for record in table.names:
        text = record.toUnicode()
        if "Liberation" in text and record.nameID not in (0, 13, 14):
            sys.exit("name %d still says %r" % (record.nameID, text))


def latin_gpos_kerning(font):
    """The pair adjustment a shaper applies for Latin text, as a function."""
    gpos = font["GPOS"].table
    latin = next(r for r in gpos.ScriptList.ScriptRecord if r.ScriptTag == "latn").Script.DefaultLangSys
    features = [gpos.FeatureList.FeatureRecord[i] for i in latin.FeatureIndex]
    lookups = sorted({i for f in features if f.FeatureTag == "kern" for i in f.Feature.LookupListIndex})

    def advance(value):
        return (getattr(value, "XAdvance", 0) or 0) if value is not None else 0

    def pair(first, second):
        total = 0
        for index in lookups:
            lookup = gpos.LookupList.Lookup[index]
            for table in lookup.SubTable:
                if lookup.LookupType == 9:
                    table = table.ExtSubTable
                covered = table.Coverage.glyphs
                if first not in covered:
                    continue
                if table.Format == 1:
                    found = [r for r in table.PairSet[covered.index(first)].PairValueRecord if r.SecondGlyph == second]
                    if not found:
                        continue
                    total += advance(found[0].Value1)
                else:
                    class1 = table.ClassDef1.classDefs.get(first, 0)
                    class2 = table.ClassDef2.classDefs.get(second, 0)
                    total += advance(table.Class1Record[class1].Class2Record[class2].Value1)
                break
        return total

    return pair


def check_kerning(font):
    legacy = font["kern"].kernTables[0].kernTable
    gpos = latin_gpos_kerning(font)
    glyphs = sorted(set(font.getBestCmap().values()))
    for first in glyphs:
        for second in glyphs:
            if legacy.get((first, second), 0) != gpos(first, second):
                sys.exit("kerning of %s %s: kern %d, GPOS %d" % (first, second, legacy.get((first, second), 0),
                                                                gpos(first, second)))


def main():
    for style in STYLES:
        source = os.path.join(HERE, "LiberationSans-%s.ttf" % style)
        target = os.path.join(HERE, "%s-%s.ttf" % (POSTSCRIPT_FAMILY, style))
        with tempfile.TemporaryDirectory() as work:
            subsetted = os.path.join(work, "subset.ttf")
            subset(source, subsetted)
            # The same bytes on every run: no timestamp of today in 'head'.
            font = TTFont(subsetted, recalcTimestamp=False)
            rename(font, style)
            check_kerning(font)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            font.save(target)
        print("wrote %s (%d bytes)" % (os.path.relpath(target, HERE), os.path.getsize(target)))


if __name__ == "__main__":
    main()
