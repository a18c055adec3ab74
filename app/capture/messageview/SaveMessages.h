// Saving a message document's records to a file the user picks, as XML, as
// plain text or as comma-separated values (command "Save" of the message view).
#pragma once
#include <windows.h>
#include "GrowableArray.h"
#include "MessageRecord.h"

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
