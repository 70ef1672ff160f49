#!/usr/bin/python3
"""Checks where an installed Tessaro puts its files.

Usage:
  check_install.py install CMAKE BUILD_DIR APPSTREAMCLI
      `cmake --install` into a scratch DESTDIR with prefix /usr.
  check_install.py deb CMAKE BUILD_DIR APPSTREAMCLI
      builds the .deb with cpack and checks its control data and contents.
"""
import os
import stat
import struct
import subprocess
import sys
import tempfile

APP_ID = "com.example.Tessaro"
ICON_SIZES = [16, 32, 48, 64, 128, 256]
SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Installed path under /usr -> source file it must be a copy of (None: built).
EXPECTED = {
    "bin/tessaro": None,
    "share/applications/%s.desktop" % APP_ID: "resources/desktop/%s.desktop" % APP_ID,
    "share/metainfo/%s.metainfo.xml" % APP_ID: "resources/desktop/%s.metainfo.xml" % APP_ID,
    "share/doc/tessaro/OFL.txt": "resources/fonts/OFL.txt",
}
for n in ICON_SIZES:
    EXPECTED["share/icons/hicolor/%dx%d/apps/%s.png" % (n, n, APP_ID)] = \
        "resources/icons/hicolor/%dx%d/apps/%s.png" % (n, n, APP_ID)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_tree(usr, problems):
    """Checks the files under an installed /usr."""
    for rel, source in EXPECTED.items():
        path = os.path.join(usr, rel)
        if not os.path.isfile(path):
            problems.append("%s is not installed" % rel)
            continue
        if source is None:
            if not os.stat(path).st_mode & stat.S_IXOTH:
                problems.append("%s is not executable by everyone" % rel)
            continue
        with open(path, "rb") as a, open(os.path.join(SOURCE_DIR, source), "rb") as b:
            if a.read() != b.read():
                problems.append("%s differs from %s" % (rel, source))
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


def check_deb(cmake, build_dir, appstreamcli, tmp):
    problems = []
    cpack = os.path.join(os.path.dirname(cmake), "cpack")
    out = os.path.join(tmp, "out")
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
    if not control.get("Maintainer"):
        problems.append("control has no Maintainer")
    # dpkg-shlibdeps must have found the libraries the executable links.
    depends = control.get("Depends", "")
    for library in ("libqt6widgets6", "libqt6core6", "libstdc++6", "libc6"):
        if library not in depends:
            problems.append("Depends lacks %s: %r" % (library, depends))

    root = os.path.join(tmp, "deb")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    check_tree(os.path.join(root, "usr"), problems)
    validate_tree(appstreamcli, root, problems)
    return problems


def main(argv):
    if len(argv) != 5 or argv[1] not in ("install", "deb"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, cmake, build_dir, appstreamcli = argv[1:]
    with tempfile.TemporaryDirectory() as tmp:
        check = check_install if mode == "install" else check_deb
        problems = check(cmake, build_dir, appstreamcli, tmp)
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
