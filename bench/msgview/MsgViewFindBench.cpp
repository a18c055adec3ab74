// Find in a message view of a million rows: the view is filled through the
// watcher's packet road, the only match is in the last row's decoded lines,
// and the search runs from the first row through the view's "Find" dialog.
// Prints how long the search took and the slowest answer of the view to a
// WM_NULL sent from another thread meanwhile (the user's thread must stay free).
//
// Then typing while capturing: the real Vistrel.exe watches a window of a
// helper process, and keys are typed into its "Find" dialog's text box, first
// at rest (the floor), then while the helper floods the window with messages
// that the hooks capture; prints the slowest time from a key to its character
// in the box for both.
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>
#include "MessageViewHarness.h"
#include "ProgramWindow.h"
#include "RemoteMessageView.h"
#include "PacketWriter.h"
#include "RoadFeed.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "Watcher.h"
#include "resource.h"

namespace {
const wchar_t kNeedle[] = L"Needle-In-The-Last-Row";
const wchar_t* const kNames[] = {L"WM_USER + 1 (0x00000401)", L"WM_MOUSEMOVE", L"WM_NCHITTEST", L"WM_SETCURSOR",
                                 L"WM_PAINT", L"WM_TIMER", L"WM_GETTEXT", L"WM_SIZE"};

// A message with two parameter lines, or its return value with one; the last
// record carries the needle in a line of its own.
std::vector<BYTE> Packet(HWND target, unsigned index, bool last) {
    bool isReturn = index % 2 != 0;
    PacketFields fields = BenchFields(target, index, isReturn);
    wchar_t lines[128];
    int length = 0;
    UINT count = 1;
    if (last) {
        length = swprintf(lines, 128, L"Return: 0x%08x%cMarker: %ls", index, 0, kNeedle);
        count = 2;
    } else if (isReturn) {
        length = swprintf(lines, 128, L"Return: 0x%08x", 0u);
    } else {
        length = swprintf(lines, 128, L"wParam: 0x%08x%clParam: 0x%08x", index, 0, 0u);
        count = 2;
    }
    return BuildCapturedPacket(fields, kNames[(index / 2) % (sizeof kNames / sizeof *kNames)], lines, length + 1,
                               count);
}

bool Fill(MessageViewHarness& harness, unsigned rows) {
    OpenedRoad road(WatcherWindow());
    if (!road.Writable()) {
        std::printf("could not open the watcher's packet road\n");
        return false;
    }
    HWND target = harness.Target();
    std::thread feeder([&] {
        for (unsigned index = 0; index < rows; ++index) WriteWaiting(road.Writer(), Packet(target, index, index + 1 == rows));
    });
    bool filled = testsupport::PumpUntil(
        [&] { return harness.RowCount() >= static_cast<int>(rows) && harness.View()->IsCaughtUp(); }, 3600 * 1000);
    feeder.join();
    return filled;
}

std::wstring StatusOf(HWND dialog) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, IDC_FIND_STATUS, text, 256);
    return text;
}

double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart) / double(frequency.QuadPart);
}

// Sends WM_NULL to the window over and over until stopped; keeps the slowest answer.
class NullProber {
public:
    explicit NullProber(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  bool measured = measuring_;
                  double started = NowMs();
                  DWORD_PTR ignored;
                  bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
                  if (measured) {
                      unanswered_ += !answered;
                      slowest_ = std::max(slowest_, NowMs() - started);
                      ++probes_;
                  }
                  ++answers_;
                  Sleep(2);
              }
          }) {}
    ~NullProber() { Stop(); }
    // Probes from now on count.
    void Measure() { measuring_ = true; }
    unsigned Answers() const { return answers_; }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    double Slowest() const { return slowest_; }
    unsigned Probes() const { return probes_; }
    unsigned Unanswered() const { return unanswered_; }

private:
    std::atomic<bool> stop_{false}, measuring_{false};
    std::atomic<unsigned> answers_{0};
    double slowest_ = 0;  // written by the prober's thread only, read once it has ended
    std::atomic<unsigned> probes_{0}, unanswered_{0};
    std::thread thread_;
};
}  // namespace

int FindInRows(unsigned rows) {
    MessageViewHarness harness;
    if (!harness.Open()) {
        std::printf("could not open the message view\n");
        return 1;
    }
    DWORD fillStart = GetTickCount();
    if (!Fill(harness, rows)) {
        std::printf("the view did not show %u rows\n", rows);
        return 1;
    }
    std::printf("filled %u rows in %lu ms\n", rows, static_cast<unsigned long>(GetTickCount() - fillStart));

    // Auto-scroll left the newest row selected: the search starts from the
    // first. What selecting a far row costs the list box alone, for comparison
    // with the slowest answer (a found row is selected in one step).
    HWND list = harness.List();
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    double jumpStart = NowMs();
    SendMessageW(list, LB_SETCURSEL, rows - 1, 0);
    std::printf("selecting row %u from row 0 takes the list box %.0f ms\n", rows - 1, NowMs() - jumpStart);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    harness.View()->OnCommand(ID_FIND_MESSAGE);
    HWND dialog = FindWindowW(L"#32770", L"Find");
    if (!dialog) {
        std::printf("the find dialog did not open\n");
        return 1;
    }
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, kNeedle);

    NullProber prober(harness.ViewWindow());
    // The prober is under way before the search starts.
    if (!testsupport::PumpUntil([&] { return prober.Answers() > 0; }, 10000)) {
        std::printf("the prober never got an answer\n");
        return 1;
    }
    prober.Measure();
    double start = NowMs();
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    double firstSlice = NowMs() - start;
    bool ended = testsupport::PumpUntil([&] { return StatusOf(dialog) != L"Searching..."; }, 600000);
    double ms = NowMs() - start;
    prober.Stop();

    int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    std::printf("status \"%ls\", row %d of %u selected%s\n", StatusOf(dialog).c_str(), selected, rows,
                ended && selected == static_cast<int>(rows) - 1 ? "" : " (WRONG)");
    std::printf("find %u rows: %.0f ms (the first slice, run by the click: %.0f ms)\n", rows, ms, firstSlice);
    std::printf("slowest WM_NULL answer during find: %.0f ms (%u probes, %u unanswered)\n", prober.Slowest(),
                prober.Probes(), prober.Unanswered());
    std::fflush(stdout);
    return ended && selected == static_cast<int>(rows) - 1 ? 0 : 1;
}

// Types keys into the text box, one at a time as a quick typist does, and
// returns the times from a key's posting to its character's showing in the
// box (asked from here, a time-out per question), sorted; empty when a
// character never came.
std::vector<double> KeystrokeAnswers(HWND box, int keys) {
    std::vector<double> answers;
    for (int key = 0; key < keys; ++key) {
        DWORD_PTR before = 0, now = 0;
        if (!SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &before)) return {};
        if (before > 60) {  // an edit box of a line: start the text again
            SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_NORMAL, 5000, &now);
            before = 0;
        }
        double started = NowMs();
        PostMessageW(box, WM_CHAR, L'a' + key % 26, 1);
        for (;;) {
            if (!SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &now)) return {};
            if (now > before) break;
            if (NowMs() - started > 10000) return {};
            Sleep(1);
        }
        answers.push_back(NowMs() - started);
        Sleep(40);  // about 25 keys a second
    }
    std::sort(answers.begin(), answers.end());
    return answers;
}

void PrintAnswers(const char* when, const std::vector<double>& answers) {
    if (answers.empty()) {
        std::printf("a key typed in find %s never showed\n", when);
        return;
    }
    std::printf("keystroke answers in find %s: median %.1f ms, 95th percentile %.1f ms over %u keys\n", when,
                answers[answers.size() / 2], answers[answers.size() * 95 / 100], static_cast<unsigned>(answers.size()));
    std::printf("slowest keystroke answer in find %s: %.0f ms\n", when, answers.back());
}

int TypeWhileCapturing() {
    const int kKeys = 150;
    VistrelProcess::ForgetEverything();
    testsupport::HelperProcess helper;
    std::string ready;
    if (!helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")) ||
        !helper.ReadLine(ready, 20000)) {
        std::printf("WindowHelper.exe did not start\n");
        return 1;
    }
    std::string target = helper.Ask("create TypingTarget Target", 10000);
    helper.Ask("move " + target + " 900 700 300 200", 10000);
    VistrelProcess vistrel;
    HWND frame = vistrel.Start(L"--messages " + testsupport::Widen(target)) ? vistrel.WaitForFrame() : nullptr;
    RemoteMessageView view(frame, testsupport::WindowFromHex(target), 20000);
    if (!frame || !view.Valid()) {
        std::printf("Vistrel showed no message view\n");
        return 1;
    }
    auto rows = [&] { return static_cast<int>(SendMessageW(view.List(), LB_GETCOUNT, 0, 0)); };
    for (int attempt = 0; attempt < 200 && rows() == 0; ++attempt) {
        helper.Ask("send " + target + " 0 0 0", 5000);
        testsupport::PumpUntil([&] { return rows() > 0; }, 100);
    }
    view.PostCommand(ID_FIND_MESSAGE);
    HWND dialog = WaitForDialog(vistrel.ProcessId(), L"Find", 20000);
    HWND box = dialog ? GetDlgItem(dialog, IDC_FIND_TEXT) : nullptr;
    if (rows() == 0 || !box) {
        std::printf("no capture or no find dialog\n");
        return 1;
    }
    std::vector<double> atRest = KeystrokeAnswers(box, kKeys);

    // The flood: WM_USER + n sent one after another, in runs, until the typing ends.
    std::atomic<bool> typing{true};
    std::atomic<unsigned> runs{0};
    int rowsBefore = rows();
    std::thread flood([&] {
        while (typing && helper.Ask("sendrange " + target + " 401 500", 120000) == "ok") ++runs;
    });
    testsupport::PumpUntil([&] { return rows() > rowsBefore + 200; }, 20000);  // capture is under way
    int rowsTyping = rows();
    std::vector<double> flooded = KeystrokeAnswers(box, kKeys);
    int rowsAfter = rows();
    typing = false;
    flood.join();

    std::printf("%d rows arrived while typing (%u runs of 500 messages sent)\n", rowsAfter - rowsTyping,
                static_cast<unsigned>(runs));
    PrintAnswers("at rest", atRest);
    PrintAnswers("while capturing", flooded);
    std::fflush(stdout);
    PostMessageW(frame, WM_COMMAND, 57665, 0);  // File, Exit
    vistrel.WaitForExit(20000);
    helper.Ask("quit", 5000);
    return !atRest.empty() && !flooded.empty() && rowsAfter > rowsTyping ? 0 : 1;
}

int wmain(int argc, wchar_t** argv) {
    Settings::Instance().warnBeforeClearingMessages = false;
    unsigned rows = argc > 1 ? static_cast<unsigned>(std::wcstoul(argv[1], nullptr, 10)) : 1000000;
    int status = FindInRows(rows);
    return TypeWhileCapturing() != 0 ? 1 : status;
}
