#include "InstanceChecker.h"

namespace {
// The mapping of the running instance lives until the process ends.
HANDLE g_instanceMapping = nullptr;
constexpr DWORD kMappingSize = 4;

struct Mutex {
    explicit Mutex(HANDLE handle) : handle_(handle) { WaitForSingleObject(handle_, INFINITE); }
    ~Mutex() { ReleaseMutex(handle_); }
    HANDLE handle_;
};
}  // namespace

CInstanceChecker::CInstanceChecker(const wchar_t* applicationName)
    : mappingName_(WString(L"CInstanceChecker_MMF_") + applicationName), lock_(CreateMutexW(nullptr, FALSE, nullptr)) {}

CInstanceChecker::~CInstanceChecker() {
    if (existing_) CloseHandle(existing_);
    CloseHandle(lock_);
}

bool CInstanceChecker::PreviousInstanceRunning() {
    if (existing_) CloseHandle(existing_);
    existing_ = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, mappingName_);
    return existing_ != nullptr;
}

bool CInstanceChecker::PreviousInstanceIsEnding() {
    if (!existing_) return false;
    void* view = MapViewOfFile(existing_, FILE_MAP_READ, 0, 0, kMappingSize);
    if (!view) return false;
    INT32 recorded = *static_cast<const INT32*>(view);
    UnmapViewOfFile(view);
    // Zero means the record is still being written by an instance that is starting.
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(recorded));
    return recorded != 0 && !IsWindow(window);
}

HWND CInstanceChecker::ActivatePreviousInstance() {
    if (!existing_) return nullptr;
    void* view = MapViewOfFile(existing_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, kMappingSize);
    if (!view) {
        CloseHandle(existing_);
        existing_ = nullptr;
        return nullptr;
    }
    HWND window;
    {
        Mutex hold(lock_);
        window = reinterpret_cast<HWND>(static_cast<INT_PTR>(*static_cast<const INT32*>(view)));
        HWND popup = GetLastActivePopup(window);
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(popup ? popup : window);
    }
    UnmapViewOfFile(view);
    CloseHandle(existing_);
    existing_ = nullptr;
    return window;
}

bool CInstanceChecker::TrackFirstInstanceRunning(HWND mainWindow) {
    if (PreviousInstanceRunning()) return false;
    g_instanceMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingSize, mappingName_);
    if (!g_instanceMapping) return false;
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
