// The "Hide message groups" popup of the message view's context menu: the
// record's groups and its family, as items the user can hide.
#pragma once
#include <windows.h>
#include "MessageRecord.h"

enum : UINT {
    ID_HIDE_GROUP_NONCLIENT = 1061,
    ID_HIDE_GROUP_MOUSE = 1062,
    ID_HIDE_GROUP_REGISTERED = 1063,
    ID_HIDE_GROUP_DRAWING = 1064,
    ID_HIDE_GROUP_SIZING = 1065,
    ID_HIDE_FAMILY = 1079,
};

// The family's label, or null for a family the popup does not offer (1 and unknown ones).
const wchar_t* FamilyLabel(UINT family);
// The group bit of a popup item, or 0 when the id is not a group item.
UINT GroupOfCommand(UINT id);
// A popup with the record's groups and family; null when it would be empty.
HMENU BuildGroupPopup(const MessageRecord& record);
