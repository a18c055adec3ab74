#!/usr/bin/env python3
"""Draws Vistrel's toolbar bitmap and icons as small pixel pictures.

Run it after changing a picture; the .bmp and .ico files it writes are kept
in the repository beside Vistrel.rc, in app/res.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
# The pictures are kept in app/res, beside Vistrel.rc that embeds them.
RES = os.path.join(HERE, "..", "..", "app", "res")
FACE = (192, 192, 192)  # button face: the toolbar shows it as background


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def rect(pic, x0, y0, x1, y1, colour, fill=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                pic[y][x] = colour


def line(pic, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        pic[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour


def circle(pic, cx, cy, r, colour, fill=False):
    for y in range(len(pic)):
        for x in range(len(pic[0])):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if (fill and d <= r) or (not fill and abs(d - r) < 0.6):
                pic[y][x] = colour


def pin():  # always on top
    p = canvas(16, 15, FACE)
    rect(p, 5, 1, 10, 6, (200, 0, 0))
    rect(p, 3, 7, 12, 8, (120, 0, 0))
    line(p, 8, 9, 8, 14, (0, 0, 0))
    return p


def glass():  # transparency: two overlapping panes
    p = canvas(16, 15, FACE)
    rect(p, 1, 1, 10, 9, (0, 0, 160))
    rect(p, 5, 5, 14, 13, (255, 255, 255))
    rect(p, 5, 5, 14, 13, (0, 0, 0), fill=False)
    rect(p, 6, 6, 10, 9, (120, 140, 220))
    return p


def refresh():  # two arrows around a circle
    p = canvas(16, 15, FACE)
    circle(p, 7.5, 7, 5, (0, 120, 0))
    rect(p, 6, 0, 9, 3, FACE)
    line(p, 9, 1, 12, 1, (0, 120, 0))
    line(p, 12, 1, 12, 4, (0, 120, 0))
    rect(p, 6, 11, 9, 14, FACE)
    line(p, 3, 13, 6, 13, (0, 120, 0))
    line(p, 3, 10, 3, 13, (0, 120, 0))
    return p


def magnifier():  # find windows by class
    p = canvas(16, 15, FACE)
    circle(p, 6, 6, 4, (0, 0, 0))
    circle(p, 6, 6, 3, (170, 220, 255), fill=True)
    line(p, 9, 9, 14, 14, (90, 50, 0))
    line(p, 10, 9, 14, 13, (90, 50, 0))
    return p


def question():  # about
    p = canvas(16, 15, FACE)
    circle(p, 7.5, 7, 6.5, (0, 0, 160), fill=True)
    white = (255, 255, 255)
    for x, y in [(6, 3), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 11)]:
        p[y][x] = white
        p[y][x + 1] = white if (x, y) in [(7, 7), (7, 8), (7, 11)] else p[y][x + 1]
    return p


def window_icon(accent):
    """A small window with a title bar in the accent colour, 32x32 BGRA."""
    p = canvas(32, 32, None)
    rect(p, 2, 4, 29, 27, (255, 255, 255))
    rect(p, 2, 4, 29, 27, (0, 0, 0), fill=False)
    rect(p, 3, 5, 28, 9, accent)
    rect(p, 25, 6, 27, 8, (255, 255, 255))
    circle(p, 13, 18, 5, (0, 0, 0))
    line(p, 17, 22, 22, 26, (0, 0, 0))
    line(p, 18, 22, 23, 26, (0, 0, 0))
    return p


def write_bmp(path, pictures):
    width = sum(len(p[0]) for p in pictures)
    height = len(pictures[0])
    row_bytes = (width * 3 + 3) & ~3
    pixels = b""
    for y in reversed(range(height)):
        row = b""
        for pic in pictures:
            for r, g, b in pic[y]:
                row += bytes((b, g, r))
        pixels += row + b"\0" * (row_bytes - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        out.write(header + pixels)


def write_ico(path, pic):
    size = len(pic)
    xor = b""
    mask = b""
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            colour = pic[y][x]
            if colour is None:
                xor += b"\0\0\0\0"
                bits |= 1 << (31 - x)
            else:
                r, g, b = colour
                xor += bytes((b, g, r, 255))
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, 1))
        out.write(struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22))
        out.write(image)


if __name__ == "__main__":
    write_bmp(os.path.join(RES, "toolbar.bmp"), [pin(), glass(), refresh(), magnifier(), question()])
    write_ico(os.path.join(RES, "vistrel.ico"), window_icon((0, 70, 170)))
    write_ico(os.path.join(RES, "welcome.ico"), window_icon((0, 140, 60)))
    write_ico(os.path.join(RES, "messages.ico"), window_icon((170, 40, 0)))
    write_ico(os.path.join(RES, "properties.ico"), window_icon((120, 0, 140)))
