// CaptureTarget: the program whose windows a test or benchmark watches.
//   create TITLE [hidden]     -> hex handle of a new top-level window
//   spin HWND MSG MS          -> how many times MSG was sent to HWND and handled in MS milliseconds
//   copydata WATCHER MS       -> how many times two captured-message packets were sent to WATCHER in MS ms
//   burst HWND MSG COUNT      -> COUNT after sending MSG COUNT times to HWND, wParam counting from 0
//   road-reserve PID WATCHER  -> "reserved" once room is reserved on the packet road of watcher window
//                                WATCHER of process PID and never committed (the test then kills this process)
//   road-garbage PID WATCHER SEED -> "ok" once that road's ring and positions are filled with noise
//   and the window commands of every helper (CommandLoop.h)
// Its windows never look at the lParam of WM_MOVING, so a test may send any
// value there to see what the hook library does with it.
#include <memory>
#include <vector>
#include "CommandLoop.h"
#include "PacketRoadWriter.h"
#include "PacketWriter.h"

namespace {
const wchar_t kClassName[] = L"CaptureTargetWindow";
UINT g_countedMessage;  // the message that "spin" sends
unsigned long long g_handled;

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_countedMessage) ++g_handled;
    if (message == WM_MOVING) return TRUE;
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterTargetClass() {
    WNDCLASSEXW wc = {sizeof wc};
    wc.lpfnWndProc = TargetWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

unsigned long long Spin(HWND window, UINT message, DWORD milliseconds) {
    g_countedMessage = message;
    g_handled = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) SendMessageW(window, message, 0, MAKELPARAM(640, 480));
    g_countedMessage = 0;
    return g_handled;
}

// The two packets that capturing one WM_SIZE produces: the message and its return value.
std::vector<BYTE> SizePacket(bool isReturn) {
    PacketFields fields;
    fields.window = reinterpret_cast<HWND>(0x1234);
    fields.known = true;
    fields.message = WM_SIZE;
    fields.lParam = MAKELPARAM(640, 480);
    fields.groupMask = 0x21;
    fields.family = 1;
    fields.isReturn = isReturn;
    GetSystemTime(&fields.time);
    const wchar_t message[] = L"Style: SIZE_RESTORED\0Width: 640\0Height: 480";
    const wchar_t result[] = L"Return: 0x00000000";
    return isReturn ? BuildCapturedPacket(fields, L"WM_SIZE", result, sizeof result / sizeof *result, 1)
                    : BuildCapturedPacket(fields, L"WM_SIZE", message, sizeof message / sizeof *message, 3);
}

unsigned long long SendPackets(HWND watcher, DWORD milliseconds) {
    std::vector<BYTE> packets[2] = {SizePacket(false), SizePacket(true)};
    unsigned long long rounds = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        for (std::vector<BYTE>& packet : packets) {
            COPYDATASTRUCT copyData = {CAPTURE_PACKET_DATA, static_cast<DWORD>(packet.size()), packet.data()};
            DWORD_PTR reply;
            SendMessageTimeoutW(watcher, WM_COPYDATA, 0x1234, reinterpret_cast<LPARAM>(&copyData), SMTO_ABORTIFHUNG,
                                100, &reply);
        }
        ++rounds;
    }
    return rounds;
}

unsigned long long Burst(HWND window, UINT message, unsigned long long count) {
    for (unsigned long long index = 0; index < count; ++index) SendMessageW(window, message, index, 0);
    return count;
}

// Another watcher's road, opened as any process of the desktop may.
std::unique_ptr<OpenedRoad> ForeignRoad(std::istringstream& in) {
    DWORD process = 0;
    in >> process;
    uint32_t watcher = static_cast<uint32_t>(ReadHex(in));
    return std::make_unique<OpenedRoad>(process, watcher);
}

// Noise over the ring, and positions that leave some of it to be read.
void FillWithNoise(BYTE* view, unsigned seed) {
    for (uint32_t at = 0; at < road::kCapacity; ++at) {
        seed = seed * 1103515245u + 12345u;
        view[road::kHeaderBytes + at] = static_cast<BYTE>(seed >> 16);
    }
    auto* header = reinterpret_cast<road::RoadHeader*>(view);
    LONG64 read = road::Read64(&header->read);
    InterlockedExchange64(&header->reserved, read + 64 * road::kRecordAlign);
}

bool Run(const std::string& verb, std::istringstream& in) {
    if (verb == "create") {
        std::string title, hidden;
        in >> title >> hidden;
        DWORD style = WS_OVERLAPPEDWINDOW | (hidden == "hidden" ? 0 : WS_VISIBLE);
        HWND window = CreateWindowExW(0, kClassName, WidenUtf8(title).c_str(), style, 40, 40, 300, 200, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        AnswerHex(reinterpret_cast<ULONG_PTR>(window));
    } else if (verb == "spin") {
        HWND window = ReadWindow(in);
        UINT message = static_cast<UINT>(ReadHex(in));
        DWORD milliseconds = 0;
        in >> milliseconds;
        AnswerNumber(Spin(window, message, milliseconds));
    } else if (verb == "copydata") {
        HWND watcher = ReadWindow(in);
        DWORD milliseconds = 0;
        in >> milliseconds;
        AnswerNumber(SendPackets(watcher, milliseconds));
    } else if (verb == "burst") {
        HWND window = ReadWindow(in);
        UINT message = static_cast<UINT>(ReadHex(in));
        unsigned long long count = 0;
        in >> count;
        AnswerNumber(Burst(window, message, count));
    } else if (verb == "road-reserve") {
        std::unique_ptr<OpenedRoad> foreign = ForeignRoad(in);
        bool reserved = foreign->Writable() && foreign->Writer().ReserveWithoutCommit(road::kPacketRecord, 200);
        AnswerLine(reserved ? "reserved" : "failed");
        if (reserved) Sleep(INFINITE);
    } else if (verb == "road-garbage") {
        std::unique_ptr<OpenedRoad> foreign = ForeignRoad(in);
        unsigned seed = 0;
        in >> seed;
        if (foreign->View()) FillWithNoise(foreign->View(), seed);
        AnswerLine(foreign->View() ? "ok" : "failed");
    } else {
        return RunWindowCommand(verb, in);
    }
    return true;
}
}  // namespace

int wmain() {
    RegisterTargetClass();
    return RunCommandLoop(Run);
}
