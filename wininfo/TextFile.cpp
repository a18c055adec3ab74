/*
 * Reads whole files into a WString by guessing their encoding, and writes WString text as UTF-8.
 * ReadTextFile reads the bytes into a zero-padded buffer and hands them to DecodeTextBytes, which
 * tries UTF-16, then strict UTF-8, then the ANSI code page. WriteTextFileUtf8 writes a temporary
 * file beside the target, flushes and closes it, then moves it over the target, deleting the
 * temporary on any failure while keeping the error code.
 */
#include "TextFile.h"
#include <vector>

namespace {
// Closes its handle when it goes out of scope; Close can be called earlier to learn whether
// closing succeeded, after which the destructor does nothing.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        bool ok = !Valid() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE handle_;
};

// Callers report why a write failed: removing the temporary file must not
// replace that reason.
void DeleteKeepingError(const wchar_t* path) {
    DWORD error = GetLastError();
    DeleteFileW(path);
    SetLastError(error);
}

bool LooksLikeUtf16(const BYTE* bytes, size_t size) {
    // An odd trailing byte cannot be part of UTF-16 text; test the even part.
    int evenSize = static_cast<int>(size & ~static_cast<size_t>(1));
    // A size of 5 tests 4 bytes; fewer than 2 even bytes is never taken as UTF-16.
    if (evenSize < 2) return false;
    // The FF FE byte pair is accepted without the statistical test.
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) return true;
    return IsTextUnicode(bytes, evenSize, nullptr) != FALSE;
}

bool Convert(UINT codePage, DWORD flags, const BYTE* bytes, size_t size, WString& text) {
    const char* source = reinterpret_cast<const char*>(bytes);
    int count = static_cast<int>(size);
    // The first call only measures the result in UTF-16 units; zero means the bytes failed to
    // convert, such as invalid UTF-8 under MB_ERR_INVALID_CHARS.
    int units = MultiByteToWideChar(codePage, flags, source, count, nullptr, 0);
    if (units <= 0) return false;
    WString converted;
    wchar_t* buffer = converted.GetBuffer(units);
    MultiByteToWideChar(codePage, flags, source, count, buffer, units);
    converted.ReleaseBuffer(units);
    text = WString(converted.c_str());  // up to the first 0 character
    return true;
}
}  // namespace

bool DecodeTextBytes(const BYTE* bytes, size_t size, WString& text) {
    // The upper bound keeps the size within int for the conversions.
    if (size == 0 || size > 0x7FFFFFFE) return false;
    if (LooksLikeUtf16(bytes, size)) {
        const wchar_t* units = reinterpret_cast<const wchar_t*>(bytes);
        int count = static_cast<int>(size / 2);
        // The text stops at the first zero unit, and size / 2 drops an odd trailing byte.
        int length = 0;
        while (length < count && units[length]) ++length;
        text = WString(units, length);
        return true;
    }
    // Strict UTF-8 first; the ANSI code page takes whatever is left.
    return Convert(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, text) ||
           Convert(CP_ACP, 0, bytes, size, text);
}

bool ReadTextFile(const wchar_t* path, WString& text) {
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    LARGE_INTEGER size;
    // Empty files and sizes above 0x7FFFFFF0 are refused, which also keeps the size within the
    // DWORD read count.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart == 0 || size.QuadPart > 0x7FFFFFF0) return false;
    // One extra zero so that the bytes are terminated whatever they hold.
    std::vector<BYTE> bytes(static_cast<size_t>(size.QuadPart) + 2, 0);
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr) ||
        read != size.QuadPart) {
        return false;
    }
    return DecodeTextBytes(bytes.data(), read, text);
}

bool WriteTextFileUtf8(const wchar_t* path, const wchar_t* text) {
    if (!path || !text) return false;
    int length = static_cast<int>(wcslen(text));
    // Empty text converts to zero bytes and writes an empty file.
    int bytes = length ? WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr) : 0;
    std::vector<char> utf8(bytes + 1);
    if (bytes) WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);

    // Replacing a file by renaming over it would ignore that it is read-only
    // where the file system does not check that itself.
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    WString temporary(path);
    // The temporary name is the target's name with ".tmp~" added, so it lies in the same folder.
    temporary += L".tmp~";
    {
        FileHandle file(CreateFileW(temporary, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid()) return false;
        DWORD written = 0;
        bool ok = WriteFile(file.Get(), utf8.data(), bytes, &written, nullptr) && written == DWORD(bytes) &&
                  FlushFileBuffers(file.Get());
        // A failed close also counts as a failed write.
        if (!file.Close() || !ok) {
            DeleteKeepingError(temporary);
            return false;
        }
    }
    // Replaces the target only after the temporary file was written, flushed and closed.
    if (!MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteKeepingError(temporary);
        return false;
    }
    return true;
}
