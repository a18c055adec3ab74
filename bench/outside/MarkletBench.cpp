// marklet_bench: a properties-style page of 2,000 table rows in an 800 x 600
// control. Prints the time to take the page in (parse, build and lay out), to
// lay it out again for a new width, and to paint a screenful at the top and
// in the middle.
#include "MarkletApi.h"
#include "../BenchClock.h"
#include <cstdio>
#include <string>

namespace {
// Row count of the generated page; the page's length and the first printed line follow it.
const int kRows = 2000;

std::wstring PropertiesPage() {
    std::wstring html = L"<body bgcolor=#FFFFFF><h3>Window properties</h3>"
                        L"<table cellpadding=2 cellspacing=0 border=1 width=100% bgcolor=#F8F8F8>";
    // Odd rows get a shaded background, so plain and shaded rows alternate; every row mixes bold
    // text, an entity, a gray font run, a titled link and a resource image.
    for (int i = 0; i < kRows; ++i) {
        std::wstring n = std::to_wstring(i);
        html += (i % 2 ? L"<tr bgcolor=#E8E8F0>" : L"<tr>");
        html += L"<td nowrap width=30%><b>Property " + n + L"</b></td><td>value " + n +
                L" with a few more words &nbsp; <font color=#808080>(0x" + n + L")</font> "
                L"<a href=\"copy-" + n + L"\" title=\"Copy\"><img src=\"RES:1010\"></a></td></tr>";
    }
    return html + L"</table></body>";
}

// Draws the client area into an off-screen bitmap of the same size through WM_PRINTCLIENT, so only
// drawing is timed, not showing it; the old object is selected back before the bitmap is deleted.
void PaintOnce(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
}

// CPU time of this thread: steadier than the clock on a busy machine.
double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    // FILETIME counts 100-nanosecond units in two 32-bit halves; joined and divided by 10,000 they
    // give milliseconds, e.g. 25,000,000 units is 2,500 ms.
    auto ms = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
}

struct Timing {
    double wallMs, cpuMs;
};

// Wall and CPU time are taken once around the whole loop and divided by the rounds; each round
// gets its index so it can vary its input.
template <typename Work>
Timing Average(int rounds, Work work) {
    double start = NowMs(), cpu = ThreadCpuMs();
    for (int i = 0; i < rounds; ++i) work(i);
    return {(NowMs() - start) / rounds, (ThreadCpuMs() - cpu) / rounds};
}
}  // namespace

int wmain() {
    // Returns 1 before any window is created if the control cannot be set up.
    if (!MarkletInitialize(GetModuleHandleW(nullptr))) return 1;
    HWND control = CreateWindowW(MARKLET_CLASS_NAME, L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    // The font is given before any page, so every timed layout uses the same one.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    std::wstring page = PropertiesPage();
    printf("page: %d rows, %zu characters\n", kRows, page.size());

    // Each round's page differs, since the same page set again is kept as it is.
    Timing takeIn = Average(5, [&](int i) { SetWindowTextW(control, (page + L"<!--" + std::to_wstring(i) + L"-->").c_str()); });
    // The answer is used as a running count: its value after the resizes minus this one gives the
    // layouts they caused.
    int before = static_cast<int>(SendMessageW(control, kMarkletSetOption, kMarkletOptionLayoutCount, 0));
    Timing relayout = Average(10, [&](int i) {
        // Widths alternate between 800 and 780, so every round changes the width; FALSE keeps
        // repainting out of the figure, and the content size is asked right after each move.
        MoveWindow(control, 0, 0, i % 2 ? 800 : 780, 600, FALSE);
        SIZE size;
        SendMessageW(control, kMarkletGetContentSize, 0, reinterpret_cast<LPARAM>(&size));
    });
    int layouts = static_cast<int>(SendMessageW(control, kMarkletSetOption, kMarkletOptionLayoutCount, 0)) - before;
    Timing paintTop = Average(50, [&](int) { PaintOnce(control); });
    // Only the range is asked for, so nMax bounds the scroll loop below.
    SCROLLINFO info = {sizeof info, SIF_RANGE};
    GetScrollInfo(control, SB_VERT, &info);
    while (GetScrollPos(control, SB_VERT) < info.nMax / 2) SendMessageW(control, WM_VSCROLL, SB_PAGEDOWN, 0);
    Timing paintMiddle = Average(50, [&](int) { PaintOnce(control); });
    SIZE size;
    SendMessageW(control, kMarkletGetContentSize, 0, reinterpret_cast<LPARAM>(&size));

    printf("page height: %ld pixels\n", size.cy);
    printf("figures: wall-clock ms / CPU ms of this thread, averaged\n");
    printf("take in a new page (parse, build, lay out): %.1f / %.1f ms\n", takeIn.wallMs, takeIn.cpuMs);
    printf("lay out again for a new width: %.1f / %.1f ms (%d layouts in 10 resizes)\n", relayout.wallMs,
           relayout.cpuMs, layouts);
    printf("paint 800 x 600 at the top: %.2f / %.2f ms\n", paintTop.wallMs, paintTop.cpuMs);
    printf("paint 800 x 600 in the middle: %.2f / %.2f ms\n", paintMiddle.wallMs, paintMiddle.cpuMs);
    DestroyWindow(control);
    return 0;
}
