#include "MessageEntry.h"

namespace {
struct GroupLabel {
    UINT bit;
    const wchar_t* label;
};
const GroupLabel kGroupLabels[] = {
    {kGroupNonClient, L"Non-client"},
    {kGroupMouse, L"Mouse"},
    {kGroupRegistered, L"Registered"},
    {kGroupDrawing, L"Drawing/painting"},
    {kGroupSizing, L"Sizing/moving"},
};

// Indexed by family number - 1.
const wchar_t* const kFamilyNames[kFamilyCount] = {
    L"generic window messages", L"button", L"combo box", L"edit and rich edit", L"list box",
    L"scroll bar", L"static", L"toolbar", L"track bar", L"header",
    L"tooltip", L"progress bar", L"rebar", L"animation", L"tree view",
    L"list view", L"up/down", L"month calendar", L"pager", L"status bar",
    L"extended combo box", L"tab control", L"date/time picker", L"IP address", L"hot key",
    L"WM_USER range", L"WM_APP range",
};
}  // namespace

const wchar_t* MessageGroupLabel(UINT bit) {
    for (const GroupLabel& group : kGroupLabels) {
        if (group.bit == bit) return group.label;
    }
    return nullptr;
}

const wchar_t* MessageFamilyName(UINT family) {
    return family >= 1 && family <= kFamilyCount ? kFamilyNames[family - 1] : nullptr;
}
