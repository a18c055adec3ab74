#include "ClassWatchPublisher.h"
#include "DiagLog.h"
#include "Settings.h"

bool ClassWatchPublisher::Create(HWND watcherWindow, uint64_t key) {
    Close();
    wchar_t name[96];
    classwatch::TableName(GetCurrentProcessId(), static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcherWindow)),
                          key, name, 96);
    if (!view_.Create(name, sizeof(classwatch::Table))) {
        DiagLog(L"Class watch table could not be made; hooked processes ask about every new window");
        return false;
    }
    table_ = static_cast<classwatch::Table*>(view_.View());
    Refresh();
    return true;
}

void ClassWatchPublisher::Close() {
    view_.Close();
    table_ = nullptr;
    published_.clear();
    publishedOnce_ = false;
}

void ClassWatchPublisher::Refresh() {
    if (!table_) return;
    std::vector<WString> enabled;
    {
        Settings& settings = Settings::Instance();
        SettingsLock hold(settings);
        settings.classWatches.ForEach([&](const WString& className, ClassWatch& watch) {
            if (watch.enabled) enabled.push_back(className);
        });
    }
    if (publishedOnce_ && enabled == published_) return;
    std::vector<const wchar_t*> names;
    for (const WString& name : enabled) names.push_back(name.c_str());
    classwatch::Publish(*table_, names.data(), names.size());
    published_ = std::move(enabled);
    publishedOnce_ = true;
}
