/*
 * Turns a ProcessFacts record into the HTML page of the process view. ProcessPageHtml writes a
 * fixed head and one table, then calls the section writers in order: state, family, times, memory,
 * windows. Each writer either skips itself or writes an italic note when its facts could not be
 * read. PageWriter appends every row to one string and tints every other row. Window handles
 * become link targets made of kWindowLinkPrefix and eight hex digits, and WindowOfProcessLink
 * turns such a target back into a handle.
 */
#include "ProcessPage.h"
#include <cwchar>
#include "HtmlText.h"

namespace {
// ProcessWindowLink and WindowOfProcessLink both use this prefix, so the links that are written
// and the links that are parsed agree.
const wchar_t kWindowLinkPrefix[] = L"window:";
const wchar_t kHeaderRow[] =
    L"<tr><td width=\"25%\" nowrap bgcolorleft=\"#7aa2ea\" bgcolorright=\"#dbe8fd\"><b>%s</b></td>"
    L"<td bgcolorleft=\"#dbe8fd\" bgcolorright=\"#7aa2ea\"><b>%s</b></td></tr>";

// Used both for the link target and for the text shown, so a link parses back to the number that
// is displayed.
unsigned long HandleNumber(HWND window) { return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)); }

class PageWriter {
public:
    void Raw(const wchar_t* text) { page_ += text; }
    void Header(const wchar_t* left, const wchar_t* right) { page_ += WString::Formatted(kHeaderRow, left, right); }
    // `value` is markup already; names from elsewhere go through HtmlEscape.
    void Row(const wchar_t* name, const WString& value) {
        // rows_ counts the rows written so far: the first, third and later odd rows have no
        // background, and the even ones get the tint. Header rows don't count; Unknown rows do,
        // since they go through Row. name is inserted as is, so it may be markup, as WriteWindows'
        // links are.
        page_ += WString::Formatted(L"<tr%s><td nowrap valign=\"top\"><b>%s</b></td><td valign=\"top\">%s</td></tr>",
                                    (rows_++ % 2) ? L" bgcolor=\"#eef4fe\"" : L"", name, value.c_str());
    }
    void Unknown(const wchar_t* name, const wchar_t* why) { Row(name, WString(L"<i>") + why + L"</i>"); }
    const WString& Page() const { return page_; }

private:
    WString page_;
    int rows_ = 0;
};

WString Kilobytes(SIZE_T bytes) {
    // Whole kilobytes, rounded down: 1536 bytes shows as 1 KB.
    return WString::Formatted(L"%llu KB", static_cast<unsigned long long>(bytes / 1024));
}

WString TimeText(const FILETIME& time) {
    FILETIME local;
    SYSTEMTIME parts;
    // FILETIME is in UTC and is turned into local time before it is split; if either conversion
    // fails, the text is "?".
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts)) return L"?";
    return WString::Formatted(L"%04u-%02u-%02u %02u:%02u:%02u", parts.wYear, parts.wMonth, parts.wDay, parts.wHour,
                              parts.wMinute, parts.wSecond);
}

WString CpuText(const FILETIME& time) {
    // FILETIME counts 100-nanosecond ticks, so 10,000,000 ticks make a second and 10,000 a
    // millisecond. Example: 12,345,678 ticks gives 1 second and 1234 ms, which shows as 1.234 s.
    ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return WString::Formatted(L"%llu.%03llu s", ticks / 10000000ull, (ticks / 10000ull) % 1000ull);
}

const wchar_t* AccessText(DWORD granted) {
    // Only PROCESS_VM_READ decides, so the third and fourth access steps both show as limited
    // query.
    if (granted & PROCESS_VM_READ) return L"query and read";
    return L"limited query";
}

void WriteState(PageWriter& page, const ProcessFacts& facts, bool opened, DWORD granted) {
    if (!opened) page.Unknown(L"Access", L"The process could not be opened; only what the system lists is shown");
    else page.Row(L"Access", AccessText(granted));
    // An exit outranks everything else. Otherwise the process counts as running when the handle
    // says it is active or the snapshot lists it, so a process that could not be opened can still
    // show Running.
    if (facts.exitKnown)
        page.Row(L"State", WString::Formatted(L"<b>Ended</b> with exit code %lu (0x%08lX)", facts.exitCode, facts.exitCode));
    else if (facts.running || facts.listed)
        page.Row(L"State", L"Running");
    else
        page.Unknown(L"State", L"Not running");
}

void WriteFamily(PageWriter& page, const ProcessFacts& facts) {
    // Parent, priority and threads come from the snapshot, which is read only while no exit is
    // known; without a listing there is nothing to show.
    if (facts.exitKnown || !facts.listed) return;
    WString parent = WString::Formatted(L"%lu", facts.parentId);
    // The parent's name is escaped because it comes from the system; an empty name means the
    // parent id was not in the snapshot.
    if (!facts.parentImage.IsEmpty()) parent += L" (" + HtmlEscape(facts.parentImage) + L")";
    else parent += L" <i>(no longer running)</i>";
    page.Row(L"Parent process", parent);
    page.Row(L"Base priority", WString::Formatted(L"%ld", facts.basePriority));
    // The count comes first, then one line per thread in snapshot order.
    WString threads = WString::Formatted(L"%u", static_cast<unsigned>(facts.threads.size()));
    for (const ProcessThread& thread : facts.threads)
        threads += WString::Formatted(L"<br>Thread %lu (0x%lX), priority %ld", thread.id, thread.id, thread.basePriority);
    page.Row(L"Threads", threads);
}

void WriteTimes(PageWriter& page, const ProcessFacts& facts, bool opened) {
    if (!facts.timesKnown) {
        // The note tells a process that was opened but refused its times apart from one that could
        // not be opened at all.
        page.Unknown(L"Started", opened ? L"The process does not tell its times" : L"Unknown");
        return;
    }
    page.Row(L"Started", TimeText(facts.created));
    if (facts.exitKnown) page.Row(L"Ended", TimeText(facts.exited));
    page.Row(L"Processor time", L"user " + CpuText(facts.user) + L", kernel " + CpuText(facts.kernel));
}

void WriteMemory(PageWriter& page, const ProcessFacts& facts, bool opened) {
    // No memory counters are shown for a process that has ended.
    if (facts.exitKnown) return;
    if (!facts.memoryKnown) {
        page.Unknown(L"Memory", opened ? L"The process does not let its memory counters be read" : L"Unknown");
        return;
    }
    page.Row(L"Working set", Kilobytes(facts.workingSet) + L" (peak " + Kilobytes(facts.peakWorkingSet) + L")");
    page.Row(L"Private bytes", Kilobytes(facts.pagefileUsage) + L" (peak " + Kilobytes(facts.peakPagefileUsage) + L")");
    page.Row(L"Page faults", WString::Formatted(L"%lu", facts.pageFaults));
}

void WriteWindows(PageWriter& page, const ProcessFacts& facts) {
    if (facts.exitKnown) return;
    // This closes the first table and gives the window list a table of its own; the closing tag
    // from ProcessPageHtml then ends this second table, or the first one when this section returns
    // early.
    page.Raw(L"</table><h4>Top-level windows</h4><table width=\"100%\" cellpadding=\"3\" cellspacing=\"0\" border=\"0\">");
    page.Header(L"Window", L"Class and text");
    if (facts.windows.empty()) page.Unknown(L"-", L"The process has no top-level windows");
    for (const ProcessWindow& window : facts.windows) {
        // The handle's link goes in the name cell, which Row does not escape; the class name and
        // text are escaped because any process can set them.
        WString link = WString::Formatted(L"<a href=\"%s\" title=\"Show the properties of this window\">0x%08lX</a>",
                                          ProcessWindowLink(window.window).c_str(), HandleNumber(window.window));
        WString description = HtmlEscape(window.className);
        if (!window.text.IsEmpty()) description += L" &quot;" + HtmlEscape(window.text) + L"&quot;";
        if (!window.visible) description += L" <i>(hidden)</i>";
        page.Row(link, description);
    }
}
}  // namespace

WString ProcessWindowLink(HWND window) {
    return WString::Formatted(L"%s%08lX", kWindowLinkPrefix, HandleNumber(window));
}

HWND WindowOfProcessLink(const wchar_t* target) {
    size_t prefix = wcslen(kWindowLinkPrefix);
    // The target must start with the prefix and have something after it; a null target also gives
    // null.
    if (!target || wcsncmp(target, kWindowLinkPrefix, prefix) != 0 || !target[prefix]) return nullptr;
    wchar_t* end = nullptr;
    unsigned long long number = wcstoull(target + prefix, &end, 16);
    // wcstoull stops at the first character that is not a hex digit, and anything left over
    // rejects the target. Example: "window:0001A2B4" gives 0x1A2B4, while "window:12G" gives null.
    if (*end) return nullptr;
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(number));
}

WString ProcessPageHtml(const ProcessFacts& facts, bool opened, DWORD granted) {
    PageWriter page;
    page.Raw(L"<html><body bgcolor=\"white\"><font face=\"tahoma\">");
    page.Raw(WString::Formatted(L"<h3>Process %lu</h3>", facts.processId));
    page.Raw(L"<table width=\"100%\" cellpadding=\"3\" cellspacing=\"0\" border=\"0\">");
    page.Header(L"Item", L"Value");
    if (facts.imagePath.IsEmpty()) page.Unknown(L"Executable", L"Unknown");
    else page.Row(L"Executable", L"<b>" + HtmlEscape(facts.imagePath) + L"</b>");
    page.Row(L"Process id", WString::Formatted(L"%lu (0x%lX)", facts.processId, facts.processId));
    // The section order here is the order on the page; each writer decides for itself whether it
    // shows anything.
    WriteState(page, facts, opened, granted);
    WriteFamily(page, facts);
    WriteTimes(page, facts, opened);
    WriteMemory(page, facts, opened);
    WriteWindows(page, facts);
    page.Raw(L"</table></font></body></html>");
    return page.Page();
}
