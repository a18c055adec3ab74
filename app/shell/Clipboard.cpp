#include "Clipboard.h"
#include <cstring>
#include <string>
#include "Application.h"
#include "MdiFrame.h"

namespace {
std::string Utf8Of(const WString& text) {
    int length = text.GetLength();
    if (length == 0) return std::string();
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, &utf8[0], bytes, nullptr, nullptr);
    return utf8;
}

// A movable block holding the bytes and a terminating zero, or null.
HGLOBAL MovableCopy(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!block) return nullptr;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(target, bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(block);
    return block;
}

HWND ClipboardOwner() {
    Application* application = Application::Current();
    MdiFrame* frame = application ? application->MainFrame() : nullptr;
    return frame ? frame->Handle() : nullptr;
}
}  // namespace

bool CopyTextToClipboard(UINT format, const WString& text) {
    if (!OpenClipboard(ClipboardOwner())) return false;
    EmptyClipboard();
    HGLOBAL block = MovableCopy(Utf8Of(text));
    // Once the clipboard accepts the block it owns it; otherwise it is ours to free.
    bool placed = block && SetClipboardData(format, block);
    if (block && !placed) GlobalFree(block);
    CloseClipboard();
    return placed;
}
