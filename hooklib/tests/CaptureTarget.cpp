// CaptureTarget: the program whose windows a test or benchmark watches.
//   create TITLE [hidden]     -> hex handle of a new top-level window
//   spin HWND MSG MS          -> how many times MSG was sent to HWND and handled in MS milliseconds
//   copydata WATCHER MS       -> how many times two captured-message packets were sent to WATCHER in MS ms
//   classed CLASS TITLE       -> hex handle of a new top-level window of that class name (registered here)
//   mixed HWND N MSG...       -> "ok" after sending N messages, cycling through the given ones (in hex)
//   send-times HWND N MSG...  -> "P50 P99": nanoseconds that one SendMessage of N took, cycling through the
//                                given messages (in hex), at the median and the 99th percentile
//   load PATH                 -> "ok" or "failed": loads a library into this process
//   free NAME                 -> "ok" or "failed": frees a library loaded by "load"
//   module NAME               -> "1" while a module of that name is loaded, else "0"
//   committed                 -> bytes of private memory committed in this process
//   cycle HWND WATCHER N PATH -> how many of N cycles ended with the library unloaded; each cycle loads
//                                the hook library, makes WATCHER its watcher window, installs the hooks,
//                                has HWND watched and sends it a key and a style change, removes the
//                                hooks and frees the library
//   burst-count HWND MSG COUNT -> COUNT after sending MSG COUNT times to HWND, wParam counting from 0
//   apart HWND MSG L1 L2 US   -> microseconds between two sends of MSG to HWND (lParam L1, then L2, in
//                                hex), the second started US microseconds or more after the first returned
//   road-reserve WATCHER      -> "reserved" once room is reserved on the packet road of watcher window
//                                WATCHER and never committed (the test then kills this process)
//   road-garbage WATCHER SEED -> "ok" once that road's ring and positions are filled with noise
//   road-misalign WATCHER ROUNDS -> "ok" after setting both positions of that road 8 bytes short of the
//                                next lap ROUNDS times, 10 ms apart
//   road-jam WATCHER          -> "jammed N": one record begun and left unfinished, then N small committed
//                                records until the road is full
//   road-finish               -> "written" or "dropped": finishes the record road-jam left
//   road-flood WATCHER MS     -> how many valid records were written to that road in MS milliseconds
//   road-noise WATCHER MS     -> how many times the whole road (header, ring, guard) was written over with
//                                random bytes in MS milliseconds
//   squat NAME                -> "ok" once a file mapping of that name exists, made by this process
//   and the window commands of every helper (CommandLoop.h)
// Its windows never look at the lParam of WM_MOVING, so a test may send any
// value there to see what the hook library does with it.
#include <algorithm>
#include <memory>
#include <vector>
#include "CommandLoop.h"
#include "HookApi.h"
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

void RegisterTargetClass(const wchar_t* name = kClassName) {
    WNDCLASSEXW wc = {sizeof wc};
    wc.lpfnWndProc = TargetWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

HWND CreateTargetWindow(const wchar_t* className, const std::wstring& title, DWORD style) {
    return CreateWindowExW(0, className, title.c_str(), style, 40, 40, 300, 200, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void Burst(HWND window, const std::vector<UINT>& messages, unsigned total) {
    for (unsigned sent = 0; sent < total && !messages.empty(); ++sent) {
        SendMessageW(window, messages[sent % messages.size()], 0, 0);
    }
}

// Each send timed on its own, so that what a hook adds to one message shows
// in the spread as well as in the middle.
std::string SendTimes(HWND window, const std::vector<UINT>& messages, unsigned total) {
    if (messages.empty() || total == 0) return "0 0";
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ns(total);
    for (unsigned sent = 0; sent < total; ++sent) {
        LARGE_INTEGER before, after;
        QueryPerformanceCounter(&before);
        SendMessageW(window, messages[sent % messages.size()], 0, MAKELPARAM(640, 480));
        QueryPerformanceCounter(&after);
        ns[sent] = 1e9 * static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart);
    }
    std::sort(ns.begin(), ns.end());
    return std::to_string(static_cast<long long>(ns[total / 2])) + " " +
           std::to_string(static_cast<long long>(ns[std::min<size_t>(total - 1, total * 99 / 100)]));
}

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

bool CycleLibrary(const std::wstring& path, HWND window, HWND watcher) {
    HMODULE library = LoadLibraryW(path.c_str());
    if (!library) return false;
    auto setWatcherWindow = reinterpret_cast<SetWatcherWindowFn>(GetProcAddress(library, "SetWatcherWindow"));
    auto setHooks = reinterpret_cast<SetHooksFn>(GetProcAddress(library, "SetHooks"));
    if (setWatcherWindow && setHooks) {
        setWatcherWindow(watcher);
        setHooks(library, TRUE);
        PostMessageW(window, RegisterWindowMessageW(ADD_WATCH_MESSAGE_NAME), 0, 0);
        PumpPending();
        SendMessageW(window, WM_KEYDOWN, 'A', 0x1e0001);
        STYLESTRUCT styles = {WS_OVERLAPPED, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
        SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&styles));
        setHooks(library, FALSE);
    }
    FreeLibrary(library);
    return GetModuleHandleW(path.c_str()) == nullptr;
}

// What the process has committed for itself: heaps, stacks, private mappings.
unsigned long long CommittedPrivateBytes() {
    unsigned long long total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const BYTE* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    }
    return total;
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

// A watcher's road, opened as any process of the desktop may.
std::unique_ptr<OpenedRoad> ForeignRoad(std::istringstream& in) { return std::make_unique<OpenedRoad>(ReadWindow(in)); }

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

// The record road-jam left unfinished, and the road it lies on.
std::unique_ptr<OpenedRoad> g_jammedRoad;
PacketRoadWriter::Pending g_jammed;
const std::vector<BYTE> kJammedPayload(256, 0xAB);
std::vector<HANDLE> g_squatted;

// Positions 8 bytes short of the next lap: a record header written there
// would run past the ring's end.
bool Misalign(OpenedRoad& foreign, unsigned rounds) {
    auto* header = reinterpret_cast<road::RoadHeader*>(foreign.View());
    if (!header) return false;
    for (unsigned round = 0; round < rounds; ++round) {
        LONG64 read = road::Read64(&header->read);
        LONG64 bad = (read / road::kCapacity + 1) * road::kCapacity - 8;
        InterlockedExchange64(&header->reserved, bad);
        InterlockedExchange64(&header->read, bad);
        Sleep(10);
    }
    return true;
}

// Small committed records until nothing more fits, behind one left unfinished.
unsigned Jam(std::unique_ptr<OpenedRoad> foreign) {
    if (!foreign->Writable() ||
        !foreign->Writer().Begin(road::kPacketRecord, kJammedPayload.data(),
                                 static_cast<uint32_t>(kJammedPayload.size()), 0, g_jammed))
        return 0;
    road::RoadLoss nothing = {0, 0};
    unsigned filled = 0;
    for (PacketRoadWriter::Pending room;
         foreign->Writer().Begin(road::kLossRecord, &nothing, sizeof nothing, 0, room); ++filled)
        foreign->Writer().Finish(room, &nothing);
    g_jammedRoad = std::move(foreign);
    return filled;
}

// Valid packets for a window nobody watches, as fast as they go.
unsigned long long Flood(OpenedRoad& foreign, DWORD milliseconds) {
    if (!foreign.Writable()) return 0;
    PacketFields fields;
    fields.window = reinterpret_cast<HWND>(0x7FFE0010);
    fields.message = WM_SIZE;
    GetSystemTime(&fields.time);
    const wchar_t lines[] = L"Width: 1\0Height: 2";
    std::vector<BYTE> packet = BuildCapturedPacket(fields, L"WM_SIZE", lines, sizeof lines / sizeof *lines, 2);
    unsigned long long written = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        for (int i = 0; i < 256; ++i)
            written += foreign.Writer().Write(road::kPacketRecord, packet.data(), static_cast<uint32_t>(packet.size()),
                                              0) == PacketRoadWriter::Outcome::Written;
    }
    return written;
}

// Random bytes over everything the mapping holds, again and again.
unsigned long long Noise(OpenedRoad& foreign, DWORD milliseconds) {
    BYTE* view = foreign.View();
    if (!view) return 0;
    unsigned long long rounds = 0;
    uint64_t seed = GetTickCount() | 1;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        for (uint32_t at = 0; at + 8 <= road::kMappingBytes; at += 8) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            memcpy(view + at, &seed, 8);
        }
        ++rounds;
        Sleep(1);
    }
    return rounds;
}

bool Run(const std::string& verb, std::istringstream& in) {
    if (verb == "create") {
        std::string title, hidden;
        in >> title >> hidden;
        DWORD style = WS_OVERLAPPEDWINDOW | (hidden == "hidden" ? 0 : WS_VISIBLE);
        AnswerHex(reinterpret_cast<ULONG_PTR>(CreateTargetWindow(kClassName, WidenUtf8(title), style)));
    } else if (verb == "classed") {
        std::string className, title;
        in >> className >> title;
        std::wstring wideClass = WidenUtf8(className);
        RegisterTargetClass(wideClass.c_str());
        HWND window = CreateTargetWindow(wideClass.c_str(), WidenUtf8(title), WS_OVERLAPPEDWINDOW);
        AnswerHex(reinterpret_cast<ULONG_PTR>(window));
    } else if (verb == "mixed") {
        HWND window = ReadWindow(in);
        unsigned total = 0;
        in >> std::dec >> total;
        std::vector<UINT> messages;
        for (unsigned message; in >> std::hex >> message;) messages.push_back(message);
        Burst(window, messages, total);
        AnswerLine("ok");
    } else if (verb == "send-times") {
        HWND window = ReadWindow(in);
        unsigned total = 0;
        in >> std::dec >> total;
        std::vector<UINT> messages;
        for (unsigned message; in >> std::hex >> message;) messages.push_back(message);
        AnswerLine(SendTimes(window, messages, total));
    } else if (verb == "load") {
        AnswerLine(LoadLibraryW(WidenUtf8(RestOf(in)).c_str()) ? "ok" : "failed");
    } else if (verb == "free") {
        HMODULE module = GetModuleHandleW(WidenUtf8(RestOf(in)).c_str());
        AnswerLine(module && FreeLibrary(module) ? "ok" : "failed");
    } else if (verb == "module") {
        AnswerLine(GetModuleHandleW(WidenUtf8(RestOf(in)).c_str()) ? "1" : "0");
    } else if (verb == "cycle") {
        HWND window = ReadWindow(in);
        HWND watcher = ReadWindow(in);
        unsigned cycles = 0, unloaded = 0;
        in >> std::dec >> cycles;
        std::wstring path = WidenUtf8(RestOf(in));
        for (unsigned cycle = 0; cycle < cycles; ++cycle) unloaded += CycleLibrary(path, window, watcher);
        AnswerNumber(unloaded);
    } else if (verb == "committed") {
        AnswerNumber(CommittedPrivateBytes());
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
    } else if (verb == "apart") {
        HWND window = ReadWindow(in);
        UINT message = static_cast<UINT>(ReadHex(in));
        LPARAM first = static_cast<LPARAM>(ReadHex(in)), second = static_cast<LPARAM>(ReadHex(in));
        unsigned long long gap = 0;
        in >> std::dec >> gap;
        LARGE_INTEGER frequency, sent, now;
        QueryPerformanceFrequency(&frequency);
        SendMessageW(window, message, 0, first);
        QueryPerformanceCounter(&sent);
        do QueryPerformanceCounter(&now);
        while (static_cast<unsigned long long>(now.QuadPart - sent.QuadPart) * 1000000 / frequency.QuadPart < gap);
        SendMessageW(window, message, 0, second);
        AnswerNumber(static_cast<unsigned long long>(now.QuadPart - sent.QuadPart) * 1000000 / frequency.QuadPart);
    } else if (verb == "burst-count") {
        HWND window = ReadWindow(in);
        UINT message = static_cast<UINT>(ReadHex(in));
        unsigned long long count = 0;
        in >> count;
        AnswerNumber(Burst(window, message, count));
    } else if (verb == "road-reserve") {
        std::unique_ptr<OpenedRoad> foreign = ForeignRoad(in);
        BYTE payload[200] = {};
        PacketRoadWriter::Pending pending;
        bool reserved = foreign->Writable() && foreign->Writer().Begin(road::kPacketRecord, payload, 200, 0, pending);
        AnswerLine(reserved ? "reserved" : "failed");
        if (reserved) Sleep(INFINITE);
    } else if (verb == "road-garbage") {
        std::unique_ptr<OpenedRoad> foreign = ForeignRoad(in);
        unsigned seed = 0;
        in >> seed;
        if (foreign->View()) FillWithNoise(foreign->View(), seed);
        AnswerLine(foreign->View() ? "ok" : "failed");
    } else if (verb == "road-misalign") {
        std::unique_ptr<OpenedRoad> foreign = ForeignRoad(in);
        unsigned rounds = 0;
        in >> std::dec >> rounds;
        AnswerLine(Misalign(*foreign, rounds) ? "ok" : "failed");
    } else if (verb == "road-jam") {
        AnswerLine("jammed " + std::to_string(Jam(ForeignRoad(in))));
    } else if (verb == "road-finish") {
        bool written = g_jammedRoad &&
                       g_jammedRoad->Writer().Finish(g_jammed, kJammedPayload.data()) == PacketRoadWriter::Outcome::Written;
        g_jammedRoad.reset();
        AnswerLine(written ? "written" : "dropped");
    } else if (verb == "road-flood" || verb == "road-noise") {
        std::unique_ptr<OpenedRoad> foreign = ForeignRoad(in);
        DWORD milliseconds = 0;
        in >> std::dec >> milliseconds;
        AnswerNumber(verb == "road-flood" ? Flood(*foreign, milliseconds) : Noise(*foreign, milliseconds));
    } else if (verb == "squat") {
        HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, road::kMappingBytes,
                                            WidenUtf8(RestOf(in)).c_str());
        if (mapping) g_squatted.push_back(mapping);
        AnswerLine(mapping ? "ok" : "failed");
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
