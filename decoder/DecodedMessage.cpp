#include "DecodedMessage.h"
#include <cstdarg>
#include <cwchar>
#include "LineFormat.h"

namespace {
constexpr size_t kFirstScratchUnits = 512;
constexpr size_t kMostScratchUnits = 1u << 24;  // a line longer than this is cut
// Room for the lines of nearly every message, taken at the first line, so the
// lines grow without moving.
constexpr size_t kUsualLineUnits = 256;

// Formats into buffer with the C library; false when the line needs more
// than size - 2 units.
bool FormatInto(wchar_t* buffer, size_t size, const wchar_t* format, va_list args) {
    va_list attempt;
    va_copy(attempt, args);
    int written = _vsnwprintf(buffer, size - 1, format, attempt);
    va_end(attempt);
    if (written < 0 || static_cast<size_t>(written) >= size - 1) return false;
    buffer[written] = 0;
    return true;
}
}  // namespace

DecodedMessage::DecodedMessage(WPARAM wParam, LPARAM lParam, HWND window, UINT message, bool posted)
    : posted(posted), window(window), message(message), wParam(wParam), lParam(lParam), windowInfo_(window) {}

void DecodedMessage::AddLine(const wchar_t* text) {
    if (!text) text = L"";
    if (lines_.capacity() == 0) lines_.reserve(kUsualLineUnits);
    lines_.insert(lines_.end(), text, text + wcslen(text) + 1);
    ++lineCount_;
}

void DecodedMessage::AddFormattedLine(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    AddFormattedLineV(format, args);
    va_end(args);
}

// A usual line is formatted on the stack; only a long one takes memory.
void DecodedMessage::AddFormattedLineV(const wchar_t* format, va_list args) {
    wchar_t usual[kFirstScratchUnits];
    LineFormatResult quick = FormatLine(usual, kFirstScratchUnits, format, args);
    if (quick == LineFormatResult::Written ||
        (quick == LineFormatResult::NotHandled && FormatInto(usual, kFirstScratchUnits, format, args))) {
        AddLine(usual);
        return;
    }
    std::vector<wchar_t> scratch(kFirstScratchUnits * 2);
    while (!FormatInto(scratch.data(), scratch.size(), format, args)) {
        if (scratch.size() >= kMostScratchUnits) {
            scratch.back() = 0;
            break;
        }
        scratch.resize(scratch.size() * 2);
    }
    AddLine(scratch.data());
}

void DecodedMessage::AddResultLine(bool success) { AddLine(success ? L"Return: Success" : L"Return: Failed"); }

void DecodedMessage::AddTrueFalseLine(const wchar_t* label, bool value) {
    AddFormattedLine(value ? L"%s: True" : L"%s: False", label);
}

void DecodedMessage::AddDefaultParamLines() {
    AddFormattedLine(L"wParam: 0x%08I64x", Hex64(wParam));
    AddFormattedLine(L"lParam: 0x%08I64x", Hex64(lParam));
}

void DecodedMessage::AddDefaultReturnLine(LRESULT result) { AddFormattedLine(L"Return: 0x%08I64x", Hex64(result)); }

void DecodedMessage::AddUnreadableLine(const wchar_t* what, ULONG_PTR address) {
    AddFormattedLine(L"%s: unreadable at 0x%08I64x", what, Hex64(address));
}

void DecodedMessage::SetName(const wchar_t* text) {
    if (!text) text = L"";
    // Only the name's own units: a copy padded to the buffer's end would
    // write half a kilobyte per message.
    size_t length = wcsnlen(text, kNameUnits - 1);
    wmemcpy(name_, text, length);
    name_[length] = 0;
}

std::vector<WString> DecodedMessage::Lines() const {
    std::vector<WString> lines;
    for (size_t at = 0; at < lines_.size();) {
        const wchar_t* line = &lines_[at];
        size_t length = wcslen(line);
        lines.push_back(WString(line, static_cast<int>(length)));
        at += length + 1;
    }
    return lines;
}
