/*
 * Builds the class-specific lines of a window's description by sending queries to the window,
 * which may belong to another program. ClassSpecificText first probes with WM_GETTEXTLENGTH under
 * a 10 ms timeout, then matches the class name case-insensitively against kQueries. A matching
 * entry either calls its own formatter or sends up to three count messages and fills its format.
 * Every query goes through Ask, whose timeout caps how long one unresponsive window can stall the
 * caller, and every answering window ends with a UNICODE or Ansi line.
 */
#include "ClassDetailsText.h"
#include <commctrl.h>

namespace {
constexpr UINT kAnswerTimeoutMs = 10;
// The queries below go to windows of other programs too: one that stops
// answering between two of them must not hold Vistrel up.
constexpr UINT kQueryTimeoutMs = 100;

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    // On a timeout or failure `result` stays 0, so each query to a hung window reads as zero
    // rather than as an error.
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kQueryTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

int AskInt(HWND window, UINT message) { return static_cast<int>(Ask(window, message)); }

WString ButtonLines(HWND window) {
    LRESULT state = Ask(window, BM_GETSTATE);
    // For example, a state of BST_CHECKED with BST_FOCUS gives "checked<br>focused<br>".
    WString text = (state & BST_CHECKED) ? L"checked" : L"unchecked";
    const struct {
        LRESULT bit;
        const wchar_t* name;
    } kFlags[] = {{BST_INDETERMINATE, L"indeterminate"}, {BST_PUSHED, L"pushed"}, {BST_FOCUS, L"focused"}};
    for (const auto& flag : kFlags)
        if (state & flag.bit) text += WString(L"<br>") + flag.name;
    return text + L"<br>";
}

WString ScrollBarLines(HWND window) {
    SCROLLINFO info = {sizeof info, SIF_ALL};
    // When the call fails, everything but cbSize is zeroed, so each line shows 0.
    if (!GetScrollInfo(window, SB_CTL, &info)) info = {sizeof info};
    return WString::Formatted(L"Min %d<br>Max %d<br>Page %d<br>Pos %d<br>", info.nMin, info.nMax,
                              static_cast<int>(info.nPage), info.nPos);
}

WString UpDownLines(HWND window) {
    // The range comes back with the minimum in the high word and the maximum in the low word:
    // 0x00000064 gives Min 0, Max 100.
    DWORD range = static_cast<DWORD>(Ask(window, UDM_GETRANGE));
    HWND buddy = reinterpret_cast<HWND>(Ask(window, UDM_GETBUDDY));
    // Window handles fit in 32 bits, also in 64-bit processes.
    return WString::Formatted(L"Min %d<br>Max %d<br>Base %d<br>Buddy 0x%8.8lX<br>", HIWORD(range), LOWORD(range),
                              AskInt(window, UDM_GETBASE),
                              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(buddy)));
}

// Most classes answer a few plain queries whose results fill one format.
struct CountQuery {
    const wchar_t* className;
    const wchar_t* format;
    // A zero message ends the list; entries with a `special` formatter use neither this nor
    // `format`.
    UINT messages[3];
    WString (*special)(HWND);
};

const CountQuery kQueries[] = {
    {L"button", nullptr, {}, ButtonLines},
    {L"scrollbar", nullptr, {}, ScrollBarLines},
    {UPDOWN_CLASSW, nullptr, {}, UpDownLines},
    {L"ComboBox", L"Item count %d<br>Selected item %d<br>", {CB_GETCOUNT, CB_GETCURSEL}, nullptr},
    {L"ListBox", L"Item count %d<br>Selected item %d<br>", {LB_GETCOUNT, LB_GETCURSEL}, nullptr},
    {WC_TREEVIEWW, L"Visible items %d<br>Total items %d<br>", {TVM_GETVISIBLECOUNT, TVM_GETCOUNT}, nullptr},
    {WC_LISTVIEWW, L"Total items %d<br>", {LVM_GETITEMCOUNT}, nullptr},
    {WC_HEADERW, L"Total items %d<br>", {HDM_GETITEMCOUNT}, nullptr},
    {STATUSCLASSNAMEW, L"Total Parts %d<br>", {SB_GETPARTS}, nullptr},
    {TOOLBARCLASSNAMEW, L"Total Rows %d<br>", {TB_GETROWS}, nullptr},
    {REBARCLASSNAMEW, L"Total Rows %d<br>Total Bands %d<br>", {RB_GETROWCOUNT, RB_GETBANDCOUNT}, nullptr},
    {WC_TABCONTROLW, L"Total Items %d<br>Total Rows %d<br>Current Selection %d<br>",
     {TCM_GETITEMCOUNT, TCM_GETROWCOUNT, TCM_GETCURSEL}, nullptr},
};

WString LinesOf(const CountQuery& query, HWND window) {
    if (query.special) return query.special(window);
    int answers[3] = {};
    // The loop stops at the first zero message, so answers past it stay 0.
    for (int i = 0; i < 3 && query.messages[i]; ++i) answers[i] = AskInt(window, query.messages[i]);
    // Formats take at most three numbers; the unused ones are ignored.
    return WString::Formatted(query.format, answers[0], answers[1], answers[2]);
}
}  // namespace

WString ClassSpecificText(HWND window) {
    DWORD_PTR length = 0;
    // A window that does not answer this probe within 10 ms gets no further query at all.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &length))
        return WString();
    wchar_t className[256] = L"";
    // If the name cannot be read the buffer stays empty and matches no entry, leaving only the
    // UNICODE/Ansi line.
    GetClassNameW(window, className, 256);
    WString text;
    for (const CountQuery& query : kQueries) {
        if (lstrcmpiW(className, query.className) == 0) {
            text = LinesOf(query, window);
            break;
        }
    }
    // A window that does not handle this message, or does not answer in time, yields 0 and is
    // reported as Ansi.
    text += Ask(window, CCM_GETUNICODEFORMAT) ? L"Window is UNICODE<br>" : L"Window is Ansi<br>";
    return text;
}
