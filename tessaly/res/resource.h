// Resource identifiers of Tessaly.
#pragma once

#define IDI_PICKER 1

// String ids read through LoadText; IDS_FONT_SONG holds the face name of the first font.
#define IDS_WINDOW_HANDLE 101
#define IDS_TITLE_TEXT 102
#define IDS_STYLE_VALUE 103
#define IDS_EXSTYLE_VALUE 104
#define IDS_SET 105
#define IDS_STANDARD_STYLES 106
#define IDS_EXTENDED_STYLES 107
#define IDS_FONT_SONG 108
