// The class registry and the message tables of the class decoders: every
// class name finds its family, and real controls have their messages named
// by their class.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <map>
#include "MessageRecorder.h"
#include "LibraryDecoder.h"
#include "TestSupport.h"

namespace {
// One registry check: the class name looked up, the display name its decoder must report, its
// exact row count, and the family that its own rows carry.
struct RegistryCase {
    const wchar_t* className;
    const wchar_t* displayName;
    int rows;
    UINT family;
};

// Spellings differ in case from the controls' usual names ("Listbox", "COMBOBOX"). Several rich
// edit names, and both up/down names, expect the same display name and row count.
const RegistryCase kRegistry[] = {
    {L"Button", L"Button", 8, kFamilyButton},
    {L"msctls_trackbar32", L"Slider", 35, kFamilyTrackBar},
    {L"ToolbarWindow32", L"Toolbar", 90, kFamilyToolbar},
    {L"Listbox", L"Listbox", 41, kFamilyListBox},
    {L"COMBOBOX", L"Combo box", 34, kFamilyComboBox},
    {L"Edit", L"Edit", 117, kFamilyEdit},
    {L"RichEditCEA", L"Edit", 117, kFamilyEdit},
    {L"RichEditCEW", L"Edit", 117, kFamilyEdit},
    {L"RichEdit20A", L"Edit", 117, kFamilyEdit},
    {L"RICHEDIT", L"Edit", 117, kFamilyEdit},
    {L"RichEdit20W", L"Edit", 117, kFamilyEdit},
    {L"SCROLLBAR", L"Scrollbar", 8, kFamilyScrollBar},
    {L"STATIC", L"Static", 4, kFamilyStatic},
    {L"SysHeader32", L"Header", 23, kFamilyHeader},
    {L"tooltips_class32", L"Tooltip", 41, kFamilyTooltip},
    {L"msctls_progress32", L"Progress bar", 9, kFamilyProgressBar},
    {L"ReBarWindow32", L"Rebar", 40, kFamilyRebar},
    {L"SysAnimate32", L"Animation", 4, kFamilyAnimation},
    {L"SysTreeView32", L"Tree view", 46, kFamilyTreeView},
    {L"SysListView32", L"List view", 91, kFamilyListView},
    {L"msctls_updown", L"Up/down", 14, kFamilyUpDown},
    {L"msctls_updown32", L"Up/down", 14, kFamilyUpDown},
    {L"SysMonthCal32", L"Calendar", 23, kFamilyMonthCalendar},
    {L"SysPager", L"pager", 15, kFamilyPager},
    {L"msctls_statusbar32", L"Status bar", 22, kFamilyStatusBar},
    {L"ComboBoxEx32", L"Como box-ex", 50, kFamilyComboBoxEx},
    {L"SysTabControl32", L"Tab", 32, kFamilyTab},
    {L"SysDateTimePick32", L"Date/time", 12, kFamilyDateTime},
    {L"SysIPAddress32", L"IP Address", 6, kFamilyIpAddress},
    {L"msctls_hotkey32", L"Hot-key", 3, kFamilyHotKey},
};

// Rows whose family is not their decoder's own: (class, family, how many).
struct ForeignRows {
    const wchar_t* className;
    UINT family;
    int count;
} const kForeignRows[] = {
    {L"ToolbarWindow32", kFamilyGeneric, 2},
    {L"ComboBoxEx32", kFamilyComboBox, 35},
};

// Returns how many rows of a class's table may carry the given family. Any pair not listed gives
// 0, so one stray row of an unlisted family fails the count check. For example, ToolbarWindow32
// with kFamilyGeneric gives 2.
int ForeignRowCount(const wchar_t* className, UINT family) {
    for (const ForeignRows& rows : kForeignRows) {
        if (wcscmp(rows.className, className) == 0 && rows.family == family) return rows.count;
    }
    return 0;
}

// One message of each class, sent to a real control of that class.
struct ControlCase {
    const wchar_t* className;
    UINT message;
    const wchar_t* name;
    UINT family;
    const wchar_t* returned = nullptr;  // the class's own return line; none: the default line
};

// Each case creates one control of the class and sends the message with wParam and lParam zero.
// `family` is what the decoded call must report. For CB_GETCOUNT sent to a ComboBoxEx32, and for
// TB_ISBUTTONINDETERMINATE sent to a toolbar, that family is not the control's own, which matches
// kForeignRows.
const ControlCase kControls[] = {
    {L"Button", BM_GETCHECK, L"BM_GETCHECK", kFamilyButton, L"State: Uncheck"},
    {L"Edit", EM_GETLINECOUNT, L"EM_GETLINECOUNT", kFamilyEdit, L"Line Count: 1"},
    {L"RichEdit20W", EM_GETLINECOUNT, L"EM_GETLINECOUNT", kFamilyEdit, L"Line Count: 1"},
    {L"ListBox", LB_GETCOUNT, L"LB_GETCOUNT", kFamilyListBox, L"Items: 0"},
    {L"ComboBox", CB_GETCOUNT, L"CB_GETCOUNT", kFamilyComboBox, L"Count: 0"},
    {L"ScrollBar", SBM_GETPOS, L"SBM_GETPOS", kFamilyScrollBar, L"Position: 0"},
    {L"Static", STM_GETICON, L"STM_GETICON", kFamilyStatic},
    {WC_HEADERW, HDM_GETITEMCOUNT, L"HDM_GETITEMCOUNT", kFamilyHeader},
    {TOOLTIPS_CLASSW, TTM_GETTOOLCOUNT, L"TTM_GETTOOLCOUNT", kFamilyTooltip, L"Tools: 0"},
    {PROGRESS_CLASSW, PBM_GETPOS, L"PBM_GETPOS", kFamilyProgressBar, L"Position: 0"},
    {REBARCLASSNAMEW, RB_GETBANDCOUNT, L"RB_GETBANDCOUNT", kFamilyRebar, L"Band count: 0"},
    {ANIMATE_CLASSW, ACM_STOP, L"ACM_STOP", kFamilyAnimation, L"Failed"},
    {WC_TREEVIEWW, TVM_GETCOUNT, L"TVM_GETCOUNT", kFamilyTreeView, L"Count: 0"},
    {WC_LISTVIEWW, LVM_GETITEMCOUNT, L"LVM_GETITEMCOUNT", kFamilyListView, L"Count: 0"},
    {UPDOWN_CLASSW, UDM_GETPOS, L"UDM_GETPOS", kFamilyUpDown, L"Error"},
    {MONTHCAL_CLASSW, MCM_GETFIRSTDAYOFWEEK, L"MCM_GETFIRSTDAYOFWEEK", kFamilyMonthCalendar},
    {WC_PAGESCROLLERW, PGM_GETBORDER, L"PGM_GETBORDER", kFamilyPager},
    {STATUSCLASSNAMEW, SB_ISSIMPLE, L"SB_ISSIMPLE", kFamilyStatusBar, L"Simple: false"},
    {WC_COMBOBOXEXW, CBEM_GETCOMBOCONTROL, L"CBEM_GETCOMBOCONTROL", kFamilyComboBoxEx},
    {WC_COMBOBOXEXW, CB_GETCOUNT, L"CB_GETCOUNT", kFamilyComboBox},
    {WC_TABCONTROLW, TCM_GETITEMCOUNT, L"TCM_GETITEMCOUNT", kFamilyTab, L"Items: 0"},
    {DATETIMEPICK_CLASSW, DTM_GETSYSTEMTIME, L"DTM_GETSYSTEMTIME", kFamilyDateTime},
    {WC_IPADDRESSW, IPM_ISBLANK, L"IPM_ISBLANK", kFamilyIpAddress, L"Blank: Yes"},
    {HOTKEY_CLASSW, HKM_GETHOTKEY, L"HKM_GETHOTKEY", kFamilyHotKey, L"No hotkey specified"},
    {TRACKBAR_CLASSW, TBM_GETPOS, L"TBM_GETPOS", kFamilyTrackBar},
    {TOOLBARCLASSNAMEW, TB_BUTTONCOUNT, L"TB_BUTTONCOUNT", kFamilyToolbar},
    {TOOLBARCLASSNAMEW, TB_ISBUTTONINDETERMINATE, L"TB_ISBUTTONINDETERMINATE", kFamilyGeneric},
    // Not in the toolbar's table: named by the rule for private messages.
    {TOOLBARCLASSNAMEW, WM_USER + 0x70, L"WM_USER + 112 (0x00000470)", kFamilyUserRange},
    // A message of the generic table, sent to a control.
    {WC_LISTVIEWW, WM_GETTEXTLENGTH, L"WM_GETTEXTLENGTH", kFamilyGeneric},
};

// Registers the common-control classes that the cases create and loads the rich edit library so
// "RichEdit20W" exists. Return values are ignored: a missing class shows up as the failed-create
// assertion in the test.
void LoadControlClasses() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                        ICC_COOL_CLASSES | ICC_INTERNET_CLASSES |
                                                        ICC_PAGESCROLLER_CLASS | ICC_ANIMATE_CLASS};
    InitCommonControlsEx(&classes);
    LoadLibraryW(L"riched20.dll");
}
}  // namespace

using ClassTables = LibraryDecoderTest;

// For every registry case, the table must have exactly the listed rows. Each row must be marked
// kGroupTableRow and be found again by its own message. Rows of other families must number exactly
// what ForeignRowCount allows.
TEST_F(ClassTables, EveryClassNameHasItsOwnDecoderWithItsTable) {
    CMessageDecoder& decoder = Decoder();
    for (const RegistryCase& c : kRegistry) {
        const MessageTypeDecoder* family = decoder.DecoderForClass(c.className);
        ASSERT_NE(nullptr, family) << c.className;
        EXPECT_EQ(c.displayName, std::wstring(family->DisplayName())) << c.className;
        ASSERT_EQ(c.rows, family->RowCount()) << c.className;
        std::map<UINT, int> families;
        for (int i = 0; i < family->RowCount(); ++i) {
            const MessageEntry& row = family->Row(i);
            ++families[row.family];
            EXPECT_EQ(UINT(kGroupTableRow), row.groupMask) << row.name;
            // The check compares addresses. If a message had two rows, FindRow can return only one
            // of them, so the other row fails here.
            EXPECT_EQ(&row, family->FindRow(row.message)) << c.className << " has " << row.name << " twice";
        }
        // Rows of the decoder's own family are skipped. For example, ComboBoxEx32 must hold
        // exactly 35 kFamilyComboBox rows, which leaves 50 - 35 = 15 rows of its own family when
        // no other family appears.
        for (const auto& [number, count] : families) {
            if (number == c.family) continue;
            EXPECT_EQ(ForeignRowCount(c.className, number), count) << c.className << " family " << number;
        }
    }
    // Edit and the rich edit names share a display name and row count, yet must be distinct
    // decoder objects. The lowercase lookup on the next line shows that class names match
    // regardless of case.
    EXPECT_NE(decoder.DecoderForClass(L"Edit"), decoder.DecoderForClass(L"RichEdit20W"));
    EXPECT_EQ(decoder.DecoderForClass(L"RichEdit20W"), decoder.DecoderForClass(L"richedit20w"));
}

// Each control is watched by the recorder, which keeps the incoming call and its return as
// separate entries; both must carry the listed name and family.
TEST_F(ClassTables, RealControlsHaveTheirMessagesNamedByTheirClass) {
    LoadControlClasses();
    CMessageDecoder& decoder = Decoder();
    MessageRecorder recorder(decoder);
    HWND parent = recorder.Create(L"Controls", WS_POPUP);
    ASSERT_NE(nullptr, parent);
    for (const ControlCase& c : kControls) {
        HWND control = CreateWindowExW(0, c.className, L"", WS_CHILD, 0, 0, 120, 60, parent, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, control) << c.className;
        recorder.Watch(control);
        // Cleared so that Find sees only this send, not messages from creating this control or
        // from earlier cases.
        recorder.Clear();
        LRESULT result = SendMessageW(control, c.message, 0, 0);
        const Decoded* in = recorder.Find(c.message);
        // With true, Find returns the return entry, whose lines are compared with the return line
        // below.
        const Decoded* out = recorder.Find(c.message, true);
        ASSERT_NE(nullptr, in) << c.className << " " << c.name;
        ASSERT_NE(nullptr, out) << c.className << " " << c.name;
        EXPECT_EQ(c.name, in->name) << c.className;
        EXPECT_EQ(c.family, in->family) << c.className << " " << c.name;
        // Only the WM_USER + 0x70 case is expected to be unknown; every other name must come from
        // a table and be marked known.
        EXPECT_EQ(c.name != std::wstring(L"WM_USER + 112 (0x00000470)"), in->known) << c.name;
        EXPECT_EQ(in->family, out->family) << c.name;
        // WM_GETTEXTLENGTH skips the line checks. For every other case, both parameters must read
        // zero, and the return line is either the class's own or the raw result.
        if (c.message != WM_GETTEXTLENGTH) {
            EXPECT_EQ((Lines{L"wParam: 0x00000000", L"lParam: 0x00000000"}), in->lines) << c.name;
            wchar_t returned[40];
            // The raw result is formatted as at least eight hex digits, so a result of 3 gives
            // "Return: 0x00000003".
            swprintf(returned, 40, L"Return: 0x%08I64x", static_cast<unsigned long long>(result));
            EXPECT_EQ((Lines{c.returned ? c.returned : returned}), out->lines) << c.name;
        }
        DestroyWindow(control);
    }
    DestroyWindow(parent);
}
