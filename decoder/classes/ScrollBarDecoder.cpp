// The scroll bar family: its table carries the handlers.
#include "ClassDecoders.h"
#include "ControlLines.h"

namespace {
// Reads the SCROLLINFO at lParam and writes the mask line, then only the fields whose SIF_ bit the
// mask sets. If the read fails it returns without adding any field lines.
void AddScrollInfoLines(DecodedMessage& message) {
    static const FlagName kMask[] = {{SIF_DISABLENOSCROLL, L"SIF_DISABLENOSCROLL"},
                                     {SIF_PAGE, L"SIF_PAGE"},
                                     {SIF_POS, L"SIF_POS"},
                                     {SIF_RANGE, L"SIF_RANGE"},
                                     {SIF_TRACKPOS, L"SIF_TRACKPOS"}};
    SCROLLINFO info;
    if (!message.ReadParam(message.lParam, info, L"SCROLLINFO")) return;
    message.AddLine(L"Mask: " + JoinFlagNames(info.fMask, kMask));
    // nPage is a UINT in SCROLLINFO; the cast lets it print through %d like the other fields.
    if (info.fMask & SIF_PAGE) message.AddFormattedLine(L"Page: %d", static_cast<int>(info.nPage));
    if (info.fMask & SIF_POS) message.AddFormattedLine(L"Posistion: %d", info.nPos);
    if (info.fMask & SIF_TRACKPOS) message.AddFormattedLine(L"Tracking position: %d", info.nTrackPos);
    if (info.fMask & SIF_RANGE) message.AddFormattedLine(L"Range: %d to %d", info.nMin, info.nMax);
}

// wParam carries the new position and a nonzero lParam asks for a redraw.
void DecodeSetPos(DecodedMessage& message) {
    message.AddFormattedLine(L"New position: %d", WInt(message));
    AddYesNoLine(message, L"Redraw", message.lParam != 0);
}

// Used for SBM_SETPOS, SBM_SETRANGE and SBM_SETRANGEREDRAW; a zero result gets its own line
// instead of being printed as a previous position of 0.
void ReturnPreviousPos(DecodedMessage& message, LRESULT result) {
    if (result == 0) {
        message.AddLine(L"Position not changed");
    } else {
        message.AddFormattedLine(L"Previous position: %d", RInt(result));
    }
}

void ReturnGetPos(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Position: %d", RInt(result)); }

void DecodeSetRange(DecodedMessage& message) {
    message.AddFormattedLine(L"Minimum: %d", WInt(message));
    message.AddFormattedLine(L"Maximum: %d", LInt(message));
}

// The LRESULT is ignored; AddMinimumMaximumLinesAt builds the minimum and maximum lines from the
// message itself.
void ReturnGetRange(DecodedMessage& message, LRESULT) { AddMinimumMaximumLinesAt(message); }

void DecodeEnableArrows(DecodedMessage& message) {
    static const ValueName kFlags[] = {{ESB_ENABLE_BOTH, L"Flag: ESB_ENABLE_BOTH "},
                                       {ESB_DISABLE_LEFT, L"Flag: ESB_DISABLE_LEFT"},
                                       {ESB_DISABLE_DOWN, L"Flag: ESB_DISABLE_DOWN"},
                                       {ESB_DISABLE_BOTH, L"Flag: ESB_DISABLE_BOTH"}};
    // A value table, not a flag table: wParam must equal one entry as a whole, so ESB_DISABLE_BOTH
    // is matched as itself rather than as two separate bits.
    AddValueLine(message, static_cast<LONG_PTR>(message.wParam), kFlags);
}

void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// Shared by set and get. Before SBM_GETSCROLLINFO the record holds the caller's mask, which
// decides which fields the control will fill.
void DecodeScrollInfo(DecodedMessage& message) { AddScrollInfoLines(message); }

void ReturnSetScrollInfo(DecodedMessage& message, LRESULT result) {
    // SBM_SETSCROLLINFO answers with the thumb's current position, not with a success flag.
    message.AddFormattedLine(L"Current position: %d", RInt(result));
}

void ReturnGetScrollInfo(DecodedMessage& message, LRESULT result) {
    // The record is read again after the call, but only a nonzero result means the control filled
    // it. The success line is written either way.
    if (result) AddScrollInfoLines(message);
    message.AddResultLine(result != 0);
}

// clang-format off
const MessageEntry kScrollBarMessages[] = {
    {0x00e0, kGroupTableRow, kFamilyScrollBar, L"SBM_SETPOS", DecodeSetPos, ReturnPreviousPos},
    {0x00e1, kGroupTableRow, kFamilyScrollBar, L"SBM_GETPOS", nullptr, ReturnGetPos},
    {0x00e2, kGroupTableRow, kFamilyScrollBar, L"SBM_SETRANGE", DecodeSetRange, ReturnPreviousPos},
    {0x00e6, kGroupTableRow, kFamilyScrollBar, L"SBM_SETRANGEREDRAW", DecodeSetRange, ReturnPreviousPos},
    {0x00e3, kGroupTableRow, kFamilyScrollBar, L"SBM_GETRANGE", nullptr, ReturnGetRange},
    {0x00e4, kGroupTableRow, kFamilyScrollBar, L"SBM_ENABLE_ARROWS", DecodeEnableArrows, ReturnSuccess},
    {0x00e9, kGroupTableRow, kFamilyScrollBar, L"SBM_SETSCROLLINFO", DecodeScrollInfo, ReturnSetScrollInfo},
    {0x00ea, kGroupTableRow, kFamilyScrollBar, L"SBM_GETSCROLLINFO", DecodeScrollInfo, ReturnGetScrollInfo},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateScrollBarDecoder() {
    // The message table goes in with its row count, and the handlers are taken from the rows
    // themselves rather than from a second table.
    return new MessageTypeDecoder(kScrollBarMessages, CountRows(kScrollBarMessages), L"Scrollbar");
}
