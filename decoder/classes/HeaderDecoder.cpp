// The header family: its table, and the handlers that explain the HDITEM
// records its messages carry. Messages without handlers show the default lines.
#include "ClassDecoders.h"
#include "HookedDecoder.h"
#include "HeaderRecords.h"
#include "NameTables.h"

namespace {
// The HDM item messages and their replies pass the HDITEM pointer in lParam, so the decode and
// return handlers share this one reader.
void AddHeaderItemLines(DecodedMessage& message) { AddHeaderItemLinesAt(message, message.lParam); }

// Used for the insert messages; only the record is shown, since the item position argument gets no
// line.
void DecodeItemRecord(DecodedMessage& message) { AddHeaderItemLines(message); }

// The item number comes through WInt and prints as signed, so -1 shows as -1.
void DecodeItemNumber(DecodedMessage& message) { message.AddFormattedLine(L"Item: %d", WInt(message)); }

// The number comes before the record, so the "Item" line precedes the mask and format lines.
void DecodeSetItem(DecodedMessage& message) {
    DecodeItemNumber(message);
    AddHeaderItemLines(message);
}

// Any nonzero result counts as success, not just 1.
void ReturnResult(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// -1 is the failure value of the messages that return an item index.
void ReturnItemIndex(DecodedMessage& message, LRESULT result) {
    // For example, a result of 3 gives "Item index: 3" and a success line, while -1 gives only the
    // failure line. HDM_HITTEST uses this too, with no parameter handler.
    bool found = RInt(result) != -1;
    if (found) message.AddFormattedLine(L"Item index: %d", RInt(result));
    message.AddResultLine(found);
}

void ReturnGetItem(DecodedMessage& message, LRESULT result) {
    // The control fills the caller's record only on success, so the record is read after the call
    // and only when the result is nonzero; on failure the record would show stale contents.
    if (result) AddHeaderItemLines(message);
    message.AddResultLine(result != 0);
}

void DecodeLayout(DecodedMessage& message) {
    // A null lParam yields no lines from this handler.
    if (!message.lParam) return;
    HDLAYOUT layout;
    // The HDLAYOUT holds two further pointers, so it has to be copied before either of them can be
    // followed.
    if (!message.ReadParam(message.lParam, layout, L"HDLAYOUT")) return;
    RECT rect;
    // The rect and the window position are read separately, so an unreadable rect still lets the
    // window position lines follow.
    if (message.ReadParam(reinterpret_cast<ULONG_PTR>(layout.prc), rect, L"RECT"))
        message.AddFormattedLine(L"Rect: %d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom);
    WindowPosLinesAt(message, reinterpret_cast<ULONG_PTR>(layout.pwpos));
}

void ReturnGetItemRect(DecodedMessage& message, LRESULT result) {
    RECT rect;
    // The rect is output from the control, so it is read only after a nonzero result. The item
    // number is written again here so that it sits beside the rect.
    if (result && message.ReadParam(message.lParam, rect, L"RECT")) {
        DecodeItemNumber(message);
        message.AddFormattedLine(L"Rect: %d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom);
    }
    message.AddResultLine(result != 0);
}

void DecodeSetImageList(DecodedMessage& message) {
    // Only the low 32 bits of the handle are printed, as 8 hex digits.
    message.AddFormattedLine(L"Imagelist handle: %08x", Low32(message.lParam));
}

void ReturnSetImageList(DecodedMessage& message, LRESULT result) {
    // A zero result cannot tell an error from "no list was set before", so both share one line.
    if (!result) {
        message.AddLine(L"Return: Error or no previous imagelist set");
    } else {
        // Only the low 32 bits of the previous handle are printed, as 8 hex digits, the same way
        // the parameter handler prints the new one.
        message.AddFormattedLine(L"Previous imagelist handle: %08x", Low32(result));
    }
}

void ReturnGetImageList(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Imagelist handle: %08x", Low32(result));
}

void DecodeOrderToIndex(DecodedMessage& message) { message.AddFormattedLine(L"iOrder: %d", WInt(message)); }

// The result is printed as returned, with no check for a failure value.
void ReturnOrderToIndex(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"iIndex: %d", RInt(result));
}

void DecodeCreateDragImage(DecodedMessage& message) {
    message.AddFormattedLine(L"iImage: %d", WInt(message));
}

// The handle is printed as a signed decimal from RInt, not in hex like the imagelist handles.
void ReturnCreateDragImage(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Handle: %d", RInt(result));
}

void DecodeSetBitmapMargin(DecodedMessage& message) {
    message.AddFormattedLine(L"iWidth: %d", WInt(message));
}

// Serves both the set and the get margin message, because each returns a width in its result.
void ReturnBitmapMargin(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"old iWidth: %d", RInt(result));
}

// clang-format off
const MessageEntry kHeaderMessages[] = {
    {0x1200, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMCOUNT", nullptr, nullptr},
    {0x1201, kGroupTableRow, kFamilyHeader, L"HDM_INSERTITEMA", nullptr, nullptr},
    {0x1202, kGroupTableRow, kFamilyHeader, L"HDM_DELETEITEM", nullptr, nullptr},
    {0x1203, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMA", nullptr, nullptr},
    {0x1204, kGroupTableRow, kFamilyHeader, L"HDM_SETITEMA", nullptr, nullptr},
    {0x1205, kGroupTableRow, kFamilyHeader, L"HDM_LAYOUT", nullptr, nullptr},
    {0x1206, kGroupTableRow, kFamilyHeader, L"HDM_HITTEST", nullptr, nullptr},
    {0x1207, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMRECT", nullptr, nullptr},
    {0x1208, kGroupTableRow, kFamilyHeader, L"HDM_SETIMAGELIST", nullptr, nullptr},
    {0x1209, kGroupTableRow, kFamilyHeader, L"HDM_GETIMAGELIST", nullptr, nullptr},
    {0x120a, kGroupTableRow, kFamilyHeader, L"HDM_INSERTITEMW", nullptr, nullptr},
    {0x120b, kGroupTableRow, kFamilyHeader, L"HDM_GETITEMW", nullptr, nullptr},
    {0x120c, kGroupTableRow, kFamilyHeader, L"HDM_SETITEMW", nullptr, nullptr},
    {0x120f, kGroupTableRow, kFamilyHeader, L"HDM_ORDERTOINDEX", nullptr, nullptr},
    {0x1210, kGroupTableRow, kFamilyHeader, L"HDM_CREATEDRAGIMAGE", nullptr, nullptr},
    {0x1211, kGroupTableRow, kFamilyHeader, L"HDM_GETORDERARRAY", nullptr, nullptr},
    {0x1212, kGroupTableRow, kFamilyHeader, L"HDM_SETORDERARRAY", nullptr, nullptr},
    {0x1213, kGroupTableRow, kFamilyHeader, L"HDM_SETHOTDIVIDER", nullptr, nullptr},
    {0x1214, kGroupTableRow, kFamilyHeader, L"HDM_SETBITMAPMARGIN", nullptr, nullptr},
    {0x1215, kGroupTableRow, kFamilyHeader, L"HDM_GETBITMAPMARGIN", nullptr, nullptr},
    {0x1216, kGroupTableRow, kFamilyHeader, L"HDM_SETFILTERCHANGETIMEOUT", nullptr, nullptr},
    {0x1217, kGroupTableRow, kFamilyHeader, L"HDM_EDITFILTER", nullptr, nullptr},
    {0x1218, kGroupTableRow, kFamilyHeader, L"HDM_CLEARFILTER", nullptr, nullptr},
};
// clang-format on

// The messages this family explains; the others show the default lines.
const SpecialHandler kHeaderHandlers[] = {
    {HDM_INSERTITEMA, DecodeItemRecord, ReturnItemIndex},
    {HDM_DELETEITEM, DecodeItemNumber, ReturnResult},
    {HDM_GETITEMA, DecodeItemNumber, ReturnGetItem},
    {HDM_SETITEMA, DecodeSetItem, ReturnResult},
    {HDM_LAYOUT, DecodeLayout, ReturnResult},
    {HDM_HITTEST, nullptr, ReturnItemIndex},
    {HDM_GETITEMRECT, DecodeItemNumber, ReturnGetItemRect},
    {HDM_SETIMAGELIST, DecodeSetImageList, ReturnSetImageList},
    {HDM_GETIMAGELIST, nullptr, ReturnGetImageList},
    {HDM_INSERTITEMW, DecodeItemRecord, ReturnItemIndex},
    {HDM_GETITEMW, DecodeItemNumber, ReturnGetItem},
    {HDM_SETITEMW, DecodeSetItem, ReturnResult},
    {HDM_ORDERTOINDEX, DecodeOrderToIndex, ReturnOrderToIndex},
    {HDM_CREATEDRAGIMAGE, DecodeCreateDragImage, ReturnCreateDragImage},
    {HDM_GETORDERARRAY, nullptr, ReturnResult},
    {HDM_SETORDERARRAY, nullptr, ReturnResult},
    {HDM_SETBITMAPMARGIN, DecodeSetBitmapMargin, ReturnBitmapMargin},
    {HDM_GETBITMAPMARGIN, nullptr, ReturnBitmapMargin},
};
}  // namespace

// MakeHookedDecoder takes both row counts from the array sizes, so adding a row or a handler needs
// no count change. The decoder is allocated with new.
MessageTypeDecoder* CreateHeaderDecoder() { return MakeHookedDecoder(kHeaderMessages, L"Header", kHeaderHandlers); }
