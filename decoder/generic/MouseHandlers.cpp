/*
 * Decodes mouse messages and their relatives. Movement and clicks come from the packed lParam. The
 * cursor and activation messages carry hit tests, activation has its own return code, and a child
 * reports events to its parent. Key state in wParam goes through flag tables. Single values go
 * through value tables, which write nothing for unknown values. The shared point helper shows
 * coordinates unsigned; only the left-button decode shows them signed.
 */
#include "GenericHandlers.h"
#include "HandlerLines.h"
#include "NameTables.h"

namespace {
// Covers the same bits as kButtonKeys. The mouse-move decode writes 0x20 and 0x40 under different
// labels and puts the names, joined with "|", on a line of their own.
const FlagName kMouseMoveKeys[] = {
    {0x08, L"MK_CONTROL"}, {0x04, L"MK_SHIFT"},  {0x01, L"MK_LBUTTON"},         {0x02, L"MK_RBUTTON"},
    {0x10, L"MK_MBUTTON"}, {0x20, L"Large thumb button"}, {0x40, L"Small thumb button"},
};

const FlagName kButtonKeys[] = {
    {0x08, L"MK_CONTROL"}, {0x01, L"MK_LBUTTON"},  {0x10, L"MK_MBUTTON"},  {0x02, L"MK_RBUTTON"},
    {0x04, L"MK_SHIFT"},   {0x20, L"MK_XBUTTON1"}, {0x40, L"MK_XBUTTON2"},
};

const ValueName kActivateCodes[] = {
    {MA_ACTIVATE, L"Activate code: MA_ACTIVATE"},
    {MA_ACTIVATEANDEAT, L"Activate code: MA_ACTIVATEANDEAT"},
    {MA_NOACTIVATE, L"Activate code: MA_NOACTIVATE"},
    {MA_NOACTIVATEANDEAT, L"Activate code: MA_NOACTIVATEANDEAT"},
};

const ValueName kParentNotifyClicks[] = {
    {WM_LBUTTONDOWN, L"Message: WM_LBUTTONDOWN"},
    {WM_RBUTTONDOWN, L"Message: WM_RBUTTONDOWN"},
    {WM_MBUTTONDOWN, L"Message: WM_MBUTTONDOWN"},
};

const ValueName kExtraButtons[] = {
    {XBUTTON1, L"Button: XBUTTON1"},
    {XBUTTON2, L"Button: XBUTTON2"},
};

// Hit-test codes in the low word of lParam are taken unsigned: HTERROR shows as 65534.
void AddHitTestAndMouseLines(DecodedMessage& message, const wchar_t* hitLabel) {
    // HitTestName receives the low word, so the code is already narrowed to 16 bits unsigned.
    message.AddFormattedLine(L"%s: %s", hitLabel, HitTestName(LOWORD(message.lParam)).c_str());
    message.AddFormattedLine(L"Mouse message ID: %d", HIWORD(message.lParam));
}

// Both words are taken unsigned, so a point left of or above the origin shows large: an x of -1 is
// 0xFFFF, written as 65535.
void AddUnsignedPointLine(DecodedMessage& message, const wchar_t* label) {
    message.AddFormattedLine(L"%s: %d, %d", label, LOWORD(message.lParam), HIWORD(message.lParam));
}

// Used for child create and destroy, where the high word of wParam holds the child's ID and lParam
// holds its window.
void AddChildLines(DecodedMessage& message, const wchar_t* event) {
    message.AddLine(event);
    message.AddFormattedLine(L"Child ID: %d", HIWORD(message.wParam));
    message.AddFormattedLine(L"Child hwnd: 0x%08I64x", Hex64(message.lParam));
}
}  // namespace

void DecodeMouseMove(DecodedMessage& message) {
    AddUnsignedPointLine(message, L"POINT");
    // No key line is written when no key or button is down.
    if (message.wParam != 0) message.AddLine(JoinFlagNames(message.wParam, kMouseMoveKeys, L"|"));
}

void DecodeLButtonDown(DecodedMessage& message) {
    AddFlagsLineIfAny(message, L"Buttons pressed", message.wParam, kButtonKeys);
    // The casts to short keep negative coordinates negative, so -1 shows as -1, not 65535.
    message.AddFormattedLine(L"Mouse coordinates: %d, %d", static_cast<short>(LOWORD(message.lParam)),
                             static_cast<short>(HIWORD(message.lParam)));
}

void DecodeSetCursor(DecodedMessage& message) { AddHitTestAndMouseLines(message, L"Hit test code"); }

void DecodeMouseActivate(DecodedMessage& message) {
    message.AddFormattedLine(L"Top level parent hwnd: %08I64x", Hex64(message.wParam));
    AddHitTestAndMouseLines(message, L"Hittest code");
}

void ReturnMouseActivate(DecodedMessage& message, LRESULT result) {
    if (const wchar_t* line = FindValueName(result, kActivateCodes)) {
        message.AddLine(line);
    } else {
        // Results outside the four MA_ codes show as a signed number.
        message.AddFormattedLine(L"Activate code: Unknown %d", static_cast<int>(result));
    }
}

void DecodeNcHitTest(DecodedMessage& message) { AddUnsignedPointLine(message, L"Position"); }

void ReturnNcHitTest(DecodedMessage& message, LRESULT result) {
    // The full result is cast to int, so a negative code such as HTERROR keeps its sign here,
    // unlike the low-word path of the decode lines.
    message.AddFormattedLine(L"Hit: %s", HitTestName(static_cast<int>(result)).c_str());
}

void DecodeParentNotify(DecodedMessage& message) {
    UINT event = LOWORD(message.wParam);
    // Only the low word picks the event. For clicks, lParam carries the point instead of a child
    // window. Events not listed write no line.
    switch (event) {
    case WM_CREATE:
        AddChildLines(message, L"Message: WM_CREATE");
        break;
    case WM_DESTROY:
        AddChildLines(message, L"Message: WM_DESTROY");
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        AddValueLine(message, event, kParentNotifyClicks);
        AddUnsignedPointLine(message, L"Mouse coordinates");
        break;
    case WM_XBUTTONDOWN:
        message.AddLine(L"Message: WM_XBUTTONDOWN");
        // For this event, the high word of wParam says which extra button was pressed.
        AddValueLine(message, HIWORD(message.wParam), kExtraButtons);
        AddUnsignedPointLine(message, L"Mouse coordinates");
        break;
    default:
        break;
    }
}

void DecodeCaptureChanged(DecodedMessage& message) {
    // lParam is the window gaining the mouse capture.
    message.AddFormattedLine(L"hwnd: 0x%08I64x", Hex64(message.lParam));
}
