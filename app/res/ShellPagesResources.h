// Resource numbers of the welcome and about pages, the find dialog and the
// process view.
#pragma once

// The welcome page and the about box: their built-in pages (type RT_HTML).
#define IDD_ABOUT 1000
#define IDR_HTML_ABOUT 1012
#define IDR_HTML_WELCOME 1016
#define IDC_ABOUT_HTML 1045
#define IDC_WELCOME_HTML 102

// "Find windows by class": the dialog, its list and the class name field.
#define IDD_FIND_WINDOWS 1025
#define IDC_FOUND_WINDOWS 1037
#define IDC_FIND_CLASS_NAME 1048
// The find dialog's context menu is this sub-menu of IDR_CONTEXT_MENUS.
#define FIND_WINDOWS_MENU_INDEX 5
// Commands on one listed window: a find dialog row, a window log entry.
#define ID_ENTRY_WATCH_CLASS 1098
#define ID_ENTRY_FIND_IN_LIST 1099
#define ID_ENTRY_MESSAGES 1100
#define ID_ENTRY_PROPERTIES 1101

// The process view's page.
#define IDC_PROCESS_HTML 102
