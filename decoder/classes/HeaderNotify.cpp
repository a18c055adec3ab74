// The records of header notifications.
#include "HeaderRecords.h"
#include "NotifyDetails.h"

// Only the listed codes carry an NMHEADER, and every other code returns without a line. A- and
// W-codes are both read into the W layout; the item lines are added only when pitem is non-null,
// because pitem is followed as a second address.
void AddHeaderNotifyLines(DecodedMessage& message, UINT code) {
    switch (code) {
    case HDN_ITEMCHANGINGA:
    case HDN_ITEMCHANGINGW:
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
    case HDN_ITEMDBLCLICKA:
    case HDN_ITEMDBLCLICKW:
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
    case HDN_TRACKA:
    case HDN_TRACKW:
    case HDN_BEGINDRAG:
    case HDN_ENDDRAG:
        break;
    default:
        return;
    }
    NMHEADERW header;
    if (!message.ReadParam(message.lParam, header, L"NMHEADER")) return;
    message.AddFormattedLine(L"Item: %d", header.iItem);
    message.AddFormattedLine(L"Button: %d", header.iButton);
    if (header.pitem) AddHeaderItemLinesAt(message, reinterpret_cast<ULONG_PTR>(header.pitem));
}
