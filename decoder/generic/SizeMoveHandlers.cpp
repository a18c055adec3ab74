/*
 * Decodes size, move and activation messages and the structures some of them point to. Packed
 * sizes and positions come straight from lParam's words. Rectangles, MINMAXINFO and
 * NCCALCSIZE_PARAMS are read through ReadParam, and window positions go by address to the shared
 * WINDOWPOS helper. The MINMAXINFO return handler reads the structure again, so its lines show it
 * as the window procedure left it, followed by the true/false line.
 */
#include "GenericHandlers.h"
#include "HandlerLines.h"
#include "NameTables.h"

namespace {
const ValueName kSizeStyles[] = {
    {SIZE_RESTORED, L"Style: SIZE_RESTORED"}, {SIZE_MINIMIZED, L"Style: SIZE_MINIMIZED"},
    {SIZE_MAXIMIZED, L"Style: SIZE_MAXIMIZED"}, {SIZE_MAXSHOW, L"Style: SIZE_MAXSHOW"},
    {SIZE_MAXHIDE, L"Style: SIZE_MAXHIDE"},
};

const ValueName kSizingEdges[] = {
    {WMSZ_LEFT, L"WMSZ_LEFT"},       {WMSZ_RIGHT, L"WMSZ_RIGHT"},           {WMSZ_TOP, L"WMSZ_TOP"},
    {WMSZ_TOPLEFT, L"WMSZ_TOPLEFT"}, {WMSZ_TOPRIGHT, L"WMSZ_TOPRIGHT"},     {WMSZ_BOTTOM, L"WMSZ_BOTTOM"},
    {WMSZ_BOTTOMLEFT, L"WMSZ_BOTTOMLEFT"}, {WMSZ_BOTTOMRIGHT, L"WMSZ_BOTTOMRIGHT"},
};

const ValueName kActivateStates[] = {
    {WA_INACTIVE, L"Style: WA_INACTIVE"},
    {WA_ACTIVE, L"Style: WA_ACTIVE"},
    {WA_CLICKACTIVE, L"Style: WA_CLICKACTIVE"},
};

// Both labels come from the caller, so the decode and return lines share this body but differ in
// spelling. An unreadable structure writes only ReadParam's line.
void AddMinMaxLines(DecodedMessage& message, const wchar_t* sizeLabel, const wchar_t* positionLabel) {
    MINMAXINFO info;
    if (!message.ReadParam(message.lParam, info, L"MINMAXINFO")) return;
    message.AddFormattedLine(L"%s: %d, %d", sizeLabel, info.ptMaxSize.x, info.ptMaxSize.y);
    message.AddFormattedLine(L"%s: %d, %d", positionLabel, info.ptMaxPosition.x, info.ptMaxPosition.y);
    message.AddFormattedLine(L"Minimum tracking size: %d, %d", info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    message.AddFormattedLine(L"Maximum tracking size: %d, %d", info.ptMaxTrackSize.x, info.ptMaxTrackSize.y);
}
}  // namespace

void DecodeMove(DecodedMessage& message) {
    // The words are unsigned, so an x of -8 shows as 65528.
    message.AddFormattedLine(L"xPos: %u", LOWORD(message.lParam));
    message.AddFormattedLine(L"yPos: %u", HIWORD(message.lParam));
}

void DecodeSize(DecodedMessage& message) {
    // An unnamed wParam value writes no style line; the width and height lines always follow.
    AddValueLine(message, static_cast<LONG_PTR>(message.wParam), kSizeStyles);
    message.AddFormattedLine(L"Width: %u", LOWORD(message.lParam));
    message.AddFormattedLine(L"Height: %u", HIWORD(message.lParam));
}

void DecodeSizing(DecodedMessage& message) {
    // An edge value outside the eight WMSZ_ codes writes no edge line, but the rectangle is still
    // read.
    AddValueLine(message, static_cast<LONG_PTR>(message.wParam), kSizingEdges);
    AddRectLineAt(message, L"RECT");
}

void DecodeMoving(DecodedMessage& message) { AddRectLineAt(message, L"RECT"); }

void DecodeWindowPos(DecodedMessage& message) { WindowPosLinesAt(message, message.lParam); }

// The decode lines spell the labels as they always have; the return lines differ.
void DecodeMinMaxInfo(DecodedMessage& message) {
    AddMinMaxLines(message, L"Maximixed size", L"Maximixed position");
}

void ReturnMinMaxInfo(DecodedMessage& message, LRESULT result) {
    AddMinMaxLines(message, L"Maximised size", L"Maximised position");
    ReturnContinueProcessing(message, result);
}

void DecodeNcCalcSize(DecodedMessage& message) {
    // A zero wParam means lParam points to a single RECT. A nonzero wParam means it points to
    // NCCALCSIZE_PARAMS, with three rectangles and a WINDOWPOS pointer.
    if (message.wParam == 0) {
        message.AddLine(L"Indicate client area: False");
        AddRectLineAt(message, L"Proposed area");
        return;
    }
    message.AddLine(L"Indicate client area: True");
    NCCALCSIZE_PARAMS params;
    if (!message.ReadParam(message.lParam, params, L"NCCALCSIZE_PARAMS")) return;
    AddRectLine(message, L"Proposed area", params.rgrc[0]);
    AddRectLine(message, L"Previous area", params.rgrc[1]);
    AddRectLine(message, L"Client area", params.rgrc[2]);
    // lppos is passed on as an address, so the helper reads the WINDOWPOS on its own, apart from
    // the outer structure.
    WindowPosLinesAt(message, reinterpret_cast<ULONG_PTR>(params.lppos));
}

void DecodeActivate(DecodedMessage& message) {
    UINT state = LOWORD(message.wParam);
    AddValueLine(message, state, kActivateStates);
    // Any bit above the low word counts, so both 0x10000 and 0x20001 report minimised.
    if (message.wParam >= 0x10000) message.AddLine(L"Window state: Minimised");
    // lParam is the other window of the switch: the one gaining activation when
    // this one loses it, and the other way round.
    message.AddFormattedLine(state == WA_INACTIVE ? L"Activated window: 0x%08I64x" : L"Deactivated window: 0x%08I64x",
                             Hex64(message.lParam));
}

void ReturnContinueProcessing(DecodedMessage& message, LRESULT result) {
    // Any nonzero result counts as true; ReturnProcessed applies the same test.
    message.AddTrueFalseLine(L"Continue processing", result != 0);
}

void ReturnProcessed(DecodedMessage& message, LRESULT result) { message.AddTrueFalseLine(L"Processed", result != 0); }
