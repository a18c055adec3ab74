/*
 * Chooses the system completion or the own list for one field, and passes dialog commands on only
 * when the own list is in use.
 */
#include "ClassNameCompleter.h"
#include "DiagLog.h"
#include "Settings.h"

std::vector<WString> KnownClassNames() {
    std::vector<WString> names;
    Settings::Instance().knownClasses.ForEach([&](const WString& name) { names.push_back(name); });
    return names;
}

void ClassNameCompleter::Attach(HWND field, Kind kind) {
    std::vector<WString> words = KnownClassNames();
    // On success with SystemFirst nothing else happens; OwnList, or a system failure, falls
    // through to the own list.
    if (kind == Kind::SystemFirst && system_.Attach(field, words)) return;
    if (kind == Kind::SystemFirst) DiagLog(L"Class names are completed by Vistrel's own list instead");
    own_.Attach(field, std::move(words));
    ownList_ = true;
}

bool ClassNameCompleter::OnCommand(WPARAM wParam, LPARAM lParam) {
    return ownList_ && own_.OnCommand(wParam, lParam);
}
