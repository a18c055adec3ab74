// One row of a decoder's message table, and the numbers that classify a row:
// the group mask bits and the family numbers that the message view filters by.
#pragma once
#include <windows.h>

class DecodedMessage;

typedef void (*DecodeHandler)(DecodedMessage& message);
typedef void (*DecodeReturnHandler)(DecodedMessage& message, LRESULT result);

enum MessageGroup : UINT {
    kGroupTableRow = 0x01,    // every table row
    kGroupNonClient = 0x02,
    kGroupMouse = 0x04,
    kGroupRegistered = 0x08,  // only the naming rule for registered messages sets it
    kGroupDrawing = 0x10,
    kGroupSizing = 0x20,
};

enum MessageFamily : UINT {
    kFamilyGeneric = 1,
    kFamilyButton = 2,
    kFamilyComboBox = 3,
    kFamilyEdit = 4,
    kFamilyListBox = 5,
    kFamilyScrollBar = 6,
    kFamilyStatic = 7,
    kFamilyToolbar = 8,
    kFamilyTrackBar = 9,
    kFamilyHeader = 10,
    kFamilyTooltip = 11,
    kFamilyProgressBar = 12,
    kFamilyRebar = 13,
    kFamilyAnimation = 14,
    kFamilyTreeView = 15,
    kFamilyListView = 16,
    kFamilyUpDown = 17,
    kFamilyMonthCalendar = 18,
    kFamilyPager = 19,
    kFamilyStatusBar = 20,
    kFamilyComboBoxEx = 21,
    kFamilyTab = 22,
    kFamilyDateTime = 23,
    kFamilyIpAddress = 24,
    kFamilyHotKey = 25,
    kFamilyUserRange = 26,  // named by the WM_USER rule
    kFamilyAppRange = 27,   // named by the WM_APP rule
    kFamilyCount = 27,
};

struct MessageEntry {
    UINT message;
    UINT groupMask;
    UINT family;
    const wchar_t* name;
    DecodeHandler decode;               // none: the decoder's default lines
    DecodeReturnHandler decodeReturn;   // none: the default return line
};

// The label that the message view shows for one group bit; null for bit 0x01
// and for bits that are not groups.
const wchar_t* MessageGroupLabel(UINT bit);
// The display name of a family number (1 to 27); null for any other number.
const wchar_t* MessageFamilyName(UINT family);

template <size_t N>
constexpr int CountRows(const MessageEntry (&)[N]) {
    return static_cast<int>(N);
}
