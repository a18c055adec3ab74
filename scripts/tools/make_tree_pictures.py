#!/usr/bin/env python3
"""Draws the window list's pictures: the generic-window and process images,
the picker's drag cursor and the class icons in data/class-icons.

Run it after changing a picture; the files it writes are kept in the
repository. Red (255, 0, 0) is the transparent colour of the two bitmaps.
"""
import os
import struct

from make_pictures import RES, canvas, circle, line, rect, write_bmp, write_ico

HERE = os.path.dirname(os.path.abspath(__file__))
CLASS_ICONS = os.path.join(HERE, "..", "..", "data", "class-icons")
KEY = (255, 0, 0)
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (128, 128, 128)
NAVY, FACE = (0, 50, 150), (212, 208, 200)


def generic_window():
    p = canvas(16, 16, KEY)
    rect(p, 1, 2, 14, 13, WHITE)
    rect(p, 1, 2, 14, 13, BLACK, fill=False)
    rect(p, 2, 3, 13, 4, NAVY)
    return p


def process():  # a gear-like disc: a running program
    p = canvas(16, 16, KEY)
    circle(p, 7.5, 7.5, 6, (60, 60, 60), fill=True)
    circle(p, 7.5, 7.5, 3, (250, 200, 0), fill=True)
    circle(p, 7.5, 7.5, 1.2, (60, 60, 60), fill=True)
    return p


def small(draw):
    p = canvas(16, 16, None)
    draw(p)
    return p


def icon_button(p):
    rect(p, 0, 4, 15, 11, FACE)
    rect(p, 0, 4, 15, 11, GREY, fill=False)
    line(p, 0, 4, 15, 4, WHITE)
    line(p, 4, 8, 11, 8, BLACK)


def icon_edit(p):
    rect(p, 0, 3, 15, 12, WHITE)
    rect(p, 0, 3, 15, 12, GREY, fill=False)
    line(p, 3, 5, 3, 10, BLACK)
    line(p, 2, 5, 4, 5, BLACK)
    line(p, 2, 10, 4, 10, BLACK)


def icon_static(p):
    for x0 in (1, 6, 11):
        rect(p, x0, 5, x0 + 3, 10, BLACK, fill=False)


def icon_listbox(p):
    rect(p, 0, 0, 15, 15, WHITE)
    rect(p, 0, 0, 15, 15, GREY, fill=False)
    rect(p, 1, 5, 14, 8, NAVY)
    for y in (3, 11, 13):
        line(p, 3, y, 11, y, BLACK)


def icon_combobox(p):
    rect(p, 0, 4, 15, 11, WHITE)
    rect(p, 0, 4, 15, 11, GREY, fill=False)
    rect(p, 10, 5, 14, 10, FACE)
    line(p, 11, 7, 13, 7, BLACK)
    p[8][12] = BLACK


def icon_scrollbar(p):
    rect(p, 5, 0, 10, 15, (230, 230, 230))
    rect(p, 5, 0, 10, 3, FACE)
    rect(p, 5, 12, 10, 15, FACE)
    rect(p, 5, 6, 10, 9, GREY)


def icon_dialog(p):
    rect(p, 0, 1, 15, 14, FACE)
    rect(p, 0, 1, 15, 14, BLACK, fill=False)
    rect(p, 1, 2, 14, 4, NAVY)
    rect(p, 9, 10, 13, 12, GREY, fill=False)


def icon_tree(p):
    line(p, 3, 2, 3, 13, GREY)
    for y in (5, 9, 13):
        line(p, 3, y, 6, y, GREY)
        rect(p, 7, y - 1, 12, y + 1, (0, 120, 0))
    rect(p, 1, 0, 5, 2, (0, 120, 0))


def icon_listview(p):
    for y in (1, 6, 11):
        for x in (1, 9):
            rect(p, x, y, x + 5, y + 3, (0, 120, 200))


def icon_statusbar(p):
    rect(p, 0, 10, 15, 15, FACE)
    rect(p, 0, 10, 15, 15, GREY, fill=False)
    line(p, 9, 11, 9, 14, GREY)
    line(p, 12, 14, 14, 12, BLACK)


def icon_toolbar(p):
    rect(p, 0, 3, 15, 12, FACE)
    for x in (1, 6, 11):
        rect(p, x, 5, x + 3, 10, (0, 120, 200))


def icon_tabs(p):
    rect(p, 0, 5, 15, 15, FACE)
    rect(p, 0, 5, 15, 15, GREY, fill=False)
    rect(p, 1, 1, 6, 5, FACE)
    rect(p, 1, 1, 6, 5, GREY, fill=False)
    rect(p, 8, 2, 13, 5, (190, 190, 190))


def icon_progress(p):
    rect(p, 0, 5, 15, 10, WHITE)
    rect(p, 0, 5, 15, 10, GREY, fill=False)
    rect(p, 1, 6, 9, 9, (0, 160, 0))


def icon_mdiclient(p):
    rect(p, 0, 0, 15, 15, GREY)
    rect(p, 2, 2, 10, 8, WHITE)
    rect(p, 5, 6, 13, 13, WHITE)
    rect(p, 5, 6, 13, 13, BLACK, fill=False)


CLASS_ICON_PICTURES = {
    "Button": icon_button,
    "Edit": icon_edit,
    "Static": icon_static,
    "ListBox": icon_listbox,
    "ComboBox": icon_combobox,
    "ScrollBar": icon_scrollbar,
    "#32770": icon_dialog,
    "SysTreeView32": icon_tree,
    "SysListView32": icon_listview,
    "msctls_statusbar32": icon_statusbar,
    "ToolbarWindow32": icon_toolbar,
    "SysTabControl32": icon_tabs,
    "msctls_progress32": icon_progress,
    "MDIClient": icon_mdiclient,
}


def drag_cursor():
    """A target (cross-hair in a circle), hot spot in its centre."""
    p = canvas(32, 32, None)
    circle(p, 15, 15, 9, BLACK)
    circle(p, 15, 15, 8, WHITE)
    circle(p, 15, 15, 3, (220, 0, 0), fill=True)
    line(p, 15, 2, 15, 28, BLACK)
    line(p, 2, 15, 28, 15, BLACK)
    return p


def write_cur(path, pic, hot_x, hot_y):
    """A cursor file is an icon file whose type is 2 and whose entry holds the hot spot."""
    write_ico(path, pic)
    with open(path, "r+b") as out:
        out.seek(2)
        out.write(struct.pack("<H", 2))
        out.seek(6 + 4)
        out.write(struct.pack("<HH", hot_x, hot_y))


if __name__ == "__main__":
    write_bmp(os.path.join(RES, "window.bmp"), [generic_window()])
    write_bmp(os.path.join(RES, "process.bmp"), [process()])
    write_cur(os.path.join(RES, "drag.cur"), drag_cursor(), 15, 15)
    os.makedirs(CLASS_ICONS, exist_ok=True)
    for name, draw in CLASS_ICON_PICTURES.items():
        write_ico(os.path.join(CLASS_ICONS, name + ".ico"), small(draw))
