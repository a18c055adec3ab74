/*
 * Turns an HDITEM record at an address in the watched window's messages into text: a mask line
 * naming the set HDI_ bits and, only when HDI_FORMAT is set, a format line naming the HDF_ values.
 * Header messages and notifications both go through it.
 */
#include "HeaderRecords.h"
#include <cstddef>

namespace {
// HDI_HEIGHT and HDI_WIDTH share their bit, so both names come together.
const FlagName kItemMask[] = {
    {HDI_BITMAP, L"HDI_BITMAP"}, {HDI_FORMAT, L"HDI_FORMAT"}, {HDI_FILTER, L"HDI_FILTER"},
    {HDI_HEIGHT, L"HDI_HEIGHT"}, {HDI_IMAGE, L"HDI_IMAGE"},   {HDI_LPARAM, L"HDI_LPARAM"},
    {HDI_ORDER, L"HDI_ORDER"},   {HDI_TEXT, L"HDI_TEXT"},     {HDI_WIDTH, L"HDI_WIDTH"},
};

const MaskName kItemFormats[] = {
    {HDF_BITMAP, L"HDF_BITMAP", false},       {HDF_BITMAP_ON_RIGHT, L"HDF_BITMAP_ON_RIGHT", false},
    {HDF_OWNERDRAW, L"HDF_OWNERDRAW", false}, {HDF_IMAGE, L"HDF_IMAGE", false},
    {HDF_JUSTIFYMASK, L"HDF_JUSTIFYMASK", true}, {HDF_RTLREADING, L"HDF_RTLREADING", false},
    {HDF_SORTDOWN, L"HDF_SORTDOWN", false},   {HDF_SORTUP, L"HDF_SORTUP", false},
};

// The fields of the oldest record form; later ones are not read.
constexpr size_t kItemBytes = offsetof(HDITEMW, lParam);
}  // namespace

void AddHeaderItemLinesAt(DecodedMessage& message, ULONG_PTR address) {
    // Zeroed first so that every field past the bytes read stays zero instead of holding stack
    // data.
    HDITEMW item = {};
    // Only the leading fields up to lParam are copied. A failed read writes just the unreadable
    // line carrying the address, and no mask line follows.
    if (!SafeRead(address, &item, kItemBytes)) {
        message.AddUnreadableLine(L"HDITEM", address);
        return;
    }
    message.AddFormattedLine(L"Mask: %s", JoinFlagNames(item.mask, kItemMask).c_str());
    // fmt is looked at only when the mask says it is valid; otherwise it stays unread and zero.
    if (item.mask & HDI_FORMAT)
        message.AddFormattedLine(L"Format: %s", JoinMaskNames(static_cast<ULONG_PTR>(item.fmt), kItemFormats).c_str());
}
