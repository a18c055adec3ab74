/*
 * Implements a reference-counted, copy-on-write UTF-16 string. chars_ points at the characters,
 * which sit just after a Data header holding the share count, length, capacity and a cached ANSI
 * copy. Copies share one block and raise its count. Every change goes through GetBuffer, which
 * calls MakeWritable to give this string its own block of enough capacity and drop the ANSI cache;
 * ReleaseBuffer then sets the length and writes the terminator. Empty strings point at one static
 * buffer whose negative count keeps it out of counting and freeing.
 */
#include "WString.h"
#include <cwchar>
#include <cwctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {
// The shared, never-freed empty buffer: header then one terminating zero.
struct EmptyBuffer {
    // The field order matches Data, so Header() of the terminator lands on this struct; a count of
    // -1 makes every copy skip the increment and every Release skip the free.
    volatile LONG refs = -1;
    int length = 0;
    int capacity = 0;
    char* narrow = nullptr;
    wchar_t terminator[2] = {0, 0};
};
EmptyBuffer g_empty;

int WideLength(const wchar_t* text) { return static_cast<int>(wcslen(text)); }

bool IsResourceId(const wchar_t* text) {
    // Pointers below 0x10000 (MAKEINTRESOURCE values, and null) are treated as no text and are
    // never read.
    return reinterpret_cast<ULONG_PTR>(text) < 0x10000;
}
}  // namespace

wchar_t* WString::EmptyChars() { return g_empty.terminator; }

WString::Data* WString::Allocate(int capacity) {
    // One block holds the header and capacity + 1 units, the extra one for the terminator; for
    // example, capacity 10 asks for sizeof(Data) + 22 bytes.
    void* block = std::malloc(sizeof(Data) + (static_cast<size_t>(capacity) + 1) * sizeof(wchar_t));
    if (!block) throw std::bad_alloc();
    Data* data = static_cast<Data*>(block);
    data->refs = 1;
    data->length = 0;
    data->capacity = capacity;
    data->narrow = nullptr;
    data->Chars()[0] = 0;
    return data;
}

WString::WString() : chars_(EmptyChars()) {}

WString::WString(const wchar_t* text) : chars_(EmptyChars()) {
    // wcslen gives the count, so the terminator is not copied; Assign writes its own.
    if (!IsResourceId(text)) Assign(text, WideLength(text));
}

WString::WString(const wchar_t* text, int count) : chars_(EmptyChars()) {
    if (!IsResourceId(text) && count > 0) Assign(text, count);
}

WString::WString(const char* ansi) : WString(ansi, ansi ? static_cast<int>(strlen(ansi)) : 0) {}

WString::WString(const char* ansi, int count) : chars_(EmptyChars()) {
    if (!ansi || count <= 0) return;
    // With an explicit count the conversion does not include a terminator, so units is exactly the
    // number of UTF-16 units to store.
    int units = MultiByteToWideChar(CP_ACP, 0, ansi, count, nullptr, 0);
    if (units <= 0) return;
    wchar_t* buffer = GetBuffer(units);
    MultiByteToWideChar(CP_ACP, 0, ansi, count, buffer, units);
    ReleaseBuffer(units);
}

WString::WString(const WString& other) : chars_(other.chars_) {
    // The shared empty buffer has a negative count and is never counted.
    if (Header()->refs > 0) InterlockedIncrement(&Header()->refs);
}

// The source is left pointing at the empty buffer, so its destructor frees nothing.
WString::WString(WString&& other) noexcept : chars_(other.chars_) { other.chars_ = EmptyChars(); }

WString::~WString() { Release(); }

void WString::Release() {
    Data* data = Header();
    // Only the last owner of a real block frees it, together with its ANSI cache.
    if (data->refs > 0 && InterlockedDecrement(&data->refs) == 0) {
        std::free(data->narrow);
        std::free(data);
    }
    // Resetting to the empty buffer makes a second Release, or the destructor after a move,
    // harmless.
    chars_ = EmptyChars();
}

WString& WString::operator=(const WString& other) {
    // Copy and swap: the temporary takes over the old block and releases it when it goes out of
    // scope, so assigning a string to itself or to a sharer changes nothing.
    if (chars_ != other.chars_) {
        WString copy(other);
        std::swap(chars_, copy.chars_);
    }
    return *this;
}

WString& WString::operator=(WString&& other) noexcept {
    if (this != &other) {
        Release();
        chars_ = other.chars_;
        other.chars_ = EmptyChars();
    }
    return *this;
}

WString& WString::operator=(const wchar_t* text) {
    WString copy(text);
    std::swap(chars_, copy.chars_);
    return *this;
}

void WString::Assign(const wchar_t* text, int count) {
    wchar_t* buffer = GetBuffer(count);
    wmemmove(buffer, text, count);
    ReleaseBuffer(count);
}

// Makes the buffer private and large enough; keeps the current text.
void WString::MakeWritable(int minCapacity) {
    Data* data = Header();
    // The static empty buffer counts as shared, so the first write always allocates a real block.
    bool shared = data->refs > 1 || chars_ == EmptyChars();
    if (!shared && data->capacity >= minCapacity) {
        // Already private and large enough: only the ANSI cache is stale.
        ChangedText();
        return;
    }
    int capacity = minCapacity;
    // A private block grows to at least twice its capacity, so repeated appends reallocate rarely;
    // for example, capacity 10 asked for 11 becomes 20. A shared block is copied at exactly the
    // size asked for.
    if (!shared && capacity < data->capacity * 2) capacity = data->capacity * 2;
    Data* fresh = Allocate(capacity);
    fresh->length = data->length;
    // Copies length + 1 units so the terminator comes along.
    wmemcpy(fresh->Chars(), chars_, data->length + 1);
    // Drops this string's share of the old block only after the text has been copied out of it.
    Release();
    chars_ = fresh->Chars();
}

void WString::ChangedText() {
    Data* data = Header();
    if (data->narrow) {
        std::free(data->narrow);
        data->narrow = nullptr;
    }
}

wchar_t* WString::GetBuffer(int minLength) {
    // Never shrinks below the current length, so MakeWritable can always copy the existing text.
    if (minLength < GetLength()) minLength = GetLength();
    MakeWritable(minLength);
    return chars_;
}

void WString::ReleaseBuffer(int newLength) {
    // Nothing was allocated (GetBuffer was never called), and the static buffer must not be
    // written.
    if (chars_ == EmptyChars()) return;
    Data* data = Header();
    if (newLength < 0) newLength = WideLength(chars_);
    // A length past the capacity is cut to it, so the terminator always stays inside the block.
    if (newLength > data->capacity) newLength = data->capacity;
    data->length = newLength;
    chars_[newLength] = 0;
}

WString& WString::Append(const wchar_t* text, int count) {
    if (IsResourceId(text) || count <= 0) return *this;
    int length = GetLength();
    // The text may live inside this very buffer; keep it alive while we grow.
    WString keep;
    // The upper bound includes the terminator's position. The extra reference makes the block
    // count as shared, so GetBuffer copies into a fresh block and the source stays valid until the
    // move below.
    if (text >= chars_ && text <= chars_ + length) keep = *this;
    wchar_t* buffer = GetBuffer(length + count);
    wmemmove(buffer + length, text, count);
    ReleaseBuffer(length + count);
    return *this;
}

WString& WString::operator+=(const wchar_t* text) {
    return IsResourceId(text) ? *this : Append(text, WideLength(text));
}
WString& WString::operator+=(const WString& other) { return Append(other.chars_, other.GetLength()); }
WString& WString::operator+=(wchar_t ch) { return Append(&ch, 1); }

const char* WString::Ansi() const {
    Data* data = Header();
    // The empty string gets a literal, so nothing is allocated for it.
    if (chars_ == EmptyChars()) return "";
    if (data->narrow) return data->narrow;
    // The first call only measures; bytes excludes a terminator because the length is given
    // explicitly.
    int bytes = WideCharToMultiByte(CP_ACP, 0, chars_, data->length, nullptr, 0, nullptr, nullptr);
    char* narrow = static_cast<char*>(std::malloc(bytes + 1));
    // On an allocation failure the caller gets an empty string and nothing is cached, so a later
    // call tries again.
    if (!narrow) return "";
    WideCharToMultiByte(CP_ACP, 0, chars_, data->length, narrow, bytes, nullptr, nullptr);
    narrow[bytes] = 0;
    // Strings sharing a buffer may race to fill the cache: the first one wins.
    if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&data->narrow), narrow, nullptr)) {
        std::free(narrow);
    }
    // Returns the cached copy, whichever string stored it; it lives until the text changes or the
    // block is freed.
    return data->narrow;
}

bool WString::operator==(const WString& other) const {
    // The lengths are compared first, so wmemcmp never reads past the shorter text.
    return GetLength() == other.GetLength() && wmemcmp(chars_, other.chars_, GetLength()) == 0;
}

bool WString::EqualsNoCase(const wchar_t* other) const {
    // A null or resource-id argument is treated as the empty string.
    if (IsResourceId(other)) return IsEmpty();
    int length = WideLength(other);
    // Ordinal comparison with case ignored, with no locale rules applied.
    return length == GetLength() &&
           CompareStringOrdinal(chars_, length, other, length, TRUE) == CSTR_EQUAL;
}

void WString::FormatV(const wchar_t* format, va_list args) {
    // Doubles the buffer until the whole text fits.
    for (int size = 1024;; size *= 2) {
        va_list copy;
        // Each attempt consumes the arguments, so every try formats from a fresh copy.
        va_copy(copy, args);
        wchar_t* buffer = GetBuffer(size);
        int written = _vsnwprintf(buffer, size, format, copy);
        va_end(copy);
        // A truncated result comes back negative, or equal to size with no room left for a
        // terminator; only a count below size means the whole text and its terminator fit.
        if (written >= 0 && written < size) {
            ReleaseBuffer(written);
            return;
        }
        // The sizes run 1024, 2048 and so on up to 1 << 26 units, which is at most 17 attempts;
        // the last one keeps its first size - 1 units.
        if (size >= (1 << 26)) {  // a runaway format; keep what fits
            ReleaseBuffer(size - 1);
            return;
        }
    }
}

void WString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

WString WString::Formatted(const wchar_t* format, ...) {
    WString result;
    va_list args;
    va_start(args, format);
    result.FormatV(format, args);
    va_end(args);
    return result;
}

void WString::TrimRight() {
    int length = GetLength();
    while (length > 0 && iswspace(chars_[length - 1])) --length;
    if (length == GetLength()) return;
    // Makes the block private before ReleaseBuffer writes the new terminator, which would
    // otherwise cut every string that shares the block.
    GetBuffer(0);
    ReleaseBuffer(length);
}

void WString::TrimLeft() {
    int skip = 0;
    while (skip < GetLength() && iswspace(chars_[skip])) ++skip;
    if (skip > 0) Delete(0, skip);
}

void WString::Remove(wchar_t ch) {
    // Checking first avoids copying a shared block when there is nothing to remove.
    if (!wmemchr(chars_, ch, GetLength())) return;
    wchar_t* buffer = GetBuffer(0);
    int kept = 0;
    // GetLength still reports the old length here; ReleaseBuffer sets the new one after
    // compaction.
    for (int i = 0; i < GetLength(); ++i) {
        if (buffer[i] != ch) buffer[kept++] = buffer[i];
    }
    ReleaseBuffer(kept);
}

int WString::Replace(wchar_t ch, wchar_t newCh) {
    int count = 0;
    for (int i = 0; i < GetLength(); ++i) count += chars_[i] == ch;
    // Counting first means a string without matches, or a same-character swap, is never copied.
    if (count == 0 || ch == newCh) return count;
    wchar_t* buffer = GetBuffer(0);
    for (int i = 0; i < GetLength(); ++i) {
        if (buffer[i] == ch) buffer[i] = newCh;
    }
    return count;
}

int WString::Replace(const wchar_t* text, const wchar_t* newText) {
    // An empty pattern is refused because Find would match it at every position forever.
    if (IsResourceId(text) || !*text) return 0;
    if (IsResourceId(newText)) newText = L"";
    int oldLength = WideLength(text);
    WString result;
    int count = 0, start = 0;
    // Builds the result piece by piece; for example, "aXbX" with "X" replaced by "yy" appends "a",
    // "yy", "b", "yy", then the empty tail, giving "ayybyy" and a count of 2.
    for (int found; (found = Find(text, start)) >= 0; start = found + oldLength) {
        result.Append(chars_ + start, found - start);
        result += newText;
        ++count;
    }
    // Without a match the string keeps its own block.
    if (count == 0) return 0;
    result.Append(chars_ + start, GetLength() - start);
    *this = std::move(result);
    return count;
}

int WString::Find(wchar_t ch, int start) const {
    if (start < 0) start = 0;
    for (int i = start; i < GetLength(); ++i) {
        if (chars_[i] == ch) return i;
    }
    return -1;
}

// Searches the whole buffer, also past an embedded terminator.
int WString::Find(const wchar_t* text, int start) const {
    int patternLength = WideLength(text);
    if (start < 0) start = 0;
    // An empty pattern matches at start, even at the very end of the text.
    if (patternLength == 0) return start <= GetLength() ? start : -1;
    for (int i = start; i + patternLength <= GetLength(); ++i) {
        if (wmemcmp(chars_ + i, text, patternLength) == 0) return i;
    }
    return -1;
}

void WString::Delete(int index, int count) {
    int length = GetLength();
    if (index < 0) index = 0;
    if (count < 0) count = 0;
    if (index >= length || count == 0) return;
    // Clamps to what is left; for example, length 5 and Delete(3, 10) removes 2 units and moves
    // none.
    if (count > length - index) count = length - index;
    wchar_t* buffer = GetBuffer(0);
    wmemmove(buffer + index, buffer + index + count, length - index - count);
    ReleaseBuffer(length - count);
}

WString WString::Mid(int first, int count) const {
    int length = GetLength();
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first > length) first = length;
    if (count > length - first) count = length - first;
    // The whole text shares this block instead of copying it.
    if (first == 0 && count == length) return *this;
    return WString(chars_ + first, count);
}

// The count of GetLength is clamped by the two-argument Mid to the rest of the text.
WString WString::Mid(int first) const { return Mid(first, GetLength()); }

void WString::MakeUpper() {
    // Skipping the empty string avoids allocating a block just to convert nothing.
    if (IsEmpty()) return;
    CharUpperBuffW(GetBuffer(0), GetLength());
}

void WString::MakeLower() {
    if (IsEmpty()) return;
    CharLowerBuffW(GetBuffer(0), GetLength());
}

long WString::ShareCount() const {
    LONG refs = Header()->refs;
    // The shared empty buffer's negative count reports as 0.
    return refs > 0 ? refs : 0;
}

WString operator+(const WString& a, const WString& b) {
    // The result first shares a's block; += then makes its own copy, so a is left unchanged.
    WString result(a);
    result += b;
    return result;
}

WString operator+(const WString& a, const wchar_t* b) {
    WString result(a);
    result += b;
    return result;
}
