#!/usr/bin/env python3
"""Draws the pictures of the properties view: its toolbar and the copy
picture that the properties page shows beside every value.

Run it after changing a picture; the .bmp files it writes are kept in the
repository beside Vistrel.rc, in app/res.
"""
import os

from make_pictures import FACE, RES, canvas, line, magnifier, rect, refresh, write_bmp

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 60, 170)


def floppy():  # save
    p = canvas(16, 15, FACE)
    rect(p, 1, 1, 14, 13, BLUE)
    rect(p, 4, 1, 11, 5, WHITE)
    rect(p, 9, 2, 10, 4, BLUE)
    rect(p, 3, 8, 12, 13, (220, 220, 220))
    return p


def find_in_list():  # a small tree with a magnifier over it
    p = magnifier()
    for y in (2, 6, 10):
        line(p, 0, y, 1, y, BLACK)
    line(p, 0, 2, 0, 10, BLACK)
    return p


def messages():  # a page of lines
    p = canvas(16, 15, FACE)
    rect(p, 2, 1, 13, 13, WHITE)
    rect(p, 2, 1, 13, 13, BLACK, fill=False)
    for y in (4, 7, 10):
        line(p, 4, y, 11, y, (170, 40, 0))
    return p


def arrow(dx, dy):  # previous, next, child, parent
    p = canvas(16, 15, FACE)
    cx, cy = 7, 7
    x0, y0, x1, y1 = cx - 5 * dx, cy - 5 * dy, cx + 5 * dx, cy + 5 * dy
    line(p, x0, y0, x1, y1, BLUE)
    line(p, x0 + dy, y0 - dx, x1 + dy, y1 - dx, BLUE)
    # The head: two strokes back from the tip.
    line(p, x1, y1, x1 - 3 * dx - 3 * dy, y1 - 3 * dy + 3 * dx, BLUE)
    line(p, x1, y1, x1 - 3 * dx + 3 * dy, y1 - 3 * dy - 3 * dx, BLUE)
    return p


def copy_picture():  # two overlapping sheets
    p = canvas(16, 15, WHITE)
    rect(p, 1, 1, 9, 10, (200, 215, 245))
    rect(p, 1, 1, 9, 10, BLUE, fill=False)
    rect(p, 6, 4, 14, 13, WHITE)
    rect(p, 6, 4, 14, 13, BLUE, fill=False)
    for y in (7, 9, 11):
        line(p, 8, y, 12, y, BLACK)
    return p


if __name__ == "__main__":
    # Order of toolbar 1024: save, find, refresh, messages, previous, next, first child, parent.
    write_bmp(os.path.join(RES, "properties_toolbar.bmp"),
              [floppy(), find_in_list(), refresh(), messages(), arrow(0, -1), arrow(0, 1), arrow(1, 1),
               arrow(-1, -1)])
    write_bmp(os.path.join(RES, "copy.bmp"), [copy_picture()])
