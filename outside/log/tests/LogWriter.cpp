// Writes numbered lines through log.dll, bound by ordinal, as a second process would.
//   LogWriter LOGFILE TAG COUNT
#include "LogApi.h"
#include <cstdlib>

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    HMODULE log = LoadLibraryW(L"log.dll");
    if (!log) return 3;
    auto open = reinterpret_cast<LogOpenFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogOpenOrdinal)));
    auto write = reinterpret_cast<LogWriteFormatFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogWriteFormatOrdinal)));
    if (!open || !write) return 4;
    char path[1024];
    WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, path, sizeof path, nullptr, nullptr);
    open(path);
    int count = _wtoi(argv[3]);
    for (int i = 0; i < count; ++i) write(L"writer %s line %d of %d", argv[2], i, count);
    return 0;
}
