// A real dialog from a resource, handed to the component by ordinal like its callers do.
#include "FormFitApi.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace testsupport;

namespace {
// Each test process gets its own key, ending in its process id, so that parallel runs never read
// each other's saved placement. SetUp and TearDown delete the whole tree around every test.
const std::wstring kKey = L"software\\Corvane\\VistrelTests\\FormFit-" + std::to_wstring(GetCurrentProcessId());

// Each pair is a control id and an anchor value for the component, and the list ends with the {-1,
// -1} entry. kFollow below states how the tests expect each of these controls to move.
const FormFitAnchor kAnchors[] = {{1, 3}, {2, 3}, {1037, 8}, {1043, 12}, {1048, 4}, {1039, 1}, {-1, -1}};

// How each control's edges move when the client area grows by (dx, dy).
struct Expectation {
    int id;
    // For example, {1043, 0, 0, 1, 1} keeps the control's left and top edges fixed and moves its
    // right edge by dx and its bottom edge by dy, so the control grows with the dialog.
    int left, top, right, bottom;  // multiples of dx for left/right, of dy for top/bottom
};
const Expectation kFollow[] = {
    {1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {1037, 0, 0, 0, 1}, {1043, 0, 0, 1, 1}, {1048, 0, 0, 1, 0}, {1039, 1, 0, 1, 0},
};

// Returning TRUE only for WM_INITDIALOG lets the system set the default focus. Every other message
// returns FALSE and gets default dialog handling.
INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The attach function is resolved by ordinal rather than by name. A missing DLL or a missing
// export gives null, and SetUp turns that into a failed assertion.
FormFitAttachFn BindFormFit() {
    HMODULE module = LoadLibraryW(L"FormFitU.dll");
    return module ? reinterpret_cast<FormFitAttachFn>(GetProcAddress(module, MAKEINTRESOURCEA(kFormFitAttachOrdinal)))
                  : nullptr;
}

// Creates dialog resource 100 and attaches it with kAnchors and kKey, so any saved placement is
// applied during attach. The 50 ms pump lets the component's resulting moves and layout run before
// the test measures. A dialog that fails to be created is returned as null.
HWND OpenDialog(FormFitAttachFn attach) {
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(100), nullptr, Quiet, 0);
    if (dialog && !attach(dialog, kAnchors, TRUE, HKEY_CURRENT_USER, kKey.c_str(), 0, TRUE)) return nullptr;
    ShowWindow(dialog, SW_SHOWNORMAL);
    PumpFor(50);
    return dialog;
}

RECT WindowRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

// GetWindowRect gives screen coordinates, and MapWindowPoints from the desktop converts both
// corners to the dialog's client coordinates. As a result, moving the dialog leaves these values
// unchanged and only resizing changes them.
std::map<int, RECT> ControlRects(HWND dialog) {
    std::map<int, RECT> rects;
    for (const Expectation& e : kFollow) {
        RECT r = WindowRect(GetDlgItem(dialog, e.id));
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        rects[e.id] = r;
    }
    return rects;
}

// Writes a raw DWORD into the test key, creating the key if needed. This feeds the component
// hand-made saved values.
void WriteNumber(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey.c_str(), name, REG_DWORD, &value, sizeof value);
}

void ExpectSameRect(const RECT& expected, const RECT& actual) {
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

class FormFit : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes anything left by an aborted run, so every test starts with no saved placement.
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey.c_str());
        attach_ = BindFormFit();
        ASSERT_NE(nullptr, attach_);
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey.c_str()); }
    FormFitAttachFn attach_ = nullptr;
};
}  // namespace

TEST_F(FormFit, ControlsFollowTheSizeAndTheDialogComesBackWhereItWas) {
    HWND dialog = OpenDialog(attach_);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_STYLE) & WS_THICKFRAME);
    std::map<int, RECT> before = ControlRects(dialog);
    // Moves the dialog to (150, 120) and grows it by 120 x 80. With kFollow, control 1043 must end
    // 120 wider and 80 taller, while control 1039 moves 120 to the right at its old size.
    const int dx = 120, dy = 80;
    RECT frame = WindowRect(dialog);
    SetWindowPos(dialog, nullptr, 150, 120, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOZORDER);
    std::map<int, RECT> after = ControlRects(dialog);
    for (const Expectation& e : kFollow) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(before[e.id].left + e.left * dx, after[e.id].left);
        EXPECT_EQ(before[e.id].top + e.top * dy, after[e.id].top);
        EXPECT_EQ(before[e.id].right + e.right * dx, after[e.id].right);
        EXPECT_EQ(before[e.id].bottom + e.bottom * dy, after[e.id].bottom);
    }
    // This rectangle at close is what the component should store on destroy and apply on the next
    // attach.
    RECT closedAt = WindowRect(dialog);
    DestroyWindow(dialog);

    HWND again = OpenDialog(attach_);
    ASSERT_NE(nullptr, again);
    ExpectSameRect(closedAt, WindowRect(again));
    std::map<int, RECT> reopened = ControlRects(again);
    // The reopened controls must sit where they were after growing, so the restored size passes
    // through the same anchoring.
    for (const Expectation& e : kFollow) ExpectSameRect(after[e.id], reopened[e.id]);
    DestroyWindow(again);
}

TEST_F(FormFit, SavedPlacementOutsideTheScreenComesBackInside) {
    MONITORINFO monitor = {sizeof monitor};
    // The expected bounds are the primary monitor's work area, which excludes the taskbar, so
    // these cases assume the saved frame is fitted to that monitor.
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // With a work area of (0, 0, 1920, 1040), case one saves x = 2420 and y = 1440 and expects
    // (1500, 740, 1920, 1040). Case two is pulled right onto the left edge and keeps its y. Case
    // three is larger than the area and is shrunk to exactly the area.
    struct Saved {
        LONG x, y, width, height;
        RECT expected;
    } cases[] = {
        {area.right + 500, area.bottom + 400, 420, 300, {area.right - 420, area.bottom - 300, area.right, area.bottom}},
        {area.left - 3000, area.top + 10, 420, 300, {area.left, area.top + 10, area.left + 420, area.top + 310}},
        {area.left + 20, area.top + 20, 50000, 40000, area},
    };
    for (const Saved& saved : cases) {
        // The key is not cleared between cases; each case overwrites all four numbers, and no
        // "maximized" value is ever written.
        WriteNumber(L"x", saved.x);
        WriteNumber(L"y", saved.y);
        WriteNumber(L"width", saved.width);
        WriteNumber(L"height", saved.height);
        HWND dialog = OpenDialog(attach_);
        ASSERT_NE(nullptr, dialog);
        ExpectSameRect(saved.expected, WindowRect(dialog));
        DestroyWindow(dialog);
    }
}

TEST_F(FormFit, MainWindowComesBackMaximizedWithItsNormalPlacementKept) {
    TestWindow::EnsureClass(L"FormFitFrame");
    HWND frame = CreateWindowW(L"FormFitFrame", L"frame", WS_OVERLAPPEDWINDOW, 60, 50, 500, 400, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // A plain frame is attached with no anchor list.
    ASSERT_TRUE(attach_(frame, nullptr, FALSE, HKEY_CURRENT_USER, kKey.c_str(), 0, FALSE));
    ShowWindow(frame, SW_SHOWNORMAL);
    SetWindowPos(frame, nullptr, 70, 80, 520, 410, SWP_NOZORDER);
    // The last normal frame is at (70, 80) with size 520 x 410. Maximizing afterwards must not
    // replace that saved normal frame.
    ShowWindow(frame, SW_MAXIMIZE);
    DestroyWindow(frame);

    HWND again = CreateWindowW(L"FormFitFrame", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(attach_(again, nullptr, FALSE, HKEY_CURRENT_USER, kKey.c_str(), 0, FALSE));
    ShowWindow(again, SW_SHOWNORMAL);  // as a frame is shown after its creation
    // The maximize is expected to happen some time after the first show, so the test pumps
    // messages for up to 3 s until IsZoomed reports it.
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(again) != FALSE; }, 3000));
    ShowWindow(again, SW_RESTORE);
    // Restoring must give back the saved normal frame: 70 + 520 = 590 and 80 + 410 = 490.
    ExpectSameRect({70, 80, 590, 490}, WindowRect(again));
    DestroyWindow(again);
}

TEST_F(FormFit, UnusableSavedValuesLeaveTheDialogAsCreated) {
    // Records where the dialog appears without the component, for comparison.
    HWND plain = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(100), nullptr, Quiet, 0);
    RECT created = WindowRect(plain);
    DestroyWindow(plain);
    const wchar_t* text = L"wide";
    WriteNumber(L"x", 40);
    WriteNumber(L"y", 40);
    // Storing a string where a DWORD is expected, plus a zero height, makes the saved set
    // unusable. The 10 bytes cover the four characters and the terminator.
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey.c_str(), L"width", REG_SZ, text, 10);
    WriteNumber(L"height", 0);
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(100), nullptr, Quiet, 0);
    ASSERT_TRUE(attach_(dialog, nullptr, FALSE, HKEY_CURRENT_USER, kKey.c_str(), 0, FALSE));
    RECT r = WindowRect(dialog);
    EXPECT_EQ(created.left, r.left);
    EXPECT_EQ(created.top, r.top);
    // Attaching to a null window must return false.
    EXPECT_FALSE(attach_(nullptr, kAnchors, TRUE, HKEY_CURRENT_USER, kKey.c_str(), 0, TRUE));
    DestroyWindow(dialog);
}
