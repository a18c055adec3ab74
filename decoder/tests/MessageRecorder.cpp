/*
 * Records the decoded form of each message that reaches chosen windows of this process, first on
 * its way in and then with its return value. One recorder at a time is current, held in a
 * file-level pointer. Its shared Procedure serves windows made by Create from the two classes
 * registered here, and existing windows subclassed by Watch, whose old procedure is kept in a
 * window property. Procedure decodes the incoming message, runs the old or default procedure, then
 * decodes the return value and appends both records in that order; Find looks them up.
 */
#include "MessageRecorder.h"

namespace {
MessageRecorder* current = nullptr;
const wchar_t kWideClass[] = L"DecoderRecordedWindow";
const char kAnsiClass[] = "DecoderRecordedAnsiWindow";
const wchar_t kOriginalProcedure[] = L"DecoderRecorderOriginal";

void RegisterClasses(WNDPROC procedure) {
    // The classes are registered once per process, with the procedure given on the first call.
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSW wide = {};
    wide.lpfnWndProc = procedure;
    wide.hInstance = GetModuleHandleW(nullptr);
    wide.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wide.lpszClassName = kWideClass;
    RegisterClassW(&wide);
    WNDCLASSA ansi = {};
    ansi.lpfnWndProc = procedure;
    ansi.hInstance = GetModuleHandleW(nullptr);
    ansi.lpszClassName = kAnsiClass;
    RegisterClassA(&ansi);
}

LRESULT CallOriginal(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcedure));
    // Windows made by Create have no saved procedure and fall back to the default one of their
    // character set.
    if (original) return CallWindowProcW(original, window, message, wParam, lParam);
    return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                   : DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

MessageRecorder::MessageRecorder(CMessageDecoder& decoder) : decoder_(decoder) {
    RegisterClasses(Procedure);
    current = this;
}

MessageRecorder::~MessageRecorder() {
    for (HWND window : created_) {
        if (IsWindow(window)) DestroyWindow(window);
    }
    current = nullptr;
}

HWND MessageRecorder::Create(const wchar_t* title, DWORD style, HWND parent, int x, int y, int width, int height,
                             bool ansi, void* createParams) {
    // Each UTF-16 unit is converted to char, so only titles in the single-byte range pass
    // unchanged to the ANSI class.
    std::string narrow(title, title + wcslen(title));
    HWND window = ansi ? CreateWindowExA(0, kAnsiClass, narrow.c_str(), style, x, y, width, height, parent, nullptr,
                                         GetModuleHandleW(nullptr), createParams)
                       : CreateWindowExW(0, kWideClass, title, style, x, y, width, height, parent, nullptr,
                                         GetModuleHandleW(nullptr), createParams);
    if (window) created_.push_back(window);
    return window;
}

void MessageRecorder::Watch(HWND window) {
    LONG_PTR original = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
    SetPropW(window, kOriginalProcedure, reinterpret_cast<HANDLE>(original));
}

const Decoded* MessageRecorder::Find(UINT message, bool isReturn) const {
    for (const Record& record : records_) {
        if (record.message == message && record.isReturn == isReturn) return &record.decoded;
    }
    return nullptr;
}

LRESULT CALLBACK MessageRecorder::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageRecorder* recorder = current;
    if (!recorder) return CallOriginal(window, message, wParam, lParam);
    {
        DecodedMessage in(wParam, lParam, window, message, false);
        recorder->decoder_.Decode(in);
        recorder->records_.push_back({message, false, Capture(in)});
    }
    LRESULT result = CallOriginal(window, message, wParam, lParam);
    // The property is removed only after the window's last message has run.
    if (message == WM_NCDESTROY) RemovePropW(window, kOriginalProcedure);
    DecodedMessage out(wParam, lParam, window, message, false);
    recorder->decoder_.DecodeReturnValue(out, result);
    recorder->records_.push_back({message, true, Capture(out)});
    return result;
}
