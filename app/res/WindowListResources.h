// Resource and command numbers of the window list, the picker and the quick
// info bar.
#pragma once

#define IDB_GENERIC_WINDOW 1005
#define IDB_PROCESS 1032
#define IDC_DRAG_CURSOR 1015
#define IDR_WINDOW_LIST_MENU 1007

#define IDS_WINDOW_LIST_TITLE 1057
#define IDS_QUICK_INFO_TITLE 1033
#define IDS_PICKER_IDLE 1059
#define IDS_PICKER_DRAGGING 1008

// Window list commands (its context menu; 1129 and 1137 are frame commands too).
#define ID_EDIT_WINDOW_STYLES 1117
#define ID_EDIT_WINDOW_EX_STYLES 1118
#define ID_BRING_TO_FRONT 1119
#define ID_OPEN_MESSAGES 1127
#define ID_OPEN_PROPERTIES 1128
#define ID_SHOW_HIDDEN_WINDOWS 1138
#define ID_EXPAND_ALL_WINDOWS 1139
#define ID_EXPAND_THIS_WINDOW 1140
#define ID_AUTO_REFRESH 1141
#define ID_WATCH_WINDOW_CLASS 1143
#define ID_PROCESS_PROPERTIES 20003
// Ctrl+E: the filter box above the tree takes the focus.
#define ID_FILTER_WINDOW_LIST 1125

// Child windows of the window list and quick info bars.
#define IDC_WINDOW_TREE 20
#define IDC_WINDOW_TABS 21
#define IDC_WINDOW_FILTER 22
#define IDC_QUICK_INFO_PAGE 1123
