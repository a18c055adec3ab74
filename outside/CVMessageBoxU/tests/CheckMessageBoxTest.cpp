// The box is answered by synthesized key presses, as a user would answer it.
#include "CheckMessageBoxApi.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {
// The line break gives the message two lines, so its measured height exceeds one line.
const wchar_t* kText = L"Clearing the message list will remove all previous messages.\nAre you sure?";

// Binds by ordinal, the way the header declares the export.
CheckMessageBoxFn BindBox() {
    HMODULE module = LoadLibraryW(L"CVMessageBoxU.dll");
    return module ? reinterpret_cast<CheckMessageBoxFn>(GetProcAddress(module, MAKEINTRESOURCEA(kCheckMessageBoxOrdinal)))
                  : nullptr;
}

struct Key {
    WORD vk;
    bool shift;
};

// Wraps the key in Shift presses when asked, as Shift+Tab needs. The pause lets the box handle
// each key before the next one.
void Press(const Key& key) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (key.shift) add(VK_SHIFT, 0);
    add(key.vk, 0);
    add(key.vk, KEYEVENTF_KEYUP);
    if (key.shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(150);
}

// Reads a dialog item's text by id, up to 511 characters. An id the box lacks gives an empty
// string.
std::wstring ChildTextWithId(HWND box, int id) {
    wchar_t text[512] = L"";
    GetDlgItemTextW(box, id, text, 512);
    return text;
}

// What the answering thread saw of the box before it pressed the keys.
struct Seen {
    HWND box = nullptr;
    LRESULT defaultId = 0;
    std::wstring yes, no, check;
};

// Polls for up to 10 seconds for a standard dialog-class window with this caption. It must also be
// visible and in the foreground, because SendInput goes to the foreground window.
void AnswerWhenShown(const wchar_t* caption, const std::vector<Key>& keys, Seen& seen) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        HWND box = FindWindowW(L"#32770", caption);
        if (box && IsWindowVisible(box) && GetForegroundWindow() == box) {
            seen.box = box;
            break;
        }
        Sleep(50);
    }
    if (!seen.box) return;
    Sleep(200);
    // DM_GETDEFID reports the default id in the low word and DC_HASDEFID in the high word.
    seen.defaultId = SendMessageW(seen.box, DM_GETDEFID, 0, 0);
    seen.yes = ChildTextWithId(seen.box, IDYES);
    seen.no = ChildTextWithId(seen.box, IDNO);
    // 202 is kCheckId in CheckMessageBox.cpp.
    seen.check = ChildTextWithId(seen.box, 202);
    for (const Key& key : keys) Press(key);
    Sleep(1000);
    // IDABORT is not in the Yes/No set, so a box still open ends through DismissAnswer with IDNO.
    if (IsWindow(seen.box)) PostMessageW(seen.box, WM_COMMAND, IDABORT, 0);  // never leave the test hanging
}

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    BOOL checkedBefore;
    int answer;
    BOOL checkedAfter;
};

// Each case runs with MB_YESNO | MB_DEFBUTTON2, so focus starts on No. Tab wraps from No to the
// check box, Shift+Tab goes back to Yes, and Escape becomes IDCANCEL, which this set answers with
// No.
const std::vector<KeyCase> kCases = {
    {"Enter takes the default No", {{VK_RETURN, false}}, FALSE, IDNO, FALSE},
    {"Y answers Yes", {{'Y', false}}, FALSE, IDYES, FALSE},
    {"Tab to the check box, Space ticks it, Enter says No", {{VK_TAB, false}, {VK_SPACE, false}, {VK_RETURN, false}}, FALSE, IDNO, TRUE},
    {"ticked, then Y", {{VK_TAB, false}, {VK_SPACE, false}, {'Y', false}}, FALSE, IDYES, TRUE},
    {"Shift+Tab to Yes and Space", {{VK_TAB, true}, {VK_SPACE, false}}, FALSE, IDYES, FALSE},
    {"Escape answers No and keeps the given tick", {{VK_ESCAPE, false}}, TRUE, IDNO, TRUE},
};
}  // namespace

TEST(CheckMessageBox, AnswersFromKeyPressesWithTheCheckBoxState) {
    CheckMessageBoxFn box = BindBox();
    ASSERT_NE(nullptr, box);
    int round = 0;
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh caption each round keeps FindWindowW from matching a box left over from an
        // earlier round.
        std::wstring caption = L"Check box test " + std::to_wstring(++round);
        Seen seen;
        // The answering thread starts before the call because the modal box blocks this thread
        // until it is answered.
        std::thread answerer(AnswerWhenShown, caption.c_str(), c.keys, std::ref(seen));
        BOOL checked = c.checkedBefore;
        int answer = box(nullptr, kText, caption.c_str(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, nullptr, &checked);
        answerer.join();
        ASSERT_NE(nullptr, seen.box) << "the box never came to the foreground";
        EXPECT_EQ(MAKELONG(IDNO, DC_HASDEFID), seen.defaultId);
        EXPECT_EQ(L"&Yes", seen.yes);
        EXPECT_EQ(L"&No", seen.no);
        EXPECT_EQ(L"Don't show this again", seen.check);
        EXPECT_EQ(c.answer, answer);
        EXPECT_EQ(c.checkedAfter, checked);
    }
}

// A null caption becomes an empty caption, so the answerer searches for L"". MB_OKCANCEL with no
// default flag makes OK the default, so Enter answers IDOK.
TEST(CheckMessageBox, DeadOwnerAndNullTextsStillShowTheBox) {
    CheckMessageBoxFn box = BindBox();
    ASSERT_NE(nullptr, box);
    // Created and destroyed at once, giving a handle that IsWindow rejects.
    HWND dead = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(dead);
    Seen seen;
    std::thread answerer(AnswerWhenShown, L"", std::vector<Key>{{VK_RETURN, false}}, std::ref(seen));
    int answer = box(dead, nullptr, nullptr, MB_OKCANCEL, L"Remember", nullptr);
    answerer.join();
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(L"Remember", seen.check);
}
