// The rebar family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"
#include "NameTable.h"

namespace {
// clang-format off
const MessageEntry kRebarMessages[] = {
    {0x0401, kGroupTableRow, kFamilyRebar, L"RB_INSERTBANDA", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyRebar, L"RB_DELETEBAND", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyRebar, L"RB_GETBARINFO", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyRebar, L"RB_SETBARINFO", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyRebar, L"RB_SETBANDINFOA", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyRebar, L"RB_SETPARENT", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyRebar, L"RB_HITTEST", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyRebar, L"RB_GETRECT", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyRebar, L"RB_INSERTBANDW", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyRebar, L"RB_SETBANDINFOW", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyRebar, L"RB_GETBANDCOUNT", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyRebar, L"RB_GETROWCOUNT", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyRebar, L"RB_GETROWHEIGHT", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyRebar, L"RB_IDTOINDEX", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyRebar, L"RB_GETTOOLTIPS", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyRebar, L"RB_SETTOOLTIPS", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyRebar, L"RB_SETBKCOLOR", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyRebar, L"RB_GETBKCOLOR", nullptr, nullptr},
    {0x0415, kGroupTableRow, kFamilyRebar, L"RB_SETTEXTCOLOR", nullptr, nullptr},
    {0x0416, kGroupTableRow, kFamilyRebar, L"RB_GETTEXTCOLOR", nullptr, nullptr},
    {0x0417, kGroupTableRow, kFamilyRebar, L"RB_SIZETORECT", nullptr, nullptr},
    {0x2002, kGroupTableRow, kFamilyRebar, L"RB_SETCOLORSCHEME", nullptr, nullptr},
    {0x2003, kGroupTableRow, kFamilyRebar, L"RB_GETCOLORSCHEME", nullptr, nullptr},
    {0x0418, kGroupTableRow, kFamilyRebar, L"RB_BEGINDRAG", nullptr, nullptr},
    {0x0419, kGroupTableRow, kFamilyRebar, L"RB_ENDDRAG", nullptr, nullptr},
    {0x041a, kGroupTableRow, kFamilyRebar, L"RB_DRAGMOVE", nullptr, nullptr},
    {0x041b, kGroupTableRow, kFamilyRebar, L"RB_GETBARHEIGHT", nullptr, nullptr},
    {0x041c, kGroupTableRow, kFamilyRebar, L"RB_GETBANDINFOW", nullptr, nullptr},
    {0x041d, kGroupTableRow, kFamilyRebar, L"RB_GETBANDINFOA", nullptr, nullptr},
    {0x041e, kGroupTableRow, kFamilyRebar, L"RB_MINIMIZEBAND", nullptr, nullptr},
    {0x041f, kGroupTableRow, kFamilyRebar, L"RB_MAXIMIZEBAND", nullptr, nullptr},
    {0x2004, kGroupTableRow, kFamilyRebar, L"RB_GETDROPTARGET", nullptr, nullptr},
    {0x0422, kGroupTableRow, kFamilyRebar, L"RB_GETBANDBORDERS", nullptr, nullptr},
    {0x0423, kGroupTableRow, kFamilyRebar, L"RB_SHOWBAND", nullptr, nullptr},
    {0x0425, kGroupTableRow, kFamilyRebar, L"RB_SETPALETTE", nullptr, nullptr},
    {0x0426, kGroupTableRow, kFamilyRebar, L"RB_GETPALETTE", nullptr, nullptr},
    {0x0427, kGroupTableRow, kFamilyRebar, L"RB_MOVEBAND", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyRebar, L"RB_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyRebar, L"RB_GETUNICODEFORMAT", nullptr, nullptr},
    {0x042b, kGroupTableRow, kFamilyRebar, L"RB_PUSHCHEVRON", nullptr, nullptr},
};
// clang-format on

// REBARBANDINFOA and REBARBANDINFOW differ only in the type of lpText.
void AddBandInfoLines(DecodedMessage& message, bool wide, ItemText text) {
    // Bit names for fMask. Being static, they are built once rather than on each message.
    static const FlagName kMask[] = {{RBBIM_BACKGROUND, L"RBBIM_BACKGROUND"},
                                     {RBBIM_CHILD, L"RBBIM_CHILD"},
                                     {RBBIM_CHILDSIZE, L"RBBIM_CHILDSIZE"},
                                     {RBBIM_COLORS, L"RBBIM_COLORS"},
                                     {RBBIM_HEADERSIZE, L"RBBIM_HEADERSIZE"},
                                     {RBBIM_IDEALSIZE, L"RBBIM_IDEALSIZE"},
                                     {RBBIM_ID, L"RBBIM_ID"},
                                     {RBBIM_IMAGE, L"RBBIM_IMAGE"},
                                     {RBBIM_LPARAM, L"RBBIM_LPARAM"},
                                     {RBBIM_SIZE, L"RBBIM_SIZE"},
                                     {RBBIM_STYLE, L"RBBIM_STYLE"},
                                     {RBBIM_TEXT, L"RBBIM_TEXT"}};
    // Names for the fStyle bits, used only when RBBIM_STYLE says fStyle is valid.
    static const FlagName kStyles[] = {{RBBS_BREAK, L"RBBS_BREAK"},
                                       {RBBS_CHILDEDGE, L"RBBS_CHILDEDGE"},
                                       {RBBS_FIXEDBMP, L"RBBS_FIXEDBMP"},
                                       {RBBS_FIXEDSIZE, L"RBBS_FIXEDSIZE"},
                                       {RBBS_GRIPPERALWAYS, L"RBBS_GRIPPERALWAYS"},
                                       {RBBS_HIDDEN, L"RBBS_HIDDEN"},
                                       {RBBS_NOGRIPPER, L"RBBS_NOGRIPPER"},
                                       {RBBS_USECHEVRON, L"RBBS_USECHEVRON"},
                                       {RBBS_VARIABLEHEIGHT, L"RBBS_VARIABLEHEIGHT"}};
    REBARBANDINFOW band;
    // The record is read into the W layout whatever the caller's character width. A zero size
    // means it could not be read, and nothing more is shown. Any other size is what each
    // RECORD_HOLDS test below compares against, so a short record from an older caller shows only
    // the fields it reaches.
    UINT size = ReadSizedRecord(message, message.lParam, band, L"REBARBANDINFO");
    if (!size) return;
    message.AddFormattedLine(L"Struct Size: %d", band.cbSize);
    // Each field is shown only when the caller's version of the record has it.
    UINT mask = RECORD_HOLDS(size, REBARBANDINFOW, fMask) ? band.fMask : 0;
    // has() tests one mask bit. For example, an fMask of RBBIM_TEXT | RBBIM_STYLE yields only the
    // text and fStyle lines.
    auto has = [mask](UINT bit) { return (mask & bit) != 0; };
    message.AddLine(L"Mask: " + JoinFlagNames(mask, kMask));
    if (has(RBBIM_CHILD) && RECORD_HOLDS(size, REBARBANDINFOW, hwndChild))
        message.AddFormattedLine(L"hwndChild: 0x%08x", HandleBits(band.hwndChild));
    // The five child size fields are shown as a group, and the size test is on cyIntegral, the
    // last of them. A record ending before cyIntegral therefore shows none of the five, not even
    // cxMinChild.
    if (has(RBBIM_CHILDSIZE) && RECORD_HOLDS(size, REBARBANDINFOW, cyIntegral)) {
        message.AddFormattedLine(L"cxMinChild: %d", band.cxMinChild);
        message.AddFormattedLine(L"cyMinChild: %d", band.cyMinChild);
        message.AddFormattedLine(L"cyChild: %d", band.cyChild);
        message.AddFormattedLine(L"cyMaxChild: %d", band.cyMaxChild);
        message.AddFormattedLine(L"cyIntegral: %d", band.cyIntegral);
    }
    if (has(RBBIM_IDEALSIZE) && RECORD_HOLDS(size, REBARBANDINFOW, cxIdeal))
        message.AddFormattedLine(L"cxIdeal: %d", band.cxIdeal);
    if (has(RBBIM_HEADERSIZE) && RECORD_HOLDS(size, REBARBANDINFOW, cxHeader))
        message.AddFormattedLine(L"cxHeader: %d", band.cxHeader);
    if (has(RBBIM_IMAGE) && RECORD_HOLDS(size, REBARBANDINFOW, iImage))
        message.AddFormattedLine(L"iImage: %d", band.iImage);
    if (has(RBBIM_ID) && RECORD_HOLDS(size, REBARBANDINFOW, wID)) message.AddFormattedLine(L"wID: %d", band.wID);
    // The I64x format takes a 64-bit argument, which Hex64 supplies from the pointer-sized lParam.
    if (has(RBBIM_LPARAM) && RECORD_HOLDS(size, REBARBANDINFOW, lParam))
        message.AddFormattedLine(L"lParam: 0x%08I64x", Hex64(band.lParam));
    // Testing cch, which follows lpText in the record, makes sure both the text pointer and its
    // length were read. wide and text are passed through so the text line matches the caller's
    // character width and the stage of the call.
    if (has(RBBIM_TEXT) && RECORD_HOLDS(size, REBARBANDINFOW, cch))
        AddItemTextLine(message, L"Text", reinterpret_cast<ULONG_PTR>(band.lpText), wide, text, band.cch);
    if (has(RBBIM_STYLE) && RECORD_HOLDS(size, REBARBANDINFOW, fStyle))
        message.AddLine(L"fStyle: " + JoinFlagNames(band.fStyle, kStyles));
}

// Shared by the band messages so the index line reads the same before the call and again beside
// the result.
void AddBandIndexLine(DecodedMessage& message) { message.AddFormattedLine(L"Band Index: %d", WInt(message)); }

void DecodeBand(DecodedMessage& message) { AddBandIndexLine(message); }

// RB_SETBANDINFOA and RB_INSERTBANDA both send an index and a filled record, so both use this
// handler; the W pair shares DecodeSetBandW the same way.
void DecodeSetBandA(DecodedMessage& message) {
    AddBandIndexLine(message);
    AddBandInfoLines(message, false, ItemText::Given);
}

void DecodeSetBandW(DecodedMessage& message) {
    AddBandIndexLine(message);
    AddBandInfoLines(message, true, ItemText::Given);
}

// Before the call the text is an empty buffer; it is shown once filled.
void DecodeGetBandA(DecodedMessage& message) {
    AddBandIndexLine(message);
    AddBandInfoLines(message, false, ItemText::ToFill);
}

void DecodeGetBandW(DecodedMessage& message) {
    AddBandIndexLine(message);
    AddBandInfoLines(message, true, ItemText::ToFill);
}

// Only a nonzero result means the control filled the record. On failure, just the index line and
// the result line appear.
void ReturnReceivedBand(DecodedMessage& message, LRESULT result, bool wide) {
    AddBandIndexLine(message);
    if (result) AddBandInfoLines(message, wide, ItemText::Received);
    message.AddResultLine(result != 0);
}

void ReturnGetBandA(DecodedMessage& message, LRESULT result) { ReturnReceivedBand(message, result, false); }
void ReturnGetBandW(DecodedMessage& message, LRESULT result) { ReturnReceivedBand(message, result, true); }

// Used for the rebar messages whose result is nonzero on success and zero on failure.
void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// RB_GETROWHEIGHT returns the height of the row holding the given band, so the band index is
// repeated beside the height.
void ReturnRowHeight(DecodedMessage& message, LRESULT result) {
    AddBandIndexLine(message);
    message.AddFormattedLine(L"Height: %d", RInt(result));
}

void DecodeSetParent(DecodedMessage& message) {
    // RB_SETPARENT passes the new parent window handle in wParam and returns the previous one.
    message.AddFormattedLine(L"hwndParent: 0x%08x", HandleBits(reinterpret_cast<HWND>(message.wParam)));
}

// The previous parent is shown in the same form as the new one, so the two lines can be compared
// directly.
void ReturnSetParent(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous parent: 0x%08x", HandleBits(reinterpret_cast<HWND>(result)));
}

void DecodeHitTest(DecodedMessage& message) {
    // Before the call only the point is filled in. iBand and flags are written by the control, so
    // they wait for ReturnHitTest.
    RBHITTESTINFO hit;
    if (message.ReadParam(message.lParam, hit, L"RBHITTESTINFO"))
        message.AddFormattedLine(L"Point: %d, %d", hit.pt.x, hit.pt.y);
}

// The result itself is not used: the record is read again after the call. Its flags are matched as
// one exact value against kFlags and fall back to the number when no name matches.
void ReturnHitTest(DecodedMessage& message, LRESULT) {
    static const ValueName kFlags[] = {{RBHT_NOWHERE, L"Flag: RBHT_NOWHERE"},
                                       {RBHT_CAPTION, L"Flag: RBHT_CAPTION"},
                                       {RBHT_CLIENT, L"Flag: RBHT_CLIENT"},
                                       {RBHT_GRABBER, L"Flag: RBHT_GRABBER"},
                                       {RBHT_CHEVRON, L"Flag: RBHT_CHEVRON"}};
    RBHITTESTINFO hit;
    // Without a readable record nothing is shown after the call, not even the point.
    if (!message.ReadParam(message.lParam, hit, L"RBHITTESTINFO")) return;
    message.AddFormattedLine(L"Point: %d, %d", hit.pt.x, hit.pt.y);
    message.AddFormattedLine(L"Band Index: %d", hit.iBand);
    AddValueLineOrNumber(message, hit.flags, kFlags, L"Flag (unknown): %d");
}

void ReturnGetRect(DecodedMessage& message, LRESULT result) {
    AddBandIndexLine(message);
    // The rectangle is read only when the call succeeded and so filled it.
    if (result) AddRectLineAt(message, L"RECT");
    message.AddResultLine(result != 0);
}

void ReturnBandCount(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Band count: %d", RInt(result));
}

void ReturnRowCount(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Row count: %d", RInt(result));
}

void DecodeIdToIndex(DecodedMessage& message) { message.AddFormattedLine(L"Band ID: %d", WInt(message)); }

void ReturnIdToIndex(DecodedMessage& message, LRESULT result) {
    DecodeIdToIndex(message);
    // RB_IDTOINDEX returns -1 when no band has that ID, which would otherwise show as index -1.
    if (result == -1) {
        message.AddLine(L"Band does not exist");
    } else {
        message.AddFormattedLine(L"Band Index: %d", RInt(result));
    }
}

// Rebar colours go through AddRgbLine. The Set and Get pairs differ only in the label and in
// whether the value comes from lParam or from the result.
void DecodeSetBackground(DecodedMessage& message) {
    AddRgbLine(message, L"Background color", static_cast<COLORREF>(message.lParam));
}
void ReturnSetBackground(DecodedMessage& message, LRESULT result) {
    AddRgbLine(message, L"Previous background color", static_cast<COLORREF>(result));
}
void ReturnGetBackground(DecodedMessage& message, LRESULT result) {
    AddRgbLine(message, L"Background color", static_cast<COLORREF>(result));
}
void DecodeSetTextColour(DecodedMessage& message) {
    AddRgbLine(message, L"Text color", static_cast<COLORREF>(message.lParam));
}
void ReturnSetTextColour(DecodedMessage& message, LRESULT result) {
    AddRgbLine(message, L"Previous text color", static_cast<COLORREF>(result));
}
void ReturnGetTextColour(DecodedMessage& message, LRESULT result) {
    AddRgbLine(message, L"Text color", static_cast<COLORREF>(result));
}

void ReturnBarHeight(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Height: %d", RInt(result)); }

void DecodeShowBand(DecodedMessage& message) {
    AddBandIndexLine(message);
    // A nonzero lParam shows the band, and zero hides it.
    message.AddTrueFalseLine(L"Show", message.lParam != 0);
}

// RB_SHOWBAND returns nonzero on success. The index is repeated so the result line names its band.
void ReturnShowBand(DecodedMessage& message, LRESULT result) {
    AddBandIndexLine(message);
    message.AddResultLine(result != 0);
}

// clang-format off
const SpecialHandler kRebarHandlers[] = {
    {RB_INSERTBANDA, DecodeSetBandA, ReturnSuccess},
    {RB_INSERTBANDW, DecodeSetBandW, ReturnSuccess},
    {RB_SETBANDINFOA, DecodeSetBandA, ReturnSuccess},
    {RB_SETBANDINFOW, DecodeSetBandW, ReturnSuccess},
    {RB_GETBANDINFOA, DecodeGetBandA, ReturnGetBandA},
    {RB_GETBANDINFOW, DecodeGetBandW, ReturnGetBandW},
    {RB_DELETEBAND, DecodeBand, ReturnSuccess},
    {RB_GETROWHEIGHT, DecodeBand, ReturnRowHeight},
    {RB_GETBARINFO, nullptr, ReturnSuccess},
    {RB_SETBARINFO, nullptr, ReturnSuccess},
    {RB_SETPARENT, DecodeSetParent, ReturnSetParent},
    {RB_HITTEST, DecodeHitTest, ReturnHitTest},
    {RB_GETRECT, DecodeBand, ReturnGetRect},
    {RB_GETBANDCOUNT, nullptr, ReturnBandCount},
    {RB_GETROWCOUNT, nullptr, ReturnRowCount},
    {RB_IDTOINDEX, DecodeIdToIndex, ReturnIdToIndex},
    {RB_SETBKCOLOR, DecodeSetBackground, ReturnSetBackground},
    {RB_GETBKCOLOR, nullptr, ReturnGetBackground},
    {RB_SETTEXTCOLOR, DecodeSetTextColour, ReturnSetTextColour},
    {RB_GETTEXTCOLOR, nullptr, ReturnGetTextColour},
    {RB_GETBARHEIGHT, nullptr, ReturnBarHeight},
    {RB_SHOWBAND, DecodeShowBand, ReturnShowBand},
};
// clang-format on
}  // namespace

// Messages listed in kRebarHandlers get the lines above, and the Set and Insert band messages
// share their decode functions. The remaining rows, such as RB_MOVEBAND or RB_SETPALETTE, keep
// their plain names under the Rebar label.
MessageTypeDecoder* CreateRebarDecoder() { return MakeHookedDecoder(kRebarMessages, L"Rebar", kRebarHandlers); }
