#!/usr/bin/env python3
"""Draws the message view's row pictures and toolbar bitmap.

The row pictures are 16x16 with magenta where the row shows through (the view
masks that colour out). Run it after changing a picture; the .bmp files it
writes are kept beside Vistrel.rc, in app/res.
"""
import os

from make_pictures import FACE, RES, canvas, circle, line, rect, write_bmp

CLEAR = (255, 0, 255)
MESSAGE_BLUE = (40, 80, 220)    # a message on its way in
RETURN_GREEN = (0, 150, 60)     # the value it returned
LOOKUP_ORANGE = (230, 140, 0)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
WHITE = (255, 255, 255)


def arrow(colour, pointing_right):
    p = canvas(16, 16, CLEAR)
    rect(p, 2, 6, 10, 9, colour)
    for i in range(6):
        x = 10 + i if pointing_right else 5 - i
        line(p, x, 2 + i, x, 13 - i, colour)
    if not pointing_right:
        rect(p, 5, 6, 13, 9, colour)
        rect(p, 0, 6, 1, 9, CLEAR)
    return p


def box(with_vertical):
    p = canvas(16, 16, CLEAR)
    rect(p, 3, 3, 11, 11, WHITE)
    rect(p, 3, 3, 11, 11, GREY, fill=False)
    line(p, 5, 7, 9, 7, BLACK)
    if with_vertical:
        line(p, 7, 5, 7, 9, BLACK)
    return p


def lookup():  # a magnifier over an orange globe
    p = canvas(16, 16, CLEAR)
    circle(p, 6, 6, 5, LOOKUP_ORANGE, fill=True)
    circle(p, 6, 6, 5, BLACK)
    line(p, 10, 10, 15, 15, BLACK)
    line(p, 10, 11, 14, 15, BLACK)
    return p


def disk():  # save
    p = canvas(16, 15, FACE)
    rect(p, 2, 1, 13, 13, (0, 0, 120))
    rect(p, 4, 2, 11, 6, WHITE)
    rect(p, 5, 9, 10, 13, GREY)
    return p


def tree_find():  # find in the window list
    p = canvas(16, 15, FACE)
    for y in (2, 6, 10):
        rect(p, 1 if y == 2 else 4, y, 8 if y == 2 else 11, y + 1, BLACK)
    line(p, 2, 3, 2, 11, GREY)
    circle(p, 11, 10, 3, (200, 0, 0))
    return p


def pause():
    p = canvas(16, 15, FACE)
    rect(p, 4, 2, 6, 12, BLACK)
    rect(p, 9, 2, 11, 12, BLACK)
    return p


def page():  # properties
    p = canvas(16, 15, FACE)
    rect(p, 3, 1, 12, 13, WHITE)
    rect(p, 3, 1, 12, 13, BLACK, fill=False)
    for y in (4, 7, 10):
        line(p, 5, y, 10, y, (0, 0, 160))
    return p


def bookmark():
    p = canvas(16, 15, FACE)
    rect(p, 2, 3, 13, 11, (100, 255, 255))
    rect(p, 2, 3, 13, 11, (0, 120, 120), fill=False)
    return p


def chart():  # statistics: bars of three lengths
    p = canvas(16, 15, FACE)
    rect(p, 2, 2, 13, 4, MESSAGE_BLUE)
    rect(p, 2, 6, 9, 8, LOOKUP_ORANGE)
    rect(p, 2, 10, 6, 12, RETURN_GREEN)
    line(p, 1, 1, 1, 13, BLACK)
    return p


if __name__ == "__main__":
    pictures = {
        "message.bmp": arrow(MESSAGE_BLUE, True),
        "return.bmp": arrow(RETURN_GREEN, False),
        "collapsed.bmp": box(True),
        "expanded.bmp": box(False),
        "lookup.bmp": lookup(),
    }
    for name, picture in pictures.items():
        write_bmp(os.path.join(RES, name), [picture])
    write_bmp(os.path.join(RES, "messages_toolbar.bmp"), [disk(), tree_find(), pause(), page(), bookmark(), chart()])
