// Saving captured records to a file, as XML, as plain text or as
// comma-separated values: the file the user picks for command "Save" of the
// message view, or the one a command-line capture names.
#pragma once
#include <windows.h>
#include "GrowableArray.h"
#include "MessageRecord.h"
#include "WString.h"

// The types offered by the save dialog, by their 1-based filter index.
enum SavedMessagesFormat { kSaveAsXml = 1, kSaveAsText = 2, kSaveAsCsv = 3, kSaveAsAnyFile = 4 };

// The format a file is written in: CSV when that type is chosen or the name
// ends in ".csv" (any case), whatever type the list shows; otherwise the
// chosen type, "All Files" writing text.
SavedMessagesFormat SavedFormatOf(const wchar_t* path, int filterIndex);

// Asks for the file and writes it. A file that cannot be written is reported
// in a message box that names the path and the system's reason; nothing of it
// is left behind. False when cancelled or not written.
bool SaveMessagesAs(HWND owner, const GrowableArray<MessageRecord*>& records);

// Writes the records in the format SavedFormatOf gives; on failure the system's
// error code is left for GetLastError.
bool WriteSavedMessages(const wchar_t* path, int filterIndex, const GrowableArray<MessageRecord*>& records);

// Writes the file whole or not at all: the text goes into a new file beside
// it (SavedMessagesTempPath), which then replaces the file in one step. On
// failure nothing of the new text is left and GetLastError gives the reason.
bool ReplaceWithSavedMessages(const wchar_t* path, int filterIndex, const GrowableArray<MessageRecord*>& records);
// The name of that file beside `path`, private to this process.
WString SavedMessagesTempPath(const wchar_t* path);

// The system's own words for an error code, without the trailing line break.
WString SystemReason(DWORD error);
