// Structures that controls' messages point to, as a careless or hostile
// caller may fill them: pointers that lead nowhere are shown as unreadable,
// and texts and records are read no further than their own sizes say.
#include <gtest/gtest.h>
#include "ControlCases.h"
#include "GuardedPages.h"

namespace {
// An address that was memory a moment ago and is no more.
ULONG_PTR ReleasedAddress() {
    void* memory = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(memory, 0, MEM_RELEASE);
    return reinterpret_cast<ULONG_PTR>(memory);
}

std::wstring Unreadable(const wchar_t* what, ULONG_PTR address) { return what + (L": unreadable at " + Hex(address)); }
}  // namespace

// The case tables are laid out by hand, one case to a line or two.
// clang-format off
using decoder_controls = ControlTest;

TEST_F(decoder_controls, BadPointersInsideStructuresAreShownAsUnreadable) {
    HWND tab = Control(WC_TABCONTROLW);
    HWND tip = PopupControl(TOOLTIPS_CLASSW);
    HWND rebar = Control(REBARCLASSNAMEW);
    HWND edit = Control(L"Edit");
    HWND status = Control(STATUSCLASSNAMEW);
    HWND list = Control(L"ListBox");
    const ULONG_PTR bad = ReleasedAddress();
    auto badText = reinterpret_cast<LPWSTR>(bad);

    TCITEMW item = {TCIF_TEXT, 0, 0, badText, 0, 0, 0};
    ExpectDecoded(tab, {
        {TCM_SETITEMW, 0, At(&item), {L"Item: 0", L"Mask: TCIF_TEXT", Unreadable(L"Text", bad)}},
        {TCM_INSERTITEMW, 0, LPARAM(bad), {L"Item: 0", Unreadable(L"TCITEM", bad)}},
    });
    TTTOOLINFOW tool = {sizeof tool, 0, nullptr, 1, {}, nullptr, badText, 0};
    ExpectDecoded(tip, {
        {TTM_ADDTOOLW, 0, At(&tool),
         {L"uFlags: 0", L"hwnd: 0x00000000", L"uID: 1", L"rect: 0, 0, 0, 0", L"hinst: 0x00000000",
          Unreadable(L"lpszText", bad), L"lParam: 0x00000000"}},
        {TTM_SETTITLEW, 0, LPARAM(bad), {L"icon: None", Unreadable(L"pszTitle", bad)}},
    });
    REBARBANDINFOW band = {sizeof band, RBBIM_TEXT};
    band.lpText = badText;
    ExpectDecoded(rebar, {
        {RB_INSERTBANDW, 0, At(&band),
         {L"Band Index: 0", L"Struct Size: " + std::to_wstring(sizeof band), L"Mask: RBBIM_TEXT",
          Unreadable(L"Text", bad)}},
    });
    EDITBALLOONTIP balloon = {sizeof balloon, badText, L"x", TTI_INFO};
    ExpectDecoded(edit, {
        {EM_SHOWBALLOONTIP, 0, At(&balloon), {Unreadable(L"pszTitle", bad), L"pszText: x", L"ttiIcon: TTI_INFO "}},
    });
    ExpectDecoded(status, {{SB_SETTEXTW, 0, LPARAM(bad), {L"Item: 0", Unreadable(L"Text", bad)}}});
    ExpectReturns(list, {{LB_GETTEXT, 0, LPARAM(bad), 5, {Unreadable(L"Text", bad), L"Returned length: 5"}}});

    // The decoder and the controls carry on.
    ExpectSent(tab, {{TCM_GETITEMCOUNT, 0, 0, L"TCM_GETITEMCOUNT", DefaultLines(0, 0), {L"Items: 0"}}});
}

// Each text and record below ends where an unreadable page begins, or goes on
// past the length its structure gives: only what the structure allows is read.
TEST_F(decoder_controls, ReadsStopWhereTheStructuresSay) {
    HWND tab = Control(WC_TABCONTROLW);
    HWND list = Control(L"ListBox");
    HWND rebar = Control(REBARCLASSNAMEW);
    HWND tip = PopupControl(TOOLTIPS_CLASSW);
    GuardedPages pages;
    const wchar_t unterminated[] = {L'a', L'b', L'c', L'd', L'E', L'F'};
    auto text = reinterpret_cast<LPWSTR>(const_cast<BYTE*>(pages.PlaceAtEnd(unterminated, sizeof unterminated)));

    TCITEMW item = {TCIF_TEXT, 0, 0, text, 4, 0, 0};
    ExpectReturns(tab, {{TCM_GETITEMW, 0, At(&item), TRUE,
                         {L"Item: 0", L"Mask: TCIF_TEXT", L"Text: abcd", L"Return: Success"}}});
    ExpectReturns(list, {{LB_GETTEXT, 0, At(text), 4, {L"Text: abcd", L"Returned length: 4"}}});

    // An older, shorter record: the fields it lacks are not shown, and
    // nothing past its end is touched.
    GuardedPages bandPage;
    REBARBANDINFOW band = {REBARBANDINFOW_V3_SIZE, RBBIM_ID | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE};
    band.wID = 9;
    auto shortBand = bandPage.PlaceAtEnd(&band, REBARBANDINFOW_V3_SIZE);
    ExpectDecoded(rebar, {
        {RB_SETBANDINFOW, 0, At(shortBand),
         {L"Band Index: 0", L"Struct Size: " + std::to_wstring(REBARBANDINFOW_V3_SIZE),
          L"Mask: RBBIM_HEADERSIZE | RBBIM_IDEALSIZE | RBBIM_ID", L"wID: 9"}},
    });
    GuardedPages toolPage;
    TTTOOLINFOW tool = {TTTOOLINFOW_V1_SIZE, TTF_TRACK, nullptr, 2, {1, 1, 2, 2}, nullptr, nullptr, 0};
    auto shortTool = toolPage.PlaceAtEnd(&tool, TTTOOLINFOW_V1_SIZE);
    ExpectDecoded(tip, {
        {TTM_ADDTOOLW, 0, At(shortTool),
         {L"uFlags: TTF_TRACK", L"hwnd: 0x00000000", L"uID: 2", L"rect: 1, 1, 2, 2", L"hinst: 0x00000000",
          L"lpszText: None"}},
    });
    // A size bigger than the record is not believed either.
    GuardedPages hugePage;
    TTTOOLINFOW huge = tool;
    huge.cbSize = 0x10000;
    auto hugeTool = hugePage.PlaceAtEnd(&huge, sizeof huge);
    ExpectDecoded(tip, {
        {TTM_ADDTOOLW, 0, At(hugeTool),
         {L"uFlags: TTF_TRACK", L"hwnd: 0x00000000", L"uID: 2", L"rect: 1, 1, 2, 2", L"hinst: 0x00000000",
          L"lpszText: None", L"lParam: 0x00000000"}},
    });
}
// clang-format on
