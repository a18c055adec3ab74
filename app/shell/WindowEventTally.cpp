/*
 * Publishes window events as properties of the frame. Each Note raises the kind's count and stores
 * the window in the next slot of an 8-slot ring. Detach removes every one of those properties from
 * the frame.
 */
#include "WindowEventTally.h"
#include "WString.h"

namespace {
const wchar_t* const kKindNames[WindowEventTally::kKindCount] = {L"creating", L"created", L"destroyed",
                                                                 L"shown",    L"hidden",  L"textchanged"};
}

const wchar_t* WindowEventTally::KindName(Kind kind) { return kKindNames[kind]; }

void WindowEventTally::Note(Kind kind, HWND window) {
    if (!frame_) return;
    // The slot comes from the count before the increment, so the tenth event of a kind (count 9)
    // lands in slot 1 and overwrites the second.
    int slot = static_cast<int>(counts_[kind] % kRecent);
    ++counts_[kind];
    SetPropW(frame_, WString::Formatted(L"Vistrel-%s-%d", kKindNames[kind], slot), window);
    SetPropW(frame_, WString::Formatted(L"Vistrel-events-%s", kKindNames[kind]), reinterpret_cast<HANDLE>(counts_[kind]));
}

void WindowEventTally::Detach() {
    if (!frame_) return;
    for (int kind = 0; kind < kKindCount; ++kind) {
        RemovePropW(frame_, WString::Formatted(L"Vistrel-events-%s", kKindNames[kind]));
        for (int index = 0; index < kRecent; ++index)
            RemovePropW(frame_, WString::Formatted(L"Vistrel-%s-%d", kKindNames[kind], index));
    }
    // From here on Note does nothing until Attach gives a frame again.
    frame_ = nullptr;
}
