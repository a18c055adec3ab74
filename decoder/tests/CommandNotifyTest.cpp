// WM_COMMAND and WM_NOTIFY at a parent window: codes named by the class of
// the real control that sends them.
#include <gtest/gtest.h>
#include "ListsTestSupport.h"
#include "TestSupport.h"

namespace {
// One WM_COMMAND case: the sending control's class, the notification code and the control ID
// (packed together into wParam), and the code line the decoder must produce.
struct CommandCase {
    const wchar_t* className;  // null: a menu or accelerator command
    int code;
    int id;
    const wchar_t* codeLine;
};

// A code the class does not list reads "Unknown <class> Code: n" in decimal, so 0x1234 becomes
// 4660. The lowercase "button" still finds the button's codes. A class with no code table gets
// only the number, and a null sender gives the plain code of a menu or accelerator.
const CommandCase kCommands[] = {
    {L"Button", BN_CLICKED, 1001, L"Code: BN_CLICKED"},
    {L"button", 9, 1002, L"Unknown button Code: 9"},
    {L"Static", STN_DBLCLK, 1003, L"Code: STN_DBLCLK"},
    {L"ListBox", LBN_ERRSPACE, 1004, L"Code: LBN_ERRSPACE"},
    {L"ComboBox", CBN_SELENDCANCEL, 1005, L"Code: CBN_SELENDCANCEL"},
    {L"Edit", EN_CHANGE, 1006, L"Code: EN_CHANGE"},
    {L"Edit", 0x1234, 1007, L"Unknown edit Code: 4660"},
    {L"ListsUnlistedControl", 5, 1008, L"Code: 5"},
    {nullptr, 0, 40001, L"Code: 0"},
    {nullptr, 1, 40002, L"Code: 1"},
};

class CommandNotify : public LibraryDecoderTest {
protected:
    void SetUp() override {
        LibraryDecoderTest::SetUp();
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&classes);
    }

    // Creates a child of parent_ and records it so TearDown destroys it. A failed create is
    // recorded as null, and callers assert on the result.
    HWND Control(const wchar_t* className) {
        HWND control = CreateWindowExW(0, className, L"", WS_CHILD, 0, 0, 100, 100, parent_, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
        created_.push_back(control);
        return control;
    }

    // Runs before the fixture's members are destroyed, so the children go while parent_ still
    // exists.
    void TearDown() override {
        for (HWND control : created_) DestroyWindow(control);
    }

    testsupport::TestWindow parent_{L"ListsNotifyParent"};
    // A window of a class no decoder knows, used as the sender whose codes get only a number.
    testsupport::TestWindow unlisted_{L"ListsUnlistedControl"};
    std::vector<HWND> created_;
};
}  // namespace

TEST_F(CommandNotify, CommandCodesAreNamedByTheSendersClass) {
    for (const CommandCase& c : kCommands) {
        // A null class sends a null handle, the unlisted class uses the fixture's window, and
        // every other class gets a real child control.
        HWND control = !c.className                                        ? nullptr
                       : wcscmp(c.className, L"ListsUnlistedControl") == 0 ? static_cast<HWND>(unlisted_)
                                                                           : Control(c.className);
        if (c.className) {
            ASSERT_NE(nullptr, control) << testsupport::Narrow(c.className);
        }
        // MAKEWPARAM puts the ID in the low word and the code in the high word, and lParam carries
        // the sender's handle. The expected lines are the code, the ID in decimal and the handle
        // in hex.
        Decoded decoded = DecodeIn(Decoder(), parent_, WM_COMMAND, MAKEWPARAM(c.id, c.code), At(control));
        EXPECT_EQ(L"WM_COMMAND", decoded.name);
        EXPECT_EQ(
            (Lines{c.codeLine, L"Control ID: " + std::to_wstring(c.id), Hex8(L"Control HWND: 0x", ULONG_PTR(control))}),
            decoded.lines)
            << testsupport::Narrow(c.codeLine);
    }
}

TEST_F(CommandNotify, NotificationCodesAreNamedAndTheirRecordsShownByClass) {
    HWND list = Control(WC_LISTVIEWW);
    HWND tree = Control(WC_TREEVIEWW);
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, tree);
    // Sends WM_NOTIFY to parent_ with the control ID as wParam and a pointer to the record as
    // lParam, and keeps only the decoded lines.
    auto notify = [&](WPARAM id, const void* record) {
        return DecodeIn(Decoder(), parent_, WM_NOTIFY, id, At(record)).lines;
    };
    auto headerLines = [](WPARAM id, HWND from, UINT idFrom, const wchar_t* codeLine) {
        return Lines{L"Control ID: " + std::to_wstring(id), Hex8(L"From Hwnd: 0x", ULONG_PTR(from)),
                     Hex8(L"From ID: 0x", idFrom), codeLine};
    };

    // The NMHDR fields are hwndFrom, idFrom and code, in that order.
    NMHDR click = {list, 7, UINT(NM_CLICK)};
    EXPECT_EQ(headerLines(7, list, 7, L"Code: NM_CLICK"), notify(7, &click));
    // This code matches no named code, so it is shown in hex.
    NMHDR privateCode = {list, 7, 0xFFFFF000};
    EXPECT_EQ(headerLines(7, list, 7, L"Code: 0xfffff000"), notify(7, &privateCode));

    // The fields set here are iItem 2, iSubItem 0, uNewState, uOldState 0 and uChanged LVIF_STATE.
    // The flags are listed in ascending value (LVIS_FOCUSED is 1, LVIS_SELECTED is 2), and an old
    // state of 0 leaves its flag text empty.
    NMLISTVIEW changed = {{list, 8, UINT(LVN_ITEMCHANGED)}, 2, 0, LVIS_SELECTED | LVIS_FOCUSED, 0, LVIF_STATE};
    Lines expected = headerLines(8, list, 8, L"Code: LVN_ITEMCHANGED");
    expected.insert(expected.end(), {L"Item: 2", L"Subitem: 0", L"Changed: LVIF_STATE",
                                     L"New State: LVIS_FOCUSED | LVIS_SELECTED", L"Old State: "});
    EXPECT_EQ(expected, notify(8, &changed));

    // The same code from a control of another class carries no list view record.
    changed.hdr.hwndFrom = tree;
    EXPECT_EQ(headerLines(8, tree, 8, L"Code: LVN_ITEMCHANGED"), notify(8, &changed));

    // Item handles are shown in hex, and the text line appears because TVIF_TEXT is set in
    // itemNew's mask.
    NMTREEVIEWW selected = {{tree, 9, UINT(TVN_SELCHANGEDW)}, TVC_BYKEYBOARD};
    selected.itemOld.hItem = reinterpret_cast<HTREEITEM>(0x10);
    selected.itemNew = {TVIF_HANDLE | TVIF_TEXT, reinterpret_cast<HTREEITEM>(0x20)};
    selected.itemNew.pszText = const_cast<wchar_t*>(L"picked");
    expected = headerLines(9, tree, 9, L"Code: TVN_SELCHANGEDW");
    expected.insert(expected.end(), {L"Action: TVC_BYKEYBOARD", L"Old item: 0x00000010", L"Item: 0x00000020",
                                     L"Mask: TVIF_HANDLE | TVIF_TEXT", L"Text: picked"});
    EXPECT_EQ(expected, notify(9, &selected));

    // A notification record that cannot be read: the ID line, then the unreadable line.
    EXPECT_EQ((Lines{L"Control ID: 5", L"NMHDR: unreadable at 0x00000010"}),
              DecodeIn(Decoder(), parent_, WM_NOTIFY, 5, 0x10).lines);
}
