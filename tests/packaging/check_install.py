#!/usr/bin/python3
"""Checks where an installed Tessaro puts its files.

Usage:
  check_install.py install BRAND CMAKE BUILD_DIR APPSTREAMCLI
      `cmake --install` into a scratch DESTDIR with prefix /usr.
  check_install.py deb BRAND CMAKE BUILD_DIR APPSTREAMCLI OUT_DIR
      builds the .deb with cpack into OUT_DIR and checks its control data and
      contents: a stripped program, the copyright file, the changelog, and
      one version throughout, the brand's names in the control data.
  check_install.py lintian LINTIAN OUT_DIR
      runs lintian on the .deb that the deb check left in OUT_DIR; any error
      or warning fails.
BRAND is the brand folder the build was made from.
"""
import gzip
import os
import re
import stat
import struct
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
from brand import read_brand  # noqa: E402

ICON_SIZES = [16, 32, 48, 64, 128, 256]
SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BRAND = {}
EXPECTED = {}


def expect_brand(folder, build_dir):
    """Installed path under /usr -> how it is made: ("copy", file), ("gzip",
    file compressed as gzip -9n does it), ("copyright",) for the
    machine-readable copyright file, ("program",) for the executable. The
    files are the brand's, and the desktop files those the build made from it."""
    BRAND.update(read_brand(folder), folder=folder, build=build_dir)
    app_id = BRAND["app_id"]
    desktop = os.path.join(build_dir, "desktop")
    EXPECTED.update({
        "bin/tessaro": ("program",),
        "share/applications/%s.desktop" % app_id: ("copy", os.path.join(desktop, app_id + ".desktop")),
        "share/metainfo/%s.metainfo.xml" % app_id: ("copy", os.path.join(desktop, app_id + ".metainfo.xml")),
        "share/doc/tessaro/copyright": ("copyright",),
        "share/doc/tessaro/changelog.gz": ("gzip", os.path.join(folder, "changelog")),
        "share/man/man1/tessaro.1.gz": ("gzip", os.path.join(folder, "manual.1")),
    })
    for n in ICON_SIZES:
        EXPECTED["share/icons/hicolor/%dx%d/apps/%s.png" % (n, n, app_id)] = \
            ("copy", os.path.join(folder, "icons", "icon-%d.png" % n))


# Where each licence text that the copyright file must carry begins in its file.
LICENCE_TEXTS = {
    "MIT": ("LICENSE", "Permission is hereby granted"),
    "OFL-1.1": ("resources/fonts/OFL.txt", "SIL OPEN FONT LICENSE"),
}
DEP5_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def source_bytes(rel):
    with open(os.path.join(SOURCE_DIR, rel), "rb") as f:
        return f.read()


def check_gzip(rel, path, source, problems):
    """Compressed as Debian wants it: the source's bytes, no name or time stamp."""
    with open(path, "rb") as f:
        data = f.read()
    # Header: magic, method, flags (FNAME is 0x08), four bytes of time.
    if data[:3] != b"\x1f\x8b\x08" or data[3] & 0x08 or data[4:8] != b"\0\0\0\0":
        problems.append("%s is not compressed without name and time stamp (gzip -9n)" % rel)
    if gzip.decompress(data) != source_bytes(source):
        problems.append("%s does not hold %s" % (rel, source))


def parse_dep5(text):
    """The paragraphs of a machine-readable copyright file, as lists of
    (field, value) with continuation lines joined by newlines."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = []
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and fields:
                fields[-1] = (fields[-1][0], fields[-1][1] + "\n" + line[1:])
            elif ":" in line:
                field, value = line.split(":", 1)
                fields.append((field, value.strip()))
            else:
                fields.append(("?", line))
        paragraphs.append(fields)
    return paragraphs


def licence_body(short_name):
    """The licence text as the copyright file must give it, from its own file."""
    rel, first_line = LICENCE_TEXTS[short_name]
    text = source_bytes(rel).decode("utf-8")
    return text[text.index(first_line):].rstrip()


def check_copyright(rel, path, problems):
    """A machine-readable copyright file: its Files: * licence is the one the
    metainfo declares, and every licence it names is given in full, word for
    word as in the repository's own licence files."""
    with open(path, encoding="utf-8") as f:
        paragraphs = parse_dep5(f.read())
    header = dict(paragraphs[0])
    if header.get("Format") != DEP5_FORMAT:
        problems.append("%s does not declare the copyright format 1.0" % rel)
    files = {}
    texts = {}
    for paragraph in paragraphs[1:]:
        fields = dict(paragraph)
        licence = fields.get("License", "")
        name, _, body = licence.partition("\n")
        if "Files" in fields:
            files[fields["Files"]] = name
            if not fields.get("Copyright"):
                problems.append("%s: Files: %s has no Copyright" % (rel, fields["Files"]))
        elif name:
            texts[name] = "\n".join("" if line == "." else line for line in body.split("\n")).rstrip()
    metainfo = ElementTree.parse(EXPECTED["share/metainfo/%s.metainfo.xml" % BRAND["app_id"]][1]).getroot()
    declared = (metainfo.findtext("project_license") or "").strip()
    if files.get("*") != declared:
        problems.append("%s gives Files: * the licence %r, the metainfo declares %r" % (rel, files.get("*"), declared))
    if files.get("resources/fonts/*") != "OFL-1.1":
        problems.append("%s does not list the bundled fonts under OFL-1.1" % rel)
    for name in sorted(set(files.values())):
        if name not in LICENCE_TEXTS:
            problems.append("%s names the licence %r, which the repository holds no text of" % (rel, name))
        elif texts.get(name) != licence_body(name):
            problems.append("%s does not give the %s text as %s holds it" % (rel, name, LICENCE_TEXTS[name][0]))


def check_tree(usr, problems):
    """Checks the files under an installed /usr."""
    for rel, how in EXPECTED.items():
        path = os.path.join(usr, rel)
        if not os.path.isfile(path):
            problems.append("%s is not installed" % rel)
            continue
        if how[0] == "program":
            if not os.stat(path).st_mode & stat.S_IXOTH:
                problems.append("%s is not executable by everyone" % rel)
            continue
        if how[0] == "copyright":
            check_copyright(rel, path, problems)
            continue
        if how[0] == "gzip":
            check_gzip(rel, path, how[1], problems)
            continue
        with open(path, "rb") as a:
            if a.read() != source_bytes(how[1]):
                problems.append("%s differs from %s" % (rel, how[1]))
        if rel.endswith(".png"):
            n = int(rel.split("/")[3].split("x")[0])
            if png_size(path) != (n, n):
                problems.append("%s is a %r image, not %dx%d" % (rel, png_size(path), n, n))


def validate_tree(appstreamcli, root, problems):
    # Finds a metainfo whose launchable desktop entry is not installed beside it.
    result = subprocess.run([appstreamcli, "validate-tree", "--no-net", "--strict", root],
                            capture_output=True, text=True)
    if result.returncode != 0:
        problems.append("appstreamcli validate-tree: %s" % (result.stdout + result.stderr).strip())


def check_install(cmake, build_dir, appstreamcli, tmp):
    problems = []
    destdir = os.path.join(tmp, "root")
    env = dict(os.environ, DESTDIR=destdir)
    subprocess.run([cmake, "--install", build_dir, "--prefix", "/usr"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    check_tree(os.path.join(destdir, "usr"), problems)
    validate_tree(appstreamcli, destdir, problems)
    return problems


def elf_sections(path):
    """Section names of an ELF file, read with binutils' readelf."""
    result = subprocess.run(["readelf", "--section-headers", "--wide", path], capture_output=True, text=True,
                            check=True)
    return set(re.findall(r"\]\s+(\.\S+)", result.stdout))


def changelog_version(path):
    with gzip.open(path, "rt", encoding="utf-8") as f:
        match = re.match(r"tessaro \(([^)]+)\) ", f.readline())
    return match.group(1) if match else None


def check_deb(cmake, build_dir, appstreamcli, tmp, out):
    problems = []
    cpack = os.path.join(os.path.dirname(cmake), "cpack")
    for old in os.listdir(out) if os.path.isdir(out) else []:
        if old.endswith(".deb"):
            os.remove(os.path.join(out, old))
    subprocess.run([cpack, "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out],
                   cwd=build_dir, check=True, stdout=subprocess.DEVNULL)
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()
    if debs != ["tessaro_1.2.0_%s.deb" % arch]:
        problems.append("cpack made %r" % debs)
        return problems
    deb = os.path.join(out, debs[0])

    control = {}
    for line in subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True,
                               check=True).stdout.splitlines():
        if line and not line[0].isspace() and ":" in line:
            key, value = line.split(":", 1)
            control[key] = value.strip()
    for key, expected in [("Package", "tessaro"), ("Version", "1.2.0"), ("Section", "utils"),
                          ("Architecture", arch)]:
        if control.get(key) != expected:
            problems.append("control %s is %r, expected %r" % (key, control.get(key), expected))
    for key, expected in [("Maintainer", BRAND["maintainer"]), ("Homepage", BRAND["homepage"])]:
        if control.get(key) != expected:
            problems.append("control %s is %r, the brand's %r" % (key, control.get(key), expected))
    if not control.get("Description", "").startswith(BRAND["package_summary"]):
        problems.append("control Description is %r, not the brand's %r" % (
            control.get("Description"), BRAND["package_summary"]))
    # dpkg-shlibdeps must have found the libraries the executable links.
    depends = control.get("Depends", "")
    for library in ("libqt6widgets6", "libqt6core6", "libstdc++6", "libc6"):
        if library not in depends:
            problems.append("Depends lacks %s: %r" % (library, depends))

    root = os.path.join(tmp, "deb")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    usr = os.path.join(root, "usr")
    check_tree(usr, problems)
    validate_tree(appstreamcli, root, problems)

    # Debugging information and the symbol table stay in the build folder.
    program = os.path.join(usr, "bin/tessaro")
    left = sorted(n for n in elf_sections(program) if n == ".symtab" or n.startswith(".debug"))
    if left:
        problems.append("bin/tessaro is not stripped: it has %s" % ", ".join(left))

    # The package, its changelog and the metainfo name one release.
    changelog = changelog_version(os.path.join(usr, "share/doc/tessaro/changelog.gz"))
    metainfo = ElementTree.parse(os.path.join(usr, "share/metainfo/%s.metainfo.xml" % BRAND["app_id"])).getroot()
    releases = [r.get("version") for r in metainfo.findall("releases/release")]
    for what, version in [("the changelog's newest entry", changelog),
                          ("the metainfo's newest release", releases[0] if releases else None)]:
        if version != control.get("Version"):
            problems.append("%s is %r, the package %r" % (what, version, control.get("Version")))
    return problems


def check_lintian(lintian, out):
    debs = [f for f in os.listdir(out) if f.endswith(".deb")] if os.path.isdir(out) else []
    if len(debs) != 1:
        return ["expected the one .deb of the deb check in %s, found %r" % (out, debs)]
    # Errors and warnings only, as lintian shows by default; the notes at
    # info level are explained in README.md.
    result = subprocess.run([lintian, "--fail-on", "error,warning", os.path.join(out, debs[0])],
                            capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if line.strip()]
    if result.returncode != 0 or tags:
        return ["lintian (exit %d): %s" % (result.returncode, "\n".join(tags) or result.stderr.strip())]
    return []


def main(argv):
    if len(argv) in (6, 7) and argv[1] in ("install", "deb"):
        expect_brand(argv[2], argv[4])
        argv = argv[:2] + argv[3:]
    if len(argv) == 5 and argv[1] == "install":
        with tempfile.TemporaryDirectory() as tmp:
            problems = check_install(argv[2], argv[3], argv[4], tmp)
    elif len(argv) == 6 and argv[1] == "deb":
        with tempfile.TemporaryDirectory() as tmp:
            problems = check_deb(argv[2], argv[3], argv[4], tmp, argv[5])
    elif len(argv) == 4 and argv[1] == "lintian":
        problems = check_lintian(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
