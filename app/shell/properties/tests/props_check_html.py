#!/usr/bin/env python3
"""Reads a saved properties page with Python's html.parser.

Usage: props_check_html.py PAGE TITLE
Fails when an element is closed out of order or left open, when the window
title does not appear as plain text, or when a link other than the page's
copy links appears (markup in the title must not become elements).
"""
import sys
from html.parser import HTMLParser

VOID = {"br", "img", "meta", "link", "hr", "input"}
# Elements whose end tag HTML lets the writer leave out.
OPTIONAL_END = {"p", "li", "td", "tr", "th", "option"}
COPY_LINKS = {
    "copy-classname", "copy-windowtext", "copy-window-rect", "copy-window-size", "copy-client-rect",
    "copy-client-size", "copy-window-style", "copy-window-style-ex", "copy-window-id",
    "copy-window-properties", "copy-window-class-specific", "copy-window-owner-module",
}


class PageReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.text = []
        self.links = []

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            self.links.append(dict(attrs).get("href"))
        if tag not in VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        while self.open and self.open[-1] != tag and self.open[-1] in OPTIONAL_END:
            self.open.pop()
        if not self.open or self.open[-1] != tag:
            self.problems.append(f"</{tag}> at line {self.getpos()[0]} closes {self.open[-1:] or 'nothing'}")
            return
        self.open.pop()

    def handle_data(self, data):
        self.text.append(data)


def main():
    path, title = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as page:
        source = page.read()
    reader = PageReader()
    reader.feed(source)
    reader.close()
    problems = reader.problems
    left = [tag for tag in reader.open if tag not in OPTIONAL_END]
    if left:
        problems.append(f"elements left open: {left}")
    if title not in "".join(reader.text):
        problems.append("the window title is not shown as text")
    strangers = [href for href in reader.links if href not in COPY_LINKS]
    if strangers:
        problems.append(f"links that are not the page's own: {strangers}")
    if COPY_LINKS - set(reader.links):
        problems.append(f"copy links missing: {sorted(COPY_LINKS - set(reader.links))}")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
