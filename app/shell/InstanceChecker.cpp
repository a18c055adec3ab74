#include "InstanceChecker.h"

namespace {
// The mapping of the running instance lives until the process ends.
HANDLE g_instanceMapping = nullptr;
constexpr DWORD kMappingSize = 4;
// How long a second instance waits for a starting one to show its window.
constexpr DWORD kRecordWaitMs = 10000;
constexpr DWORD kRecordPollMs = 50;

struct Mutex {
    explicit Mutex(HANDLE handle) : handle_(handle) { WaitForSingleObject(handle_, INFINITE); }
    ~Mutex() { ReleaseMutex(handle_); }
    HANDLE handle_;
};

HWND WindowOfRecord(INT32 recorded) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(recorded)); }
}  // namespace

CInstanceChecker::CInstanceChecker(const wchar_t* applicationName)
    : mappingName_(WString(L"CInstanceChecker_MMF_") + applicationName), lock_(CreateMutexW(nullptr, FALSE, nullptr)) {}

CInstanceChecker::~CInstanceChecker() {
    if (existing_) CloseHandle(existing_);
    CloseHandle(lock_);
}

bool CInstanceChecker::ClaimInstance() {
    if (g_instanceMapping) return true;
    // A new paging-file mapping starts zeroed: an empty record says "starting".
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingSize, mappingName_);
    // Without a record there is nothing to share: this instance runs unrecorded.
    if (!mapping) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        g_instanceMapping = mapping;
        return true;
    }
    if (existing_) CloseHandle(existing_);
    existing_ = mapping;
    return false;
}

bool CInstanceChecker::PreviousInstanceRunning() {
    if (g_instanceMapping) return false;
    if (existing_) CloseHandle(existing_);
    existing_ = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, mappingName_);
    return existing_ != nullptr;
}

INT32 CInstanceChecker::ReadRecord() const {
    void* view = existing_ ? MapViewOfFile(existing_, FILE_MAP_READ, 0, 0, kMappingSize) : nullptr;
    if (!view) return 0;
    INT32 recorded = *static_cast<const INT32*>(view);
    UnmapViewOfFile(view);
    return recorded;
}

bool CInstanceChecker::PreviousInstanceIsEnding() {
    // Zero means the record is still being written by an instance that is starting.
    INT32 recorded = ReadRecord();
    return recorded != 0 && !IsWindow(WindowOfRecord(recorded));
}

void CInstanceChecker::TakeOverRecord() {
    if (!existing_ || g_instanceMapping) return;
    g_instanceMapping = existing_;
    existing_ = nullptr;
}

HWND CInstanceChecker::ActivatePreviousInstance() {
    if (!existing_) return nullptr;
    void* view = MapViewOfFile(existing_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, kMappingSize);
    if (!view) {
        CloseHandle(existing_);
        existing_ = nullptr;
        return nullptr;
    }
    volatile INT32* record = static_cast<volatile INT32*>(view);
    for (DWORD waited = 0; *record == 0 && waited < kRecordWaitMs; waited += kRecordPollMs) Sleep(kRecordPollMs);
    HWND window = nullptr;
    {
        Mutex hold(lock_);
        window = WindowOfRecord(*record);
        if (window) {
            HWND popup = GetLastActivePopup(window);
            if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
            SetForegroundWindow(popup ? popup : window);
        }
    }
    UnmapViewOfFile(view);
    CloseHandle(existing_);
    existing_ = nullptr;
    return window;
}

bool CInstanceChecker::TrackFirstInstanceRunning(HWND mainWindow) {
    if (!g_instanceMapping && !ClaimInstance()) return false;
    void* view = MapViewOfFile(g_instanceMapping, FILE_MAP_WRITE, 0, 0, kMappingSize);
    if (!view) return false;
    {
        Mutex hold(lock_);
        // Window handles fit in 32 bits on every Windows; the record keeps 4 bytes.
        *static_cast<INT32*>(view) = static_cast<INT32>(reinterpret_cast<INT_PTR>(mainWindow));
    }
    UnmapViewOfFile(view);
    return true;
}
