#include "OutsideComponents.h"
#include "DiagLog.h"
#include "StringUtil.h"

namespace outside {
namespace {
typedef BOOL(__cdecl* InitHtmlFn)(HINSTANCE);
typedef BOOL(__cdecl* FitWindowFn)(HWND, const FitAnchor*, BOOL, HKEY, const wchar_t*, DWORD, BOOL);
typedef BOOL(__cdecl* SetCrashFilterFn)(CrashCallback);
typedef const char*(__cdecl* FaultTextFn)(EXCEPTION_POINTERS*);
typedef const char*(__cdecl* StackTextFn)(DWORD, EXCEPTION_POINTERS*);

struct Loaded {
    const wchar_t* name;
    HMODULE module;
    bool tried;
    bool reported;
};
Loaded g_components[] = {{L"MarkletU", nullptr, false, false},
                         {L"FormFitU", nullptr, false, false},
                         {L"bs", nullptr, false, false},
                         {L"CVMessageBoxU", nullptr, false, false}};

void ReportIfMissing(Loaded& component) {
    if (!component.tried || component.module || component.reported || !DiagLogBound()) return;
    component.reported = true;
    DiagLog(L"Component %s.dll is missing beside the program; Vistrel runs without it", component.name);
}

// The component beside the program, loaded once; null (logged once) when missing.
HMODULE Component(const wchar_t* name) {
    for (Loaded& component : g_components) {
        if (lstrcmpW(component.name, name) != 0) continue;
        if (!component.tried) {
            component.tried = true;
            component.module = LoadLibraryW(ModuleDirectory(nullptr) + L"\\" + name + L".dll");
            ReportIfMissing(component);
        }
        return component.module;
    }
    return nullptr;
}

template <typename Fn>
Fn Entry(const wchar_t* component, const char* nameOrOrdinal) {
    HMODULE module = Component(component);
    return module ? reinterpret_cast<Fn>(GetProcAddress(module, nameOrOrdinal)) : nullptr;
}

const char* Ordinal(WORD number) { return reinterpret_cast<const char*>(static_cast<ULONG_PTR>(number)); }
}  // namespace

void ReportMissingComponents() {
    for (Loaded& component : g_components) ReportIfMissing(component);
}

void InitHtmlControl(HINSTANCE instance) {
    if (auto init = Entry<InitHtmlFn>(L"MarkletU", Ordinal(1))) init(instance);
}

void FitWindow(HWND window, const wchar_t* subKey, bool isDialog, const FitAnchor* anchors) {
    static const FitAnchor kNoAnchors[] = {{-1, -1}};
    if (auto fit = Entry<FitWindowFn>(L"FormFitU", Ordinal(1)))
        fit(window, anchors ? anchors : kNoAnchors, isDialog, HKEY_CURRENT_USER, subKey, 0, isDialog);
}

void SetCrashCallback(CrashCallback callback) {
    if (auto set = Entry<SetCrashFilterFn>(L"bs", "SetCrashHandlerFilter")) set(callback);
}

const char* FaultReason(EXCEPTION_POINTERS* info) {
    auto text = Entry<FaultTextFn>(L"bs", "GetFaultReason");
    return text ? text(info) : nullptr;
}

const char* RegisterText(EXCEPTION_POINTERS* info) {
    auto text = Entry<FaultTextFn>(L"bs", "GetRegisterString");
    return text ? text(info) : nullptr;
}

const char* FirstStackLine(DWORD options, EXCEPTION_POINTERS* info) {
    auto text = Entry<StackTextFn>(L"bs", "GetFirstStackTraceString");
    return text ? text(options, info) : nullptr;
}

const char* NextStackLine(DWORD options, EXCEPTION_POINTERS* info) {
    auto text = Entry<StackTextFn>(L"bs", "GetNextStackTraceString");
    return text ? text(options, info) : nullptr;
}
}  // namespace outside
