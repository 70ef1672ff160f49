#!/usr/bin/python3
"""Makes sure check_windows_resources.py notices the mistakes it is there for:
each case edits a copy of tessaro.rc or tessaro.manifest, compiles it, and
expects the checker to report it. The unedited copy must pass.

Usage: windows_resources_faults.py WINDRES CPP RC_FILE BRAND DEFINITIONS
  RC_FILE is the script the build made from BRAND, tessaro.manifest beside it;
  DEFINITIONS the folder of the window definitions it merged per language.
"""
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
import check_windows_resources as checker  # noqa: E402

# (what is wrong, file, text to replace, replacement, words the report must
# contain); BRAND/, DEFINITIONS/, VENDOR and NAME stand for the brand's
# folder, the merged definitions' folder and the brand's names.
FAULTS = [
    ("file version bumped in one place only", "tessaro.rc",
     "FILEVERSION 1,2,0,0", "FILEVERSION 1,2,0,1", "file_version"),
    ("product version differs", "tessaro.rc",
     "PRODUCTVERSION 1,2,0,0", "PRODUCTVERSION 1,3,0,0", "product_version"),
    ("a DLL instead of an application", "tessaro.rc",
     "FILETYPE 1 ", "FILETYPE 2 ", "fixed file info type"),
    ("operating system named", "tessaro.rc",
     "FILEOS 0", "FILEOS 0x40004", "fixed file info os"),
    ("debug flag left on", "tessaro.rc",
     "FILEFLAGSMASK 0\nFILEFLAGS 0", "FILEFLAGSMASK 0x3f\nFILEFLAGS 1", "flags"),
    ("strings out of order", "tessaro.rc",
     '      VALUE "CompanyName", "VENDOR"\n      VALUE "FileDescription", "NAME"\n',
     '      VALUE "FileDescription", "NAME"\n      VALUE "CompanyName", "VENDOR"\n',
     "string table"),
    ("version string not the one shown to people", "tessaro.rc",
     'VALUE "ProductVersion", "1.02"', 'VALUE "ProductVersion", "1.2.0"', "string table"),
    ("string table for another code page", "tessaro.rc",
     'BLOCK "040904E4"', 'BLOCK "040904B0"', "string tables"),
    ("translation for Unicode instead of Windows-1252", "tessaro.rc",
     "0x0409, 1252", "0x0409, 1200", "Translation"),
    ("manifest left out", "tessaro.rc",
     '1 24 "tessaro.manifest"', "", "manifest resources"),
    ("manifest under another id", "tessaro.rc",
     '1 24 "tessaro.manifest"', '2 24 "tessaro.manifest"', "manifest resources"),
    ("a picture left out", "tessaro.rc",
     '1 PIC11 "BRAND/pictures/pic11.jpg"', "", "program resource types"),
    ("the window definition left out", "tessaro.rc",
     'TSTORAGEFORM RCDATA "BRAND/window/storageform.txt"', "", "RCDATA resources"),
    ("the window definition under a type of its own name", "tessaro.rc",
     'TSTORAGEFORM RCDATA "BRAND/window/storageform.txt"',
     '1 TSTORAGEFORM "BRAND/window/storageform.txt"', "RCDATA resources"),
    ("the window definition in English", "tessaro.rc",
     'TSTORAGEFORM RCDATA "BRAND/window/storageform.txt"',
     'TSTORAGEFORM RCDATA LANGUAGE 9, 1 "BRAND/window/storageform.txt"', "not neutral"),
    ("the content under another id", "tessaro.rc",
     '1 OPTIONS "BRAND/content/options.txt"', '2 OPTIONS "BRAND/content/options.txt"', "has name 2"),
    ("two answers' pictures swapped", "tessaro.rc",
     '1 PIC10 "BRAND/pictures/pic10.jpg"', '1 PIC10 "BRAND/pictures/pic11.jpg"', "PIC10 does not hold the bytes"),
    ("icon group renamed", "tessaro.rc",
     "MAINICON ICON", "APPICON ICON", "icon groups"),
    ("every resource stored as US English", "tessaro.rc",
     "LANGUAGE 0, 0", "LANGUAGE 9, 1", "language 0x0409"),
    ("the last resource switched to US English", "tessaro.rc",
     '1 24 "tessaro.manifest"', 'LANGUAGE 9, 1\n1 24 "tessaro.manifest"', "(type 24, name 1) is stored with language"),
    ("manifest saved with LF line ends", "tessaro.manifest",
     "\r\n", "\n", "CR LF"),
    ("manifest asks for administrator rights", "tessaro.manifest",
     "  </dependency>\r\n",
     '  </dependency>\r\n  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3"><security><requestedPrivileges>'
     '<requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>'
     "</requestedPrivileges></security></trustInfo>\r\n",
     "manifest elements"),
    ("common controls version 5", "tessaro.manifest",
     'version="6.0.0.0"', 'version="5.82.0.0"', "manifest elements"),
]

# What goes wrong with a language's resources, for a brand with German
# (languages/de); another brand's script has none to break.
GERMAN_FAULTS = [
    ("the German content left out", "tessaro.rc",
     '1 OPTIONS "BRAND/languages/de/content/options.txt"', "", "no resource (type 'OPTIONS', name 1) in language 0x0007"),
    ("the German window definition left out", "tessaro.rc",
     'TSTORAGEFORM RCDATA "DEFINITIONS/de/storageform.txt"', "",
     "no resource (type 10, name 'TSTORAGEFORM') in language 0x0007"),
    ("the German overlay built in instead of the definition merged from it", "tessaro.rc",
     'TSTORAGEFORM RCDATA "DEFINITIONS/de/storageform.txt"', 'TSTORAGEFORM RCDATA "BRAND/languages/de/window/storageform.txt"',
     "in language 0x0007 does not hold the bytes"),
    ("German stored for Germany alone, not for every region", "tessaro.rc",
     "LANGUAGE 7, 0", "LANGUAGE 7, 1", "language 0x0407, not neutral"),
]


def run_case(windres, cpp, sources, brand, definitions, tmp, fault):
    """Copies the resource script and the manifest, applies the fault and
    returns the checker's report."""
    case = tempfile.mkdtemp(dir=tmp)
    names = checker.read_brand(brand)
    for name in ("tessaro.rc", "tessaro.manifest"):
        # The script is Windows-1252, as windres reads it.
        with open(os.path.join(sources, name), "rb") as f:
            text = f.read().decode("cp1252")
        if fault and fault[1] == name:
            old, new = ((part.replace("BRAND/", brand + "/").replace("DEFINITIONS/", definitions + "/").replace("VENDOR", names["vendor"])
                         .replace("NAME", names["display_name"])) for part in fault[2:4])
            if old not in text:
                raise SystemExit("case %r: %r is no longer in %s" % (fault[0], old, name))
            text = text.replace(old, new)
        with open(os.path.join(case, name), "wb") as f:
            f.write(text.encode("cp1252"))
    with open(os.path.join(case, "tessaro.manifest"), "rb") as f:
        manifest_bytes = f.read()
    out = os.path.join(case, "out")
    os.makedirs(out)
    data = checker.compile_rc(windres, cpp, os.path.join(case, "tessaro.rc"), out)
    return checker.check_manifest(manifest_bytes) + checker.check_res(data, manifest_bytes, brand, definitions)


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    windres, cpp, rc_file, brand, definitions = argv[1:]
    checker.expect_brand(brand)
    sources = os.path.dirname(os.path.abspath(rc_file))
    with tempfile.TemporaryDirectory() as tmp:
        report = run_case(windres, cpp, sources, brand, definitions, tmp, None)
        if report:
            print("FAIL: the unedited copy is rejected: %r" % report)
            return 1
        missed = 0
        faults = FAULTS + (GERMAN_FAULTS if os.path.isdir(os.path.join(brand, "languages", "de")) else [])
        for fault in faults:
            report = run_case(windres, cpp, sources, brand, definitions, tmp, fault)
            if not any(fault[4] in line for line in report):
                print("FAIL: not caught: %s (report: %r)" % (fault[0], report))
                missed += 1
    print("caught %d of %d faults" % (len(faults) - missed, len(faults)))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
