// Resource and command numbers of Vistrel. The numbers are shared with the
// menus, accelerators, toolbar and string tables of Vistrel.rc.
#pragma once

// Main frame and document types: menu, icon, toolbar, accelerators, title.
#define IDR_MAINFRAME 1003
#define IDR_WELCOME 1004
#define IDR_MESSAGES 1009
#define IDR_PROPERTIES 1011
#define IDR_CONTEXT_MENUS 1007

// The message view: its toolbar and the pictures of its rows.
#define IDR_MESSAGE_TOOLBAR 1023
#define IDB_RETURN_ICON 1019
#define IDB_MESSAGE_ICON 1020
#define IDB_COLLAPSED_ICON 1026
#define IDB_EXPANDED_ICON 1029
#define IDB_LOOKUP_ICON 10000
#define IDS_HIDE_MESSAGES_OF 1001
#define IDS_DONT_SHOW_AGAIN 1034
#define IDS_CLEAR_WARNING 1035
#define IDD_OPEN_WINDOW_MESSAGES 1161

// The message filter dialog and its controls.
#define IDD_MESSAGE_FILTER 1021
#define IDC_FILTER_HIDDEN 1037
#define IDC_FILTER_SHOWN 1043
#define IDC_FILTER_TABS 1044
#define IDC_FILTER_HELP 1045
#define IDC_FILTER_ALL 1046
#define IDC_FILTER_NONE 1047

// Options dialog pages and their controls.
#define IDD_OPTIONS_MESSAGES 1002
#define IDD_OPTIONS_COLOURS 1031
#define IDC_SHOW_MESSAGE_TIMES 1024
#define IDC_SHOW_MESSAGE_NUMBERS 1049
#define IDC_PARAMETERS_ON_ONE_LINE 1050
#define IDC_AUTO_EXPAND 1051
#define IDC_SHOW_POST_SEND 1052
#define IDC_WARN_BEFORE_CLEARING 1054
#define IDC_BOOKMARK_COLOUR 1055
#define IDC_HIGHLIGHT_COLOUR 1056
#define IDC_LOOKUP_ADDRESS 1171
#define IDC_TIMES_SINCE_PREVIOUS 1172
#define IDS_OPTIONS_TITLE 1112
#define IDS_INDICATOR_LOST 1190

// Vistrel's own commands.
#define ID_ALWAYS_ON_TOP 1102
#define ID_TRANSPARENT 1103
#define ID_FIND_WINDOWS_BY_CLASS 1110
#define ID_OPTIONS 1111
#define ID_TOGGLE_BOOKMARK 1120
#define ID_NEXT_BOOKMARK 1121
#define ID_PREVIOUS_BOOKMARK 1122
#define ID_VIEW_QUICK_INFO 1123
#define ID_REFRESH_WINDOW_LIST 1129
#define ID_HIGHLIGHT_WINDOW 1137
#define ID_CLASS_WATCHES 1142
#define ID_VIEW_WINDOW_LIST 1145
#define ID_VIEW_WINDOW_LOG 1146
#define ID_WELCOME_PAGE 1147
#define ID_OPEN_WINDOW_MESSAGES 1160

// Commands of the message view.
#define ID_SHOW_RETURN_VALUES 1096
#define ID_EDIT_MESSAGE_FILTER 1097
#define ID_SAVE_MESSAGES 1104
#define ID_FIND_IN_WINDOW_LIST 1105
#define ID_SHOW_PROPERTIES 1106
#define ID_TOGGLE_HIGHLIGHT 1124
#define ID_TOGGLE_AUTO_EXPAND 1126
#define ID_HIDE_MESSAGE 1130
#define ID_SHOW_ALL_MESSAGES 1131
#define ID_CLEAR_MESSAGES 1132
#define ID_AUTO_SCROLL 1134
#define ID_PAUSE 1136
#define ID_LOOKUP_MESSAGE 1144
#define ID_FILTER_MESSAGES 1148
#define ID_FIND_MESSAGE 1172
#define ID_FIND_NEXT 1173
#define ID_FIND_PREVIOUS 1174
#define ID_MESSAGE_STATISTICS 1183

// The message view's find dialog and its controls ("Find Next" is IDOK, "Close" IDCANCEL).
#define IDD_FIND_MESSAGE 1175
#define IDC_FIND_TEXT 1176
#define IDC_FIND_MATCH_CASE 1177
#define IDC_FIND_WHOLE_WORD 1178
#define IDC_FIND_UP 1179
#define IDC_FIND_DOWN 1180
#define IDC_FIND_MARK_ALL 1181
#define IDC_FIND_STATUS 1182

// Control ids of the docking bars (also their profile section numbers).
#define IDB_WINDOW_LIST_BAR 1
#define IDB_WINDOW_LOG_BAR 2
#define IDB_QUICK_INFO_BAR 10

// Window descriptions: HTML templates (type RT_HTML) and the copy picture.
#define IDB_COPY 1010
#define IDR_HTML_PROPERTIES 1018
#define IDR_HTML_TRACKTIP 1027
#define IDR_HTML_WINDOWINFO 1030

// The properties view: its toolbar (and the toolbar's bitmap) and commands.
#define IDR_PROPERTIES_TOOLBAR 1024
#define IDC_PROPERTIES_HTML 102
#define ID_PROPERTIES_FIND_IN_LIST 1105
#define ID_PROPERTIES_REFRESH 1107
#define ID_PROPERTIES_SAVE 1108
#define ID_PROPERTIES_MESSAGES 1109
#define ID_PROPERTIES_NEXT 1113
#define ID_PROPERTIES_PREVIOUS 1114
#define ID_PROPERTIES_FIRST_CHILD 1115
#define ID_PROPERTIES_PARENT 1116
// Opening properties by a window handle typed in hex.
#define ID_PROPERTIES_BY_HANDLE 1150
#define IDD_PROPERTIES_BY_HANDLE 1151
#define IDC_WINDOW_HANDLE 1152

#include "WindowListResources.h"
#include "ShellPagesResources.h"
#include "WindowLogResources.h"
