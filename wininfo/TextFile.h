// Whole-file text reading with encoding detection, and UTF-8 writing.
#pragma once
#include "WString.h"

// Reads a text file: UTF-16 when the system's statistical test says so (a
// byte-order mark stays as the first character), UTF-8 when the bytes are valid
// UTF-8, otherwise the ANSI code page. False, with `text` untouched, when the
// file is missing, empty or unreadable.
bool ReadTextFile(const wchar_t* path, WString& text);

// Writes the text as UTF-8 without a byte-order mark. The bytes go to a
// temporary file beside the target, which then replaces it, so a failure never
// leaves a half-written file behind.
// On failure GetLastError gives the reason.
bool WriteTextFileUtf8(const wchar_t* path, const wchar_t* text);

// Decodes file bytes as ReadTextFile does; exposed for callers that read
// bytes from elsewhere (resources, pipes).
bool DecodeTextBytes(const BYTE* bytes, size_t size, WString& text);
