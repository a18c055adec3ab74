#!/usr/bin/env python3
"""Writes data/xml-files/styles.xml from the rules below, taking every value
and class name from the Windows SDK headers that ship with mingw-w64.

    make_styles_xml.py            rewrite the file
    make_styles_xml.py --check    fail when the file differs from what the headers give

Entries are matched in file order and the first entry to claim bits wins, so
composites come before their parts and zero-valued choices of an enumerated
field come before the other choices of that field.
"""
import os
import re
import sys

HEADERS = ["winuser.h", "commctrl.h", "richedit.h"]
INCLUDE = "/usr/share/mingw-w64/include"
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "xml-files", "styles.xml")


def E(name, mask=None, needs=None, exclude=None):
    return (name, mask, needs, exclude)


def choices(mask, *names):
    """An enumerated field: one entry per choice, all with the same mask."""
    return [E(n, mask=mask) for n in names]


def flags(*names):
    return [E(n) for n in names]


GENERIC = [
    # Top-level windows use the two low bits for the title-bar boxes, children for dialog navigation.
    E("WS_OVERLAPPEDWINDOW", exclude="WS_CHILD"),
    # Dialogs say WS_POPUP | WS_CAPTION | WS_SYSMENU; WS_POPUPWINDOW would hide the caption's half.
    E("WS_POPUPWINDOW", exclude="WS_CAPTION"),
    *flags("WS_POPUP", "WS_CHILD", "WS_MINIMIZE", "WS_VISIBLE", "WS_DISABLED", "WS_CLIPSIBLINGS",
           "WS_CLIPCHILDREN", "WS_MAXIMIZE", "WS_CAPTION"),
    E("WS_BORDER", exclude="WS_CAPTION"),
    E("WS_DLGFRAME", exclude="WS_CAPTION"),
    *flags("WS_VSCROLL", "WS_HSCROLL", "WS_SYSMENU", "WS_THICKFRAME"),
    E("WS_GROUP", needs="WS_CHILD"),
    E("WS_TABSTOP", needs="WS_CHILD"),
    E("WS_MINIMIZEBOX", exclude="WS_CHILD"),
    E("WS_MAXIMIZEBOX", exclude="WS_CHILD"),
    # Other names of the same bits: never shown in a description, offered when editing.
    E("WS_TILEDWINDOW", exclude="WS_CHILD"),
    *flags("WS_CHILDWINDOW", "WS_ICONIC", "WS_SIZEBOX"),
]

GENERIC_EX = flags(
    "WS_EX_OVERLAPPEDWINDOW", "WS_EX_PALETTEWINDOW", "WS_EX_DLGMODALFRAME", "WS_EX_NOPARENTNOTIFY",
    "WS_EX_TOPMOST", "WS_EX_ACCEPTFILES", "WS_EX_TRANSPARENT", "WS_EX_MDICHILD", "WS_EX_TOOLWINDOW",
    "WS_EX_WINDOWEDGE", "WS_EX_CLIENTEDGE", "WS_EX_CONTEXTHELP", "WS_EX_RIGHT", "WS_EX_RTLREADING",
    "WS_EX_LEFTSCROLLBAR", "WS_EX_CONTROLPARENT", "WS_EX_STATICEDGE", "WS_EX_APPWINDOW", "WS_EX_LAYERED",
    "WS_EX_NOINHERITLAYOUT", "WS_EX_NOREDIRECTIONBITMAP", "WS_EX_LAYOUTRTL", "WS_EX_COMPOSITED",
    "WS_EX_NOACTIVATE")

BUTTON = [
    *choices("BS_TYPEMASK", "BS_PUSHBUTTON", "BS_DEFPUSHBUTTON", "BS_CHECKBOX", "BS_AUTOCHECKBOX",
             "BS_RADIOBUTTON", "BS_3STATE", "BS_AUTO3STATE", "BS_GROUPBOX", "BS_USERBUTTON",
             "BS_AUTORADIOBUTTON", "BS_PUSHBOX", "BS_OWNERDRAW", "BS_SPLITBUTTON", "BS_DEFSPLITBUTTON",
             "BS_COMMANDLINK", "BS_DEFCOMMANDLINK"),
    *flags("BS_LEFTTEXT", "BS_ICON", "BS_BITMAP"),
    *choices("BS_CENTER", "BS_CENTER", "BS_LEFT", "BS_RIGHT"),
    *choices("BS_VCENTER", "BS_VCENTER", "BS_TOP", "BS_BOTTOM"),
    *flags("BS_PUSHLIKE", "BS_MULTILINE", "BS_NOTIFY", "BS_FLAT", "BS_RIGHTBUTTON"),
]

EDIT = [
    *choices("ES_LEFT|ES_CENTER|ES_RIGHT", "ES_LEFT", "ES_CENTER", "ES_RIGHT"),
    *flags("ES_MULTILINE", "ES_UPPERCASE", "ES_LOWERCASE", "ES_PASSWORD", "ES_AUTOVSCROLL", "ES_AUTOHSCROLL",
           "ES_NOHIDESEL", "ES_OEMCONVERT", "ES_READONLY", "ES_WANTRETURN", "ES_NUMBER"),
]

RICH_EDIT = [
    *choices("ES_LEFT|ES_CENTER|ES_RIGHT", "ES_LEFT", "ES_CENTER", "ES_RIGHT"),
    *flags("ES_MULTILINE", "ES_NOOLEDRAGDROP", "ES_PASSWORD", "ES_AUTOVSCROLL", "ES_AUTOHSCROLL", "ES_NOHIDESEL",
           "ES_READONLY", "ES_WANTRETURN", "ES_DISABLENOSCROLL", "ES_SUNKEN", "ES_SAVESEL"),
]

STATIC = [
    *choices("SS_TYPEMASK", "SS_LEFT", "SS_CENTER", "SS_RIGHT", "SS_ICON", "SS_BLACKRECT", "SS_GRAYRECT",
             "SS_WHITERECT", "SS_BLACKFRAME", "SS_GRAYFRAME", "SS_WHITEFRAME", "SS_USERITEM", "SS_SIMPLE",
             "SS_LEFTNOWORDWRAP", "SS_OWNERDRAW", "SS_BITMAP", "SS_ENHMETAFILE", "SS_ETCHEDHORZ", "SS_ETCHEDVERT",
             "SS_ETCHEDFRAME"),
    *flags("SS_REALSIZECONTROL", "SS_NOPREFIX", "SS_NOTIFY", "SS_CENTERIMAGE", "SS_RIGHTJUST", "SS_REALSIZEIMAGE",
           "SS_SUNKEN", "SS_EDITCONTROL"),
    *choices("SS_ELLIPSISMASK", "SS_ENDELLIPSIS", "SS_PATHELLIPSIS", "SS_WORDELLIPSIS"),
]

LIST_BOX = flags(
    "LBS_NOTIFY", "LBS_SORT", "LBS_NOREDRAW", "LBS_MULTIPLESEL", "LBS_OWNERDRAWFIXED", "LBS_OWNERDRAWVARIABLE",
    "LBS_HASSTRINGS", "LBS_USETABSTOPS", "LBS_NOINTEGRALHEIGHT", "LBS_MULTICOLUMN", "LBS_WANTKEYBOARDINPUT",
    "LBS_EXTENDEDSEL", "LBS_DISABLENOSCROLL", "LBS_NODATA", "LBS_NOSEL", "LBS_COMBOBOX")

COMBO_BOX = [
    *choices("CBS_DROPDOWNLIST", "CBS_SIMPLE", "CBS_DROPDOWN", "CBS_DROPDOWNLIST"),
    *flags("CBS_OWNERDRAWFIXED", "CBS_OWNERDRAWVARIABLE", "CBS_AUTOHSCROLL", "CBS_OEMCONVERT", "CBS_SORT",
           "CBS_HASSTRINGS", "CBS_NOINTEGRALHEIGHT", "CBS_DISABLENOSCROLL", "CBS_UPPERCASE", "CBS_LOWERCASE"),
]

# Bits 2 and 4 name the box's corner, a vertical bar's side or a horizontal bar's edge.
SCROLL_BAR = [
    *flags("SBS_SIZEBOX", "SBS_SIZEGRIP"),
    E("SBS_SIZEBOXTOPLEFTALIGN", needs="SBS_SIZEBOX"),
    E("SBS_SIZEBOXBOTTOMRIGHTALIGN", needs="SBS_SIZEBOX"),
    *choices("SBS_VERT", "SBS_HORZ", "SBS_VERT"),
    E("SBS_LEFTALIGN", needs="SBS_VERT", exclude="SBS_SIZEBOX"),
    E("SBS_RIGHTALIGN", needs="SBS_VERT", exclude="SBS_SIZEBOX"),
    E("SBS_TOPALIGN", exclude="SBS_VERT"),
    E("SBS_BOTTOMALIGN", exclude="SBS_VERT"),
]

# Placement of toolbars, rebars and status bars: bit 0x80 turns top and bottom into left and right.
COMMON_PLACEMENT = [
    *choices("CCS_TOP|CCS_BOTTOM|CCS_VERT", "CCS_TOP", "CCS_NOMOVEY", "CCS_BOTTOM", "CCS_VERT", "CCS_LEFT",
             "CCS_NOMOVEX", "CCS_RIGHT"),
    *flags("CCS_NORESIZE", "CCS_NOPARENTALIGN", "CCS_ADJUSTABLE", "CCS_NODIVIDER"),
]

TOOLBAR = flags("TBSTYLE_TOOLTIPS", "TBSTYLE_WRAPABLE", "TBSTYLE_ALTDRAG", "TBSTYLE_FLAT", "TBSTYLE_LIST",
                "TBSTYLE_CUSTOMERASE", "TBSTYLE_REGISTERDROP", "TBSTYLE_TRANSPARENT") + COMMON_PLACEMENT
REBAR = flags("RBS_TOOLTIPS", "RBS_VARHEIGHT", "RBS_BANDBORDERS", "RBS_FIXEDORDER", "RBS_REGISTERDROP",
              "RBS_AUTOSIZE", "RBS_VERTICALGRIPPER", "RBS_DBLCLKTOGGLE") + COMMON_PLACEMENT
STATUS_BAR = flags("SBARS_SIZEGRIP", "SBARS_TOOLTIPS") + COMMON_PLACEMENT

LIST_VIEW = [
    *choices("LVS_TYPEMASK", "LVS_ICON", "LVS_REPORT", "LVS_SMALLICON", "LVS_LIST"),
    *flags("LVS_SINGLESEL", "LVS_SHOWSELALWAYS", "LVS_SORTASCENDING", "LVS_SORTDESCENDING", "LVS_SHAREIMAGELISTS",
           "LVS_NOLABELWRAP", "LVS_AUTOARRANGE", "LVS_EDITLABELS"),
    # Owner drawing is a report-view style; the same bit lies in the icon views' alignment field.
    E("LVS_OWNERDRAWFIXED", needs="LVS_REPORT", exclude="LVS_SMALLICON"),
    *flags("LVS_ALIGNLEFT", "LVS_OWNERDATA", "LVS_NOSCROLL", "LVS_NOCOLUMNHEADER", "LVS_NOSORTHEADER"),
]

TREE_VIEW = flags(
    "TVS_HASBUTTONS", "TVS_HASLINES", "TVS_LINESATROOT", "TVS_EDITLABELS", "TVS_DISABLEDRAGDROP",
    "TVS_SHOWSELALWAYS", "TVS_RTLREADING", "TVS_NOTOOLTIPS", "TVS_CHECKBOXES", "TVS_TRACKSELECT",
    "TVS_SINGLEEXPAND", "TVS_INFOTIP", "TVS_FULLROWSELECT", "TVS_NOSCROLL", "TVS_NONEVENHEIGHT", "TVS_NOHSCROLL")

HEADER = flags("HDS_BUTTONS", "HDS_HOTTRACK", "HDS_HIDDEN", "HDS_DRAGDROP", "HDS_FULLDRAG", "HDS_FILTERBAR",
               "HDS_FLAT", "HDS_CHECKBOXES", "HDS_NOSIZING", "HDS_OVERFLOW")

TAB = [
    *choices("TCS_BUTTONS", "TCS_TABS", "TCS_BUTTONS"),
    *choices("TCS_MULTILINE", "TCS_SINGLELINE", "TCS_MULTILINE"),
    E("TCS_SCROLLOPPOSITE"),
    E("TCS_RIGHT", needs="TCS_VERTICAL"),
    E("TCS_BOTTOM", exclude="TCS_VERTICAL"),
    *flags("TCS_MULTISELECT", "TCS_FLATBUTTONS", "TCS_FORCEICONLEFT", "TCS_FORCELABELLEFT", "TCS_HOTTRACK",
           "TCS_VERTICAL", "TCS_FIXEDWIDTH", "TCS_RAGGEDRIGHT", "TCS_FOCUSONBUTTONDOWN", "TCS_OWNERDRAWFIXED",
           "TCS_TOOLTIPS", "TCS_FOCUSNEVER"),
]

TOOLTIP = flags("TTS_ALWAYSTIP", "TTS_NOPREFIX", "TTS_NOANIMATE", "TTS_NOFADE", "TTS_BALLOON", "TTS_CLOSE",
                "TTS_USEVISUALSTYLE")
PROGRESS = flags("PBS_SMOOTH", "PBS_VERTICAL", "PBS_MARQUEE", "PBS_SMOOTHREVERSE")

TRACKBAR = [
    E("TBS_AUTOTICKS"),
    *choices("TBS_VERT", "TBS_HORZ", "TBS_VERT"),
    E("TBS_LEFT", needs="TBS_VERT"),
    E("TBS_TOP", exclude="TBS_VERT"),
    *flags("TBS_BOTH", "TBS_NOTICKS", "TBS_ENABLESELRANGE", "TBS_FIXEDLENGTH", "TBS_NOTHUMB", "TBS_TOOLTIPS",
           "TBS_REVERSED", "TBS_DOWNISLEFT", "TBS_NOTIFYBEFOREMOVE", "TBS_TRANSPARENTBKGND"),
]

UP_DOWN = flags("UDS_WRAP", "UDS_SETBUDDYINT", "UDS_ALIGNRIGHT", "UDS_ALIGNLEFT", "UDS_AUTOBUDDY", "UDS_ARROWKEYS",
                "UDS_HORZ", "UDS_NOTHOUSANDS", "UDS_HOTTRACK")

# The time format includes the up-down bit, which then is not listed again.
DATE_TIME = [
    E("DTS_SHORTDATEFORMAT", mask="DTS_SHORTDATECENTURYFORMAT"),
    E("DTS_TIMEFORMAT", mask="DTS_SHORTDATECENTURYFORMAT|DTS_UPDOWN"),
    *choices("DTS_SHORTDATECENTURYFORMAT", "DTS_LONGDATEFORMAT", "DTS_SHORTDATECENTURYFORMAT"),
    *flags("DTS_UPDOWN", "DTS_SHOWNONE", "DTS_APPCANPARSE", "DTS_RIGHTALIGN"),
]

MONTH_CALENDAR = flags("MCS_DAYSTATE", "MCS_MULTISELECT", "MCS_WEEKNUMBERS", "MCS_NOTODAYCIRCLE", "MCS_NOTODAY",
                       "MCS_NOTRAILINGDATES", "MCS_SHORTDAYSOFWEEK", "MCS_NOSELCHANGEONNAV")
ANIMATION = flags("ACS_CENTER", "ACS_TRANSPARENT", "ACS_AUTOPLAY", "ACS_TIMER")
LINK = flags("LWS_TRANSPARENT", "LWS_IGNORERETURN", "LWS_NOPREFIX", "LWS_USEVISUALSTYLE", "LWS_USECUSTOMTEXT",
             "LWS_RIGHT")
PAGER = [*choices("PGS_HORZ", "PGS_VERT", "PGS_HORZ"), *flags("PGS_AUTOSCROLL", "PGS_DRAGNDROP")]

DIALOG = flags("DS_SHELLFONT", "DS_ABSALIGN", "DS_SYSMODAL", "DS_3DLOOK", "DS_FIXEDSYS", "DS_NOFAILCREATE",
               "DS_LOCALEDIT", "DS_SETFONT", "DS_MODALFRAME", "DS_NOIDLEMSG", "DS_SETFOREGROUND", "DS_CONTROL",
               "DS_CENTER", "DS_CENTERMOUSE", "DS_CONTEXTHELP", "DS_USEPIXELS")

# Class names by their header macro where the headers have one. Hot key and
# IP address controls have no class styles, so they have no entry.
CLASSES = [
    ("WC_BUTTONW", BUTTON), ("WC_EDITW", EDIT), ("WC_STATICW", STATIC), ("WC_LISTBOXW", LIST_BOX),
    ('"ComboLBox"', LIST_BOX), ("WC_COMBOBOXW", COMBO_BOX), ("WC_COMBOBOXEXW", COMBO_BOX),
    ("WC_SCROLLBARW", SCROLL_BAR), ("WC_LISTVIEWW", LIST_VIEW), ("WC_TREEVIEWW", TREE_VIEW),
    ("WC_HEADERW", HEADER), ("WC_TABCONTROLW", TAB), ("TOOLBARCLASSNAMEW", TOOLBAR), ("REBARCLASSNAMEW", REBAR),
    ("STATUSCLASSNAMEW", STATUS_BAR), ("TOOLTIPS_CLASSW", TOOLTIP), ("PROGRESS_CLASSW", PROGRESS),
    ("TRACKBAR_CLASSW", TRACKBAR), ("UPDOWN_CLASSW", UP_DOWN), ("DATETIMEPICK_CLASSW", DATE_TIME),
    ("MONTHCAL_CLASSW", MONTH_CALENDAR), ("ANIMATE_CLASSW", ANIMATION), ("WC_LINK", LINK),
    ("WC_PAGESCROLLERW", PAGER), ("RICHEDIT_CLASSW", RICH_EDIT), ("RICHEDIT_CLASSA", RICH_EDIT),
    ("MSFTEDIT_CLASS", RICH_EDIT), ("RICHEDIT_CLASS10A", RICH_EDIT), ('"#32770"', DIALOG),
    ('"MDIClient"', flags("MDIS_ALLCHILDSTYLES")),
]


def read_defines():
    defines = {}
    pattern = re.compile(r"^\s*#\s*define\s+(\w+)\s+(.+?)\s*(?://.*|/\*.*)?$")
    for header in HEADERS:
        with open(os.path.join(INCLUDE, header), encoding="latin-1") as f:
            for line in f:
                match = pattern.match(line)
                if match and match.group(1) not in defines:
                    defines[match.group(1)] = match.group(2)
    return defines


class Resolver:
    def __init__(self):
        self.defines = read_defines()

    def number(self, expression, depth=0):
        if depth > 20:
            raise ValueError("too deep: " + expression)
        text = re.sub(r"__MSABI_LONG\s*\(([^()]*)\)", r"(\1)", expression)
        text = re.sub(r"\b(0x[0-9A-Fa-f]+|\d+)[uUlL]*\b", r"\1", text)

        def name_value(match):
            name = match.group(0)
            if re.fullmatch(r"0x[0-9A-Fa-f]+|\d+", name):
                return name
            if name not in self.defines:
                raise KeyError("not in the headers: " + name)
            return "(%d)" % self.number(self.defines[name], depth + 1)

        text = re.sub(r"\b\w+\b", name_value, text)
        if not re.fullmatch(r"[\s0-9a-fA-Fx()|+<>-]*", text):
            raise ValueError("cannot read %r as a number" % expression)
        return eval(text) & 0xFFFFFFFF

    def class_name(self, macro):
        if macro.startswith('"'):
            return macro.strip('"')
        match = re.fullmatch(r'L?"([^"]*)"', self.defines[macro])
        if not match:
            raise ValueError("not a class name: " + macro)
        return match.group(1)


def entry_line(resolver, entry):
    name, mask, needs, exclude = entry
    value = resolver.number(name)
    fields = [("value", value)]
    for label, expression in (("needs", needs), ("exclude", exclude), ("mask", mask)):
        if expression:
            fields.append((label, resolver.number(expression)))
    if value == 0 and not (mask or needs or exclude):
        raise ValueError(name + " has no bits and no condition: it would match every style")
    attributes = "".join(' %s="0x%08x"' % field for field in fields)
    return '<style name="%s"%s />' % (name, attributes)


def build():
    resolver = Resolver()
    lines = ["<styles>", "  <windowstyles>", "    <genericstyles>"]
    lines += ["      " + entry_line(resolver, e) for e in GENERIC]
    lines += ["    </genericstyles>", "    <classes>"]
    for macro, entries in CLASSES:
        lines.append('      <class name="%s">' % resolver.class_name(macro))
        lines.append("        <styles>")
        lines += ["          " + entry_line(resolver, e) for e in entries]
        lines += ["        </styles>", "      </class>"]
    lines += ["    </classes>", "  </windowstyles>", "  <windowstylesex>", "    <genericstyles>"]
    lines += ["      " + entry_line(resolver, e) for e in GENERIC_EX]
    lines += ["    </genericstyles>", "  </windowstylesex>", "</styles>"]
    return "\r\n".join(lines) + "\r\n"


def main():
    text = build()
    if "--check" in sys.argv:
        with open(OUTPUT, newline="") as f:
            if f.read() != text:
                print("styles.xml differs from what the SDK headers give; run " + sys.argv[0])
                return 1
        print("styles.xml matches the SDK headers")
        return 0
    with open(OUTPUT, "w", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
