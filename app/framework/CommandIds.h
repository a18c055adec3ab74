// Command and string numbers that the framework itself handles or draws on.
#pragma once

#define ID_FILE_NEW 57600
#define ID_FILE_CLOSE 57602
#define ID_EDIT_COPY 57634
#define ID_WINDOW_ARRANGE 57649
#define ID_WINDOW_CASCADE 57650
#define ID_WINDOW_TILE_HORZ 57651
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393
#define ID_NEXT_PANE 59424
#define ID_PREV_PANE 59425

// First id the MDI client gives to the child windows listed in the window menu.
#define ID_FIRST_MDI_CHILD 0xFF00

#define IDS_APP_TITLE 57344
#define IDS_IDLE_MESSAGE 57345
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139
#define IDS_HIDE_BAR 61457

// Ids of the frame's own child windows.
#define IDW_TOOLBAR 0xE800
#define IDW_STATUS_BAR 0xE801
#define IDW_MDI_CLIENT 0xE900
