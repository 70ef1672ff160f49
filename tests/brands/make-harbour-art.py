#!/usr/bin/python3
"""Draws the pictures, logo and icons of the Harbour test brand
(tests/brands/harbour/) from plain shapes: a second brand whose every picture
differs from the shipped one, in the formats the program and the packages take.
Standard library and cjpeg (libjpeg-turbo-progs) only; the output is
deterministic and committed.

Usage: make-harbour-art.py [BRAND_FOLDER]
"""
import os
import struct
import subprocess
import sys
import zlib

NAVY = (16, 42, 84)
SEA = (30, 110, 160)
SAND = (236, 214, 160)
RED = (200, 40, 40)
WHITE = (255, 255, 255)
# The logo's see-through colour: in no shape of the emblem.
KEY = (0, 255, 64)


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]
        self.alpha = [[255] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.pixels[y][x] = colour

    def clear_outside_disc(self, cx, cy, r):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > r * r:
                    self.alpha[y][x] = 0


def write_jpeg(canvas, path):
    ppm = b"P6\n%d %d\n255\n" % (canvas.width, canvas.height)
    ppm += bytes(c for row in canvas.pixels for p in row for c in p)
    with open(path, "wb") as out:
        subprocess.run(["cjpeg", "-quality", "90", "-baseline", "-optimize"], input=ppm, stdout=out, check=True)


def write_bmp24(canvas, path):
    row_bytes = (canvas.width * 3 + 3) & ~3
    rows = b""
    for row in reversed(canvas.pixels):
        data = bytes(c for r, g, b in row for c in (b, g, r))
        rows += data + b"\0" * (row_bytes - len(data))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def write_png(canvas, path):
    raw = b"".join(b"\0" + bytes(c for (r, g, b), a in zip(row, alpha) for c in (r, g, b, a))
                   for row, alpha in zip(canvas.pixels, canvas.alpha))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_image(canvas):
    """An 8-bit DIB with a 256-colour palette and its 1-bit mask."""
    palette = []
    for row in canvas.pixels:
        for p in row:
            if p not in palette:
                palette.append(p)
    size = canvas.width
    colour_row = (size + 3) & ~3
    mask_row = ((size + 31) // 32) * 4
    colours = b""
    mask = b""
    for y in reversed(range(size)):
        colours += bytes(palette.index(p) for p in canvas.pixels[y]) + b"\0" * (colour_row - size)
        bits = 0
        line = b""
        for x in range(size):
            bits = (bits << 1) | (1 if canvas.alpha[y][x] == 0 else 0)
            if x % 8 == 7:
                line += bytes([bits])
                bits = 0
        if size % 8:
            line += bytes([bits << (8 - size % 8)])
        mask += line + b"\0" * (mask_row - len(line))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + b"\0" * 4 * (256 - len(palette))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 8, 0, len(colours) + len(mask), 0, 0, 256, 0)
    return header + table + colours + mask


def icon(size):
    """A red-and-white life ring on the sea, round, corners clear."""
    c = Canvas(size, size, SEA)
    half = size / 2
    c.disc(half - 0.5, half - 0.5, half * 0.92, WHITE)
    c.rect(0, int(size * 0.42), size, int(size * 0.58) + 1, RED)
    c.rect(int(size * 0.42), 0, int(size * 0.58) + 1, size, RED)
    c.disc(half - 0.5, half - 0.5, half * 0.45, SEA)
    c.clear_outside_disc(half, half, half * 0.92)
    return c


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "harbour")
    pictures = os.path.join(root, "pictures")
    icons = os.path.join(root, "icons")
    os.makedirs(pictures, exist_ok=True)
    os.makedirs(icons, exist_ok=True)

    # The welcome picture: a quay at the reference size, water below sand.
    welcome = Canvas(228, 255, SAND)
    welcome.rect(0, 170, 228, 255, SEA)
    for x in range(10, 228, 44):
        welcome.rect(x, 60, x + 30, 170, NAVY)
    write_jpeg(welcome, os.path.join(pictures, "default.jpg"))

    # The answers: one container per picture, wider for bigger units, on white.
    for name, width, height, crates in [("pic00", 176, 186, 1), ("pic01", 214, 186, 2), ("pic02", 214, 178, 3),
                                        ("pic10", 168, 186, 1), ("pic11", 214, 182, 3)]:
        unit = Canvas(width, height, WHITE)
        unit.rect(10, 40, width - 10, height - 20, NAVY)
        for i in range(crates):
            unit.rect(20 + i * 60, height - 70, 70 + i * 60, height - 28, SAND)
        write_jpeg(unit, os.path.join(pictures, name + ".jpg"))

    # The logo: a life ring and three waves on the key colour.
    logo = Canvas(140, 84, KEY)
    ring = icon(48)
    for y in range(48):
        for x in range(48):
            if ring.alpha[y][x]:
                logo.pixels[8 + y][46 + x] = ring.pixels[y][x]
    for i in range(3):
        logo.rect(20 + i * 36, 66, 48 + i * 36, 72, NAVY)
    write_bmp24(logo, os.path.join(pictures, "logo.bmp"))

    for size in (16, 32, 48, 64, 128, 256):
        write_png(icon(size), os.path.join(icons, "icon-%d.png" % size))
    images = [ico_image(icon(size)) for size in (48, 32, 20, 16)]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip((48, 32, 20, 16), images):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), offset)
        offset += len(image)
    with open(os.path.join(icons, "icon.ico"), "wb") as f:
        f.write(directory + b"".join(images))


if __name__ == "__main__":
    main(sys.argv)
