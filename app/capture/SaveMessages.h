// Saving a message document's records to a file the user picks, as XML or
// as plain text (command "Save" of the message view).
#pragma once
#include <windows.h>
#include "GrowableArray.h"
#include "MessageRecord.h"

// The types offered by the save dialog, by their 1-based filter index.
enum SavedMessagesFormat { kSaveAsXml = 1, kSaveAsText = 2, kSaveAsAnyFile = 3 };

// Asks for the file and writes it. A file that cannot be written is reported
// in a message box that names the path and the system's reason; nothing of it
// is left behind. False when cancelled or not written.
bool SaveMessagesAs(HWND owner, const GrowableArray<MessageRecord*>& records);

// Writes the records in the format of a filter index; on failure the system's
// error code is left for GetLastError.
bool WriteSavedMessages(const wchar_t* path, int filterIndex, const GrowableArray<MessageRecord*>& records);
