// WString: the suite's reference-counted, copy-on-write UTF-16 string.
#pragma once
#include <windows.h>
#include <cstdarg>

class WString {
public:
    WString();
    // A value below 0x10000 (a resource id) or null gives the empty string.
    WString(const wchar_t* text);
    WString(const wchar_t* text, int count);
    explicit WString(const char* ansi);
    WString(const char* ansi, int count);
    WString(const WString& other);
    WString(WString&& other) noexcept;
    ~WString();

    WString& operator=(const WString& other);
    WString& operator=(WString&& other) noexcept;
    WString& operator=(const wchar_t* text);

    WString& operator+=(const wchar_t* text);
    WString& operator+=(const WString& other);
    WString& operator+=(wchar_t ch);
    WString& Append(const wchar_t* text, int count);

    int GetLength() const { return Header()->length; }
    bool IsEmpty() const { return GetLength() == 0; }
    const wchar_t* c_str() const { return chars_; }
    operator const wchar_t*() const { return chars_; }
    wchar_t operator[](int index) const { return chars_[index]; }
    // The ANSI copy is cached until the string changes.
    const char* Ansi() const;

    bool operator==(const WString& other) const;
    bool operator!=(const WString& other) const { return !(*this == other); }
    bool EqualsNoCase(const wchar_t* other) const;

    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    static WString Formatted(const wchar_t* format, ...);

    void TrimRight();
    void TrimLeft();
    void Remove(wchar_t ch);
    int Replace(wchar_t ch, wchar_t newCh);
    int Replace(const wchar_t* text, const wchar_t* newText);
    void Delete(int index, int count = 1);
    WString Mid(int first, int count) const;
    WString Mid(int first) const;
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    void MakeUpper();
    void MakeLower();

    // Direct writing: GetBuffer gives room for at least minLength units,
    // ReleaseBuffer takes the new length (-1: up to the terminator).
    wchar_t* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // Number of strings sharing this buffer (the shared empty one reports 0); for tests.
    long ShareCount() const;

private:
    struct Data {
        volatile LONG refs;   // negative only for the shared empty buffer, which is never freed
        int length;
        int capacity;
        char* narrow;
        wchar_t* Chars() { return reinterpret_cast<wchar_t*>(this + 1); }
    };

    Data* Header() const { return reinterpret_cast<Data*>(chars_) - 1; }
    static Data* Allocate(int capacity);
    static wchar_t* EmptyChars();
    void Release();
    void Assign(const wchar_t* text, int count);
    void MakeWritable(int minCapacity);
    void ChangedText();

    wchar_t* chars_;
};

WString operator+(const WString& a, const WString& b);
WString operator+(const WString& a, const wchar_t* b);
