// Windows whose procedure decodes every message it receives, and its return
// value, the way the hook library does on a hooked thread: the parameters are
// the real ones the system or a caller passed.
#pragma once
#include <vector>
#include "DecoderTestSupport.h"

struct Record {
    UINT message;
    bool isReturn;
    Decoded decoded;
};

class MessageRecorder {
public:
    explicit MessageRecorder(CMessageDecoder& decoder);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // A window of the recorder's own class, wide or ANSI; the recorder destroys
    // it when it goes, if nobody did before.
    HWND Create(const wchar_t* title, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr,
                int x = 10, int y = 20, int width = 300, int height = 200, bool ansi = false,
                void* createParams = nullptr);
    // Records the messages of an existing window (a control) from now on.
    void Watch(HWND window);

    void Clear() { records_.clear(); }
    const std::vector<Record>& Records() const { return records_; }
    // The first record of a message, in or returned; null when none came.
    const Decoded* Find(UINT message, bool isReturn = false) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CMessageDecoder& decoder_;
    std::vector<Record> records_;
    std::vector<HWND> created_;
};
