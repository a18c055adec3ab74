/*
 * Names hit-test codes by indexing straight into a dense array of names.
 */
#include "NameTables.h"

namespace {
// Indexed by code + 2 (HTERROR is -2).
const wchar_t* const kHitTestNames[] = {
    L"HTERROR", L"HTTRANSPARENT", L"HTNOWHERE", L"HTCLIENT", L"HTCAPTION", L"HTSYSMENU",
    L"HTGROWBOX", L"HTMENU", L"HTHSCROLL", L"HTVSCROLL", L"HTMINBUTTON", L"HTMAXBUTTON",
    L"HTLEFT", L"HTRIGHT", L"HTTOP", L"HTTOPLEFT", L"HTTOPRIGHT", L"HTBOTTOM",
    L"HTBOTTOMLEFT", L"HTBOTTOMRIGHT", L"HTBORDER", L"HTOBJECT", L"HTCLOSE", L"HTHELP",
};
constexpr int kFirstCode = -2;
constexpr int kCodeCount = sizeof kHitTestNames / sizeof kHitTestNames[0];
}  // namespace

WString HitTestName(int code) {
    // kCodeCount is 24, so the accepted codes run from -2 to 21; e.g. code 1 reads index 3
    // (HTCLIENT), while 22 gives "Unknown 22".
    if (code >= kFirstCode && code < kFirstCode + kCodeCount) return kHitTestNames[code - kFirstCode];
    return WString::Formatted(L"Unknown %d", code);
}
