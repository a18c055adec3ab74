// Resource and command numbers of the window log, the class watch dialogs and
// the style editor.
#pragma once

#define IDS_WINDOW_LOG_TITLE 1058
#define IDC_WINDOW_LOG_LIST 1

// The log's context menus are sub-menus of IDR_WINDOW_LIST_MENU (1007).
#define IDM_LOG_NO_ENTRY 2
#define IDM_LOG_LIVE_ENTRY 3
#define IDM_LOG_GONE_ENTRY 4

// Log commands (1132 and 1137 are shared with the message view and the frame).
#define ID_LOG_WATCH_CLASS 1098
#define ID_LOG_FIND_IN_LIST 1099
#define ID_LOG_SHOW_MESSAGES 1100
#define ID_LOG_SHOW_PROPERTIES 1101
#define ID_LOG_CLEAR 1132

// "Window class watch list" and "Window class watch".
#define IDD_CLASS_WATCH_LIST 1013
#define IDD_CLASS_WATCH 1014
#define IDC_WATCH_CLASSES 1037
#define IDC_WATCH_EDIT 1038
#define IDC_WATCH_ADD 1039
#define IDC_WATCH_DELETE 1040
#define IDC_WATCH_CLASS_NAME 1041
#define IDC_WATCH_PROPERTIES 1042
#define IDC_WATCH_MESSAGES 1043
#define IDC_WATCH_ENABLED 1053

// "Edit window styles".
#define IDD_EDIT_STYLES 1028
#define IDC_STYLE_TABS 1044
#define IDC_STYLE_HELP 1045
#define IDC_CURRENT_STYLES 1037
#define IDC_OFFERED_STYLES 1052
