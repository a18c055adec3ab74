#include "NotifyDetails.h"
#include <cwchar>

namespace {
struct NotifyingClass {
    const wchar_t* className;
    void (*addLines)(DecodedMessage& message, UINT code);
};

const NotifyingClass kNotifyingClasses[] = {
    {L"SysListView32", AddListViewNotifyLines},
    {L"SysTreeView32", AddTreeViewNotifyLines},
    {L"SysHeader32", AddHeaderNotifyLines},
};
}  // namespace

// The record's layout is trusted only when the sender is of the class that
// defines it: private codes of other controls may take the same values.
void AddNotifyDetailLines(DecodedMessage& message, const wchar_t* className, UINT code) {
    if (!className) return;
    for (const NotifyingClass& row : kNotifyingClasses) {
        if (_wcsicmp(row.className, className) == 0) {
            row.addLines(message, code);
            return;
        }
    }
}
