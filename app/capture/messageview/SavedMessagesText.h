// The two file formats of saved messages: every record of a document, in
// document order, as XML or as plain text. Nothing reads these files back.
#pragma once
#include <string>
#include "GrowableArray.h"
#include "MessageRecord.h"

// Names and lines are escaped, so that any XML reader accepts the file
// whatever a window's text held.
std::wstring SavedMessagesXml(const GrowableArray<MessageRecord*>& records);
// Names and lines as they are.
std::wstring SavedMessagesText(const GrowableArray<MessageRecord*>& records);
