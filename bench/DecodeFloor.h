// What decoding one message costs at least on this machine now, the floor
// that the decoder and capture benchmarks compare against: a decoded message
// with its two parameter lines, nothing looked up or read.
#pragma once
#include <windows.h>
#include <algorithm>
#include "BenchClock.h"
#include "DecodedMessage.h"

// Nanoseconds per call of work: the median of a few rounds, so that a round
// that another process on the machine slowed down does not count.
template <typename Work>
double MedianNs(Work work, int eachRound = 10000) {
    const int kRounds = 5;
    double rounds[kRounds];
    for (double& round : rounds) {
        double start = NowMs();
        for (int i = 0; i < eachRound; ++i) work();
        round = (NowMs() - start) * 1e6 / eachRound;
    }
    std::sort(rounds, rounds + kRounds);
    return rounds[kRounds / 2];
}

inline LRESULT CALLBACK PlainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window of this process whose class no decoder knows.
inline HWND MakePlainWindow(const wchar_t* className) {
    WNDCLASSW plain = {};
    plain.lpfnWndProc = PlainWindowProcedure;
    plain.hInstance = GetModuleHandleW(nullptr);
    plain.lpszClassName = className;
    RegisterClassW(&plain);
    return CreateWindowExW(0, className, L"Bench", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           plain.hInstance, nullptr);
}

inline double DecodeFloorNs(HWND window) {
    return MedianNs([&] {
        DecodedMessage message(0x1234, 0x5678, window, WM_USER, false);
        message.AddDefaultParamLines();
    });
}
