#!/usr/bin/python3
"""Compiles a resource script made from resources/windows/tessaro.rc.in with
windres into a .res file and
checks what Windows will read from it: the version block, the manifest, the
program icon group, that every resource is stored language-neutral but each
language's own texts, which are stored under the language's identifier. Also
checks tessaro.manifest itself, element by element and for its CR LF line ends.

Usage: check_windows_resources.py WINDRES CPP RC_FILE BRAND DEFINITIONS
  RC_FILE is the script the build made, with tessaro.manifest beside it;
  BRAND the brand folder it was made from, whose files and names it must hold;
  DEFINITIONS the folder where the build merged each language's window
  definition (TAG/storageform.txt).

The .res layout is read by hand (standard library only) so the check does
not depend on windres reporting what it wrote correctly.
"""
import os
import struct
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

RT_ICON = 3
RT_RCDATA = 10
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24
# LANG_NEUTRAL with SUBLANG_NEUTRAL: found whatever the user's language.
LANG_NEUTRAL = 0

EXPECTED_FIXED = {
    "signature": 0xFEEF04BD,
    "struc_version": 0x00010000,
    "file_version": (1, 2, 0, 0),
    "product_version": (1, 2, 0, 0),
    "flags_mask": 0,
    "flags": 0,
    "os": 0,
    "type": 1,        # VFT_APP
    "subtype": 0,
    "date": (0, 0),
}

sys.dont_write_bytecode = True  # keep the source tree clean
from brand import WINDOWS_LANGUAGES, read_brand, read_languages  # noqa: E402

# The version block's string tables, by name ("040904E4"), in order.
EXPECTED_TABLES = {}


def version_strings(names, display_name):
    return [
        ("CompanyName", names["vendor"]),
        ("FileDescription", display_name),
        ("FileVersion", "1.02"),
        ("InternalName", "tessaro"),
        ("LegalCopyright", "Copyright (C) %s %s" % (names["copyright_year"], names["copyright_holder"])),
        ("OriginalFilename", "tessaro.exe"),
        ("ProductName", display_name),
        ("ProductVersion", "1.02"),
    ]


def expect_brand(folder):
    """The version block's strings, US English and one table for each of the
    brand's other languages (its display name, the rest the brand's), and
    the manifest's name: the brand's."""
    names = read_brand(folder)
    EXPECTED_TABLES.clear()
    EXPECTED_TABLES["040904E4"] = version_strings(names, names["display_name"])
    for tag, translated in read_languages(folder):
        table = "%04X04E4" % WINDOWS_LANGUAGES[tag]
        EXPECTED_TABLES[table] = version_strings(names, translated.get("display_name", names["display_name"]))
    EXPECTED_OWN_IDENTITY["name"] = names["manifest_name"]


def expected_translations():
    return [(int(table[:4], 16), 1252) for table in EXPECTED_TABLES]


# What the program reads at run time: each under a type of its own name with
# id 1, the bytes of the file below the brand folder.
PROGRAM_RESOURCES = {
    "OPTIONS": "content/options.txt",
    "DEFAULT": "pictures/default.jpg",
    "LOGO": "pictures/logo.bmp",
    "PIC00": "pictures/pic00.jpg",
    "PIC01": "pictures/pic01.jpg",
    "PIC02": "pictures/pic02.jpg",
    "PIC10": "pictures/pic10.jpg",
    "PIC11": "pictures/pic11.jpg",
}

# What the platform reads on the program's behalf: RCDATA resources by name,
# the bytes of the file below the brand folder.
DATA_RESOURCES = {
    "TSTORAGEFORM": "window/storageform.txt",
}



def resource_language(tag):
    """The identifier a language's texts are stored under: a tag without a
    region under its language's neutral sublanguage (0x0007 for de), so that
    every region finds them, one with a region under its own (0x0C07)."""
    language = WINDOWS_LANGUAGES[tag]
    return language if "-" in tag else language & 0x3FF


def language_resources(resources_root, definitions):
    """Each language's own texts, {(type, name, language): file}: its content
    as written, and its window definition as the build merged it."""
    expected = {}
    for tag, _names in read_languages(resources_root):
        language = resource_language(tag)
        folder = os.path.join(resources_root, "languages", tag)
        if os.path.exists(os.path.join(folder, "content", "options.txt")):
            expected[("OPTIONS", 1, language)] = os.path.join(folder, "content", "options.txt")
        if os.path.exists(os.path.join(folder, "window", "storageform.txt")):
            expected[(RT_RCDATA, "TSTORAGEFORM", language)] = os.path.join(definitions, tag, "storageform.txt")
    return expected


EXPECTED_ICON_SIZES = [48, 32, 20, 16]
EXPECTED_ICON_BPP = 8


class ResError(Exception):
    pass


def _align4(n):
    return (n + 3) & ~3


def _read_id(data, pos):
    """A resource type or name: 0xFFFF + ordinal, or a NUL-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        (ordinal,) = struct.unpack_from("<H", data, pos + 2)
        return ordinal, pos + 4
    end = pos
    while True:
        if end + 2 > len(data):
            raise ResError("unterminated resource name at offset %d" % pos)
        if data[end:end + 2] == b"\0\0":
            break
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def parse_res(data):
    """Returns the resources of a .res file as a list of (type, name, language, bytes)."""
    resources = []
    pos = 0
    while pos < len(data):
        if pos + 8 > len(data):
            raise ResError("truncated resource header at offset %d" % pos)
        data_size, header_size = struct.unpack_from("<II", data, pos)
        if header_size < 32 or pos + header_size + data_size > len(data):
            raise ResError("bad resource header at offset %d" % pos)
        rtype, p = _read_id(data, pos + 8)
        name, p = _read_id(data, p)
        p = _align4(p)
        _data_version, _memory_flags, language = struct.unpack_from("<IHH", data, p)
        body = data[pos + header_size:pos + header_size + data_size]
        # The leading empty entry only marks the file as a 32-bit .res.
        if not (rtype == 0 and name == 0 and data_size == 0):
            resources.append((rtype, name, language, body))
        pos = _align4(pos + header_size + data_size)
    return resources


def _parse_version_node(data, pos):
    """One node of a VS_VERSIONINFO tree: (key, value bytes, is_text, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    if length < 6 or end > len(data):
        raise ResError("version node at offset %d overruns its parent" % pos)
    key_start = pos + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
        if key_end >= end:
            raise ResError("unterminated version key at offset %d" % pos)
    key = data[key_start:key_end].decode("utf-16-le")
    p = _align4(key_end + 2)
    # Text values count UTF-16 units, binary ones count bytes.
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[p:p + value_bytes]
    if p + value_bytes > end:
        raise ResError("value of version key %r overruns its node" % key)
    p = _align4(p + value_bytes)
    children = []
    while p < end:
        child, p = _parse_version_node(data, p)
        children.append(child)
    return (key, value, value_type == 1, children), _align4(end)


def _text_value(key, value):
    text = value.decode("utf-16-le")
    stripped = text.rstrip("\0")
    if "\0" in stripped:
        raise ResError("value of %r has an embedded NUL: %r" % (key, text))
    return stripped


def check_version(body, problems):
    (key, fixed, _is_text, children), _ = _parse_version_node(body, 0)
    if key != "VS_VERSION_INFO":
        problems.append("version root key is %r" % key)
    if len(fixed) != 52:
        problems.append("VS_FIXEDFILEINFO is %d bytes, not 52" % len(fixed))
        return
    v = struct.unpack("<13I", fixed)
    actual = {
        "signature": v[0],
        "struc_version": v[1],
        "file_version": (v[2] >> 16, v[2] & 0xFFFF, v[3] >> 16, v[3] & 0xFFFF),
        "product_version": (v[4] >> 16, v[4] & 0xFFFF, v[5] >> 16, v[5] & 0xFFFF),
        "flags_mask": v[6],
        "flags": v[7],
        "os": v[8],
        "type": v[9],
        "subtype": v[10],
        "date": (v[11], v[12]),
    }
    for field, expected in EXPECTED_FIXED.items():
        if actual[field] != expected:
            problems.append("fixed file info %s is %r, expected %r" % (field, actual[field], expected))

    if [c[0] for c in children] != ["StringFileInfo", "VarFileInfo"]:
        problems.append("version blocks are %r" % [c[0] for c in children])
    for block_key, _value, _t, block_children in children:
        if block_key == "StringFileInfo":
            tables = [t[0] for t in block_children]
            if tables != list(EXPECTED_TABLES):
                problems.append("string tables are %r, expected %r" % (tables, list(EXPECTED_TABLES)))
                continue
            for table, _v, _t1, table_children in block_children:
                strings = [(k, _text_value(k, val)) for k, val, _t2, _c in table_children]
                if strings != EXPECTED_TABLES[table]:
                    problems.append("string table %s is %r, expected %r" % (table, strings, EXPECTED_TABLES[table]))
        elif block_key == "VarFileInfo":
            vars_ = [(k, val) for k, val, _t2, _c in block_children]
            if len(vars_) != 1 or vars_[0][0] != "Translation":
                problems.append("VarFileInfo holds %r" % [k for k, _ in vars_])
                continue
            raw = vars_[0][1]
            pairs = [struct.unpack_from("<HH", raw, i) for i in range(0, len(raw) - len(raw) % 4, 4)]
            if pairs != expected_translations() or len(raw) % 4:
                problems.append("Translation is %r, expected %r" % (pairs, expected_translations()))


def check_icons(groups, icons, problems):
    if list(groups) != ["MAINICON"]:
        problems.append("icon groups are %r, expected only MAINICON" % list(groups))
        return
    body = groups["MAINICON"]
    reserved, kind, count = struct.unpack_from("<HHH", body, 0)
    if reserved != 0 or kind != 1 or len(body) != 6 + 14 * count:
        problems.append("MAINICON group header is malformed")
        return
    sizes = []
    for i in range(count):
        width, height, _colors, _res, _planes, bpp, size, icon_id = struct.unpack_from(
            "<BBBBHHIH", body, 6 + 14 * i)
        sizes.append(width)
        if height != width:
            problems.append("icon %d is %dx%d, not square" % (i, width, height))
        if bpp != EXPECTED_ICON_BPP:
            problems.append("icon %dx%d is listed at %d bpp, expected %d" % (width, height, bpp, EXPECTED_ICON_BPP))
        image = icons.get(icon_id)
        if image is None:
            problems.append("icon %dx%d refers to missing icon resource %d" % (width, height, icon_id))
            continue
        if len(image) != size:
            problems.append("icon resource %d is %d bytes, group says %d" % (icon_id, len(image), size))
        # Each image should be a DIB of the size and depth the group claims.
        if image[:4] == struct.pack("<I", 40):
            _hs, dib_w, dib_h, _planes2, dib_bpp = struct.unpack_from("<IiiHH", image, 0)
            if (dib_w, dib_h, dib_bpp) != (width, 2 * width, EXPECTED_ICON_BPP):
                problems.append("icon resource %d holds a %dx%d image at %d bpp" % (
                    icon_id, dib_w, dib_h // 2, dib_bpp))
        else:
            problems.append("icon resource %d is not an uncompressed bitmap" % icon_id)
    if sizes != EXPECTED_ICON_SIZES:
        problems.append("MAINICON sizes are %r, expected %r" % (sizes, EXPECTED_ICON_SIZES))
    if sorted(icons) != sorted(struct.unpack_from("<H", body, 6 + 14 * i + 12)[0] for i in range(count)):
        problems.append("icon resources %r do not match the group" % sorted(icons))


def check_program_resources(resources, resources_root, problems):
    found = {r[0]: r for r in resources if isinstance(r[0], str)}
    if sorted(found) != sorted(PROGRAM_RESOURCES):
        problems.append("program resource types are %r, expected %r" % (sorted(found), sorted(PROGRAM_RESOURCES)))
    for rtype, path in sorted(PROGRAM_RESOURCES.items()):
        if rtype not in found:
            continue
        _type, name, _language, body = found[rtype]
        if name != 1:
            problems.append("resource %s has name %r, expected id 1" % (rtype, name))
        with open(os.path.join(resources_root, path), "rb") as f:
            if body != f.read():
                problems.append("resource %s does not hold the bytes of %s" % (rtype, path))


def check_data_resources(resources, resources_root, problems):
    found = {r[1]: r for r in resources if r[0] == RT_RCDATA}
    if sorted(found) != sorted(DATA_RESOURCES):
        problems.append("RCDATA resources are %r, expected %r" % (sorted(found), sorted(DATA_RESOURCES)))
    for name, path in sorted(DATA_RESOURCES.items()):
        if name in found:
            with open(os.path.join(resources_root, path), "rb") as f:
                if found[name][3] != f.read():
                    problems.append("RCDATA %s does not hold the bytes of %s" % (name, path))


def check_language_resources(resources, expected, problems):
    found = {(r[0], r[1], r[2]): r[3] for r in resources if (r[0], r[1], r[2]) in expected}
    for key, path in sorted(expected.items(), key=str):
        if key not in found:
            problems.append("no resource (type %r, name %r) in language 0x%04X" % key)
            continue
        with open(path, "rb") as f:
            if found[key] != f.read():
                problems.append("resource (type %r, name %r) in language 0x%04X does not hold the bytes of %s" % (
                    key + (path,)))


def check_res(data, manifest_bytes, resources_root, definitions):
    """Returns a list of problems with a compiled tessaro.rc; empty when it is right."""
    return check_resources(parse_res(data), manifest_bytes, resources_root, definitions)


def check_resources(resources, manifest_bytes, resources_root, definitions):
    """The problems with a list of (type, name, language, bytes) resources, from
    a .res file or an executable; manifest_bytes is the manifest expected,
    definitions the folder of the languages' merged window definitions."""
    problems = []
    translated = language_resources(resources_root, definitions)
    check_language_resources(resources, translated, problems)
    for rtype, name, language, _body in resources:
        if language != LANG_NEUTRAL and (rtype, name, language) not in translated:
            problems.append("resource (type %r, name %r) is stored with language 0x%04X, not neutral (0)" % (
                rtype, name, language))
    # The rest is about the base texts and what is the same in every language.
    resources = [r for r in resources if (r[0], r[1], r[2]) not in translated]
    versions = [r for r in resources if r[0] == RT_VERSION]
    manifests = [r for r in resources if r[0] == RT_MANIFEST]
    groups = {r[1]: r[3] for r in resources if r[0] == RT_GROUP_ICON}
    icons = {r[1]: r[3] for r in resources if r[0] == RT_ICON}
    check_program_resources(resources, resources_root, problems)
    check_data_resources(resources, resources_root, problems)
    others = [(r[0], r[1]) for r in resources
              if r[0] not in (RT_VERSION, RT_MANIFEST, RT_GROUP_ICON, RT_ICON, RT_RCDATA)
              and r[0] not in PROGRAM_RESOURCES]
    if others:
        problems.append("unexpected resources (type, name): %r" % others)

    if [r[1] for r in versions] != [1]:
        problems.append("version resources are %r, expected one with id 1" % [r[1] for r in versions])
    else:
        check_version(versions[0][3], problems)

    if [r[1] for r in manifests] != [1]:
        problems.append("manifest resources are %r, expected one with id 1" % [r[1] for r in manifests])
    elif manifests[0][3] != manifest_bytes:
        problems.append("the embedded manifest differs from tessaro.manifest")

    check_icons(groups, icons, problems)
    return problems


MANIFEST_DECLARATION = b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
EXPECTED_OWN_IDENTITY = {
    "version": "1.0.0.0",
    "processorArchitecture": "X86",  # the release's; an executable's own, see check_manifest
    "name": None,  # the brand's, see expect_brand
    "type": "win32",
}
EXPECTED_COMMON_CONTROLS = {
    "type": "win32",
    "name": "Microsoft.Windows.Common-Controls",
    "version": "6.0.0.0",
    "processorArchitecture": "X86",
    "publicKeyToken": "6595b64144ccf1df",
    "language": "*",
}


def check_manifest(manifest_bytes, architecture="X86"):
    """Returns the problems with tessaro.manifest: its layout must stay exactly
    the plain common-controls manifest, with CR LF line ends, for the given
    processor architecture (the executable's; X86 in the resource script)."""
    problems = []
    lines = manifest_bytes.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line or b"\r" in line for line in lines):
        problems.append("tessaro.manifest has lines that do not end in CR LF")
    if lines[0] != MANIFEST_DECLARATION:
        problems.append("tessaro.manifest starts with %r" % lines[0])
    try:
        root = ElementTree.fromstring(manifest_bytes)
    except ElementTree.ParseError as e:
        return problems + ["tessaro.manifest is not well-formed XML: %s" % e]

    def shape(element):
        return (element.tag.replace(ASM_V1, ""), dict(element.attrib), (element.text or "").strip(),
                [shape(child) for child in element])

    expected = ("assembly", {"manifestVersion": "1.0"}, "", [
        ("assemblyIdentity", dict(EXPECTED_OWN_IDENTITY, processorArchitecture=architecture), "", []),
        ("description", {}, "Win XP Manifest", []),
        ("dependency", {}, "", [
            ("dependentAssembly", {}, "", [
                ("assemblyIdentity", dict(EXPECTED_COMMON_CONTROLS, processorArchitecture=architecture), "", []),
            ]),
        ]),
    ])
    if not root.tag.startswith(ASM_V1):
        problems.append("manifest root is %r, not in the asm.v1 namespace" % root.tag)
    actual = shape(root)
    if actual != expected:
        problems.append("manifest elements are %r, expected %r" % (actual, expected))
    return problems


def compile_rc(windres, cpp, rc_file, out_dir):
    """Runs windres as a build would: from another folder, relative paths in the script."""
    out = os.path.join(out_dir, "tessaro.res")
    subprocess.run([windres, "--preprocessor=" + cpp, "-i", rc_file, "-O", "res", "-o", out],
                   cwd=out_dir, check=True)
    with open(out, "rb") as f:
        return f.read()


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    windres, cpp, rc_file, resources_root, definitions = argv[1:]
    expect_brand(resources_root)
    manifest = os.path.join(os.path.dirname(os.path.abspath(rc_file)), "tessaro.manifest")
    with open(manifest, "rb") as f:
        manifest_bytes = f.read()
    with tempfile.TemporaryDirectory() as tmp:
        data = compile_rc(windres, cpp, rc_file, tmp)
    problems = check_manifest(manifest_bytes) + check_res(data, manifest_bytes, resources_root, definitions)
    for p in problems:
        print("FAIL: " + p)
    if problems:
        return 1
    print("tessaro.rc compiles to the expected language-neutral program, window, version, manifest and icon resources"
          " and each language's texts under its identifier")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
