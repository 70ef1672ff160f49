#!/usr/bin/python3
"""Checks a built tessaro.exe as Windows will load it, without running it:
the processor it is for, the graphical subsystem, that it imports only DLLs
that Windows itself ships (everything else is linked in), and its resources:
the program's content and pictures, the icon group, the version block and a
manifest whose processorArchitecture is the executable's own.

Usage: check_windows_executable.py EXE x86|amd64 BRAND MANIFEST DEFINITIONS
  BRAND is the brand folder the program was built from (its files and names
  are the resources'); MANIFEST the manifest its build made; DEFINITIONS the
  folder of the window definitions it merged per language (TAG/storageform.txt).

The PE file is read by hand (standard library only)."""
import os
import struct
import sys

import check_windows_resources as resources_check

MACHINES = {"x86": (0x014C, 0x10B), "amd64": (0x8664, 0x20B)}  # machine, optional header magic
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
# DLLs of every Windows installation; a DLL of a compiler's runtime, a thread
# library or libjpeg would have to travel with the .exe.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "shell32.dll", "msvcrt.dll",
               "advapi32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll", "version.dll", "uxtheme.dll", "shlwapi.dll"}


class PeError(Exception):
    pass


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        self.machine, sections, _t, _s, _n, optional_size, self.characteristics = struct.unpack_from(
            "<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (96 if self.magic == 0x10B else 112)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _name, virtual_size, address, raw_size, raw_pointer = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((address, max(virtual_size, raw_size), raw_pointer))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return rva - address + raw
        raise PeError("address 0x%X lies in no section" % rva)

    def c_string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imported_dlls(self):
        rva, _size = self.directories[1]
        dlls = []
        pos = self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, pos)
            if entry == (0, 0, 0, 0, 0):
                return dlls
            dlls.append(self.c_string(entry[3]))
            pos += 20

    def resources(self):
        """The resources as (type, name, language, bytes), names as str or int."""
        rva, _size = self.directories[2]
        base = self.offset(rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                if key & 0x80000000:
                    pos = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, pos)[0]
                    key = self.data[pos + 2:pos + 2 + 2 * length].decode("utf-16-le")
                yield key, target

        found = []
        for rtype, types in entries(0):
            for name, names in entries(types & 0x7FFFFFFF):
                for language, leaf in entries(names & 0x7FFFFFFF):
                    data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(data_rva)
                    found.append((rtype, name, language, self.data[start:start + size]))
        return found


def check(exe_path, architecture, brand, manifest_path, definitions):
    with open(exe_path, "rb") as f:
        pe = PeFile(f.read())
    problems = []
    machine, magic = MACHINES[architecture]
    if (pe.machine, pe.magic) != (machine, magic):
        problems.append("built for machine 0x%04X (optional header 0x%03X), expected 0x%04X (0x%03X)" % (
            pe.machine, pe.magic, machine, magic))
    if pe.subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
        problems.append("subsystem %d, expected the graphical one (2)" % pe.subsystem)
    if pe.characteristics & 0x2000:
        problems.append("the file is a DLL")
    dlls = pe.imported_dlls()
    foreign = [dll for dll in dlls if dll.lower() not in SYSTEM_DLLS]
    if foreign:
        problems.append("imports DLLs that Windows does not ship: %r" % foreign)
    if "comctl32.dll" not in (dll.lower() for dll in dlls):
        problems.append("does not import the common controls (comctl32.dll): %r" % dlls)

    # The manifest the executable should carry: the one its build made for its processor.
    with open(manifest_path, "rb") as f:
        manifest = f.read()
    resources_check.expect_brand(brand)
    problems += resources_check.check_manifest(manifest, architecture.replace("x86", "X86"))
    problems += resources_check.check_resources(pe.resources(), manifest, brand, definitions)
    return problems, dlls


def main(argv):
    if len(argv) != 6 or argv[2] not in MACHINES:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        problems, dlls = check(*argv[1:6])
    except (PeError, struct.error, ValueError) as e:
        problems, dlls = ["cannot read %s: %s" % (argv[1], e)], []
    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        return 1
    print("%s: a %s program for the graphical subsystem, importing only %s, with the expected resources" % (
        argv[1], argv[2], ", ".join(dlls)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
