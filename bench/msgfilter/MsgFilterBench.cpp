// A message view holding 100,000 captured rows, half of them WM_MOUSEMOVE:
// the time to hide WM_MOUSEMOVE (the list is built again without them) and to
// show them again, against the list's own cost of taking the rows in one go,
// and the old way of deleting hidden rows one by one, on a slice of the list.
#include <windows.h>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>
#include "CommandIds.h"
#include "MessageViewHarness.h"
#include "PacketWriter.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Watcher.h"
#include "resource.h"

namespace {
const unsigned kRows = 100000;
const unsigned kOldWaySlice = 2000;

double Milliseconds(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

// Every other record a mouse move; the rest a paint, as a busy window sends.
std::vector<BYTE> Packet(HWND target, unsigned index) {
    bool mouse = index % 2 == 0;
    PacketFields fields;
    fields.window = target;
    fields.known = true;
    fields.message = mouse ? WM_MOUSEMOVE : WM_PAINT;
    fields.groupMask = mouse ? 0x05 : 0x11;
    fields.family = 1;
    GetSystemTime(&fields.time);
    wchar_t lines[64];
    int length = swprintf(lines, 64, L"x: %u%cy: %u", index % 640, 0, index % 480);
    return BuildCapturedPacket(fields, mouse ? L"WM_MOUSEMOVE" : L"WM_PAINT", lines, length + 1, 2);
}

bool Fill(MessageViewHarness& harness) {
    HWND watcher = WatcherWindow();
    HWND target = harness.Target();
    std::thread feeder([&] {
        for (unsigned index = 0; index < kRows; ++index) {
            std::vector<BYTE> packet = Packet(target, index);
            COPYDATASTRUCT data = {CAPTURE_PACKET_DATA, static_cast<DWORD>(packet.size()), packet.data()};
            SendMessageW(watcher, WM_COPYDATA, reinterpret_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&data));
        }
    });
    bool filled = harness.WaitForRecords(kRows, 30 * 60 * 1000) && harness.RowCount() == int(kRows);
    feeder.join();
    return filled;
}

// The floor: the list box taking half the rows in one go, redraw off, no view in between.
double ListFloor(MessageViewHarness& harness) {
    HWND list = harness.List();
    std::vector<LRESULT> items;
    for (int row = 0; row < harness.RowCount(); row += 2) items.push_back(SendMessageW(list, LB_GETITEMDATA, row, 0));
    LARGE_INTEGER start = Now();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (LRESULT item : items) SendMessageW(list, LB_ADDSTRING, 0, item);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    return Milliseconds(start);
}

// Deleting each WM_MOUSEMOVE row on its own, from the last row up, with
// drawing on, among the last rows of the list.
double OldWayOnSlice(MessageViewHarness& harness) {
    HWND list = harness.List();
    int count = harness.RowCount();
    LARGE_INTEGER start = Now();
    for (int row = count - 1; row >= count - int(kOldWaySlice); --row) {
        auto* record = reinterpret_cast<MessageRecord*>(SendMessageW(list, LB_GETITEMDATA, row, 0));
        if (record && record->message == WM_MOUSEMOVE) SendMessageW(list, LB_DELETESTRING, row, 0);
    }
    return Milliseconds(start);
}

// Runs a view command and waits until the list holds `rows` rows.
double Timed(MessageViewHarness& harness, UINT command, int rows) {
    LARGE_INTEGER start = Now();
    harness.Command(command);
    testsupport::PumpUntil([&] { return harness.View()->IsCaughtUp() && harness.RowCount() == rows; }, 600000);
    double elapsed = Milliseconds(start);
    if (harness.RowCount() != rows) std::printf("(the list holds %d rows, not %d)\n", harness.RowCount(), rows);
    return elapsed;
}
}  // namespace

int wmain() {
    Settings::Instance().warnBeforeClearingMessages = false;
    MessageViewHarness harness;
    if (!harness.Open() || !Fill(harness)) {
        std::printf("could not fill the message view\n");
        return 1;
    }
    std::printf("%u rows in the view, %u of them WM_MOUSEMOVE\n", kRows, kRows / 2);
    harness.Command(ID_AUTO_SCROLL);  // off, as a user reading the list has it
    SendMessageW(harness.List(), LB_SETCURSEL, 0, 0);  // a WM_MOUSEMOVE row
    double hide = Timed(harness, ID_HIDE_MESSAGE, kRows / 2);
    double show = Timed(harness, ID_SHOW_ALL_MESSAGES, kRows);
    double oldWay = OldWayOnSlice(harness);
    double floor = ListFloor(harness);
    std::printf("floor: the list taking %u rows in one go: %.0f ms\n", kRows / 2, floor);
    std::printf("old way: deleting the WM_MOUSEMOVE rows one by one among the last %u rows: %.0f ms\n", kOldWaySlice,
                oldWay);
    std::printf("show %u rows again: %.0f ms\n", kRows, show);
    std::printf("hide %u rows: %.0f ms\n", kRows, hide);
    std::fflush(stdout);
    return 0;
}
